// The working lists of the 3D drawing: the sample network's lists element by element, the rules
// of covers, bottoms and radii, the placing of elements without coordinates, the orientation, the
// crossings, the lines and the stationing check.
#include <cmath>
#include <numbers>

#include "Dwg3DTestSupport.h"

using namespace dwg3d_test;
using fixtures::ModelScope;

namespace {

constexpr double kPi = std::numbers::pi;

struct Body {
  const char* name;
  int kind, point;
  double station, x, y, bottom, top, outflow, inflow, radius, direction, slope;
};

void ExpectBodies(const CSchemaDwg3D::ManholeList& got, const std::vector<Body>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(want[i].name);
    const M3D& m = got[i];
    EXPECT_EQ(m.name, want[i].name);
    EXPECT_EQ(m.kind, want[i].kind);
    EXPECT_EQ(m.point, want[i].point);
    EXPECT_NEAR(m.station, want[i].station, kTol);
    EXPECT_NEAR(m.x, want[i].x, kTol);
    EXPECT_NEAR(m.y, want[i].y, kTol);
    EXPECT_NEAR(m.bottom, want[i].bottom, kTol);
    EXPECT_NEAR(m.top, want[i].top, kTol);
    EXPECT_NEAR(m.outflow, want[i].outflow, kTol);
    EXPECT_NEAR(m.inflow, want[i].inflow, kTol);
    EXPECT_NEAR(m.radius, want[i].radius, kTol);
    EXPECT_NEAR(m.direction, want[i].direction, kTol);
    EXPECT_NEAR(m.slopeAngle, want[i].slope, kTol);
  }
}

struct LinePoint {
  double station, x, y, level;
  char16_t mark;
};

void ExpectLine(const CSchemaDwg3D::LineList& got, const std::vector<LinePoint>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(want[i].station);
    EXPECT_NEAR(got[i].station, want[i].station, kTol);
    EXPECT_NEAR(got[i].x, want[i].x, kTol);
    EXPECT_NEAR(got[i].y, want[i].y, kTol);
    EXPECT_NEAR(got[i].level, want[i].level, kTol);
    EXPECT_EQ(got[i].mark, want[i].mark);
  }
}

}  // namespace

using SampleNetwork3D = Dwg3DTest;

