// The writers of the 3D drawing through the recorder: bodies, tanks, pipes with their labels,
// lines and crossings as the library is asked to draw them, the plan transform, the blocks and
// their attributes, and a drawing whose library call fails.
#include <cmath>
#include <limits>
#include <numbers>
#include <regex>
#include <set>

#include "Dwg3DTestSupport.h"
#include "profile/DwgRecorder.h"

using namespace dwg3d_test;

namespace {

constexpr double kPi = std::numbers::pi;

int Count(const DwgRecorder& r, const char* name) { return static_cast<int>(r.CallsOf(name).size()); }

// A body for the writers alone.
M3D Body(double x, double y, int type, double radius, double direction = 0.0) {
  M3D m;
  m.x = x;
  m.y = y;
  m.top = 101.0;
  m.bottom = 98.0;
  m.outflow = 98.5;
  m.inflow = 98.6;
  m.radius = radius;
  m.type = type;
  m.direction = direction;
  m.name = "M";
  m.station = 12.5;
  return m;
}

}  // namespace

class Dwg3DWriters : public Dwg3DTest {
 protected:
  Dwg3DWriters() { drawing.m_options = Dwg3DOptions{}; }
  CSchemaDwg3D drawing;
  DwgRecorder recorder;
};

// A square manhole of side 2r: axis-parallel with direction 0, turned by -90 degrees with pi/2.
TEST_F(Dwg3DWriters, SquareManholeCorners) {
  for (double direction : {0.0, kPi / 2}) {
    recorder.Clear();
    drawing.DrawManholeWire3D(Body(10, 20, 5, 0.5, direction));
    const auto lines = recorder.CallsOf("Usecka3d");
    ASSERT_EQ(lines.size(), 12u);  // 4 on top, 4 at the bottom, 4 upright
    // Corner 0 of the top square: 5/4 pi less the direction, at r * sqrt(2).
    const double a = 3.92699 - direction;
    EXPECT_NEAR(lines[0].x[0], 10 + std::sqrt(0.5) * std::cos(a), 1e-5);
    EXPECT_NEAR(lines[0].y[0], 20 + std::sqrt(0.5) * std::sin(a), 1e-5);
    EXPECT_NEAR(lines[0].z[0], 101.0, kTol);
    EXPECT_EQ(lines[0].layer, "SACHTY_R");
    std::set<std::pair<long, long>> corners;
    for (const auto& l : lines)
      corners.insert({std::lround(l.x[0] * 1000), std::lround(l.y[0] * 1000)});
    EXPECT_EQ(corners, (std::set<std::pair<long, long>>{{9500, 19500}, {10500, 19500}, {10500, 20500}, {9500, 20500}}));
  }
  // Direction pi/2 sends corner 0 from the south-west to the north-west.
  EXPECT_NEAR(recorder.CallsOf("Usecka3d")[0].x[0], 9.5, 1e-5);
  EXPECT_NEAR(recorder.CallsOf("Usecka3d")[0].y[0], 20.5, 1e-5);
}

// A round manhole: two circles and 20 uprights in wire; 20 sectors of side, bottom and (with a
// lid) top faces in the faces model; a type-4 manhole is a cylinder of 0.0005 m.
TEST_F(Dwg3DWriters, RoundManholeWireAndFaces) {
  drawing.DrawManholeWire3D(Body(10, 20, 4, 0.0005));
  const auto circles = recorder.CallsOf("Kruznice3d");
  ASSERT_EQ(circles.size(), 2u);
  EXPECT_DOUBLE_EQ(circles[0].values[0], 0.0005);
  EXPECT_NEAR(circles[0].z[0], 101.0, kTol);
  EXPECT_NEAR(circles[1].z[0], 98.0, kTol);
  EXPECT_EQ(Count(recorder, "Usecka3d"), 20);

  // A body read from the model: "A1" of the trunk has a lid; without one there is no top face.
  auto withLid = Body(10, 20, 0, 0.5);
  withLid.sewer = fixtures::kTrunkA;
  withLid.point = fixtures::kA1;
  recorder.Clear();
  drawing.DrawManholeFaces3D(withLid);
  EXPECT_EQ(Count(recorder, "Face3d"), 60);
  scope.points(fixtures::kTrunkA)[fixtures::kA1].cover = 0;
  recorder.Clear();
  drawing.DrawManholeFaces3D(withLid);
  EXPECT_EQ(Count(recorder, "Face3d"), 40);
  recorder.Clear();
  drawing.DrawManholeWire3D(withLid);
  EXPECT_EQ(Count(recorder, "Kruznice3d"), 2);  // the top circle anyway
}

