// Arcs, the ellipse, polyline arcs, rings and hatching computed by the drawing calls.
#include <gtest/gtest.h>

#include <cmath>

#include "DwgTestSupport.h"
#include "dwg/DwgApi.h"
#include "dwg/DwgText.h"
#include "dwg/ScratchReader.h"

using dwgtest::Drawing;
using dwgtest::Warnings;

namespace {

// Drives the drawing calls that compute geometry and checks the lines they leave in the scratch
// file, before any DWG is written. Input goes through the coordinate arrays of a Drawing, which
// the library reads at the moment of each call, so a test sets them, calls, and sets them again
// for the next call. Numbers turns a scratch line back into values and Hatch does the same for a
// whole hatching. Some calls also write into the arrays, and the ellipse tests check those entries
// too.
std::vector<double> Numbers(const std::string& line) {
  dwg::Fields f;
  f.line = line;
  dwg::SplitScratchLine(f);
  std::vector<double> out;
  // Fields 0 and 1 are the call name and the layer. The semicolon that ends a line can leave an
  // empty last field, which is skipped.
  for (std::size_t i = 2; i < f.count; ++i)
    if (!f[i].empty()) out.push_back(dwg::ParseNumber(f[i]));
  return out;
}

TEST(Oblouk, TakesTheRadiusFromTheEndPointAndTheDirectionsFromBoth) {
  Drawing d;
  ASSERT_EQ(d.Open(), 1);
  // Entry 0 is the centre, entry 1 gives only the start direction and entry 2 the radius and the
  // end direction: atan2(2, 2) = 0.785398, radius 3, end pi.
  d.X[0] = 0, d.Y[0] = 0, d.X[1] = 2, d.Y[1] = 2, d.X[2] = -3, d.Y[2] = 0;
  Oblouk("A");
  // The start point now lies 5 from the centre, yet the radius stays 3, since it comes from entry
  // 2.
  d.X[1] = 0, d.Y[1] = 5;
  Oblouk("A");
  EXPECT_EQ(d.Lines(), (std::vector<std::string>{"oblouk;A;0.000000;0.000000;3.000000;0.785398;3.141593;",
                                                 "oblouk;A;0.000000;0.000000;3.000000;1.570794;3.141593;"}));
}

TEST(Elipsa, ACircleComesOutAsSixteenArcsOfItsRadius) {
  Drawing d;
  ASSERT_EQ(d.Open(), 1);
  d.X[0] = 50, d.Y[0] = 20, d.X[1] = 10, d.Y[1] = 10;
  Elipsa("E");
  const auto lines = d.Lines();
  ASSERT_EQ(lines.size(), 16u);
  double previousEnd = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    ASSERT_EQ(lines[k].rfind("oblouk;E;", 0), 0u) << lines[k];
    // The five values are centre x, centre y, radius, start direction and end direction.
    const auto n = Numbers(lines[k]);
    ASSERT_EQ(n.size(), 5u);
    EXPECT_NEAR(n[0], 50, 1e-4) << k;
    EXPECT_NEAR(n[1], 20, 1e-4) << k;
    EXPECT_NEAR(n[2], 10, 1e-4) << k;
    if (k == 0) {
      EXPECT_NE(lines[k].find(";0.000000;"), std::string::npos) << lines[k];
    }
    // Each arc starts where the one before it ended (as a direction, up to a full turn).
    if (k > 0) {
      // The remainder maps the difference into -pi..pi, so an end at 2 pi and a start at 0 count
      // as equal.
      EXPECT_NEAR(std::remainder(n[3] - previousEnd, 2 * M_PI), 0, 1e-5) << k;
    }
    previousEnd = n[4];
  }
  // The caller's entries 10..42 hold the 33 points afterwards.
  EXPECT_DOUBLE_EQ(d.X[10], 60);
  // Of the 32 steps round the ellipse, 16 lead to the opposite side, so entry 26 is 50 - 10 = 40,
  // and entry 42 closes the curve on entry 10. Entries 3 and 4 are overwritten as well, with the
  // semi-axis and an eighth of it, 10 / 8 = 1.25.
  EXPECT_DOUBLE_EQ(d.Y[10], 20);
  EXPECT_DOUBLE_EQ(d.X[26], 40);
  EXPECT_DOUBLE_EQ(d.X[42], 60);
  EXPECT_DOUBLE_EQ(d.X[3], 10);
  EXPECT_DOUBLE_EQ(d.X[4], 1.25);
}