// The trunk A: "A1" and "A2" with coordinates, "A3" placed beyond them on their line, the tank
// "N1" between "A2" and "A3" with its two ends, and the reaches all running east (pi/2 from the
// plan Y axis). The pipe bottom at 48 (the tank's station plus F) is interpolated from "A2"'s
// inflow 278.40 at 30 to "A3"'s 278.94 at 80: 278.5944.
TEST_F(SampleNetwork3D, TrunkBodiesTankCrossingsAndLines) {
  const auto lists = Collect(fixtures::kTrunkA);
  const double east = kPi / 2.0;
  ExpectBodies(lists.manholes,
               {
                   // cover "280,50", sump 300 mm below the outflow 278.00
                   {"A1", 0, 0, 0, 1000, 500, 277.70, 280.50, 278.00, 278.00, 0.5, east, std::atan(0.30 / 30)},
                   // cover 0.2 under the terrain 283.0; inflow 278.40 above the outflow: bottom at the outflow
                   {"A2", 0, 1, 30, 1030, 500, 278.30, 282.80, 278.30, 278.40, 0.5, east, std::atan(0.15 / 15)},
                   // tank start: outflow 278.55 - B 1.0, + A 0.5; the pipe bottom at 45
                   {"N1", 1, 2, 45, 1045, 500, 277.55, 279.05, 278.55, 278.55, 0.005, east,
                    std::atan((278.5944 - 278.55) / 6)},
                   // tank end at 45 + 2 + 3 + 1: inflow 278.65 - C 1.2, + D 0.7
                   {"N1", 1, 2, 51, 1051, 500, 277.45, 279.35, 278.5944, 278.5944, 0.005, east,
                    std::atan((278.94 - 278.5944) / 29)},
                   // no coordinates: on the line of A1 and A2, 50 m beyond A2; the cover is the terrain
                   {"A3", 0, 5, 80, 1080, 500, 278.94, 288.00, 278.94, 278.94, 0.5, east, 0.0},
               });

  ASSERT_EQ(lists.tanks.size(), 1u);
  const auto& t = lists.tanks[0];
  EXPECT_EQ(t.name, "N1");
  EXPECT_EQ(t.point, fixtures::kN1);
  EXPECT_NEAR(t.startX, 1045, kTol);
  EXPECT_NEAR(t.startY, 500, kTol);
  EXPECT_NEAR(t.endX, 1051, kTol);
  EXPECT_NEAR(t.endY, 500, kTol);
  EXPECT_NEAR(t.bottom, 277.55, kTol);
  EXPECT_NEAR(t.top, 279.05, kTol);
  EXPECT_NEAR(t.pipeStart, 278.55, kTol);
  EXPECT_NEAR(t.pipeEnd, 278.5944, kTol);
  EXPECT_NEAR(t.station, 45, kTol);
  EXPECT_NEAR(t.direction, 0.0, kTol);
  EXPECT_EQ(t.roof, 1);
  EXPECT_NEAR(t.e + t.f + t.g, 6.0, kTol);
  EXPECT_NEAR(t.width, 2.0, kTol);

  // "plyn": 1.5 m under the terrain 282.0, at its own coordinates; "kabel": no level, so the
  // highest line at 40 (UT 284.1 over T 284.0), placed between "A2" and the tank's start.
  ASSERT_EQ(lists.crossings.size(), 2u);
  const auto& gas = lists.crossings[0];
  EXPECT_EQ(gas.text, "plyn");
  EXPECT_NEAR(gas.x, 1020, kTol);
  EXPECT_NEAR(gas.y, 500, kTol);
  EXPECT_NEAR(gas.level, 280.5, kTol);
  EXPECT_NEAR(gas.top, 282.0, kTol);
  EXPECT_NEAR(gas.direction, 0.0, kTol);
  EXPECT_EQ(gas.shape, 0);
  EXPECT_EQ(gas.width, 300);
  const auto& cable = lists.crossings[1];
  EXPECT_EQ(cable.text, "kabel");
  EXPECT_NEAR(cable.x, 1040, kTol);
  EXPECT_NEAR(cable.y, 500, kTol);
  EXPECT_NEAR(cable.level, 284.1, kTol);
  EXPECT_NEAR(cable.top, 284.1, kTol);
  EXPECT_EQ(cable.shape, 1);
  EXPECT_EQ(cable.width, 1000);
  EXPECT_EQ(cable.height, 500);

  // The terrain: the route points with coordinates, the tank's two stations added, and route
  // point 40 (no coordinates) placed between its neighbours.
  ExpectLine(lists.terrain, {{0, 1000, 500, 280.0, 0},   {10, 1010, 500, 281.0, 0}, {20, 1020, 500, 282.0, 0},
                             {30, 1030, 500, 283.0, 0},  {40, 1040, 500, 284.0, 0}, {45, 1045, 500, 284.5, 0},
                             {50, 1050, 500, 285.0, 0},  {51, 1051, 500, 285.1, 0}, {60, 1060, 500, 286.0, 0},
                             {80, 1080, 500, 288.0, 0}});
  // HTU exists from 10 ('Z') to 20 ('K'); elsewhere the line follows the terrain.
  ExpectLine(lists.htu, {{0, 1000, 500, 280.0, 0},   {10, 1010, 500, 280.6, u'Z'}, {20, 1020, 500, 281.4, u'K'},
                         {30, 1030, 500, 283.0, 0},  {40, 1040, 500, 284.0, 0},    {45, 1045, 500, 284.5, 0},
                         {50, 1050, 500, 285.0, 0},  {51, 1051, 500, 285.1, 0},    {60, 1060, 500, 286.0, 0},
                         {80, 1080, 500, 288.0, 0}});
  // UT from 30 ('Z') to 50 ('K'): 284.8 at 45 between 284.1 and 285.5.
  ExpectLine(lists.ut, {{0, 1000, 500, 280.0, 0},   {10, 1010, 500, 281.0, 0},  {20, 1020, 500, 282.0, 0},
                        {30, 1030, 500, 283.3, u'Z'}, {40, 1040, 500, 284.1, 0}, {45, 1045, 500, 284.8, 0},
                        {50, 1050, 500, 285.5, u'K'}, {51, 1051, 500, 285.1, 0}, {60, 1060, 500, 286.0, 0},
                        {80, 1080, 500, 288.0, 0}});
  EXPECT_EQ(CSchemaDwg3D::StationingMismatches(lists.manholes, lists.tanks, lists.crossings, lists.terrain,
                                               lists.htu, lists.ut),
            "");
}