// The texts of a body: its name (with the station), its cover and its pipe levels.
TEST_F(Dwg3DWriters, ManholeTexts) {
  drawing.m_options.names = drawing.m_options.withStation = drawing.m_options.manholeLevels = true;
  drawing.m_options.textHeight = 2.0;
  drawing.DrawManhole3D(Body(10, 20, 0, 0.5));
  const auto texts = recorder.CallsOf("Text3d");
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].texts[0], "M, 12.50");
  EXPECT_EQ(texts[1].texts[0], "101.00");
  EXPECT_NEAR(texts[1].y[0], 17.0, kTol);
  EXPECT_EQ(texts[2].texts[0], "(98.50/98.60)");
  EXPECT_NEAR(texts[2].y[0], 14.0, kTol);
  EXPECT_NEAR(texts[2].z[0], 101.0, kTol);
  EXPECT_DOUBLE_EQ(texts[2].values[0], 2.0);
  EXPECT_DOUBLE_EQ(texts[2].values[1], 0.0);

  struct Case {
    double outflow, inflow;
    bool oneDecimal;
    const char* text;
  } cases[] = {{98.5, 0.0, false, "(98.50)"}, {98.5, 98.505, false, "(98.50)"}, {98.5, 98.6, true, "(98.5/98.6)"}};
  for (const auto& c : cases) {
    recorder.Clear();
    auto m = Body(10, 20, 0, 0.5);
    m.outflow = c.outflow;
    m.inflow = c.inflow;
    drawing.m_options.stationOneDecimal = c.oneDecimal;
    drawing.DrawManhole3D(m);
    EXPECT_EQ(recorder.CallsOf("Text3d").back().texts[0], c.text);
  }
}

// "Šachty a nádrže" off: every manhole keeps its block and attributes, with nothing inside; no
// tank is written at all.
TEST_F(Dwg3DWriters, BodiesOffKeepTheBlocks) {
  drawing.m_options.bodies = false;
  drawing.m_options.names = true;
  const auto lists = Collect(fixtures::kTrunkA);
  drawing.WriteManholes3D(lists.manholes, fixtures::kTrunkA);
  drawing.WriteTanks3D(lists.tanks);
  EXPECT_EQ(Count(recorder, "ZacatekBloku"), 3);   // A1, A2, A3; tank ends are no manholes
  EXPECT_EQ(Count(recorder, "BlokAtr"), 3);
  EXPECT_EQ(Count(recorder, "AtributEx"), 3 * 8);
  EXPECT_EQ(Count(recorder, "Text3d") + Count(recorder, "Usecka3d") + Count(recorder, "Kruznice3d"), 0);
}

