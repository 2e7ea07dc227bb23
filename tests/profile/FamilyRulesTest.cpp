// The rules of the element families one by one, on small sewers: elevation marks, object labels
// and crossings, tanks and house connections, routing sketches, parallel runs, dimensions,
// labels, level marks at manholes and surface reinstatement with its hatch.
#include <algorithm>
#include <cmath>

#include "DrawingOps.h"
#include "FixtureProfile.h"

using namespace profile_test;

namespace {

constexpr double kH = 2.5;

}  // namespace

class FamilyRulesTest : public ProfileTest {
 protected:
  // A sewer 0..100 m on flat terrain 250 with manholes at 0 and 100 (pipe 246 -> 247, DN 300):
  // one datum plane at 235.
  SKLADBA_STOKY_SCHEMA& Straight(const std::string& name = "Stoka") {
    auto& s = AddSewer(name);
    *s.route = {Route(0, 250.0), Route(50, 250.0), Route(100, 250.0)};
    *s.points = {Manhole("Š1", 0, 246.0, 0, 300), Manhole("Š2", 100, 247.0, 0, 300)};
    return s;
  }
  void Rebuild() { view.RebuildProfile(-1); }
  double Y(double level, double datum = 235.0) const { return view.m_yCursor + view.m_ky * (level - datum); }
  static double X(double station) { return 80.0 + 5.0 * station; }
  static std::vector<std::string> recorderBlocks(const std::vector<DwgCall>& calls) {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.name == "ZacatekBloku") out.push_back(c.texts[0]);
    return out;
  }
  std::vector<DwgCall> Draw() {
    DwgRecorder recorder;
    view.DrawProfile(nullptr, true, true, true, true);
    return recorder.calls();
  }
};

// ---------------------------------------------------------------- elevation marks

TEST_F(FamilyRulesTest, ElevationMarksOfTheEightKinds) {
  Straight();
  Rebuild();
  struct Case {
    int kind, count;
    double stemEnd, shelf;  // y of the stem's end above the anchor, x of the shelf from it (h)
    double text1x, text1y;  // text 1 from the anchor (in h; +L to the right, -L to the left)
  };
  // L = characters x 0.55h, V = 3.5h (no second text), w = 0.8.
  const double L = 6 * 0.55, V = 3.5;
  const Case cases[] = {
      {0, 8, 2.0, 1.5 + 5 * 0.8, 1.5, 2.0 + 0.5 / kH},        {1, 8, 2.0, -1.5 - 5 * 0.8, -2.5 - L, 2.0 + 0.5 / kH},
      {2, 8, -2.5, 1.5 + 5 * 0.8, 2.0, -2.5 + 0.5 / kH},      {3, 8, -2.5, -1.5 - 5 * 0.8, -2.5 - L, -2.5 + 0.5 / kH},
      {4, 7, -6.0, 0, -1.5 - 0.5 / kH, -2.5 - V},           {5, 7, -6.0, 0, 1.5 - 0.5 / kH, -2.5 - V},
      {6, 7, 5.0, 0, 1.5 - 0.5 / kH, 1.5},                   {7, 7, 5.0, 0, -1.5 - 0.5 / kH, 1.5},
  };
  for (const Case& c : cases) {
    SKLADBA_VP mark;
    mark.text1 = "250.00";
    view.BuildLeaderLabel(mark, c.kind, 100.0, 50.0);
    ASSERT_EQ(mark.count, c.count) << c.kind;
    const double side = (c.kind == 0 || c.kind == 2 || c.kind == 5 || c.kind == 6) ? 1 : -1;
    EXPECT_DOUBLE_EQ(mark.points[1].x, 100.0 + 2 * kH * side) << c.kind;
    EXPECT_DOUBLE_EQ(mark.points[6].x, 100.0 + 1.5 * kH * side) << c.kind;
    EXPECT_DOUBLE_EQ(mark.points[6].y, 50.0 + c.stemEnd * kH) << c.kind;
    if (c.count == 8) { EXPECT_DOUBLE_EQ(mark.points[7].x, 100.0 + c.shelf * kH) << c.kind; }
    EXPECT_NEAR(mark.textPlace1.x, 100.0 + c.text1x * kH, 1e-12) << c.kind;
    EXPECT_NEAR(mark.textPlace1.y, 50.0 + c.text1y * kH, 1e-12) << c.kind;
  }
  SKLADBA_VP none;
  view.BuildLeaderLabel(none, 8, 100.0, 50.0);
  EXPECT_EQ(none.count, 0);
}

