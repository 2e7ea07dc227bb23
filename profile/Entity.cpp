/*
 * Draws the profile's lines, areas and texts on one of two targets: a screen device when `dc` is
 * given, otherwise the DWG library. Begin sets the scale and fonts or opens the scratch file; then
 * the caller fills g_drawX and g_drawY and calls a Draw method for each shape, and End closes the
 * drawing. The Draw methods convert these shared buffers in place, so the points must be filled
 * anew for every shape. On the screen a box test leaves out shapes beyond the visible area or,
 * between BeginMeasure and EndMeasure, only collects their extent.
 */
#include "profile/Entity.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"
#include "profile/DwgLibrary.h"

namespace {

// Begin defines this style in the drawing and LibraryTextCall names it for each text, so both must
// use the same name.
const char* const kTextStyle = "STYL_TRX";

// Works in place: the Draw methods take their text by reference, so the caller's string is changed
// too.
void ReplaceSemicolons(std::string& text) {
  for (char& c : text)
    if (c == ';') c = '|';
}

const ProgramParams& P() { return theApp.m_programParams; }

}  // namespace

CEntity::CEntity() = default;

// Fits the sheet height less 10 into the client height, then applies the zoom: 870 pixels for a
// sheet of 300 give 870 / 290 = 3, and zoom 2 makes it 6. A sheet of 10 or less gives scale 0
// instead of a division by zero. Without a client size it returns 0 and leaves the stored scale as
// it was.
double CEntity::ComputeScale() {
  int width = 0, height = 0;
  if (!m_clientSource || !m_clientSource(width, height)) return 0.0;
  m_clientWidth = width;
  m_clientHeight = height;
  m_clientHeightD = height;
  const double sheet = P().m_sheetHeight - 10.0;
  m_baseScale = sheet > 0.0 ? height / sheet : 0.0;
  m_scale = m_baseScale * theApp.m_zoom;
  return m_scale;
}

ScreenColour CEntity::LayerColour(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  const LayerRow& row = theApp.m_layers[static_cast<std::size_t>(layer)];
  const int scheme = P().m_background;
  // Colours 255 and 7 follow the background scheme instead of the row's own red, green and blue.
  // They differ in scheme 1, where 255 is white and 7 is black; in scheme 0 both are black, in
  // scheme 2 both white.
  if (row.colour == 255) return scheme == 0 ? ScreenColour{0, 0, 0} : ScreenColour{255, 255, 255};
  if (row.colour == 7) return scheme == 2 ? ScreenColour{255, 255, 255} : ScreenColour{0, 0, 0};
  return {row.red, row.green, row.blue};
}

ScreenPenStyle CEntity::PenStyleOfLineType(int lineType) {
  switch (lineType) {
    case 1: case 5: case 8: return PEN_DASHDOTDOT;
    case 2: case 3: return PEN_DASHDOT;
    case 4: case 7: return PEN_DASH;
    case 6: return PEN_DOT;
    default: return PEN_SOLID;
  }
}

const char* CEntity::LayerName(int layer) {
  // Layer "0" exists in every AutoCAD drawing, so a number outside the table still gives a usable
  // name.
  if (layer < 0 || layer >= kLayerCount) return "0";
  return theApp.m_layers[static_cast<std::size_t>(layer)].name;
}

std::string CEntity::LibraryText(const std::string& utf8) {
  std::string text = platform::Utf8ToCp1250(utf8);
  // Cut after the conversion because the limit counts bytes. Windows-1250 has one byte per
  // character, so the cut cannot split one.
  if (text.size() > kDwgMaxTextBytes) text.resize(kDwgMaxTextBytes);
  return text;
}

// The process number keeps two running programs from writing to the same scratch file.
std::string CEntity::ScratchPath() {
  return platform::StrFormat("%s/trx_5.%ld.crt", DwgWorkFolder().c_str(), static_cast<long>(getpid()));
}

// A box that only touches the edge of the visible area still counts as visible. Without culling
// nothing is offscreen.
bool CEntity::Offscreen(double left, double top, double right, double bottom) const {
  return m_culling && (right < m_visible.left || left > m_visible.right || bottom < m_visible.top ||
                       top > m_visible.bottom);
}

