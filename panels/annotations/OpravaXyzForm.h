// The XYZ corrections panel ("Oprava vytyčovacích souřadnic Y, X, Z"): the setting-out
// coordinates of the whole network, a group of rows per sewer in model order: its points
// (manholes, tanks, house connections), the route points that stand at no point's station and
// its crossings, by station, each with its three coordinates ("Y" the second plan coordinate,
// "X" the first, "Z" the height). A row whose plan distance from the previous row with both plan
// coordinates disagrees with the difference of their stations by more than 5 cm is marked "***".
// The panel edits nothing in place; "[bod]" of a row asks the site-plan program for the point of
// that record, and the answer, when it comes, is written into that record (a manhole also into
// the same manhole of the other sewers that meet there and into the route points at its station).
// The spreadsheet export writes sewer, list, object, station and the three coordinates.
//
// A request remembers the record it is for (sewer, list, index, station), not the row: the list
// is rebuilt after every change, so the row may stand for another record by the time the answer
// comes. The answer goes to that record, found again by its station when it moved in its list,
// or is refused with a message when the record is gone.
//
// The logic; panels/annotations/gui/OpravaXyzFormView is its window.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/PickLists.h"
#include "panels/objects/ObjectPanel.h"
#include "panels/objects/PanelExport.h"

enum OpravaXyzColumn : int {
  XYZ_COL_SEWER, XYZ_COL_LIST, XYZ_COL_OBJECT, XYZ_COL_STATION, XYZ_COL_Y, XYZ_COL_X, XYZ_COL_Z, XYZ_COL_MARK,
  XYZ_COL_POINT, XYZ_COL_SEWER_INDEX, XYZ_COL_ENTRY_INDEX, XYZ_COL_KIND, XYZ_COLUMN_COUNT
};

enum OpravaXyzControl : int { IDC_XYZ_EXPORT = 1029 };

// The kinds of the records a row stands for.
enum XyzRecordKind : int { XYZ_KIND_POINT = 0, XYZ_KIND_ROUTE = 1, XYZ_KIND_CROSSING = 2 };

// The record a point request was made for.
struct XyzPointRequest {
  int sewer = -1;
  std::string sewerName;
  int kind = XYZ_KIND_POINT;
  int index = -1;
  double station = 0.0;
};

class COpravaXYZForm : public CObjectPanel {
 public:
  // "Export XLS".
  void OnExportXls();
  // The legend lines 130 to 136 and a row per list row.
  static std::vector<std::string> ExportHeader();
  std::vector<ExportRow> ExportRows() const;

  bool OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam, std::intptr_t& result) override;

  // The request waiting for its answer, if any.
  const std::optional<XyzPointRequest>& PendingRequest() const { return m_request; }

  // The first route point closer than 1 mm to the station takes the three coordinates.
  static void SetRouteXyzAtStation(CArray<SKLADBA_TRASA>& route, double station, double first, double second,
                                   double height);
  // The same manhole in the other sewers that meet at point `point` of sewer `sewer`: each takes
  // the coordinates, and so do the route points of its sewer at its station.
  static void PropagateXyzToSharedObjects(int sewer, int point, double first, double second, double height);

 protected:
  PanelPlacement* Placement() override;
  std::vector<int> EditableColumns() const override { return {}; }
  int StationColumn() const override { return XYZ_COL_STATION; }
  void FillList() override;
  // The rows of one sewer's group.
  void FillRows(const SKLADBA_STOKY_SCHEMA& sewer, int sewerIndex) override;
  bool ClickNeedsSelectedSewer() const override { return false; }
  // "[bod]" asks the site-plan program for the row's point; other cells only select the row.
  void OnCellClick(int row, int column) override;
  bool ApplyCellEdit(int, int) override { return false; }
  void EditNextCell(int, int) override {}
  // A panel closed while its request waits gives the other panels back.
  void CloseOwnWindows() override { RestoreHiddenPanels(); }

 private:
  // The answer of the site-plan program (its fields in EapStrArray).
  void OnSitePlanPoint();
  // The check entry of a list row and its sewer index, or null.
  const SKLADBA_STOKY_OPRAVA_XYZ* EntryOfRow(int row, int& sewer) const;
  void RestoreHiddenPanels();

  // The window block keeps the frame's rectangle only.
  PanelPlacement m_placement{};
  CArray<SKLADBA_OPRAVA_XYZ> m_groups;
  // The first list row of each group.
  std::vector<int> m_groupRows;
  std::optional<XyzPointRequest> m_request;
  // The panels were minimised for the site-plan program and wait for the answer.
  bool m_panelsHidden = false;
};