// A rectangular tank: the roof with its overhangs and the floor of length F, turned with the
// tank; a round one is a cone in wire and a cylinder in faces.
TEST_F(Dwg3DWriters, TankBodies) {
  CSchemaDwg3D::SKLADBA_NADRZE_3D t;
  t.sewer = fixtures::kTrunkA;
  t.point = fixtures::kN1;
  t.startX = 0;
  t.startY = 0;
  t.endX = 0;
  t.endY = 6;   // running north
  t.direction = kPi / 2;
  t.top = 101;
  t.bottom = 97;
  t.a = 0.5;
  t.b = 1.0;
  t.c = 1.0;
  t.d = 0.5;
  t.e = 2;
  t.f = 3;
  t.g = 1;
  t.width = 2;
  t.roof = 1;
  drawing.DrawTankWire3D(t);
  auto lines = recorder.CallsOf("Usecka3d");
  ASSERT_EQ(lines.size(), 12u);
  // q = G / B * A = 0.5, p = E / C * D = 1: the roof 7.5 long about 0.25 north of the middle,
  // the floor 3 long about 0.5 north of it; corner 0 lies back and to the right of the axis.
  EXPECT_NEAR(lines[0].x[0], 1.0, kTol);
  EXPECT_NEAR(lines[0].y[0], 3 + 0.25 - 3.75, kTol);
  EXPECT_NEAR(lines[4].x[0], 1.0, kTol);
  EXPECT_NEAR(lines[4].y[0], 3 + 0.5 - 1.5, kTol);
  EXPECT_NEAR(lines[4].z[0], 97.0, kTol);

  recorder.Clear();
  drawing.DrawTankFaces3D(t);
  EXPECT_EQ(Count(recorder, "Face3d"), 6);
  t.roof = 0;
  recorder.Clear();
  drawing.DrawTankFaces3D(t);
  EXPECT_EQ(Count(recorder, "Face3d"), 5);

  // Round: the roof's radius (G + F + q + E + p) / 2 = 3.75 and, in wire, the floor's F / 2.
  t.type = 2;
  t.roof = 1;
  recorder.Clear();
  drawing.DrawTankWire3D(t);
  const auto circles = recorder.CallsOf("Kruznice3d");
  ASSERT_EQ(circles.size(), 2u);
  EXPECT_DOUBLE_EQ(circles[0].values[0], 3.75);
  EXPECT_DOUBLE_EQ(circles[1].values[0], 1.5);
  EXPECT_EQ(Count(recorder, "Usecka3d"), 20);
  recorder.Clear();
  drawing.DrawTankFaces3D(t);
  const auto faces = recorder.CallsOf("Face3d");
  ASSERT_EQ(faces.size(), 60u);
  EXPECT_NEAR(std::hypot(faces[1].x[1], faces[1].y[1] - 3), 3.75, kTol);  // the bottom fan too

  // No floor depth: no overhang, never a division by zero.
  t.type = 0;
  t.b = t.c = 0;
  recorder.Clear();
  drawing.DrawTankWire3D(t);
  for (const auto& l : recorder.CallsOf("Usecka3d"))
    for (double v : l.y) EXPECT_TRUE(std::isfinite(v));
}

// The tube of a pipe: 20 + 20 + 19 wire lines (no line along the bottom), or 20 faces; a pipe
// without DN keeps its block, axis and labels.
TEST_F(Dwg3DWriters, PipeTubes) {
  const auto lists = Collect(fixtures::kBranchB);
  drawing.WritePipes3D(lists.manholes, fixtures::kBranchB);
  EXPECT_EQ(Count(recorder, "ZacatekBloku"), 1);
  const auto lines = recorder.CallsOf("Usecka3d");
  ASSERT_EQ(lines.size(), 20u + 20u + 19u + 1u);
  EXPECT_EQ(lines[0].layer, "POTRUBI");
  EXPECT_EQ(lines.back().layer, "OSY");
  // The axis at the invert levels plus r (DN 250 from "B1").
  EXPECT_NEAR(lines.back().z[0], 278.60 + 0.125, kTol);
  EXPECT_NEAR(lines.back().z[1], 279.00 + 0.125, kTol);
  // Ring A lies across the pipe (north-bound: across is east-west) at the inflow level + r cos s.
  const double s = std::atan(0.01);
  for (int k = 0; k < 20; ++k) {
    EXPECT_NEAR(lines[k].y[0], 500.0, kTol);
    EXPECT_NEAR(std::hypot(lines[k].x[0] - 1030, (lines[k].z[0] - 278.60 - 0.125 * std::cos(s)) * std::cos(s)), 0.125,
                kTol);
  }
  const auto values = recorder.CallsOf("HodnotaAtr");
  ASSERT_EQ(values.size(), 8u);
  EXPECT_EQ(values[0].texts, (std::vector<std::string>{"POTRUBI", "B1"}));
  EXPECT_EQ(recorder.CallsOf("BlokAtr")[0].layer, "POTRUBI");

  drawing.m_options.model = 1;
  recorder.Clear();
  drawing.WritePipes3D(lists.manholes, fixtures::kBranchB);
  EXPECT_EQ(Count(recorder, "Face3d"), 20);

  (*scope.sewer(fixtures::kBranchB).points)[1].dn = 0;
  drawing.m_options.pipeLabels = true;
  recorder.Clear();
  drawing.WritePipes3D(lists.manholes, fixtures::kBranchB);
  EXPECT_EQ(Count(recorder, "Face3d"), 0);
  ASSERT_EQ(Count(recorder, "Usecka3d"), 1);
  EXPECT_NEAR(recorder.CallsOf("Usecka3d")[0].z[0], 278.60, kTol);
  EXPECT_EQ(recorder.CallsOf("Text3d")[0].texts[0], "B1 DN0");
  EXPECT_EQ(Count(recorder, "BlokAtr"), 1);
}

