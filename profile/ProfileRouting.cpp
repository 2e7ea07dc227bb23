// Directional routing: below the manhole labels a small plan sketch at every manhole and tank
// (its symbol, the outflow and every sewer flowing in, each arrow at its real angle and named),
// and at every house connection with an angle its arrow entering a short piece of the main pipe.
#include <algorithm>
#include <cmath>

#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "platform/Text.h"
#include "profile/DrawingArrays.h"
#include "profile/ProfileView.h"

namespace {

constexpr double kDegree = 0.017453292;

struct Template {
  double x[5], y[5];  // in text heights
};
constexpr Template kInflow{{2.0, 0.5, 1.0, 0.5, 1.0}, {0.0, 0.0, -0.25, 0.0, 0.25}};
constexpr Template kOutflow{{0.5, 2.0, 1.5, 2.0, 1.5}, {0.0, 0.0, -0.25, 0.0, 0.25}};
constexpr Template kConnection{{1.5, 0.0, 0.5, 0.0, 0.5}, {0.0, 0.0, -0.25, 0.0, 0.25}};

// An arrow of the template, turned counter-clockwise by `angle` degrees about the manhole and
// moved to it.
void TurnArrow(RoutingArrow& arrow, const Template& t, double h, double angle, double x, double y) {
  const double a = angle * kDegree, c = std::cos(a), s = std::sin(a);
  for (int k = 0; k < 5; ++k) {
    const double px = t.x[k] * h, py = t.y[k] * h;
    arrow.x[k] = px * c - py * s + x;
    arrow.y[k] = px * s + py * c + y;
  }
}

// An angle within 0.1 degree of a right angle is that right angle (360 is 0).
double SnapAngle(double a) {
  for (double right : {90.0, 180.0, 270.0})
    if (std::fabs(a - right) < 0.1) return right;
  if (std::fabs(a - 360.0) < 0.1) return 0.0;
  return a;
}

// The angle text of a point: false when it is empty.
bool AngleOf(const SKLADBA_SACHTA& p, double& value) {
  const std::string text = platform::Trim(platform::FixedTextUtf8(p.angle));
  if (text.empty()) return false;
  value = platform::AtoF(platform::CommaToPoint(text));
  return true;
}

// The name of an arrow starts `offset` away from the reference point in the arrow's direction;
// a name that would stand upside down is turned round and ends there instead.
void PlaceText(RoutingArrow& arrow, double x, double y, double angle, double offset, double cw) {
  double factor = 0.0;
  if (angle == 0.0) factor = 1.0;
  else if (angle == 90.0 || angle == 270.0) factor = 0.0;
  else if (angle == 180.0) factor = -1.0;
  else factor = std::cos(angle * 0.01745329252);
  double d = offset;
  arrow.textAngle = angle;
  if (factor < 0.0) {
    d = static_cast<double>(platform::Utf8ToUtf16(arrow.text).size()) * cw + offset;
    arrow.textAngle = angle - 180.0;
  }
  arrow.textX = x + d * std::cos(angle * 0.01745329252);
  arrow.textY = y + d * std::sin(angle * 0.01745329252);
}

}  // namespace

