// The panel framework's logic: list hit tests and row search, the next-cell rule, the "..."
// editor's layout, the editor singletons, the sewer combo, the detail-dialog
// dispatcher and the site-plan replies.
#include <gtest/gtest.h>

#include "app/Messages.h"
#include "app/NumberRanges.h"
#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "platform/Text.h"
#include "support/ScriptedHost.h"

using testing_support::ScriptedHost;

namespace {

// A list of rows in a client area whose header is 20 pixels high, rows 18 pixels, ten rows a
// page.
class FakeList final : public CListCtrl {
 public:
  std::vector<std::vector<std::string>> rows;
  int top = 0;
  int perPage = 10;
  int current = -1;
  int shown = -1;
  bool focused = false;
  int GetItemCount() const override { return static_cast<int>(rows.size()); }
  int GetColumnCount() const override { return rows.empty() ? 0 : static_cast<int>(rows[0].size()); }
  std::string GetItemText(int r, int c) const override { return rows.at(r).at(c); }
  void SetItemText(int r, int c, const std::string& t) override { rows.at(r).at(c) = t; }
  int GetTopIndex() const override { return top; }
  int GetCountPerPage() const override { return perPage; }
  int GetRowTop(int r) const override { return 20 + (r - top) * 18; }
  int GetCurrentRow() const override { return current; }
  void SetCurrentRow(int r) override { current = r; }
  void EnsureVisible(int r) override { shown = r; }
  void SetFocus() override { focused = true; }
  void Invalidate() override {}
};

FakeList ListOf(int count) {
  FakeList list;
  for (int i = 0; i < count; ++i) list.rows.push_back({platform::StrFormat("%d", i)});
  return list;
}

TEST(ListHitTest, RowUnderTheClick) {
  FakeList list = ListOf(5);
  list.current = 2;
  struct Case { int y; int highlight; int row; };
  for (const auto& c : {Case{20, 0, 0}, Case{37, 0, 0}, Case{38, 1, 1}, Case{109, 4, 4}, Case{110, 4, -1},
                        Case{5, 2, -1},      // the header keeps the highlight, opens nothing
                        Case{200, 4, -1}}) {  // below the last row: the last row, no editor
    EXPECT_EQ(ListHitTestRow(list, c.y), c.highlight) << "y " << c.y;
    EXPECT_EQ(ListRowAtPoint(list, c.y), c.row) << "y " << c.y;
  }
}

TEST(ListHitTest, ScrolledListCountsFromItsTopRow) {
  FakeList list = ListOf(30);
  list.top = 12;
  list.current = 3;
  EXPECT_EQ(ListHitTestRow(list, 20), 12);
  EXPECT_EQ(ListHitTestRow(list, 20 + 18 * 9 + 1), 21);
  EXPECT_EQ(ListHitTestRow(list, 19), 3);
  // Below the page: the last row of the list.
  EXPECT_EQ(ListHitTestRow(list, 20 + 18 * 10 + 2), 29);
}

TEST(ListSelectRowByValue, FindsAStationWithinSixMillimetres) {
  FakeList list;
  list.rows = {{"0.000"}, {"12,343"}, {"12.3449"}, {"20.000"}};
  EXPECT_TRUE(ListSelectRowByValue(list, 0, 12.35));  // 12.3449 is 0.0051 away; 12.343 0.007
  EXPECT_EQ(list.current, 2);
  EXPECT_EQ(list.shown, 2);
  EXPECT_TRUE(list.focused);

  FakeList other;
  other.rows = {{"12.343"}, {"12.356"}};
  other.current = 0;
  EXPECT_FALSE(ListSelectRowByValue(other, 0, 12.35));  // 0.007 and exactly 0.006: not found
  EXPECT_EQ(other.current, 0);
  EXPECT_EQ(other.shown, -1);
}

TEST(NextCell, ByRowsByColumnsAndNone) {
  const std::vector<int> editable = {1, 2, 4};
  struct Case { int mode; CellPos at; std::optional<CellPos> next; };
  const Case cases[] = {
      {MOVE_BY_ROWS, {0, 1}, CellPos{0, 2}},
      {MOVE_BY_ROWS, {0, 2}, CellPos{0, 4}},
      {MOVE_BY_ROWS, {0, 4}, CellPos{1, 1}},     // after the last column: next row
      {MOVE_BY_ROWS, {2, 4}, CellPos{0, 1}},     // after the last row: row 0
      {MOVE_BY_ROWS, {1, 3}, CellPos{1, 4}},     // from a column that is not editable
      {MOVE_BY_COLUMNS, {0, 2}, CellPos{1, 2}},
      {MOVE_BY_COLUMNS, {2, 2}, CellPos{0, 4}},  // after the last row: row 0 of the next column
      {MOVE_BY_COLUMNS, {2, 4}, CellPos{0, 1}},  // after the last column: the first
      {MOVE_NONE, {0, 1}, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NextCell(c.mode, c.at, 3, editable), c.next) << c.mode << " " << c.at.row << "/" << c.at.column;
  EXPECT_EQ(NextCell(MOVE_BY_ROWS, {0, 0}, 0, editable), std::nullopt);
}

TEST(SpecAtPlace, ButtonIsThirtyPercentAtMostTwiceTheHeight) {
  struct Case { int w, h, edit, button; };
  for (const auto& c : {Case{100, 18, 70, 30}, Case{300, 18, 264, 36}, Case{33, 18, 24, 9}}) {
    const SpecLayout l = SpecAtPlaceLayout(c.w, c.h);
    EXPECT_EQ(l.buttonWidth, c.button) << c.w;
    EXPECT_EQ(l.editWidth, c.edit) << c.w;
  }
}

// A window that records what it was sent.
class Recorder final : public platform::Window {
 public:
  std::vector<std::uint32_t> messages;
  std::vector<std::string> texts;
  bool enabled = true;
  std::intptr_t OnMessage(std::uint32_t m, std::uintptr_t w, std::intptr_t l) override {
    messages.push_back(m);
    if (m == WM_SHOWWINDOW) texts.push_back(w ? "show" : "hide");
    return 0;
  }
  void SetEnabled(bool on) override { enabled = on; texts.push_back(on ? "enable" : "disable"); }
};

class AppFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    theApp.RegisterPanels();
    EapStrArray.clear();
  }
  void TearDown() override {
    for (int s = 0; s < PANEL_SLOT_COUNT; ++s) theApp.PanelSlotRef(s) = nullptr;
    theApp.m_pProjectDlg = theApp.m_pMereni = nullptr;
    theApp.m_cellDetailDialogs.clear();
    theApp.m_createEditor = nullptr;
    theApp.m_pEditAtPlace = theApp.m_pComboDdAtPlace = theApp.m_pComboDlAtPlace = theApp.m_pSpecAtPlace = nullptr;
    theApp.m_readSitePlanBlock = nullptr;
    theApp.m_askSitePlanAngle = nullptr;
    theApp.m_angleRequester = theApp.m_pointRequester = nullptr;
    theApp.m_editOwner = nullptr;
    theApp.m_editList = nullptr;
    theApp.ClearModel();
    EapStrArray.clear();
  }
  void AddSewer(const char* name, bool selected = false) {
    SKLADBA_STOKY_SCHEMA s;
    theApp.InitSewerRecord(s);
    platform::SetFixedText(s.name, name);
    s.selected = selected ? 1 : 0;
    theApp.m_sewers.push_back(s);
  }
  ScriptedHost host;
};

