// The route panel's logic driven without windows: a list of texts, a host that records what the
// panel asks of its window, the panel's registry slot, a recording profile view, a document
// with its undo ring, and small sewers built in code.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Archive.h"
#include "app/Messages.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "tools/NiveletaEkvidistantou.h"
#include "app/Xls.h"
#include "panels/objects/TrasaForm.h"
#include "platform/Format.h"
#include "platform/Text.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHost.h"

namespace route_test {

// The texts of a list's column or of a sewer's names, as the tests expect them.
using Texts = std::vector<std::string>;

// A list of texts with the geometry of rows 20 pixels high, 10 rows a page; the route panel's
// columns unless told otherwise.
class TextList final : public CListCtrl {
 public:
  int GetItemCount() const override { return static_cast<int>(rows.size()); }
  int GetColumnCount() const override { return columns; }
  std::string GetItemText(int row, int column) const override {
    if (row < 0 || row >= GetItemCount() || column < 0 || column >= columns) return {};
    return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  }
  void SetItemText(int row, int column, const std::string& text) override {
    if (row < 0 || row >= GetItemCount() || column < 0 || column >= columns) return;
    rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = text;
  }
  int GetTopIndex() const override { return top; }
  int GetCountPerPage() const override { return 10; }
  int GetRowTop(int row) const override { return (row - top) * 20; }
  int GetCurrentRow() const override { return current; }
  void SetCurrentRow(int row) override { current = row; }
  void EnsureVisible(int row) override {
    if (row < top) top = row;
    else if (row >= top + 10) top = row - 9;
  }
  void SetFocus() override { ++focused; }
  void Invalidate() override {}

  std::vector<std::vector<std::string>> rows;
  int columns = TRASA_COLUMN_COUNT;
  int current = -1;
  int top = 0;
  int focused = 0;
};

// The panel's window in the registry: messages go to the panel's logic.
class PanelWnd final : public platform::Window {
 public:
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override {
    received.push_back(message);
    std::intptr_t result = 0;
    if (panel) panel->OnMessage(message, wParam, lParam, result);
    return result;
  }
  int Count(std::uint32_t message) const {
    int n = 0;
    for (auto m : received) n += m == message;
    return n;
  }
  CObjectPanel* panel = nullptr;
  std::vector<std::uint32_t> received;
};

// A window that only records (the profile view, a point dialog).
class Recorder final : public platform::Window {
 public:
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t) override {
    received.push_back(message);
    params.push_back(wParam);
    if (message == UWM_VIEW_SHOW_STATION) shownStations.push_back(theApp.m_showStation);
    return 0;
  }
  void BringToTop() override { ++broughtToTop; }
  void DestroyWindow() override { ++destroyed; }
  int Count(std::uint32_t message) const {
    int n = 0;
    for (auto m : received) n += m == message;
    return n;
  }
  std::vector<std::uint32_t> received;
  std::vector<std::uintptr_t> params;
  std::vector<double> shownStations;
  int broughtToTop = 0;
  int destroyed = 0;
};

// What a panel's window does for its logic, recorded: the protocol's services of any panel
// interface `Base` (the route panel's, a point panel's).
template <class Base>
class RecordingHost : public Base {
 public:
  platform::Window* PanelWindow() override { return &window; }
  CListCtrl& List() override { return list; }
  void SetRowCount(int rows) override {
    list.rows.assign(static_cast<std::size_t>(rows), std::vector<std::string>(static_cast<std::size_t>(list.columns)));
  }
  bool UpdateData(bool save) override {
    (save ? saves : loads)++;
    return exchangeOk;
  }
  void SetTimer(int id, int milliseconds) override { timers.push_back({id, milliseconds}); }
  void KillTimer(int id) override { killed.push_back(id); }
  void LayOut() override { ++layouts; }
  void EnableControl(int id, bool enable) override { enabled[id] = enable; }
  void SetControlFocus(int id) override { focus = id; }
  void ShowFrame(bool show) override { frameShown.push_back(show); }
  RECT FrameRect() override { return frame; }
  void MoveFrame(const RECT& rect) override {
    frame = rect;
    ++moves;
  }
  void FitFrameToForm(RECT&) override {}

  TextList list;
  PanelWnd window;
  bool exchangeOk = true;
  int saves = 0, loads = 0, layouts = 0, moves = 0;
  int focus = 0;
  std::vector<std::pair<int, int>> timers;
  std::vector<int> killed;
  std::map<int, bool> enabled;
  std::vector<bool> frameShown;
  RECT frame{100, 100, 975, 607};
};

class Host final : public RecordingHost<TrasaFormHost> {
 public:
  bool RunGradeLineDialog(CNiveletaEkvidistantou& dialog) override {
    dialog.OnInitDialog();
    return gradeLine ? gradeLine(dialog) : false;
  }
  std::function<bool(CNiveletaEkvidistantou&)> gradeLine;
};

