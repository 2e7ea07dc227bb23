// The writers of the 3D drawing: manholes, tanks, pipes and crossings as blocks, the terrain,
// HTU, UT and pipe-invert lines as 3D lines, with their texts and attributes.
#include <cmath>
#include <ctime>
#include <numbers>
#include <string>

#include "app/NameLists.h"
#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "platform/Text.h"
#include "profile/DwgLibrary.h"
#include "profile/Entity.h"
#include "scheme/Dwg3D.h"

namespace {

using SACHTA3D = CSchemaDwg3D::SKLADBA_SACHTY_3D;

constexpr double kPi = std::numbers::pi;
constexpr int kSectors = 20;              // of every circle drawn as lines or faces
constexpr int kSpecifikaceAttributes = 7;        // empty attributes "SPECIFIKACE1" .. "SPECIFIKACE7"
constexpr const char* kSpecifikaceTags[kSpecifikaceAttributes] = {
    "SPECIFIKACE1", "SPECIFIKACE2", "SPECIFIKACE3", "SPECIFIKACE4", "SPECIFIKACE5", "SPECIFIKACE6", "SPECIFIKACE7"};
// The plan directions of a square manhole's corners before it is turned (5/4, 7/4, 1/4, 3/4 pi).
constexpr double kSquareCorners[4] = {3.92699, 5.49779, 0.78539, 2.35619};

// The point of a sewer the record was made from, or null.
const SKLADBA_SACHTA* ModelPoint(int sewer, int point) {
  if (sewer < 0 || static_cast<std::size_t>(sewer) >= theApp.m_sewers.size()) return nullptr;
  const auto& s = theApp.m_sewers[static_cast<std::size_t>(sewer)];
  if (!s.points || point < 0 || static_cast<std::size_t>(point) >= s.points->size()) return nullptr;
  return &(*s.points)[static_cast<std::size_t>(point)];
}

// The name of a point in the model as the attributes carry it (Windows-1250).
std::string ModelPointName(int sewer, int point) {
  const SKLADBA_SACHTA* p = ModelPoint(sewer, point);
  if (!p) return {};
  std::string name = platform::Utf16ToCp1250(platform::FixedText(p->name));
  if (name.size() > kDwgMaxTextBytes) name.resize(kDwgMaxTextBytes);
  return name;
}

bool HasLid(const SACHTA3D& m) {
  const SKLADBA_SACHTA* p = ModelPoint(m.sewer, m.point);
  return p && (p->cover == u'P' || p->cover == u'M');
}

// A point of a circle in plan at a level.
Point3D OnCircle(double cx, double cy, double r, double angle, double z) {
  return {cx + r * std::cos(angle), cy + r * std::sin(angle), z};
}

Point3D At(const Point3D& p, double z) { return {p.x, p.y, z}; }

}  // namespace

// ---------------------------------------------------------------- library calls

void CSchemaDwg3D::Check(int result) {
  if (result < 0) m_callFailed = true;
}

bool CSchemaDwg3D::PutPoints(const Point3D* points, int n) {
  if (m_callFailed) return false;
  // The measuring only needs to know that the library would get finite numbers.
  if (m_measuring) {
    for (int i = 0; i < n; ++i) {
      double x = points[i].x, y = points[i].y, z = points[i].z;
      m_transform.Apply(x, y, z);
      if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) {
        m_callFailed = true;
        return false;
      }
    }
    return true;
  }
  for (int i = 0; i < n; ++i) {
    g_drawX[i] = points[i].x;
    g_drawY[i] = points[i].y;
    g_drawZ[i] = points[i].z;
  }
  TransformTo3D(n);
  // The library would drop a line with a number that is not finite: the drawing would be
  // incomplete without a word, so it counts as a failed call.
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(g_drawX[i]) || !std::isfinite(g_drawY[i]) || !std::isfinite(g_drawZ[i])) {
      m_callFailed = true;
      return false;
    }
  return true;
}

