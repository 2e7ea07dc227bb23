// The extended fixture profile: every element family above, along and beside the profile, its
// recorded drawing checked element by element against values worked out by hand from the
// fixture (1:200 / 1:100: 5 mm per metre of stationing, 10 mm per metre of level; station 0 at
// x = 80 mm; text height h = 2.5 mm, tall text 4 mm, width factor 0.8; the datum plane 235 up
// to the step at 86.67 m and 240 after it; the station bands end at 297 - 15 - 1.5h - 4 x 2h).
#include <algorithm>
#include <cmath>

#include "DrawingOps.h"
#include "FixtureProfile.h"
#include "app/NameLists.h"

using namespace profile_test;

namespace {

constexpr double kH = 2.5, kTall = 4.0, kCw = 2.0;
constexpr double kTopLimit = 297.0 - 15.0 - 1.5 * kH - 4 * 2.0 * kH;
constexpr double kStep = 80.0 + 20.0 * (255.0 - 254.4) / (256.2 - 254.4);

double X(double station) { return 80.0 + 5.0 * station; }

// Terrain T between the route points of the fixture.
double Terrain(double station) {
  const double s[] = {0, 20, 40, 60, 80, 100, 120};
  const double t[] = {250.40, 250.80, 251.50, 253.00, 254.40, 256.20, 256.00};
  for (int i = 0; i + 1 < 7; ++i)
    if (station <= s[i + 1]) return t[i] + (t[i + 1] - t[i]) * (station - s[i]) / (s[i + 1] - s[i]);
  return t[6];
}

double Width(const std::string& text, double height) { return EstimateTextWidth(std::string_view(text), height); }

}  // namespace

class FamiliesTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    BuildExtendedFixtureProfile();
    view.RebuildProfile(-1);
    yBase = view.m_yCursor;
    DwgRecorder recorder;
    SetDwgOutPath("/tmp/families.dwg");
    view.DrawProfile(nullptr, true, true, true, true);
    calls = recorder.calls();
  }
  // Paper y of a level against the datum plane in force at the station.
  double Y(double level, double station) const {
    return yBase + 10.0 * (level - (station < kStep ? 235.0 : 240.0));
  }
  // The library calls of one kind on one layer, in drawing order.
  std::vector<DwgCall> On(const std::string& name, const std::string& layer) const {
    std::vector<DwgCall> out;
    for (const auto& c : calls)
      if (c.name == name && c.layer == layer) out.push_back(c);
    return out;
  }
  // The first text of that content (on that layer).
  const DwgCall* Text(const std::string& text, const std::string& layer = {}) const {
    for (const auto& c : calls)
      if (c.name == "TextSf" && c.TextUtf8() == text && (layer.empty() || c.layer == layer)) return &c;
    return nullptr;
  }
  static void ExpectPoints(const DwgCall& c, const std::vector<std::pair<double, double>>& points, double eps = 1e-6) {
    ASSERT_EQ(c.x.size(), points.size()) << c.name << " " << c.layer;
    for (std::size_t i = 0; i < points.size(); ++i) {
      EXPECT_NEAR(c.x[i], points[i].first, eps) << c.name << " point " << i;
      EXPECT_NEAR(c.y[i], points[i].second, eps) << c.name << " point " << i;
    }
  }
  static void ExpectText(const DwgCall* c, double x, double y, double height, double angle, double eps = 1e-6) {
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(c->x[0], x, eps) << c->TextUtf8();
    EXPECT_NEAR(c->y[0], y, eps) << c->TextUtf8();
    EXPECT_EQ(c->values[0], height) << c->TextUtf8();
    EXPECT_EQ(c->values[1], angle) << c->TextUtf8();
  }
  double yBase = 0.0;
  std::vector<DwgCall> calls;
};

// ---------------------------------------------------------------- tanks and house connections