// Gives a box that the text stays within, from the reach of its font and its length in bytes.
// False means that no box can be given; the text must then be drawn, or measured as boundless.
bool CEntity::TextBox(const ScreenFont& font, int x, int y, const std::string& text, double box[4]) {
  // A control character (a tab stop, a line break) may carry a text farther than its font does.
  for (char c : text)
    if (static_cast<unsigned char>(c) < 0x20) return false;
  const ScreenTextReach reach = TextReach(font, text.size());
  // The remainder of a negative number is negative in C++, so a turn is added first: -900 becomes
  // 2700.
  const int angle = ((font.escapement % 3600) + 3600) % 3600;
  if (angle == 0) {
    box[0] = x - reach.before, box[1] = y - reach.across, box[2] = x + reach.after, box[3] = y + reach.across;
  } else if (angle == 900) {  // upward, as the vertical texts run
    // Screen y grows downward, so a text running upward extends to y - after.
    box[0] = x - reach.across, box[1] = y - reach.after, box[2] = x + reach.across, box[3] = y + reach.before;
  } else {
    // For a slanted text, a square that holds it at any angle: the farthest corner lies no more
    // than the longer reach plus the cross reach away. Reaches of 40 and 10 give r = 50, while the
    // corner is at about 41.2.
    const double r = std::max(reach.before, reach.after) + reach.across;
    box[0] = x - r, box[1] = y - r, box[2] = x + r, box[3] = y + r;
  }
  return true;
}

void CEntity::Measure(double left, double top, double right, double bottom) {
  // Rounded outward, so the whole-number box is never smaller than the shape. The clamp comes
  // before the cast because converting a double beyond the range of int is undefined.
  auto lower = [](double v) { return static_cast<int>(std::clamp(std::floor(v), double(INT_MIN), double(INT_MAX))); };
  auto upper = [](double v) { return static_cast<int>(std::clamp(std::ceil(v), double(INT_MIN), double(INT_MAX))); };
  m_measured.left = std::min(m_measured.left, lower(left));
  m_measured.top = std::min(m_measured.top, lower(top));
  m_measured.right = std::max(m_measured.right, upper(right));
  m_measured.bottom = std::max(m_measured.bottom, upper(bottom));
}

// True tells the caller not to draw. Measuring is tested first, so shapes outside the visible area
// are measured as well.
bool CEntity::Skip(double left, double top, double right, double bottom) {
  if (m_measuring) {
    Measure(left, top, right, bottom);
    return true;
  }
  return Offscreen(left, top, right, bottom);
}

