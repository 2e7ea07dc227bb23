// The profile's screen device on a QPainter: pixels, pens, brushes and fonts as the drawing
// device asks for them.
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPen>
#include <QPoint>
#include <QRectF>

#include <climits>
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "profile/ScreenDevice.h"

class QPainter;

// A text as it lands on the device: what its glyphs put on each pixel (the colour times the
// pixel's coverage, premultiplied), placed by `corner` from where the text starts, for one
// colour, turn, device format and set of render hints. `alignedX` and `alignedY` say where the
// text started on the device when the picture had to begin at the device's edge (the glyphs
// reaching past it), INT_MIN where it did not.
struct QtTextPicture {
  // New: not seen before; Seen: seen once, no pixels yet; Differs: never to be used.
  enum class State { New, Seen, Drawn, Differs };
  QRgb colour = 0;
  int escapement = 0;
  int format = 0;
  int hints = 0;
  int alignedX = INT_MIN;
  int alignedY = INT_MIN;
  State state = State::New;
  QImage pixels;
  QPoint corner;
};

// A text as Qt shapes it in one font: its glyph runs, which stand on the baseline at the
// height `ascent`, what they cover around the start of the baseline (every glyph's outline and
// the line's box, with a margin for the edge pixels), its advance once asked for (-1 before),
// and its pictures.
struct QtShapedText {
  QList<QGlyphRun> runs;
  qreal ascent = 0;
  QRectF ink;
  int advance = -1;
  std::vector<QtTextPicture> pictures;
};

// Qt's fonts for the fonts of the drawing devices, made once and kept, with the texts shaped
// in each: a window keeps one between its repaints, so that selecting a font costs a look-up,
// not a new QFont, and a text seen before is not shaped again. One device uses it at a time
// (a font's entry lives until the cache makes room).
class QtFontCache {
 public:
  struct Entry {
    QFont font;
    // The device and the direction its texts were shaped for.
    int dpi = 0;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    std::unordered_map<std::string, QtShapedText> texts;
  };

  const QFont& Get(const ScreenFont& font) { return Find(font).font; }
  Entry& Find(const ScreenFont& font);
  // The text shaped in the entry's font as the painter (its font that font) would shape it.
  QtShapedText& Shape(Entry& entry, const std::string& utf8, const QString& text, const QPainter& painter);
  // A picture of a kept text, new (without pixels) unless it is there; pictures past the
  // cache's allowance of memory go, all of them, before a new one comes.
  QtTextPicture& Picture(QtShapedText& text, const QtTextPicture& key);
  // The pixels of a picture given to it, counted against the allowance.
  void Painted(QtTextPicture& picture, QImage pixels);
  std::size_t size() const { return fonts_.size(); }
  std::size_t pictureBytes() const { return pictureBytes_; }

 private:
  // What the QFont is made of (the angle and the character set are not part of it).
  struct Key {
    std::string face;
    int height = 0;
    int width = 0;
    bool bold = false;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  // Forgets the entry's texts and their pictures.
  void DropTexts(Entry& entry);
  void DropPictures();

  std::unordered_map<Key, Entry, KeyHash> fonts_;
  std::size_t shapedTexts_ = 0;
  std::size_t pictureBytes_ = 0;
};

// The part of the painter's device (within its clip) in the painter's coordinates; false when the
// painter has no device or its transformation cannot be turned back.
bool PainterVisibleArea(const QPainter& painter, ScreenBox& area);

class QtScreenDevice final : public ScreenDevice {
 public:
  // Fonts come from the given cache (kept by the caller between drawings), or from the
  // device's own.
  explicit QtScreenDevice(QPainter& painter, QtFontCache* fonts = nullptr);

  void BeginDrawing() override;
  // The painter's device (and its clip) in the painter's coordinates.
  bool VisibleArea(ScreenBox& area) const override;
  void EndDrawing() override;
  void SelectPen(ScreenPenStyle style, int width, ScreenColour colour) override;
  void SelectBrush(ScreenColour colour) override;
  void SelectFont(const ScreenFont& font) override;
  void SetTextColour(ScreenColour colour) override;
  void SetTextBackground(bool opaque, ScreenColour colour) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Polygon(const ScreenPoint* points, int count) override;
  void Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) override;
  void TextOut(int x, int y, const std::string& utf8) override;
  void FillRect(int left, int top, int right, int bottom, ScreenColour colour) override;

  // Qt's font for a font of the device.
  static QFont MakeFont(const ScreenFont& font);

 private:
  // Makes pen_ the painter's pen, unless it is already.
  void UsePen();
  // Whether a box in the painter's coordinates meets its device (and its clip).
  bool Meets(const QRectF& box) const;
  // Draws a kept text from its picture, made when the text is seen a second
  // time; false where there is no picture that gives the pixels of the glyphs themselves (the
  // text is then drawn from its glyph runs).
  bool DrawPicture(QtShapedText& shaped);

  QPainter& painter_;
  QtFontCache ownFonts_;
  QtFontCache& fonts_;
  QPen pen_;
  bool penSet_ = false;  // the painter's pen is pen_
  QBrush brush_;
  QtFontCache::Entry defaultFont_;  // Qt's default font, until a font is selected
  QtFontCache::Entry* font_ = &defaultFont_;
  // The font last given to the painter (Qt keeps a copy made for the device, which is no copy of
  // the font given), none since the painter's state was saved or restored.
  std::optional<QFont> painterFont_;
  int escapement_ = 0;
  QColor textColour_;
  bool opaqueText_ = false;
  QColor textBackground_;
  QPoint current_;
  int picturesMade_ = 0;  // by this device
};
