// The scheme view's logic without a window, on the sample network laid out horizontally:
// its screen drawing element by element, its DWG drawing call by call, the drawing written by
// the real library and read back by LibreDWG, the failures of a DWG drawing, and the picking
// (hover, status texts, clicks that choose a sewer and an object).
//
// The sample network horizontally (cells W = H = 32; worked out by hand):
//   A  A1 (0,1) A2 (1,1) N1 (2,1) P1 (3,1) P2 (4,1) A3 (5,1)          box (0, 32, 192, 64)
//   B  A2 (1,1) B1 (2,3)       'L' on A2, below the trunk             box (64, 96, 96, 128)
//   C  A3 (5,1) C1 (6,1)       straight on beyond A3                   box (192, 32, 224, 64)
//   D  P1 (3,1) D1 (4,0)       'P' on the house connection P1, above   box (128, 0, 160, 32)
//   E  B1 (2,3) E1 (3,2)       'P' on B1, between B and the trunk      box (96, 64, 128, 96)
// A square is half a cell: column c, row r give (32c + 8, 32r + 8) to (32c + 24, 32r + 24).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/Messages.h"
#include "app/ZelvarApp.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "profile/DwgLibrary.h"
#include "profile/DwgRecorder.h"
#include "profile/Entity.h"
#include "scheme/SchemaDialogs.h"
#include "scheme/SchemaView.h"
#include "support/DwgReadBack.h"
#include "support/DwgScratchCapture.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHost.h"

namespace {

using namespace fixtures;

// A window for the view that keeps what it was asked.
class FakeHost final : public SchemaViewHost {
 public:
  void Invalidate() override { ++invalidations; }
  void SetScrollSizes(int w, int h) override { width = w, height = h; }
  void GetScrollPosition(int& x, int& y) override { x = y = 0; }
  void SetTimer(int id, int ms, bool) override { timers[id] = ms; }
  void KillTimer(int id) override { timers.erase(id); }
  void SetWaitCursor(bool) override {}
  void SetStatusText(const std::string& text, bool red) override { status = text, statusRed = red; }
  void MinimizeFrame() override { minimized = true; }
  void RestoreFrame() override { minimized = false; }
  bool IsFrameMinimized() override { return minimized; }
  void MoveFrame(const RECT& r) override { frame = r; }
  void ShowRibbon(bool h) override { horizontal = h; }
  bool RunSchemaParam(CSchemaParam& dialog) override {
    if (!answerParam) return false;
    answerParam(dialog);
    return true;
  }
  void SetCursor(int) override {}
  bool ShiftHeld() override { return false; }
  platform::Window* OpenSewerNameDialog() override { return nullptr; }
  platform::Window* OpenObjectNameDialog() override { return nullptr; }
  bool AskDepthLine(int&) override { return false; }

  int invalidations = 0, width = 0, height = 0;
  std::map<int, int> timers;
  std::string status;
  bool statusRed = false, minimized = false, horizontal = false;
  RECT frame{};
  std::function<void(CSchemaParam&)> answerParam;
};

class SchemeView : public ::testing::Test {
 protected:
  void SetUp() override {
    theApp.m_programParams.m_schemeHorizontal = 1;
    view.SetHost(&host);
    view.OnInitialUpdate();
    messages.Clear();
  }
  void TearDown() override {
    Unbind();
    view.OnDestroy();
  }

  // A named operation of the screen recorder.
  static ScreenOp Op(const char* name, std::vector<int> ints = {}) { return ScreenOp{name, std::move(ints), {}, {}, {}}; }
  static std::vector<std::string> Names(const std::vector<ScreenOp>& ops) {
    std::vector<std::string> out;
    for (const auto& op : ops) out.push_back(op.name);
    return out;
  }