bool CEntity::SkipSegment(int x1, int y1, int x2, int y2) {
  return Skip(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
}

// Call it after Begin on a screen device, because Begin switches measuring off. Until EndMeasure
// the Draw methods given a device only widen the box and draw nothing.
void CEntity::BeginMeasure() {
  m_measuring = true;
  m_measured = MeasuredBox{};
}

CEntity::MeasuredBox CEntity::EndMeasure() {
  m_measuring = false;
  return m_measured;
}

// The three values from which TransformPoints computes screen positions. While they are unchanged,
// a point lands on the same pixel and a measured box stays valid.
CEntity::Placement CEntity::CurrentPlacement() const { return {m_scale, m_clientHeightD, theApp.m_zoom}; }

// Notes the colour without sending it to the device; End sends it if the last text was left out as
// offscreen.
void CEntity::NoteTextLayer(int layer) {
  m_textColour = LayerColour(layer);
  m_textColourSet = true;
}

void CEntity::SelectLayerPen(ScreenDevice* dc, int layer, int lineType) {
  dc->SelectPen(PenStyleOfLineType(lineType), 1, LayerColour(layer));
}

void CEntity::SelectLayerBrush(ScreenDevice* dc, int layer) { dc->SelectBrush(LayerColour(layer)); }

void CEntity::SetLayerTextColor(ScreenDevice* dc, int layer) {
  NoteTextLayer(layer);
  dc->SetTextColour(m_textColour);
  // Remembered so that End can tell whether the device already has the last text's colour.
  m_sentTextColour = m_textColour;
  m_textColourSent = true;
}

// ---------------------------------------------------------------- begin and end

void CEntity::Begin(ScreenDevice* dc) {
  if (dc) {
    dc->BeginDrawing();
    m_measuring = false;
    m_textColourSet = m_textColourSent = false;
    m_culling = dc->VisibleArea(m_visible);
    if (m_culling) {
      // Widens the area on each side, so 100 to 500 becomes 96 to 504 and shapes just past the
      // edge are still drawn.
      constexpr int kMargin = 4;
      m_visible = {m_visible.left - kMargin, m_visible.top - kMargin, m_visible.right + kMargin,
                   m_visible.bottom + kMargin};
    }
    // Must precede the text sizes below, which are multiples of the scale.
    ComputeScale();
    const double wf = P().m_textWidthFactor;
    // Example: scale 4 and text height 2.5 give a font height of 15 pixels; with width factor 0.8
    // the width is 15 x 0.8 x 0.5 = 6.
    m_smallTextHeight = m_scale * P().m_lowTextHeight * 1.5;
    m_smallTextWidth = m_smallTextHeight * wf * 0.5;
    m_tallTextHeight = m_scale * P().m_tallTextHeight * 1.5;
    m_tallTextWidth = m_tallTextHeight * wf * 0.5;
    // The Draw methods pick these fonts by index: 0 low, 1 low vertical, 2 tall, 3 tall vertical.
    // The escapement is in tenths of a degree, so 900 is 90 degrees.
    for (int i = 0; i < 4; ++i) {
      ScreenFont f;
      const bool tall = i >= 2;
      f.height = DeviceCoord(tall ? m_tallTextHeight : m_smallTextHeight);
      f.width = DeviceCoord(tall ? m_tallTextWidth : m_smallTextWidth);
      f.escapement = (i % 2) ? 900 : 0;
      m_fonts[i] = f;
    }
    return;
  }
  if (!IsDwgLibraryBound()) return;
  // Kept in the member so that End removes the very file opened here.
  m_scratchPath = ScratchPath();
  OpenDwgDrawing(m_scratchPath);
  g_pfnDwg.TextovyStyl(kTextStyle, DwgFontName().c_str());
}

void CEntity::End(ScreenDevice* dc) {
  if (dc) {
    // The device's text colour as the last text left it, drawn or not (the fixed legend's
    // titles keep it on one of the backgrounds).
    if (m_textColourSet && !(m_textColourSent && m_sentTextColour == m_textColour)) dc->SetTextColour(m_textColour);
    dc->EndDrawing();
    return;
  }
  if (!IsDwgLibraryBound()) return;
  // Has to run before the file is removed, since the DWG is made from the scratch file.
  g_pfnDwg.ZavriCRT(g_dwgOutPath);
  // The scratch file has served its drawing; with a name per process it would only pile up.
  if (!m_scratchPath.empty()) unlink(m_scratchPath.c_str());
  m_scratchPath.clear();
}

// Changes the first n points in place, so it must run once per fill; a second pass would scale or
// shift them again. For a DWG the points keep their units and only move by the drawing's offset.
void CEntity::TransformPoints(ScreenDevice* dc, int n) {
  if (n > kDrawBufferSize) n = kDrawBufferSize;
  if (dc) {
    // Screen y runs down from the top, drawing y up from the bottom. With client height 580, zoom
    // 1 and scale 2, y = 100 becomes 580 - 200 = 380.
    const double bottom = m_clientHeightD * theApp.m_zoom;
    for (int i = 0; i < n; ++i) {
      g_drawX[i] = g_drawX[i] * m_scale;
      g_drawY[i] = bottom - g_drawY[i] * m_scale;
    }
    return;
  }
  for (int i = 0; i < n; ++i) {
    g_drawX[i] += m_dwgOffsetX;
    g_drawY[i] += m_dwgOffsetY;
  }
}

// ---------------------------------------------------------------- lines

void CEntity::DrawPolyline(ScreenDevice* dc, int layer, int n) {
  if (n < 1) return;
  if (n > kDrawBufferSize) n = kDrawBufferSize;
  if (!dc && !IsDwgLibraryBound()) return;
  TransformPoints(dc, n);
  if (dc) {
    bool penSelected = false;
    for (int i = 0; i + 1 < n; ++i) {
      const int x1 = DeviceCoord(g_drawX[i]), y1 = DeviceCoord(g_drawY[i]);
      const int x2 = DeviceCoord(g_drawX[i + 1]), y2 = DeviceCoord(g_drawY[i + 1]);
      if (SkipSegment(x1, y1, x2, y2)) continue;
      // Selected at the first visible segment, so a polyline wholly out of view sends nothing to
      // the device.
      if (!penSelected) SelectLayerPen(dc, layer, theApp.m_layers[static_cast<std::size_t>(layer)].lineType);
      penSelected = true;
      // Each segment sets its own start, because a skipped one before it has not moved the
      // device's position there.
      dc->MoveTo(x1, y1);
      dc->LineTo(x2, y2);
    }
    return;
  }
  g_pfnDwg.Usecka(LayerName(layer), n);
}

void CEntity::DrawOrthoPolyline(ScreenDevice* dc, int layer, const double* width, int n) {
  if (n < 1) return;
  if (n > kDrawBufferSize) n = kDrawBufferSize;
  if (!dc) {
    if (!IsDwgLibraryBound()) return;
    TransformPoints(dc, n);
    // The library takes the width by address, so a null width is replaced by the address of a
    // zero.
    const double zero = 0.0;
    g_pfnDwg.KrivkaOrtho(LayerName(layer), width ? width : &zero, n);
    return;
  }
  // The screen ignores the width. The points are still unconverted here because DrawPolyline
  // converts them itself.
  DrawPolyline(dc, layer, n);
}

// Draws the first two points on LAYER_OBJEKTY_L with that layer's colour but the caller's line
// type.
void CEntity::DrawLineEx(ScreenDevice* dc, int lineType) {
  if (!dc && !IsDwgLibraryBound()) return;
  TransformPoints(dc, 2);
  LayerRow& row = theApp.m_layers[LAYER_OBJEKTY_L];
  if (dc) {
    const int x1 = DeviceCoord(g_drawX[0]), y1 = DeviceCoord(g_drawY[0]);
    const int x2 = DeviceCoord(g_drawX[1]), y2 = DeviceCoord(g_drawY[1]);
    if (SkipSegment(x1, y1, x2, y2)) return;
    const int saved = row.lineType;
    row.lineType = lineType;
    SelectLayerPen(dc, LAYER_OBJEKTY_L, row.lineType);
    row.lineType = saved;
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
    return;
  }
  g_pfnDwg.UseckaEx(row.name, 2, row.colour, lineType);
}

// ---------------------------------------------------------------- areas

void CEntity::DrawQuad(ScreenDevice* dc, int layer) {
  if (!dc && !IsDwgLibraryBound()) return;
  TransformPoints(dc, 4);
  if (dc) {
    // The buffers hold the corners in rows, 0-1 and then 2-3, while a polygon needs them in turn
    // around the edge: 0, 1, 3, 2. In buffer order the outline would cross itself. The library
    // gets the buffer order unchanged.
    const ScreenPoint points[4] = {{DeviceCoord(g_drawX[0]), DeviceCoord(g_drawY[0])},
                                   {DeviceCoord(g_drawX[1]), DeviceCoord(g_drawY[1])},
                                   {DeviceCoord(g_drawX[3]), DeviceCoord(g_drawY[3])},
                                   {DeviceCoord(g_drawX[2]), DeviceCoord(g_drawY[2])}};
    int left = points[0].x, top = points[0].y, right = left, bottom = top;
    for (const ScreenPoint& p : points) {
      left = std::min(left, p.x);
      right = std::max(right, p.x);
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
    if (Skip(left, top, right, bottom)) return;
    SelectLayerPen(dc, layer, theApp.m_layers[static_cast<std::size_t>(layer)].lineType);
    SelectLayerBrush(dc, layer);
    dc->Polygon(points, 4);
    return;
  }
  g_pfnDwg.Deska(LayerName(layer), 4);
}

void CEntity::DrawCircle(ScreenDevice* dc, int layer) {
  if (dc) {
    // The radius travels as an x coordinate: it becomes radius x scale.
    TransformPoints(dc, 2);
    const double cx = g_drawX[0], cy = g_drawY[0], r = g_drawX[1];
    const int l = DeviceCoord(cx - r), t = DeviceCoord(cy - r), rr = DeviceCoord(cx + r), b = DeviceCoord(cy + r);
    if (Skip(std::min(l, rr), std::min(t, b), std::max(l, rr), std::max(t, b))) return;
    SelectLayerPen(dc, layer, theApp.m_layers[static_cast<std::size_t>(layer)].lineType);
    // Start and end are the same point, the top of the circle, so the arc makes a full turn.
    dc->Arc(l, t, rr, b, DeviceCoord(cx), DeviceCoord(cy - r), DeviceCoord(cx), DeviceCoord(cy - r));
    return;
  }
  if (!IsDwgLibraryBound()) return;
  // Only the centre is shifted. The radius sits in g_drawX[1], and converting two points would add
  // the offset to it: radius 5 with offset 100 would become 105.
  TransformPoints(dc, 1);
  g_pfnDwg.Kruznice(LayerName(layer));
}

void CEntity::DrawEllipse(ScreenDevice* dc, int layer) {
  if (dc) {
    const double rx = g_drawX[1];
    const double ry = g_drawX[2];
    TransformPoints(dc, 1);
    const double sx = rx * m_scale, sy = ry * m_scale;
    const double cx = g_drawX[0], cy = g_drawY[0];
    const int l = DeviceCoord(cx - sx), t = DeviceCoord(cy - sy), r = DeviceCoord(cx + sx), b = DeviceCoord(cy + sy);
    if (Skip(std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b))) return;
    SelectLayerPen(dc, layer, theApp.m_layers[static_cast<std::size_t>(layer)].lineType);
    // Two halves make the ellipse: one arc between top and bottom, the other back between the same
    // points.
    dc->Arc(l, t, r, b, DeviceCoord(cx), DeviceCoord(cy - sy), DeviceCoord(cx), DeviceCoord(cy + sy));
    dc->Arc(l, t, r, b, DeviceCoord(cx), DeviceCoord(cy + sy), DeviceCoord(cx), DeviceCoord(cy - sy));
    return;
  }
  if (!IsDwgLibraryBound()) return;
  const double rx = g_drawX[1];
  const double ry = g_drawX[2];
  TransformPoints(dc, 1);
  // The caller gives the radii in g_drawX[1] and g_drawX[2], but Elipsa reads them as the x and y
  // of the second point. An ellipse with a zero or negative radius is not sent.
  g_drawX[1] = rx;
  g_drawY[1] = ry;
  if (rx > 0.0 && ry > 0.0) g_pfnDwg.Elipsa(LayerName(layer));
}

// ---------------------------------------------------------------- texts

void CEntity::ScreenText(ScreenDevice* dc, int layer, const ScreenFont& font, const std::string& text) {
  TransformPoints(dc, 1);
  const int x = DeviceCoord(g_drawX[0]), y = DeviceCoord(g_drawY[0]);
  double box[4];
  const bool bounded = TextBox(font, x, y, text, box);
  if (m_measuring) {
    // A text without a box is measured as the whole range of int, so the result cannot leave it
    // out.
    if (bounded) Measure(box[0], box[1], box[2], box[3]);
    else Measure(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    // Each text overwrites this, so the box ends with the layer of the last one measured.
    m_measured.textLayer = layer;
    return;
  }
  if (bounded && Offscreen(box[0], box[1], box[2], box[3])) {
    // The text is not drawn, but its colour still counts as the last one used.
    NoteTextLayer(layer);
    return;
  }
  dc->SelectFont(font);
  SetLayerTextColor(dc, layer);
  dc->TextOut(x, y, text);
}

// TextSf reads its numbers from the buffers: height in g_drawX[1], angle in degrees in g_drawY[1],
// width factor in g_drawX[2]. With keepCallerValues the caller has already put them there, and the
// three arguments are ignored.
void CEntity::LibraryTextCall(int layer, const std::string& text, double height, double angle, double widthFactor,
                              bool keepCallerValues) {
  if (!IsDwgLibraryBound()) return;
  TransformPoints(nullptr, 1);
  if (!keepCallerValues) {
    g_drawX[1] = height;
    g_drawY[1] = angle;
    g_drawX[2] = widthFactor;
  }
  const std::string cp = LibraryText(text);
  g_pfnDwg.TextSf(LayerName(layer), cp.c_str(), kTextStyle);
}

// Uses the proportions of the fonts made in Begin, but with a free height and angle. It needs the
// scale that Begin sets; 45 degrees become an escapement of 450.
ScreenFont CEntity::LabelFont(double heightMm, double widthFactor, double angle) const {
  ScreenFont f;
  const double h = heightMm * m_scale * 1.5;
  f.height = DeviceCoord(h);
  f.width = DeviceCoord(h * widthFactor * 0.5);
  f.escapement = DeviceCoord(angle * 10.0);
  return f;
}

void CEntity::DrawText(ScreenDevice* dc, int layer, std::string& text) {
  if (text.empty()) return;
  ReplaceSemicolons(text);
  if (dc) return ScreenText(dc, layer, m_fonts[0], text);
  LibraryTextCall(layer, text, P().m_lowTextHeight, 0.0, P().m_textWidthFactor, false);
}

void CEntity::DrawTextScaled(ScreenDevice* dc, int layer, std::string& text) {
  if (text.empty()) return;
  ReplaceSemicolons(text);
  if (dc) return ScreenText(dc, layer, m_fonts[2], text);
  LibraryTextCall(layer, text, P().m_tallTextHeight, 0.0, P().m_textWidthFactor, false);
}

void CEntity::DrawTextVertical(ScreenDevice* dc, int layer, std::string& text) {
  if (text.empty()) return;
  ReplaceSemicolons(text);
  if (dc) return ScreenText(dc, layer, m_fonts[1], text);
  LibraryTextCall(layer, text, P().m_lowTextHeight, 90.0, P().m_textWidthFactor, false);
}

void CEntity::DrawTextVerticalFixedLayer(ScreenDevice* dc, std::string& text) {
  if (text.empty()) return;
  ReplaceSemicolons(text);
  if (dc) return ScreenText(dc, LAYER_SOUBEH_T, m_fonts[3], text);
  LibraryTextCall(LAYER_SOUBEH_T, text, P().m_tallTextHeight, 90.0, P().m_textWidthFactor, false);
}

void CEntity::DrawTextLabelLarge(ScreenDevice* dc, std::string& text) {
  if (text.empty()) return;
  ReplaceSemicolons(text);
  // The caller leaves the angle in degrees beside the position. It is read first because
  // LibraryTextCall writes its own values into those slots; height and width factor come from the
  // settings.
  const double angle = g_drawY[1];
  if (dc) return ScreenText(dc, LAYER_SACHTY_SPT, LabelFont(P().m_lowTextHeight, P().m_textWidthFactor, angle), text);
  LibraryTextCall(LAYER_SACHTY_SPT, text, P().m_lowTextHeight, angle, P().m_textWidthFactor, false);
}

void CEntity::DrawTextLabelSmall(ScreenDevice* dc, std::string& text) {
  if (text.empty()) return;
  ReplaceSemicolons(text);
  // Here the caller supplies all three numbers in the buffers: height, width factor and angle.
  // They are read before ScreenText converts the position.
  if (dc) return ScreenText(dc, LAYER_TABULKY_T, LabelFont(g_drawX[1], g_drawX[2], g_drawY[1]), text);
  // The zeros are never used, since the last argument keeps the caller's numbers in the buffers.
  LibraryTextCall(LAYER_TABULKY_T, text, 0.0, 0.0, 0.0, true);
}
