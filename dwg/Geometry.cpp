#include "dwg/Geometry.h"

#include <algorithm>
#include <cmath>

namespace dwg {

double DirectionAngle(double dx, double dy, double e, double p) {
  if (dx == 0) dx = e;
  if (dx > 0) return std::atan(dy / dx);
  return std::atan(dy / dx) + p;
}

Arc ArcOfOblouk(const double* x, const double* y) {
  Arc a{};
  a.cx = x[0];
  a.cy = y[0];
  a.r = std::sqrt((x[2] - x[0]) * (x[2] - x[0]) + (y[2] - y[0]) * (y[2] - y[0]));
  a.start = DirectionAngle(x[1] - x[0], y[1] - y[0], 0.00001, kPiDouble);
  a.end = DirectionAngle(x[2] - x[0], y[2] - y[0], 0.00001, kPiSingle);
  return a;
}

namespace {

// The 33 points of the ellipse with semi-axes a, b about the origin in entries 10..42, then moved
// by the centre: the upper half from (a, 0) to (-a, 0), the lower half back to (a, 0).
void EllipsePoints(double* x, double* y, double a, double b, double step, double cx, double cy) {
  const auto half = [&](double v) {
    const double q = (1 - v * v / (a * a)) * (b * b);
    return std::sqrt(q > 0 ? q : 0.0);  // rounding must not take the root of a negative value
  };
  for (int j = 0; j <= 16; ++j) {
    const double u = a - j * step;
    x[10 + j] = u;
    y[10 + j] = half(u);
    const double l = j * step - a;
    x[26 + j] = l;
    y[26 + j] = -half(l);
  }
  for (int k = 10; k <= 42; ++k) {
    x[k] += cx;
    y[k] += cy;
  }
}

}  // namespace

std::vector<Arc> EllipseArcs(double* x, double* y) {
  const double a = x[1];
  const double b = y[1];
  x[3] = a;
  y[3] = b;
  x[4] = a * 0.0625 * 2;
  EllipsePoints(x, y, a, b, x[4], x[0], y[0]);
  std::vector<Arc> arcs;
  arcs.reserve(16);
  for (int k = 0; k < 16; ++k) {
    const double x1 = x[10 + 2 * k], y1 = y[10 + 2 * k];
    const double x2 = x[11 + 2 * k], y2 = y[11 + 2 * k];
    const double x3 = x[12 + 2 * k], y3 = y[12 + 2 * k];
    const double m1 = std::tan(std::atan((y1 - y2) / (x1 - x2)) + 1.570796327);
    const double m2 = std::tan(std::atan((y2 - y3) / (x2 - x3)) + 1.570796327);
    const double c1 = (y1 + y2) * 0.5 - (x1 + x2) * m1 * 0.5;
    Arc arc{};
    arc.cx = ((y2 + y3) * 0.5 - (x2 + x3) * m2 * 0.5 - c1) / (m1 - m2);
    arc.cy = arc.cx * m1 + c1;
    arc.r = std::sqrt((x1 - arc.cx) * (x1 - arc.cx) + (y1 - arc.cy) * (y1 - arc.cy));
    arc.start = DirectionAngle(x1 - arc.cx, y1 - arc.cy, kTenthOfThousandthSingle, kPiSingle);
    arc.end = DirectionAngle(x3 - arc.cx, y3 - arc.cy, kTenthOfThousandthSingle, kPiSingle);
    arcs.push_back(arc);
  }
  return arcs;
}

void EllipticArcPoints(double* x, double* y) {
  const double a = x[5];
  const double b = y[5];
  x[7] = a;
  y[7] = b;
  x[8] = a * 0.0625 * 2;
  EllipsePoints(x, y, a, b, x[8], x[0], y[0]);
}

double BulgeOfArc(const double* x, const double* y) {
  const double r = std::sqrt((x[2] - x[0]) * (x[2] - x[0]) + (y[2] - y[0]) * (y[2] - y[0]));
  const double u = DirectionAngle(x[1] - x[0], y[1] - y[0], 0.00001, kPiDouble);
  const double w = DirectionAngle(x[2] - x[0], y[2] - y[0], 0.0000001, kPiSingle);
  const double A = std::cos((w - u) * 0.5);
  const double L = std::sqrt((x[2] - x[1]) * (x[2] - x[1]) + (y[2] - y[1]) * (y[2] - y[1]));
  return (1 - A) * r * 2 / L;
}

namespace {

struct Pt {
  double x, y;
};

constexpr int kMaxCrossings = 200;
// A sweep stops after this many lines whatever the spacing (a spacing far below the polygon's
// size would otherwise write lines without end).
constexpr int kMaxLinesPerSweep = 100000;

double Dist(double ax, double ay, double bx, double by) {
  return std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by));
}

