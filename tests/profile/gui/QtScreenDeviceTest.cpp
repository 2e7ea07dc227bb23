// The Qt screen device draws a text from the glyph runs it shaped the first time, and the
// pixels are those of QPainter::drawText in the same font, colour and placement: small and
// large (outline) glyphs, turned, stretched, on an opaque background, with spaces, signs,
// other scripts and control characters (which go to drawText itself).
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <functional>
#include <ostream>
#include <string>

#include "profile/gui/QtScreenDevice.h"

namespace {

struct TextCase {
  const char* text;
  int height;      // the character cell, pixels
  int width;       // the average character width, 0 for the font's own
  int escapement;  // tenths of a degree
  bool opaque;
};

void PrintTo(const TextCase& c, std::ostream* out) {
  *out << '"' << c.text << "\" " << c.height << " px, width " << c.width << ", turned " << c.escapement / 10.0
       << (c.opaque ? ", opaque" : "");
}

ScreenFont FontOf(int height, int width, int escapement) {
  ScreenFont font;
  font.height = height;
  font.width = width;
  font.escapement = escapement;
  return font;
}

QImage Blank() {
  QImage image(400, 300, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

class QtScreenDeviceText : public ::testing::TestWithParam<TextCase> {};

}  // namespace

TEST_P(QtScreenDeviceText, DrawsThePixelsOfDrawText) {
  const TextCase c = GetParam();
  const ScreenFont font = FontOf(c.height, c.width, c.escapement);
  const ScreenColour ink{200, 30, 60}, paper{230, 230, 120};
  // By hand, as the device drew texts before it kept them.
  QImage expected = Blank();
  {
    QPainter painter(&expected);
    const QFont qfont = QtScreenDevice::MakeFont(font);
    painter.setFont(qfont);
    painter.translate(150, 160);
    painter.rotate(-c.escapement / 10.0);
    const QString text = QString::fromUtf8(c.text);
    if (c.opaque) {
      const QFontMetrics metrics(qfont);
      painter.fillRect(QRect(0, -metrics.ascent(), metrics.horizontalAdvance(text), metrics.height()),
                       QColor(paper.red, paper.green, paper.blue));
    }
    painter.setPen(QColor(ink.red, ink.green, ink.blue));
    painter.drawText(QPoint(0, 0), text);
  }
  if (*c.text) {
    ASSERT_FALSE(expected == Blank());
  }
  // Through the device, twice with one cache (shaped, then kept), between other texts.
  QtFontCache fonts;
  for (int pass = 0; pass < 2; ++pass) {
    QImage drawn = Blank();
    {
      QPainter painter(&drawn);
      QtScreenDevice device(painter, &fonts);
      device.BeginDrawing();
      ScreenFont other;
      other.height = 20;
      device.SelectFont(other);
      device.TextOut(-500, -500, "jinde");
      device.SelectFont(font);
      device.SetTextColour(ink);
      device.SetTextBackground(c.opaque, paper);
      device.TextOut(150, 160, c.text);
      device.EndDrawing();
    }
    ASSERT_TRUE(drawn == expected) << "pass " << pass;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, QtScreenDeviceText,
    ::testing::Values(TextCase{"Š12 km 1.50000", 16, 0, 0, false}, TextCase{"Příčný řez 60.0°", 30, 0, 900, false},
                      TextCase{"  mezery na obou stranách  ", 22, 14, 0, true}, TextCase{"250.10", 140, 0, 900, false},
                      TextCase{"Legenda 37", 140, 0, 0, true}, TextCase{"60.0°", 140, 0, -600, false},
                      TextCase{"úzký text", 40, 8, 300, false}, TextCase{"αβγ Ωmega Жук", 24, 0, 0, false},
                      TextCase{"tab\tv textu", 24, 0, 0, true}, TextCase{"עברית a", 24, 0, 0, false},
                      TextCase{"", 24, 0, 0, true}));

// A text shaped for a painter of one direction is shaped again for a painter of the other:
// signs at the ends of a line move with the direction.
TEST(QtScreenDeviceTextDirection, FollowsThePaintersDirection) {
  const char* const text = "(60.0°) - ";
  ScreenFont font;
  font.height = 30;
  QtFontCache fonts;
  for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft, Qt::LeftToRight}) {
    QImage expected = Blank(), drawn = Blank();
    {
      QPainter painter(&expected);
      painter.setLayoutDirection(direction);
      painter.setFont(QtScreenDevice::MakeFont(font));
      painter.translate(50, 100);
      painter.drawText(QPoint(0, 0), QString::fromUtf8(text));
    }
    {
      QPainter painter(&drawn);
      painter.setLayoutDirection(direction);
      QtScreenDevice device(painter, &fonts);
      device.BeginDrawing();
      device.SelectFont(font);
      device.TextOut(50, 100, text);
      device.EndDrawing();
    }
    EXPECT_TRUE(drawn == expected) << (direction == Qt::RightToLeft ? "right to left" : "left to right");
  }
}

namespace {

struct EdgeCase {
  const char* text;
  int height;
  int width;
  int escapement;
  bool opaque;
};

void PrintTo(const EdgeCase& c, std::ostream* out) {
  PrintTo(TextCase{c.text, c.height, c.width, c.escapement, c.opaque}, out);
}

// The window onto the drawing: scrolled, and clipped to a part of the image or not.
constexpr int kScrollX = 1000, kScrollY = 700;
const QRect kClip(60, 40, 250, 180);

void Paint(QImage& image, bool clipped, const std::function<void(QPainter&)>& draw) {
  image.fill(Qt::white);
  QPainter painter(&image);
  if (clipped) painter.setClipRect(kClip);
  painter.translate(-kScrollX, -kScrollY);
  draw(painter);
}

// The text as drawText paints it, anchored at (x, y) of the window's drawing.
void DrawText(QPainter& painter, const EdgeCase& c, int x, int y) {
  const QFont qfont = QtScreenDevice::MakeFont(FontOf(c.height, c.width, 0));
  painter.setFont(qfont);
  painter.translate(x, y);
  painter.rotate(-c.escapement / 10.0);
  const QString text = QString::fromUtf8(c.text);
  if (c.opaque) {
    const QFontMetrics metrics(qfont);
    painter.fillRect(QRect(0, -metrics.ascent(), metrics.horizontalAdvance(text), metrics.height()), Qt::yellow);
  }
  painter.setPen(Qt::darkBlue);
  painter.drawText(QPoint(0, 0), text);
}

// The pixels the text covers around its anchor, from drawText on a large image, and a pixel on
// each side of their box (left, right, top, bottom).
struct Covered {
  QRect box;
  QPoint side[4];
};

Covered CoveredBy(const EdgeCase& c) {
  QImage image(1600, 1600, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    DrawText(painter, c, 800, 800);
  }
  Covered covered;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == QColor(Qt::white).rgb()) continue;
      const QPoint p(x - 800, y - 800);
      if (covered.box.isEmpty()) covered.side[0] = covered.side[1] = covered.side[2] = covered.side[3] = p;
      covered.box |= QRect(p, QSize(1, 1));
      if (p.x() < covered.side[0].x()) covered.side[0] = p;
      if (p.x() > covered.side[1].x()) covered.side[1] = p;
      if (p.y() < covered.side[2].y()) covered.side[2] = p;
      if (p.y() > covered.side[3].y()) covered.side[3] = p;
    }
  return covered;
}

