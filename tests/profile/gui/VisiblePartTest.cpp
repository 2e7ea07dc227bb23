// A repaint draws only what meets the window: on the long benchmark sewer with every element
// family, at several zooms, scroll positions and backgrounds, the picture of a repaint is the
// picture of the whole drawing, pixel for pixel, while far fewer elements reach Qt.
#include <QCryptographicHash>
#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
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

// A view of the long sewer at the frame's zoom, place and background, in a 1600 x 900 window.
struct FrameView {
  explicit FrameView(const Frame& frame) : host(1600, 900) {
    theApp.m_programParams.m_background = frame.background;
    view.SetHost(&host);
    view.RebuildProfile(-1);
    view.OnZoom(frame.zoom);
    view.m_fixedLegendShown = frame.fixedLegend;
    host.scrollX = static_cast<int>(std::max(0, host.width - 1600) * frame.place);
    host.scrollY = static_cast<int>(std::max(0, host.height - 900) * frame.height);
  }
  // The frame as the window paints it (only what meets it, with area) or the whole drawing.
  QImage Draw(QtFontCache& fonts, bool area, int* lines = nullptr, int* texts = nullptr) {
    QImage image(1600, 900, QImage::Format_RGB32);
    image.fill(ProfileViewWidget::Background());
    QPainter painter(&image);
    painter.translate(-host.scrollX, -host.scrollY);
    CountingDevice device(painter, fonts, area);
    view.OnDraw(&device);
    if (lines) *lines = device.lines;
    if (texts) *texts = device.texts;
    return image;
  }
  HeadlessViewHost host;
  CZelvarView view;
};

class LongSewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetApp();
    BuildLongSewer(true);
  }
  void TearDown() override { ResetApp(); }
};

class VisiblePartTest : public LongSewerTest, public ::testing::WithParamInterface<Frame> {};

// The MD5 of a picture's pixels.
std::string PictureHash(const QImage& image) {
  const QByteArray bits(reinterpret_cast<const char*>(image.constBits()), static_cast<qsizetype>(image.sizeInBytes()));
  return QCryptographicHash::hash(bits, QCryptographicHash::Md5).toHex().toStdString();
}

}  // namespace

TEST_P(VisiblePartTest, ARepaintShowsWhatTheWholeDrawingShows) {
  const Frame frame = GetParam();
  FrameView frameView(frame);
  ASSERT_GT(frameView.view.m_xMax, frameView.view.m_xMin);
  QtFontCache fonts;
  int allLines = 0, allTexts = 0, lines = 0, texts = 0;
  const QImage whole = frameView.Draw(fonts, false, &allLines, &allTexts);
  // Twice: the first repaint measures the elements, the second uses what it found.
  for (int repaint = 0; repaint < 2; ++repaint) {
    const QImage shown = frameView.Draw(fonts, true, &lines, &texts);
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

// Frames of the long sewer with every family as the window paints them (what meets the window
// only, the fonts kept between the frames), and the MD5 of each picture as the drawing code
// painted it before the device kept its shaped texts: the device must not change a pixel.
// Recorded under the offscreen platform with the Qt and the font below; another Qt or another
// font may paint other pixels by design, and so may Qt's fills under valgrind (another set of
// processor instructions): then the check is skipped.
TEST_F(LongSewerTest, FramesPaintThePicturesTheyPaintedBefore) {
  constexpr const char* kQtVersion = "6.4.2";
  constexpr const char* kFontFamily = "Nimbus Sans [urw]";
  const char* preload = std::getenv("LD_PRELOAD");
  if (std::string(preload ? preload : "").find("vgpreload") != std::string::npos) GTEST_SKIP() << "under valgrind";
  if (std::string(qVersion()) != kQtVersion) GTEST_SKIP() << "recorded with Qt " << kQtVersion << ", not " << qVersion();
  const std::string family = QFontInfo(QFont("Arial")).family().toStdString();
  if (family != kFontFamily) GTEST_SKIP() << "recorded with the font " << kFontFamily << ", not " << family;
  struct Golden {
    Frame frame;
    const char* md5;
  };
  const Golden golden[] = {
      {{1.0, 0.0, 0.0, 2, false}, "49774987096548a777c40b74c44903e6"},
      {{1.0, 1.0, 0.5, 0, false}, "067c76efb095d7609d2e03fd273e3fe0"},
      {{2.0, 0.3, 0.7, 2, false}, "64daf9d74c0e566e3475f29eb5951c62"},
      {{2.0, 1.0, 0.9, 1, false}, "f99246d7d03e08038ef1c681b856c808"},
      {{2.0, 0.5, 0.5, 0, true}, "04b1a1e0b63b43166de522b11ce11a9b"},
      {{4.0, 0.5, 0.8, 1, false}, "eb204d18f344b42a30aacc15f0383b23"},
      {{4.0, 1.0, 0.6, 2, false}, "afb101f064f0bf02e7a86d4627511e84"},
      {{4.0, 0.0, 0.9, 0, true}, "d1e5dd3aa128b9792f03ad44c1c921bc"},
      {{12.0, 0.5, 0.8, 1, false}, "4611b9c8139b2d92eee2e01dc316a981"},
      {{12.0, 0.0, 1.0, 2, false}, "787aeaffc3a23dcaed4d2e0cc9ea0c36"},
      {{12.0, 1.0, 0.2, 0, false}, "6f287296461ba7360a0b3f665b017e0a"},
      {{12.0, 0.95, 0.7, 1, false}, "b45f73dbd5afd8bff41c575691952dd5"},
  };
  QtFontCache fonts;
  for (const Golden& g : golden) {
    FrameView frameView(g.frame);
    // The first repaint measures the elements, the second uses what it found.
    for (int repaint = 0; repaint < 2; ++repaint) {
      int lines = 0, texts = 0;
      const QImage picture = frameView.Draw(fonts, true, &lines, &texts);
      EXPECT_GT(texts, 0) << testing::PrintToString(g.frame);
      EXPECT_EQ(PictureHash(picture), g.md5) << testing::PrintToString(g.frame) << ", repaint " << repaint;
    }
  }
}
