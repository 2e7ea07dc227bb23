// Level and depth queries on the sample network (tests/support/ModelFixtures.h) and on small
// sewers built for one edge. Expected values are worked out by hand from the levels of the
// fixtures; the tolerances are 0.0001 m for a hit on a station and 0.001 m for the lower end of
// a pipe reach.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "app/LevelQueries.h"
#include "platform/Text.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHost.h"

using namespace fixtures;
using testing_support::ScriptedHost;

namespace {

struct LevelCase {
  char16_t line;
  double station;
  bool ok;
  double level;   // expected; 0.0 after a failure
};

void ExpectLevels(int sewer, const std::vector<LevelCase>& cases) {
  for (const auto& c : cases) {
    double level = -1.0;
    EXPECT_EQ(theApp.InterpolateLevel(sewer, c.line, c.station, level), c.ok)
        << static_cast<char>(c.line) << " at " << c.station;
    EXPECT_NEAR(level, c.level, 1e-9) << static_cast<char>(c.line) << " at " << c.station;
  }
}

// Manholes A (0, outflow 99.9, inflow 100.0) and B (50, outflow 101.0).
SewerArray TwoManholes() {
  auto s = Sewer("S");
  *s.points = {Manhole("A", 0, 99.9, 100.0), Manhole("B", 50, 101.0)};
  s.selected = 1;
  return SewerArray{s};
}

}  // namespace

TEST(LevelQueries, TerrainLine) {
  ModelScope model(SampleNetwork());
  ExpectLevels(kTrunkA, {
                            {u'T', 5, true, 280.5},
                            {u'T', 10, true, 281.0},
                            {u'T', 10.00005, true, 281.0},   // within 0.0001 of the point
                            {u'T', 70, true, 287.0},
                            {u'T', 80, true, 288.0},
                            {u'T', 80.00009, true, 288.0},
                            {u'T', 80.5, false, 0.0},        // no upper point
                            {u'T', -1, false, 0.0},          // no lower point
                        });
}

TEST(LevelQueries, GradingLinesExistOnlyInsideTheirStretches) {
  ModelScope model(SampleNetwork());
  ExpectLevels(kTrunkA, {
                            // HTU from 'Z' at 10 to 'K' at 20.
                            {u'H', 15, true, 281.0},
                            {u'H', 10, true, 280.6},
                            {u'H', 20, true, 281.4},         // the 'K' point belongs to the stretch
                            {u'H', 19.99995, true, 281.4},
                            {u'H', 25, true, 282.5},         // T of 20 and 30
                            {u'H', 5, true, 280.5},          // T of 0 and 10
                            // UT from 'Z' at 30 to 'K' at 50, with a point at 40 in between.
                            {u'U', 35, true, 283.7},
                            {u'U', 45, true, 284.8},
                            {u'U', 50, true, 285.5},
                            {u'U', 55, true, 285.5},         // T of 50 and 60
                            {u'U', 25, true, 282.5},         // T: the stretch starts at 30
                            {u'U', 15, true, 281.5},
                            {u'X', 15, false, 0.0},          // no such line
                        });
}

TEST(LevelQueries, RoutePointsWithoutALevelArePassedOver) {
  auto s = Sewer("S");
  *s.route = {RoutePoint(0, 280), RoutePoint(10, 0), RoutePoint(20, 282), RoutePoint(30, -5), RoutePoint(40, 284)};
  ModelScope model(SewerArray{s});
  ExpectLevels(0, {
                      {u'T', 10, true, 281.0},
                      {u'T', 5, true, 280.5},
                      {u'T', 30, true, 283.0},
                      {u'H', 10, true, 281.0},
                  });
}

