// The profile view's mouse logic, headless: the station a click selects, the label hit test,
// the three spaces a point travels between, the wheel's zoom and the window zoom's arithmetic.
#include <cmath>

#include "FixtureProfile.h"
#include "app/Messages.h"

using namespace profile_test;

namespace {

class InteractionTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    BuildFixtureProfile();
    view.RebuildProfile(-1);
  }
};

}  // namespace

TEST(ClickStation, NearestCentimetreOnBothSidesOfZero) {
  struct Case {
    double label, selected;
  } cases[] = {{123.4567, 123.46}, {123.454, 123.45}, {-123.4567, -123.46}, {-2.345, -2.35},
               {-0.004, 0.0},      {0.005, 0.01},     {-12.3449, -12.34},   {0.0, 0.0}};
  for (const Case& c : cases) EXPECT_NEAR(CZelvarView::ClickStation(c.label), c.selected, 1e-12) << c.label;
}

TEST_F(InteractionTest, PointsTravelBetweenDevicePaperAndProfile) {
  for (const auto& [station, level] : {std::pair{0.0, 246.5}, std::pair{60.0, 250.0}, std::pair{117.3, 253.25}}) {
    const SKLADBA_BODU_MERENI d = view.ProfileToDevicePoint(station, level);
    const SKLADBA_BODU_MERENI back = view.DeviceToProfilePoint(d.x, d.y);
    // A pixel is a few centimetres of the profile at this size.
    const double pixel = 1.0 / view.m_entity.ComputeScale();
    EXPECT_NEAR(back.station, station, pixel / view.m_kx) << station;
    EXPECT_NEAR(back.level, level, pixel / view.m_ky) << station;
    EXPECT_NEAR(back.paperX, d.paperX, pixel);
  }
}

TEST_F(InteractionTest, LabelHitTestAndTheClickThatSelectsItsStation) {
  ASSERT_FALSE(view.m_stationLabels.empty());
  int index = -1;
  for (std::size_t i = 0; i < view.m_stationLabels.size(); ++i) {
    const auto& l = view.m_stationLabels[i];
    const double x = (l.rect[0].x + l.rect[3].x) / 2, y = (l.rect[0].y + l.rect[1].y) / 2;
    ASSERT_TRUE(view.HitTestStation(x, y, index));
    EXPECT_EQ(index, static_cast<int>(i));
    // Above or below the row of labels: no hit.
    EXPECT_FALSE(view.HitTestStation(x, l.rect[1].y + 1, index));
    EXPECT_EQ(index, -1);
  }
  // The click: the panels get UWM_SELECT_STATION_ROW with the station (none while a
  // double-click is pending).
  const auto& l = view.m_stationLabels[1];
  int x = 0, y = 0;
  const double s = view.m_entity.ComputeScale();
  x = static_cast<int>((l.rect[0].x + l.rect[3].x) / 2 * s);
  y = static_cast<int>(view.m_entity.m_clientHeightD - (l.rect[0].y + l.rect[1].y) / 2 * s);
  theApp.m_selectStation = -1;
  view.m_dblClickPending = true;
  view.OnLButtonUp(x, y);
  EXPECT_EQ(theApp.m_selectStation, -1);
  view.m_dblClickPending = false;
  view.OnLButtonUp(x, y);
  EXPECT_EQ(theApp.m_selectStation, CZelvarView::ClickStation(l.station));
}

TEST_F(InteractionTest, WheelAndWindowZoom) {
  // Additive steps, the 1x command below 1, at most 12.
  view.OnMouseWheel(120, 100, 100);
  EXPECT_DOUBLE_EQ(theApp.m_zoom, 1.2);
  EXPECT_EQ(viewHost.scrollX, static_cast<int>(100 * 1.2 - 100));
  theApp.m_zoom = 1.1;
  viewHost.scrollX = 7;
  view.OnMouseWheel(-120, 100, 100);
  EXPECT_EQ(theApp.m_zoom, 1.0);
  EXPECT_EQ(viewHost.scrollX, 7);
  // A window zoom may go beyond 12; the next wheel step brings it back.
  view.OnViewLupa();
  view.OnLButtonDown(10, 10);
  view.OnLButtonDown(12, 12);
  EXPECT_DOUBLE_EQ(theApp.m_zoom, 300.0);
  view.OnMouseWheel(120, 0, 0);
  EXPECT_DOUBLE_EQ(theApp.m_zoom, 12.0);
  // A band of no width changes nothing.
  view.OnViewLupa();
  view.OnLButtonDown(50, 10);
  view.OnLButtonDown(50, 90);
  EXPECT_DOUBLE_EQ(theApp.m_zoom, 12.0);
  EXPECT_EQ(view.m_zoomWindowMode, 0);
}