class QtScreenDeviceTextAtTheEdge : public ::testing::TestWithParam<EdgeCase> {};

}  // namespace

// Texts just outside an edge of the window, and reaching into it by a pixel or two: the device
// leaves out only what drawText leaves the window untouched by, whatever the glyphs' overhangs.
TEST_P(QtScreenDeviceTextAtTheEdge, LeavesOutOnlyTextsThatPaintNothing) {
  const EdgeCase c = GetParam();
  const Covered covered = CoveredBy(c);
  ASSERT_FALSE(covered.box.isEmpty());
  const ScreenFont font = FontOf(c.height, c.width, c.escapement);
  QtFontCache fonts;
  for (bool clipped : {false, true}) {
    const QRect window = clipped ? kClip : QRect(0, 0, 400, 300);
    // Left, right, top and bottom edge: the side of the text that reaches in, its pixel there
    // in the middle of the edge.
    for (int edge = 0; edge < 4; ++edge) {
      const QPoint reaching = covered.side[edge ^ 1];
      bool reached = false;
      // `into`: how many pixel columns or rows of the text lie inside the window.
      for (int into = -3; into <= 2; ++into) {
        QPoint anchor = window.center() - reaching;
        if (edge == 0) anchor.setX(window.left() - 1 + into - reaching.x());
        if (edge == 1) anchor.setX(window.right() + 1 - into - reaching.x());
        if (edge == 2) anchor.setY(window.top() - 1 + into - reaching.y());
        if (edge == 3) anchor.setY(window.bottom() + 1 - into - reaching.y());
        anchor += QPoint(kScrollX, kScrollY);
        QImage expected(400, 300, QImage::Format_RGB32), drawn(400, 300, QImage::Format_RGB32);
        Paint(expected, clipped, [&](QPainter& painter) { DrawText(painter, c, anchor.x(), anchor.y()); });
        Paint(drawn, clipped, [&](QPainter& painter) {
          QtScreenDevice device(painter, &fonts);
          device.BeginDrawing();
          device.SelectFont(font);
          device.SetTextColour({0, 0, 128});
          device.SetTextBackground(c.opaque, {255, 255, 0});
          device.TextOut(anchor.x(), anchor.y(), c.text);
          device.EndDrawing();
        });
        QImage blank(400, 300, QImage::Format_RGB32);
        Paint(blank, clipped, [](QPainter&) {});
        reached = reached || !(expected == blank);
        ASSERT_TRUE(drawn == expected) << "edge " << edge << ", " << into << " px in" << (clipped ? ", clipped" : "");
      }
      EXPECT_TRUE(reached) << "edge " << edge << (clipped ? ", clipped" : "");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, QtScreenDeviceTextAtTheEdge,
    ::testing::Values(EdgeCase{"Legenda 37", 140, 0, 0, false}, EdgeCase{"fjf", 200, 0, 0, false},
                      EdgeCase{"jf", 160, 40, 0, false}, EdgeCase{"Šíř j", 120, 0, 900, false},
                      EdgeCase{"fj 60.0°", 90, 0, -600, false}, EdgeCase{"úzký f", 60, 12, 300, false},
                      EdgeCase{"   ", 40, 0, 0, true}, EdgeCase{"Ťf j", 50, 0, 0, true},
                      EdgeCase{"ǰ", 300, 0, 1800, false}));

namespace {

struct PictureCase {
  const char* text;
  int height;
  int width;
  int escapement;
  // Whether the text is drawn from a picture (not where two of its glyphs share a pixel).
  bool pictured;
};

void PrintTo(const PictureCase& c, std::ostream* out) {
  PrintTo(TextCase{c.text, c.height, c.width, c.escapement, false}, out);
}

class QtScreenDeviceTextPicture : public ::testing::TestWithParam<PictureCase> {};

// A background of every colour, so that any other blending of the glyphs' edges shows.
QImage Noise(QImage::Format format) {
  QImage image(400, 300, format);
  QRandomGenerator random(29);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, random.generate() | 0xff000000u);
  return image;
}

}  // namespace

// A text is drawn from a picture of it kept between repaints: over any pixels, on both formats
// a window paints on, inside the window and across each of its edges and corners (where the
// picture begins at the edge), scrolled, in a colour and in another, the pixels are those of
// drawText, for large glyphs (filled from their outlines) and small ones (Qt's glyph images),
// also where the glyphs share edge pixels (no picture then). The third repaint draws from the
// kept picture.
TEST_P(QtScreenDeviceTextPicture, DrawsThePixelsOfTheGlyphsFromItsPicture) {
  const PictureCase c = GetParam();
  const ScreenFont font = FontOf(c.height, c.width, c.escapement);
  constexpr int kScrollX = 3000, kScrollY = 1700;
  // The middle of the text's box at the window's middle, the middle of each edge and corners.
  const QFont qfont = QtScreenDevice::MakeFont(font);
  const QFontMetrics metrics(qfont);
  const QRectF line(0, -metrics.ascent(), metrics.horizontalAdvance(QString::fromUtf8(c.text)), metrics.height());
  const QPointF middle = QTransform().rotate(-c.escapement / 10.0).mapRect(line).center();
  const QPoint places[] = {{200, 150}, {0, 150}, {400, 150}, {200, 0}, {200, 300}, {0, 0}, {400, 300}, {0, 300}};
  for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
    const QImage noise = Noise(format);
    QtFontCache fonts;
    int painted = 0;
    for (const QPoint& place : places)
      for (const ScreenColour& ink : {ScreenColour{255, 255, 255}, ScreenColour{200, 30, 60}}) {
        const QPoint at = place - middle.toPoint() + QPoint(kScrollX, kScrollY);
        QImage expected = noise;
        {
          QPainter painter(&expected);
          painter.translate(-kScrollX, -kScrollY);
          painter.setFont(qfont);
          painter.translate(at);
          painter.rotate(-c.escapement / 10.0);
          painter.setPen(QColor(ink.red, ink.green, ink.blue));
          painter.drawText(QPoint(0, 0), QString::fromUtf8(c.text));
        }
        painted += expected != noise;
        for (int repaint = 0; repaint < 3; ++repaint) {
          QImage drawn = noise;
          {
            QPainter painter(&drawn);
            painter.translate(-kScrollX, -kScrollY);
            QtScreenDevice device(painter, &fonts);
            device.BeginDrawing();
            device.SelectFont(font);
            device.SetTextColour(ink);
            device.TextOut(at.x(), at.y(), c.text);
            device.EndDrawing();
          }
          ASSERT_TRUE(drawn == expected) << "at " << place.x() << ", " << place.y() << ", repaint " << repaint
                                         << ", format " << format;
        }
      }
    // A thin text wholly past a corner paints nothing there.
    EXPECT_GE(painted, 10) << "format " << format;
    // Which small glyphs share a pixel depends on the font: the cases' were found with this one.
    if (qfont.pixelSize() >= 66 || QFontInfo(qfont).family() == "Nimbus Sans [urw]") {
      EXPECT_EQ(fonts.pictureBytes() > 0, c.pictured) << "format " << format;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, QtScreenDeviceTextPicture,
    ::testing::Values(PictureCase{"250.10", 140, 0, 900, true}, PictureCase{"Legenda 37 fj", 120, 70, 0, true},
                      PictureCase{"km 1.50000", 200, 0, -1800, true}, PictureCase{"Šíř jf", 90, 30, 2700, true},
                      PictureCase{"Vodovod 150x300", 260, 0, 900, true}, PictureCase{"250.10", 47, 0, 900, true},
                      PictureCase{"ABCDEFGH 12.345", 23, 0, 2700, true}, PictureCase{"12.345", 23, 16, 0, true},
                      PictureCase{"____", 23, 0, 0, false}, PictureCase{"____", 23, 0, 900, false}));
