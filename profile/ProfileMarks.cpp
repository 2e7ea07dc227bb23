// The small figures that several element families share: the elevation mark (a triangle on its
// level with a stem, a shelf and the level written beside it) and the height dimension in
// millimetres; and the helpers for names that go into the table of explanations.
#include <algorithm>
#include <cmath>

#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "platform/Text.h"
#include "profile/DrawingArrays.h"
#include "profile/ProfileView.h"

namespace {

// Lays out two small figures in drawing coordinates and draws them later. The Build methods turn
// an anchor, a kind and the text height into one continuous point path plus text places, and are
// const, so they change only the figure passed in. The Draw methods load those points into shared
// drawing arrays and then let m_entity draw from them, so each load must come right before its
// draw call. A mark's texts must be filled in before it is built, because their length in UTF-16
// units sets where they start.
std::size_t Length(const std::string& utf8) { return platform::Utf8ToUtf16(utf8).size(); }

}  // namespace

std::string CZelvarView::ShortName(const std::string& name) {
  std::string text = name;
  // Exactly seven units still pass without a footnote; the eighth brings one. Counting UTF-16
  // rather than bytes keeps accented letters from counting double.
  if (Length(text) > 7) AddFootnote(text);
  return text;
}

int CZelvarView::ResolveSewerIndex(int index) const {
  // -1 stands for the selected sewer and comes back as -1 when nothing is selected, so callers
  // must test the result before indexing with it.
  if (index != -1) return index;
  SKLADBA_STOKY_SCHEMA selected;
  int sewer = -1;
  return theApp.GetSelectedSewerQuiet(selected, sewer) ? sewer : -1;
}

// ---------------------------------------------------------------- elevation mark

void CZelvarView::BuildLeaderLabel(SKLADBA_VP& mark, int kind, double x, double y) const {
  // Guards the two tables below. A crossing with mark position 8 carries its level in its label
  // and leaves here with mark.count untouched.
  if (kind < 0 || kind > 7) return;
  const double h = H(), wf = theApp.m_programParams.m_textWidthFactor;
  // Right (+1) or left (-1) of the anchor; the stem rises (+1) or falls (-1).
  static constexpr int kSide[8] = {+1, -1, +1, -1, -1, +1, +1, -1};
  static constexpr double kStem[8] = {2.0, 2.0, -2.5, -2.5, -6.0, -6.0, 5.0, 5.0};
  // The triangle opens towards the stem: kind 2 with h = 2 gives stem = y - 5 and d = -1, so its
  // base lies at y - 2.
  const double s = kSide[kind], stem = y + kStem[kind] * h, d = kStem[kind] > 0 ? 1.0 : -1.0;
  mark.kind = kind;
  SKLADBA_BODU_2D* p = mark.points;
  // One unbroken line: along the level, back to the tip at 1.5h, round the triangle and back to
  // the tip, from where the stem starts.
  p[0] = {x, y};
  p[1] = {x + 2.0 * h * s, y};
  p[2] = {x + 1.5 * h * s, y};
  p[3] = {x + h * s, y + h * d};
  p[4] = {x + 2.0 * h * s, y + h * d};
  p[5] = {x + 1.5 * h * s, y};
  p[6] = {x + 1.5 * h * s, stem};
  // Kinds 0 to 3 end in a shelf for level text; the others have vertical text along the stem and
  // need no eighth point.
  if (kind <= 3) {
    p[7] = {x + (1.5 * h + 5.0 * h * wf) * s, stem};
    mark.count = 8;
  } else {
    mark.count = 7;
  }
  // Estimated text width, which moves left-hand labels outwards: "123.45" at h = 2 gives 6.6.
  const double L = static_cast<double>(Length(mark.text1)) * 0.55 * h;
  // With no second text, 3.5h makes the falling kinds start their text at y - 6h, exactly the
  // stem's end.
  const double V = mark.text2.empty()
                       ? 3.5 * h
                       : static_cast<double>(std::max(Length(mark.text1), Length(mark.text2))) * 0.55 * h;
  switch (kind) {
    case 0:
      mark.textPlace1 = {x + 1.5 * h, y + 2.0 * h + 0.5};
      mark.textPlace2 = {x + 1.5 * h, y + h - 0.5};
      break;
    case 1:
      mark.textPlace1 = {x - 2.5 * h - L, y + 2.0 * h + 0.5};
      mark.textPlace2 = {x - 2.5 * h - L, y + h - 0.5};
      break;
    case 2:
      mark.textPlace1 = {x + 2.0 * h, y - 2.5 * h + 0.5};
      mark.textPlace2 = {x + 2.0 * h, y - 3.5 * h - 0.5};
      break;
    case 3:
      mark.textPlace1 = {x - 2.5 * h - L, y - 2.5 * h + 0.5};
      mark.textPlace2 = {x - 2.5 * h - L, y - 3.5 * h - 0.5};
      break;
    case 4:
      mark.textPlace1 = {x - 1.5 * h - 0.5, y - 2.5 * h - V};
      mark.textPlace2 = {x - 0.5 * h + 0.5, y - 2.5 * h - V};
      break;
    case 5:
      mark.textPlace1 = {x + 1.5 * h - 0.5, y - 2.5 * h - V};
      mark.textPlace2 = {x + 2.5 * h + 0.5, y - 2.5 * h - V};
      break;
    case 6:
      mark.textPlace1 = {x + 1.5 * h - 0.5, y + 1.5 * h};
      mark.textPlace2 = {x + 2.5 * h + 0.5, y + 1.5 * h};
      break;
    default:
      mark.textPlace1 = {x - 1.5 * h - 0.5, y + 1.5 * h};
      mark.textPlace2 = {x - 0.5 * h + 0.5, y + 1.5 * h};
      break;
  }
}