// ---------------------------------------------------------------- objects and crossings

TEST_F(FamilyRulesTest, HouseConnectionLabels) {
  struct Case {
    int position, height, dn;
    double level;
    const char* label;
  };
  const Case cases[] = {
      {0, 0, 0, 0, "P"},
      {0, 200, 150, 0, "P DN 150"},
      {4, 150, 150, 0, "P, dno + 150 mm, DN 150"},
      {4, 150, 0, 0, "P, dno + 150 mm"},
      {4, 150, 150, 246.5, "P, 246.500, DN 150"},
      {4, 0, 0, 246.5, "P, 246.500"},
      {5, 150, 150, 0, ""},
      {5, 0, 150, 0, "P DN 150"},
  };
  for (const Case& c : cases) {
    ResetApp();
    auto& s = Straight();
    auto p = Point(KIND_CONNECTION, "P", 40, 0);
    p.connectionType = 3;
    p.dimensionPosition = c.position;
    p.inflowHeight = c.height;
    p.connectionDn = c.dn;
    p.connectionInflowLevel = c.level;
    s.points->insert(s.points->begin() + 1, p);
    Rebuild();
    ASSERT_EQ(view.m_objects.size(), 1u) << c.label;
    EXPECT_EQ(view.m_objects[0].label, c.label);
  }
}

TEST_F(FamilyRulesTest, HiddenConnectionTypesAndTheExplanationTable) {
  auto& s = Straight();
  for (int type : {0, 3, 6, 7}) {
    auto p = Point(KIND_CONNECTION, platform::StrFormat("P%d", type), 10.0 + type, 0);
    p.connectionType = type;
    s.points->insert(s.points->end() - 1, p);
  }
  (*s.points)[2].connectionSwitch = u'X';  // P3 goes into the table of explanations
  theApp.m_programParams.m_hideConnections = 1;
  Rebuild();
  std::vector<std::string> labels;
  for (const auto& o : view.m_objects) labels.push_back(o.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"(1)", "P7"}));
  EXPECT_EQ(view.m_footnotes, std::vector<std::string>{"P3"});
  theApp.m_programParams.m_hideConnections = 0;
  Rebuild();
  EXPECT_EQ(view.m_objects.size(), 4u);
}

TEST_F(FamilyRulesTest, CrossingLabelsByShapeAndMarkPosition) {
  struct Case {
    int shape, dn, height, mark;
    const char* label;
    bool ellipse;
  };
  const Case cases[] = {
      {0, 0, 0, 8, "Voda 248.50", false},      {0, 150, 0, 8, "Voda 248.50/DN150", true},
      {0, 150, 0, 0, "Voda DN150", true},      {0, 0, 0, 0, "Voda", false},
      {1, 800, 400, 8, "Voda 248.50/800x400", false}, {2, 800, 0, 0, "Voda", false},
      {4, 0, 0, 8, "Voda 248.50", false},      {4, 50, 0, 3, "Voda DN50", false},
      {5, 0, 0, 0, "Voda ", false},            {7, 0, 0, 8, "Voda 248.50", false},
  };
  for (const Case& c : cases) {
    ResetApp();
    auto& s = Straight();
    auto crossing = fixtures::Crossing(40, "248.500", c.shape, c.dn, c.height, "Voda", "DN");
    crossing.markPosition = c.mark;
    s.crossings->push_back(crossing);
    Rebuild();
    ASSERT_EQ(view.m_objects.size(), 1u);
    EXPECT_EQ(view.m_objects[0].label, c.label) << c.shape;
    const auto calls = Draw();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const DwgCall& k) { return k.name == "Elipsa"; }),
              c.ellipse ? 1 : 0)
        << c.label;
    // The elevation mark for a mark position 0 to 7 (not 5's shape): the level beside it.
    const bool mark = c.mark < 8 && c.shape != 5;
    EXPECT_EQ(view.m_objects[0].markPresent != 0 && view.m_objects[0].mark.count > 0, mark) << c.label;
  }
}

