// The manhole information panel ("Údaje o šachtách ... POUZE PRO ČTENÍ"): for every manhole of
// the selected sewer what the model gives there: its station, the terrain, HTU and UT levels,
// the outflow, inflow and cover levels (computed from the pipe and the lines where they are not
// entered), the sump depth, the diameter, the cover kind, and up to four other sewers that meet
// at the manhole with their angles. The first manhole of a joined sewer is the parent's junction
// manhole: its name, sump, diameter and cover come from the parent's record. The panel changes
// nothing: a cell's text can be selected and copied, what is typed is thrown away. It exports
// the table as a spreadsheet.
//
// The logic; panels/objects/gui/SachtyInfoFormView is its window.
#pragma once

#include <string>
#include <vector>

#include "panels/objects/ObjectPanel.h"
#include "panels/objects/PanelExport.h"

enum SachtyInfoColumn : int {
  INFO_COL_NAME, INFO_COL_STATION, INFO_COL_TERRAIN, INFO_COL_HTU, INFO_COL_UT, INFO_COL_OUTFLOW, INFO_COL_INFLOW,
  INFO_COL_COVER, INFO_COL_SUMP, INFO_COL_DIAMETER, INFO_COL_COVER_KIND, INFO_COL_ANGLE,
  INFO_COL_SEWER1, INFO_COL_ANGLE1, INFO_COL_SEWER2, INFO_COL_ANGLE2, INFO_COL_SEWER3, INFO_COL_ANGLE3,
  INFO_COL_SEWER4, INFO_COL_ANGLE4, INFO_COLUMN_COUNT
};

enum SachtyInfoControl : int { IDC_INFO_EXPORT = 1035 };

class CSachtyInfoForm : public CObjectPanel {
 public:
  // "export XLS".
  void OnExportXls();
  // The legend lines 100 to 119 and the list's rows as cells.
  static std::vector<std::string> ExportHeader();
  std::vector<ExportRow> ExportRows() const;

  bool OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam, std::intptr_t& result) override;
  // The list is filled anew, from the top, on every refresh.
  void OnUpdate() override;

  // The selected sewer's point of each row.
  const std::vector<int>& RowPoints() const { return m_rowPoints; }

 protected:
  PanelPlacement* Placement() override;
  std::vector<int> EditableColumns() const override { return {}; }
  int StationColumn() const override { return INFO_COL_STATION; }
  void FillRows(const SKLADBA_STOKY_SCHEMA& sewer, int sewerIndex) override;
  // Every cell opens the edit box with its text; nothing typed is taken.
  void OnCellClick(int row, int column) override;
  bool ApplyCellEdit(int, int) override { return false; }
  void EditNextCell(int, int) override {}

 private:
  // The window block keeps the frame's rectangle only.
  PanelPlacement m_placement{};
  std::vector<int> m_rowPoints;
};
