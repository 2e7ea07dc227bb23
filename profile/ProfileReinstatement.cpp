// Surface reinstatement: every stretch as a band of its thickness under its terrain line, with
// its description and its hatch (in a DWG drawing the hatch lines of a stretch form a block
// "*SR<n>"); and the three heading lines of the sewer.
#include <algorithm>
#include <cmath>

#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "platform/Text.h"
#include "profile/DrawingArrays.h"
#include "profile/ProfileQueries.h"
#include "profile/ProfileView.h"

namespace {

// The hatch of one stretch has at most this many lines, whatever the spacing.
constexpr int kMaxHatchLines = 10000;

char LineLetter(int32_t line) { return line == 'H' ? 'H' : line == 'U' ? 'U' : line == 'T' ? 'T' : 0; }

double LineLevel(const SKLADBA_TRASA& r, char line) { return line == 'H' ? r.htu : line == 'U' ? r.ut : r.terrain; }

}  // namespace

void CZelvarView::BuildSurfaceReinstatement(const SKLADBA_STOKY_SCHEMA& s, int index, double x0, double y0) {
  m_reinstatement.clear();
  ProfileQueries& q = ModelQueries();
  const double h = H();

  // The stretches, cut at every datum step inside them: each part lies against one plane.
  std::vector<SKLADBA_ZP_POVRCH> stretches(s.reinstatements->begin(), s.reinstatements->end());
  for (std::size_t i = 0; i < stretches.size(); ++i) {
    SKLADBA_ZP_POVRCH& z = stretches[i];
    const double lo = std::min(z.stationFrom, z.stationTo), hi = std::max(z.stationFrom, z.stationTo);
    // The step nearest to the start; the part behind it is looked at next.
    double step = 0.0;
    bool found = false;
    for (std::size_t k = 1; k < m_datumPlanes.size(); ++k) {
      const double st = m_datumPlanes[k].station;
      if (st > lo && st < hi && (!found || std::fabs(st - z.stationFrom) < std::fabs(step - z.stationFrom))) {
        step = st;
        found = true;
      }
    }
    if (!found) continue;
    const double t =
        z.thicknessStart + (z.thicknessEnd - z.thicknessStart) * (step - z.stationFrom) / (z.stationTo - z.stationFrom);
    SKLADBA_ZP_POVRCH second = z;
    second.stationFrom = step;
    second.thicknessStart = t;
    // The description stands once, at the start of the stretch.
    platform::SetFixedText(second.text, "");
    z.stationTo = step;
    z.thicknessEnd = t;
    stretches.insert(stretches.begin() + static_cast<long>(i) + 1, second);
  }

  for (const auto& z : stretches) {
    const char line = LineLetter(z.startLine);
    double startLevel = 0, endLevel = 0;
    // A stretch whose line has no level at one of its ends is left out; the stretches after it
    // are built all the same.
    if (!line || !q.InterpolateLevel(index, z.stationFrom, line, startLevel) ||
        !q.InterpolateLevel(index, z.stationTo, line, endLevel))
      continue;
    SKLADBA_ZP_POVRCH_PRAC rec;
    rec.spacing = z.hatchDensity;
    rec.angle = z.hatchAngle;
    rec.lineType = z.hatch - 1;
    double datum = 0, right = 0;
    if (startLevel > 0.0 && endLevel > 0.0 && FindDatumPlane((z.stationFrom + z.stationTo) * 0.5, datum, right)) {
      struct Top {
        double station, level;
      };
      std::vector<Top> inner;
      for (const auto& r : *s.route) {
        const double level = LineLevel(r, line);
        if (r.station > std::min(z.stationFrom, z.stationTo) && r.station < std::max(z.stationFrom, z.stationTo) &&
            level != 0.0)
          inner.push_back({r.station, level});
      }
      if (z.stationFrom > z.stationTo) std::reverse(inner.begin(), inner.end());
      auto thickness = [&](double st) {
        return z.thicknessStart + (z.thicknessEnd - z.thicknessStart) * (st - z.stationFrom) / (z.stationTo - z.stationFrom);
      };
      auto P = [&](double st, double level) { return SKLADBA_BODU_2D{x0 + m_kx * st, PaperY(y0, level, datum)}; };
      rec.outline.push_back(P(z.stationFrom, startLevel));
      rec.outline.push_back(P(z.stationFrom, startLevel - z.thicknessStart));
      for (const auto& t : inner) rec.outline.push_back(P(t.station, t.level - thickness(t.station)));
      rec.outline.push_back(P(z.stationTo, endLevel - z.thicknessEnd));
      rec.outline.push_back(P(z.stationTo, endLevel));
      rec.region = rec.outline;
      for (auto it = inner.rbegin(); it != inner.rend(); ++it) rec.region.push_back(P(it->station, it->level));
      rec.text = platform::FixedTextUtf8(z.text);
      if (!rec.text.empty()) {
        rec.textX = rec.outline[1].x + 0.5 * h;
        rec.textY = rec.outline[1].y - 1.5 * h;
        if (z.tableMark == u'X') AddFootnote(rec.text);
      }
      BuildHatchLines(rec);
    }
    m_reinstatement.push_back(std::move(rec));
  }
}