// A run of queries along a line gives every level bit for bit as a query of its own would, on
// generated routes: stations rising, repeated and within the tolerance of each other, points
// without a level, stretch marks, and queries rising, repeated, near points and falling back.
TEST(LevelQueries, ARunOfQueriesAlongALineGivesTheLevelsOfSingleQueries) {
  std::mt19937 random(29);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 200; ++round) {
    auto s = Sewer("S");
    double station = pick(3) - 1.0;
    for (int i = 0, n = 1 + pick(40); i < n; ++i) {
      const char16_t marks[] = {0, 0, u'Z', u'K'};
      const double step[] = {0.0, 0.00005, 0.0001, 0.00015, 0.7, 5.0, 12.5};
      station += step[pick(7)];
      const auto level = [&] { return pick(5) == 0 ? -pick(2) * 1.0 : 280.0 + pick(100) * 0.01; };
      s.route->push_back(RoutePoint(station, level(), level(), level(), marks[pick(4)], marks[pick(4)]));
    }
    ModelScope model(SewerArray{s});
    const auto& route = *theApp.m_sewers[0].route;
    for (char16_t line : {u'T', u'H', u'U'}) {
      CZelvarApp::LineLevelScan scan;
      double x = route.front().station - 1.0;
      for (int q = 0; q < 60; ++q) {
        const double moves[] = {0.0, 0.00004, 0.0001, 0.3, 2.0, -0.5, -20.0};
        const std::size_t near = static_cast<std::size_t>(pick(static_cast<int>(route.size())));
        x = pick(4) == 0 ? route[near].station + (pick(3) - 1) * 0.00009 : x + moves[pick(7)];
        double single = -1.0, scanned = -2.0;
        const bool ok = theApp.InterpolateLevel(0, line, x, single);
        EXPECT_EQ(theApp.InterpolateLevel(0, line, x, scanned, scan), ok);
        EXPECT_EQ(std::memcmp(&single, &scanned, sizeof single), 0)
            << "round " << round << ", line " << static_cast<char>(line) << ", station " << x << ": " << single
            << " against " << scanned;
      }
    }
  }
}

TEST(LevelQueries, PipeBottomLine) {
  {
    ModelScope model(TwoManholes());
    ExpectLevels(0, {
                        {u'P', 25, true, 100.5},
                        {u'P', 0, true, 99.9},          // a manhole's station: its outflow level
                        {u'P', 0.00005, true, 99.9},    // within 0.0001
                        {u'P', 0.0005, true, 100.0},    // within 0.001 beyond: its inflow level
                        {u'P', 0.0015, true, 100.0 + 1.0 * 0.0015 / 50},
                        {u'P', 50, true, 101.0},
                        {u'P', 49.9995, true, 101.0},   // 0.0005 before B: B itself is the lower end
                        {u'P', 50.0002, false, 0.0},
                        {u'P', -0.5, false, 0.0},
                    });
  }
  ModelScope model(SampleNetwork());
  ExpectLevels(kTrunkA, {
                            {u'P', 15, true, 278.15},
                            {u'P', 30, true, 278.30},
                            {u'P', 30.0005, true, 278.40},    // the drop manhole's inflow
                            {u'P', 40, true, 278.50},
                            {u'P', 45, true, 278.55},         // the tank's station
                            // Inside the tank (45..51): between A2 (30, 278.40) and A3 (80, 278.94).
                            {u'P', 48, true, 278.40 + 0.54 * 18 / 50},
                            {u'P', 51, true, 278.65},         // the tank end: its inflow level
                            {u'P', 60, true, 278.74},         // the house connections take no part
                            {u'P', 79.6, true, 278.936},
                            {u'P', 80, true, 278.94},
                            {u'P', 80.5, false, 0.0},
                        });
}

TEST(LevelQueries, PipeBottomLineSkipsOtherKindsAndUsesATanksInflowWithoutOutflow) {
  auto s = Sewer("S");
  auto odd = Manhole("X", 20, 500.0);
  odd.kind = 5;
  auto tank = Tank("N", 30, 0.0, 101.0, 1, 1, 0);   // no outflow level: its inflow stands in
  *s.points = {Manhole("A", 0, 100.0), odd, tank, Manhole("B", 52, 102.0)};
  ModelScope model(SewerArray{s});
  ExpectLevels(0, {
                      {u'P', 20, true, 100.0 + 1.0 * 20 / 30},
                      {u'P', 30, true, 101.0},
                      {u'P', 42, true, 101.5},   // from the tank end 32 (101.0) to 52 (102.0)
                  });
}

TEST(LevelQueries, FailedQueriesOfTheSelectedSewer) {
  ScriptedHost host;
  ModelScope model(SampleNetwork());
  double level = 0.0;
  EXPECT_TRUE(theApp.InterpolateLevel(-1, u'T', 5, level));
  EXPECT_NEAR(level, 280.5, 1e-9);
  model.sewer(kTrunkA).selected = 0;
  level = 7.0;
  EXPECT_FALSE(theApp.InterpolateLevel(-1, u'T', 5, level));
  EXPECT_EQ(level, 0.0);
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Není selektovaná žádná stoka"});
  EXPECT_FALSE(theApp.InterpolateLevel(5, u'T', 5, level));
  double depth = 0.0;
  EXPECT_FALSE(theApp.GetTrenchDepthAt(-1, 15, depth));
  EXPECT_EQ(host.messages.size(), 2u) << "one message per query";
}