TEST_F(FamiliesTest, TheTankInSectionWithItsRoofShaftsAndLevelMarks) {
  // O 247.00, N 247.10 at 96 and 104; walls slope G/B = 2 and E/C = 2; 0.2 m thick.
  // Eight solids of the tank (the two after them fill the DP symbol of Š2).
  const auto solids = On("Deska", "OBJEKTY_L");
  ASSERT_EQ(solids.size(), 8u + 2u);
  auto P = [&](double st, double level) { return std::pair{X(st), Y(level, 96)}; };
  ExpectPoints(solids[0], {P(97.8, 246.0), P(98.0, 246.0), P(91.8, 249.0), P(92.0, 249.0)});
  ExpectPoints(solids[1], {P(102.0, 246.1), P(102.2, 246.1), P(108.0, 249.1), P(108.2, 249.1)});
  ExpectPoints(solids[2], {P(98.2, 245.8), P(101.8, 245.9), P(97.8, 246.0), P(102.2, 246.1)});
  ExpectPoints(solids[3], {P(91.8, 249.0), P(108.2, 249.1), P(91.4, 249.2), P(108.6, 249.3)});
  // The shafts 97..98 and 102..103 stand on the underside of the roof and reach the terrain.
  auto roof = [](double st) { return 249.0 + 0.1 * (st - 91.8) / (108.2 - 91.8); };
  ExpectPoints(solids[4], {P(96.8, roof(96.8)), P(97.0, roof(97.0)), P(96.8, Terrain(96.9)), P(97.0, Terrain(96.9))});
  ExpectPoints(solids[7], {P(103.0, roof(103.0)), P(103.2, roof(103.2)), P(103.0, Terrain(103.1)),
                           P(103.2, Terrain(103.1))});
  // The marks in drawing order: left bottom (kind 2), right bottom (3), left head (0), right head (1).
  const auto marks = On("KrivkaOrtho", "OBJEKTY_L");
  ASSERT_GE(marks.size(), 4u);
  const double x = X(97.8), y = Y(246.0, 96);
  ExpectPoints(marks[0], {{x, y}, {x + 5, y}, {x + 3.75, y}, {x + 2.5, y - 2.5}, {x + 5, y - 2.5}, {x + 3.75, y},
                          {x + 3.75, y - 6.25}, {x + 3.75 + 10, y - 6.25}});
  ExpectText(Text("246.00"), x + 5, y - 5.75, kH, 0);
  ExpectText(Text("246.10"), X(102.2) - 6.25 - 6 * 0.55 * kH, Y(246.1, 104) - 5.75, kH, 0);
  ExpectText(Text("249.00"), X(91.8) + 3.75, Y(249.0, 96) + 5.5, kH, 0);
  ExpectText(Text("249.10"), X(108.2) - 6.25 - 6 * 0.55 * kH, Y(249.1, 104) + 5.5, kH, 0);
  EXPECT_EQ(marks[1].x[0], X(102.2));
}

TEST_F(FamiliesTest, TheHouseConnectionIsItsPipeSectionWithItsHeightAboveTheInvert) {
  // DN 150, 300 mm above the invert 246.70 at 30: centred 0.375 m above it.
  const auto ellipses = On("Elipsa", "OBJEKTY_L");
  ASSERT_FALSE(ellipses.empty());
  ExpectPoints(ellipses[0], {{X(30), Y(247.075, 30)}});
  EXPECT_NEAR(ellipses[0].values[0], 0.375, 1e-12);
  EXPECT_NEAR(ellipses[0].values[1], 0.75, 1e-12);
  // The height dimension of position 0 standing on the invert, 300 mm high.
  const double X0 = X(30), Y0 = Y(246.7, 30), V = Y0 + 3.0, xt = X0 + 1.75 * kH, t = 0.25 * kH;
  const auto figure = std::find_if(calls.begin(), calls.end(), [](const DwgCall& c) {
    return c.name == "KrivkaOrtho" && c.ints[0] == 15;
  });
  ASSERT_NE(figure, calls.end());
  ExpectPoints(*figure, {{X0, Y0}, {X0 + 2 * kH, Y0}, {xt, Y0}, {xt - t, Y0 + t}, {xt + t, Y0 - t}, {xt, Y0},
                         {xt, Y0 - 4 * kCw}, {xt, V}, {xt + t, V}, {X0, V}, {xt, V}, {xt + t, V - t},
                         {xt - t, V + t}, {xt, V}, {xt, V + 0.25 * kCw}});
  const auto text = std::next(figure);
  EXPECT_EQ(text->TextUtf8(), "300");
  ExpectText(&*text, X0 + 1.55 * kH, Y0 - 4 * kCw, kH, 90);
}

// ---------------------------------------------------------------- objects and crossings

