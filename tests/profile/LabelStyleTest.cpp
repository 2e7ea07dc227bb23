// The DN label style 1 ("popis D"): the DN entered is the pipe's outside diameter, so the bore
// is D - 2 x wall thickness. Worked by hand below for the hydraulics, the drawn pipe (crown and
// walls) and a protective sleeve coaxial with the pipe.
#include <cmath>

#include "ProfileTestSupport.h"

using namespace profile_test;

namespace {

class LabelStyleOne : public ProfileTest {
 protected:
  // A sewer 0..100 m on flat terrain 250, manholes at 0 (246.0) and 100 (247.0): 1 %; the reach
  // D 330 with a 15 mm wall, so a 300 mm bore.
  SKLADBA_STOKY_SCHEMA& Straight(int style) {
    auto& s = AddSewer("A");
    s.drawing.m_diameterLabelStyle = style;
    *s.route = {Route(0, 250.0), Route(100, 250.0)};
    auto a = Manhole("Š1", 0, 246.0, 0, 330);
    auto b = Manhole("Š2", 100, 247.0, 0, 330);
    a.pipeWall = b.pipeWall = 15;
    b.roughness = 1.5;
    *s.points = {a, b};
    return s;
  }
  double Y(double level) const { return view.m_yCursor + view.m_ky * (level - 235.0); }
  double X(double station) const { return view.m_xOrigin + view.m_kx * station; }
};

// Colebrook-White at i = 1 %, k = 1.5 mm:
//   bore 0.300 m: r = sqrt(0.01 x 19.6132 x 0.3) = 0.242569; k/(3.71 d) = 0.00134771;
//   3.288e-6/(r d) = 0.00004518; v = -2 log10(0.00139289) x r = 1.3856 m/s; Q = 0.3^2 pi/4 x v = 97.94 l/s.
//   bore 0.330 m (the same pipe read as DN): r = 0.254408; k/(3.71 d) = 0.00122519;
//   3.288e-6/(r d) = 0.00003916; v = -2 log10(0.00126435) x r = 1.4746 m/s; Q = 126.12 l/s.
TEST_F(LabelStyleOne, TheBoreIsTheOutsideDiameterLessBothWalls) {
  struct Case {
    int style;
    double velocity, flow;
  } cases[] = {{1, 1.3856, 97.94}, {0, 1.4746, 126.12}};
  for (const auto& c : cases) {
    theApp.m_sewers.clear();
    auto& s = Straight(c.style);
    view.ComputeHydraulics(s, 0);
    EXPECT_NEAR((*s.points)[1].capacityVelocity, c.velocity, 0.0001) << c.style;
    EXPECT_NEAR((*s.points)[1].capacityFlow, c.flow, 0.005) << c.style;
  }
}

TEST_F(LabelStyleOne, WallsThatLeaveNoBoreGiveNoCapacity) {
  for (int wall : {165, 200}) {
    theApp.m_sewers.clear();
    auto& s = Straight(1);
    (*s.points)[1].pipeWall = wall;
    view.ComputeHydraulics(s, 0);
    EXPECT_EQ((*s.points)[1].capacityFlow, 0.0) << wall;
    EXPECT_EQ((*s.points)[1].capacityVelocity, 0.0) << wall;
  }
}

// The pipe drawn from its invert: the bore 0.300 above it to the crown, the walls 0.015 outside,
// so the outside of the pipe spans the 0.330 entered. Read as DN the crown lies 0.330 above.
TEST_F(LabelStyleOne, CrownAndUpperWallMoveDownByBothWalls) {
  struct Case {
    int style;
    double bore;
  } cases[] = {{1, 0.300}, {0, 0.330}};
  for (const auto& c : cases) {
    theApp.m_sewers.clear();
    Straight(c.style);
    view.RebuildProfile(-1);
    ASSERT_EQ(view.m_pipes.size(), 1u);
    const auto& p = view.m_pipes[0];
    const double ky = view.m_ky, invert = p.invert[0].y;
    EXPECT_NEAR(invert, Y(246.005), 1e-9);  // at the manhole's wall, 0.5 m on
    EXPECT_NEAR(p.crown[0].y - invert, c.bore * ky, 1e-9) << c.style;
    EXPECT_NEAR(p.upperWall[2].y - invert, (c.bore + 0.015) * ky, 1e-9) << c.style;
    EXPECT_NEAR(p.lowerWall[2].y - invert, -0.015 * ky, 1e-9) << c.style;
    EXPECT_NEAR(p.upperWall[3].y - p.crown[1].y, 0.015 * ky, 1e-9) << c.style;
  }
}

// A sleeve DN 600 from 20 to 40 m, coaxial with the carrier: its bottom is the pipe level there
// + r - R with R = 0.300 and r = the carrier's bore radius: 0.165 - 0.015 = 0.150 with style 1,
// 0.165 read as DN. At 20 m the pipe lies at 246.2. A pipe drawn with one line (below the
// two-line DN) lies on its invert line whatever its walls: the sleeve is centred there.
TEST_F(LabelStyleOne, TheSleeveIsCoaxialWithTheBore) {
  struct Case {
    int twoLineFrom, style;
    double bottom;
  } cases[] = {{300, 1, 246.2 + 0.150 - 0.300}, {300, 0, 246.2 + 0.165 - 0.300}, {400, 1, 246.2 - 0.300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.twoLineFrom << " " << c.style);
    theApp.m_programParams.m_twoLinePipeFromDn = c.twoLineFrom;
    theApp.m_sewers.clear();
    auto& s = Straight(c.style);
    auto sleeve = ZeroRecord<SKLADBA_CHRANICKA>();
    sleeve.station = 20;
    sleeve.length = 20;
    sleeve.dn = 600;
    s.sleeves->push_back(sleeve);
    view.RebuildProfile(-1);
    ASSERT_EQ(view.m_sleeves.size(), 1u);
    EXPECT_NEAR(view.m_sleeves[0].invert[0].x, X(20), 1e-9);
    EXPECT_NEAR(view.m_sleeves[0].invert[0].y, Y(c.bottom), 1e-9);
    EXPECT_NEAR(view.m_sleeves[0].crown[0].y - view.m_sleeves[0].invert[0].y, 0.6 * view.m_ky, 1e-9);
  }
}

}  // namespace