TEST(LevelQueries, PipeInvertFollowsASideSewerToItsHouseConnection) {
  ModelScope model(SampleNetwork());
  struct Case { int sewer; double station; bool ok; double level; };
  const Case cases[] = {
      {kTrunkA, 15, true, 278.15},
      {kBranchB, 20, true, 278.80},
      // D starts at the connection P1 (60 on the trunk, pipe 278.74, inflow 200 mm above it).
      {kSideD, 0, true, 278.94},
      {kSideD, 10, true, 279.12},   // from 278.94 at 0 to 279.30 at 20
      {kSideD, 20, true, 279.30},
      {kTrunkA, 90, false, 0},
      {kBranchB, 45, false, 0},     // the walk ends on the root's manhole without a level
      {kTrunkA, kNoStation, false, 0},
  };
  for (const auto& c : cases) {
    double level = -1;
    EXPECT_EQ(theApp.GetPipeInvertLevelAt(c.sewer, c.station, level), c.ok) << c.sewer << " at " << c.station;
    if (c.ok) {
      EXPECT_NEAR(level, c.level, 1e-9) << c.sewer << " at " << c.station;
    }
  }
  // The connection's own inflow level wins over the pipe level plus the height.
  model.points(kTrunkA)[kP1].connectionInflowLevel = 279.0;
  double level = 0;
  ASSERT_TRUE(theApp.GetPipeInvertLevelAt(kSideD, 10, level));
  EXPECT_NEAR(level, 279.15, 1e-9);
  // A side sewer whose first manhole has no level cannot be interpolated.
  model.points(kSideD)[1].outflowLevel = 0;
  EXPECT_FALSE(theApp.GetPipeInvertLevelAt(kSideD, 10, level));
}

TEST(LevelQueries, PipeInvertBeforeTheStartOfASideSewerFails) {
  ModelScope model(SampleNetwork());
  // D's first point lies at 5: a query at 2 would have no span between the start and itself
  // when the first point carries the level, so it fails instead of dividing by zero.
  model.points(kSideD)[0].station = 5;
  model.points(kSideD)[0].outflowLevel = 279.0;
  model.points(kSideD)[0].kind = KIND_CONNECTION;
  double level = 0;
  EXPECT_FALSE(theApp.GetPipeInvertLevelAt(kSideD, 2, level));
}

TEST(LevelQueries, SlopeOfTheReach) {
  ModelScope model(SampleNetwork());
  struct Case { int sewer; double station; bool ok; double slope; };
  const Case cases[] = {
      {kTrunkA, 15, true, 1.0},
      {kTrunkA, 30, true, 1.0},    // on a manhole: the reach that ends at it
      {kTrunkA, 40, true, 1.0},    // from A2's inflow 278.40 to the tank's outflow 278.55
      {kTrunkA, 60, true, 1.0},    // from the tank end 51 (278.65) to A3 (278.94)
      {kTrunkA, 45, false, 0},     // on the tank, its ends included
      {kTrunkA, 48, false, 0},
      {kTrunkA, 51, false, 0},
      {kTrunkA, 0, false, 0},      // no lower point
      {kTrunkA, 85, false, 0},     // no upper point
      {kSideD, 10, true, 1.8},     // from the parent's pipe at the connection: 278.94 to 279.30
      {kBranchB, 20, true, 1.0},
  };
  for (const auto& c : cases) {
    double slope = -99;
    EXPECT_EQ(theApp.GetPipeSlopeAt(c.sewer, c.station, slope), c.ok) << c.sewer << " at " << c.station;
    if (c.ok) {
      EXPECT_NEAR(slope, c.slope, 1e-9) << c.sewer << " at " << c.station;
    }
  }
  model.points(kBranchB)[1].outflowLevel = 278.2;
  double slope = 0;
  ASSERT_TRUE(theApp.GetPipeSlopeAt(kBranchB, 20, slope));
  EXPECT_NEAR(slope, -1.0, 1e-9);
}

