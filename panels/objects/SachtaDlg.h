// The manhole dialog "Šachta %s": the manhole data of one point of the route panel (type,
// outflow and inflow levels, cover level and its line, the two dimension positions, sump depth,
// diameter, cover kind, DP/UV symbol). Modeless and top-most; the route panel creates it with the
// point's fields in EapStrArray (the manhole layout of its point exchange) and gets
// UWM_MANHOLE_DLG_DONE when it closes. For a point of the list the dialog writes that point of
// the sewer it was opened on itself (OK waits while another sewer is selected); for the entry row's new point it hands the fields back in
// EapStrArray.
//
// The logic of the dialog; panels/objects/gui/SachtaDlgWnd is its window.
#pragma once

#include <string>
#include <vector>

#include "panels/objects/ManholeFields.h"
#include "panels/objects/PointDlgHost.h"

class CSachtaDlg {
 public:
  static const std::vector<std::string> kReferenceLines;  // "T", "HTU", "UT"
  static const std::vector<std::string> kCoverItems;      // "P", "M", ""

  explicit CSachtaDlg(PointDlgHost* host) : m_host(host) {}

  // Opening: the caption, the catalogues, the fields of EapStrArray. A list of another length
  // shows "Poškozený seznam EapStrArray" and keeps the initial values.
  void OnInitDialog();
  // OK: the levels checked and converted, then the point written or EapStrArray filled; the
  // window goes and the route panel is told. False when something was refused (the dialog
  // stays open with what was typed).
  bool OnOK();
  // "Zruš": nothing changes but the level reference kept for the next time.
  void OnCancel();
  // The type combo closed: the type without a diameter empties the diameter.
  void OnTypeCloseUp();
  // "..." beside the outflow and inflow levels: the level by a chosen slope.
  void OnOutflowBySlope() { LevelBySlope(m_outflow); }
  void OnInflowBySlope() { LevelBySlope(m_inflow); }
  // "..." beside the sump-level and elevation dimension positions.
  void OnPickSumpMarkPosition() { PickPosition(m_sumpPosition); }
  void OnPickElevationMarkPosition() { PickPosition(m_elevationPosition); }
  // "txt": the diameter catalogue in the catalogue editor; UWM_CATALOGUE_SAVED reloads it.
  void OnEditCatalogue();
  void OnCatalogueSaved();

  // ---- the controls' members
  std::string m_caption;
  int m_type = 0;                      // 1013, line of "typy_sachet.txt"
  std::string m_outflow;               // 1068
  std::string m_inflow;                // 1069
  std::string m_coverLevel;            // 1019
  std::string m_referenceLine = "T";   // 1021: "T", "HTU", "UT"
  std::string m_elevationPosition;     // 1035, digits
  std::string m_sumpDepth;             // 1024, mm
  std::string m_sumpPosition;          // 1034, digits
  std::string m_diameter;              // 1015, the editable combo's text
  std::string m_cover = "P";           // 1017: "P", "M", ""
  int m_symbol = 0;                    // 1014, line of "symbol_dp_uv.txt"
  int m_levelReference = 0;            // 1300-1303 "Hloubku uvažovat"

  std::vector<std::string> m_typeLines, m_diameterLines, m_symbolLines;
  // What the route panel handed over at the opening (its exchange members change as other
  // dialogs open): the point edited (-1 the entry row's new point), its station and name.
  int m_point = -1;
  double m_station = 0.0;
  std::string m_name;
  manhole::DialogSewer m_sewer;        // the sewer it was opened on
  int m_carried = 0;                   // the point's integer at offset 2192, unchanged
  bool m_exchanged = false;            // the fields were taken from EapStrArray

 private:
  void LevelBySlope(std::string& level);
  void PickPosition(std::string& position);
  void Close(int result);

  PointDlgHost* m_host;
};