TEST_F(FamilyRulesTest, CrossingsInTheTableStackTheirNumbersUpwards) {
  auto& s = Straight();
  for (int k = 0; k < 5; ++k) {
    auto c = fixtures::Crossing(40 + 0.1 * k, "248.000", 0, 100, 0, platform::StrFormat("K%d", k).c_str(), "DN");
    c.tableMark = u'X';
    s.crossings->push_back(c);
  }
  Rebuild();
  ASSERT_EQ(view.m_objects.size(), 5u);
  for (std::size_t k = 1; k < 5; ++k) {
    const auto& o = view.m_objects[k];
    const auto& left = view.m_objects[k - 1];
    EXPECT_EQ(o.label, platform::StrFormat("[%d]", static_cast<int>(k + 1)));
    EXPECT_NEAR(o.leader[1].x - left.leader[1].x, 0.35 * kH, 1e-9) << k;
    EXPECT_GT(o.foot, left.foot) << k;
    EXPECT_TRUE(o.levelLinePresent);
  }
  ASSERT_EQ(view.m_crossingRows.size(), 6u);  // the heading and the five
  EXPECT_EQ(view.m_crossingRows[5].texts[3], "K4 DN100");
}

TEST_F(FamilyRulesTest, AJoinedSewersHouseConnectionNamesAndDrawsItsParentsPipe) {
  BuildExtendedFixtureProfile();
  for (auto& s : theApp.m_sewers) s.selected = 0;
  theApp.m_sewers[kStokaC].selected = 1;
  Rebuild();
  // "Stoka A" DN 300 at 30 m: km 0.030000 with its zeros cut.
  ASSERT_FALSE(view.m_objects.empty());
  EXPECT_EQ(view.m_objects[0].label, "Stoka A DN 300 km 0.03");
  // The pipe drawn at the junction is the parent's: DN 300 on its invert 246.70.
  ASSERT_FALSE(view.m_connections.empty());
  EXPECT_NEAR(view.m_connections[0].ellipseRx, 0.15 * view.m_kx, 1e-12);
  EXPECT_NEAR(view.m_connections[0].ellipseY, Y(246.70 + 0.15, view.m_datumPlanes[0].level), 1e-9);
  // At a whole kilometre the point stays.
  (*theApp.m_sewers[kStokaA].points)[kP1].station = 1000.0;
  HeapSortByStation(*theApp.m_sewers[kStokaA].points);
  for (std::size_t i = 0; i < theApp.m_sewers[kStokaA].points->size(); ++i)
    if ((*theApp.m_sewers[kStokaA].points)[i].station == 1000.0) theApp.m_sewers[kStokaC].parentPoint = static_cast<int>(i);
  Rebuild();
  EXPECT_EQ(view.m_objects[0].label.substr(view.m_objects[0].label.find("km")), "km 1.");
}

// ---------------------------------------------------------------- tanks and house connections

TEST_F(FamilyRulesTest, TankRules) {
  auto& s = Straight();
  auto tank = Point(KIND_TANK, "N", 40, 0);  // no levels: the pipe line at 40 (246.40) and 48
  tank.tankA = 1;
  tank.tankB = 0;  // vertical left wall
  tank.tankC = 1;
  tank.tankD = 1;
  tank.tankE = 2;
  tank.tankF = 4;
  tank.tankG = 2;
  tank.generateRoof = 1;  // a roof without shaft widths: the roof slab alone
  s.points->insert(s.points->begin() + 1, tank);
  Rebuild();
  ASSERT_EQ(view.m_tanks.size(), 1u);
  const auto& t = view.m_tanks[0];
  EXPECT_EQ(t.leftWall[0].x, X(41.8));
  EXPECT_EQ(t.leftWall[2].x, X(39.8));  // p = 0: the head stands on the station
  EXPECT_NEAR(t.leftWall[2].y, Y(246.4 + 1.0), 1e-9);
  EXPECT_TRUE(t.roofPresent);
  EXPECT_FALSE(t.firstShaftPresent);
  EXPECT_FALSE(t.secondShaftPresent);
  // A tank without its length, or with A + B = 0, is not drawn.
  (*s.points)[1].tankE = (*s.points)[1].tankF = (*s.points)[1].tankG = 0;
  Rebuild();
  EXPECT_TRUE(view.m_tanks.empty());
}

