// The manholes panel ("Šachty"): the manholes of the selected sewer (its points of kind 0), one
// row each, edited in place: name, station, type, outflow and inflow levels, cover level and the
// line it is measured from, the positions of two level dimensions, sump depth, diameter, cover
// kind and the DP/UV symbol. The entry row above the list adds a manhole; the "pro vše" buttons
// below it give one field of the entry row to every manhole, and the one below the names renames
// a stretch of points in one step. A manhole that several sewers share (the junction of a joined
// sewer) is one object: its own data go to every sewer that holds it, while each sewer keeps
// its own station and the levels of its own pipes there.
//
// The logic of the panel; panels/objects/gui/SachtyFormView is its window.
#pragma once

#include <string>
#include <vector>

#include "app/Model.h"
#include "panels/objects/ObjectPanel.h"

class CPrejmenovaniSachet;

enum SachtyColumn : int {
  SACHTY_COL_NAME, SACHTY_COL_STATION, SACHTY_COL_TYPE, SACHTY_COL_OUTFLOW, SACHTY_COL_INFLOW, SACHTY_COL_COVER_LEVEL,
  SACHTY_COL_REFERENCE, SACHTY_COL_ELEVATION_POS, SACHTY_COL_SUMP_DEPTH, SACHTY_COL_SUMP_POS, SACHTY_COL_DIAMETER,
  SACHTY_COL_COVER, SACHTY_COL_SYMBOL, SACHTY_COL_DELETE, SACHTY_COL_EYE, SACHTY_COLUMN_COUNT
};

// The controls of the form the logic names.
enum SachtyControl : int {
  IDC_SACHTY_TYPE = 1013, IDC_SACHTY_TYPE_ALL = 1014, IDC_SACHTY_DIAMETER = 1015, IDC_SACHTY_DIAMETER_ALL = 1016,
  IDC_SACHTY_COVER = 1017, IDC_SACHTY_COVER_ALL = 1018, IDC_SACHTY_COVER_LEVEL = 1019,
  IDC_SACHTY_COVER_LEVEL_ALL = 1020, IDC_SACHTY_REFERENCE = 1021, IDC_SACHTY_REFERENCE_ALL = 1022,
  IDC_SACHTY_RENAME = 1023, IDC_SACHTY_SUMP_DEPTH = 1024, IDC_SACHTY_SUMP_DEPTH_ALL = 1025, IDC_SACHTY_TXT = 1027,
  IDC_SACHTY_HELP_OUTFLOW = 1028, IDC_SACHTY_HELP_INFLOW = 1029, IDC_SACHTY_HELP_COVER = 1031,
  IDC_SACHTY_EYE_HELP = 1032, IDC_SACHTY_SYMBOL = 1033, IDC_SACHTY_SUMP_POS = 1034, IDC_SACHTY_ELEVATION_POS = 1035,
  IDC_SACHTY_ADD = 1036, IDC_SACHTY_STATION = 1037, IDC_SACHTY_NAME = 1067, IDC_SACHTY_OUTFLOW = 1068,
  IDC_SACHTY_INFLOW = 1069, IDC_SACHTY_INFLOW_SLOPE = 1113, IDC_SACHTY_OUTFLOW_SLOPE = 1114, IDC_SACHTY_EYE = 1150,
  IDC_SACHTY_PICK_SUMP = 1162, IDC_SACHTY_PICK_ELEVATION = 1163, IDC_SACHTY_REF_T = 1300, IDC_SACHTY_REF_HTU = 1301,
  IDC_SACHTY_REF_UT = 1302, IDC_SACHTY_REF_COVER = 1306
};

// The fields a "pro vše" button gives to every manhole.
enum SachtyAllField : int { ALL_TYPE, ALL_DIAMETER, ALL_COVER, ALL_COVER_LEVEL, ALL_REFERENCE, ALL_SUMP_DEPTH };

// A name of the group renaming: prefix, number and suffix; with leading zeros the number is at
// least as wide as the sewer's points plus the first number need (b below 100: two digits, below
// 1000 three, below 10000 four, else five; a number wider than that is written whole).
std::string GroupRenamingName(const std::string& prefix, int number, const std::string& suffix, bool leadingZeros,
                              int widthBase);

class CSachtyForm : public CObjectPanel {
 public:
  static const std::vector<std::string> kReferenceItems;  // "T", "H", "U"
  static const std::vector<std::string> kCoverItems;      // "P", "M", ""

  CSachtyForm();

  // ---- the entry row and the buttons around the list
  void OnAddManhole();
  void OnSetForAll(SachtyAllField field);
  // "pro vše" below the names: the group renaming of a stretch of points.
  void RenameManholes();
  // Renames points from..to of sewer `sewer` (every kind; in every sewer holding each point),
  // then the undo step and the refresh.
  void RenamePoints(int from, int to, int firstNumber, const std::string& prefix, const std::string& suffix,
                    bool leadingZeros);
  void OnOutflowBySlope() { EntryLevelBySlope(m_entryOutflow); }
  void OnInflowBySlope() { EntryLevelBySlope(m_entryInflow); }
  void OnPickSumpMarkPosition() { EntryPosition(m_entrySumpPosition, false); }
  void OnPickElevationMarkPosition() { EntryPosition(m_entryElevationPosition, true); }
  // The type combo closed: the type without a diameter empties the diameter.
  void OnTypeCloseUp();

  // ---- the list
  void DeleteRow(int row);
  bool CommitCell(int row, int column);
  // The point index of a row (its item data).
  int RowPoint(int row) const;

  // ---- the controls' members
  std::string m_entryName;                // 1067
  std::string m_entryStation;             // 1037
  int m_entryType = 0;                    // 1013
  std::string m_entryOutflow;             // 1068
  std::string m_entryInflow;              // 1069
  std::string m_entryCoverLevel;          // 1019
  std::string m_entryReference = "T";     // 1021: "T", "H", "U"
  std::string m_entryElevationPosition;   // 1035
  std::string m_entrySumpDepth;           // 1024
  std::string m_entrySumpPosition;        // 1034
  std::string m_entryDiameter = "1000";   // 1015
  std::string m_entryCover = "P";         // 1017
  int m_entrySymbol = 0;                  // 1033
  int m_levelReference = 0;               // 1300, 1301, 1302, 1306 "Hloubku uvažovat"

  // The choice lists of the catalogues.
  std::vector<std::string> m_typeLines, m_diameterLines, m_symbolLines;
  // The point index of every row.
  std::vector<int> m_rowPoints;

 protected:
  PanelPlacement* Placement() override;
  std::vector<int> EditableColumns() const override;
  int StationColumn() const override { return SACHTY_COL_STATION; }
  void FillChoiceLists() override;
  void OnCatalogueSaved() override;
  void LoadState() override;
  void SaveState() override;
  void FillRows(const SKLADBA_STOKY_SCHEMA& sewer, int sewerIndex) override;
  void OnCellClick(int row, int column) override;
  bool ApplyCellEdit(int row, int column) override { return CommitCell(row, column); }
  void EditNextCell(int row, int column) override;
  void UpdateButtons() override;
  int ButtonTimerPeriod() const override { return 500; }

 private:
  // The editor of a column over its cell (without the checks of a click).
  void ShowColumnEditor(int row, int column);
  // The click checks: the first manhole of a joined sewer is edited on its parent (columns
  // marked so), an inflow needs an outflow.
  bool CheckFirstManholeEditable(int row);
  bool CheckInflowAllowed(int row);
  void EntryLevelBySlope(std::string& level);
  void EntryPosition(std::string& position, bool minimiseAll);
};
