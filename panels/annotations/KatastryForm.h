// The cadastral area, parcel number and surface panels ("Katastry", "Parcelní čísla",
// "Povrchy"): three lists of the selected sewer that split its route into stretches, each entry
// naming the stretch that ENDS at its station (the first from the start of the sewer). One panel
// class told by its band which list it edits: the text with its catalogue, the table flag, the
// button that offers the route's end station (the greater of the last route point's and the last
// object's station, kept up to date by timer 1), and the spreadsheet export of station and text.
// A station cell onto a taken station is passed over in silence. An add of a surface kind tells
// the surface reinstatement panel, which offers the kinds.
//
// The logic; panels/annotations/gui/KatastryFormView is its window.
#pragma once

#include "panels/annotations/AnnotationPanel.h"

enum KatastryColumn : int {
  KATASTRY_COL_STATION, KATASTRY_COL_TEXT, KATASTRY_COL_FLAG, KATASTRY_COL_DELETE, KATASTRY_COL_EYE,
  KATASTRY_COLUMN_COUNT
};

enum KatastryControl : int {
  IDC_KATASTRY_TXT = 1027, IDC_KATASTRY_FLAG_ALL = 1028, IDC_KATASTRY_EXPORT = 1029, IDC_KATASTRY_ADD = 1036,
  IDC_KATASTRY_STATION = 1037, IDC_KATASTRY_TEXT = 1050, IDC_KATASTRY_FLAG = 1051, IDC_KATASTRY_ROUTE_END = 1157
};

// What the three panels differ in.
struct StationBand {
  int slot;
  PanelPlacement WindowState::*placement;
  ListRef<SKLADBA_KATASTR> SKLADBA_STOKY_SCHEMA::*list;
  const char* catalogue;
  const char* textCaption;       // the caption of the text column
  std::size_t exportLegendLine;  // the export's header of the text column
  bool tellsReinstatement;       // an add is told to the surface reinstatement panel
};

extern const StationBand kCadastreBand;
extern const StationBand kParcelBand;
extern const StationBand kSurfaceBand;

class CKatastryForm : public CAnnotationListPanel<SKLADBA_KATASTR> {
 public:
  explicit CKatastryForm(const StationBand& band = kCadastreBand);
  const StationBand& Band() const { return m_band; }

  // The station of the route's end as button 1157 shows it: "%.3f" of the greater of the last
  // route point's and the last object's station (0 when there are none).
  static std::string RouteEndText(const SKLADBA_STOKY_SCHEMA& sewer);
  // Button 1157: its caption into the station input.
  void OnAddLastRouteStation();
  void OnSetFlagForAll();
  void OnExportXls();

  // ---- the input row
  std::string m_text;        // 1050
  bool m_flag = false;       // 1051 pressed: "X"

 protected:
  bool BuildNewRecord(SKLADBA_KATASTR& record) override;
  void ClearInputs() override;
  void AfterAdd() override;
  void SortRecords(CArray<SKLADBA_KATASTR>& records) override { SortStationRecords744(records); }
  int ButtonTimerPeriod() const override { return 200; }
  void UpdateButtons() override;

 private:
  const StationBand& m_band;
};

class CParcelyForm final : public CKatastryForm {
 public:
  CParcelyForm() : CKatastryForm(kParcelBand) {}
};

class CPovrchyForm final : public CKatastryForm {
 public:
  CPovrchyForm() : CKatastryForm(kSurfaceBand) {}
};