TEST_F(FamilyRulesTest, HouseConnectionHeights) {
  struct Case {
    int height;
    double level;
    bool figure;
    double centre;  // above the invert 246.40 at 40
  };
  const Case cases[] = {{300, 0, true, 0.375}, {1, 0, false, 0.076}, {0, 246.40 + 0.5, true, 0.575}};
  for (const Case& c : cases) {
    ResetApp();
    auto& s = Straight();
    auto p = Point(KIND_CONNECTION, "P", 40, 0);
    p.connectionType = 3;
    p.connectionDn = 150;
    p.inflowHeight = c.height;
    p.connectionInflowLevel = c.level;
    s.points->insert(s.points->begin() + 1, p);
    Rebuild();
    ASSERT_EQ(view.m_connections.size(), 1u);
    EXPECT_NEAR(view.m_connections[0].ellipseY, Y(246.40 + c.centre), 1e-9) << c.height;
    EXPECT_EQ(view.m_connections[0].figurePresent != 0, c.figure) << c.height;
  }
  EXPECT_EQ(view.m_connections[0].figure.text, "500");
}

// ---------------------------------------------------------------- routing

TEST_F(FamilyRulesTest, RoutingNamesAnglesAndTheirLimits) {
  auto& a = Straight("Hlavní A");  // 8 characters
  platform::SetFixedText((*a.points)[0].angle, "180");
  auto& b = AddSewer("Boční B", false);  // 7 characters
  b.parentSewer = 0;
  b.parentPoint = 1;
  *b.route = {Route(0, 250), Route(30, 251)};
  *b.points = {Manhole("Š2", 0, 247.2), Manhole("B1", 30, 247.5, 0, 200)};
  Rebuild();
  ASSERT_EQ(view.m_manholeRouting.size(), 2u);
  // The option "Popisovat hlavní stoku" is off: the sewer's own arrows are unnamed; the entered
  // angle 180 turns its inflow to 0 (from the higher stations).
  const auto& first = view.m_manholeRouting[0];
  EXPECT_EQ(first.inflows[0].text, "");
  EXPECT_NEAR(first.inflows[0].x[0], X(0) + 2 * kH, 1e-9);
  const auto& last = view.m_manholeRouting[1];
  EXPECT_EQ(last.inflows[0].x[0], 0.0);  // the last point has no angle: no own inflow
  EXPECT_EQ(last.inflows[1].text, "Boční B");
  EXPECT_TRUE(view.m_footnotes.empty());
  // With the option on, the 8-character name goes into the table, once for the sewer's name.
  theApp.m_programParams.m_labelMainSewer = 1;
  Rebuild();
  EXPECT_EQ(view.m_footnotes, std::vector<std::string>{"Hlavní A"});
  EXPECT_EQ(view.m_manholeRouting[0].outflow.text, "(1)");
  EXPECT_EQ(view.m_manholeRouting[0].inflows[0].text, "Hlavní A");  // the upstream arrow in full

  // The branch drawn: its first outflow names the parent even with the option off.
  theApp.m_programParams.m_labelMainSewer = 0;
  theApp.m_sewers[0].selected = 0;
  b.selected = 1;
  Rebuild();
  EXPECT_EQ(view.m_manholeRouting[0].outflow.text, "(1)");
  EXPECT_EQ(view.m_footnotes, std::vector<std::string>{"Hlavní A"});
  EXPECT_EQ(view.m_manholeRouting[1].outflow.text, "");
}

TEST_F(FamilyRulesTest, RoutingKeepsFiveArrowsAndNoSketchWithoutManholes) {
  auto& a = Straight();
  for (int k = 0; k < 6; ++k) {
    auto& b = AddSewer(platform::StrFormat("B%d", k), false);
    b.parentSewer = 0;
    b.parentPoint = 1;
    *b.points = {Manhole("Š2", 0, 247.2), Manhole("X", 10, 247.3)};
  }
  Rebuild();
  // Slot 0 is the sewer's own (its last point has no angle), slots 1 to 4 the first four others.
  for (int k = 1; k < 5; ++k) EXPECT_NE(view.m_manholeRouting[1].inflows[k].x[0], 0.0) << k;
  EXPECT_EQ(view.m_manholeRouting[1].inflows[4].text, "B3");  // B4 and B5 have no place
  // A sewer of house connections only has no sketch; a connection at angle 0 no arrow.
  for (auto& p : *a.points) p.kind = KIND_CONNECTION;
  Rebuild();
  EXPECT_TRUE(view.m_manholeRouting.empty());
  EXPECT_TRUE(view.m_connectionRouting.empty());
}

// ---------------------------------------------------------------- parallel runs