// No pipe and no invert line through a tank: the reach between its two ends is the tank.
TEST_F(Dwg3DWriters, NoPipeInsideATank) {
  const auto lists = Collect(fixtures::kTrunkA);
  drawing.WritePipes3D(lists.manholes, fixtures::kTrunkA);
  EXPECT_EQ(Count(recorder, "ZacatekBloku"), 3);  // A1-A2, A2-N1, N1-A3; not N1-N1
  recorder.Clear();
  drawing.WriteInvertLine3D(lists.manholes, fixtures::kTrunkA);
  const auto lines = recorder.CallsOf("Usecka3d");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].layer, "OBJEKTY_L");
  EXPECT_NEAR(lines[1].x[0], 1030, kTol);
  EXPECT_NEAR(lines[1].z[0], 278.40, kTol);  // from A2's inflow
  EXPECT_NEAR(lines[1].x[1], 1045, kTol);
  EXPECT_NEAR(lines[2].x[0], 1051, kTol);
}

// The inclined label of a pipe from (0, 0) at 100.00 to (10, 0) at 100.10, DN 300, h = 1, the
// label 4 wide: set off 0.65 at d1 = 3, so at (2.932, 0.635), Z 100.03, angle 0.
TEST(Dwg3DPipeLabel, PlacedAlongThePipe) {
  M3D a, b;
  a.inflow = 100.00;
  b.x = 10;
  b.outflow = 100.10;
  const auto p = CSchemaDwg3D::PlacePipeLabel(a, b, 4.0, 1.0 * 0.5 + 0.15);
  EXPECT_NEAR(p.x, 2.932, 5e-4);
  EXPECT_NEAR(p.y, 0.635, 5e-4);
  EXPECT_NEAR(p.z, 100.03, kTol);
  EXPECT_NEAR(p.angle, 0.0, kTol);
  // Running west, south and for a label as wide as the pipe: still finite.
  for (auto [bx, by, w] : {std::tuple{-10.0, 0.0, 4.0}, std::tuple{0.0, -10.0, 4.0}, std::tuple{10.0, 0.0, 10.0}}) {
    b.x = bx;
    b.y = by;
    const auto q = CSchemaDwg3D::PlacePipeLabel(a, b, w, 0.65);
    EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.angle));
  }
}

// Label 2: the slope in per mille, "%%‰" and the length.
TEST_F(Dwg3DWriters, SlopeAndLengthLabel) {
  theApp.ClearModel();
  auto s = StraightSewer("S");
  *s.points = {PlacedManhole("A", 0, 99.0), PlacedManhole("B", 35.5, 99.44375)};
  (*s.points)[1].dn = 300;
  theApp.m_sewers.push_back(s);
  drawing.m_options.pipeLabels = drawing.m_options.slopesLengths = true;
  drawing.WritePipes3D(Collect(0).manholes, 0);
  const auto texts = recorder.CallsOf("Text3d");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].TextUtf8(), "B DN300");
  EXPECT_EQ(texts[1].TextUtf8(), "12.5%%‰ - 35.50m");
  EXPECT_EQ(texts[1].texts[0], "12.5%%\x89 - 35.50m");  // Windows-1250
  EXPECT_NEAR(texts[1].y[0], 100 - 1.5, kTol);
  EXPECT_NEAR(texts[0].x[0], 100 + 35.5 / 2, kTol);
}

// A grading line is drawn only from a 'Z' point to the next 'K' point.
TEST_F(Dwg3DWriters, GradingLineStretches) {
  CSchemaDwg3D::LineList line;
  const char16_t marks[] = {0, u'Z', 0, 0, u'K', 0, 0};
  for (int i = 0; i < 7; ++i) {
    CSchemaDwg3D::SKLADBA_TRASY_3D p;
    p.station = p.x = 10.0 * i;
    p.mark = marks[i];
    line.push_back(p);
  }
  drawing.WriteGradingLine3D(line, u'H');
  const auto lines = recorder.CallsOf("Usecka3d");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].layer, "HTU_L");
  EXPECT_DOUBLE_EQ(lines[0].x[0], 10.0);
  EXPECT_DOUBLE_EQ(lines[2].x[1], 40.0);
  drawing.m_options.ut = false;
  recorder.Clear();
  drawing.WriteGradingLine3D(line, u'U');
  EXPECT_TRUE(recorder.calls().empty());
}