// The branches: each starts at its parent's body and runs its own way; the side sewer "D" starts
// with the house connection "P1", whose invert is "A"'s pipe bottom at 60 (278.74) plus the
// connection's 200 mm.
TEST_F(SampleNetwork3D, BranchBodiesRunTheirOwnWays) {
  const double north = 0.0, east = kPi / 2.0, south = kPi, west = 3.0 * kPi / 2.0;
  ExpectBodies(Collect(fixtures::kBranchB).manholes,
               {{"A2", 0, 0, 0, 1030, 500, 278.60, 283.0, 278.60, 278.60, 0.5, north, std::atan(0.40 / 40)},
                {"B1", 0, 1, 40, 1030, 540, 279.00, 286.0, 279.00, 279.00, 0.5, north, 0.0}});
  ExpectBodies(Collect(fixtures::kContinuationC).manholes,
               {{"A3", 0, 0, 0, 1080, 500, 279.00, 288.0, 279.00, 279.00, 0.5, east, std::atan(0.50 / 50)},
                {"C1", 0, 1, 50, 1130, 500, 279.50, 290.0, 279.50, 279.50, 0.5, east, 0.0}});
  ExpectBodies(Collect(fixtures::kSideD).manholes,
               {{"P1", 2, 0, 0, 1060, 500, 278.94, 286.0, 278.94, 278.94, 0.001, south, std::atan(0.36 / 20)},
                {"D1", 0, 1, 20, 1060, 480, 279.30, 287.0, 279.30, 279.30, 0.0005, south, 0.0}});
  ExpectBodies(Collect(fixtures::kGrandchildE).manholes,
               {{"B1", 0, 0, 0, 1030, 540, 279.10, 286.0, 279.10, 279.10, 0.5, west, std::atan(0.30 / 30)},
                {"E1", 0, 1, 30, 1000, 540, 279.40, 287.5, 279.40, 279.40, 0.5, west, 0.0}});
}

// ---------------------------------------------------------------- single rules

class BodyRules : public Dwg3DTest {
 protected:
  BodyRules() : Dwg3DTest(SewerArray{}) {}
  // The bodies of a straight sewer holding the given points.
  CSchemaDwg3D::ManholeList Bodies(std::vector<SKLADBA_SACHTA> points) {
    theApp.ClearModel();
    auto s = StraightSewer("S");
    *s.points = std::move(points);
    theApp.m_sewers.push_back(s);
    return Collect(0).manholes;
  }
};

// Covers: a height above or a depth below the reference line, an altitude, or the line itself;
// bottoms from the lower pipe level less the sump; the radius from the diameter.
TEST_F(BodyRules, CoverBottomAndRadius) {
  struct Case {
    const char* cover;
    double outflow, inflow;
    int sump, type, diameter;
    double top, bottom, outSlot, inSlot, radius;
  } cases[] = {
      {"+1.5", 99.80, 99.60, 200, 0, 1000, 101.70, 99.40, 99.80, 99.60, 0.5},
      {"-0,3", 99.80, 0, 200, 0, 1000, 99.90, 99.60, 99.80, 99.80, 0.5},
      {"250", 99.80, 99.90, 0, 0, 800, 250.00, 99.80, 99.80, 99.90, 0.4},
      {"", 99.80, 0, 0, 4, 1000, 100.20, 99.80, 99.80, 99.80, 0.0005},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cover);
    auto p = PlacedManhole("M", 10, c.outflow, c.inflow);
    platform::SetFixedText(p.coverLevel, c.cover);
    p.sumpDepth = c.sump;
    p.type = c.type;
    p.diameter = c.diameter;
    const auto bodies = Bodies({PlacedManhole("S0", 0, 99.7), p});
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_NEAR(bodies[1].top, c.top, kTol);
    EXPECT_NEAR(bodies[1].bottom, c.bottom, kTol);
    EXPECT_NEAR(bodies[1].outflow, c.outSlot, kTol);
    EXPECT_NEAR(bodies[1].inflow, c.inSlot, kTol);
    EXPECT_NEAR(bodies[1].radius, c.radius, kTol);
  }
}

// A manhole whose levels or cover cannot be found makes no body: no outflow and no pipe bottom
// anywhere, or a cover relative to a line the sewer does not have there.
TEST_F(BodyRules, NoBodyWithoutLevels) {
  auto lone = PlacedManhole("M", 10, 0.0);
  EXPECT_TRUE(Bodies({lone}).empty());
  auto floating = PlacedManhole("M", 10, 99.0);
  floating.elevationLine = u'X';
  EXPECT_TRUE(Bodies({floating}).empty());
  // Without an outflow level the pipe bottom at the station is taken.
  const auto bodies = Bodies({PlacedManhole("A", 0, 99.0), PlacedManhole("B", 10, 0.0), PlacedManhole("C", 20, 99.2)});
  ASSERT_EQ(bodies.size(), 3u);
  EXPECT_NEAR(bodies[1].outflow, 99.1, kTol);
  EXPECT_NEAR(bodies[1].bottom, 99.1, kTol);
}