TEST(Elipsa, FollowsTheSemiAxes) {
  Drawing d;
  ASSERT_EQ(d.Open(), 1);
  d.X[0] = 0, d.Y[0] = 0, d.X[1] = 8, d.Y[1] = 2;
  Elipsa("E");
  // Every arc passes through the ellipse points it was built from.
  for (int k = 0; k < 16; ++k) {
    const auto n = Numbers(d.Lines()[k]);
    // Arc k spans three points and shares its last one with the next arc: arc 0 has 10 to 12, arc
    // 15 has 40 to 42.
    for (int j = 10 + 2 * k; j <= 12 + 2 * k; ++j)
      EXPECT_NEAR(std::hypot(d.X[j] - n[0], d.Y[j] - n[1]), n[2], 1e-4) << k << " " << j;
  }
}

TEST(EliptickyOblouk, BuildsItsPointsAndWritesNoLine) {
  Drawing d;
  ASSERT_EQ(d.Open(), 1);
  // The centre is in entry 0 as for Elipsa, but the semi-axes are in entry 5, not entry 1.
  d.X[0] = 1, d.Y[0] = 1, d.X[5] = 4, d.Y[5] = 2;
  EliptickyOblouk();
  EXPECT_TRUE(d.Lines().empty());
  EXPECT_DOUBLE_EQ(d.X[7], 4);
  EXPECT_DOUBLE_EQ(d.X[8], 0.5);
  EXPECT_DOUBLE_EQ(d.X[10], 5);
  // Entry 18 is 8 of 32 steps past entry 10, a quarter turn, so y = 1 + 2 = 3.
  EXPECT_DOUBLE_EQ(d.Y[18], 3);  // the top of the ellipse
}

TEST(KrivkaArc, AHalfCircleHasBulgeOne) {
  Drawing d;
  ASSERT_EQ(d.Open(), 1);
  const double w = 0.5;
  // Centre, start and end. The bulge is the tangent of a quarter of the arc's angle, so a half
  // circle gives tan(45 degrees) = 1.
  d.X[0] = 10, d.Y[0] = 5, d.X[1] = 7, d.Y[1] = 5, d.X[2] = 13, d.Y[2] = 5;
  KrivkaArc("P", &w);
  EXPECT_EQ(d.Lines(), std::vector<std::string>{"polyoblouk;P;7.000000;5.000000;13.000000;5.000000;1.000000;0.500000;"});
}

TEST(Prsten, IsAPolylineArcAroundItsCentre) {
  Drawing d;
  ASSERT_EQ(d.Open(), 1);
  const double w = 0.25;
  // The ring starts at x = 10 - 2 = 8. Its two ends lie 0.000001 either side of y = 5, the
  // smallest step that six decimals can hold; a bulge bends a chord, so the ends must not
  // coincide.
  d.X[0] = 10, d.Y[0] = 5, d.X[1] = 2;
  Prsten("P", &w);
  EXPECT_EQ(d.Lines(),
            std::vector<std::string>{"polyoblouk;P;8.000000;4.999999;8.000000;5.000001;2000000.000000;0.250000;"});
}

// One hatch line. The tests do not rely on which end comes first.
struct Seg {
  double x1, y1, x2, y2;
};

// The outline has to repeat its first point at the end and fit the 80 entries of the arrays.
// Lines() returns the whole scratch file, so a second hatching in the same drawing would return
// the first one's lines too.
std::vector<Seg> Hatch(Drawing& d, const std::vector<std::pair<double, double>>& poly, double angle, double spacing) {
  for (std::size_t i = 0; i < poly.size(); ++i) d.X[i] = poly[i].first, d.Y[i] = poly[i].second;
  Srafy("H", static_cast<int>(poly.size()), &angle, &spacing);
  std::vector<Seg> out;
  for (const auto& l : d.Lines()) {
    EXPECT_EQ(l.rfind("usecka;H;", 0), 0u) << l;
    const auto n = Numbers(l);
    out.push_back({n[0], n[1], n[2], n[3]});
  }
  return out;
}

