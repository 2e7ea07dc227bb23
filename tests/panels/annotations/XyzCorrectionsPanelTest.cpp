// The XYZ corrections panel's logic on a hand-made network of two sewers: the rows of every
// sewer with their coordinates and the "***" marks against a table worked out by hand; "[bod]"
// asking a stand-in of the site-plan program, the answer written into the record the request was
// for (also when the list changed meanwhile, and into the same manhole of a joined sewer), or
// refused with a message when that record is gone or the answer is not three numbers; the
// request without the site-plan program; and the export read back by independent readers.
#include "panels/objects/PointPanelSupport.h"

#include "panels/annotations/OpravaXyzForm.h"
#include "support/SitePlanStandIn.h"

namespace {

using namespace point_test;
using testing_support::TempFolder;

SKLADBA_SACHTA At(SKLADBA_SACHTA p, double first, double second, double height = 0.0) {
  p.y = first;
  p.x = second;
  p.z = height;
  return p;
}

SKLADBA_TRASA RouteAt(double station, double first, double second, double height = 0.0) {
  SKLADBA_TRASA r = fixtures::RoutePoint(station, 250.0);
  r.y = first;
  r.x = second;
  r.z = height;
  return r;
}

class XyzCorrectionsPanel : public PointPanelTest<COpravaXYZForm, &CZelvarApp::m_pOpravaXyzPanel, XYZ_COLUMN_COUNT> {
 protected:
  // The hand-made network.
  static SewerArray Network() {
    // "A": A1 and A2 30 m apart in plan, 30.04 m by station (within 5 cm); a route point at A1's
    // station (not listed), one 0.5 mm past A2 without coordinates, one 30 m on at a station
    // 30.06 m on (marked), one with only the first coordinate (passed over by the marks), and a
    // crossing 30 m on by plan and by station from the marked one.
    auto a = fixtures::Sewer("A");
    *a.points = {At(fixtures::Manhole("A1", 0), 1000, 500, 250), At(fixtures::Manhole("A2", 30.04), 1030, 500)};
    *a.route = {RouteAt(0, 1000, 500, 250), RouteAt(30.0405, 0, 0), RouteAt(60.1, 1060, 500), RouteAt(80, 1080, 0)};
    auto crossing = fixtures::Crossing(90.1, "249.000", 0, 100, 0, "vodovod");
    crossing.y = 1090;
    crossing.x = 500;
    *a.crossings = {crossing};
    // "B" joins at A2 and starts there.
    auto b = fixtures::Sewer("B", 0, 1, u'L');
    *b.points = {At(fixtures::Manhole("A2", 0), 1030, 500), At(fixtures::Manhole("B1", 40), 1030, 540)};
    *b.route = {RouteAt(0, 1030, 500), RouteAt(40, 1030, 540)};
    return {a, b};
  }
  void SetUp() override {
    PointPanelTest::SetUp();
    Use(Network());
    panel.OnInitialUpdate();
    theApp.m_findSitePlanWindow = [this] { return &sitePlan; };
  }
  void TearDown() override {
    theApp.m_findSitePlanWindow = nullptr;
    theApp.m_startSitePlanProcess = nullptr;
    theApp.m_pointRequester = nullptr;
    theApp.m_legendTexts.clear();
    PointPanelTest::TearDown();
  }
  std::vector<std::string> Shown(int row) const {
    const auto& cells = host.list.rows.at(static_cast<std::size_t>(row));
    return {cells.begin(), cells.begin() + XYZ_COL_SEWER_INDEX};
  }
  // The row of a list word and a station as the list shows them.
  int Row(const char* sewer, const char* station) const {
    for (std::size_t r = 0; r < host.list.rows.size(); ++r)
      if (host.list.rows[r][XYZ_COL_SEWER] == sewer && host.list.rows[r][XYZ_COL_STATION] == station)
        return static_cast<int>(r);
    return -1;
  }
  // "[bod]" of a row clicked; the stand-in of the site-plan program answers `fields` (through the
  // main window's reading of its block: EapStrArray) once the test lets it.
  void AskPoint(int row) { panel.OnListClick(row, row, XYZ_COL_POINT); }
  void Answer(std::vector<std::string> fields) {
    fields.resize(100);
    EapStrArray = fields;
    platform::SendMessage(theApp.m_pointRequester, UWM_SITEPLAN_POINT_READY);
  }
  static void ExpectXyz(double y, double x, double z, double first, double second, double height) {
    EXPECT_EQ(y, first);
    EXPECT_EQ(x, second);
    EXPECT_EQ(z, height);
  }

