// The route panel ("Trasa"): the whole route of the selected sewer in one table. Its route
// points (station, terrain T, rough grading HTU, finished terrain UT and the marks where HTU
// and UT sections start and end) and its points (manholes, tanks, house connections) are merged
// by station into rows; a route point and a point at the same station share a row. Rows are
// added from the entry row above the list, edited in place and deleted; the detail of a point
// travels to its dialog as texts; below the list: the grade line at a constant depth, the
// vertical level mark of every row, the station search.
//
// The logic of the panel; panels/objects/gui/TrasaFormView is its window.
#pragma once

#include "app/Messages.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/Model.h"
#include "panels/objects/ObjectPanel.h"

class CNiveletaEkvidistantou;


// One row of the merged route (in memory only).
struct SKLADBA_SLOUCENA_TRASA {
  SKLADBA_TRASA route;     // all zero when the row has no route point
  SKLADBA_SACHTA point;    // all zero when the row has no point
  double station;          // the point's station (kNoStation: not entered), else the route point's
  double distance;         // from the previous object that starts a distance; 0 = none
  int32_t pointIndex;      // in the sewer's point list; -1 none
  int32_t routeIndex;      // in the sewer's route list; -1 none
  int32_t kind;            // 0 manhole, 1 tank, 2 house connection (the point's kind), 3 route point only
};

// The columns of the list.
enum TrasaColumn : int {
  TRASA_COL_NAME, TRASA_COL_KIND, TRASA_COL_STATION, TRASA_COL_DETAIL, TRASA_COL_T, TRASA_COL_HTU,
  TRASA_COL_HTU_MARK, TRASA_COL_UT, TRASA_COL_UT_MARK, TRASA_COL_DISTANCE, TRASA_COL_VLEVEL, TRASA_COL_DELETE,
  TRASA_COL_EYE, TRASA_COLUMN_COUNT
};

// The controls of the form the logic names.
enum TrasaControl : int {
  IDC_TRASA_T = 1002, IDC_TRASA_HTU = 1010, IDC_TRASA_UT = 1011, IDC_TRASA_SEARCH = 1013, IDC_TRASA_NAME = 1014,
  IDC_TRASA_GRADE_LINE = 1025, IDC_TRASA_LINE_HELP_1 = 1028, IDC_TRASA_LINE_HELP_2 = 1029,
  IDC_TRASA_EYE_HELP = 1030, IDC_TRASA_ADD = 1036, IDC_TRASA_STATION = 1037, IDC_TRASA_HTU_MARK = 1038,
  IDC_TRASA_UT_MARK = 1039, IDC_TRASA_KIND = 1040, IDC_TRASA_TABLE_DISTANCE = 1051,
  IDC_TRASA_VERTICAL_LEVEL = 1052, IDC_TRASA_HTU_REFERENCE = 1109, IDC_TRASA_UT_REFERENCE = 1110,
  IDC_TRASA_SET_ALL = 1112, IDC_TRASA_SEARCH_GO = 1116, IDC_TRASA_DETAIL = 1122, IDC_TRASA_EYE = 1150
};

// What the route panel asks of its window besides the protocol's services.
class TrasaFormHost : public virtual ObjectPanelHost {
 public:
  // Runs the grade-line dialog modally; true on OK.
  virtual bool RunGradeLineDialog(CNiveletaEkvidistantou& dialog) = 0;
};

class CTrasaForm : public CObjectPanel {
 public:
  // The kind combo of the entry row and the kind cell: a letter and blanks before the word.
  static const std::vector<std::string> kKindItems;
  static const std::vector<std::string> kMarkItems;   // "Z", "K", ""
  static const std::vector<std::string> kFlagItems;   // "X", ""
  static constexpr int kKindNone = 3;

  // The point dialogs (manhole, tank, house connection), modeless, created by their modules.
  // Without a creator the "[...]" of that kind opens nothing and its button stays disabled.
  using PointDialogCreator = std::function<platform::Window*()>;
  static void SetPointDialogCreator(int kind, PointDialogCreator create);
  static bool HasPointDialog(int kind);
  // A new dialog of the kind (its window stands at once); null without a creator.
  static platform::Window* CreatePointDialog(int kind);

  CTrasaForm();
  ~CTrasaForm() override;

  void SetHost(TrasaFormHost* host);