bool OnSquareSide(double x, double y, double size) {
  // The tolerance matches the six decimals of the scratch file.
  const double e = 1e-6;
  const bool inX = x > -e && x < size + e, inY = y > -e && y < size + e;
  return (inY && (std::fabs(x) < e || std::fabs(x - size) < e)) || (inX && (std::fabs(y) < e || std::fabs(y - size) < e));
}

TEST(Srafy, HatchesASquareAtFortyFiveDegreesSpacingApart) {
  Drawing d;
  ASSERT_EQ(d.Open(), 1);
  const auto segs = Hatch(d, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 45, 1);
  // The diagonals y = x + c for c a multiple of sqrt(2) that cross the square.
  EXPECT_EQ(segs.size(), 15u);
  std::vector<double> intercepts;
  for (const Seg& s : segs) {
    EXPECT_TRUE(OnSquareSide(s.x1, s.y1, 10)) << s.x1 << "," << s.y1;
    EXPECT_TRUE(OnSquareSide(s.x2, s.y2, 10)) << s.x2 << "," << s.y2;
    EXPECT_NEAR((s.y2 - s.y1) / (s.x2 - s.x1), 1.0, 1e-5);
    intercepts.push_back(s.y1 - s.x1);
  }
  std::sort(intercepts.begin(), intercepts.end());
  for (std::size_t i = 1; i < intercepts.size(); ++i)
    EXPECT_NEAR((intercepts[i] - intercepts[i - 1]) / std::sqrt(2.0), 1.0, 1e-4);
}

TEST(Srafy, AtZeroDegreesDrawsHorizontalLines) {
  Drawing d;
  ASSERT_EQ(d.Open(), 1);
  const auto segs = Hatch(d, {{0, 0}, {10, 0}, {10, 4}, {0, 4}, {0, 0}}, 0, 1);
  // Lines that fall on the outline's own edges, here y = 0 and y = 4, are drawn too.
  ASSERT_EQ(segs.size(), 5u);  // y = 0, 1, 2, 3, 4
  for (const Seg& s : segs) {
    EXPECT_DOUBLE_EQ(s.y1, s.y2);
    EXPECT_DOUBLE_EQ(std::min(s.x1, s.x2), 0);
    EXPECT_DOUBLE_EQ(std::max(s.x1, s.x2), 10);
  }
}

TEST(Srafy, AtNinetyDegreesDrawsVerticalLines) {
  Drawing d;
  ASSERT_EQ(d.Open(), 1);
  const auto segs = Hatch(d, {{0, 0}, {4, 0}, {4, 10}, {0, 10}, {0, 0}}, 90, 2);
  ASSERT_EQ(segs.size(), 3u);  // x = 0, 2, 4
  for (const Seg& s : segs) {
    EXPECT_DOUBLE_EQ(s.x1, s.x2);
    EXPECT_DOUBLE_EQ(std::min(s.y1, s.y2), 0);
    EXPECT_DOUBLE_EQ(std::max(s.y1, s.y2), 10);
  }
}

TEST(Srafy, StaysInsideAConcaveOutline) {
  Drawing d;
  ASSERT_EQ(d.Open(), 1);
  // A U shape: the middle lines cross the outline four times and give two segments each.
  const auto segs = Hatch(d, {{0, 0}, {9, 0}, {9, 9}, {6, 9}, {6, 3}, {3, 3}, {3, 9}, {0, 9}, {0, 0}}, 0, 1.5);
  for (const Seg& s : segs) {
    const double mid = (s.x1 + s.x2) / 2, y = s.y1;
    // A segment bridging the notch from x = 0 to 9 would have its middle at 4.5 and fail here. The
    // margin above 3 leaves out the line along the notch's floor.
    EXPECT_FALSE(y > 3.0001 && mid > 3 && mid < 6) << "segment through the notch at y=" << y;
  }
  // y = 0 and 1.5 give one segment each, and 4.5, 6 and 7.5 give two each, 8 in all. The lines at
  // y = 3 and y = 9 run along edges, so their number is left open.
  EXPECT_GE(segs.size(), 8u);
}