// Crossings: the outline by shape in the vertical plane along the reach, the line up to the
// highest terrain line, the text; a shape the program does not know has no outline.
TEST_F(Dwg3DWriters, CrossingOutlines) {
  drawing.m_options.names = true;
  CSchemaDwg3D::SKLADBA_KRIZENI_3D c;
  c.x = 50;
  c.y = 60;
  c.level = 280;
  c.top = 283;
  c.text = "kabel";
  c.direction = 0.0;  // the reach runs east
  struct Case {
    int shape, outline;
  } cases[] = {{0, 20}, {1, 4}, {2, 4}, {3, 4}, {4, 2}, {7, 2}, {9, 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.shape);
    recorder.Clear();
    c.shape = k.shape;
    c.width = 1000;
    c.height = 500;
    drawing.WriteCrossings3D({c});
    const auto lines = recorder.CallsOf("Usecka3d");
    ASSERT_EQ(static_cast<int>(lines.size()), k.outline + 1);
    for (int i = 0; i < k.outline; ++i) EXPECT_NEAR(lines[i].y[0], 60.0, kTol);  // along the reach
    EXPECT_NEAR(lines.back().z[0], 280, kTol);
    EXPECT_NEAR(lines.back().z[1], 283, kTol);
    EXPECT_EQ(recorder.CallsOf("Text3d")[0].layer, "OBJEKTY_T");
    ASSERT_EQ(Count(recorder, "Blok"), 1);
    EXPECT_EQ(recorder.CallsOf("Blok")[0].layer, "OBJEKTY_L");
  }
  // A round one of DN 1000 sits on the crossing level: its lowest point there, its top 1 m up.
  c.shape = 0;
  recorder.Clear();
  drawing.WriteCrossings3D({c});
  double low = 1e9, high = -1e9;
  for (const auto& l : recorder.CallsOf("Usecka3d")) {
    low = std::min(low, l.z[0]);
    high = std::max(high, l.z[0]);
  }
  EXPECT_NEAR(low, 280.0, 1e-3);
  EXPECT_NEAR(high, 281.0, 1e-3);
}

// The plan transform: a rotation about the network's first point, then the shift; texts keep
// their own angle and heights and radii are not moved.
TEST(Dwg3DTransform, RotationThenShift) {
  PlanTransform3D t;
  t.cx = 100;
  t.cy = 200;
  t.dU = 90;
  t.dX = 1;
  t.dY = 2;
  t.dZ = 3;
  double x = 110, y = 200, z = 50;
  t.Apply(x, y, z);
  EXPECT_NEAR(x, 101, 1e-9);
  EXPECT_NEAR(y, 212, 1e-9);
  EXPECT_NEAR(z, 53, 1e-9);
  x = 100, y = 200, z = 0;  // the centre stays
  t.Apply(x, y, z);
  EXPECT_NEAR(x, 101, 1e-12);
  EXPECT_NEAR(y, 202, 1e-12);
  t.dU = 0;  // a shift alone
  x = 110, y = 200, z = 0;
  t.Apply(x, y, z);
  EXPECT_DOUBLE_EQ(x, 111);
  EXPECT_DOUBLE_EQ(y, 202);
  // A point so close to the centre that the ratio of its components rounds beyond 1: the angle
  // from atan2 is finite where an arcsine would give NaN.
  t.dU = 45;
  t.dX = t.dY = t.dZ = 0;
  t.cx = t.cy = 0;
  x = 1e-162, y = 1e-159;
  t.Apply(x, y, z);
  EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
}

