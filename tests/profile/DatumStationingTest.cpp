// Extent, HTU/UT stretches, datum planes, the hectometre row, stationing labels and datum labels.
#include "FixtureProfile.h"

using namespace profile_test;

class DatumTest : public ProfileTest {
 protected:
  SKLADBA_STOKY_SCHEMA& Terrain(std::vector<std::pair<double, double>> points, int step = 15, int spread = 5) {
    auto& s = AddSewer("A");
    for (auto [st, t] : points) s.route->push_back(Route(st, t));
    s.drawing.m_datumStep = step;
    s.drawing.m_lineSpread = spread;
    return s;
  }
};

TEST_F(DatumTest, FirstPlaneLiesTheStepBelowTheTerrainAndStepsWhereTheTerrainLeavesTheBand) {
  const auto& s = Terrain({{0, 250.4}, {50, 255.0}, {60, 245.0}, {70, 250.0}, {100 + 70, 256.0}});
  view.BuildDatumPlanesOnTerrain(s);
  ASSERT_EQ(view.m_datumPlanes.size(), 2u);
  EXPECT_EQ(view.m_datumPlanes[0].level, 235.0);
  EXPECT_EQ(view.m_datumPlanes[0].levelBefore, 235.0);
  EXPECT_EQ(view.m_datumPlanes[0].station, 0.0);
  EXPECT_EQ(view.m_datumPlanes[1].levelBefore, 235.0);
  EXPECT_EQ(view.m_datumPlanes[1].level, 240.0);
  EXPECT_NEAR(view.m_datumPlanes[1].station, 70 + 100 * (255.0 - 250.0) / (256.0 - 250.0), 1e-9);
}

// The step and the spread are metres at 1:100: the datum follows the vertical scale, so that the
// terrain stays on the sheet (at 1:50 and a step of 15 m it would stand 300 mm above the datum).
TEST_F(DatumTest, TheDatumFollowsTheVerticalScale) {
  // Terrain from 303.4 rising to 313.4 over 100 m; the band of the spread is as wide on paper at
  // every scale, so the terrain leaves it where it rises by (step + spread) x scale / 100.
  struct Case { int scale; double level; double stepStation; };
  for (const Case& c : {Case{100, 288.0, 46.0}, Case{50, 295.5, 21.0}, Case{200, 273.0, 96.0}}) {
    view.m_datumPlanes.clear();
    auto& s = Terrain({{0, 303.4}, {100, 313.4}});
    s.drawing.m_scaleV = c.scale;
    view.BuildDatumPlanesOnTerrain(s);
    ASSERT_GE(view.m_datumPlanes.size(), 2u) << c.scale;
    EXPECT_DOUBLE_EQ(view.m_datumPlanes[0].level, c.level) << c.scale;
    EXPECT_NEAR(view.m_datumPlanes[1].station, c.stepStation, 1e-9) << c.scale;
    // On paper the terrain stands as high above the datum at every scale (the step of 1:100).
    EXPECT_NEAR((303.4 - view.m_datumPlanes[0].level) * 1000.0 / c.scale, 154.0, 8.0) << c.scale;
  }
}

TEST_F(DatumTest, TheWorkedStepStation) {
  const auto& s = Terrain({{0, 250.4}, {100, 256.0}});
  view.BuildDatumPlanesOnTerrain(s);
  ASSERT_EQ(view.m_datumPlanes.size(), 2u);
  EXPECT_NEAR(view.m_datumPlanes[1].station, 82.142857, 1e-6);
}

TEST_F(DatumTest, ASteepRiseBetweenTwoPointsStepsSeveralTimes) {
  const auto& s = Terrain({{0, 250.0}, {100, 262.0}});
  view.BuildDatumPlanesOnTerrain(s);
  ASSERT_EQ(view.m_datumPlanes.size(), 3u);
  EXPECT_NEAR(view.m_datumPlanes[1].station, 100.0 * 5 / 12, 1e-9);
  EXPECT_NEAR(view.m_datumPlanes[2].station, 100.0 * 10 / 12, 1e-9);
  EXPECT_EQ(view.m_datumPlanes[2].level, 245.0);
}