// The crossings of the line y = s x + c with the outline; false when the 200th point was kept.
bool Crossings(const std::vector<Pt>& poly, double s, double c, std::vector<Pt>& kept) {
  kept.clear();
  for (std::size_t i = 1; i < poly.size(); ++i) {
    const double x1 = poly[i - 1].x, y1 = poly[i - 1].y;
    const double x2 = poly[i].x, y2 = poly[i].y;
    Pt p{};
    if (x1 != x2) {
      const double m = (y2 - y1) / (x2 - x1);
      if (m != s) {
        p.x = (y1 - x1 * m - c) / (s - m);
        p.y = p.x * s + c;
      } else {
        p = {-1000000, -1000000};
      }
    } else {
      p.x = x1;
      p.y = p.x * s + c;
    }
    const double len = Dist(x1, y1, x2, y2);
    if (!(Dist(p.x, p.y, x1, y1) <= len && Dist(p.x, p.y, x2, y2) <= len)) continue;
    // The closing edge meets the line again where the first edge did: a crossing that repeats
    // the line's first point is not kept twice. Only the first point is compared: where the line
    // runs through a vertex of a concave outline, both edges keep their crossing there, so that
    // the segments on either side of the vertex stay.
    if (!kept.empty() && !(std::fabs(p.x - kept.front().x) > 0.01 || std::fabs(p.y - kept.front().y) > 0.1)) continue;
    kept.push_back(p);
    if (static_cast<int>(kept.size()) >= kMaxCrossings) return false;
  }
  return true;
}

}  // namespace

std::vector<Segment> HatchLines(const double* x, const double* y, int n, double angleDeg,
                                double spacing, bool& tooMany) {
  tooMany = false;
  std::vector<Segment> out;
  if (n < 2 || !(spacing > 0) || !std::isfinite(spacing) || !std::isfinite(angleDeg)) return out;
  // Vertical hatching: the lines x = c are the lines y = c of the polygon with x and y swapped.
  const bool vertical = angleDeg == 90;
  std::vector<Pt> poly(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    poly[i] = vertical ? Pt{y[i], x[i]} : Pt{x[i], y[i]};
  const double s = vertical ? 0.0 : std::tan(angleDeg * 0.017453292);
  if (!std::isfinite(s)) return out;
  const double c0 = poly[0].y - s * poly[0].x;
  const double step = spacing * std::sqrt(s * s + 1);
  if (!(step > 0) || !std::isfinite(step)) return out;

  std::vector<Pt> kept;
  // One line: its pairs of points become segments; false when fewer than two points were kept.
  const auto line = [&](double c) {
    if (!Crossings(poly, s, c, kept)) {
      tooMany = true;
      return false;
    }
    if (kept.size() < 2) return false;
    std::sort(kept.begin(), kept.end(),
              [](const Pt& a, const Pt& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    for (std::size_t k = 0; k + 1 < kept.size(); k += 2) {
      Segment seg{kept[k].x, kept[k].y, kept[k + 1].x, kept[k + 1].y};
      if (vertical) seg = {seg.y1, seg.x1, seg.y2, seg.x2};
      out.push_back(seg);
    }
    return true;
  };

  line(c0);
  if (tooMany) return out;
  bool down = true, up = true;
  double cDown = c0, cUp = c0;
  int lines = 0;
  while ((down || up) && lines < kMaxLinesPerSweep) {
    ++lines;
    if (down) {
      cDown -= step;
      down = line(cDown);
      if (tooMany) return out;
    }
    if (up) {
      cUp += step;
      up = line(cUp);
      if (tooMany) return out;
    }
  }
  return out;
}

}  // namespace dwg