// Manholes without coordinates: between two placed ones by station, beyond the last on the line
// of the two before it, never before the first.
TEST_F(BodyRules, ManholesWithoutCoordinatesArePlacedAlongTheRoute) {
  auto unplaced = [](const char* name, double station) {
    auto p = PlacedManhole(name, station, 99.0 + station / 100);
    p.y = p.x = 0.0;
    return p;
  };
  const auto bodies = Bodies({unplaced("before", -5), PlacedManhole("0", 0, 99.0), unplaced("10", 10),
                              PlacedManhole("40", 40, 99.4), unplaced("50", 50)});
  ASSERT_EQ(bodies.size(), 4u);
  EXPECT_EQ(bodies[0].name, "0");
  EXPECT_EQ(bodies[1].name, "10");
  EXPECT_NEAR(bodies[1].x, 110, kTol);
  EXPECT_NEAR(bodies[1].y, 100, kTol);
  EXPECT_EQ(bodies[2].name, "40");
  EXPECT_EQ(bodies[3].name, "50");
  EXPECT_NEAR(bodies[3].x, 150, kTol);
  EXPECT_NEAR(bodies[3].y, 100, kTol);
}

// Two bodies at one plan position: no NaN anywhere; the later keeps the direction of the reach
// before it, the slope between them is 0, and the first bodies take the first real direction.
TEST_F(BodyRules, CoincidentBodiesKeepADirection) {
  auto twin = PlacedManhole("twin", 10, 99.3);
  twin.y = 100;  // at the plan position of the first manhole
  auto first = PlacedManhole("first", 0, 99.0);
  auto north = PlacedManhole("north", 20, 99.5);
  north.y = 100;
  north.x = 120;
  const auto bodies = Bodies({first, twin, north});
  ASSERT_EQ(bodies.size(), 3u);
  for (const auto& b : bodies) {
    EXPECT_TRUE(std::isfinite(b.direction));
    EXPECT_TRUE(std::isfinite(b.slopeAngle));
  }
  EXPECT_NEAR(bodies[0].slopeAngle, 0.0, kTol);
  EXPECT_NEAR(bodies[2].direction, 0.0, kTol);  // north, from the plan Y axis
  EXPECT_NEAR(bodies[1].direction, 0.0, kTol);
  EXPECT_NEAR(bodies[0].direction, 0.0, kTol);
  EXPECT_NEAR(bodies[1].slopeAngle, std::atan(0.2 / 20), kTol);
}

// A tank without length spans a millimetre; one beyond the sewer's last point continues the
// last reach in its own direction, also when the sewer runs towards lower plan X.
TEST_F(BodyRules, TankEnds) {
  theApp.ClearModel();
  auto s = StraightSewer("S");
  auto tank = fixtures::Tank("N", 20, 99.2, 99.25, 0, 0, 0);
  *s.points = {PlacedManhole("A", 0, 99.0), tank, PlacedManhole("B", 40, 99.4)};
  theApp.m_sewers.push_back(s);
  auto lists = Collect(0);
  ASSERT_EQ(lists.tanks.size(), 1u);
  EXPECT_NEAR(lists.tanks[0].startX, 120, kTol);
  EXPECT_NEAR(lists.tanks[0].endX, 120.001, kTol);
  EXPECT_EQ(lists.manholes.size(), 4u);

  // West-running sewer, the tank reaching 5 m beyond its last manhole.
  theApp.ClearModel();
  auto w = fixtures::Sewer("W");
  for (double st : {0.0, 40.0}) {
    auto r = fixtures::RoutePoint(st, 100.2);
    r.y = 200 - st;
    r.x = 100;
    w.route->push_back(r);
  }
  auto a = PlacedManhole("A", 0, 99.0), b = PlacedManhole("B", 40, 99.4);
  a.y = 200;
  b.y = 160;
  auto end = fixtures::Tank("N", 38, 99.38, 99.4, 1, 5, 1);
  *w.points = {a, end, b};
  theApp.m_sewers.push_back(w);
  lists = Collect(0);
  ASSERT_EQ(lists.tanks.size(), 1u);
  EXPECT_NEAR(lists.tanks[0].startX, 162, kTol);
  EXPECT_NEAR(lists.tanks[0].endX, 155, kTol);  // 7 m further west, not back east
  EXPECT_NEAR(lists.tanks[0].endY, 100, kTol);
  EXPECT_NEAR(lists.tanks[0].direction, kPi, kTol);
}

