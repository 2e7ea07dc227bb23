// The connected sewers panel ("Napojené stoky"): for every manhole and tank of the selected sewer
// (not its house connections, not manholes of type 4) the sewers that meet there, up to five per
// row in groups of four columns: group 0 the manhole itself with the selected sewer's angle
// there, groups 1 to 4 the other sewers with their own angles. For each group the row also shows
// whether the profile draws an ellipse for that sewer and where it puts the sewer's height mark
// (1 to 12); these two belong to the selected sewer's own record of the manhole, the angle of a
// group to that group's sewer. "Zavést elipsy" sets the ellipses of every row, "Zrušit elipsy"
// clears them at these manholes in every sewer that meets there.
//
// The logic; panels/objects/gui/StokyFormView is its window.
#pragma once

#include <string>
#include <vector>

#include "app/ZelvarApp.h"
#include "panels/objects/ObjectPanel.h"

// The four columns of a group: 4 g + ...
enum StokyGroupColumn : int { STOKY_COL_NAME = 0, STOKY_COL_ANGLE = 1, STOKY_COL_ELLIPSE = 2, STOKY_COL_MARK = 3 };
constexpr int kStokyGroups = 5;
constexpr int kStokyColumnCount = 4 * kStokyGroups;

enum StokyControl : int { IDC_STOKY_SET_ELLIPSES = 1079, IDC_STOKY_CLEAR_ELLIPSES = 1080 };

class CStokyForm : public CObjectPanel {
 public:
  // The "..." kinds of the angle (asked of the site-plan program) and of the height mark.
  static constexpr int kAngleKind = 11;
  static constexpr int kMarkKind = 14;

  // "Zavést elipsy" and "Zrušit elipsy".
  void OnSetEllipses();
  void OnClearEllipses();

  // The rows of the last fill: the selected sewer's point of each row and the records of the
  // manhole in every sewer meeting there (entry 0 first).
  struct Row {
    int point = -1;
    CArray<SKLADBA_ZAVISLOST> entries;
  };
  const std::vector<Row>& Rows() const { return m_rows; }

 protected:
  PanelPlacement* Placement() override;
  std::vector<int> EditableColumns() const override;
  int StationColumn() const override { return STOKY_COL_NAME; }
  void FillChoiceLists() override;
  void FillRows(const SKLADBA_STOKY_SCHEMA& sewer, int sewerIndex) override;
  void OnCellClick(int row, int column) override;
  bool ApplyCellEdit(int row, int column) override;
  // The editor moves on only within group 0.
  void EditNextCell(int row, int column) override;

 private:
  // The row's entries of the selected sewer's rows built anew from the model.
  static std::vector<Row> BuildRows(int sewerIndex);
  // The record of entry `group` of a row, or null when the model changed under the list.
  static SKLADBA_SACHTA* EntryRecord(const Row& row, int group);
  static SKLADBA_STOKY_SCHEMA* EntrySewer(const Row& row, int group);
  // The selected sewer's own record of a row's manhole.
  static SKLADBA_SACHTA* OwnRecord(const Row& row, int sewerIndex);
  const Row* RowAt(int row) const;

  std::vector<Row> m_rows;
  std::vector<std::string> m_flagItems;
};