TEST(LevelQueries, SectionLengthBeddingAndReachValues) {
  ModelScope model(SampleNetwork());
  struct Case {
    double station;
    bool lengthOk; double length;
    bool beddingOk; double bedding;
    int dn; double wall; const char* material;
  };
  const Case cases[] = {
      {15, true, 30, true, 0.10, 300, 0.020, "PVC"},
      {30, true, 30, true, 0.10, 300, 0.020, "PVC"},
      {40, true, 15, true, 0.15, 400, 0.025, "beton"},
      {45, true, 15, true, 0.15, 400, 0.025, "beton"},   // the tank's station is not inside it
      {48, true, 35, false, 0.0, 500, 0.030, "kamenina"},
      {51, true, 35, true, 0.20, 500, 0.030, "kamenina"},
      {60, true, 35, true, 0.20, 500, 0.030, "kamenina"},
      {0, false, 0, true, 0.10, 300, 0.020, "PVC"},     // the first point carries no reach length
      {90, false, 0, false, 0.0, 500, 0.030, "kamenina"},   // beyond the last manhole: its values
  };
  for (const auto& c : cases) {
    double length = -1, bedding = -1, wall = -1;
    int dn = -1;
    std::string material = "x";
    EXPECT_EQ(theApp.GetSectionLength(kTrunkA, c.station, length), c.lengthOk) << c.station;
    if (c.lengthOk) {
      EXPECT_NEAR(length, c.length, 1e-9) << c.station;
    }
    EXPECT_EQ(theApp.GetBeddingThicknessAt(kTrunkA, c.station, bedding), c.beddingOk) << c.station;
    EXPECT_EQ(bedding, c.bedding) << c.station;
    EXPECT_TRUE(theApp.GetPipeDnAt(kTrunkA, c.station, dn)) << c.station;
    EXPECT_EQ(dn, c.dn) << c.station;
    EXPECT_TRUE(theApp.GetPipeWallThicknessAt(kTrunkA, c.station, wall)) << c.station;
    EXPECT_NEAR(wall, c.wall, 1e-12) << c.station;
    EXPECT_TRUE(theApp.GetPipeMaterialAt(kTrunkA, c.station, material)) << c.station;
    EXPECT_EQ(material, c.material) << c.station;
  }
  // B1 has DN 250 but neither wall nor material.
  int dn = 0;
  double wall = 1;
  std::string material = "x";
  EXPECT_TRUE(theApp.GetPipeDnAt(kBranchB, 20, dn));
  EXPECT_EQ(dn, 250);
  EXPECT_FALSE(theApp.GetPipeWallThicknessAt(kBranchB, 20, wall));
  EXPECT_EQ(wall, 0.0);
  EXPECT_FALSE(theApp.GetPipeMaterialAt(kBranchB, 20, material));
  EXPECT_EQ(material, "");
}

TEST(LevelQueries, ReachValuesNeedTwoPointsAndBeddingCountsOtherKinds) {
  auto s = Sewer("S");
  *s.points = {ReachManhole("M", 0, 280, 0, 300, 10, 0.1, "PVC")};
  ModelScope model(SewerArray{s});
  int dn = -1;
  double wall = -1, bedding = -1, length = -1;
  std::string material;
  EXPECT_FALSE(theApp.GetPipeDnAt(0, 0, dn));
  EXPECT_EQ(dn, 0);
  EXPECT_FALSE(theApp.GetPipeWallThicknessAt(0, 0, wall));
  EXPECT_FALSE(theApp.GetPipeMaterialAt(0, 0, material));
  EXPECT_FALSE(theApp.GetBeddingThicknessAt(0, 0, bedding));
  EXPECT_FALSE(theApp.GetSectionLength(0, 0, length));
  // A point of another kind counts for the bedding (not a house connection), not for the DN.
  auto odd = ReachManhole("X", 20, 0, 0, 999, 99, 0.3, "x");
  odd.kind = 7;
  model.points(0).push_back(odd);
  model.points(0).push_back(ReachManhole("N", 40, 281, 0, 400, 20, 0.2, "beton"));
  EXPECT_TRUE(theApp.GetBeddingThicknessAt(0, 10, bedding));
  EXPECT_EQ(bedding, 0.3);
  EXPECT_TRUE(theApp.GetPipeDnAt(0, 10, dn));
  EXPECT_EQ(dn, 400);
  EXPECT_TRUE(theApp.GetSectionLength(0, 10, length));
  EXPECT_EQ(length, 40.0);
}