TEST_F(Dwg3DWriters, TextsAreNotTurned) {
  drawing.m_transform.dU = 30;
  drawing.m_transform.cx = 10;
  drawing.m_transform.cy = 20;
  drawing.m_options.names = true;
  drawing.DrawManhole3D(Body(10, 30, 0, 0.5));
  const auto text = recorder.CallsOf("Text3d")[0];
  EXPECT_DOUBLE_EQ(text.values[1], 0.0);
  EXPECT_NEAR(text.x[0], 10 - 10 * std::sin(kPi / 6), 1e-9);
  EXPECT_NEAR(text.y[0], 20 + 10 * std::cos(kPi / 6), 1e-9);
  EXPECT_DOUBLE_EQ(recorder.CallsOf("Kruznice3d")[0].values[0], 0.5);
}

TEST(Dwg3DAngles, AngleOfVectorQuadrants) {
  struct Case {
    double a, b, angle;
  } cases[] = {{0, 0, 0},         {1, 0, 0},          {-1, 0, kPi},        {0, 1, kPi / 2},
               {0, -1, 3 * kPi / 2}, {1, 1, kPi / 4},  {-1, 1, 3 * kPi / 4}, {-1, -1, 5 * kPi / 4},
               {1, -1, 7 * kPi / 4}, {1e-162, 1e-159, kPi / 2 - std::atan(1e-3)}};
  for (const auto& c : cases) EXPECT_NEAR(AngleOfVector(c.a, c.b), c.angle, 1e-12) << c.a << " " << c.b;
}

// The whole drawing of the sample network: the tables, then each sewer's blocks with unique
// names; a sewer's first body is drawn with its parent.
TEST_F(Dwg3DWriters, SampleNetworkDrawing) {
  const std::vector<int> all = {0, 1, 2, 3, 4};
  EXPECT_TRUE(drawing.WriteDrawing(all, "/tmp/site.dwg", Dwg3DOptions{}, PlanTransform3D{}));
  EXPECT_EQ(recorder.calls().front().name, "Hlavicka");
  EXPECT_EQ(recorder.calls().back().name, "ZavriCRT");
  EXPECT_EQ(recorder.lastTarget(), "/tmp/site.dwg");
  EXPECT_EQ(Count(recorder, "TextovyStyl"), 0);
  EXPECT_EQ(Count(recorder, "Hladina"), LAYER_FIXED_COUNT);
  // Bodies 3 + 1 + 1 + 1 + 1, one tank, pipes 3 + 1 + 1 + 1 + 1, two crossings.
  EXPECT_EQ(Count(recorder, "BlokAtr"), 7 + 1 + 7);
  EXPECT_EQ(Count(recorder, "Blok"), 2);
  std::set<std::string> names;
  const std::regex form("K[0-9]{14}[0-9]+");
  for (const auto& b : recorder.CallsOf("ZacatekBloku")) {
    EXPECT_TRUE(std::regex_match(b.texts[0], form)) << b.texts[0];
    names.insert(b.texts[0]);
  }
  EXPECT_EQ(names.size(), 17u);
  EXPECT_EQ(drawing.m_dwg3dBlockNo, 17);
  std::multiset<std::string> manholes;
  for (const auto& v : recorder.CallsOf("HodnotaAtr"))
    if (v.texts[0] == "SACHTA") manholes.insert(v.texts[1]);
  EXPECT_EQ(manholes, (std::multiset<std::string>{"A1", "A2", "A3", "B1", "C1", "D1", "E1"}));
}

// A sewer without a body with coordinates: the model is not built, and nothing at all is written
// (the sewers before it neither). A stationing check answered No ends the list: the file holds
// the sewers before it.
TEST_F(Dwg3DWriters, ProcessingStops) {
  for (auto& p : *scope.sewer(fixtures::kBranchB).points) p.y = p.x = 0.0;
  EXPECT_FALSE(drawing.WriteDrawing({2, 1, 0}, "/tmp/site.dwg", Dwg3DOptions{}, PlanTransform3D{}));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text,
            "Model 3D NEBUDE SESTROJEN.\nŠachty nemají vytyčovací souřadnice?\n"
            "Použijte nástroj Pomůcky / Oprava vytyčovacích souřadnic X, Y, Z.");
  EXPECT_EQ(host.messages[0].caption, "");
  EXPECT_TRUE(recorder.calls().empty());

  host.Clear();
  recorder.Clear();
  (*scope.sewer(fixtures::kContinuationC).points)[1].y += 1.0;  // "C1" a metre off its station
  host.answers = {platform::IDNO};
  EXPECT_TRUE(drawing.WriteDrawing({2, 0}, "/tmp/site.dwg", Dwg3DOptions{}, PlanTransform3D{}));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].caption, "Informace");
  EXPECT_EQ(Count(recorder, "ZacatekBloku"), 0);
  EXPECT_EQ(recorder.lastTarget(), "/tmp/site.dwg");
}