  bool OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam, std::intptr_t& result) override;

  // ---- the merged route
  // The rows of a sewer of the model; `sewerIndex` decides the junction row of a joined sewer.
  static CArray<SKLADBA_SLOUCENA_TRASA> BuildMergedRows(const SewerArray& sewers, int sewerIndex);
  // The thirteen texts of a row.
  static std::array<std::string, TRASA_COLUMN_COUNT> RowTexts(const SKLADBA_SLOUCENA_TRASA& row);
  // Whether the row stands for a point of the point list (a new object of the entry row too).
  static bool RowHasPoint(const SKLADBA_SLOUCENA_TRASA& row);
  void OnUpdate() override;

  // ---- entry, editing, deletion
  void OnAddRow();
  void OnNameEdited();
  static void OnLineEntryHelp();
  bool ApplyRowEdit(int row, int column);
  void EditNextCell(int row, int column) override;
  // Writes the rows back into the sewer's route and point lists, in row order.
  void StoreMergedRows(SKLADBA_STOKY_SCHEMA& sewer);
  // Before a point at station s enters the point list: the sewers hanging on later points keep
  // their points.
  void ShiftChildLinksForInsert(double station);
  bool CheckRowHasStation(int row);
  void FillDistanceChoices(int row, int column);
  int FindRowExact(double station) const;
  int CountManholesAndTanks() const;
  // "[vyjmout]" of a row.
  void DeleteRow(int row);

  // ---- point detail exchange
  static void PackManholeExchange(const SKLADBA_SACHTA& point);
  static void PackTankExchange(const SKLADBA_SACHTA& point);
  static void PackConnectionExchange(const SKLADBA_SACHTA& point);
  // EapStrArray read back into a point; false (the point untouched) when the array does not
  // hold the kind's whole layout.
  static bool ReadManholeExchange(SKLADBA_SACHTA& point);
  static bool ReadTankExchange(SKLADBA_SACHTA& point);
  static bool ReadConnectionExchange(SKLADBA_SACHTA& point);
  // Button 1122 "[...]" of the entry row.
  void OnDetailEntry();
  // The detail cell of a row.
  void OpenRowDetail(int row);
  bool CheckDetailAllowed(int row);
  // A point dialog's answer: 1 OK, 2 cancel.
  void OnManholeDlgClosed(int result) { OnPointDlgClosed(KIND_MANHOLE, result); }
  void OnTankDlgClosed(int result) { OnPointDlgClosed(KIND_TANK, result); }
  void OnConnectionDlgClosed(int result) { OnPointDlgClosed(KIND_CONNECTION, result); }

  // ---- tools
  void OnGradeLineEquidistant();
  void OnSetAllRows();
  static bool FindRowByStation(const CArray<SKLADBA_SLOUCENA_TRASA>& rows, double station, int& low, int& middle,
                               int& high);
  void OnFindStation();
  void OnSearchTextChanged();
  void OnKeepFrameOnScreen();

  // ---- the controls' members (exchanged with the window by UpdateData)
  std::string m_entryName;                 // 1014
  int m_entryKind = kKindNone;             // 1040: 0 "Šachta", 1 "Nádrž", 2 "Přípojka", 3 "Nic"
  std::string m_entryStation;              // 1037
  std::string m_entryT;                    // 1002
  std::string m_entryHtu;                  // 1010
  std::string m_entryHtuMark;              // 1038: "Z", "K" or ""
  std::string m_entryUt;                   // 1011
  std::string m_entryUtMark;               // 1039
  bool m_tableDistance = false;            // 1051 pressed
  bool m_verticalLevel = true;             // 1052 pressed
  int m_depthRefHtu = 0;                   // 1109: a relative HTU from 0 "T", 1 "UT"
  int m_depthRefUt = 0;                    // 1110: a relative UT from 0 "T", 1 "HTU"
  std::string m_searchText;                // 1013

  // The detail of the next object of the entry row.
  SKLADBA_SACHTA m_template;
  // The merged rows of the last fill; list row i shows row i.
  CArray<SKLADBA_SLOUCENA_TRASA> m_rows;
  // The choices of the distance cell.
  std::vector<std::string> m_distanceChoices;
  // The open point dialogs by kind, and for each whether it edits a list row (1) or the entry
  // row's next object (0).
  std::array<platform::Window*, 3> m_pointDialogs{};
  std::array<int, 3> m_rowDialog{};

 protected:
  PanelPlacement* Placement() override;
  std::vector<int> EditableColumns() const override;
  int StationColumn() const override { return TRASA_COL_STATION; }
  void LoadState() override;
  void SaveState() override;
  void FillRows(const SKLADBA_STOKY_SCHEMA& sewer, int sewerIndex) override;
  void OnCellClick(int row, int column) override;
  bool ApplyCellEdit(int row, int column) override { return ApplyRowEdit(row, column); }
  void UpdateButtons() override;
  void CloseOwnWindows() override;
  int ButtonTimerPeriod() const override { return 200; }

 private:
  // The editor of a column over (row, column), without the station check of a click.
  void ShowColumnEditor(int row, int column);
  bool ApplyStationEdit(int row, const std::string& text);
  // A point created on a row without one (name or kind cell); its index, -1 when refused.
  int CreatePointFromCell(int row, int kind, SKLADBA_STOKY_SCHEMA& sewer, int sewerIndex);
  // The route point of the row's station, added when the row has none; its index.
  int EnsureRoutePoint(SKLADBA_SLOUCENA_TRASA& row, SKLADBA_STOKY_SCHEMA& sewer);
  void OnPointDlgClosed(int kind, int result);

  TrasaFormHost* m_trasaHost = nullptr;
};