TEST(LevelQueries, SleeveOverTheStation) {
  auto s = Sewer("S");
  auto sleeve = [](double station, double length, int dn) {
    auto c = ZeroRecord<SKLADBA_CHRANICKA>();
    c.station = station;
    c.length = length;
    c.dn = dn;
    return c;
  };
  ModelScope model(SewerArray{s});
  int dn = -1;
  EXPECT_FALSE(theApp.GetSleeveDnAt(0, 12, dn));
  *model.sewer(0).sleeves = {sleeve(10, 5, 0), sleeve(20, 10, 400), sleeve(25, 10, 600)};
  struct Case { double station; bool ok; int dn; };
  for (const Case& c : {Case{12, true, 0}, Case{10, true, 0}, Case{15, true, 0}, Case{16, false, -1},
                        Case{27, true, 400}, Case{33, true, 600}, Case{36, false, -1}}) {
    dn = -1;
    EXPECT_EQ(theApp.GetSleeveDnAt(0, c.station, dn), c.ok) << c.station;
    EXPECT_EQ(dn, c.dn) << c.station;
  }
}

TEST(LevelQueries, CadastralEntryInForce) {
  auto s = Sewer("S");
  auto entry = [](double station, const char* text) {
    auto e = ZeroRecord<SKLADBA_KATASTR>();
    e.station = station;
    platform::SetFixedText(e.text, text);
    return e;
  };
  *s.cadastres = {entry(40, "K1"), entry(80, "K2")};
  *s.parcels = {entry(50, "P1")};
  *s.surfaces = {entry(30, "asfalt"), entry(60, "tráva")};
  ModelScope model(SewerArray{s});
  struct Case { double station; const char* cadastre; const char* parcel; const char* surface; };
  const Case cases[] = {
      {10, "K1", "P1", "asfalt"},
      {40, "K2", "P1", "tráva"},      // an entry's own station belongs to the next one
      {79.9, "K2", nullptr, nullptr},
      {80, nullptr, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SKLADBA_KATASTR e;
    EXPECT_EQ(theApp.GetCadastreEntryAt(0, c.station, e), c.cadastre != nullptr) << c.station;
    if (c.cadastre) {
      EXPECT_EQ(platform::FixedTextUtf8(e.text), c.cadastre);
    }
    EXPECT_EQ(theApp.GetParcelEntryAt(0, c.station, e), c.parcel != nullptr) << c.station;
    if (c.parcel) {
      EXPECT_EQ(platform::FixedTextUtf8(e.text), c.parcel);
    }
    EXPECT_EQ(theApp.GetSurfaceEntryAt(0, c.station, e), c.surface != nullptr) << c.station;
    if (c.surface) {
      EXPECT_EQ(platform::FixedTextUtf8(e.text), c.surface);
    }
  }
  SKLADBA_KATASTR e;
  EXPECT_FALSE(theApp.GetCadastreEntryAt(-1, 10, e)) << "no selected-sewer form";
  EXPECT_FALSE(theApp.GetCadastreEntryAt(1, 10, e));
}

TEST(LevelQueries, TrenchAndPipeBottomDepths) {
  ModelScope model(SampleNetwork());
  // At 15 on the trunk: invert 278.15; T 281.5, HTU 281.0, UT = T 281.5; bedding 0.10, wall 0.020.
  struct Case { int trenchRef; int pipeRef; bool ok; double trench; double pipe; };
  const Case cases[] = {
      {3, 13, true, 2.97, 2.85},    // the lowest line: HTU
      {0, 10, true, 3.47, 3.35},
      {1, 11, true, 2.97, 2.85},
      {2, 12, true, 3.47, 3.35},
      {7, 9, false, 0, 0},          // no such reference line
      {-1, 14, false, 0, 0},
  };
  for (const auto& c : cases) {
    model.sewer(kTrunkA).drawing.m_trenchDepthRef = c.trenchRef;
    model.sewer(kTrunkA).drawing.m_pipeDepthRef = c.pipeRef;
    double trench = -1, pipe = -1;
    EXPECT_EQ(theApp.GetTrenchDepthAt(kTrunkA, 15, trench), c.ok) << c.trenchRef;
    EXPECT_EQ(theApp.GetPipeBottomDepthAt(kTrunkA, 15, pipe), c.ok) << c.pipeRef;
    if (c.ok) {
      EXPECT_NEAR(trench, c.trench, 1e-9) << c.trenchRef;
      EXPECT_NEAR(pipe, c.pipe, 1e-9) << c.pipeRef;
    }
  }
  model.sewer(kTrunkA).drawing.m_pipeDepthRef = 12;
  double depth = 0;
  ASSERT_TRUE(theApp.GetPipeBottomDepthAt(kTrunkA, 35, depth));
  EXPECT_NEAR(depth, 283.7 - 278.45, 1e-9);
  // The side sewer: invert 279.12 at 10, T 286.5, no bedding (0) and no wall.
  ASSERT_TRUE(theApp.GetTrenchDepthAt(kSideD, 10, depth));
  EXPECT_NEAR(depth, 286.5 - 279.12, 1e-9);
  // No invert (beyond the pipe) or no line at all: the depth fails.
  EXPECT_FALSE(theApp.GetTrenchDepthAt(kTrunkA, 85, depth));
  model.sewer(kSideD).route->clear();
  EXPECT_FALSE(theApp.GetTrenchDepthAt(kSideD, 10, depth));
  EXPECT_FALSE(theApp.GetPipeBottomDepthAt(kSideD, 10, depth));
}

TEST(LevelQueries, ReferenceLevelsAddedToTypedValues) {
  ScriptedHost host;
  ModelScope model(SampleNetwork());
  struct Case { int code; double station; bool ok; double value; };
  const Case cases[] = {
      {0, 15, true, 281.5 - 1.5},
      {1, 15, true, 281.0 - 1.5},
      {2, 35, true, 283.7 - 1.5},
      {3, 15, true, 278.15 - 1.5},
      {7, 15, true, -1.5},          // no line: the value stays
      {-1, 15, true, -1.5},
  };
  for (const auto& c : cases) {
    double value = -1.5;
    EXPECT_EQ(theApp.AddReferenceLevel(nullptr, c.station, value, c.code), c.ok) << c.code;
    EXPECT_NEAR(value, c.value, 1e-9) << c.code;
    value = -1.5;
    EXPECT_EQ(theApp.AddReferenceLevelPipe(nullptr, c.station, value, c.code), c.ok) << c.code;
    EXPECT_NEAR(value, c.value, 1e-9) << c.code;
  }
  EXPECT_TRUE(host.messages.empty());

  const std::string tail = " se nezdařila.\nZadejte niveletu nadmořskou výškou.";
  struct Failure { int code; std::string plain; std::string pipe; };
  const Failure failures[] = {
      {0, "Interpolace na linii T" + tail, "Interpolace na linii T" + tail},
      {1, "Interpolace na linii HTU" + tail, "Interpolace na linii HTU" + tail},
      {2, "Interpolace na linii UT" + tail, "Interpolace na linii UT" + tail},
      {3, "Interpolace na linii dna potrubí" + tail, "Interpolace na linii potrubí" + tail},
  };
  for (const auto& f : failures) {
    double value = 2.0;
    host.Clear();
    EXPECT_FALSE(theApp.AddReferenceLevel(nullptr, 90, value, f.code));
    EXPECT_EQ(value, 2.0);
    EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{f.plain});
    host.Clear();
    EXPECT_FALSE(theApp.AddReferenceLevelPipe(nullptr, 90, value, f.code));
    EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{f.pipe});
  }
  host.Clear();
  double value = 2.0;
  EXPECT_FALSE(theApp.AddReferenceLevel(nullptr, kNoStation, value, 0));
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Nejdříve je třeba zadat staničení."});
  host.Clear();
  model.sewer(kTrunkA).selected = 0;
  EXPECT_FALSE(theApp.AddReferenceLevel(nullptr, 15, value, 0));
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Není selektovaná žádná stoka"});
  EXPECT_EQ(value, 2.0);
}