bool CSchemaDwg3D::Measured(std::uint32_t recordBytes) {
  if (!m_measuring) return false;
  if (m_blockDepth > 0) m_measure.blockBytes += recordBytes;
  return true;
}

void CSchemaDwg3D::Line(int layer, const Point3D& a, const Point3D& b) {
  const Point3D points[2] = {a, b};
  if (!PutPoints(points, 2) || Measured(DwgBlockBytes::kLine3d)) return;
  // The one call of the library without a result; a scratch line it loses fails the closing.
  g_pfnDwg.Usecka3d(CEntity::LayerName(layer), 2);
}

void CSchemaDwg3D::Circle(int layer, const Point3D& centre, double radius) {
  if (!PutPoints(&centre, 1) || Measured(DwgBlockBytes::kCircle3d)) return;
  g_drawX[1] = radius;
  Check(g_pfnDwg.Kruznice3d(CEntity::LayerName(layer)));
}

void CSchemaDwg3D::Face(int layer, const Point3D& a, const Point3D& b, const Point3D& c, const Point3D& d) {
  const Point3D points[4] = {a, b, c, d};
  if (!PutPoints(points, 4) || Measured(DwgBlockBytes::kFace3d)) return;
  Check(g_pfnDwg.Face3d(CEntity::LayerName(layer)));
}

void CSchemaDwg3D::Text(int layer, const Point3D& at, const std::string& text, double angle) {
  if (text.empty() || !PutPoints(&at, 1) || Measured(DwgBlockBytes::kText3d)) return;
  g_drawX[1] = m_options.textHeight;
  g_drawY[1] = angle;
  Check(g_pfnDwg.Text3d(CEntity::LayerName(layer), text.c_str()));
}