void CZelvarView::DrawSegment(ScreenDevice* dc, const SKLADBA_BODU_2D& a, const SKLADBA_BODU_2D& b, int layer) {
  PutSegment(a, b);
  m_entity.DrawPolyline(dc, layer, 2);
}

void CZelvarView::DrawOrthoPoints(ScreenDevice* dc, const SKLADBA_BODU_2D* points, int n, int layer) {
  PutPoints(points, n);
  m_entity.DrawOrthoPolyline(dc, layer, nullptr, n);
}

void CZelvarView::DrawLeaderLabel(ScreenDevice* dc, SKLADBA_VP& mark, int lineLayer, int textLayer) {
  if (mark.count <= 0) return;
  DrawOrthoPoints(dc, mark.points, mark.count, lineLayer);
  PutPoint(mark.textPlace1.x, mark.textPlace1.y);
  if (mark.kind <= 3) m_entity.DrawText(dc, textLayer, mark.text1);
  else m_entity.DrawTextVertical(dc, textLayer, mark.text1);
}

// ---------------------------------------------------------------- height dimension

void CZelvarView::BuildDimensionFigure(DimensionFigure& f, int kind, double X, double Y, int height) const {
  const double h = H(), cw = m_charWidth, t = 0.25 * h;
  // The height is in millimetres: 250 with m_ky = 10 puts the top 2.5 above Y, and a negative
  // height puts it below.
  const double V = Y + height * 0.001 * m_ky;
  const bool right = kind <= 1;
  const double xt = right ? X + 1.75 * h : X - 2.25 * h;
  const double xo = right ? X + 2.0 * h : X - 2.0 * h;
  // Below the foot and above the top the dimension line runs on a little way.
  const bool textBelow = kind == 0 || kind == 3;
  // The line runs four character widths past the end that carries the number, so that it
  // accompanies the digits.
  const double e1 = textBelow ? Y - 4.0 * cw : Y - 0.25 * h;
  const double e2 = textBelow ? V + 0.25 * cw : V + 4.0 * cw;
  // The path returns to xt after each extension line and slanted tick, so a single polyline draws
  // everything; the order matters, and DrawFigure relies on the count of 15.
  const SKLADBA_BODU_2D points[15] = {{X, Y},       {xo, Y},     {xt, Y},         {xt - t, Y + t}, {xt + t, Y - t},
                                      {xt, Y},      {xt, e1},    {xt, V},         {xt + t, V},     {X, V},
                                      {xt, V},      {xt + t, V - t}, {xt - t, V + t}, {xt, V},         {xt, e2}};
  std::copy(std::begin(points), std::end(points), f.points);
  const double tx = right ? X + 1.55 * h : X - 2.45 * h;
  f.textPlace = {tx, textBelow ? Y - 4.0 * cw : V + h};
  f.text = platform::StrFormat("%d", std::abs(height));
}

void CZelvarView::DrawFigure(ScreenDevice* dc, DimensionFigure& f) {
  DrawOrthoPoints(dc, f.points, 15, LAYER_OBJEKTY_L);
  PutPoint(f.textPlace.x, f.textPlace.y);
  m_entity.DrawTextVertical(dc, LAYER_OBJEKTY_T, f.text);
}
