// The tanks panel ("Nádrže"): the tanks of the selected sewer, a row each, with their station,
// their name and the two flags that put the tank's description and its own length into the
// profile's table. The name cell's "..." opens the tank dialog modally on the row's tank; a
// station is checked against the other points and the tank moves to its place in the sewer.
//
// The logic; panels/objects/gui/NadrzeFormView is its window.
#pragma once

#include "panels/objects/PointListPanel.h"

enum NadrzeColumn : int { NADRZE_COL_STATION, NADRZE_COL_NAME, NADRZE_COL_TEXT, NADRZE_COL_LENGTH, NADRZE_COL_EYE,
                          NADRZE_COLUMN_COUNT };

enum NadrzeControl : int {
  IDC_NADRZE_TEXT_ALL = 1028, IDC_NADRZE_LENGTH_ALL = 1029, IDC_NADRZE_TEXT_FLAG = 1051, IDC_NADRZE_LENGTH_FLAG = 1052
};

class CNadrzeForm : public CPointListPanel {
 public:
  bool OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam, std::intptr_t& result) override;

  // "pro vše" of the two flags.
  void OnTextToTableForAll();
  void OnLengthToTableForAll();
  // UWM_TANK_APPLIED: the tank of the edited row packed again for the cell's next "...".
  void OnTankApplied();

  // ---- the controls' members
  bool m_textForAll = false;      // 1051 pressed
  bool m_lengthForAll = false;    // 1052 pressed

 protected:
  PanelPlacement* Placement() override;
  std::vector<int> EditableColumns() const override;
  int StationColumn() const override { return NADRZE_COL_STATION; }
  bool Lists(const SKLADBA_SACHTA& point) const override { return point.kind == KIND_TANK; }
  std::vector<std::string> RowTexts(const SKLADBA_STOKY_SCHEMA& sewer, int sewerIndex, int point) override;
  void OnCellClick(int row, int column) override;
  bool ApplyCellEdit(int row, int column) override;
};
