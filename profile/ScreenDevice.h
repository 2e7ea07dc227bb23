// The screen side of the profile's drawing device: a small drawing surface in device pixels
// (y down), with a current pen, brush, font and text colour, as the profile's drawing routines
// need it. The Qt painter implements it for the window; ScreenRecorder records it for the tests.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Format.h"

// 0x00BBGGRR is not used: colours are plain red, green, blue.
struct ScreenColour {
  int red = 0;
  int green = 0;
  int blue = 0;
  bool operator==(const ScreenColour&) const = default;
};

// A device coordinate from a real one, truncated toward zero: held within +-2e9 (NaN gives 0), so
// that an offset added to it afterwards (a scroll position, a spinner's width) stays in an int.
inline int DeviceCoord(double v) { return platform::ClampToInt(std::clamp(v, -2.0e9, 2.0e9)); }

enum ScreenPenStyle { PEN_SOLID = 0, PEN_DASH = 1, PEN_DOT = 2, PEN_DASHDOT = 3, PEN_DASHDOTDOT = 4 };

struct ScreenPoint {
  int x = 0;
  int y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

// A font as the profile asks for it: height and average character width in pixels, the angle
// of the base line in tenths of a degree (counter-clockwise), weight and character set.
struct ScreenFont {
  std::string face = "Arial";
  int height = 0;
  int width = 0;
  int escapement = 0;
  int weight = 400;
  int charSet = 238;
  bool operator==(const ScreenFont&) const = default;
};

// A rectangle of device coordinates, edges included.
struct ScreenBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const ScreenBox&) const = default;
};

// How far a text of `bytes` UTF-8 bytes in a font reaches from its anchor: along its base line
// (before the anchor and after it) and across it (either side). A device draws every text
// within these bounds, so that an element whose bounds miss the visible area can be left out:
// twice the widest character (a wide glyph of a fallback font, stretched) for every byte, three
// cells across, and a few pixels more for rounding.
struct ScreenTextReach {
  double before = 0.0;
  double after = 0.0;
  double across = 0.0;
};
inline ScreenTextReach TextReach(const ScreenFont& font, std::size_t bytes) {
  const double cell = std::max(2.0, std::abs(static_cast<double>(font.height)));
  const double character = 2.0 * std::max(cell, 2.0 * std::abs(static_cast<double>(font.width)));
  return {cell + 4.0, character * static_cast<double>(bytes) + 4.0, 3.0 * cell + 4.0};
}

class ScreenDevice {
 public:
  virtual ~ScreenDevice() = default;

  // Set-up of a drawing: texts aligned on their base line, transparent text background.
  virtual void BeginDrawing() = 0;
  // The part of the surface that can show anything, in the coordinates of the calls (after
  // BeginDrawing); false when the device sets no such bound (a recorder): then every element is
  // drawn. What lies wholly outside may be left out; the picture stays the same.
  virtual bool VisibleArea(ScreenBox& area) const { return false; }
  // End of a drawing: pen, brush and font back to the device's own.
  virtual void EndDrawing() = 0;

  virtual void SelectPen(ScreenPenStyle style, int width, ScreenColour colour) = 0;
  virtual void SelectBrush(ScreenColour colour) = 0;
  virtual void SelectFont(const ScreenFont& font) = 0;
  virtual void SetTextColour(ScreenColour colour) = 0;
  // Opaque text background of the given colour (false: transparent).
  virtual void SetTextBackground(bool opaque, ScreenColour colour) = 0;

  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
  // A filled polygon (winding rule) outlined with the pen.
  virtual void Polygon(const ScreenPoint* points, int count) = 0;
  // An elliptic arc in the box, counter-clockwise from the direction of the start point to the
  // direction of the end point; the same point twice gives the full ellipse.
  virtual void Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) = 0;
  // A text whose base line starts at (x, y).
  virtual void TextOut(int x, int y, const std::string& utf8) = 0;
  // A filled rectangle without outline.
  virtual void FillRect(int left, int top, int right, int bottom, ScreenColour colour) = 0;
};

// One recorded call of a ScreenDevice.
struct ScreenOp {
  std::string name;           // "pen", "brush", "font", "textcolour", "moveto", "lineto", "polygon", "arc", "text", ...
  std::vector<int> ints;      // coordinates and parameters in call order
  std::string text;
  ScreenColour colour;
  ScreenFont font;
};

// The calls a recording device has received, in order.
class ScreenOpLog {
 public:
  std::vector<ScreenOp> ops;

 protected:
  ScreenOp& Add(const char* name, std::vector<int> ints = {}) {
    ops.push_back(ScreenOp{name, std::move(ints), {}, {}, {}});
    return ops.back();
  }
};

// Records every call; used by the tests and the benchmarks.
class ScreenRecorder final : public ScreenDevice, public ScreenOpLog {
 public:
  void BeginDrawing() override { Add("begin"); }
  void EndDrawing() override { Add("end"); }
  void SelectPen(ScreenPenStyle style, int width, ScreenColour colour) override {
    Add("pen", {style, width}).colour = colour;
  }
  void SelectBrush(ScreenColour colour) override { Add("brush").colour = colour; }
  void SelectFont(const ScreenFont& font) override { Add("font").font = font; }
  void SetTextColour(ScreenColour colour) override { Add("textcolour").colour = colour; }
  void SetTextBackground(bool opaque, ScreenColour colour) override { Add("textbackground", {opaque ? 1 : 0}).colour = colour; }
  void MoveTo(int x, int y) override { Add("moveto", {x, y}); }
  void LineTo(int x, int y) override { Add("lineto", {x, y}); }
  void Polygon(const ScreenPoint* points, int count) override {
    auto& op = Add("polygon");
    for (int i = 0; i < count; ++i) {
      op.ints.push_back(points[i].x);
      op.ints.push_back(points[i].y);
    }
  }
  void Arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye) override {
    Add("arc", {l, t, r, b, xs, ys, xe, ye});
  }
  void TextOut(int x, int y, const std::string& utf8) override { Add("text", {x, y}).text = utf8; }
  void FillRect(int l, int t, int r, int b, ScreenColour colour) override { Add("fillrect", {l, t, r, b}).colour = colour; }
};
