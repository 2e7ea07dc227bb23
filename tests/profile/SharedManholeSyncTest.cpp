// The synchronisation of shared manholes on the sample network: what every pass changes and the
// line it logs, a run over unchanged data that changes and logs nothing, the junction checks,
// and the end of a run in the view (refresh, modified flag, the log window).
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "app/Messages.h"
#include "app/SewerTree.h"
#include "app/ZelvarDoc.h"
#include "platform/Text.h"
#include "profile/AgentLog.h"
#include "profile/SharedManholeSync.h"
#include "ProfileTestSupport.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHost.h"

using namespace fixtures;

namespace {

// The lines a first run writes on the sample network: the branches' first points take the
// trunk's outflow levels, B's first route point the trunk's UT at A2.
const char* const kSampleFirstRun =
    "B / A2         \tUT\t0.000 -> 283.300\r\n"
    "B / A2         \todtok\t278.600 -> 278.300\r\n"
    "D / P1         \todtok\t0.000 -> 278.740\r\n"
    "C / A3         \todtok\t279.000 -> 278.940\r\n"
    "E / B1         \todtok\t279.100 -> 279.000\r\n";

std::string RunOnce() {
  SharedManholeSync run;
  run.Run();
  return run.log;
}

class SharedManholeSyncTest : public ::testing::Test {
 protected:
  testing_support::ScriptedHost host;
  ModelScope model{SampleNetwork()};
  // Brings the sample network into agreement first, so that a test sees only its own change.
  void Settle() { RunOnce(); }
};

}  // namespace

TEST_F(SharedManholeSyncTest, FirstRunOnTheSampleNetworkThenNothingMore) {
  SharedManholeSync first;
  first.Run();
  EXPECT_TRUE(first.changed);
  EXPECT_TRUE(first.logged);
  EXPECT_EQ(first.log, kSampleFirstRun);
  EXPECT_DOUBLE_EQ(model.points(kBranchB)[0].outflowLevel, 278.30);
  EXPECT_DOUBLE_EQ(model.route(kBranchB)[0].ut, 283.3);
  EXPECT_NEAR(model.points(kSideD)[0].outflowLevel, 278.74, 1e-9);

  // Unchanged data: nothing changes and nothing is logged.
  SharedManholeSync second;
  second.Run();
  EXPECT_FALSE(second.changed);
  EXPECT_FALSE(second.logged);
  EXPECT_EQ(second.log, "");
}

TEST_F(SharedManholeSyncTest, NetworkWithoutJunctionsGivesNothing) {
  SewerArray lone;
  lone.push_back(SampleNetwork()[kTrunkA]);
  lone.push_back(SewerWithPoints("X", 3));
  ModelScope scope(std::move(lone));
  SharedManholeSync run;
  run.Run();
  EXPECT_FALSE(run.changed);
  EXPECT_FALSE(run.logged);
}