TEST_F(AppFixture, EditorSingletonIsCreatedOnceAndShownOverTheCell) {
  int created = 0;
  std::vector<std::unique_ptr<Recorder>> editors;
  theApp.m_createEditor = [&](int kind) {
    ++created;
    editors.push_back(std::make_unique<Recorder>());
    return editors.back().get();
  };
  theApp.m_editActive = true;
  platform::Window* first = theApp.ShowSpecAtPlace();
  EXPECT_FALSE(theApp.m_editActive);  // the editor itself sets it once it stands over the cell
  EXPECT_EQ(theApp.ShowSpecAtPlace(), first);
  EXPECT_EQ(created, 1);
  EXPECT_EQ(editors[0]->messages, (std::vector<std::uint32_t>{UWM_EDITOR_SHOW, UWM_EDITOR_SHOW}));
  // A singleton whose window is gone is made anew.
  editors.clear();
  EXPECT_NE(theApp.ShowSpecAtPlace(), nullptr);
  EXPECT_EQ(created, 2);
  theApp.CreateInPlaceEditors();
  EXPECT_EQ(created, 5);
}

TEST_F(AppFixture, SewerComboOrderAndMarks) {
  for (const char* n : {"S10", "S2", "S1", "A", "", "K", "B1", "K"}) AddSewer(n, std::string(n) == "S2");
  std::vector<std::string> names;
  std::vector<int> indexes;
  for (const auto& e : BuildSewerMenu(theApp.m_sewers)) {
    names.push_back(e.name);
    indexes.push_back(e.index);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B1", "K", "K (1)", "S1", "► S2", "S10"}));
  EXPECT_EQ(indexes, (std::vector<int>{3, 6, 5, 7, 2, 1, 0}));

  struct Combo final : CComboBox {
    std::vector<std::pair<std::string, std::intptr_t>> items;
    int selected = -1;
    void ResetContent() override { items.clear(); }
    int AddString(const std::string& t, std::intptr_t d) override {
      items.push_back({t, d});
      return static_cast<int>(items.size()) - 1;
    }
    void SetCurSel(int i) override { selected = i; }
    int GetCurSel() const override { return selected; }
    int GetCount() const override { return static_cast<int>(items.size()); }
    std::intptr_t GetItemData(int i) const override { return items.at(i).second; }
    std::string GetItemText(int i) const override { return items.at(i).first; }
  } combo;
  combo.items.push_back({"stale", 0});
  theApp.FillSewerCombo(combo);
  ASSERT_EQ(combo.items.size(), 7u);
  EXPECT_EQ(combo.selected, 5);
  EXPECT_EQ(combo.items[5].second, 1);
}

TEST_F(AppFixture, ThreeEqualNamesCountFromOne) {
  for (int i = 0; i < 3; ++i) AddSewer("K");
  std::vector<std::string> names;
  for (const auto& e : BuildSewerMenu(theApp.m_sewers)) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"K", "K (1)", "K (2)"}));
}