// Stations of the rows, as the list shows them.
inline std::vector<std::string> Column(const TextList& list, int column) {
  std::vector<std::string> out;
  for (const auto& row : list.rows) out.push_back(row[static_cast<std::size_t>(column)]);
  return out;
}

// A sewer of its own: a route and points, selected, as the root.
inline SKLADBA_STOKY_SCHEMA Sewer(const char* name, std::vector<SKLADBA_TRASA> route, std::vector<SKLADBA_SACHTA> points,
                                  int parentSewer = -1, int parentPoint = -1) {
  SKLADBA_STOKY_SCHEMA s = fixtures::Sewer(name, parentSewer, parentPoint);
  for (const auto& r : route) s.route->push_back(r);
  for (const auto& p : points) s.points->push_back(p);
  return s;
}

// A panel's logic over a model: registered in its slot, filled, with the document and the
// profile view recording. `Slot` is the panel's slot in the application.
template <class Panel, class HostT, platform::Window* CZelvarApp::*Slot>
class PanelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    theApp.m_windowState.SetDefaults();
    theApp.RegisterPanels();
    doc = std::make_unique<CZelvarDoc>();
    theApp.m_pDocument = doc.get();
    theApp.m_pView = &view;
    host.window.panel = &panel;
    panel.SetHost(&host);
    theApp.*Slot = &host.window;
  }
  void TearDown() override {
    for (auto* slot : theApp.m_panels) *slot = nullptr;
    for (auto* slot : theApp.m_dialogs) *slot = nullptr;
    theApp.*Slot = nullptr;
    theApp.m_pView = nullptr;
    theApp.m_pDocument = nullptr;
    theApp.m_editOwner = nullptr;
    theApp.m_editList = nullptr;
    theApp.m_editText.clear();
    theApp.m_screenGeometry = nullptr;
    for (int k = 0; k < 3; ++k) CTrasaForm::SetPointDialogCreator(k, nullptr);
    EapStrArray.clear();
    doc.reset();
    scope.reset();
  }

  // The model the test works on; sewer `selected` is the selected one. The panel fills.
  void Use(SewerArray sewers, int selected = 0) {
    fixtures::UseAsOpened(scope, std::move(sewers), selected, *doc);
    undoBase = 0;
    panel.OnUpdate();
    hostMessages.Clear();
  }
  // Undo steps taken since Use (the ring's floor moves one slot per step).
  int UndoSteps() const { return doc->m_undoFloor - undoBase; }
  // The project saved and opened again by the document, as Save and Open do it; the panel
  // fills anew. False when the file does not open.
  bool SaveAndOpen() {
    CArchive saved(CArchive::store);
    if (!doc->Serialize(saved)) return false;
    CArchive opened(saved.Bytes(), std::string());
    return doc->Serialize(opened);
  }

  SKLADBA_STOKY_SCHEMA& S(int i) { return theApp.m_sewers.at(static_cast<std::size_t>(i)); }
  CArray<SKLADBA_SACHTA>& Points(int i = 0) { return *S(i).points; }
  CArray<SKLADBA_TRASA>& Route(int i = 0) { return *S(i).route; }
  // The names and stations of a sewer's points, in order.
  std::vector<std::string> Names(int i = 0) {
    std::vector<std::string> out;
    for (const auto& p : Points(i)) out.push_back(fixtures::NameOf(p));
    return out;
  }
  std::vector<double> PointStations(int i = 0) {
    std::vector<double> out;
    for (const auto& p : Points(i)) out.push_back(p.station);
    return out;
  }
  // The text of a cell of the panel's list.
  const std::string& Cell(int row, int column) const {
    return host.list.rows.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column));
  }

  // The user edits a cell: clicks it, types the text and presses Enter.
  void Type(int row, int column, const std::string& text) {
    panel.OnListClick(row, row, column);
    theApp.m_editText = text;
    platform::SendMessage(&host.window, UWM_CELL_COMMIT_NEXT);
  }
  // The same, leaving the cell by clicking elsewhere (the commit alone).
  void TypeAndLeave(int row, int column, const std::string& text) {
    panel.OnListClick(row, row, column);
    theApp.m_editText = text;
    platform::SendMessage(&host.window, UWM_CELL_COMMIT);
  }

  testing_support::ScriptedHost hostMessages;
  std::unique_ptr<fixtures::ModelScope> scope;
  std::unique_ptr<CZelvarDoc> doc;
  Recorder view;
  HostT host;
  Panel panel;
  int undoBase = 0;
};

class RoutePanelTest : public PanelFixture<CTrasaForm, Host, &CZelvarApp::m_pRoutePanel> {
 protected:
  std::vector<double> RouteStations(int i = 0) {
    std::vector<double> out;
    for (const auto& r : Route(i)) out.push_back(r.station);
    return out;
  }
  // The row of a station shown in the list, or -1.
  int RowOf(const std::string& station) const {
    for (std::size_t i = 0; i < host.list.rows.size(); ++i)
      if (host.list.rows[i][TRASA_COL_STATION] == station) return static_cast<int>(i);
    return -1;
  }
};

}  // namespace route_test