TEST_F(SharedManholeSyncTest, EachAttributeOfTheParentsPointIsCopiedWithItsLine) {
  Settle();
  struct Case {
    const char* what;
    std::function<void(SKLADBA_SACHTA& parent, SKLADBA_SACHTA& member)> change;
    const char* line;
    std::function<bool(const SKLADBA_SACHTA& member)> check;
  } cases[] = {
      {"cover level", [](auto& p, auto&) { platform::SetFixedText(p.coverLevel, "284.10"); },
       "B / A2         \tpoklop\t -> 284.10\r\n",
       [](const auto& m) { return platform::FixedTextUtf8(m.coverLevel) == "284.10"; }},
      {"diameter", [](auto& p, auto&) { p.diameter = 1200; }, "B / A2         \tprůměr\t1000 -> 1200\r\n",
       [](const auto& m) { return m.diameter == 1200; }},
      {"symbol", [](auto&, auto& m) { m.symbol = 4; }, "B / A2         \tSymbo DPUV\t4 -> 0\r\n",
       [](const auto& m) { return m.symbol == 0; }},
      {"symbol text", [](auto& p, auto&) { platform::SetFixedText(p.symbolText, "DP 2"); },
       "B / A2         \tSymbol DPUV Text\t -> DP 2\r\n",
       [](const auto& m) { return platform::FixedTextUtf8(m.symbolText) == "DP 2"; }},
      {"cover line", [](auto& p, auto&) { p.elevationLine = u'U'; },
       "B / A2         \tPřevýšení poklopu k linii\tT -> U\r\n", [](const auto& m) { return m.elevationLine == u'U'; }},
      {"cover kind", [](auto& p, auto&) { p.cover = u'M'; }, "B / A2         \tPoklop / Mříž\tP -> M\r\n",
       [](const auto& m) { return m.cover == u'M'; }},
      {"no cover", [](auto& p, auto&) { p.cover = 0; }, "B / A2         \tPoklop / Mříž\tP -> \r\n",
       [](const auto& m) { return m.cover == 0; }},
      {"outflow", [](auto& p, auto&) { p.outflowLevel = 278.25; }, "B / A2         \todtok\t278.300 -> 278.250\r\n",
       [](const auto& m) { return std::fabs(m.outflowLevel - 278.25) < 1e-9; }},
      {"within a millimetre", [](auto&, auto& m) { m.outflowLevel = 278.3009; }, "",
       [](const auto& m) { return m.outflowLevel == 278.3009; }},
  };
  for (const Case& c : cases) {
    ModelScope scope(SampleNetwork());
    Settle();
    c.change(scope.points(kTrunkA)[kA2], scope.points(kBranchB)[0]);
    SharedManholeSync run;
    run.Run();
    EXPECT_EQ(run.log, c.line) << c.what;
    EXPECT_EQ(run.changed, *c.line != 0) << c.what;
    EXPECT_TRUE(c.check(scope.points(kBranchB)[0])) << c.what;
  }
}

TEST_F(SharedManholeSyncTest, RouteLevelsOfTheHangingSewer) {
  Settle();
  // No route point at the first point's station: one is inserted in its place with the parent's
  // terrain, unlogged; the UT step then logs from 0 (the parent's UT differs from its terrain),
  // the HTU step does not (the parent's HTU is its terrain at A2).
  auto& route = model.route(kBranchB);
  route.erase(route.begin());
  route.insert(route.begin(), RoutePoint(-5, 282.5));
  SharedManholeSync run;
  run.Run();
  EXPECT_EQ(run.log, "B / A2         \tUT\t0.000 -> 283.300\r\n");
  ASSERT_EQ(route.size(), 3u);
  EXPECT_EQ(route[1].station, 0.0);
  EXPECT_DOUBLE_EQ(route[1].terrain, 283.0);
  EXPECT_DOUBLE_EQ(route[1].ut, 283.3);
  EXPECT_EQ(route[1].htu, 0.0);

  // An existing route point with another terrain and HTU: both logged and taken over where the
  // parent has an HTU of its own (A's HTU runs 10..20 m; move B onto A's point at 20 m).
  ModelScope other(SampleNetwork());
  other.points(kTrunkA)[kA2].station = 20;
  RunOnce();
  other.route(kBranchB)[0].terrain = 281.0;
  other.route(kBranchB)[0].htu = 280.0;
  SharedManholeSync second;
  second.Run();
  EXPECT_EQ(second.log,
            "B / A2         \tterén\t281.000 -> 282.000\r\n"
            "B / A2         \tHTU\t280.000 -> 281.400\r\n");
}