TEST_F(AppFixture, DetailDialogWithoutARunnerOpensNothing) {
  theApp.m_editKind = 3;
  std::string cell = "245.10";
  EXPECT_FALSE(theApp.HasCellDetailDialog(3));
  EXPECT_FALSE(theApp.OpenCellDetailDialog(nullptr, cell));
  EXPECT_EQ(cell, "245.10");
  theApp.m_editKind = 99;
  EXPECT_FALSE(theApp.OpenCellDetailDialog(nullptr, cell));
}

TEST_F(AppFixture, DetailDialogHidesItsPanelAndDisablesThePanels) {
  Recorder manholes, route;
  theApp.m_pSachtyPanel = &manholes;
  theApp.m_pRoutePanel = &route;
  std::vector<std::string> seenDuringDialog;
  theApp.m_cellDetailDialogs[3] = [&](CellDetailIo& io) {
    seenDuringDialog = manholes.texts;
    io.text1 = "251.300";
    return true;
  };
  theApp.m_editKind = 3;
  std::string cell = "250.000";
  EXPECT_TRUE(theApp.OpenCellDetailDialog(nullptr, cell));
  EXPECT_EQ(seenDuringDialog, (std::vector<std::string>{"hide", "disable"}));
  EXPECT_EQ(manholes.texts, (std::vector<std::string>{"hide", "disable", "enable", "show"}));
  EXPECT_EQ(route.texts, (std::vector<std::string>{"disable", "enable"}));
  EXPECT_EQ(cell, "251.300");
  EXPECT_EQ(theApp.m_editText, "251.300");
  // An empty result changes nothing.
  theApp.m_cellDetailDialogs[3] = [](CellDetailIo& io) { io.text1.clear(); return true; };
  EXPECT_TRUE(theApp.OpenCellDetailDialog(nullptr, cell));
  EXPECT_EQ(cell, "251.300");
}