TEST(LevelQueries, ManholeLevelAsDepthUnderTheCover) {
  ScriptedHost host;
  ModelScope model(SampleNetwork());
  platform::SetFixedText(model.points(kTrunkA)[kA2].coverLevel, "281,5");
  double value = -2.0;
  EXPECT_TRUE(theApp.ParseManholeLevelInput(nullptr, 30, value, 3));
  EXPECT_NEAR(value, 279.5, 1e-9);
  value = -2.0;
  EXPECT_TRUE(theApp.ParseManholeLevelInput(nullptr, 30, value, 0)) << "the other codes take their line";
  EXPECT_NEAR(value, 281.0, 1e-9);
  EXPECT_TRUE(host.messages.empty());

  value = -2.0;
  EXPECT_FALSE(theApp.ParseManholeLevelInput(nullptr, 45, value, 3)) << "the tank has no cover level";
  EXPECT_EQ(host.MessageTexts(),
            std::vector<std::string>{"Kóta poklopu není zadána nadmořskou výškou.\nZadání hloubkou nelze provést."});
  EXPECT_EQ(value, -2.0);
  host.Clear();
  EXPECT_FALSE(theApp.ParseManholeLevelInput(nullptr, 33, value, 3)) << "no point there";
  EXPECT_TRUE(host.messages.empty());
}
