// The profile's screen device on a QPainter: pixels, pens, brushes and fonts as the drawing
// device asks for them.
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPen>
#include <QPoint>
#include <QRectF>

#include <cstddef>
#include <string>
#include <unordered_map>

#include "profile/ScreenDevice.h"

class QPainter;

// A text as Qt shapes it in one font: its glyph runs, which stand on the baseline at the
// height `ascent`, what they cover around the start of the baseline (every glyph's outline and
// the line's box, with a margin for the edge pixels), and its advance once asked for (-1 before).
struct QtShapedText {
  QList<QGlyphRun> runs;
  qreal ascent = 0;
  QRectF ink;
  int advance = -1;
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
  std::size_t size() const { return fonts_.size(); }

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
  std::unordered_map<Key, Entry, KeyHash> fonts_;
  std::size_t shapedTexts_ = 0;
};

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

  QPainter& painter_;
  QtFontCache ownFonts_;
  QtFontCache& fonts_;
  QPen pen_;
  bool penSet_ = false;  // the painter's pen is pen_
  QBrush brush_;
  QtFontCache::Entry defaultFont_;  // Qt's default font, until a font is selected
  QtFontCache::Entry* font_ = &defaultFont_;
  int escapement_ = 0;
  QColor textColour_;
  bool opaqueText_ = false;
  QColor textBackground_;
  QPoint current_;
};