TEST_F(FamilyRulesTest, ParallelRunRules) {
  auto& s = Straight();
  theApp.m_programParams.m_twoLinePipeFromDn = 300;
  *s.parallels = {fixtures::ParallelRun("A", {{10, 248, 0, 250}, {20, 248, 0, 250}}),
                  fixtures::ParallelRun("B", {{10, 247, 0, 300}, {20, 247, 0, 300}}),
                  fixtures::ParallelRun("C", {{10, 246, 0, 300}}),
                  fixtures::ParallelRun("D", {{10, 0, 0, 300}, {20, 245, 0, 300}}),
                  fixtures::ParallelRun("E", {{10, 244, 0, 300}, {20, 244, 0, 300}})};
  (*s.parallels)[4].show = 0;
  Rebuild();
  ASSERT_EQ(view.m_parallelRuns.size(), 4u);  // E is hidden
  // DN 250 below the two-line option: its bottom line only; DN 300 both.
  const auto calls = Draw();
  const auto lines = std::count_if(calls.begin(), calls.end(), [](const DwgCall& c) {
    return c.name == "Usecka" && c.layer == "SOUBEH_L";
  });
  EXPECT_EQ(lines, 1 + 2);
  // A single row: no piece, no name, its level mark; a first row at level 0: nothing at all.
  EXPECT_TRUE(view.m_parallelRuns[2].pieces.empty());
  EXPECT_EQ(view.m_parallelRuns[2].name, "");
  EXPECT_EQ(view.m_parallelRuns[2].labels.size(), 1u);
  EXPECT_TRUE(view.m_parallelRuns[3].pieces.empty() && view.m_parallelRuns[3].labels.empty());
  // With the row "Souběh" off the marks go, the pieces and names stay.
  s.drawing.m_rowEnabled[ROW_SOUBEH] = 0;
  Rebuild();
  EXPECT_TRUE(view.m_parallelRuns[0].labels.empty());
  EXPECT_EQ(view.m_parallelRuns[0].name, "A");
  EXPECT_EQ(view.m_parallelRuns[0].pieces.size(), 1u);
}

// ---------------------------------------------------------------- dimensions and labels

TEST_F(FamilyRulesTest, DimensionTextsSidesAndTheirDatum) {
  auto& s = Straight();
  s.vdims->push_back(fixtures::VerticalDimension(20, 250, 250, ""));
  s.vdims->push_back(fixtures::VerticalDimension(30, 248.25, 247.0, "m", 4));
  auto tabled = fixtures::VerticalDimension(40, 249, 248, "šachta");
  tabled.tableMark = u'X';
  s.vdims->push_back(tabled);
  s.hdims->push_back(fixtures::HorizontalDimension(10, 20, "úsek", 120));
  Rebuild();
  ASSERT_EQ(view.m_verticalDims.size(), 3u);
  EXPECT_EQ(view.m_verticalDims[0].text, "0.00");
  EXPECT_EQ(view.m_verticalDims[0].points[6].y, view.m_verticalDims[0].points[2].y);  // no height
  EXPECT_EQ(view.m_verticalDims[1].text, "1.25 m");
  EXPECT_EQ(view.m_verticalDims[1].points[2].x, X(30) - 0.5 * kH);  // type 4: left of the line
  EXPECT_EQ(view.m_verticalDims[0].points[2].x, X(20) + 1.5 * kH);  // type 0: right of it
  EXPECT_EQ(view.m_verticalDims[2].text, "1.00 (1)");
  EXPECT_EQ(view.m_footnotes, std::vector<std::string>{"šachta"});
  // The horizontal dimension stands at its stored height whatever the datum planes.
  ASSERT_EQ(view.m_horizontalDims.size(), 1u);
  EXPECT_EQ(view.m_horizontalDims[0].points[0].y, 120.0);
  EXPECT_EQ(view.m_horizontalDims[0].points[6].y, 120.0 - 4.5 * kH);
}