TEST_F(SharedManholeSyncTest, SiblingsOnOneJunctionBothFollowTheParent) {
  auto second = Sewer("F", kTrunkA, kA2, u'P');
  *second.route = {RoutePoint(0, 283.0), RoutePoint(25, 284.0)};
  *second.points = {Manhole("A2", 0, 278.70), ReachManhole("F1", 25, 279.0, 0, 200, 0, 0, "")};
  model.sewers().push_back(second);
  const std::string log = RunOnce();
  EXPECT_NE(log.find("B / A2         \todtok\t278.600 -> 278.300\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("F / A2         \todtok\t278.700 -> 278.300\r\n"), std::string::npos) << log;
  EXPECT_DOUBLE_EQ(model.points(5)[0].outflowLevel, 278.30);
}

TEST_F(SharedManholeSyncTest, HouseConnectionDnBetweenTheConnectionAndTheSewerOnIt) {
  Settle();
  // Pass 2: the connection's DN goes to the first reach of the sewer hanging on it.
  model.points(kTrunkA)[kP1].connectionDn = 200;
  EXPECT_EQ(RunOnce(),
            "D / D1         \tDN materiálu\t150 -> 200 (P1 DN zadaný na rodičovské stoce na panelu Přípojky)\r\n");
  EXPECT_EQ(model.points(kSideD)[1].dn, 200);
  // Pass 3: a connection without a DN takes the reach's.
  model.points(kTrunkA)[kP1].connectionDn = 0;
  model.points(kSideD)[1].dn = 150;
  EXPECT_EQ(RunOnce(), "D / D1         \tDN přípojky\t0 -> 150\r\n");
  EXPECT_EQ(model.points(kTrunkA)[kP1].connectionDn, 150);
  EXPECT_EQ(RunOnce(), "");
}

TEST_F(SharedManholeSyncTest, ConnectionWithoutDnGivesNoDnToTheSewerThatComesFirst) {
  // D moves before the trunk in the model: its first point (a connection with a DN) starts the
  // group, whose source is the trunk's connection without a DN. The reach keeps its DN, and
  // the connection takes it over in pass 3.
  Settle();
  auto& sewers = model.sewers();
  model.points(kTrunkA)[kP1].connectionDn = 0;
  model.points(kSideD)[0].connectionDn = 150;
  std::swap(sewers[0], sewers[3]);
  for (auto& s : sewers) {
    if (s.parentSewer == 0) s.parentSewer = 3;
    else if (s.parentSewer == 3) s.parentSewer = 0;
  }
  for (auto& s : sewers) s.selected = 0;
  sewers[3].selected = 1;
  const std::string log = RunOnce();
  EXPECT_EQ(sewers[0].points->at(1).dn, 150);
  EXPECT_EQ(sewers[3].points->at(kP1).connectionDn, 150);
  EXPECT_EQ(log, "D / D1         \tDN přípojky\t0 -> 150\r\n");
}

TEST_F(SharedManholeSyncTest, ManholeTypeAndObjectKind) {
  Settle();
  model.points(kTrunkA)[kA2].type = 3;
  EXPECT_EQ(RunOnce(), "B / A2         \tTyp šachty -> 3\r\n");
  EXPECT_EQ(model.points(kBranchB)[0].type, 3);

  // A sewer hanging on a house connection whose first point is a manhole; a sewer without
  // points before it does not stop the pass, an empty name is "[?]".
  model.points(kSideD)[0].kind = KIND_MANHOLE;
  model.points(kSideD)[0].type = 0;
  platform::SetFixedText(model.sewer(kSideD).name, "");
  model.sewers().insert(model.sewers().begin() + 1, Sewer("prázdná", 7, 0));
  for (auto& s : model.sewers())
    if (s.parentSewer >= 1 && s.parentSewer != 7) ++s.parentSewer;
  const std::string log = RunOnce();
  EXPECT_NE(log.find("Oprava nesouladu typu objektu ve schématu a na stoce [?], na šachtě P1.\r\n"), std::string::npos)
      << log;
  EXPECT_EQ(model.points(kSideD + 1)[0].kind, KIND_CONNECTION);
}

TEST_F(SharedManholeSyncTest, ChannelGeometryOfTheBottomCheck) {
  struct Case {
    int dnA, dnB;
    double d, l;
  } cases[] = {{300, 300, 90, 212.13}, {300, 300, 135, 162.36}, {300, 300, 45, 391.97}, {400, 300, 90, 250.0}};
  for (const Case& c : cases) EXPECT_NEAR(ChannelMeetDistance(c.dnA, c.dnB, c.d), c.l, 0.01) << c.d;
  EXPECT_TRUE(std::isinf(ChannelMeetDistance(300, 300, 0)));

  struct Angle {
    const char16_t* text;
    double value;
  } angles[] = {{u"95", 95}, {u"  -12.5x", -12.5}, {u"+7.25.3", 7.25}, {u"", 0}, {u"abc", 0}, {u"1e3", 1}};
  for (const Angle& a : angles) {
    char16_t text[20] = {};
    std::u16string_view(a.text).copy(text, 19);
    EXPECT_DOUBLE_EQ(AngleTextValue(text), a.value);
  }
}

TEST_F(SharedManholeSyncTest, ManholeBottomWarningAndItsGuards) {
  Settle();
  auto& a2 = model.points(kTrunkA)[kA2];
  auto& b0 = model.points(kBranchB)[0];
  platform::SetFixedText(a2.angle, "0");
  platform::SetFixedText(b0.angle, "90");
  b0.dn = 300;
  // DN 300 at a right angle: the channels meet 212 mm from the centre; a manhole of 1000 mm
  // holds them.
  EXPECT_EQ(RunOnce(), "");
  a2.diameter = 400;
  const char* warning = "Zkontrolujte dno šachty A2 s ohledem na úhly a DN potrubí.\r\n";
  EXPECT_EQ(RunOnce(), std::string("B / A2         \tprůměr\t1000 -> 400\r\n") + warning);

  // Straight through (179 to 181 degrees): never warned about.
  platform::SetFixedText(b0.angle, "180.5");
  EXPECT_EQ(RunOnce(), "");
  // A drop of at least the DN: not examined.
  platform::SetFixedText(b0.angle, "90");
  b0.inflowLevel = 278.70;
  EXPECT_EQ(RunOnce(), "");
  b0.inflowLevel = 0;

  // The log window's last line holds the warning: not written under itself.
  SharedManholeSync guarded([&] { return std::string(warning, std::strlen(warning) - 2); });
  guarded.Run();
  EXPECT_EQ(guarded.log, "");
  // A finding of the previous run that still holds is not written again; gone and back, it is.
  std::vector<std::string> reported;
  SharedManholeSync first({}, &reported);
  first.Run();
  EXPECT_EQ(first.log, warning);
  SharedManholeSync again({}, &reported);
  again.Run();
  EXPECT_FALSE(again.logged);
  a2.diameter = 1000;
  b0.diameter = 1000;
  SharedManholeSync gone({}, &reported);
  gone.Run();
  EXPECT_TRUE(reported.empty());
  a2.diameter = 400;
  SharedManholeSync back({}, &reported);
  back.Run();
  EXPECT_NE(back.log.find(warning), std::string::npos);
}

TEST_F(SharedManholeSyncTest, CrossingProtectionZones) {
  SewerArray one;
  auto s = Sewer("K");
  *s.route = {RoutePoint(0, 303.0), RoutePoint(100, 303.0)};
  *s.points = {ReachManhole("K1", 0, 299.00, 0, 300, 50, 0, ""), ReachManhole("K2", 100, 299.00, 0, 300, 50, 0, "")};
  auto crossing = ZeroRecord<SKLADBA_KRIZENI>();
  crossing.station = 50;
  platform::SetFixedText(crossing.level, "300.00");
  crossing.dn = 200;
  crossing.protectionZone = 500;
  s.crossings->push_back(crossing);
  one.push_back(s);
  ModelScope scope(std::move(one));
  // Zone 299.50 .. 300.70, the pipe's outside 298.95 .. 299.35: clear of it.
  EXPECT_EQ(RunOnce(), "");
  // Invert 299.30: its outer top 299.65 enters the zone.
  for (auto& p : scope.points(0)) p.outflowLevel = 299.30;
  EXPECT_EQ(RunOnce(), "Kolize v ochr. pásmu křížení: stoka K, staničení 50.000.\r\n");
  // Without a protection zone nothing is reported.
  scope.sewer(0).crossings->at(0).protectionZone = 0;
  EXPECT_EQ(RunOnce(), "");
}

TEST_F(SharedManholeSyncTest, LabelsAreFifteenCharacters) {
  auto sewer = Sewer("Stoka s dlouhým názvem");
  auto point = Manhole("Š1", 0);
  EXPECT_EQ(MemberLabel(sewer, point), "Stoka s dlouhým");
  auto shortSewer = Sewer("Š");
  EXPECT_EQ(MemberLabel(shortSewer, point), "Š / Š1         ");
}

TEST_F(SharedManholeSyncTest, RoutePointOrItsPlace) {
  CArray<SKLADBA_TRASA> route = {RoutePoint(0, 1), RoutePoint(10, 1), RoutePoint(20, 1)};
  int low = 0, high = 0, probe = 0;
  EXPECT_EQ(FindRoutePointOrInsertIndex(route, 10, low, high, probe), 1);
  EXPECT_EQ(FindRoutePointOrInsertIndex(route, 15, low, high, probe), -1);
  EXPECT_EQ(low, 2);
  EXPECT_EQ(FindRoutePointOrInsertIndex(route, 25, low, high, probe), -1);
  EXPECT_EQ(low, 3);
  CArray<SKLADBA_TRASA> empty;
  EXPECT_EQ(FindRoutePointOrInsertIndex(empty, 5, low, high, probe), -1);
  EXPECT_EQ(low, 0);
}

// The index of the junctions answers as the searches over the whole model do.
TEST(JunctionIndexTest, GroupsAreThoseOfTheWholeModelSearch) {
  std::mt19937 random(17);
  for (int trial = 0; trial < 20; ++trial) {
    SewerArray sewers;
    const int count = 2 + static_cast<int>(random() % 30);
    for (int i = 0; i < count; ++i) {
      const int points = static_cast<int>(random() % 4);
      // Links to earlier sewers, to nothing, to points that do not exist, to the sewer itself.
      int parent = i == 0 ? -1 : static_cast<int>(random() % (count + 2)) - 1;
      int point = parent < 0 ? -1 : static_cast<int>(random() % 5);
      sewers.push_back(SewerWithPoints(("S" + std::to_string(i)).c_str(), points, parent, point));
    }
    JunctionIndex index(sewers);
    for (int s = 0; s < count; ++s) {
      for (int p = 0; p < 5; ++p) {
        CArray<SKLADBA_ZAVISLOST> slow, fast;
        CZelvarApp::CollectSewersAtManhole(sewers, p, s, slow);
        CollectSewersAtManhole(sewers, index, p, s, fast);
        ASSERT_EQ(slow.size(), fast.size()) << trial << " " << s << " " << p;
        for (std::size_t k = 0; k < slow.size(); ++k) {
          EXPECT_EQ(slow[k].sewer, fast[k].sewer);
          EXPECT_EQ(slow[k].point, fast[k].point);
        }
      }
    }
  }
}

// ---------------------------------------------------------------- the end of a run in the view

using profile_test::ProfileTest;

class SyncInTheView : public ProfileTest {};

TEST_F(SyncInTheView, ARunThatChangesRefreshesMarksModifiedAndLogsIntoTheWindow) {
  ModelScope model(SampleNetwork());
  CZelvarDoc doc;
  theApp.m_pDocument = &doc;
  CAgentDlg* opened = nullptr;
  int opens = 0;
  view.hooks.openAgentLog = [&]() -> platform::Window* {
    ++opens;
    opened = new CAgentDlg;
    opened->OnInitDialog();
    return opened;
  };
  view.OnTimer(kTimerSharedManholes.id);
  EXPECT_TRUE(doc.IsModified());
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(theApp.m_pAgentDlg, opened);
  EXPECT_EQ(opened->m_text, CAgentDlg::Header() + kSampleFirstRun);
  // Nothing more to do: the document stays as saved, the window as it is.
  doc.SetModifiedFlag(false);
  view.OnTimer(kTimerSharedManholes.id);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(opens, 1);
  EXPECT_EQ(opened->m_text, CAgentDlg::Header() + kSampleFirstRun);
  // The option off: no run.
  theApp.m_programParams.m_checkSharedManholes = 0;
  model.points(kBranchB)[0].outflowLevel = 270;
  view.OnTimer(kTimerSharedManholes.id);
  EXPECT_EQ(model.points(kBranchB)[0].outflowLevel, 270);
  delete opened;
  EXPECT_EQ(theApp.m_pAgentDlg, nullptr);
  theApp.m_pDocument = nullptr;
}
