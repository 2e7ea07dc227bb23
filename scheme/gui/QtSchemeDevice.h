// The scheme's drawing device on a QPainter.
#pragma once

#include <QBrush>
#include <QFont>
#include <QPen>
#include <QPoint>

#include "profile/gui/QtScreenDevice.h"
#include "scheme/SchemeDevice.h"

class QPainter;

class QtSchemeDevice final : public SchemeDevice {
 public:
  // Fonts come from the given cache (kept by the caller between drawings), or from the
  // device's own.
  explicit QtSchemeDevice(QPainter& painter, QtFontCache* fonts = nullptr)
      : painter_(painter), fonts_(fonts ? *fonts : ownFonts_) {}
  void BeginDrawing() override;
  // The painter's device (and its clip) in the painter's coordinates.
  bool VisibleArea(ScreenBox& area) const override;
  void EndDrawing() override;
  void SelectPen(ScreenPenStyle style, int width, ScreenColour colour) override;
  void SelectBrush(ScreenColour colour) override;
  void SelectFont(const ScreenFont& font) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void TextOut(int x, int y, const std::string& utf8) override;
  int TextWidth(const std::string& utf8) override;

 private:
  void Prepare();
  QPainter& painter_;
  QtFontCache ownFonts_;
  QtFontCache& fonts_;
  QPen pen_;
  QBrush brush_;
  QFont font_;
  QPoint current_;
};