void CZelvarView::BuildHatchLines(SKLADBA_ZP_POVRCH_PRAC& z) {
  z.hatchLines.clear();
  const auto& P = z.region;
  const std::size_t n = P.size();
  if (z.lineType < 0 || n < 3) return;
  for (const auto& p : P)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  double s = z.spacing;
  if (!(s > 0.0) || !std::isfinite(s)) s = 3.0;
  double a = std::isfinite(z.angle) ? z.angle : 0.0;
  if (a == 90.0) a = 89.999;
  const double rad = a * 0.017453292, ta = std::tan(rad);
  // The lines lie a spacing apart, counted from the start corner across the hatch direction.
  const SKLADBA_BODU_2D start = a <= 90.0 ? P[0] : P[1];
  const double dx = s * std::sin(rad), dy = -s * std::cos(rad);
  // Every such line that crosses the region is drawn, from the start corner's side across to the
  // far side: a region whose far end lies above its start corner (a rising terrain hatched at
  // 0 degrees) is hatched all the way up, and the number of lines is bounded by the region's size.
  const double cStart = start.y - start.x * ta, dc = dy - dx * ta;
  double cMin = HUGE_VAL, cMax = -HUGE_VAL;
  for (const auto& p : P) {
    cMin = std::min(cMin, p.y - p.x * ta);
    cMax = std::max(cMax, p.y - p.x * ta);
  }
  if (!(dc != 0.0) || !std::isfinite(dc)) return;
  const double k1 = (cMin - cStart) / dc, k2 = (cMax - cStart) / dc;
  const double kFrom = std::floor(std::min(k1, k2)) + 1.0, kTo = std::ceil(std::max(k1, k2)) - 1.0;
  if (!std::isfinite(kFrom) || !std::isfinite(kTo)) return;
  for (double k = kFrom; k <= kTo && z.hatchLines.size() < static_cast<std::size_t>(kMaxHatchLines); k += 1.0) {
    const double xp = start.x + k * dx, yp = start.y + k * dy;
    double c = yp - xp * ta;
    // A line through a corner of the region would cross it at a point shared by two edges.
    for (int tries = 0; tries < 1000; ++tries) {
      const bool onCorner = std::any_of(P.begin(), P.end(), [&](const SKLADBA_BODU_2D& p) { return p.y == p.x * ta + c; });
      if (!onCorner) break;
      const double moved = c + 1e-10;
      c = moved != c ? moved : std::nextafter(c, HUGE_VAL);
    }
    std::vector<SKLADBA_BODU_2D> points;
    for (std::size_t i = 0; i < n; ++i) {
      const SKLADBA_BODU_2D& p1 = P[i];
      const SKLADBA_BODU_2D& p2 = P[(i + 1) % n];
      double x2 = p2.x;
      if (x2 == p1.x) x2 -= 0.001;
      const double m = (p2.y - p1.y) / (x2 - p1.x);
      const double x = (c - (p1.y - p1.x * m)) / (m - ta);
      if ((x > p1.x && x < x2) || (x > x2 && x < p1.x)) points.push_back({x, x * ta + c});
    }
    std::sort(points.begin(), points.end(), [](const SKLADBA_BODU_2D& u, const SKLADBA_BODU_2D& v) {
      return u.x < v.x || (u.x == v.x && u.y < v.y);
    });
    if (points.size() % 2 != 0) points.pop_back();
    z.hatchLines.push_back(std::move(points));
  }
}

void CZelvarView::DrawSurfaceReinstatement(ScreenDevice* dc) {
  DrawEach(dc, m_reinstatement, [&](auto& z) {
    for (std::size_t i = 0; i + 1 < z.outline.size(); ++i) DrawSegment(dc, z.outline[i], z.outline[i + 1], LAYER_OBJEKTY_L);
    PutPoint(z.textX, z.textY);
    m_entity.DrawText(dc, LAYER_OBJEKTY_L, z.text);
    const std::string block = CEntity::LibraryText(platform::StrFormat("*SR%d", m_hatchBlockCount++));
    const bool library = !dc && IsDwgLibraryBound();
    if (library) {
      PutPoint(0.0, 0.0);
      g_pfnDwg.ZacatekBloku(block.c_str());
    }
    for (std::size_t k = 0; k < z.hatchLines.size(); ++k) {
      const auto& points = z.hatchLines[k];
      for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
        if (k % 2 == 0) {
          DrawSegment(dc, points[i], points[i + 1], LAYER_OBJEKTY_L);
        } else {
          PutSegment(points[i], points[i + 1]);
          m_entity.DrawLineEx(dc, z.lineType);
        }
      }
    }
    if (library) {
      g_pfnDwg.KonecBloku();
      PutPoint(0.0, 0.0);
      g_drawX[1] = 1.0;
      g_drawY[1] = 1.0;
      g_drawX[2] = 0.0;
      g_pfnDwg.Blok(CEntity::LayerName(LAYER_OBJEKTY_L), block.c_str());
    }
  });
}

// ---------------------------------------------------------------- heading

void CZelvarView::DrawHeading(ScreenDevice* dc, bool begin, bool legend) {
  const ProgramParams& p = theApp.m_programParams;
  const double h = H(), tall = p.m_tallTextHeight;
  // The later profiles of a drawing of several sewers have no legend in front of them.
  double x = m_heading.x;
  if (!begin && !legend) x += 70.0;
  double y = m_heading.y;
  static constexpr int kLayers[3] = {LAYER_NADPIS_1, LAYER_NADPIS_2, LAYER_NADPIS_3};
  for (int k = 0; k < 3; ++k) {
    const bool isTall = m_heading.tallFont[k] != 0;
    if (k > 0) y -= isTall ? tall + 0.5 * h : 1.5 * h;
    std::string text = platform::FixedTextUtf8(m_heading.lines[k]);
    PutPoint(x, y);
    if (isTall) m_entity.DrawTextScaled(dc, kLayers[k], text);
    else m_entity.DrawText(dc, kLayers[k], text);
  }
}
