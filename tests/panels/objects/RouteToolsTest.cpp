// The tools below the route panel's list: the grade line at a constant depth, "pro vše" of the
// vertical level marks, the station search, the frame back on the screen; and the panel's
// protocol around them (timers, state in the window block, the view's station).
#include "RoutePanelSupport.h"

using namespace route_test;
using fixtures::Manhole;
using fixtures::RoutePoint;

namespace {

// Each test loads its sewer first: Use fills the panel, empties the recorded messages and restarts
// the undo count, so what a test then counts comes from its own steps.
class RouteTools : public RoutePanelTest {
 protected:
  // Route 0..60 every 10 m, terrain 250 + station / 10; HTU from 20 to 60 one metre below.
  void UseRoute() {
    std::vector<SKLADBA_TRASA> route;
    for (int i = 0; i <= 6; ++i) {
      const double s = 10.0 * i;
      auto r = RoutePoint(s, 250.0 + s / 10.0);
      if (s >= 20.0) r.htu = r.terrain - 1.0;
      // Z opens the HTU section at 20 and K closes it at 60; the points at 0 and 10 lie outside it
      // with HTU 0, which stands for no level.
      if (s == 20.0) r.htuMark = u'Z';
      if (s == 60.0) r.htuMark = u'K';
      route.push_back(r);
    }
    // The manholes sit on the first and last route points, so they share those rows and the list
    // has 7 rows, not 9.
    Use({Sewer("A", route, {Manhole("S1", 0.0), Manhole("S2", 60.0)})});
  }
  // Source 0 is the terrain, 1 HTU and 2 UT; target 0 writes HTU and 1 writes UT. A false `ok`
  // plays the user's Cancel.
  void GradeLine(const char* from, const char* to, const char* depth, int source, int target, bool ok = true) {
    // The host calls OnInitDialog before this answer, so a null `from` or `to` keeps the range the
    // dialog chose itself. The captures are copies because the function stays in the host after
    // GradeLine returns.
    host.gradeLine = [=](CNiveletaEkvidistantou& d) {
      if (from) d.m_from = from;
      if (to) d.m_to = to;
      d.m_depth = depth;
      d.m_depthLine = source;
      d.m_targetLine = target;
      return ok;
    };
    panel.OnGradeLineEquidistant();
  }
};

TEST_F(RouteTools, GradeLineFromTheTerrain) {
  UseRoute();
  // The dialog opens on the whole profile.
  GradeLine(nullptr, nullptr, "1,2", 0, 1);
  // At station 30 the terrain is 253, so UT becomes 251.8; the depth is typed with a decimal
  // comma.
  for (const auto& r : Route()) EXPECT_NEAR(r.ut, r.terrain - 1.2, 1e-9) << r.station;
  EXPECT_EQ(Route().front().utMark, u'Z');
  EXPECT_EQ(Route().back().utMark, u'K');
  EXPECT_EQ(Route()[3].utMark, 0);
  EXPECT_EQ(UndoSteps(), 1);
  // The frame is hidden while the dialog runs and shown again afterwards.
  EXPECT_EQ(host.frameShown, (std::vector<bool>{false, true}));
}

TEST_F(RouteTools, GradeLineOverAStretchWithoutTheEndsSetsNoMarks) {
  UseRoute();
  GradeLine("10", "30,000", "0,5", 0, 0);
  EXPECT_EQ(Route()[0].htu, 0.0);
  // Both ends of the range are included: 251 - 0.5 at station 10 and 253 - 0.5 at station 30.
  EXPECT_NEAR(Route()[1].htu, 250.5, 1e-9);
  EXPECT_NEAR(Route()[3].htu, 252.5, 1e-9);
  EXPECT_NEAR(Route()[4].htu, 253.0, 1e-9);  // outside: as it was
  EXPECT_EQ(Route()[0].htuMark, 0);
  // The level at 20 is rewritten, yet the Z it had before stays.
  EXPECT_EQ(Route()[2].htuMark, u'Z');
}

TEST_F(RouteTools, GradeLineFromHtuOnlyInsideItsSection) {
  UseRoute();
  GradeLine("0", "60", "0,3", 1, 1);
  for (const auto& r : Route()) {
    // HTU has no section before 20, so there is nothing to measure the depth from and UT stays
    // empty, although the typed range starts at 0.
    if (r.station < 20.0) {
      EXPECT_EQ(r.ut, 0.0) << r.station;
      EXPECT_EQ(r.utMark, 0) << r.station;
    } else {
      EXPECT_NEAR(r.ut, r.htu - 0.3, 1e-9) << r.station;
      EXPECT_EQ(r.utMark, r.htuMark) << r.station;
    }
  }
  EXPECT_EQ(Route()[2].utMark, u'Z');
  EXPECT_EQ(Route()[6].utMark, u'K');
}

TEST_F(RouteTools, GradeLineFromUtToHtu) {
  UseRoute();
  for (auto& r : Route()) r.ut = 0.0;
  // The only UT section runs from 10 to 20. The value at 40 belongs to no section, so HTU there
  // must stay 253 and not become 258.
  Route()[1].ut = 252.0;
  Route()[1].utMark = u'Z';
  Route()[2].ut = 253.0;
  Route()[2].utMark = u'K';
  Route()[4].ut = 260.0;  // outside every UT section
  GradeLine("0", "60", "2", 2, 0);
  EXPECT_NEAR(Route()[1].htu, 250.0, 1e-9);
  EXPECT_EQ(Route()[1].htuMark, u'Z');
  EXPECT_NEAR(Route()[2].htu, 251.0, 1e-9);
  // The marks come over with the levels: the K that ends the UT section replaces the Z this point
  // had in HTU.
  EXPECT_EQ(Route()[2].htuMark, u'K');
  EXPECT_NEAR(Route()[4].htu, 253.0, 1e-9);
}

TEST_F(RouteTools, GradeLineOfTypedValuesNoRouteHasChangesNothing) {
  // The first two rows break the start station, the last two the depth. "1e15" parses and fails on
  // the range, while "1,2m" fails as a number.
  struct Case {
    const char* from;
    const char* depth;
    const char* message;
  } cases[] = {{"abc", "1", "„abc“ není číslo."},
               {"1e15", "1", "„1e15“ není v povoleném rozsahu od -100000 do 100000 m."},
               {"0", "-1", "„-1“ není v povoleném rozsahu od 0 do 100 m."},
               {"0", "1,2m", "„1,2m“ není číslo."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.depth);
    // Loading the route anew also clears the messages, so each case sees just its own.
    UseRoute();
    GradeLine(c.from, "60", c.depth, 0, 0);
    EXPECT_EQ(hostMessages.MessageTexts(), Texts{c.message});
    EXPECT_NEAR(Route()[3].htu, 252.0, 1e-9);
    EXPECT_EQ(UndoSteps(), 0);
  }
}

TEST_F(RouteTools, CancelledGradeLineChangesNothing) {
  UseRoute();
  GradeLine("0", "60", "1", 0, 0, false);
  EXPECT_NEAR(Route()[3].htu, 252.0, 1e-9);
  EXPECT_EQ(UndoSteps(), 0);
  EXPECT_EQ(host.frameShown, (std::vector<bool>{false, true}));
}

TEST_F(RouteTools, GradeLineDialogTakesTheNamedPoints) {
  auto unnamed = Manhole("", 30.0);
  Use({Sewer("A", {}, {Manhole("S1", 0.0), unnamed, fixtures::HouseConnection("P1", 40.0), Manhole("S2", 60.0)})});
  CNiveletaEkvidistantou d;
  d.OnInitDialog();
  ASSERT_EQ(d.m_points.size(), 3u);
  EXPECT_EQ(d.m_points[1].name, "P1");
  // `point` is the index in the sewer's points, not in the dialog's list: P1 is second in the list
  // but has index 2, because the unnamed point before it is left out.
  EXPECT_EQ(d.m_points[1].point, 2);
  EXPECT_EQ(d.m_from, "0.000");
  EXPECT_EQ(d.m_to, "60.000");
  d.m_from = "12";
  // Picking P1 replaces the typed 12 with its station, 40; the whole profile later drops the pick,
  // leaving -1.
  d.m_fromIndex = 1;
  d.OnSelectFromManhole();
  EXPECT_EQ(d.m_from, "40.000");
  d.OnWholeProfile();
  EXPECT_EQ(d.m_from, "0.000");
  EXPECT_EQ(d.m_fromIndex, -1);
}

TEST_F(RouteTools, SetAllRowsMarksRoutePointsByTheButton) {
  UseRoute();
  panel.m_verticalLevel = false;
  panel.OnSetAllRows();
  // Route rows lose the mark, the object rows keep it.
  EXPECT_EQ(Column(host.list, TRASA_COL_VLEVEL), (Texts{"X", "", "", "", "", "", "X"}));
  EXPECT_EQ(UndoSteps(), 1);
  // The view is rebuilt once, and the panel sends itself no refresh because its own list is
  // already up to date.
  EXPECT_EQ(view.Count(UWM_VIEW_REBUILD), 1);
  EXPECT_EQ(host.window.Count(UWM_REFRESH_PANEL), 0);
  panel.m_verticalLevel = true;
  panel.OnSetAllRows();
  EXPECT_EQ(Column(host.list, TRASA_COL_VLEVEL), Texts(7, "X"));
}

TEST_F(RouteTools, StationSearch) {
  // 12 is equally far from 10 and 14 and goes to the lower row, 12,5 goes to 14, and 100 to the
  // last row. 3 lies before the first row and gives station 0 with no row.
  Use({Sewer("A", {RoutePoint(10.0, 250.0), RoutePoint(14.0, 251.0)}, {})});
  struct Case {
    const char* text;
    double target;
    int row;
  } cases[] = {{"12", 10.0, 0}, {"12,5", 14.0, 1}, {"14.00005", 14.0, 1}, {"100", 14.0, 1}, {"3", 0.0, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Cleared so that a row left by the case before cannot pass for this one's result.
    host.list.current = -1;
    panel.m_searchText = c.text;
    panel.OnSearchTextChanged();
    EXPECT_EQ(view.shownStations.back(), c.target);
    EXPECT_EQ(theApp.m_selectStation, c.target);
    EXPECT_EQ(host.list.current, c.row);
    EXPECT_EQ(host.focus, IDC_TRASA_SEARCH);
  }
  int low = 0, middle = 0, high = 0;
  EXPECT_TRUE(CTrasaForm::FindRowByStation(panel.m_rows, 14.00005, low, middle, high));
  EXPECT_EQ(middle, 1);
  EXPECT_FALSE(CTrasaForm::FindRowByStation(panel.m_rows, 12.0, low, middle, high));
  // After a miss the bounds have crossed: `high` is the row before the station and `low` the row
  // after it.
  EXPECT_EQ(low, 1);
  EXPECT_EQ(high, 0);
}

TEST_F(RouteTools, FrameBackOnTheScreen) {
  Use({Sewer("A", {}, {Manhole("S1", 0.0), Manhole("S2", 10.0)})});
  theApp.m_screenGeometry = [] {
    ScreenGeometry g{};
    g.virtualScreen = {-1920, 0, 1920, 1080};
    return g;
  };
  host.frame = {-1800, 100, -900, 600};  // on the second monitor
  platform::SendMessage(&host.window, UWM_ROUTE_PANEL_ONSCREEN);
  EXPECT_EQ(host.moves, 0);
  EXPECT_EQ(theApp.m_windowState.m_placeTrasa.rect.left, -1800);
  // The right edge, 2300, is past the screen's 1920. The frame goes to the top left corner of the
  // virtual screen and takes the size 875 x 507 instead of its own 800 x 500.
  host.frame = {1500, 100, 2300, 600};  // half off
  platform::SendMessage(&host.window, UWM_ROUTE_PANEL_ONSCREEN);
  EXPECT_EQ(host.moves, 1);
  EXPECT_EQ(host.frame.left, -1920);
  EXPECT_EQ(host.frame.top, 0);
  EXPECT_EQ(host.frame.right - host.frame.left, 875);
  EXPECT_EQ(host.frame.bottom - host.frame.top, 507);
}

TEST_F(RouteTools, FollowsTheViewsStation) {
  UseRoute();
  // A row matches at a distance of 0.0059 but not at 0.006; unlike the search, the nearest row is
  // not taken instead.
  struct Case {
    double station;
    int row;
  } cases[] = {{20.0059, 2}, {40.0, 4}, {29.994, -1}};
  for (const auto& c : cases) {
    host.list.current = -1;
    theApp.m_selectStation = c.station;
    platform::SendMessage(&host.window, UWM_SELECT_STATION_ROW);
    EXPECT_EQ(host.list.current, c.row) << c.station;
  }
}

TEST_F(RouteTools, TimersAndStateInTheWindowBlock) {
  theApp.m_windowState.m_placeTrasa.option = 7;  // out of range: by rows
  theApp.m_windowState.m_optionTrasa[0] = 1;
  theApp.m_windowState.m_optionTrasa[1] = 5;     // out of range: T
  theApp.m_windowState.m_eyeColumn = 1;
  theApp.m_windowState.m_placeTrasa.rect = {10, 20, 30, 40};
  panel.OnInitialUpdate();
  EXPECT_EQ(panel.m_mode, PANEL_MOVE_BY_ROWS);
  EXPECT_EQ(panel.m_depthRefHtu, 1);
  EXPECT_EQ(panel.m_depthRefUt, 0);
  EXPECT_EQ(panel.m_eye, 1);
  EXPECT_EQ(host.loads, 1);
  EXPECT_EQ(host.timers, (std::vector<std::pair<int, int>>{{0, 200}, {2, 20}, {1, 200}}));
  // A second initial update only starts the timers.
  panel.OnInitialUpdate();
  EXPECT_EQ(host.loads, 1);
  // Timer 0 fills once; timer 2 places the frame at the stored rectangle.
  Use({Sewer("A", {}, {Manhole("S1", 0.0), Manhole("S2", 10.0)})});
  // Use has already filled the list, so it is emptied to show that the timer fills it.
  host.list.rows.clear();
  panel.OnTimer(kPanelTimerFill);
  EXPECT_EQ(host.list.rows.size(), 2u);
  panel.OnTimer(kPanelTimerPlace);
  EXPECT_EQ(host.frame.left, 10);
  // The fill and place timers stop themselves after one run; the buttons timer goes on until
  // OnDestroy.
  EXPECT_EQ(host.killed, (std::vector<int>{0, 2}));
  // Going: the choices go back into the window block.
  panel.m_mode = PANEL_MOVE_NONE;
  panel.m_depthRefUt = 1;
  panel.m_eye = 0;
  panel.OnDestroy();
  EXPECT_EQ(theApp.m_windowState.m_placeTrasa.option, 2);
  EXPECT_EQ(theApp.m_windowState.m_optionTrasa[1], 1);
  EXPECT_EQ(theApp.m_windowState.m_eyeColumn, 0);
  EXPECT_EQ(host.killed.back(), kPanelTimerButtons);
}

TEST_F(RouteTools, AddIsDisabledWhileARowHasNoStation) {
  Use({Sewer("A", {}, {Manhole("S?", kNoStation), Manhole("S1", 0.0), Manhole("S2", 10.0)})});
  // The button's state is worked out on this timer, not when the rows change.
  panel.OnTimer(kPanelTimerButtons);
  EXPECT_FALSE(host.enabled[IDC_TRASA_ADD]);
}

TEST_F(RouteTools, HelpTexts) {
  CTrasaForm::OnLineEntryHelp();
  CObjectPanel::OnEyeHelp();
  ASSERT_EQ(hostMessages.messages.size(), 2u);
  // Finding the text at position 0 compares the beginning alone; the rest of the help is free to
  // change.
  EXPECT_EQ(hostMessages.messages[0].text.rfind("Linie může být přerušovaná.\nNa začátku každého úseku", 0), 0u);
  EXPECT_EQ(hostMessages.messages[1].caption, "Informace");
  EXPECT_EQ(hostMessages.messages[1].flags & platform::MB_ICON_MASK, static_cast<unsigned>(platform::MB_ICONINFORMATION));
}

}  // namespace

namespace {

TEST_F(RouteTools, ExportOfAPanelWritesTheFormatItsNameAsksFor) {
  testing_support::TempFolder out;
  struct Case {
    std::string name;
    bool biff;
  } cases[] = {{"a.xls.txt", true}, {"a.slk", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hostMessages.files.push_back(out / c.name);
    // Starts as the opposite of the expected format, so the check below fails if the writer is
    // never called.
    bool sawBiff = !c.biff;
    EXPECT_TRUE(panel.RunExport([&](CXls& file, bool biff) {
      sawBiff = biff;
      if (biff) {
        file.WriteBiffPrologue();
        // BIFF counts rows and columns from 0 and SYLK from 1, so both branches write the first
        // cell.
        file.WriteBiffLabel("staničení", 0, 0);
        file.WriteBiffEof();
      } else {
        file.WriteSylkHeader();
        file.WriteSylkText("staničení", 1, 1);
        file.WriteSylkEnd();
      }
    }));
    EXPECT_EQ(sawBiff, c.biff);
    const std::string bytes = testing_support::ReadFileBytes(out / c.name);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.rfind(c.biff ? CXls::BiffPrologue() : std::string("ID;"), 0), 0u);
  }
  // A cancelled file dialog writes nothing.
  hostMessages.files.push_back(std::nullopt);
  // FAIL in the writer proves that it is not even called after a cancel.
  EXPECT_FALSE(panel.RunExport([](CXls&, bool) { FAIL(); }));
}

}  // namespace