  // The drawing library of the program folder bound in place of the binding the test found
  // (which comes back at the end); false when the program folder has none.
  bool BindRealLibrary() {
    const char* dir = std::getenv("ZELVAR_PROGRAM_DIR");
    if (!dir || !platform::FileExists(std::string(dir) + "/" + kDwgLibraryFileName)) return false;
    saved_ = CurrentDwgBinding();
    rebound_ = true;
    ResetDwgBinding();
    theApp.m_programFolder = dir;
    theApp.BindDwgLibrary();
    EXPECT_TRUE(IsDwgLibraryBound());
    return IsDwgLibraryBound();
  }
  void Unbind() {
    if (!rebound_) return;
    ResetDwgBinding();
    RestoreDwgBinding(saved_);
    rebound_ = false;
  }

  testing_support::ScriptedHost messages;
  ModelScope scope{SampleNetwork()};
  DwgBindingState saved_;
  bool rebound_ = false;
  FakeHost host;
  CSchemaView view;
};

// The squares of the sample network's objects (see the top of the file).
std::vector<int> Square(int column, int row) { return {32 * column + 8, 32 * row + 8, 32 * column + 24, 32 * row + 24}; }

TEST_F(SchemeView, TheFirstUpdateLaysOutAndTakesTheSlot) {
  EXPECT_EQ(theApp.m_pSchemeView, &view);
  EXPECT_TRUE(host.horizontal);
  EXPECT_EQ(host.width, 224);    // the right edge of C's box
  EXPECT_EQ(host.height, 128);   // the bottom of B's box
  EXPECT_EQ(host.timers, (std::map<int, int>{{kSchemeTimerWatch, 200}, {kSchemeTimerPlace, 20}}));
  const auto& d = scope.sewer(kSideD);
  EXPECT_EQ((std::vector<int>{d.schemeBox[0], d.schemeBox[1], d.schemeBox[2], d.schemeBox[3]}),
            (std::vector<int>{128, 0, 160, 32}));
  for (const auto& [sewer, point, column, row] : std::vector<std::tuple<int, int, int, int>>{
           {kTrunkA, kA3, 5, 1}, {kBranchB, 1, 2, 3}, {kContinuationC, 1, 6, 1}, {kGrandchildE, 1, 3, 2}}) {
    const SchemePlace o = SchemePlaceOf(scope.sewer(sewer), static_cast<std::size_t>(point));
    EXPECT_EQ(o.column, column) << sewer;
    EXPECT_EQ(o.row, row) << sewer;
  }
  // An empty network keeps the scroll size at its least.
  scope.sewers().clear();
  view.OnUpdate();
  EXPECT_EQ(host.width, 100);
  EXPECT_EQ(host.height, 100);
}

// The frame's first placement (the default rectangle of a window block just created) stands
// below the main window's ribbon; a rectangle the frame stored is restored as it stands.
TEST_F(SchemeView, TheFirstPlacementStandsBelowTheRibbon) {
  const RECT saved = theApp.m_windowState.m_schemeFrameRect;
  theApp.m_screenGeometry = [] {
    ScreenGeometry g;
    g.virtualScreen = {0, 0, 1600, 1000};
    return g;
  };
  theApp.m_firstPanelOrigin = [](int& left, int& top) {
    left = 30;
    top = 170;
    return true;
  };
  WindowState defaults;
  defaults.SetDefaults();
  theApp.m_windowState.m_schemeFrameRect = defaults.m_schemeFrameRect;
  view.OnTimer(kSchemeTimerPlace);
  EXPECT_EQ((std::vector<int>{host.frame.left, host.frame.top, host.frame.right, host.frame.bottom}),
            (std::vector<int>{30, 170, 670, 650}));
  theApp.m_windowState.m_schemeFrameRect = {100, 20, 900, 520};
  view.OnTimer(kSchemeTimerPlace);
  EXPECT_EQ((std::vector<int>{host.frame.left, host.frame.top, host.frame.right, host.frame.bottom}),
            (std::vector<int>{100, 20, 900, 520}));
  theApp.m_firstPanelOrigin = nullptr;
  theApp.m_screenGeometry = nullptr;
  theApp.m_windowState.m_schemeFrameRect = saved;
}

TEST_F(SchemeView, TheScreenDrawingElementByElement) {
  SchemeRecorder dc;
  view.DrawScheme(&dc);
  const ScreenColour black{0, 0, 0}, white{255, 255, 255}, blue{0, 0, 255};
  std::vector<ScreenOp> expected = {Op("begin"), Op("pen", {PEN_SOLID, 1}), Op("brush"), Op("font")};
  auto sewer = [&](std::vector<std::pair<const char*, std::vector<int>>> symbols, std::vector<std::vector<int>> lines,
                   bool selected) {
    if (!selected) expected.insert(expected.end(), {Op("pen", {PEN_SOLID, 1}), Op("brush")});
    for (auto& [kind, square] : symbols) {
      if (selected) expected.push_back(Op("brush"));
      expected.push_back(Op(kind, square));
    }
    for (auto& l : lines) expected.insert(expected.end(), {Op("moveto", {l[0], l[1]}), Op("lineto", {l[2], l[3]})});
  };
  const std::vector<std::pair<const char*, std::vector<int>>> trunk = {
      {"ellipse", Square(0, 1)},   {"ellipse", Square(1, 1)},   {"ellipse", Square(2, 1)},
      {"rectangle", Square(3, 1)}, {"rectangle", Square(4, 1)}, {"ellipse", Square(5, 1)}};
  const std::vector<std::vector<int>> trunkLines = {
      {16, 48, 48, 48}, {48, 48, 80, 48}, {80, 48, 112, 48}, {112, 48, 144, 48}, {144, 48, 176, 48}};
  sewer(trunk, trunkLines, false);
  sewer({{"ellipse", Square(1, 1)}, {"ellipse", Square(2, 3)}}, {{48, 48, 80, 112}}, false);
  sewer({{"ellipse", Square(5, 1)}, {"ellipse", Square(6, 1)}}, {{176, 48, 208, 48}}, false);
  sewer({{"rectangle", Square(3, 1)}, {"ellipse", Square(4, 0)}}, {{112, 48, 144, 16}}, false);
  sewer({{"ellipse", Square(2, 3)}, {"ellipse", Square(3, 2)}}, {{80, 112, 112, 80}}, false);
  // The selected trunk again, blue and two pixels wide.
  expected.push_back(Op("pen", {PEN_SOLID, 2}));
  sewer(trunk, trunkLines, true);
  expected.push_back(Op("end"));

  ASSERT_EQ(Names(dc.ops), Names(expected));
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(dc.ops[i].ints, expected[i].ints) << i << " " << dc.ops[i].name;
  EXPECT_EQ(dc.ops[1].colour, black);
  EXPECT_EQ(dc.ops[2].colour, white);
  EXPECT_EQ(dc.ops[3].font.face, "MS Shell Dlg");
  EXPECT_EQ(dc.ops[3].font.height, 19);   // 32 x 0.6
  EXPECT_EQ(dc.ops[3].font.weight, 500);
  EXPECT_EQ(dc.ops[3].font.charSet, 238);
  const auto bluePen = std::find_if(dc.ops.begin(), dc.ops.end(), [](const ScreenOp& op) { return op.name == "pen" && op.ints[1] == 2; });
  EXPECT_EQ(bluePen->colour, blue);
}

// A device with a visible area gets only the symbols and lines that can show in it (a line that
// crosses it between two symbols outside included); the rest of the drawing stays.
TEST_F(SchemeView, TheScreenDrawingLeavesOutWhatCannotShow) {
  struct Case {
    ScreenBox area;
    std::vector<std::vector<int>> drawn;   // symbols' squares and lines (x1, y1, x2, y2), in order
  };
  const std::vector<int> a3 = Square(5, 1), c1 = Square(6, 1);
  const Case cases[] = {
      // Around A3 and C1: A3 (the trunk, C, the blue trunk), C1, and the lines that reach them.
      {{170, 30, 230, 66}, {a3, {144, 48, 176, 48}, a3, c1, {176, 48, 208, 48}, a3, {144, 48, 176, 48}}},
      // Between A2 and B1: only B's line passes there.
      {{60, 70, 70, 90}, {{48, 48, 80, 112}}},
      // Two pixels off a square's edge still counts (a wide pen reaches there).
      {{186, 0, 190, 38}, {a3, a3, a3}},
      {{187, 0, 190, 37}, {}},
      {{1000, 1000, 1100, 1100}, {}},
  };
  SchemeRecorder full;
  view.DrawScheme(&full);
  auto settings = [](const SchemeRecorder& dc) {
    std::vector<std::string> names;
    for (const ScreenOp& op : dc.ops)
      if (op.name == "begin" || op.name == "pen" || op.name == "font" || op.name == "end") names.push_back(op.name);
    return names;
  };
  for (const Case& c : cases) {
    SchemeRecorder dc;
    dc.visible = c.area;
    view.DrawScheme(&dc);
    std::vector<std::vector<int>> drawn;
    std::vector<int> line;
    for (const ScreenOp& op : dc.ops) {
      if (op.name == "ellipse" || op.name == "rectangle") drawn.push_back(op.ints);
      if (op.name == "moveto") line = op.ints;
      if (op.name == "lineto") {
        line.insert(line.end(), op.ints.begin(), op.ints.end());
        drawn.push_back(line);
      }
    }
    EXPECT_EQ(drawn, c.drawn) << c.area.left << ", " << c.area.top;
    // The pens, the font, the beginning and the end as without an area.
    EXPECT_EQ(settings(dc), settings(full));
  }
}

TEST_F(SchemeView, HoverFrameSelectedObjectAndNamesAtTheCursor) {
  // The cursor over D1, then the click on it.
  view.OnMouseMove(144, 16);
  EXPECT_EQ(host.status, "D / D1");
  view.OnLButtonUp(144, 16);
  SchemeRecorder dc;
  view.DrawScheme(&dc);
  // The dotted rounded frame on D's box comes first, under everything.
  EXPECT_EQ(dc.ops[4].name, "pen");
  EXPECT_EQ(dc.ops[4].ints, (std::vector<int>{PEN_DOT, 1}));
  EXPECT_EQ(dc.ops[5].name, "roundrect");
  EXPECT_EQ(dc.ops[5].ints, (std::vector<int>{128, 0, 160, 32, 16, 16}));
  // D drawn again with D1 filled blue.
  std::vector<ScreenColour> brushes;
  for (std::size_t i = 0; i < dc.ops.size(); ++i)
    if (dc.ops[i].name == "brush" && i + 1 < dc.ops.size() && dc.ops[i + 1].ints == Square(4, 0)) brushes.push_back(dc.ops[i].colour);
  EXPECT_EQ(brushes.back(), (ScreenColour{0, 0, 255}));
  // The label: two names, the sewer's above the object's, right of D1's square by the font's
  // height (19), enlarged by a third of it; texts are 9 pixels a character in the recorder.
  const auto label = std::find_if(dc.ops.rbegin(), dc.ops.rend(), [](const ScreenOp& op) { return op.name == "roundrect"; });
  EXPECT_EQ(label->ints, (std::vector<int>{152 + 19 - 6, 8 - 6, 152 + 19 + 18 + 6, 8 + 38 + 6, 16, 16}));
  const std::vector<ScreenOp> texts(dc.ops.end() - 3, dc.ops.end() - 1);
  EXPECT_EQ(texts[0].text, "D");
  EXPECT_EQ(texts[0].ints, (std::vector<int>{171, 8}));
  EXPECT_EQ(texts[1].text, "D1");
  EXPECT_EQ(texts[1].ints, (std::vector<int>{171, 27}));
  // Equal names make a one-line label.
  view.OnMouseMove(176, 48);   // A3 of the trunk... named "A3": the sewer "A" differs
  platform::SetFixedText(scope.points(kTrunkA)[kA3].name, "A");
  SchemeRecorder one;
  view.DrawScheme(&one);
  EXPECT_EQ(std::count_if(one.ops.begin(), one.ops.end(), [](const ScreenOp& op) { return op.name == "text"; }), 1);
}

TEST_F(SchemeView, TheHoverFrameStaysOnTheSewerTheCursorLeft) {
  view.OnMouseMove(80, 112);   // B1 in B's box
  EXPECT_EQ(view.m_hoverSewer, kBranchB);
  view.OnMouseMove(300, 300);
  EXPECT_EQ(view.m_hoverSewer, -1);
  EXPECT_EQ(host.status, "Připraven");
  EXPECT_EQ((std::vector<int>{view.m_hoverBox.left, view.m_hoverBox.top, view.m_hoverBox.right, view.m_hoverBox.bottom}),
            (std::vector<int>{64, 96, 96, 128}));
  view.OnMouseMove(70, 100);   // in B's box, on no object
  EXPECT_EQ(host.status, "B");
}

TEST_F(SchemeView, ClicksChooseTheSewerAndTheObject) {
  struct Case {
    const char* what;
    int x, y;
    int sewer, object;
  };
  const std::vector<Case> cases = {
      {"an object of another sewer", 112, 80, kGrandchildE, 1},
      {"the box between objects", 100, 68, kGrandchildE, -1},
      {"empty space keeps the sewer, drops the object", 300, 300, kGrandchildE, -1},
      {"the trunk", 16, 48, kTrunkA, 0},
      {"another object of the same sewer", 48, 48, kTrunkA, 1},
      // B1 is also E's first object, outside E's box (which starts at E's second object).
      {"B1 goes to B", 80, 112, kBranchB, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view.OnLButtonUp(c.x, c.y);
    int selected = -1, count = 0;
    for (int i = 0; i < static_cast<int>(scope.sewers().size()); ++i)
      if (scope.sewer(i).selected) selected = i, ++count;
    EXPECT_EQ(count, 1);
    EXPECT_EQ(selected, c.sewer);
    EXPECT_EQ(scope.sewer(c.sewer).selectedPoint, c.object);
  }
}

TEST_F(SchemeView, AChoiceOfAnotherSewerMinimisesTheFrameUnlessShiftIsHeld) {
  theApp.m_programParams.m_schemeCloseAfterChoice = 1;
  view.OnLButtonUp(144, 16);   // D, another sewer
  ASSERT_EQ(host.timers.count(kSchemeTimerClose), 1u);
  view.OnTimer(kSchemeTimerClose);
  EXPECT_TRUE(host.minimized);
  host.minimized = false;
  view.OnLButtonUp(112, 48);   // P1 lies in the trunk's box (which comes first): the trunk
  view.OnKeyDown(0x10, true);  // Shift held over the half second
  view.OnTimer(kSchemeTimerClose);
  EXPECT_FALSE(host.minimized);
  view.OnKeyUp(0x10);
  view.OnLButtonUp(16, 48);    // the trunk again: never minimises
  view.OnTimer(kSchemeTimerClose);
  EXPECT_FALSE(host.minimized);
  theApp.m_programParams.m_schemeCloseAfterChoice = 0;
}

TEST_F(SchemeView, TheModelWatchLaysOutAgainWhenObjectsComeOrGo) {
  view.OnTimer(kSchemeTimerWatch);
  const int before = host.invalidations;
  view.OnTimer(kSchemeTimerWatch);
  EXPECT_EQ(host.invalidations, before);   // nothing changed, nothing done
  scope.points(kSideD).push_back(Manhole("D2", 40));
  view.OnTimer(kSchemeTimerWatch);
  EXPECT_GT(host.invalidations, before);
  EXPECT_EQ(view.m_knownObjectCount, 15);
  EXPECT_EQ(SchemePlaceOf(scope.sewer(kSideD), scope.points(kSideD).size() - 1).column, 5);
  EXPECT_EQ(host.timers.count(kSchemeTimerWatch), 1u);
}

TEST_F(SchemeView, TheSettingsDialogChangesTheOrientationAndTheRibbon) {
  host.answerParam = [](CSchemaParam& p) {
    EXPECT_EQ(p.m_horizontal, 1);
    p.m_horizontal = 0;
    p.m_cellHeight = 40;
    p.m_closeAfterChoice = 1;
  };
  view.OnCommand(ID_BUTTON_PARAM_SCHEMA);
  EXPECT_FALSE(host.horizontal);
  EXPECT_EQ(theApp.m_programParams.m_schemeCellHeight, 40);
  EXPECT_EQ(view.m_closeAfterChoice, 1);
  // Laid out vertically: the trunk runs down a column.
  EXPECT_EQ(SchemePlaceOf(scope.sewer(kTrunkA), kA2).row, 1);
  EXPECT_EQ(SchemePlaceOf(scope.sewer(kTrunkA), kA2).column, SchemePlaceOf(scope.sewer(kTrunkA), kA1).column);
  theApp.m_programParams.SetDefaults();
}

TEST_F(SchemeView, TheEditingCommandsAnswerAndTheAcceleratorsRunThem) {
  // The editing commands are the view's; the 3D drawing waits for its part of the program.
  for (CommandId id : {ID_BUTTON_PRIDAT_STOKU_L, ID_BUTTON_VYJMOUT_SACHTU, ID_BUTTON_PRESUN}) {
    platform::CmdUI ui;
    ui.id = id;
    EXPECT_TRUE(view.OnUpdateCommand(ui)) << id;
  }
  platform::CmdUI drawing3d;
  drawing3d.id = ID_BUTTON_DWG_SCHEMA_3D;
  EXPECT_FALSE(view.OnUpdateCommand(drawing3d));
  int pressed = 0;
  view.m_commands.Add(ID_BUTTON_PRIDAT_STOKU_L, [&] { ++pressed; });
  view.OnKeyDown('L', true);   // Shift+L of the accelerator table
  view.OnKeyDown('L', false);
  EXPECT_EQ(pressed, 1);
  platform::CmdUI ui;
  ui.id = ID_BUTTON_EXPORT_SCHEMA_DWG;
  ASSERT_TRUE(view.OnUpdateCommand(ui));
  EXPECT_TRUE(ui.enabled);
  scope.sewers().clear();
  view.OnUpdateCommand(ui);
  EXPECT_FALSE(ui.enabled);
}

// ---------------------------------------------------------------- the DWG drawing

TEST_F(SchemeView, TheDwgDrawingCallByCall) {
  DwgRecorder recorder;
  view.m_dwgPath = "/tmp/schema.dwg";
  ASSERT_TRUE(view.DrawScheme(nullptr));
  const auto& calls = recorder.calls();
  ASSERT_GE(calls.size(), 6u);
  EXPECT_EQ(calls[0].name, "Hlavicka");
  EXPECT_EQ(calls[1].name, "Hladina");
  EXPECT_EQ(calls[1].layer, "schema");
  EXPECT_EQ(calls[1].ints, (std::vector<int>{64, 7, 0}));
  EXPECT_EQ(calls[2].name, "Pohled");
  EXPECT_EQ(calls[3].name, "MeritkoTC");
  EXPECT_EQ(calls[4].name, "Font");
  EXPECT_EQ(calls[4].texts, (std::vector<std::string>{"romans.shx"}));
  EXPECT_EQ(calls[5].name, "TextovyStyl");
  EXPECT_EQ(calls.back().name, "ZavriCRT");
  EXPECT_EQ(recorder.lastTarget(), "/tmp/schema.dwg");
  // Rows count up from the lowest (row 3: y = 0): A1 in row 1 at (0, 64), radius H/4.
  const auto circles = recorder.CallsOf("Kruznice");
  ASSERT_EQ(circles.size(), 11u);   // the manholes and the tank, each time a sewer draws them
  EXPECT_EQ(circles[0].x, (std::vector<double>{0.0}));
  EXPECT_EQ(circles[0].y, (std::vector<double>{64.0}));
  EXPECT_EQ(circles[0].values, (std::vector<double>{8.0}));
  // The house connections as closed squares of five points, the joins as two-point lines.
  const auto lines = recorder.CallsOf("Usecka");
  int squares = 0, joins = 0;
  for (const auto& l : lines) (l.ints[0] == 5 ? squares : joins)++;
  EXPECT_EQ(squares, 3);
  EXPECT_EQ(joins, 9);
  const auto square = std::find_if(lines.begin(), lines.end(), [](const DwgCall& c) { return c.ints[0] == 5; });
  EXPECT_EQ(square->x, (std::vector<double>{88, 104, 104, 88, 88}));   // P1 at column 3
  EXPECT_EQ(square->y, (std::vector<double>{56, 56, 72, 72, 56}));
  // The names: every sewer upright beside its last object, every object's beside it.
  std::vector<std::string> texts;
  for (const auto& t : recorder.CallsOf("TextSf")) texts.push_back(t.TextUtf8());
  EXPECT_EQ(texts, (std::vector<std::string>{"A", "A1", "A2", "N1", "P1", "P2", "A3", "B", "A2", "B1", "C", "A3", "C1",
                                              "D", "P1", "D1", "E", "B1", "E1"}));
  const auto b = recorder.CallsOf("TextSf")[7];
  // B's last object B1 at (2, 3): x = 64 + 0.6 t, y = 0 - 16 - 1 x 0.5 t with t = 8.
  EXPECT_EQ(b.x[0], 64 + 0.6 * 8);
  EXPECT_EQ(b.y[0], 0 - 16 - 0.5 * 8);
}

TEST_F(SchemeView, AFailedDrawingIsReportedNeverASilentSuccess) {
  {
    const DwgBindingState saved = CurrentDwgBinding();
    InstallDwgFunctions(DwgFunctions{}, nullptr);
    view.m_dwgPath = "/tmp/schema.dwg";
    EXPECT_FALSE(view.DrawScheme(nullptr));
    EXPECT_EQ(messages.MessageTexts(), (std::vector<std::string>{"Knihovna DWG.DLL není načtena.\nVýkres dwg nebyl vytvořen."}));
    RestoreDwgBinding(saved);
  }
  if (!BindRealLibrary()) GTEST_SKIP() << "no drawing library";
  messages.Clear();
  testing_support::TempFolder folder;
  // A folder stands where the file should go: the drawing cannot be written.
  view.m_dwgPath = folder.path();
  EXPECT_FALSE(view.DrawScheme(nullptr));
  ASSERT_FALSE(messages.messages.empty());
  EXPECT_EQ(messages.MessageTexts().back(), "Výkres dwg nebyl vytvořen:\n" + folder.path());
}

TEST_F(SchemeView, TheDrawingWrittenByTheLibraryIsReadByLibreDwg) {
  if (!BindRealLibrary()) GTEST_SKIP() << "no drawing library";
  testing_support::TempFolder folder;
  // Names with Czech letters reach the drawing in Windows-1250.
  platform::SetFixedText(scope.sewer(kSideD).name, "Dolní");
  platform::SetFixedText(scope.points(kSideD)[1].name, "Šachta D1");
  const std::string target = folder / "schema.dwg";
  messages.files.push_back(target);
  {
    testing_support::DwgScratchCapture capture;
    view.OnCommand(ID_BUTTON_EXPORT_SCHEMA_DWG);
    EXPECT_TRUE(messages.messages.empty()) << testing::PrintToString(messages.MessageTexts());
    ASSERT_TRUE(platform::FileExists(target));
    EXPECT_FALSE(platform::FileExists(CEntity::ScratchPath()));
    const auto read = testing_support::ReadBackDwg(target);
    ZELVAR_REQUIRE_READER(read.available, "LibreDWG");
    EXPECT_TRUE(testing_support::ReadsAsDrawn(testing_support::SummaryOfScratch(capture.Last()), read));
    for (const char* name : {"A", "B", "C", "Dolní", "E", "A1", "A2", "N1", "P1", "P2", "A3", "B1", "C1", "Šachta D1", "E1"})
      EXPECT_EQ(read.summary.texts.count(name) > 0, true) << name;
    EXPECT_TRUE(read.summary.layers.count("SCHEMA"));   // layer names are kept in capitals
    EXPECT_EQ(read.summary.counts.at("CIRCLE"), 11);
  }
  std::error_code ec;
  std::filesystem::copy_file(target, testing_support::TestOutputFolder() + "/scheme-fixture.dwg",
                             std::filesystem::copy_options::overwrite_existing, ec);
  // The path is offered again next time; a cancelled dialog forgets it.
  EXPECT_EQ(view.m_dwgPath, target);
  messages.files.push_back(std::nullopt);
  view.OnCommand(ID_BUTTON_EXPORT_SCHEMA_DWG);
  EXPECT_EQ(messages.fileRequests.back().initialPath, target);
  EXPECT_EQ(view.m_dwgPath, "");
}

}  // namespace
