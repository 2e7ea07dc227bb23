// The Qt screen device draws a text from the glyph runs it shaped the first time, and the
// pixels are those of QPainter::drawText in the same font, colour and placement: small and
// large (outline) glyphs, turned, stretched, on an opaque background, with spaces, signs,
// other scripts and control characters (which go to drawText itself).
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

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

QImage Blank() {
  QImage image(400, 300, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

class QtScreenDeviceText : public ::testing::TestWithParam<TextCase> {};

}  // namespace

TEST_P(QtScreenDeviceText, DrawsThePixelsOfDrawText) {
  const TextCase c = GetParam();
  ScreenFont font;
  font.height = c.height;
  font.width = c.width;
  font.escapement = c.escapement;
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