TEST_F(DatumTest, AStepThatCannotBePlacedEndsThePairInsteadOfRepeatingIt) {
  // The fall needs a crossing level at or below zero: no segment, and the walk goes on.
  const auto& s = Terrain({{0, 2.0}, {100, -30.0}, {200, 4.0}});
  view.BuildDatumPlanesOnTerrain(s);
  ASSERT_EQ(view.m_datumPlanes.size(), 1u);
  EXPECT_EQ(view.m_datumPlanes[0].level, -13.0);
}

TEST_F(DatumTest, ASpreadBelowOneMetreStillEnds) {
  for (int spread : {0, -5}) {
    view.m_datumPlanes.clear();
    const auto& s = Terrain({{0, 250.0}, {100, 262.0}}, 15, spread);
    view.BuildDatumPlanesOnTerrain(s);
    EXPECT_EQ(view.m_datumPlanes.size(), 12u) << spread;  // steps of 1 m
  }
}

TEST_F(DatumTest, FindDatumPlaneGivesBothLevelsExactlyAtAStep) {
  const auto& s = Terrain({{0, 250.4}, {100, 256.0}});
  view.BuildDatumPlanesOnTerrain(s);
  const double step = view.m_datumPlanes[1].station;
  struct Case {
    double station, left, right;
  } cases[] = {{-10, 235, 235}, {0, 235, 235}, {50, 235, 235}, {step - 0.001, 235, 235}, {step, 235, 240},
               {step + 0.001, 240, 240}, {500, 240, 240}};
  for (const auto& c : cases) {
    double left = 0, right = 0;
    ASSERT_TRUE(view.FindDatumPlane(c.station, left, right));
    EXPECT_EQ(left, c.left) << c.station;
    EXPECT_EQ(right, c.right) << c.station;
  }
  view.m_datumPlanes.clear();
  double left = 0, right = 0;
  EXPECT_FALSE(view.FindDatumPlane(10, left, right));
}

TEST_F(DatumTest, HtuPointsOutsideTheirStretchesDoNotCount) {
  auto& s = AddSewer("A");
  *s.route = {Route(0, 0, 300.0), Route(10, 0, 250.2, 0, u'Z'), Route(50, 0, 251.0, 0, u'K'), Route(60, 0, 400.0)};
  view.BuildGradingStretches(s);
  ASSERT_EQ(theApp.m_htuSegments.size(), 1u);
  EXPECT_EQ(theApp.m_htuSegments[0].start, 10.0);
  EXPECT_EQ(theApp.m_htuSegments[0].end, 50.0);
  view.BuildDatumPlanesOnHtu(s);
  ASSERT_EQ(view.m_datumPlanes.size(), 1u);
  EXPECT_EQ(view.m_datumPlanes[0].level, 235.0);
  EXPECT_EQ(view.m_datumPlanes[0].station, 10.0);
}

TEST_F(DatumTest, GradingStretchesPairMarks) {
  auto& s = AddSewer("A");
  *s.route = {Route(0, 1, 0, 0, u'Z', u'Z'), Route(10, 1, 0, 0, u'Z'), Route(20, 1, 0, 0, u'K', u'K'),
              Route(30, 1, 0, 0, 0, u'Z'), Route(40, 1, 0, 0, u'Z')};
  view.BuildGradingStretches(s);
  ASSERT_EQ(theApp.m_htuSegments.size(), 1u);
  EXPECT_EQ(theApp.m_htuSegments[0].start, 0.0);
  EXPECT_EQ(theApp.m_htuSegments[0].end, 20.0);
  ASSERT_EQ(theApp.m_utSegments.size(), 1u);
  EXPECT_EQ(theApp.m_utSegments[0].end, 20.0);
}