TEST_F(FamilyRulesTest, FreeLabelsOnADatumStepAndWithoutAMark) {
  auto& s = AddSewer("A");
  *s.route = {Route(0, 250.4), Route(100, 256.0), Route(200, 256.0)};
  *s.points = {Manhole("Š1", 0, 246.0), Manhole("Š2", 200, 248.0)};
  Rebuild();
  ASSERT_EQ(view.m_datumPlanes.size(), 2u);
  const double step = view.m_datumPlanes[1].station;
  s.labels->push_back(fixtures::Label(step, "252.000", "Sloup", 0));
  s.labels->push_back(fixtures::Label(150, "T-1.000", "Kabel", 8));
  Rebuild();
  ASSERT_EQ(view.m_freeLabels.size(), 3u);
  // Twice on the step, once against each plane, 5 m apart on paper.
  EXPECT_NEAR(view.m_freeLabels[0].mark.points[0].y - view.m_freeLabels[1].mark.points[0].y, 5 * view.m_ky, 1e-9);
  EXPECT_EQ(view.m_freeLabels[0].mark.text1, "252.00, Sloup");
  // Mark position 8: a plain vertical text, the level after the label.
  EXPECT_FALSE(view.m_freeLabels[2].hasMark);
  EXPECT_EQ(view.m_freeLabels[2].text, "Kabel, 255.00");
}

// ---------------------------------------------------------------- level marks at manholes

TEST_F(FamilyRulesTest, LevelMarksNeedTheirPositionAndStandOnBothPlanesOfAStep) {
  auto& s = AddSewer("A");
  *s.route = {Route(0, 250.4), Route(100, 256.0), Route(200, 256.0)};
  *s.points = {Manhole("Š1", 0, 246.0), Manhole("Š2", 82.142857142857139, 247.0), Manhole("Š3", 200, 248.0)};
  auto& m = (*s.points)[1];
  m.sumpDepth = 300;  // a depth without a position: no sump mark
  platform::SetFixedText(m.coverLevel, "+0,30");
  m.elevationValue = 1;
  Rebuild();
  ASSERT_EQ(view.m_datumPlanes[1].station, m.station);
  EXPECT_TRUE(view.m_sludgePitDims[0].empty());
  // The cover mark on the step, twice: 0.30 above the terrain there.
  ASSERT_EQ(view.m_sludgePitDims[2].size(), 2u);
  EXPECT_EQ(view.m_sludgePitDims[2][0].mark.text1, "255.30");
  EXPECT_NEAR(view.m_sludgePitDims[2][0].mark.points[0].y - view.m_sludgePitDims[2][1].mark.points[0].y,
              5 * view.m_ky, 1e-9);
  // A manhole of type 4 gets none of these.
  m.type = 4;
  m.sumpLevelValue = 1;
  Rebuild();
  EXPECT_TRUE(view.m_sludgePitDims[0].empty() && view.m_sludgePitDims[2].empty());
}

// The sump mark stands the sump's depth under the manhole's bottom, and its text is the level it
// marks: under the inflow where the inflow lies below the outflow.
TEST_F(FamilyRulesTest, TheSumpMarkShowsTheLevelItStandsAt) {
  auto& s = AddSewer("A");
  *s.route = {Route(0, 250.4), Route(200, 252.0)};
  *s.points = {Manhole("Š1", 0, 246.0), Manhole("Š2", 100, 247.0), Manhole("Š3", 200, 248.0)};
  auto& m = (*s.points)[1];
  m.sumpDepth = 300;
  m.sumpLevelValue = 1;
  const struct {
    double inflow;
    const char* text;
  } cases[] = {{0.0, "246.70"}, {247.2, "246.70"}, {247.0, "246.70"}, {246.8, "246.50"}};
  for (const auto& c : cases) {
    m.inflowLevel = c.inflow;
    Rebuild();
    ASSERT_EQ(view.m_sludgePitDims[0].size(), 1u) << c.inflow;
    EXPECT_EQ(view.m_sludgePitDims[0][0].mark.text1, c.text) << c.inflow;
  }
}

TEST_F(FamilyRulesTest, AJoiningPipeAlongTheSewerGivesTheNarrowestEllipse) {
  Straight();
  auto& b = AddSewer("B", false);
  b.parentSewer = 0;
  b.parentPoint = 1;
  *b.points = {Manhole("Š2", 0, 247.2), Manhole("B1", 10, 247.3, 0, 200)};
  (*theApp.m_sewers[0].points)[1].ellipseFlags[1] = u'X';
  for (const char* angle : {"0", "180"}) {
    platform::SetFixedText((*b.points)[0].angle, angle);
    Rebuild();
    ASSERT_EQ(view.m_ellipses.size(), 1u);
    EXPECT_EQ(view.m_ellipses[0].rx, 0.2) << angle;
    EXPECT_EQ(view.m_ellipses[0].ry, 0.1 * view.m_ky) << angle;
  }
}

// ---------------------------------------------------------------- surface reinstatement