TEST_F(FamiliesTest, ObjectLabelsClimbFromTheTerrainWithTheirSymbolsAbove) {
  ASSERT_EQ(view.m_objects.size(), 5u);
  // In station order: the gas crossing, the house connection, the crossing in the table, the DP
  // symbol of Š2 and the sleeve.
  const char* labels[] = {"Plyn 800x400", "P1 DN 150", "[1]", "DP1", "chránička"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(view.m_objects[i].label, labels[i]);
  EXPECT_EQ(On("TextSf", "KRIZENI_T").size(), 3u);  // two labels and the gas crossing's level

  // The gas crossing: top of the terrain lines at 20 is the HTU 250.90.
  const auto& plyn = view.m_objects[0];
  const double t = Y(250.9, 20) + 2 * kCw;
  EXPECT_NEAR(plyn.leader[0].y, Y(250.9, 20), 1e-9);
  EXPECT_NEAR(plyn.leader[2].y, t + 1.8 * kH, 1e-9);
  ExpectText(Text("Plyn 800x400"), X(20) - 0.2 * kH, t + 1.8 * kH, kH, 90);
  const auto lines = On("Usecka", "KRIZENI_L");
  // Leader (two segments) and the label line up to 13h below the station bands.
  ASSERT_GE(lines.size(), 2u);
  ExpectPoints(lines[0], {{X(20), Y(250.9, 20)}, {X(20), t}, {X(20), t + 1.8 * kH}});
  ExpectPoints(lines[1], {{X(20), t}, {X(20), kTopLimit - 13 * kH}});
  // Its 800 x 400 frame centred on 20 and standing on T - 1.5 = 249.30, its elevation mark.
  const double yc = Y(249.3, 20);
  const auto frame = std::find_if(lines.begin(), lines.end(), [](const DwgCall& c) { return c.x.size() == 5; });
  ASSERT_NE(frame, lines.end());
  ExpectPoints(*frame, {{X(20) - 2, yc}, {X(20) + 2, yc}, {X(20) + 2, yc + 4}, {X(20) - 2, yc + 4}, {X(20) - 2, yc}});
  ExpectText(Text("249.30"), X(20) + 1.5 * kH, yc + 2 * kH + 0.5, kH, 0);

  // The house connection's column 10 mm further; its square symbol 0.7h above the label line.
  const auto& p1 = view.m_objects[1];
  EXPECT_EQ(p1.leader[1].x, X(30));
  const double m = kTopLimit - 13.7 * kH + 0.7 * kH, r = 0.7 * kH;
  EXPECT_NEAR(p1.square[0].x, X(30) - r, 1e-9);
  EXPECT_NEAR(p1.square[0].y, m - r, 1e-9);
  EXPECT_NEAR(p1.square[2].y, m + r, 1e-9);

  // The crossing in the table stands on its left neighbour, its level line down to 249.00; the
  // label line starts above the stacked label.
  const auto& voda = view.m_objects[2];
  const double foot = p1.foot + 0.75 * Width("[1]", kH);
  EXPECT_NEAR(voda.foot, foot, 1e-9);
  EXPECT_NEAR(voda.levelLine[0].y, Y(249.0, 44), 1e-9);
  EXPECT_NEAR(voda.levelLine[1].y, Y(251.8, 44), 1e-9);
  EXPECT_NEAR(voda.labelLine[0].y, foot + 0.8 * Width("[1]", kH), 1e-9);
  const auto ellipse = On("Elipsa", "KRIZENI_L");
  ASSERT_EQ(ellipse.size(), 1u);
  ExpectPoints(ellipse[0], {{X(44), Y(249.05, 44)}});
  EXPECT_EQ(ellipse[0].values, (std::vector<double>{0.25, 0.5}));
  ASSERT_EQ(view.m_crossingRows.size(), 2u);
  EXPECT_EQ(view.m_crossingRows[1].texts[0], "[1]");
  EXPECT_EQ(view.m_crossingRows[1].texts[1], "44.00");
  EXPECT_EQ(view.m_crossingRows[1].texts[2], "249.00");
  EXPECT_EQ(view.m_crossingRows[1].texts[3], "Voda DN100");

  // The DP symbol: a circle with its lower half filled.
  const auto circles = On("Kruznice", "OBJEKTY_L");
  ASSERT_EQ(circles.size(), 1u);
  ExpectPoints(circles[0], {{X(60), m}});
  EXPECT_EQ(circles[0].values[0], r);
  // The sleeve has its label only.
  ExpectText(Text("chránička"), X(64) - 0.2 * kH, Y(253.2 + 1.4 * 4 / 20, 64) + 2 * kCw + 1.8 * kH, kH, 90);
}

// ---------------------------------------------------------------- directional routing

TEST_F(FamiliesTest, RoutingSketchesBelowTheManholeLabels) {
  // The labels take one row: the sketches lie 5.5h + h below the station bands.
  const double row = kTopLimit - 5.5 * kH - kH;
  const auto circles = On("Kruznice", "SACHTY_SPK");
  ASSERT_EQ(circles.size(), 4u);  // Š1, Š2, the tank (at 96 + E + F/2) and Š3
  EXPECT_EQ(circles[2].x[0], X(100));
  for (const auto& c : circles) EXPECT_EQ(c.y[0], row);
  // At Š2: the outflow to the left, its own inflow from 180 - 45 = 135 degrees, "Stoka B" from 90.
  const auto arrows = On("KrivkaOrtho", "SACHTY_SPS");
  const double x = X(60);
  auto at = [&](double angle, double px, double py) {
    const double a = angle * 0.017453292;
    return std::pair{x + px * std::cos(a) - py * std::sin(a), row + px * std::sin(a) + py * std::cos(a)};
  };
  std::vector<DwgCall> atS2;
  for (const auto& a : arrows)
    if (std::fabs(a.x[0] - x) < 4 * kH) atS2.push_back(a);
  ASSERT_EQ(atS2.size(), 3u);
  ExpectPoints(atS2[0], {at(180, 0.5 * kH, 0), at(180, 2 * kH, 0), at(180, 1.5 * kH, -0.25 * kH), at(180, 2 * kH, 0),
                         at(180, 1.5 * kH, 0.25 * kH)});
  ExpectPoints(atS2[1], {at(135, 2 * kH, 0), at(135, 0.5 * kH, 0), at(135, kH, -0.25 * kH), at(135, 0.5 * kH, 0),
                         at(135, kH, 0.25 * kH)});
  ExpectPoints(atS2[2], {at(90, 2 * kH, 0), at(90, 0.5 * kH, 0), at(90, kH, -0.25 * kH), at(90, 0.5 * kH, 0),
                         at(90, kH, 0.25 * kH)});
  ExpectText(Text("Stoka B"), x, row + 2.2 * kH, kH, 90);
  // The house connection's arrow from 180 - 90 = 90 degrees onto its piece of main pipe.
  ExpectText(Text("90.0°"), X(30), row + 1.7 * kH, kH, 90);
  const auto base = On("Usecka", "SACHTY_SPS");
  ASSERT_EQ(base.size(), 1u);
  ExpectPoints(base[0], {{X(30) - kH, row}, {X(30) + kH, row}});
  // Š3, the last point without an angle, has only its outflow.
  EXPECT_EQ(std::count_if(arrows.begin(), arrows.end(), [](const DwgCall& a) { return a.x[1] < X(120) + 4 * kH && a.x[1] > X(120) - 4 * kH; }), 1);
}

// ---------------------------------------------------------------- parallel runs

TEST_F(FamiliesTest, TheParallelRunIsCutAtTheDatumStep) {
  ASSERT_EQ(view.m_parallelRuns.size(), 1u);
  const auto& run = view.m_parallelRuns[0];
  ASSERT_EQ(run.pieces.size(), 3u);
  const double atStep = 248.4 + 0.6 * (kStep - 50) / 50;
  auto piece = [&](const SKLADBA_POTRUBI_SOUBEHU& p, double s0, double l0, double s1, double l1, double datum, double d) {
    EXPECT_NEAR(p.bottomStart.x, X(s0), 1e-9);
    EXPECT_NEAR(p.bottomStart.y, yBase + 10 * (l0 - datum), 1e-9);
    EXPECT_NEAR(p.bottomEnd.x, X(s1), 1e-9);
    EXPECT_NEAR(p.bottomEnd.y, yBase + 10 * (l1 - datum), 1e-9);
    EXPECT_NEAR(p.topEnd.y - p.bottomEnd.y, 10 * d, 1e-9);
  };
  piece(run.pieces[0], 10, 248.0, 50, 248.4, 235, 0.1);
  piece(run.pieces[1], 50, 248.4, kStep, atStep, 235, 0.3);
  piece(run.pieces[2], kStep, atStep, 100, 249.0, 240, 0.3);
  // Both lines of every piece (the two-line option is 0), then the vertical dimension's leader;
  // the name above the first piece.
  EXPECT_EQ(On("Usecka", "SOUBEH_L").size(), 6u + 1u);
  ExpectText(Text("Plynovod"), X(10), Y(248.0, 10) + 1.0 + 0.5 * kH, kH, 0);
  // Level marks of the rows 0 (kind 0) and 2 (kind 5); row 1 keeps its level in the columns.
  ExpectText(Text("248.00"), X(10) + 1.5 * kH, Y(248.0, 10) + 2 * kH + 0.5, kH, 0);
  ExpectText(Text("km 0.01000"), X(10) + 1.5 * kH, Y(248.0, 10) + kH - 0.5, kH, 0);
  const double v = 10 * 0.55 * kH;  // "km 0.10000" is the longer text
  ExpectText(Text("km 0.10000"), X(100) + 2.5 * kH + 0.5, Y(249.0, 100) - 2.5 * kH - v, kH, 90);
  EXPECT_EQ(Text("248.40", "OBJEKTY_T"), nullptr);
}

// ---------------------------------------------------------------- dimensions and labels

TEST_F(FamiliesTest, DimensionsAndTheFreeLabel) {
  const auto figures = On("KrivkaOrtho", "SOUBEH_L");
  ASSERT_EQ(figures.size(), 2u);
  // Horizontal 0..60 at 100 mm on the sheet.
  const double p = 100, x1 = X(0), x2 = X(60);
  ExpectPoints(figures[0], {{x1, p}, {x1, p - 5 * kH}, {x1, p - 4.5 * kH}, {x1 - 0.5 * kH, p - 5 * kH},
                            {x1 + 0.5 * kH, p - 4 * kH}, {x1, p - 4.5 * kH}, {x2, p - 4.5 * kH},
                            {x2 - 0.5 * kH, p - 5 * kH}, {x2 + 0.5 * kH, p - 4 * kH}, {x2, p - 4.5 * kH},
                            {x2, p - 5 * kH}, {x2, p}});
  ExpectText(Text("0.00", "SOUBEH_T"), x1 - 0.2 * kH, p - 4 * kH, kH, 90);
  ExpectText(Text("60.00", "SOUBEH_T"), x2 - 0.2 * kH, p - 4 * kH, kH, 90);
  ExpectText(Text("úsek 1", "SOUBEH_T"), (x1 + x2) / 2 - Width("úsek 1", kH) / 2, p - 4.3 * kH, kH, 0);
  // Vertical at 60 from 246.90 up to 253.00, type 0: right of the station line.
  const double x = X(60), yL = Y(246.9, 60), yU = Y(253.0, 60), c = x + 1.5 * kH;
  ExpectPoints(figures[1], {{x, yL}, {x + 2 * kH, yL}, {c, yL}, {x + kH, yL + 0.5 * kH}, {x + 2 * kH, yL - 0.5 * kH},
                            {c, yL}, {c, yU}, {x + 2 * kH, yU - 0.5 * kH}, {x + kH, yU + 0.5 * kH}, {c, yU},
                            {x + kH, yU}, {x, yU}});
  ExpectText(Text("6.10", "SOUBEH_T"), c - 0.2 * kH, yU + 0.5 * kH, kH, 90);
  // The label 0.5 m above the terrain at 80 with its elevation mark of kind 1 (left, rising).
  const std::string text = "254.90, Sloupek";
  ExpectText(Text(text), X(80) - 2.5 * kH - 15 * 0.55 * kH, Y(254.9, 80) + 2 * kH + 0.5, kH, 0);
}

// ---------------------------------------------------------------- junctions and level marks

TEST_F(FamiliesTest, JunctionEllipseAndTheThreeKindsOfLevelMarks) {
  // "Stoka B" enters Š2 at 90 degrees with DN 250; its invert 247.20 (+0.001 m along it).
  ASSERT_EQ(view.m_ellipses.size(), 1u);
  const auto& e = view.m_ellipses[0];
  const double a = 90 * 0.01745;
  EXPECT_NEAR(e.x, 80 + (60 - 0.5 * std::cos(a)) * 5, 1e-9);
  EXPECT_NEAR(e.y, yBase + (247.20001 - 235 + 0.125) * 10, 1e-6);
  EXPECT_NEAR(e.rx, std::sin(a) * 5 * 0.125, 1e-9);
  EXPECT_EQ(e.ry, 1.25);
  // Its inflow level 300 mm above Š2's outflow, a dimension right of the manhole (position 9).
  ASSERT_EQ(view.m_sludgePitDims[1].size(), 1u);
  EXPECT_EQ(view.m_sludgePitDims[1][0].figure.text, "300");
  EXPECT_NEAR(view.m_sludgePitDims[1][0].figure.points[0].x, X(60.5), 1e-9);
  EXPECT_NEAR(view.m_sludgePitDims[1][0].figure.points[0].y, Y(246.9, 60), 1e-9);
  // The sump of Š3 300 mm under its bottom 247.40, an elevation mark left of it (position 2).
  ASSERT_EQ(view.m_sludgePitDims[0].size(), 1u);
  ExpectText(Text("247.10", "OBJEKTY_T"), X(119.5) - 2.5 * kH - 6 * 0.55 * kH, Y(247.1, 120) + 2 * kH + 0.5, kH, 0);
  // The cover of Š1 0.30 above the terrain 250.40: a 300 mm dimension standing on the terrain.
  ASSERT_EQ(view.m_sludgePitDims[2].size(), 1u);
  const auto& cover = view.m_sludgePitDims[2][0].figure;
  EXPECT_EQ(cover.text, "300");
  EXPECT_NEAR(cover.points[0].x, X(0.5), 1e-9);
  EXPECT_NEAR(cover.points[0].y, Y(250.4, 0), 1e-9);
  EXPECT_NEAR(cover.points[9].y, Y(250.7, 0), 1e-9);
  EXPECT_NEAR(cover.textPlace.y, Y(250.7, 0) + kH, 1e-9);
}

// ---------------------------------------------------------------- reinstatement and heading

TEST_F(FamiliesTest, ReinstatementBandsTheirHatchBlocksAndTheHeading) {
  // The stretch before the route has no terrain level: it is left out, the later ones are built;
  // "dlažba" is cut at the datum step into two bands.
  ASSERT_EQ(view.m_reinstatement.size(), 3u);
  const auto& asfalt = view.m_reinstatement[0];
  auto P = [&](double st, double level) { return SKLADBA_BODU_2D{X(st), Y(level, st)}; };
  const SKLADBA_BODU_2D outline[] = {P(20, 250.8), P(20, 250.3), P(40, 251.0), P(60, 252.5), P(60, 253.0)};
  ASSERT_EQ(asfalt.outline.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(asfalt.outline[i].x, outline[i].x, 1e-9) << i;
    EXPECT_NEAR(asfalt.outline[i].y, outline[i].y, 1e-9) << i;
  }
  EXPECT_EQ(asfalt.text, "(1)");
  EXPECT_EQ(view.m_footnotes, std::vector<std::string>{"asfalt"});
  const double tStep = 0.4 + 0.2 * (kStep - 80) / 20;
  EXPECT_NEAR(view.m_reinstatement[1].outline[2].y, yBase + 10 * (Terrain(kStep) - tStep - 235), 1e-9);
  EXPECT_NEAR(view.m_reinstatement[2].outline[1].y, yBase + 10 * (Terrain(kStep) - tStep - 240), 1e-9);
  EXPECT_EQ(view.m_reinstatement[2].text, "");  // the description stands once

  // 45 degrees every 2 mm: lines y = x tan a + c, 2 / cos a apart in c (a in the radians of the
  // drawing, 45 x 0.017453292), from one step below the start corner to the end corner.
  const double a = 45 * 0.017453292, ta = std::tan(a);
  const double c0 = outline[0].y - outline[0].x * ta;
  ASSERT_EQ(asfalt.hatchLines.size(), 64u);
  for (std::size_t k = 0; k < asfalt.hatchLines.size(); ++k) {
    const auto& line = asfalt.hatchLines[k];
    ASSERT_EQ(line.size(), 2u) << k;
    EXPECT_NEAR(line[1].y - line[0].y, (line[1].x - line[0].x) * ta, 1e-6) << k;
    EXPECT_NEAR(line[0].y - line[0].x * ta, c0 - (k + 1) * 2 / std::cos(a), 1e-6) << k;
  }

  // In the drawing each stretch's hatch is a block "*SR<n>" inserted at (0, 0) on OBJEKTY_L;
  // the hatch lines alternate between the layer's line and the stretch's line type.
  std::vector<std::string> blocks;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].name != "ZacatekBloku") continue;
    blocks.push_back(calls[i].texts[0]);
    EXPECT_EQ(calls[i].x[0], 0.0);
    std::size_t k = i + 1, usecka = 0, ex = 0;
    for (; calls[k].name != "KonecBloku"; ++k) {
      usecka += calls[k].name == "Usecka";
      if (calls[k].name == "UseckaEx") {
        ++ex;
        EXPECT_EQ(calls[k].ints[2], blocks.size() == 1 ? 0 : 1);  // hatch choice - 1
      }
    }
    const DwgCall& insert = calls[k + 1];
    EXPECT_EQ(insert.name, "Blok");
    EXPECT_EQ(insert.layer, "OBJEKTY_L");
    EXPECT_EQ(insert.texts[0], blocks.back());
    EXPECT_EQ(insert.x[0], 0.0);
    EXPECT_EQ(insert.values, (std::vector<double>{1.0, 1.0, 0.0}));
    if (blocks.size() == 1) {
      EXPECT_EQ(usecka, 32u);
      EXPECT_EQ(ex, 32u);
    }
  }
  EXPECT_EQ(blocks, (std::vector<std::string>{"*SR0", "*SR1", "*SR2"}));
  // The descriptions on OBJEKTY_L under the start of their band.
  ExpectText(Text("(1)"), X(20) + 0.5 * kH, Y(250.3, 20) - 1.5 * kH, kH, 0);

  // The heading: line 1 tall, the two normal lines 1.5h apart.
  ExpectText(Text("Kanalizace Horní Ves"), 100, 250, kTall, 0);
  ExpectText(Text("Podélný profil"), 100, 250 - 1.5 * kH, kH, 0);
  ExpectText(Text("Stoka A"), 100, 250 - 3 * kH, kH, 0);
  EXPECT_EQ(Text("Stoka A")->layer, "NADPIS_3");
}

