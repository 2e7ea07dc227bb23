// What the scheme draws on the screen with: pens, brushes and a font, ellipses, rectangles and
// rounded rectangles (outlined with the pen, filled with the brush), lines, texts placed by their
// top left corner, and the width of a text in the current font. The Qt painter implements it
// for the window; SchemeRecorder records it for the tests.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "profile/ScreenDevice.h"

class SchemeDevice {
 public:
  virtual ~SchemeDevice() = default;
  // Keeps the device's pen, brush and font (and gives them back at the end); texts are drawn on
  // a transparent background.
  virtual void BeginDrawing() = 0;
  virtual void EndDrawing() = 0;
  // The part of the surface that can show anything, in the coordinates of the calls; false when
  // the device sets no such bound. What lies wholly outside may be left out.
  virtual bool VisibleArea(ScreenBox& area) const { return false; }
  virtual void SelectPen(ScreenPenStyle style, int width, ScreenColour colour) = 0;
  virtual void SelectBrush(ScreenColour colour) = 0;
  virtual void SelectFont(const ScreenFont& font) = 0;
  virtual void Ellipse(int left, int top, int right, int bottom) = 0;
  virtual void Rectangle(int left, int top, int right, int bottom) = 0;
  // Corners rounded by an ellipse of the given width and height.
  virtual void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) = 0;
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
  virtual void TextOut(int x, int y, const std::string& utf8) = 0;
  virtual int TextWidth(const std::string& utf8) = 0;
};

// Records every call (texts are as wide as half the font's height a character); with `visible`
// set it bounds the drawing as a window would.
class SchemeRecorder final : public SchemeDevice, public ScreenOpLog {
 public:
  void BeginDrawing() override { Add("begin"); }
  bool VisibleArea(ScreenBox& area) const override {
    if (visible) area = *visible;
    return visible.has_value();
  }
  void EndDrawing() override { Add("end"); }
  void SelectPen(ScreenPenStyle style, int width, ScreenColour colour) override {
    Add("pen", {style, width}).colour = colour;
  }
  void SelectBrush(ScreenColour colour) override { Add("brush").colour = colour; }
  void SelectFont(const ScreenFont& font) override {
    font_ = font;
    Add("font").font = font;
  }
  void Ellipse(int l, int t, int r, int b) override { Add("ellipse", {l, t, r, b}); }
  void Rectangle(int l, int t, int r, int b) override { Add("rectangle", {l, t, r, b}); }
  void RoundRect(int l, int t, int r, int b, int w, int h) override { Add("roundrect", {l, t, r, b, w, h}); }
  void MoveTo(int x, int y) override { Add("moveto", {x, y}); }
  void LineTo(int x, int y) override { Add("lineto", {x, y}); }
  void TextOut(int x, int y, const std::string& utf8) override { Add("text", {x, y}).text = utf8; }
  int TextWidth(const std::string& utf8) override;

  std::optional<ScreenBox> visible;

 private:
  ScreenFont font_;
};