TEST_F(AppFixture, DetailDialogKindsTakeTheirResults) {
  Recorder bedding;
  theApp.m_pUlozeniPanel = &bedding;
  struct Case {
    int kind;
    std::string editText;
    std::function<bool(CellDetailIo&)> dialog;
    std::string cellAfter;
    std::string editTextAfter;
  };
  int seenPosition = -100;
  const Case cases[] = {
      {4, "3", [&](CellDetailIo& io) { seenPosition = io.position; io.position = 7; return true; }, "7", "7"},
      {10, "3", [&](CellDetailIo& io) { seenPosition = io.position; io.position = 2; return true; }, "2", "2"},
      {13, "7", [&](CellDetailIo& io) { seenPosition = io.position; io.position = 4; return true; }, "4", "4"},
      {9, "x", [](CellDetailIo& io) { io.number = 1.5; return true; }, "1.500", "1.500"},
      {6, "1", [](CellDetailIo& io) { io.position = 5; return false; }, "cell", "1"},  // cancelled
  };
  const int expectedSeen[] = {3, -1, 0, -100, -100};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    seenPosition = -100;
    theApp.m_cellDetailDialogs[c.kind] = c.dialog;
    theApp.m_editKind = c.kind;
    theApp.m_editText = c.editText;
    std::string cell = "cell";
    EXPECT_TRUE(theApp.OpenCellDetailDialog(nullptr, cell)) << c.kind;
    EXPECT_EQ(cell, c.cellAfter) << c.kind;
    EXPECT_EQ(theApp.m_editText, c.editTextAfter) << c.kind;
    EXPECT_EQ(seenPosition, expectedSeen[i]) << c.kind;
  }

  // Bedding: the chosen text, the file name and value in EapStrArray, the panel is told.
  theApp.m_cellDetailDialogs[2] = [](CellDetailIo& io) {
    EXPECT_EQ(io.cellText, "pískové lože");
    io.text1 = "štěrkové lože";
    io.text2 = "lože.ul5";
    io.text3 = "0.15";
    return true;
  };
  theApp.m_editKind = 2;
  std::string cell = "pískové lože";
  EXPECT_TRUE(theApp.OpenCellDetailDialog(nullptr, cell));
  EXPECT_EQ(cell, "štěrkové lože");
  EXPECT_EQ(EapStrArray, (std::vector<std::string>{"lože.ul5", "0.15"}));
  EXPECT_EQ(bedding.messages.back(), UWM_BEDDING_CHOSEN);
}

TEST_F(AppFixture, VerticalDimensionNeedsFiveEntries) {
  int runs = 0;
  theApp.m_cellDetailDialogs[12] = [&](CellDetailIo& io) {
    ++runs;
    EXPECT_DOUBLE_EQ(io.number, 245.5);
    EXPECT_EQ(io.text1, "horní");
    io.text1 = "A";
    io.text2 = "B";
    return true;
  };
  theApp.m_editKind = 12;
  EapStrArray = {"245,5", "horní", "dolní", "0"};
  std::string cell = "c";
  EXPECT_FALSE(theApp.OpenCellDetailDialog(nullptr, cell));
  EXPECT_EQ(runs, 0);
  EapStrArray = {"245,5", "horní", "dolní", "0", "1"};
  EXPECT_TRUE(theApp.OpenCellDetailDialog(nullptr, cell));
  EXPECT_EQ(cell, "B");
  EapStrArray[4] = "0";
  EXPECT_TRUE(theApp.OpenCellDetailDialog(nullptr, cell));
  EXPECT_EQ(cell, "A");
}

TEST_F(AppFixture, HorizontalDimensionRereadsTheCell) {
  FakeList list;
  list.rows = {{"a", "b"}, {"c", "d"}};
  theApp.m_editList = &list;
  theApp.m_editRow = 1;
  theApp.m_editColumn = 1;
  theApp.m_cellDetailDialogs[8] = [&](CellDetailIo&) {
    list.rows[1][1] = "moved";
    return false;
  };
  theApp.m_editKind = 8;
  std::string cell = "d";
  EXPECT_TRUE(theApp.OpenCellDetailDialog(nullptr, cell));
  EXPECT_EQ(cell, "moved");
}

TEST_F(AppFixture, SitePlanAngleWithoutTheProgramEnablesTheOwner) {
  Recorder owner;
  owner.enabled = false;
  theApp.m_editOwner = &owner;
  theApp.m_editKind = 11;
  std::string cell = "x";
  EXPECT_FALSE(theApp.HasCellDetailDialog(11));
  EXPECT_FALSE(theApp.OpenCellDetailDialog(nullptr, cell));
  EXPECT_TRUE(owner.enabled);
  bool asked = false;
  theApp.m_askSitePlanAngle = [&] { asked = true; return true; };
  EXPECT_FALSE(theApp.OpenCellDetailDialog(nullptr, cell));
  EXPECT_TRUE(asked);
  EXPECT_EQ(theApp.m_angleRequester, &owner);
}

