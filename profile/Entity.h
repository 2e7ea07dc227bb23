// CEntity: the profile's drawing device. Every drawing routine of the profile calls it; given a
// screen device it converts the points from paper millimetres to pixels and draws with pens,
// brushes and fonts made from the layer table, given none it shifts the points by the drawing
// offset and makes one call of the drawing library per element, on the layer's name.
//
// Points travel in the shared buffers g_drawX and g_drawY (DwgLibrary.h): the caller fills
// X[0..n-1], Y[0..n-1] and calls an operation; the operation transforms them in place.
#pragma once

#include <climits>
#include <functional>
#include <string>

#include "profile/ScreenDevice.h"

class CEntity {
 public:
  CEntity();

  // Where the client size of the view comes from (pixels); without it the scale is 0.
  void SetClientSource(std::function<bool(int& width, int& height)> source) { m_clientSource = std::move(source); }

  // Scale in pixels per paper millimetre: client height / (sheet height - 10) x zoom.
  double ComputeScale();

  // On a screen device Begin notes the device's visible area: from then on what lies wholly
  // outside it is not sent to the device (the picture is the same). The drawing library always
  // gets everything.
  void Begin(ScreenDevice* dc);

  // ---- what a screen drawing leaves out (profile/ShownElements.h)
  // The device's visible area was taken by Begin: what lies wholly outside it is not sent.
  bool Culling() const { return m_culling; }
  const ScreenBox& Visible() const { return m_visible; }
  // The device box of what the operations between BeginMeasure and EndMeasure would draw on
  // the screen (they draw nothing meanwhile), and the layer of the last text among them.
  struct MeasuredBox {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    int textLayer = -1;
  };
  void BeginMeasure();
  MeasuredBox EndMeasure();
  bool Measuring() const { return m_measuring; }
  // What the device boxes depend on besides the working data.
  struct Placement {
    double scale = 0.0, clientHeight = 0.0, zoom = 0.0;
    bool operator==(const Placement&) const = default;
  };
  Placement CurrentPlacement() const;
  // A text of the layer was left out: its colour is the one the drawing leaves behind.
  void NoteTextLayer(int layer);
  void End(ScreenDevice* dc);
  void TransformPoints(ScreenDevice* dc, int n);

  void DrawPolyline(ScreenDevice* dc, int layer, int n);
  void DrawOrthoPolyline(ScreenDevice* dc, int layer, const double* width, int n);
  // The text operations draw nothing for an empty text, and replace every ';' of the caller's
  // text by '|' first.
  void DrawText(ScreenDevice* dc, int layer, std::string& text);
  void DrawTextScaled(ScreenDevice* dc, int layer, std::string& text);
  void DrawTextVertical(ScreenDevice* dc, int layer, std::string& text);
  void DrawTextVerticalFixedLayer(ScreenDevice* dc, std::string& text);
  // Angle in Y[1] (degrees); small text height.
  void DrawTextLabelLarge(ScreenDevice* dc, std::string& text);
  // Height X[1] (mm), width factor X[2], angle Y[1] (degrees).
  void DrawTextLabelSmall(ScreenDevice* dc, std::string& text);
  // Centre point 0, radius X[1] (mm).
  void DrawCircle(ScreenDevice* dc, int layer);
  // Four corners in the order of a DWG solid (third and fourth crossed).
  void DrawQuad(ScreenDevice* dc, int layer);
  // Centre point 0, semi-axes X[1] and X[2] (mm).
  void DrawEllipse(ScreenDevice* dc, int layer);
  // Points 0 and 1 on layer OBJEKTY_L with its line type replaced for the call.
  void DrawLineEx(ScreenDevice* dc, int lineType);

  // Screen colour of a layer by the background scheme.
  static ScreenColour LayerColour(int layer);
  static ScreenPenStyle PenStyleOfLineType(int lineType);
  // The layer's 8-bit name.
  static const char* LayerName(int layer);
  // A text as the library takes it: Windows-1250, at most what one scratch line holds.
  static std::string LibraryText(const std::string& utf8);
  // The scratch file of this process's drawings, in this user's work folder where the library
  // finds its templates (DwgWorkFolder puts them there); unique per process so that two running
  // instances never write into each other's drawing.
  static std::string ScratchPath();

  // State (the members the view and the exports read and set).
  int m_clientWidth = 0;
  int m_clientHeight = 0;
  double m_clientHeightD = 0.0;
  double m_baseScale = 1.0;
  double m_scale = 1.0;
  double m_smallTextHeight = 0.0, m_smallTextWidth = 0.0;
  double m_tallTextHeight = 0.0, m_tallTextWidth = 0.0;
  ScreenFont m_fonts[4];
  double m_dwgOffsetX = 0.0;
  double m_dwgOffsetY = 0.0;

 private:
  void SelectLayerPen(ScreenDevice* dc, int layer, int lineType);
  void SelectLayerBrush(ScreenDevice* dc, int layer);
  void SetLayerTextColor(ScreenDevice* dc, int layer);
  void ScreenText(ScreenDevice* dc, int layer, const ScreenFont& font, const std::string& text);
  void LibraryTextCall(int layer, const std::string& text, double height, double angle, double widthFactor,
                       bool keepCallerValues);
  ScreenFont LabelFont(double heightMm, double widthFactor, double angle) const;
  // Whether a box of device coordinates lies wholly outside the visible area (never when the
  // device set none).
  bool Offscreen(double left, double top, double right, double bottom) const;
  // The box a text at its anchor stays in; false when nothing bounds it.
  static bool TextBox(const ScreenFont& font, int x, int y, const std::string& text, double box[4]);
  // While measuring: the box grows and nothing is drawn (true). Otherwise true when the box lies
  // outside the visible area.
  bool Skip(double left, double top, double right, double bottom);
  bool SkipSegment(int x1, int y1, int x2, int y2);
  void Measure(double left, double top, double right, double bottom);

  std::function<bool(int&, int&)> m_clientSource;
  bool m_culling = false;
  ScreenBox m_visible;  // grown by the pen's width and the rounding of coordinates
  bool m_measuring = false;
  MeasuredBox m_measured;
  // The text colour the last text asked for, and the one the device has.
  ScreenColour m_textColour, m_sentTextColour;
  bool m_textColourSet = false, m_textColourSent = false;
  std::string m_scratchPath;
};