TEST_F(DatumTest, ExtentOfWhatIsDrawnAlongTheSewer) {
  auto& s = AddSewer("A");
  *s.route = {Route(10, 250), Route(50, 251)};
  s.points->push_back(Manhole("Š1", kNoStation, 0));
  auto sleeve = ZeroRecord<SKLADBA_CHRANICKA>();
  sleeve.station = 50;
  sleeve.length = 6;
  s.sleeves->push_back(sleeve);
  double first = 0, last = 0;
  ASSERT_TRUE(view.ComputeExtent(s, first, last));
  EXPECT_EQ(first, 10.0);
  EXPECT_EQ(last, 50.0);

  auto run = ZeroRecord<SKLADBA_SOUBEH>();
  run.vertices[0] = {5.0, 240.0, 0, 0, {}, {}};
  run.vertices[1] = {70.0, 241.0, 0, 0, {}, {}};
  run.vertices[3] = {90.0, 241.0, 0, 0, {}, {}};  // after a vertex of level 0: not part of the run
  s.parallels->push_back(run);
  ASSERT_TRUE(view.ComputeExtent(s, first, last));
  EXPECT_EQ(first, 5.0);
  EXPECT_EQ(last, 70.0);

  auto& empty = AddSewer("B");
  EXPECT_FALSE(view.ComputeExtent(empty, first, last));
  EXPECT_EQ(first, 0.0);
  EXPECT_EQ(last, 0.0);
}

// ---------------------------------------------------------------- stationing

class StationingTest : public ProfileTest {
 protected:
  void Scale(double xMin, double xMax, double kx) {
    view.m_xMin = xMin;
    view.m_xMax = xMax;
    view.m_kx = kx;
    view.m_xOrigin = 80.0 - kx * xMin;
    view.m_charWidth = 2.0;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& l : view.m_stationLabels) out.push_back(l.text);
    return out;
  }
};

TEST_F(StationingTest, HectometreMarksAndTheBrokenRowLine) {
  Scale(0, 250, 5.0);
  double y = 10.0;
  view.BuildHectometreRow(view.m_xOrigin, y);
  const double h = 2.5, w = 0.8;
  EXPECT_NEAR(y, 10.0 + 4.0 + h + 9 * 0.6 * h * w, 1e-12);
  ASSERT_EQ(view.m_hectometres.size(), 3u);
  EXPECT_EQ(view.m_hectometres[0].text, "0.0");
  EXPECT_EQ(view.m_hectometres[1].text, "0.1");
  EXPECT_EQ(view.m_hectometres[2].text, "0.2");
  EXPECT_EQ(view.m_hectometres[1].cx, 80.0 + 500.0);
  EXPECT_EQ(view.m_hectometres[1].ty, 10.0);
  EXPECT_EQ(view.m_hectometres[1].radius, 1.25);
  ASSERT_EQ(view.m_hectometreLine.size(), 3u);
  EXPECT_EQ(view.m_hectometreLine[0].x1, 80.0 + 1.25);
  EXPECT_EQ(view.m_hectometreLine[0].x2, 580.0 - 1.25);
  EXPECT_EQ(view.m_hectometreLine[2].x2, 80.0 + 1250.0);

  Scale(30, 95, 5.0);
  y = 10.0;
  view.BuildHectometreRow(view.m_xOrigin, y);
  EXPECT_TRUE(view.m_hectometres.empty());
  ASSERT_EQ(view.m_hectometreLine.size(), 1u);
  EXPECT_EQ(view.m_hectometreLine[0].x1, 80.0);
}

// A damaged file can put a station a million kilometres out: the profile still rebuilds at
// once, its hectometre row drawn without marks instead of one mark per 100 m.
TEST_F(StationingTest, FarStationsRebuildWithoutAMarkPerHectometre) {
  auto& s = BuildFixtureProfile();
  (*s.route)[6].station = 1e9;
  (*s.points)[3].station = 1e9;
  theApp.m_pView = &view;
  theApp.m_pProfileView = &view;
  view.RebuildProfile(-1);
  EXPECT_EQ(view.m_xMax, 1e9);
  EXPECT_TRUE(view.m_hectometres.empty());
  EXPECT_EQ(view.m_hectometreLine.size(), 1u);
  EXPECT_LT(view.m_stationLabels.size(), 100u);
}

TEST_F(StationingTest, LabelTextsByPrecisionAndHectometres) {
  auto& s = AddSewer("A");
  *s.points = {Manhole("a", 234.56, 0), Manhole("b", 299.996, 0), Manhole("c", 300.004, 0)};
  Scale(200, 400, 1.0);
  view.BuildStationLabels(view.m_xOrigin, 50.0, s);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"34.56", "100.00"}));
  theApp.m_programParams.m_stationPrecisionDm = 1;
  view.BuildStationLabels(view.m_xOrigin, 50.0, s);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"34.6", "100.0"}));
}