// A block of its own for every element: "K", the local time and the running number, so the
// names of one drawing stay unique even when the time repeats.
std::string CSchemaDwg3D::BeginBlock() {
  const int number = m_dwg3dBlockNo++;
  // The measuring needs no name: its size is counted without one.
  if (m_measuring) {
    ++m_blockDepth;
    Measured(DwgBlockBytes::kBegin);
    return {};
  }
  // The time is written out once a second.
  static std::time_t stampTime = -1;
  static std::string stamp;
  const std::time_t now = std::time(nullptr);
  if (now != stampTime || stamp.empty()) {
    std::tm t{};
    localtime_r(&now, &t);
    stamp = platform::StrFormat("K%04d%02d%02d%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                                t.tm_min, t.tm_sec);
    stampTime = now;
  }
  const std::string name = stamp + std::to_string(number);
  const Point3D origin;
  if (PutPoints(&origin, 1)) Check(g_pfnDwg.ZacatekBloku(name.c_str()));
  return name;
}

void CSchemaDwg3D::EndBlock(const std::string& block, int layer) {
  const Point3D origin;
  if (m_callFailed) return;
  if (Measured(DwgBlockBytes::kEnd)) {
    --m_blockDepth;
    return;
  }
  Check(g_pfnDwg.KonecBloku());
  if (!PutPoints(&origin, 1)) return;
  g_drawX[1] = g_drawY[1] = 1.0;
  g_drawX[2] = 0.0;
  Check(g_pfnDwg.Blok(CEntity::LayerName(layer), block.c_str()));
}

void CSchemaDwg3D::EndAttributedBlock(const std::string& block, int layer, const char* tag, const std::string& name) {
  const Point3D origin;
  if (!PutPoints(&origin, 1)) return;
  if (Measured((1 + kSpecifikaceAttributes) * DwgBlockBytes::kAttribute + DwgBlockBytes::kEnd)) {
    --m_blockDepth;
    return;
  }
  const char* layerName = CEntity::LayerName(layer);
  Check(g_pfnDwg.AtributEx(layerName, name.c_str(), tag, ""));
  for (const char* specifikace : kSpecifikaceTags) Check(g_pfnDwg.AtributEx(layerName, " ", specifikace, " "));
  Check(g_pfnDwg.KonecBloku());
  if (!PutPoints(&origin, 1)) return;
  g_drawX[1] = g_drawY[1] = 1.0;
  g_drawX[2] = 0.0;
  Check(g_pfnDwg.BlokAtr(layerName, block.c_str()));
  Check(g_pfnDwg.HodnotaAtr(tag, name.c_str()));
  for (const char* specifikace : kSpecifikaceTags) Check(g_pfnDwg.HodnotaAtr(specifikace, "?"));
  Check(g_pfnDwg.KonecHodnotAtr(block.c_str()));
}

// ---------------------------------------------------------------- texts

std::string CSchemaDwg3D::LevelText(double value) const {
  return platform::FormatFixed(value, m_options.stationOneDecimal ? 1 : 2);
}

std::string CSchemaDwg3D::NameText(const std::string& name, double station) const {
  if (!m_options.withStation) return name;
  return std::string(name.c_str()) + ", " + LevelText(station);
}

// One pipe level, or two when they differ by a centimetre or more.
std::string CSchemaDwg3D::PipeLevelsText(double first, double second) const {
  std::string text = "(";
  text += LevelText(first);
  if (second != 0.0 && !(std::fabs(second - first) < 0.01)) {
    text += '/';
    text += LevelText(second);
  }
  text += ')';
  return text;
}

// ---------------------------------------------------------------- manholes

void CSchemaDwg3D::WriteManholes3D(const ManholeList& manholes, int sewer) {
  for (std::size_t i = 0; i < manholes.size(); ++i) {
    const SACHTA3D& m = manholes[i];
    // A joined sewer's first body is the manhole of its parent, drawn with the parent.
    if (i == 0 && sewer != 0) continue;
    if (m.kind != KIND_MANHOLE && m.kind != KIND_CONNECTION) continue;
    const std::string block = BeginBlock();
    DrawManhole3D(m);
    EndAttributedBlock(block, LAYER_SACHTY_R, "SACHTA", ModelPointName(m.sewer, m.point));
  }
}

void CSchemaDwg3D::DrawManhole3D(const SACHTA3D& m) {
  if (!m_options.bodies) return;
  if (m_options.model == 0) DrawManholeWire3D(m);
  else DrawManholeFaces3D(m);
  if (m_options.manholeAxes) Line(LAYER_OSY, {m.x, m.y, m.top}, {m.x, m.y, m.bottom});
  const double h = m_options.textHeight;
  if (m_options.names) Text(LAYER_SACHTY_R, {m.x, m.y, m.top}, NameText(m.name, m.station));
  if (m_options.manholeLevels) {
    Text(LAYER_SACHTY_R, {m.x, m.y - 1.5 * h, m.top}, LevelText(m.top));
    Text(LAYER_SACHTY_R, {m.x, m.y - 3.0 * h, m.top}, PipeLevelsText(m.outflow, m.inflow));
  }
}

namespace {

// The four plan corners of a square manhole (type 5 and above) turned by its direction.
void SquareCorners(const SACHTA3D& m, Point3D (&corners)[4]) {
  const double d = m.radius * std::sqrt(2.0);
  for (int k = 0; k < 4; ++k) corners[k] = OnCircle(m.x, m.y, d, kSquareCorners[k] - m.direction, 0.0);
}

bool IsSquare(const SACHTA3D& m) { return m.type >= 5; }

}  // namespace

void CSchemaDwg3D::DrawManholeWire3D(const SACHTA3D& m) {
  if (IsSquare(m)) {
    Point3D c[4];
    SquareCorners(m, c);
    for (double z : {m.top, m.bottom})
      for (int k = 0; k < 4; ++k) Line(LAYER_SACHTY_R, At(c[k], z), At(c[(k + 1) % 4], z));
    for (int k = 0; k < 4; ++k) Line(LAYER_SACHTY_R, At(c[k], m.top), At(c[k], m.bottom));
    return;
  }
  Circle(LAYER_SACHTY_R, {m.x, m.y, m.top}, m.radius);
  Circle(LAYER_SACHTY_R, {m.x, m.y, m.bottom}, m.radius);
  for (int i = 0; i < kSectors; ++i) {
    const double a = i * kPi / 10.0;
    Line(LAYER_SACHTY_R, OnCircle(m.x, m.y, m.radius, a, m.top), OnCircle(m.x, m.y, m.radius, a, m.bottom));
  }
}

void CSchemaDwg3D::DrawManholeFaces3D(const SACHTA3D& m) {
  const bool lid = HasLid(m);
  if (IsSquare(m)) {
    Point3D c[4];
    SquareCorners(m, c);
    if (lid) Face(LAYER_SACHTY_R, At(c[0], m.top), At(c[1], m.top), At(c[2], m.top), At(c[3], m.top));
    Face(LAYER_SACHTY_R, At(c[0], m.bottom), At(c[1], m.bottom), At(c[2], m.bottom), At(c[3], m.bottom));
    for (int k = 0; k < 4; ++k) {
      const Point3D& a = c[k];
      const Point3D& b = c[(k + 1) % 4];
      Face(LAYER_SACHTY_R, At(a, m.bottom), At(a, m.top), At(b, m.top), At(b, m.bottom));
    }
    return;
  }
  for (int i = 0; i < kSectors; ++i) {
    const double a0 = i * kPi / 10.0;
    const double a1 = (i + 1) * kPi / 10.0;
    const Point3D top0 = OnCircle(m.x, m.y, m.radius, a0, m.top), top1 = OnCircle(m.x, m.y, m.radius, a1, m.top);
    const Point3D bottom0 = At(top0, m.bottom), bottom1 = At(top1, m.bottom);
    if (lid) Face(LAYER_SACHTY_R, {m.x, m.y, m.top}, top0, top1, {m.x, m.y, m.top});
    Face(LAYER_SACHTY_R, {m.x, m.y, m.bottom}, bottom0, bottom1, {m.x, m.y, m.bottom});
    Face(LAYER_SACHTY_R, top0, top1, bottom1, bottom0);
  }
}

// ---------------------------------------------------------------- tanks

void CSchemaDwg3D::WriteTanks3D(const TankList& tanks) {
  if (!m_options.bodies) return;
  for (const SKLADBA_NADRZE_3D& t : tanks) {
    const std::string block = BeginBlock();
    DrawTank3D(t);
    EndAttributedBlock(block, LAYER_OBJEKTY_L, "NADRZ", ModelPointName(t.sewer, t.point));
  }
}

namespace {

// The roof's overhang at the two ends (q at the start, p at the end). A tank whose floor depth B
// or C is 0 has no slope to carry an overhang: 0 then, never a division by zero.
double OverhangStart(const CSchemaDwg3D::SKLADBA_NADRZE_3D& t) { return t.b != 0.0 ? t.g / t.b * t.a : 0.0; }
double OverhangEnd(const CSchemaDwg3D::SKLADBA_NADRZE_3D& t) { return t.c != 0.0 ? t.e / t.c * t.d : 0.0; }

// The corners of a rectangle of the half-length hl along the tank and the half-width hw across
// it, its centre set `offset` along the tank from the midpoint (mx, my), turned by the tank's
// direction psi: corners 0 (-hl, -hw), 1 (hl, -hw), 2 (hl, hw), 3 (-hl, hw) before turning.
void TankRectangle(double mx, double my, double offset, double hl, double hw, double psi, Point3D (&corners)[4]) {
  const double cx = mx + offset * std::cos(psi);
  const double cy = my + offset * std::sin(psi);
  const double local[4][2] = {{-hl, -hw}, {hl, -hw}, {hl, hw}, {-hl, hw}};
  for (int k = 0; k < 4; ++k) {
    const double lx = local[k][0], ly = local[k][1];
    corners[k] = {cx + lx * std::cos(psi) - ly * std::sin(psi), cy + lx * std::sin(psi) + ly * std::cos(psi), 0.0};
  }
}

bool IsRectangularTank(const CSchemaDwg3D::SKLADBA_NADRZE_3D& t) { return t.type == 0 || t.type == 1; }

}  // namespace

void CSchemaDwg3D::DrawTank3D(const SKLADBA_NADRZE_3D& t) {
  if (m_options.model == 0) DrawTankWire3D(t);
  else DrawTankFaces3D(t);
  const double mx = (t.startX + t.endX) / 2.0;
  const double my = (t.startY + t.endY) / 2.0;
  if (m_options.manholeAxes) Line(LAYER_OSY, {mx, my, t.top}, {mx, my, t.bottom});
  const double h = m_options.textHeight;
  if (m_options.names) Text(LAYER_SACHTY_R, {mx, my, t.top}, NameText(t.name, t.station));
  if (m_options.manholeLevels) {
    Text(LAYER_SACHTY_R, {mx, my - 1.5 * h, t.top}, LevelText(t.top));
    Text(LAYER_SACHTY_R, {mx, my - 3.0 * h, t.top}, PipeLevelsText(t.pipeStart, t.pipeEnd));
  }
}

void CSchemaDwg3D::DrawTankWire3D(const SKLADBA_NADRZE_3D& t) {
  const double mx = (t.startX + t.endX) / 2.0;
  const double my = (t.startY + t.endY) / 2.0;
  const double q = OverhangStart(t), p = OverhangEnd(t);
  if (IsRectangularTank(t)) {
    Point3D top[4], bottom[4];
    TankRectangle(mx, my, (p - q) / 2.0, (t.g + q + t.f + t.e + p) / 2.0, t.width / 2.0, t.direction, top);
    TankRectangle(mx, my, (t.e - t.g) / 2.0, t.f / 2.0, t.width / 2.0, t.direction, bottom);
    for (int k = 0; k < 4; ++k) Line(LAYER_SACHTY_R, At(top[k], t.top), At(top[(k + 1) % 4], t.top));
    for (int k = 0; k < 4; ++k) Line(LAYER_SACHTY_R, At(bottom[k], t.bottom), At(bottom[(k + 1) % 4], t.bottom));
    for (int k = 0; k < 4; ++k) Line(LAYER_SACHTY_R, At(top[k], t.top), At(bottom[k], t.bottom));
    return;
  }
  // A round tank in the wire model: a cone from the roof's circle down to the floor's.
  const double R = (t.g + t.f + q + t.e + p) / 2.0;
  Circle(LAYER_SACHTY_R, {mx, my, t.top}, R);
  Circle(LAYER_SACHTY_R, {mx, my, t.bottom}, t.f / 2.0);
  for (int i = 0; i < kSectors; ++i) {
    const double a = i * kPi / 10.0;
    Line(LAYER_SACHTY_R, OnCircle(mx, my, R, a, t.top), OnCircle(mx, my, t.f / 2.0, a, t.bottom));
  }
}

void CSchemaDwg3D::DrawTankFaces3D(const SKLADBA_NADRZE_3D& t) {
  const double mx = (t.startX + t.endX) / 2.0;
  const double my = (t.startY + t.endY) / 2.0;
  const double q = OverhangStart(t), p = OverhangEnd(t);
  const bool roof = t.roof != 0;
  if (IsRectangularTank(t)) {
    Point3D top[4], bottom[4];
    TankRectangle(mx, my, (p - q) / 2.0, (t.g + q + t.f + t.e + p) / 2.0, t.width / 2.0, t.direction, top);
    TankRectangle(mx, my, (t.e - t.g) / 2.0, t.f / 2.0, t.width / 2.0, t.direction, bottom);
    if (roof) Face(LAYER_SACHTY_R, At(top[0], t.top), At(top[1], t.top), At(top[2], t.top), At(top[3], t.top));
    Face(LAYER_SACHTY_R, At(bottom[0], t.bottom), At(bottom[1], t.bottom), At(bottom[2], t.bottom),
         At(bottom[3], t.bottom));
    for (int k = 0; k < 4; ++k) {
      const int n = (k + 1) % 4;
      Face(LAYER_SACHTY_R, At(top[k], t.top), At(top[n], t.top), At(bottom[n], t.bottom), At(bottom[k], t.bottom));
    }
    return;
  }
  // A round tank in faces: a cylinder of the roof's radius.
  const double R = (t.g + t.f + q + t.e + p) / 2.0;
  for (int i = 0; i < kSectors; ++i) {
    const Point3D top0 = OnCircle(mx, my, R, i * kPi / 10.0, t.top);
    const Point3D top1 = OnCircle(mx, my, R, (i + 1) * kPi / 10.0, t.top);
    const Point3D bottom0 = At(top0, t.bottom), bottom1 = At(top1, t.bottom);
    if (roof) Face(LAYER_SACHTY_R, {mx, my, t.top}, top0, top1, {mx, my, t.top});
    Face(LAYER_SACHTY_R, {mx, my, t.bottom}, bottom0, bottom1, {mx, my, t.bottom});
    Face(LAYER_SACHTY_R, top0, top1, bottom1, bottom0);
  }
}

// ---------------------------------------------------------------- pipes and lines

// A reach inside a tank is the tank itself: only tanks have a length along the stationing.
bool CSchemaDwg3D::IsStationInsideTank(int sewer, double station) {
  if (sewer < 0 || static_cast<std::size_t>(sewer) >= theApp.m_sewers.size()) return false;
  const auto& s = theApp.m_sewers[static_cast<std::size_t>(sewer)];
  if (!s.points) return false;
  for (const SKLADBA_SACHTA& p : *s.points) {
    const double length = p.tankE + p.tankF + p.tankG;
    if (p.kind == KIND_TANK && length != 0.0 && p.station < station && station < p.station + length) return true;
  }
  return false;
}

void CSchemaDwg3D::WritePipes3D(const ManholeList& manholes, int sewer) {
  const double h = m_options.textHeight;
  for (std::size_t i = 0; i + 1 < manholes.size(); ++i) {
    const SACHTA3D& a = manholes[i];
    const SACHTA3D& b = manholes[i + 1];
    const double mid = (a.station + b.station) * 0.5;
    const double dX = b.x - a.x, dY = b.y - a.y;
    const double L = std::sqrt(dX * dX + dY * dY);
    if (b.station - a.station < 0.001 || IsStationInsideTank(sewer, mid) || L < 0.001) continue;
    const double phi = dX != 0.0 ? std::atan(dY / dX) : kPi / 2.0;
    int dn = 0;
    theApp.GetPipeDnAt(sewer, a.station + 0.01, dn);
    const double r = dn * 0.0005;
    std::string name;
    theApp.GetManholeNameAt(sewer, mid, name);

    const std::string block = BeginBlock();
    if (dn != 0 && m_options.pipes) {
      // A ring across the pipe, its heights stretched for the slope, at both ends of the reach.
      const double s = a.slopeAngle;
      Point3D ringA[21], ringB[21];
      for (int k = 0; k < kSectors; ++k) {
        const double ak = k * 2.0 * kPi / kSectors;
        Point3D p = RotatePointAbout({0.0, r * std::cos(ak), r * std::sin(ak)}, 0.0, 0.0, phi);
        p.z /= std::cos(s);
        ringA[k] = {p.x + a.x, p.y + a.y, p.z + a.inflow + r * std::cos(s)};
        ringB[k] = {p.x + b.x, p.y + b.y, p.z + b.outflow + r * std::cos(s)};
      }
      ringA[kSectors] = ringA[0];
      ringB[kSectors] = ringB[0];
      if (m_options.model == 1) {
        for (int k = 0; k < kSectors; ++k) Face(LAYER_SACHTY_R, ringA[k], ringB[k], ringB[k + 1], ringA[k + 1]);
      } else {
        DrawPipeWire3D(ringA, ringB);
      }
    }
    if (m_options.pipeAxis) Line(LAYER_OSY, {a.x, a.y, a.inflow + r}, {b.x, b.y, b.outflow + r});

    // Label 1: the name and the DN; label 2: the slope in per mille and the length.
    const int style = theApp.m_sewers[static_cast<std::size_t>(sewer)].drawing.m_diameterLabelStyle;
    const char* prefix = style == 0 ? "DN" : style == 1 ? "D" : "";
    const std::string label1 = platform::StrFormat("%s %s%d", name.c_str(), prefix, dn);
    const std::string length = LevelText(b.station - a.station);
    double slope = 0.0;
    // A reach whose slope cannot be found gets its length alone.
    const std::string label2 =
        theApp.GetPipeSlopeAt(sewer, a.station + 0.01, slope)
            ? platform::StrFormat("%s%s - %sm",
                                  platform::FormatFixed(slope * 10.0, m_options.slopeTwoDecimals ? 2 : 1).c_str(),
                                  "%%‰", length.c_str())
            : length + "m";
    const double w1 = EstimateTextWidth(label1, h);
    const double w2 = EstimateTextWidth(label2, h);
    const double w = std::max(w1, w2);
    const Point3D middle{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.inflow + b.outflow) / 2.0};
    auto placed = [&](double width, double offset) {
      const LabelPlace place = PlacePipeLabel(a, b, width, offset);
      return std::pair<Point3D, double>{{place.x, place.y, place.z}, place.angle};
    };
    if (m_options.pipeLabels) {
      const auto [at, angle] = m_options.inclinedLabels ? placed(w, h * 0.5 + r) : std::pair{middle, 0.0};
      Text(LAYER_SACHTY_R, at, platform::Utf8ToCp1250(label1), angle);
    }
    if (m_options.slopesLengths) {
      const auto [at, angle] = !m_options.inclinedLabels ? std::pair{Point3D{middle.x, middle.y - 1.5 * h, middle.z}, 0.0}
                               : m_options.pipeLabels     ? placed(w, 2.0 * h + r)
                                                          : placed(w2, h * 0.5 + r);
      Text(LAYER_SACHTY_R, at, platform::Utf8ToCp1250(label2), angle);
    }
    EndAttributedBlock(block, LAYER_POTRUBI, "POTRUBI", platform::Utf8ToCp1250(name));
  }
}