TEST(Srafy, ALineThroughAVertexOfAConcaveOutlineKeepsBothHalves) {
  Drawing d;
  ASSERT_EQ(d.Open(), 1);
  // An "M": the line y = 5 runs through the inner vertex (5, 5).
  const auto segs = Hatch(d, {{0, 0}, {0, 10}, {5, 5}, {10, 10}, {10, 0}, {0, 0}}, 0, 1);
  std::vector<std::pair<double, double>> atFive;
  for (const Seg& s : segs)
    if (s.y1 == 5.0) atFive.push_back({std::min(s.x1, s.x2), std::max(s.x1, s.x2)});
  std::sort(atFive.begin(), atFive.end());
  EXPECT_EQ(atFive, (std::vector<std::pair<double, double>>{{0, 5}, {5, 10}}));
  // Below the vertex every line spans the whole width, between it and the peaks two halves.
  for (const Seg& s : segs) {
    const double mid = (s.x1 + s.x2) / 2;
    if (s.y1 < 5) { EXPECT_DOUBLE_EQ(std::fabs(s.x2 - s.x1), 10.0) << s.y1; }
    // At y = 6 the halves are 0..4 and 6..10 with middles 2 and 8; one line across the gap would
    // have its middle at 5.
    if (s.y1 > 5 && s.y1 < 10) { EXPECT_FALSE(mid > 4 && mid < 6) << s.y1; }
  }
}

TEST(Srafy, DegenerateOutlinesEndAtOnce) {
  // One point four times, and a flat outline: at most the line through it.
  Drawing point;
  ASSERT_EQ(point.Open(), 1);
  EXPECT_TRUE(Hatch(point, {{3, 3}, {3, 3}, {3, 3}, {3, 3}}, 30, 1).empty());
  Drawing flat;
  ASSERT_EQ(flat.Open(), 1);
  EXPECT_LE(Hatch(flat, {{0, 0}, {10, 0}, {0, 0}}, 0, 1).size(), 1u);
}

TEST(Srafy, AnOutlineCrossedTwoHundredTimesStopsWithItsMessage) {
  Drawing d;
  ASSERT_EQ(d.Open(), 1);
  // A zigzag of 200 edges: a horizontal line crosses every one of them.
  std::vector<std::pair<double, double>> comb;
  for (int t = 0; t <= 200; ++t) comb.push_back({t * 1.0, t % 2 == 0 ? 0.0 : 10.0});
  Hatch(d, {}, 0, 1);  // nothing for an empty outline
  double z[210];
  // 201 points do not fit the 80 entries of a Drawing, so Hlavicka is called again with these
  // vectors. They must be filled before that, since growing them would move the data the library
  // points to.
  std::vector<double> xs, ys;
  for (const auto& p : comb) xs.push_back(p.first), ys.push_back(p.second);
  ASSERT_EQ(Hlavicka(d.ScratchPath().c_str(), xs.data(), ys.data(), z), 1);
  const double angle = 0, spacing = 1;
  Srafy("H", static_cast<int>(xs.size()), &angle, &spacing);
  // Exactly one message is expected, not one for each hatch line.
  EXPECT_EQ(Warnings::Texts(), std::vector<std::string>{"Překročen max. počet šrafů (200)"});
}

TEST(Srafy, ASpacingOfZeroDrawsNothing) {
  Drawing d;
  ASSERT_EQ(d.Open(), 1);
  // A spacing of zero would never lead on to a next line, so the call has to return without
  // drawing.
  EXPECT_TRUE(Hatch(d, {{0, 0}, {1, 0}, {1, 1}, {0, 0}}, 30, 0).empty());
}

}  // namespace
