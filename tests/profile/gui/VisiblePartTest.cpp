// A repaint draws only what meets the window: on the long benchmark sewer with every element
// family, at several zooms, scroll positions and backgrounds, the picture of a repaint is the
// picture of the whole drawing, pixel for pixel, while far fewer elements reach Qt.
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <ostream>
#include <string>

#include "../ProfileTestSupport.h"
#include "support/ScriptedHost.h"
#include "bench/profile_long_sewer.h"
#include "profile/HeadlessViewHost.h"
#include "profile/gui/ProfileViewWidget.h"
#include "profile/gui/QtScreenDevice.h"

using namespace profile_test;

namespace {

// The Qt device, counting the lines and texts that reach it; without an area it gives none,
// so that the view draws everything.
class CountingDevice final : public ScreenDevice {
 public:
  CountingDevice(QPainter& painter, QtFontCache& fonts, bool area) : qt_(painter, &fonts), area_(area) {}
  void BeginDrawing() override { qt_.BeginDrawing(); }
  bool VisibleArea(ScreenBox& box) const override { return area_ && qt_.VisibleArea(box); }
  void EndDrawing() override { qt_.EndDrawing(); }
  void SelectPen(ScreenPenStyle s, int w, ScreenColour c) override { qt_.SelectPen(s, w, c); }
  void SelectBrush(ScreenColour c) override { qt_.SelectBrush(c); }
  void SelectFont(const ScreenFont& f) override { qt_.SelectFont(f); }
  void SetTextColour(ScreenColour c) override { qt_.SetTextColour(c); }
  void SetTextBackground(bool o, ScreenColour c) override { qt_.SetTextBackground(o, c); }
  void MoveTo(int x, int y) override { qt_.MoveTo(x, y); }
  void LineTo(int x, int y) override {
    ++lines;
    qt_.LineTo(x, y);
  }
  void Polygon(const ScreenPoint* p, int n) override { qt_.Polygon(p, n); }
  void Arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye) override { qt_.Arc(l, t, r, b, xs, ys, xe, ye); }
  void TextOut(int x, int y, const std::string& text) override {
    ++texts;
    qt_.TextOut(x, y, text);
  }
  void FillRect(int l, int t, int r, int b, ScreenColour c) override { qt_.FillRect(l, t, r, b, c); }

  int lines = 0, texts = 0;

 private:
  QtScreenDevice qt_;
  bool area_;
};

struct Frame {
  double zoom;
  double place;        // 0 the start of the sheet, 1 its end (across and along)
  double height;       // the same, from the top to the bottom
  int background;
  bool fixedLegend;
};

void PrintTo(const Frame& f, std::ostream* out) {
  *out << "zoom " << f.zoom << " at " << f.place << "/" << f.height << ", background " << f.background
       << (f.fixedLegend ? ", fixed legend" : "");
}

class VisiblePartTest : public ::testing::TestWithParam<Frame> {
 protected:
  void SetUp() override {
    ResetApp();
    BuildLongSewer(true);
  }
  void TearDown() override { ResetApp(); }
};

}  // namespace

TEST_P(VisiblePartTest, ARepaintShowsWhatTheWholeDrawingShows) {
  const Frame frame = GetParam();
  theApp.m_programParams.m_background = frame.background;
  HeadlessViewHost host(1600, 900);
  CZelvarView view;
  view.SetHost(&host);
  view.RebuildProfile(-1);
  ASSERT_GT(view.m_xMax, view.m_xMin);
  view.OnZoom(frame.zoom);
  view.m_fixedLegendShown = frame.fixedLegend;
  host.scrollX = static_cast<int>(std::max(0, host.width - 1600) * frame.place);
  host.scrollY = static_cast<int>(std::max(0, host.height - 900) * frame.height);
  QtFontCache fonts;
  auto draw = [&](bool area, int& lines, int& texts) {
    QImage image(1600, 900, QImage::Format_RGB32);
    image.fill(ProfileViewWidget::Background());
    QPainter painter(&image);
    painter.translate(-host.scrollX, -host.scrollY);
    CountingDevice device(painter, fonts, area);
    view.OnDraw(&device);
    lines = device.lines;
    texts = device.texts;
    return image;
  };
  int allLines = 0, allTexts = 0, lines = 0, texts = 0;
  const QImage whole = draw(false, allLines, allTexts);
  // Twice: the first repaint measures the elements, the second uses what it found.
  for (int repaint = 0; repaint < 2; ++repaint) {
    const QImage shown = draw(true, lines, texts);
    if (shown != whole) {
      // Both pictures for people to compare.
      const std::string base = testing_support::TestOutputFolder() + "/visible-part-" + std::to_string(GetParam().background) +
                               "-" + std::to_string(static_cast<int>(frame.zoom));
      whole.save(QString::fromStdString(base + "-whole.png"));
      shown.save(QString::fromStdString(base + "-shown.png"));
    }
    ASSERT_TRUE(shown == whole) << "zoom " << frame.zoom << ", repaint " << repaint;
  }
  EXPECT_LT(lines * 4, allLines);
  EXPECT_LT(texts * 4, allTexts);
}

// (Under valgrind Qt fills the outlines of zoom 12's large glyphs a shade differently once the
// fixed legend's small font has been used in between, even in two whole drawings; the fixed
// legend is shown at the smaller zooms.)
INSTANTIATE_TEST_SUITE_P(ZoomsAndPlaces, VisiblePartTest,
                         ::testing::Values(Frame{1.0, 0.0, 0.0, 2, false}, Frame{1.0, 0.5, 0.0, 0, true},
                                           Frame{1.0, 1.0, 0.0, 1, true}, Frame{2.0, 0.3, 0.7, 2, false},
                                           Frame{4.0, 0.5, 0.8, 1, true}, Frame{12.0, 0.5, 0.8, 1, false},
                                           Frame{12.0, 0.0, 1.0, 2, false}));