// The wire tube: both rings and the lines along the pipe, all but the one at its bottom.
void CSchemaDwg3D::DrawPipeWire3D(const Point3D (&ringA)[21], const Point3D (&ringB)[21]) {
  constexpr int kBottomGeneratrix = 15;
  for (int k = 0; k < kSectors; ++k) Line(LAYER_POTRUBI, ringA[k], ringA[k + 1]);
  for (int k = 0; k < kSectors; ++k) Line(LAYER_POTRUBI, ringB[k], ringB[k + 1]);
  for (int k = 0; k < kSectors; ++k)
    if (k != kBottomGeneratrix) Line(LAYER_POTRUBI, ringA[k], ringB[k]);
}

void CSchemaDwg3D::WriteInvertLine3D(const ManholeList& manholes, int sewer) {
  if (!m_options.invert) return;
  for (std::size_t i = 0; i + 1 < manholes.size(); ++i) {
    const SACHTA3D& a = manholes[i];
    const SACHTA3D& b = manholes[i + 1];
    if (IsStationInsideTank(sewer, (a.station + b.station) * 0.5)) continue;
    Line(LAYER_OBJEKTY_L, {a.x, a.y, a.inflow}, {b.x, b.y, b.outflow});
  }
}

void CSchemaDwg3D::WriteLine3D(const LineList& terrain) {
  if (!m_options.terrain) return;
  for (std::size_t i = 0; i + 1 < terrain.size(); ++i) {
    const auto& p = terrain[i];
    const auto& q = terrain[i + 1];
    Line(LAYER_TEREN_L, {p.x, p.y, p.level}, {q.x, q.y, q.level});
  }
}