void CZelvarView::BuildManholeRouting(const SKLADBA_STOKY_SCHEMA& s, int index, double x0, double labelStart,
                                      double labelBlockHeight) {
  m_manholeRouting.clear();
  const double h = H(), cw = m_charWidth;
  const double yRow = labelStart - 5.5 * h - labelBlockHeight;
  const int sewer = ResolveSewerIndex(index);
  const bool labelOwn = theApp.m_programParams.m_labelMainSewer != 0;
  const std::string sewerName = platform::FixedTextUtf8(s.name);
  const std::string ownFull = labelOwn ? sewerName : std::string();
  const std::string ownShort = ShortName(ownFull);
  int parentSewer = -1, parentPoint = -1;
  const bool hasParent = sewer >= 0 && CZelvarApp::GetParentLinks(theApp.m_sewers, sewer, parentSewer, parentPoint);
  const SKLADBA_STOKY_SCHEMA* parent = hasParent ? &theApp.m_sewers[static_cast<std::size_t>(parentSewer)] : nullptr;
  const std::string parentShort = ShortName(parent ? platform::FixedTextUtf8(parent->name) : std::string());
  // A sewer that continues its parent's last point is no inflow at its own first manhole.
  const bool continuesParent = parent && parentPoint + 1 == static_cast<int>(parent->points->size());

  const auto& pts = *s.points;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const SKLADBA_SACHTA& p = pts[i];
    if (p.station == kNoStation || p.kind >= KIND_CONNECTION) continue;
    const double reference = p.kind == KIND_MANHOLE ? p.station : p.station + p.tankE + p.tankF / 2.0;
    const double x = x0 + m_kx * reference;
    SKLADBA_SMEROVE_VEDENI_SACHET rec;
    const bool manhole = p.kind == KIND_MANHOLE;
    const bool circle = (manhole && p.type >= 0 && p.type <= 3) || (!manhole && p.tankType == 2) || p.tankType == 3;
    const bool square = (manhole && (p.type == 5 || p.type == 6)) || (!manhole && (p.tankType == 0 || p.tankType == 1));
    if (square) {
      rec.symbol = 'C';
      const SKLADBA_BODU_2D sq[5] = {{x - h / 2, yRow - h / 2}, {x + h / 2, yRow - h / 2}, {x + h / 2, yRow + h / 2},
                                     {x - h / 2, yRow + h / 2}, {x - h / 2, yRow - h / 2}};
      std::copy(std::begin(sq), std::end(sq), rec.square);
    } else if (circle) {
      rec.symbol = 'K';
      rec.circleX = x;
      rec.circleY = yRow;
      rec.circleR = 0.5 * h;
    }
    if (manhole && p.type == 4) {
      m_manholeRouting.push_back(rec);
      continue;
    }

    TurnArrow(rec.outflow, kOutflow, h, 180.0, x, yRow);
    rec.outflow.text = i == 0 && sewer > 0 ? parentShort : ownShort;
    PlaceText(rec.outflow, x, yRow, 180.0, 2.2 * h, cw);

    CArray<SKLADBA_ZAVISLOST> entries;
    if (sewer >= 0) CZelvarApp::CollectSewersAtManhole(theApp.m_sewers, static_cast<int>(i), sewer, entries);
    if (continuesParent)
      entries.erase(std::remove_if(entries.begin(), entries.end(),
                                   [&](const SKLADBA_ZAVISLOST& e) {
                                     return e.sewer == parentSewer && e.point == parentPoint;
                                   }),
                    entries.end());
    const bool last = i + 1 == pts.size();
    // Only five arrow places: further sewers meeting here are left out.
    for (std::size_t k = 0; k < entries.size() && k < 5; ++k) {
      RoutingArrow& arrow = rec.inflows[k];
      double angle = 0.0, value = 0.0;
      if (k == 0) {
        const bool entered = AngleOf(p, value);
        if (!last) {
          arrow.text = ownFull;
          angle = entered ? 180.0 - value : 0.0;
        } else {
          if (!entered) continue;
          arrow.text = ownShort;
          angle = 180.0 - value;
        }
      } else {
        const auto& other = theApp.m_sewers[static_cast<std::size_t>(entries[k].sewer)];
        const auto& otherPoints = *other.points;
        if (entries[k].point < 0 || static_cast<std::size_t>(entries[k].point) >= otherPoints.size()) continue;
        std::string name = platform::FixedTextUtf8(other.name);
        if (name == sewerName && !labelOwn) name.clear();
        arrow.text = ShortName(name);
        angle = AngleOf(otherPoints[static_cast<std::size_t>(entries[k].point)], value) ? SnapAngle(180.0 - value) : 0.0;
      }
      TurnArrow(arrow, kInflow, h, angle, x, yRow);
      PlaceText(arrow, x, yRow, angle, 2.2 * h, cw);
    }
    m_manholeRouting.push_back(rec);
  }
}

void CZelvarView::BuildConnectionRouting(const SKLADBA_STOKY_SCHEMA& s, double x0, double labelStart,
                                         double labelBlockHeight) {
  m_connectionRouting.clear();
  const double h = H();
  const double yRow = labelStart - 5.5 * h - labelBlockHeight;
  const bool withAngle = theApp.m_programParams.m_angleAfterManholeName != 0;
  for (const auto& p : *s.points) {
    if (p.kind != KIND_CONNECTION || p.station == kNoStation || p.directionAngle == 0.0) continue;
    SKLADBA_SMEROVE_VEDENI_PRIPOJEK rec;
    rec.x = x0 + m_kx * p.station;
    rec.textRowY = labelStart - 1.5 * h;
    rec.arrow.text = ShortName(withAngle ? platform::StrFormat("%.1f°", p.directionAngle) : std::string());
    const double angle = SnapAngle(180.0 - p.directionAngle);
    TurnArrow(rec.arrow, kConnection, h, angle, rec.x, yRow);
    rec.baseLine[0] = {rec.x - h, yRow};
    rec.baseLine[1] = {rec.x + h, yRow};
    PlaceText(rec.arrow, rec.x, yRow, angle, 1.7 * h, m_charWidth);
    m_connectionRouting.push_back(rec);
  }
}

namespace {

// An arrow as one polyline of five points, and its name at its angle.
void DrawArrow(CEntity& entity, ScreenDevice* dc, RoutingArrow& a) {
  for (int k = 0; k < 5; ++k) {
    g_drawX[k] = a.x[k];
    g_drawY[k] = a.y[k];
  }
  entity.DrawOrthoPolyline(dc, LAYER_SACHTY_SPS, nullptr, 5);
  PutPoint(a.textX, a.textY);
  g_drawY[1] = a.textAngle;
  entity.DrawTextLabelLarge(dc, a.text);
}

}  // namespace

void CZelvarView::DrawManholeRouting(ScreenDevice* dc) {
  DrawEach(dc, m_manholeRouting, [&](auto& r) {
    if (r.symbol == 'K' && r.circleR != 0.0) {
      PutPoint(r.circleX, r.circleY);
      g_drawX[1] = r.circleR;
      m_entity.DrawCircle(dc, LAYER_SACHTY_SPK);
    } else if (r.symbol == 'C' && r.square[0].x != 0.0) {
      DrawOrthoPoints(dc, r.square, 5, LAYER_SACHTY_SPK);
    }
    if (r.outflow.x[0] != 0.0) DrawArrow(m_entity, dc, r.outflow);
    for (auto& a : r.inflows)
      if (a.x[0] != 0.0) DrawArrow(m_entity, dc, a);
  });
}

void CZelvarView::DrawConnectionRouting(ScreenDevice* dc) {
  DrawEach(dc, m_connectionRouting, [&](auto& r) {
    DrawArrow(m_entity, dc, r.arrow);
    DrawSegment(dc, r.baseLine[0], r.baseLine[1], LAYER_SACHTY_SPS);
  });
}