TEST_F(FamilyRulesTest, ReinstatementWithoutHatchStillWritesItsBlock) {
  auto& s = Straight();
  // A hatch choice of 0; then a stretch whose line has no level at its end (past the route) and
  // one after it, which is built all the same.
  *s.reinstatements = {fixtures::Reinstatement(10, 20, 0.3, 0.3, 'T', "bez šraf", 0, 45, 2),
                       fixtures::Reinstatement(90, 130, 0.3, 0.3, 'T', "mimo", 1, 45, 2),
                       fixtures::Reinstatement(95, 100, 0.3, 0.3, 'U', "", 1, 45, 2)};
  Rebuild();
  ASSERT_EQ(view.m_reinstatement.size(), 2u);
  EXPECT_EQ(view.m_reinstatement[0].outline.size(), 4u);
  EXPECT_EQ(view.m_reinstatement[0].text, "bez šraf");
  EXPECT_TRUE(view.m_reinstatement[0].hatchLines.empty());
  EXPECT_FALSE(view.m_reinstatement[1].hatchLines.empty());
  const auto calls = Draw();
  const auto first = std::find_if(calls.begin(), calls.end(), [](const DwgCall& c) { return c.name == "ZacatekBloku"; });
  ASSERT_NE(first, calls.end());
  EXPECT_EQ(first->texts[0], "*SR0");
  EXPECT_EQ(std::next(first)->name, "KonecBloku");  // empty, and inserted all the same
  EXPECT_EQ(std::next(first, 2)->name, "Blok");
  EXPECT_EQ(recorderBlocks(calls), (std::vector<std::string>{"*SR0", "*SR1"}));
}

TEST_F(FamilyRulesTest, HatchLinesCoverTheRegionAndAlwaysEnd) {
  SKLADBA_ZP_POVRCH_PRAC z;
  z.lineType = 0;
  // A band rising to the right, 4 mm thick at its start: hatched at 0 degrees with the default
  // spacing 3 (density 0), from its start corner down and, past it, all the way up.
  z.region = {{0, 10}, {0, 6}, {20, 7}, {20, 20}};
  z.spacing = 0;
  z.angle = 0;
  CZelvarView::BuildHatchLines(z);
  std::vector<double> ys;
  for (const auto& line : z.hatchLines) {
    ASSERT_EQ(line.size(), 2u);
    EXPECT_EQ(line[0].y, line[1].y);
    ys.push_back(line[0].y);
  }
  const double expected[] = {19, 16, 13, 10, 7};  // across the region, the start corner's line too
  ASSERT_EQ(ys.size(), 5u);
  for (int k = 0; k < 5; ++k) EXPECT_NEAR(ys[k], expected[k], 1e-9) << k;
  // A line through a corner is moved off it and keeps its two crossings.
  z.region = {{0, 0}, {0, 10}, {10, 10}, {10, 5}, {10, 0}};
  z.spacing = 5;
  CZelvarView::BuildHatchLines(z);
  ASSERT_EQ(z.hatchLines.size(), 1u);
  ASSERT_EQ(z.hatchLines[0].size(), 2u);
  EXPECT_GT(z.hatchLines[0][0].y, 5.0);
  EXPECT_LT(z.hatchLines[0][0].y, 5.0 + 1e-9);
  // Degenerate regions and absurd spacings end at once, with a bounded number of lines.
  z.region = {{5, 5}, {5, 5}, {5, 5}, {5, 5}};
  CZelvarView::BuildHatchLines(z);
  EXPECT_TRUE(z.hatchLines.empty());
  z.region = {{0, 0}, {0, NAN}, {10, 10}, {10, 0}};
  CZelvarView::BuildHatchLines(z);
  EXPECT_TRUE(z.hatchLines.empty());
  z.region = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  z.spacing = 1e-12;
  CZelvarView::BuildHatchLines(z);
  EXPECT_LE(z.hatchLines.size(), 10000u);
  z.spacing = -2;  // as the default spacing 3
  z.angle = 90;    // turned to 89.999 degrees: near-vertical lines 3 mm apart from the left edge
  CZelvarView::BuildHatchLines(z);
  ASSERT_EQ(z.hatchLines.size(), 4u);
  EXPECT_NEAR(z.hatchLines[3][0].x, 9.0, 1e-3);
  // Hatch choice 0: no hatch.
  z.lineType = -1;
  CZelvarView::BuildHatchLines(z);
  EXPECT_TRUE(z.hatchLines.empty());
}