// Only the stretches of the line: from a point marked 'Z' up to the next marked 'K'.
void CSchemaDwg3D::WriteGradingLine3D(const LineList& line, char16_t letter) {
  if (!(letter == u'H' ? m_options.htu : m_options.ut)) return;
  const int layer = letter == u'H' ? LAYER_HTU_L : LAYER_UT_L;
  char16_t state = u'K';
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const auto& p = line[i];
    const auto& q = line[i + 1];
    if (p.mark == u'Z') state = u'Z';
    else if (p.mark == u'K') state = u'K';
    if (state == u'Z') Line(layer, {p.x, p.y, p.level}, {q.x, q.y, q.level});
  }
}

// ---------------------------------------------------------------- crossings

void CSchemaDwg3D::WriteCrossings3D(const CrossingList& crossings) {
  if (!m_options.crossings) return;
  for (const SKLADBA_KRIZENI_3D& c : crossings) {
    const std::string block = BeginBlock();
    // The outline in the vertical plane through the reach, lifted by `lift` above the level.
    auto placed = [&](double y, double z, double lift) {
      const Point3D p = RotatePointAbout({0.0, y, z}, 0.0, 0.0, c.direction + 1.570796327);
      return Point3D{p.x + c.x, p.y + c.y, p.z + c.level + lift};
    };
    if (c.shape == 0) {
      const double r = c.width * 0.0005;
      for (int k = 0; k < kSectors; ++k) {
        const double a0 = k * kPi / 10.0, a1 = (k + 1) * kPi / 10.0;
        Line(LAYER_OBJEKTY_L, placed(r * std::cos(a0), r * std::sin(a0), r), placed(r * std::cos(a1), r * std::sin(a1), r));
      }
    } else if (c.shape >= 1 && c.shape <= 3) {
      const double b = c.width * 0.0005, h = c.height * 0.0005;
      const double left = c.shape == 1 ? b : c.shape == 2 ? 2.0 * b : -2.0 * b;
      const double right = c.shape == 1 ? -b : 0.0;
      const double outline[5][2] = {{left, h}, {right, h}, {right, -h}, {left, -h}, {left, h}};
      for (int k = 0; k < 4; ++k)
        Line(LAYER_OBJEKTY_L, placed(outline[k][0], outline[k][1], h), placed(outline[k + 1][0], outline[k + 1][1], h));
    } else if (c.shape >= 4 && c.shape <= 7) {
      Line(LAYER_OBJEKTY_L, placed(0.25, 0.25, 0.0), placed(-0.25, -0.25, 0.0));
      Line(LAYER_OBJEKTY_L, placed(-0.25, 0.25, 0.0), placed(0.25, -0.25, 0.0));
    }
    Line(LAYER_OBJEKTY_L, {c.x, c.y, c.level}, {c.x, c.y, c.top});
    if (m_options.names) Text(LAYER_OBJEKTY_T, {c.x, c.y, c.level}, NameText(c.text, c.station));
    EndBlock(block, LAYER_OBJEKTY_L);
  }
}

void CSchemaDwg3D::WriteSewer3D(const SewerLists& lists, int sewer) {
  WriteManholes3D(lists.manholes, sewer);
  WriteTanks3D(lists.tanks);
  WritePipes3D(lists.manholes, sewer);
  WriteInvertLine3D(lists.manholes, sewer);
  WriteLine3D(lists.terrain);
  WriteGradingLine3D(lists.htu, u'H');
  WriteGradingLine3D(lists.ut, u'U');
  WriteCrossings3D(lists.crossings);
}
