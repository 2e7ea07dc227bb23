// Plan geometry of the 3D drawing: angles of vectors, points turned about a centre, the place of
// a pipe label and the plan transform of every written point.
#include <cmath>
#include <numbers>

#include "app/ConfigBlocks.h"
#include "profile/DwgLibrary.h"
#include "scheme/Dwg3D.h"

namespace {

constexpr double kPi = std::numbers::pi;

// An angle brought into [0, 2*pi).
double Normalised(double angle) {
  if (angle < 0.0) angle += 2.0 * kPi;
  return angle >= 2.0 * kPi ? 0.0 : angle;
}

// atan(o / d): a label exactly as wide as its pipe (d = 0) is set off at a right angle, and with
// no offset either the angle is 0, never NaN.
double AtanOfRatio(double o, double d) {
  if (d == 0.0) return o == 0.0 ? 0.0 : std::copysign(kPi / 2.0, o);
  return std::atan(o / d);
}

}  // namespace

// The quadrant rules of the angle, taken from atan2 of the two components: an arcsine of their
// ratio could be pushed just outside [-1, 1] by rounding and give NaN.
double AngleOfVector(double a, double b) {
  if (a == 0.0 && b == 0.0) return 0.0;
  return Normalised(std::atan2(b, a));
}

Point3D RotatePointAbout(const Point3D& p, double cx, double cy, double theta) {
  const double d = std::sqrt((p.y - cy) * (p.y - cy) + (p.x - cx) * (p.x - cx));
  const double base = p.y > 0.0 ? kPi / 2.0 : p.y < 0.0 ? -kPi / 2.0 : 0.0;
  return {cx + d * std::cos(base + theta), cy + d * std::sin(base + theta), p.z};
}

void PlanTransform3D::Apply(double& x, double& y, double& z) const {
  if (dU != 0.0) {
    const double dx = x - cx;
    const double dy = y - cy;
    const double r = std::sqrt(dx * dx + dy * dy);
    // A point at the centre stays; the angle of any other from atan2, never from an arcsine.
    if (r != 0.0) {
      const double angle = AngleOfVector(dx, dy) + dU * kPi / 180.0;
      x = cx + r * std::cos(angle);
      y = cy + r * std::sin(angle);
    }
  }
  x += dX;
  y += dY;
  z += dZ;
}

void CSchemaDwg3D::TransformTo3D(int n) const {
  if (n > kDrawBufferSize) n = kDrawBufferSize;
  for (int i = 0; i < n; ++i) m_transform.Apply(g_drawX[i], g_drawY[i], g_drawZ[i]);
}

CSchemaDwg3D::LabelPlace CSchemaDwg3D::PlacePipeLabel(const SKLADBA_SACHTY_3D& a, const SKLADBA_SACHTY_3D& b,
                                                      double w, double o) {
  const double dX = b.x - a.x;
  const double dY = b.y - a.y;
  const double L = std::sqrt(dX * dX + dY * dY);
  double phi = 0.0;
  if (dX != 0.0) phi = std::atan(dY / dX);
  else phi = dY > 0.0 ? kPi / 2.0 : 3.0 * kPi / 2.0;
  const double d1 = (L - w) / 2.0;
  const double d2 = d1 + w;
  const double alpha1 = AtanOfRatio(o, d1);
  const double alpha2 = AtanOfRatio(o, d2);
  LabelPlace place;
  double d = d1;
  if (dX > 0.0 || (dX == 0.0 && dY >= 0.0)) {
    place.x = a.x + d1 * std::cos(phi + alpha1);
    place.y = a.y + d1 * std::sin(phi + alpha1);
    place.angle = phi * 180.0 / kPi;
  } else if (dX < 0.0) {
    place.x = a.x - d2 * std::cos(phi - alpha2);
    place.y = a.y - d2 * std::sin(phi - alpha2);
    d = d2;
    place.angle = phi * 180.0 / kPi;
  } else {
    place.x = a.x + d2 * std::cos(phi - alpha2);
    place.y = a.y + d2 * std::sin(phi - alpha2);
    d = d2;
    place.angle = -phi * 180.0 / kPi;
  }
  place.z = L > 0.0 ? a.inflow + (b.outflow - a.inflow) * d / L : a.inflow;
  return place;
}