TEST(WindowPlacement, RectanglesComeBackOntoTheScreen) {
  ScreenGeometry screen;
  screen.virtualScreen = {0, 0, 1920, 1080};
  screen.hasTaskbar = true;
  screen.taskbar = {0, 1040, 1920, 1080};  // at the bottom, 40 high
  struct Case { const char* what; RECT in; bool moved; RECT out; int overhang; bool taskbarHidden; };
  const Case cases[] = {
      {"inside stays", {100, 100, 500, 400}, false, {100, 100, 500, 400}, 0, false},
      {"on a monitor that is gone", {2500, 300, 2900, 700}, true, {1520, 300, 1920, 700}, 0, false},
      {"left of the screen", {-700, -50, -300, 250}, true, {0, 0, 400, 300}, 0, false},
      {"touching the bottom: up by the taskbar", {100, 780, 500, 1080}, true, {100, 740, 500, 1040}, 0, false},
      {"taskbar hidden: stays", {100, 780, 500, 1080}, false, {100, 780, 500, 1080}, 0, true},
      {"larger than the screen: right and bottom win", {-10, -10, 2000, 1100}, true, {-90, -70, 1920, 1040}, 0, false},
      {"overhang of a maximised frame", {-8, -8, 1928, 1048}, false, {-8, -8, 1928, 1048}, 8, false},
  };
  for (const auto& c : cases) {
    RECT r = c.in;
    EXPECT_EQ(PlaceRectInWorkArea(r, screen, c.overhang, c.taskbarHidden), c.moved) << c.what;
    EXPECT_EQ(r.left, c.out.left) << c.what;
    EXPECT_EQ(r.top, c.out.top) << c.what;
    EXPECT_EQ(r.right - r.left, c.in.right - c.in.left) << c.what;
    EXPECT_EQ(r.bottom - r.top, c.in.bottom - c.in.top) << c.what;
  }
  // A vertical taskbar at the left.
  screen.taskbar = {0, 0, 60, 1080};
  RECT r{10, 10, 110, 110};
  EXPECT_TRUE(PlaceRectInWorkArea(r, screen, 0, false));
  EXPECT_EQ(r.left, 60);
}

TEST(WindowPlacement, FrameFitsAroundItsList) {
  RECT r{10, 20, 100, 700};
  FitRectAroundList(r, 500, 300, 4, 4, 22, 0);
  EXPECT_EQ(r.right - r.left, 528);
  EXPECT_EQ(r.bottom - r.top, 680);  // never shrinks
  RECT small{0, 0, 10, 10};
  FitRectAroundList(small, 500, 300, 4, 4, 22, 19);
  EXPECT_EQ(small.bottom, 300 + 8 + 22 + 20 + 19);
}

TEST_F(AppFixture, RecentFilesKeepEightNewestFirst) {
  RecentFileList list;
  for (int i = 0; i < 10; ++i) list.Add(platform::StrFormat("/p/%d.zvr5", i));
  list.Add("/p/5.zvr5");
  ASSERT_EQ(list.Paths().size(), 8u);
  EXPECT_EQ(list.Paths()[0], "/p/5.zvr5");
  EXPECT_EQ(list.Paths()[1], "/p/9.zvr5");
  list.Save();
  RecentFileList again;
  again.Load();
  EXPECT_EQ(again.Paths(), list.Paths());
  EXPECT_EQ(host.settings["Recent File List/File1"], "/p/5.zvr5");
}

}  // namespace