TEST_F(StationingTest, NearDuplicatesByPrecision) {
  auto& s = AddSewer("A");
  *s.route = {Route(10.0, 250), Route(10.005, 250), Route(20.0, 250), Route(20.05, 250)};
  Scale(0, 100, 5.0);
  view.BuildStationLabels(view.m_xOrigin, 50.0, s);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"10.00", "20.00", "20.05"}));
  theApp.m_programParams.m_stationPrecisionDm = 1;
  view.BuildStationLabels(view.m_xOrigin, 50.0, s);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"10.0", "20.0"}));
}

TEST_F(StationingTest, ADatumStepNextToALabelMovesOntoItsStation) {
  auto& s = AddSewer("A");
  *s.points = {Manhole("Š1", 40.0, 0)};
  view.m_datumPlanes = {{235, 235, 0.0, 0, 0, {}}, {235, 240, 40.8, 0, 0, {}}, {240, 245, 80.0, 0, 0, {}}};
  Scale(0, 100, 5.0);  // 0.8 m = 4 mm on paper
  view.BuildStationLabels(view.m_xOrigin, 50.0, s);
  EXPECT_EQ(view.m_datumPlanes[1].station, 40.0);
  EXPECT_EQ(view.m_datumStepStations, (std::vector<double>{0.0, 80.0}));
  int steps = 0;
  for (const auto& l : view.m_stationLabels) steps += l.code == 'R';
  EXPECT_EQ(steps, 1);  // the one at 80 (the one at 0 stands on the hectometre mark)
}

TEST_F(StationingTest, CrowdedLabelsArePushedRight) {
  auto& s = AddSewer("A");
  for (int i = 0; i < 10; ++i) s.points->push_back(Manhole("x", 11.0 + i, 0));
  Scale(0, 30, 1.0);  // 1:1000, 1 mm apart
  const double yb = 50.0;
  view.BuildStationLabels(view.m_xOrigin, yb, s);
  ASSERT_EQ(view.m_stationLabels.size(), 10u);
  const double h = 2.5;
  for (std::size_t i = 1; i < 10; ++i) {
    const auto& l = view.m_stationLabels[i];
    EXPECT_NEAR(l.tickX2 - view.m_stationLabels[i - 1].tickX2, 1.4 * h, 1e-9);
    EXPECT_EQ(l.tickX1, 80.0 + l.station);
    EXPECT_EQ(l.tickY2, yb - 1.5 * h);
    EXPECT_NEAR(l.textY, yb - 1.5 * h - 4.5 * 2.0, 1e-9);
  }
}

TEST_F(StationingTest, HiddenHouseConnectionsHaveNoLabel) {
  auto& s = AddSewer("A");
  auto connection = Point(KIND_CONNECTION, "p", 30.0, 0);
  connection.connectionType = 6;
  *s.points = {Manhole("Š1", 10.0, 0), connection, Manhole("Š2", 50.0, 0)};
  Scale(0, 100, 5.0);
  view.BuildStationLabels(view.m_xOrigin, 50.0, s);
  EXPECT_EQ(view.m_stationLabels.size(), 3u);
  theApp.m_programParams.m_hideConnections = 1;
  view.BuildStationLabels(view.m_xOrigin, 50.0, s);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"10.00", "50.00"}));
}

TEST_F(StationingTest, DatumPlaneLabels) {
  Scale(0, 100, 5.0);
  view.m_datumPlanes = {{244.6, 244.6, 0.0, 0, 0, {}}, {244.6, 249.6, 50.0, 0, 0, {}}};
  view.PlaceDatumPlaneTexts(view.m_xOrigin, 40.0);
  EXPECT_EQ(view.m_datumPlanes[0].label, "245");
  EXPECT_NEAR(view.m_datumPlanes[0].labelX, 80.0 - 2.0 - 0.6 * 2.0 * 3, 1e-12);
  EXPECT_EQ(view.m_datumPlanes[1].label, "250");
  EXPECT_NEAR(view.m_datumPlanes[1].labelX, 80.0 + 250.0 + 1.0, 1e-12);
  EXPECT_NEAR(view.m_datumPlanes[1].labelY, 40.0 - 3.6, 1e-12);
}