// A crossing without a level goes up to the highest line; one on no reach is left out.
TEST_F(BodyRules, CrossingLevels) {
  theApp.ClearModel();
  auto s = StraightSewer("S", 50, 101.0);
  for (auto& r : *s.route) {
    if (r.station == 10) { r.htu = 100.5; r.htuMark = u'Z'; r.ut = 100.8; r.utMark = u'Z'; }
    if (r.station == 30) { r.htu = 100.5; r.htuMark = u'K'; r.ut = 100.8; r.utMark = u'K'; }
  }
  *s.points = {PlacedManhole("A", 0, 99.0), PlacedManhole("B", 40, 99.4)};
  *s.crossings = {fixtures::Crossing(20, "", 0, 200, 0, "x"), fixtures::Crossing(20, "H-0.5", 0, 200, 0, "h"),
                  fixtures::Crossing(45, "99", 0, 200, 0, "beyond")};
  theApp.m_sewers.push_back(s);
  const auto crossings = Collect(0).crossings;
  ASSERT_EQ(crossings.size(), 2u);
  EXPECT_NEAR(crossings[0].level, 101.0, kTol);
  EXPECT_NEAR(crossings[0].top, 101.0, kTol);
  EXPECT_NEAR(crossings[0].x, 120, kTol);
  EXPECT_NEAR(crossings[1].level, 100.0, kTol);
}

// ---------------------------------------------------------------- lines and the check

TEST(Dwg3DLines, ManholeStationsAreAddedOnlyWhereTheLineHasNone) {
  ModelScope scope({StraightSewer("S")});
  CSchemaDwg3D::LineList line;
  CSchemaDwg3D::CollectTerrainLine3D(scope.sewer(0), 0, line);
  ASSERT_EQ(line.size(), 6u);
  CSchemaDwg3D::ManholeList bodies(2);
  bodies[0].station = 20.0;             // a route point stands there
  bodies[1].station = 25.0;
  bodies[1].x = 125.0;
  bodies[1].y = 100.0;
  CSchemaDwg3D::AddManholeStationsToLine3D(line, bodies, u'T', 0);
  ASSERT_EQ(line.size(), 7u);
  EXPECT_NEAR(line[3].station, 25.0, kTol);
  EXPECT_NEAR(line[3].x, 125.0, kTol);
  EXPECT_NEAR(line[3].level, 100.2, kTol);
  EXPECT_NEAR(line[4].station, 30.0, kTol);
}

TEST(Dwg3DCheck, StationingAgainstPlanDistances) {
  testing_support::ScriptedHost host;
  auto point = [](double station, double x) {
    CSchemaDwg3D::SKLADBA_TRASY_3D p;
    p.station = station;
    p.x = x;
    p.y = 7;
    return p;
  };
  const CSchemaDwg3D::LineList close = {point(10, 0), point(20, 10.04)};
  const CSchemaDwg3D::LineList far = {point(10, 0), point(20, 10.06), point(30, 20.06)};
  EXPECT_EQ(CSchemaDwg3D::StationingMismatches({}, {}, {}, close, {}, {}), "");
  EXPECT_EQ(CSchemaDwg3D::StationingMismatches({}, {}, {}, far, {}, {}), "20.000, ");
  EXPECT_TRUE(CSchemaDwg3D::CheckStationingAgainstCoordinates({}, {}, {}, close, {}, {}));
  EXPECT_TRUE(host.messages.empty());

  host.answers = {platform::IDNO, platform::IDYES};
  EXPECT_FALSE(CSchemaDwg3D::CheckStationingAgainstCoordinates({}, {}, {}, far, {}, {}));
  EXPECT_TRUE(CSchemaDwg3D::CheckStationingAgainstCoordinates({}, {}, {}, far, {}, {}));
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[0].caption, "Informace");
  EXPECT_EQ(host.messages[0].flags & platform::MB_BUTTONS_MASK, platform::MB_YESNO);
  EXPECT_EQ(host.messages[0].text,
            "Zde neodpovídají vytyčovací souřadnice poloze staničení:\n20.000, \nProveďte opravu pomocí nástroje: "
            "Pomůcky / Oprava vytyčovacích souřadnic.\nChcete pokračovat?");
}