TEST(TypedNumbers, ReadWholeOrAreRefusedWithTheOldValueKept) {
  testing_support::ScriptedHost host;
  const platform::NumberRange any{};
  struct Case {
    const char* text;
    platform::NumberRange range;
    bool accepted;
    double value;          // when accepted
    const char* message;   // when refused
  } cases[] = {
      {"12,5", any, true, 12.5, ""},
      {" 280.300 ", any, true, 280.3, ""},
      {"-1,8", any, true, -1.8, ""},
      {"+0,15", any, true, 0.15, ""},
      {"", any, true, -7.0, ""},      // the caller's value for an empty text
      {"  ", any, true, -7.0, ""},
      {"", ranges::kDiameter, true, -7.0, ""},  // which no range judges
      {"abc", any, false, 0, "„abc“ není číslo."},
      {"12abc", any, false, 0, "„12abc“ není číslo."},
      {"1,2,3", any, false, 0, "„1,2,3“ není číslo."},
      {"1e999", any, false, 0, "„1e999“ není číslo."},
      {"inf", any, false, 0, "„inf“ není číslo."},
      {"nan", any, false, 0, "„nan“ není číslo."},
      {"- 5", any, false, 0, "„- 5“ není číslo."},
      {"+-5", any, false, 0, "„+-5“ není číslo."},
      {"-+5", any, false, 0, "„-+5“ není číslo."},
      {"5-", any, false, 0, "„5-“ není číslo."},
      {"1 000", any, false, 0, "„1 000“ není číslo."},
      {"0x10", any, false, 0, "„0x10“ není číslo."},
      // The message names the text as it was typed, not as it was read.
      {"1,000.5", any, false, 0, "„1,000.5“ není číslo."},
      // Ranges: both ends belong to the range; the message names it.
      {"100000", ranges::kStation, true, 100000.0, ""},
      {"-100000,0", ranges::kStation, true, -100000.0, ""},
      {"1e15", ranges::kStation, false, 0, "„1e15“ není v povoleném rozsahu od -100000 do 100000 m."},
      {"1e300", ranges::kLevel, false, 0, "„1e300“ není v povoleném rozsahu od -1000 do 10000 m."},
      {"1e999", ranges::kLevel, false, 0, "„1e999“ není v povoleném rozsahu od -1000 do 10000 m."},
      {"-5", ranges::kPipeWall, false, 0, "„-5“ není v povoleném rozsahu od 0 do 1000 mm."},
      {"100000", ranges::kPipeWall, false, 0, "„100000“ není v povoleném rozsahu od 0 do 1000 mm."},
      {"1e308", ranges::kFlow, false, 0, "„1e308“ není v povoleném rozsahu od 0 do 100000 l/s."},
      {"0,05", ranges::kTextHeight, false, 0, "„0,05“ není v povoleném rozsahu od 0,1 do 100 mm."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    host.Clear();
    double value = 99.0;
    EXPECT_EQ(ReadTypedNumber(c.text, value, c.range, -7.0), c.accepted);
    if (c.accepted) {
      EXPECT_DOUBLE_EQ(value, c.value);
      EXPECT_TRUE(host.messages.empty());
    } else {
      EXPECT_EQ(value, 99.0);
      EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{c.message});
    }
    if (c.range.low == any.low) {
      double quiet = 99.0;
      EXPECT_EQ(ParseTypedNumber(c.text, quiet, -7.0), c.accepted);
    }
  }
}

TEST(TypedNumbers, WholeAndLeadingNumbers) {
  testing_support::ScriptedHost host;
  struct Case {
    const char* text;
    bool whole;             // ReadTypedInteger accepts it
    bool leading;           // ReadLeadingInteger accepts it
    int value;              // of both where accepted
  } cases[] = {
      {"300", true, true, 300},       {"300,0", true, true, 300},    {"300,5", false, false, 0},
      {"", true, true, 0},            {"-2", true, true, -2},        {"abc", false, false, 0},
      {"12abc", false, false, 0},     {"300 PVC", false, true, 300}, {"2 uliční vpusť", false, true, 2},
      {"300/500", false, true, 300},  {"99999999999", false, false, 0},
      // A number followed by more number or a sign is no catalogue line.
      {"1 000", false, false, 0},     {"5-", false, false, 0},       {"5 -", false, false, 0},
      {"+-5", false, false, 0},       {"12 abc", false, true, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    int whole = 77, leading = 77;
    host.Clear();
    EXPECT_EQ(ReadTypedInteger(c.text, whole), c.whole);
    EXPECT_EQ(whole, c.whole ? c.value : 77);
    EXPECT_EQ(host.messages.size(), c.whole ? 0u : 1u);
    host.Clear();
    EXPECT_EQ(ReadLeadingInteger(c.text, leading), c.leading);
    EXPECT_EQ(leading, c.leading ? c.value : 77);
    EXPECT_EQ(host.messages.size(), c.leading ? 0u : 1u);
  }
  // A range: the leading number is judged, the message names the whole text.
  host.Clear();
  int dn = 77;
  EXPECT_FALSE(ReadLeadingInteger("-300 PVC", dn, ranges::kDiameter));
  EXPECT_EQ(dn, 77);
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"„-300 PVC“ není v povoleném rozsahu od 0 do 10000 mm."});
  host.Clear();
  int v = 0;
  EXPECT_FALSE(ReadTypedInteger("12,5", v));
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"„12,5“ není celé číslo."});
}