TEST_F(FamiliesTest, TheFamiliesFollowTheDrawingOrder) {
  // The first call of each family's layer or text, in the fixed order of the drawing.
  auto first = [&](auto&& match) {
    return std::find_if(calls.begin(), calls.end(), match) - calls.begin();
  };
  auto layer = [](const char* name, const char* l) { return [=](const DwgCall& c) { return c.name == name && c.layer == l; }; };
  const std::vector<std::ptrdiff_t> order = {
      first(layer("Usecka", "SACHTY_R")),        // manholes
      first(layer("Deska", "OBJEKTY_L")),        // tanks
      first(layer("Elipsa", "OBJEKTY_L")),       // house connections
      first(layer("Usecka", "POTRUBI")),         // pipes
      first(layer("Usecka", "KRIZENI_L")),       // objects
      first(layer("Kruznice", "SACHTY_SPK")),    // routing
      first(layer("Usecka", "SOUBEH_L")),        // parallel runs
      first(layer("KrivkaOrtho", "SOUBEH_L")),   // dimensions
      first([&](const DwgCall& c) { return c.name == "TextSf" && c.TextUtf8() == "254.90, Sloupek"; }),
      first([&](const DwgCall& c) { return c.name == "TextSf" && c.layer == "NADPIS_1"; }),
      first(layer("ZacatekBloku", "")),          // reinstatement
      first([&](const DwgCall& c) { return c.name == "Elipsa" && std::fabs(c.x[0] - X(60)) < 1; }),  // junction
      first([&](const DwgCall& c) { return c.name == "TextSf" && c.TextUtf8() == "Vysvětlivky"; }),
  };
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_LT(order[i], static_cast<std::ptrdiff_t>(calls.size())) << i;
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << testing::PrintToString(order);
}

TEST_F(FamiliesTest, EveryDrawingStartsItsHatchBlocksAtZero) {
  DwgRecorder again;
  view.DrawProfile(nullptr, true, true, true, true);
  EXPECT_EQ(again.CallsOf("ZacatekBloku").front().texts[0], "*SR0");
  // On the screen the counter runs on as well, and the next drawing starts again from 0.
  ScreenRecorder screen;
  view.DrawProfile(&screen, true, true, true, true);
  EXPECT_EQ(view.m_hatchBlockCount, 3);
  again.Clear();
  view.DrawProfile(nullptr, true, true, true, true);
  EXPECT_EQ(again.CallsOf("ZacatekBloku").front().texts[0], "*SR0");
}
