// A scheme device that passes every call to another one but sets no bound on what is drawn: the
// whole drawing goes through, as a reference for what a bounded window shows.
#pragma once

#include <string>

#include "scheme/SchemeDevice.h"

class UnboundedSchemeDevice final : public SchemeDevice {
 public:
  explicit UnboundedSchemeDevice(SchemeDevice& device) : d_(device) {}
  void BeginDrawing() override { d_.BeginDrawing(); }
  void EndDrawing() override { d_.EndDrawing(); }
  void SelectPen(ScreenPenStyle style, int width, ScreenColour colour) override { d_.SelectPen(style, width, colour); }
  void SelectBrush(ScreenColour colour) override { d_.SelectBrush(colour); }
  void SelectFont(const ScreenFont& font) override { d_.SelectFont(font); }
  void Ellipse(int l, int t, int r, int b) override { d_.Ellipse(l, t, r, b); }
  void Rectangle(int l, int t, int r, int b) override { d_.Rectangle(l, t, r, b); }
  void RoundRect(int l, int t, int r, int b, int w, int h) override { d_.RoundRect(l, t, r, b, w, h); }
  void MoveTo(int x, int y) override { d_.MoveTo(x, y); }
  void LineTo(int x, int y) override { d_.LineTo(x, y); }
  void TextOut(int x, int y, const std::string& utf8) override { d_.TextOut(x, y, utf8); }
  int TextWidth(const std::string& utf8) override { return d_.TextWidth(utf8); }

 private:
  SchemeDevice& d_;
};
