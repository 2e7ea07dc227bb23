// The protocol every object panel follows (route, manholes, house connections, tanks, flows,
// materials, bedding, connected sewers): its three timers, the list fill that keeps the
// highlighted row and the scrolled position, the click on a cell that opens the cell's in-place
// editor, the commit of the editor's text and the move to the next cell by the panel's move
// mode, the order of a model change (copy, change, write back, undo step, refresh), following
// the profile view's station and sending the view to a station, and the panel's state kept in
// the window block.
//
// This is the logic only: the panel's window (panels/objects/gui/ObjectPanelView) owns it,
// forwards its messages, and answers what the logic asks of it through ObjectPanelHost. A test
// drives the logic with a host of its own and a list of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/ConfigBlocks.h"
#include "app/Model.h"
#include "app/PanelFramework.h"
#include "platform/Window.h"

// What an object panel asks of its window.
class ObjectPanelHost {
 public:
  virtual ~ObjectPanelHost() = default;
  // The panel's window: its registry slot, the owner of its editors and the sender of its
  // messages.
  virtual platform::Window* PanelWindow() = 0;
  virtual CListCtrl& List() = 0;
  // Empties the list and gives it `rows` rows of empty cells.
  virtual void SetRowCount(int rows) = 0;
  // Exchanges the controls with the logic's members: `save` takes the controls' values into the
  // members (false when a control holds a value it cannot give), otherwise the members go into
  // the controls.
  virtual bool UpdateData(bool save) = 0;
  virtual void SetTimer(int id, int milliseconds) = 0;
  virtual void KillTimer(int id) = 0;
  // The controls below the list follow the window's bottom edge, the list fills the rest.
  virtual void LayOut() = 0;
  virtual void EnableControl(int id, bool enable) = 0;
  virtual void SetControlFocus(int id) = 0;
  // The panel's frame: hidden while a modal dialog of the panel runs, shown again afterwards.
  virtual void ShowFrame(bool show) = 0;
  virtual RECT FrameRect() = 0;
  virtual void MoveFrame(const RECT& rect) = 0;
  // The frame's rectangle fitted around the panel's nominal form (width set, height raised).
  virtual void FitFrameToForm(RECT& rect) = 0;
};

// Timers of every object panel.
constexpr int kPanelTimerFill = 0;      // once, 200 ms: the first fill after the window appeared
constexpr int kPanelTimerButtons = 1;   // repeating: the states of the panel's buttons
constexpr int kPanelTimerPlace = 2;     // once, 20 ms: the frame fitted and placed

// The next-cell modes of the three radio buttons 1303, 1304, 1305.
enum PanelMoveMode : int { PANEL_MOVE_BY_ROWS = 0, PANEL_MOVE_BY_COLUMNS = 1, PANEL_MOVE_NONE = 2 };