// A library call that cannot write its line: nothing more is drawn, the target gets no file (the
// drawing is closed into a file of its own), and the user is told.
TEST_F(Dwg3DWriters, FailedCallLeavesNoFile) {
  testing_support::TempFolder folder;
  const std::string programFolder = theApp.m_programFolder;
  theApp.m_programFolder = folder.path();
  recorder.FailCallsOf("Kruznice3d");
  EXPECT_FALSE(drawing.WriteDrawing({0, 1}, "/tmp/site.dwg", Dwg3DOptions{}, PlanTransform3D{}));
  EXPECT_EQ(Count(recorder, "Kruznice3d"), 1);
  EXPECT_EQ(Count(recorder, "ZacatekBloku"), 1);
  ASSERT_EQ(Count(recorder, "ZavriCRT"), 1);
  EXPECT_NE(recorder.lastTarget(), "/tmp/site.dwg");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text,
            "Kreslení 3D modelu selhalo (knihovna DWG nezapsala výkres celý).\nSoubor /tmp/site.dwg nebyl vytvořen.");

  // A drawing of more blocks, or of larger block definitions, than the library holds is refused
  // before anything is written.
  host.Clear();
  recorder.Clear();
  recorder.FailCallsOf("");
  drawing.m_blockLimit = 5;
  EXPECT_FALSE(drawing.WriteDrawing({0}, "/tmp/site.dwg", Dwg3DOptions{}, PlanTransform3D{}));
  EXPECT_TRUE(recorder.calls().empty());
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text,
            "3D model má příliš mnoho objektů: výkres dwg pojme nejvýše 5 bloků (šachet, nádrží, potrubí a křížení).\n"
            "Vyberte méně stok.\nSoubor /tmp/site.dwg nebyl vytvořen.");
  drawing.m_blockLimit = kDwgMaxBlocks;
  host.Clear();
  drawing.m_blockBytesLimit = 1000;
  EXPECT_FALSE(drawing.WriteDrawing({0}, "/tmp/site.dwg", Dwg3DOptions{}, PlanTransform3D{}));
  EXPECT_TRUE(recorder.calls().empty());
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text.rfind("3D model je příliš velký: definice bloků výkresu dwg pojmou nejvýše 1000 bajtů", 0),
            0u)
      << host.messages[0].text;
  EXPECT_NE(host.messages[0].text.find("Soubor /tmp/site.dwg nebyl vytvořen."), std::string::npos);
  drawing.m_blockBytesLimit = kDwgMaxBlockBytes;

  // A number the library would drop (here every point shifted out of range) is found by the
  // measuring too: refused before anything is written, as a failed call.
  host.Clear();
  PlanTransform3D out;
  out.dZ = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(drawing.WriteDrawing({0}, "/tmp/site.dwg", Dwg3DOptions{}, out));
  EXPECT_TRUE(recorder.calls().empty());
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text,
            "Kreslení 3D modelu selhalo (knihovna DWG nezapsala výkres celý).\nSoubor /tmp/site.dwg nebyl vytvořen.");

  // The drawing's opening counts too; a refused opening is the library's to report.
  host.Clear();
  recorder.Clear();
  recorder.FailCallsOf("Hladina");
  EXPECT_FALSE(drawing.WriteDrawing({0}, "/tmp/site.dwg", Dwg3DOptions{}, PlanTransform3D{}));
  EXPECT_EQ(Count(recorder, "ZacatekBloku"), 0);
  EXPECT_NE(recorder.lastTarget(), "/tmp/site.dwg");
  recorder.Clear();
  host.Clear();
  recorder.FailCallsOf("Hlavicka");
  EXPECT_FALSE(drawing.WriteDrawing({0}, "/tmp/site.dwg", Dwg3DOptions{}, PlanTransform3D{}));
  EXPECT_EQ(recorder.calls().size(), 1u);
  EXPECT_TRUE(host.messages.empty());
  theApp.m_programFolder = programFolder;
}
