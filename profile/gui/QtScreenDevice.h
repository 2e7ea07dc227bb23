// The profile's screen device on a QPainter: pixels, pens, brushes and fonts as the drawing
// device asks for them.
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>
#include <QPoint>

#include <cstddef>
#include <string>
#include <unordered_map>

#include "profile/ScreenDevice.h"

class QPainter;

// Qt's fonts for the fonts of the drawing devices, made once and kept: a window keeps one
// between its repaints, so that selecting a font costs a look-up, not a new QFont.
class QtFontCache {
 public:
  const QFont& Get(const ScreenFont& font);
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
  std::unordered_map<Key, QFont, KeyHash> fonts_;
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
  QPainter& painter_;
  QtFontCache ownFonts_;
  QtFontCache& fonts_;
  QPen pen_;
  QBrush brush_;
  QFont font_;
  int escapement_ = 0;
  QColor textColour_;
  bool opaqueText_ = false;
  QColor textBackground_;
  QPoint current_;
};