  testing_support::SitePlanStandIn sitePlan;
};

TEST_F(XyzCorrectionsPanel, EverySewerWithItsCoordinatesAndMarks) {
  using Cells = std::vector<std::string>;
  const std::vector<Cells> expected = {
      {"A", "šachta", "A1", "0.000", "500.000", "1000.000", "250.000", "", "[bod]"},
      {"A", "šachta", "A2", "30.040", "500.000", "1030.000", "", "", "[bod]"},
      {"A", "trasa", "", platform::StrFormat("%.3f", 30.0405), "", "", "", "", "[bod]"},
      {"A", "trasa", "", "60.100", "500.000", "1060.000", "", "***", "[bod]"},
      {"A", "trasa", "", "80.000", "", "1080.000", "", "", "[bod]"},
      {"A", "křížení", "vodovod", "90.100", "500.000", "1090.000", "", "", "[bod]"},
      {"B", "šachta", "A2", "0.000", "500.000", "1030.000", "", "", "[bod]"},
      {"B", "šachta", "B1", "40.000", "540.000", "1030.000", "", "", "[bod]"},
  };
  ASSERT_EQ(host.list.rows.size(), expected.size());
  for (std::size_t r = 0; r < expected.size(); ++r) EXPECT_EQ(Shown(static_cast<int>(r)), expected[r]) << r;
  // The hidden cells name each row's record: sewer, index in its list, kind.
  EXPECT_EQ(host.list.rows[3][XYZ_COL_SEWER_INDEX], "0");
  EXPECT_EQ(host.list.rows[3][XYZ_COL_ENTRY_INDEX], "2");
  EXPECT_EQ(host.list.rows[3][XYZ_COL_KIND], "1");
  EXPECT_EQ(host.list.rows[7][XYZ_COL_SEWER_INDEX], "1");
  EXPECT_EQ(host.list.rows[5][XYZ_COL_KIND], "2");

  // 2 cm more between A1 and A2 by station is beyond the 5 cm (and the 30 m on to the route point
  // now agree); no sewer needs to be selected.
  Points(0)[1].station = 30.06;
  S(0).selected = 0;
  panel.OnUpdate();
  EXPECT_EQ(Cell(Row("A", "30.060"), XYZ_COL_MARK), "***");
  EXPECT_EQ(Cell(Row("A", "60.100"), XYZ_COL_MARK), "");
  EXPECT_EQ(host.list.rows.size(), expected.size());
  // A click into any cell but "[bod]" only selects its row.
  panel.OnListClick(2, 2, XYZ_COL_Y);
  EXPECT_EQ(host.list.current, 2);
  EXPECT_TRUE(sitePlan.asked.empty());
  EXPECT_EQ(hostMessages.MessageTexts(), std::vector<std::string>{});
}

TEST_F(XyzCorrectionsPanel, RoutePointsSharingAStationAreEachListed) {
  // Only a point's station hides a route point: two route points at one station are two rows.
  Route(0).insert(Route(0).begin() + 3, RouteAt(60.1, 1061, 500));
  panel.OnUpdate();
  int rows = 0;
  for (const auto& cells : host.list.rows) rows += cells[XYZ_COL_STATION] == "60.100" && cells[XYZ_COL_LIST] == "trasa";
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(host.list.rows.size(), 9u);
}

TEST_F(XyzCorrectionsPanel, TheAnswerGoesToTheRecordAskedForEvenWhenTheListChanged) {
  AskPoint(Row("A", "60.100"));
  ASSERT_EQ(sitePlan.asked.size(), 1u);
  EXPECT_EQ(sitePlan.asked[0], (std::array<std::intptr_t, 3>{UWM_SITEPLAN_GET_POINT, 0, 80}));
  EXPECT_EQ(theApp.m_pointRequester, &host.window);
  ASSERT_TRUE(panel.PendingRequest().has_value());
  EXPECT_EQ(panel.PendingRequest()->kind, XYZ_KIND_ROUTE);
  EXPECT_EQ(panel.PendingRequest()->index, 2);

  // Meanwhile a route point comes in before it: its row and its index move.
  Route(0).insert(Route(0).begin() + 1, RouteAt(10, 0, 0));
  panel.OnUpdate();
  Answer({"1060,5", "501.25", "252"});
  ExpectXyz(Route(0)[3].y, Route(0)[3].x, Route(0)[3].z, 1060.5, 501.25, 252);
  ExpectXyz(Route(0)[1].y, Route(0)[1].x, Route(0)[1].z, 0, 0, 0);
  EXPECT_EQ(UndoSteps(), 1);
  EXPECT_EQ(Cell(Row("A", "60.100"), XYZ_COL_X), "1060.500");
  EXPECT_FALSE(panel.PendingRequest().has_value());
  // A second answer nobody asked for changes nothing.
  Answer({"1", "2", "3"});
  EXPECT_EQ(Route(0)[3].y, 1060.5);
  EXPECT_EQ(UndoSteps(), 1);
  EXPECT_EQ(hostMessages.MessageTexts(), std::vector<std::string>{});
}

TEST_F(XyzCorrectionsPanel, AManholeAnswerReachesTheJoinedSewerAndTheRoutePoints) {
  AskPoint(Row("A", "30.040"));
  Answer({"1031", "499", "251.5"});
  const auto& a2 = Points(0)[1];
  ExpectXyz(a2.y, a2.x, a2.z, 1031, 499, 251.5);
  // B's first point is the same manhole, and its route point there follows.
  ExpectXyz(Points(1)[0].y, Points(1)[0].x, Points(1)[0].z, 1031, 499, 251.5);
  ExpectXyz(Route(1)[0].y, Route(1)[0].x, Route(1)[0].z, 1031, 499, 251.5);
  // A's route point 0.5 mm past A2 is within the millimetre: it takes them too.
  ExpectXyz(Route(0)[1].y, Route(0)[1].x, Route(0)[1].z, 1031, 499, 251.5);
  EXPECT_EQ(UndoSteps(), 1);

  // A crossing takes its own coordinates only.
  AskPoint(Row("A", "90.100"));
  Answer({"1091", "501", "248"});
  const auto& c = (*S(0).crossings)[0];
  ExpectXyz(c.y, c.x, c.z, 1091, 501, 248);
  EXPECT_EQ(UndoSteps(), 2);
}

TEST_F(XyzCorrectionsPanel, AnAnswerForARecordThatIsGoneOrNotThreeNumbersIsRefused) {
  const std::string gone =
      "Záznam, pro který byl bod vyžádán (stoka A, staničení 90.100), již v síti není.\nSouřadnice nebyly zapsány.";
  const std::string notNumbers = "Bod z programu Darsen 8 nemá tři číselné souřadnice.\nSouřadnice nebyly zapsány.";
  struct Case {
    const char* what;
    std::function<void()> meanwhile;
    std::vector<std::string> fields;
    std::vector<std::string> messages;
  };
  const std::vector<Case> cases = {
      {"crossing deleted", [this] { S(0).crossings->clear(); }, {"1", "2", "3"}, {gone}},
      {"crossing moved", [this] { (*S(0).crossings)[0].station = 95; }, {"1", "2", "3"}, {gone}},
      {"sewer renamed", [this] { platform::SetFixedText(S(0).name, "A-nová"); }, {"1", "2", "3"}, {gone}},
      {"two fields", {}, {"1", "2"}, {notNumbers}},
      {"a text", {}, {"1", "sever", "3"}, {notNumbers}},
      {"no field", {}, {}, {}},
  };
  for (const Case& c : cases) {
    Use(Network());
    AskPoint(Row("A", "90.100"));
    ASSERT_TRUE(panel.PendingRequest().has_value()) << c.what;
    if (c.meanwhile) c.meanwhile();
    Answer(c.fields);
    EXPECT_EQ(hostMessages.MessageTexts(), c.messages) << c.what;
    EXPECT_EQ(UndoSteps(), 0) << c.what;
    if (!S(0).crossings->empty()) {
      EXPECT_EQ((*S(0).crossings)[0].y, 1090) << c.what;
    }
    EXPECT_FALSE(panel.PendingRequest().has_value()) << c.what;
  }
}

TEST_F(XyzCorrectionsPanel, WithoutTheSitePlanProgramNothingIsAsked) {
  theApp.m_findSitePlanWindow = nullptr;
  AskPoint(Row("A", "60.100"));
  EXPECT_EQ(hostMessages.MessageTexts(), std::vector<std::string>{"Program Darsen 8 nenastartoval."});
  EXPECT_FALSE(panel.PendingRequest().has_value());
  EXPECT_EQ(theApp.m_pointRequester, nullptr);
  EXPECT_TRUE(theApp.m_hiddenPanels.empty());
}

TEST_F(XyzCorrectionsPanel, ExportReadsBack) {
  theApp.m_legendTexts.assign(140, "");
  const char* header[] = {"Stoka", "Seznam", "Objekt", "Staničení", "Y", "X", "Z"};
  for (std::size_t i = 0; i < 7; ++i) theApp.m_legendTexts[130 + i] = header[i];
  TempFolder out;
  hostMessages.files = {out / "xyz.xls", out / "xyz.slk"};
  panel.OnExportXls();
  panel.OnExportXls();
  const std::vector<std::vector<std::string>> expected = {
      {"Stoka", "Seznam", "Objekt", "Staničení", "Y", "X", "Z"},
      {"A", "šachta", "A1", "0", "500", "1000", "250"},
      {"A", "šachta", "A2", "30.04", "500", "1030", ""},
      {"A", "trasa", "", "30.0405", "", "", ""},
      {"A", "trasa", "", "60.1", "500", "1060", ""},
      {"A", "trasa", "", "80", "", "1080", ""},
      {"A", "křížení", "vodovod", "90.1", "500", "1090", ""},
      {"B", "šachta", "A2", "0", "500", "1030", ""},
      {"B", "šachta", "B1", "40", "540", "1030", ""},
  };
  ExpectReadBack(out / "xyz.xls", {"xlrd", "libreoffice"}, expected);
  // SYLK names no code page: Gnumeric reads it; the Czech letters are checked in the bytes.
  ExpectReadBack(out / "xyz.slk", {"gnumeric"}, expected, {3, 4, 5});
  EXPECT_NE(testing_support::ReadFileBytes(out / "xyz.slk").find("K\"k\xF8\xED\x9E" "en\xED\""), std::string::npos);
  EXPECT_EQ(hostMessages.MessageTexts(), std::vector<std::string>{});
}

}  // namespace