// An index into a list of `size` entries.
inline bool ValidIndex(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

// The text of the "?" beside the eye switch.
extern const char* const kEyeHelpText;

class CXls;

class CObjectPanel {
 public:
  CObjectPanel() = default;
  virtual ~CObjectPanel() = default;
  CObjectPanel(const CObjectPanel&) = delete;
  CObjectPanel& operator=(const CObjectPanel&) = delete;

  void SetHost(ObjectPanelHost* host) { m_host = host; }
  ObjectPanelHost* Host() const { return m_host; }

  // ---- lifecycle
  // The first call sets the panel up (choices, state from the window block, controls, layout)
  // and starts the timers; later calls only start the timers.
  void OnInitialUpdate();
  void OnTimer(int id);
  // The window is going: the panel's state into the window block, its own windows closed.
  void OnDestroy();
  // The private messages of the protocol; true when the panel handled the message.
  virtual bool OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam, std::intptr_t& result);

  // ---- the list
  // Rebuilds the list from the selected sewer, keeping the highlighted row and the rows shown.
  virtual void OnUpdate();
  // A click on the list: `hitRow` is the row to highlight (ListHitTestRow), `row` the row under
  // the point (ListRowAtPoint, -1 for none), `column` the column under it.
  void OnListClick(int hitRow, int row, int column);
  // UWM_SELECT_STATION_ROW: the row of theApp.m_selectStation in the station column.
  void OnSelectStationRow();
  // The eye of a row: the view goes to the row's station.
  void ShowRowInView(int row);
  // The "?" beside the eye switch.
  static void OnEyeHelp();
  // The panel's spreadsheet export: every panel and dialog out of the way around the file
  // dialog (started in the project folder), the panel's frame on top again, then `write` puts
  // the panel's columns into the file (Excel 2.1 when the name holds ".xls", else SYLK). True
  // when a file was written.
  bool RunExport(const std::function<void(CXls& file, bool biff)>& write);

  // ---- editing
  // UWM_CELL_COMMIT: the editor's text is applied to its cell (once per shown editor).
  void OnCellCommit();
  // UWM_CELL_COMMIT_NEXT: the text is applied when no commit did it already, then the editor
  // moves on by the move mode unless the apply refused the value.
  void OnCellCommitNext();
  // ---- state (the controls' members)
  int m_mode = PANEL_MOVE_BY_ROWS;   // radios 1303, 1304, 1305
  int m_eye = 0;                     // check 1150 "oko <O>", where the panel has one
  bool m_firstInit = true;
  bool m_layoutReady = false;
  // A refused entry clears it, so that the Enter that follows does not move on; the next apply
  // sets it again.
  bool m_moveOn = true;

 protected:
  // ---- what each panel gives
  // Its registry slot's placement in the window block (frame rectangle and mode).
  virtual PanelPlacement* Placement() = 0;
  // The editable columns in the order the next-cell rule walks them.
  virtual std::vector<int> EditableColumns() const = 0;
  // The column of the stations (the eye, the selection from the view).
  virtual int StationColumn() const = 0;
  // The panel's choice lists and fixed combos.
  virtual void FillChoiceLists() {}
  // UWM_CATALOGUE_SAVED: the catalogue of the panel's "txt" button was saved; its lists are
  // loaded again.
  virtual void OnCatalogueSaved() {}
  // The panel's own choices from and into the window block (the mode is done here).
  virtual void LoadState() {}
  virtual void SaveState() {}
  // Fills the list's rows from the selected sewer (the list is empty when this is called).
  virtual void FillRows(const SKLADBA_STOKY_SCHEMA& sewer, int sewerIndex) = 0;
  // Fills the empty list: by default the rows of the selected sewer (its message when none is
  // selected); a panel of the whole network fills the rows of every sewer.
  virtual void FillList();
  // Whether a click into the list needs a selected sewer.
  virtual bool ClickNeedsSelectedSewer() const { return true; }
  // The click on cell (row, column) with the selected sewer copied.
  virtual void OnCellClick(int row, int column) = 0;
  // Applies the editor's text to the cell; false when it was refused.
  virtual bool ApplyCellEdit(int row, int column) = 0;
  // The move to the next cell; the default follows the mode and the editable columns.
  virtual void EditNextCell(int row, int column);
  // The work of timer 1.
  virtual void UpdateButtons() {}
  // Windows the panel owns, closed when it goes.
  virtual void CloseOwnWindows() {}
  // Milliseconds of timer 1; 0 when the panel has no live buttons.
  virtual int ButtonTimerPeriod() const { return 0; }

  // ---- helpers for the panels
  platform::Window* Self() const;
  CListCtrl& List() const;
  // The undo step and the refresh of every window after a change was written into the model.
  static void ModelChanged(platform::Window* sender = nullptr);
  // The links into a sewer's points follow them when its point list changes: the sewers hanging
  // on it and the point chosen in the scheme. After a point was inserted at `position`; after
  // point `point` was removed; after the points were sorted by station (a point whose station was
  // entered or changed goes to its place).
  static void LinksAfterInsert(int sewerIndex, int position);
  static void LinksAfterRemoval(int sewerIndex, int point);
  static void SortPointsKeepingLinks(int sewerIndex);

  // ---- lists of points
  // The rows of a list of the sewer's points: the index of every point `listed` takes, in order,
  // into `rowPoints`, and the list given a row of empty cells for each. False when the sewer has
  // no points (`rowPoints` empty, the list left as it is).
  bool StartPointRows(const SKLADBA_STOKY_SCHEMA& sewer, const std::function<bool(const SKLADBA_SACHTA&)>& listed,
                      std::vector<int>& rowPoints);
  // The point of row `row` of such a list, -1 for none.
  static int PointOfListRow(const std::vector<int>& rowPoints, int row) {
    return ValidIndex(row, rowPoints.size()) ? rowPoints[static_cast<std::size_t>(row)] : -1;
  }

  // ---- points of the model
  // Point `point` of sewer `sewerIndex` of the model, or null (the model changed under a list).
  static SKLADBA_SACHTA* ModelPoint(int sewerIndex, int point);
  // The parent's point at the junction when point `point` of sewer `sewerIndex` is a joined
  // sewer's first point and its link names a point of the parent; null otherwise (a link that
  // names no point leaves the point the sewer's own).
  static SKLADBA_SACHTA* JunctionParent(int sewerIndex, int point, int& parentSewer, int& parentPoint);
  // The point in every sewer that holds it: a manhole or connection that joined sewers start at
  // is one object (the point of the sewer itself first).
  static std::vector<SKLADBA_SACHTA*> SharedPoints(int sewerIndex, int point);
  // Where a new point of station `station` goes: before the first point with a greater station,
  // or at the end; `taken` when a point stands exactly there. False after its message when a point
  // on the way has no station (the place cannot be known).
  static bool FindInsertPlace(const CArray<SKLADBA_SACHTA>& points, double station, std::size_t& position,
                              bool& taken);
  // The text of a point's station cell: empty is "not entered"; otherwise a number that the
  // point may take (IsPointStationFree, else `refusal` with the text and the point's name), kept
  // to the millimetre. False when refused (RefuseCell); `shown` is the cell's new text.
  bool ReadStationCell(const std::string& text, int point, const char* refusal, double& station, std::string& shown);
  // Point `point` of the selected sewer got a station: it goes to its place by station (the
  // sewers hanging on the points follow them), one undo step and a refresh; its new row (of the
  // panel's rows of points) becomes the current and the edited row.
  void StationEntered(int sewerIndex, int point, const std::vector<int>& rowPoints);
  // "[vyjmout]" of a point: refused while the sewer has two points or fewer, or while a sewer
  // hangs on the point (`hangingMessage`); otherwise the point goes, the links follow, one undo
  // step and a refresh, and the row above `row` is shown.
  void RemovePointOfRow(int sewerIndex, int point, int row, const char* hangingMessage);
  // Sends the profile view to a station.
  static void ShowStationInView(double station);
  // Sets the editing state for a cell of this panel's list (a new edit begins).
  void SetEditCell(int row, int column);
  // An editor shown again on the cell it was on (a refused value), without starting a new edit.
  void ReshowEditor(int editorKind);
  // A refused cell value: the Enter that follows does not move on and the edit box comes back
  // on the cell with its old text. Returns false, for the caller to return.
  bool RefuseCell(int editorKind = EDITOR_EDIT);
  // The number of a number cell (ReadTypedNumber, ReadTypedInteger, ReadLeadingInteger of the
  // panel framework): a text that does not read as a number is refused with its message and
  // RefuseCell; the cell keeps its old value. So is a number outside `range`.
  bool CellNumber(const std::string& text, double& value, const platform::NumberRange& range = {},
                  double whenEmpty = 0.0);
  bool CellInteger(const std::string& text, int& value, const platform::NumberRange& range = {}, int whenEmpty = 0);
  bool CellLeadingInteger(const std::string& text, int& value, const platform::NumberRange& range = {},
                          int whenEmpty = 0);

  ObjectPanelHost* m_host = nullptr;
  // The shown editor's text was applied already (by UWM_CELL_COMMIT).
  bool m_cellApplied = false;
};
