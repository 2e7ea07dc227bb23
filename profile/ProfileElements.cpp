// Element families drawn in the profile itself: manholes, pipe reaches, protective sleeves and
// the protection zones of crossings.
#include <algorithm>
#include <cmath>

#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "platform/Text.h"
#include "profile/DrawingArrays.h"
#include "profile/ProfileQueries.h"
#include "profile/ProfileView.h"

// ---------------------------------------------------------------- manholes

void CZelvarView::BuildManholes(const SKLADBA_STOKY_SCHEMA& s, int index, double x0, double y0) {
  m_manholes.clear();
  m_tanks.clear();
  m_connections.clear();
  ProfileQueries& q = ModelQueries();
  const auto& pts = *s.points;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const SKLADBA_SACHTA& p = pts[i];
    if (p.station == kNoStation) continue;
    if (p.kind == KIND_TANK) BuildTank(index, p, x0, y0);
    if (p.kind == KIND_CONNECTION) BuildConnection(s, index, i, x0, y0);
    if (p.kind != KIND_MANHOLE || p.type == 4) continue;
    const double st = p.station;
    double datumLeft = 0, datumRight = 0;
    if (!FindDatumPlane(st, datumLeft, datumRight)) continue;
    const double r = p.diameter * 0.0005;
    double left = st - r, right = st + r;
    if (p.type == 2 || p.type == 3) {
      left = st;
      right = st + 2.0 * r;
    }
    // The cover: an altitude, or a level relative to the point's reference line.
    double topLevel = 0.0, line = 0.0;
    bool lineFound = false;
    const bool topFound = ManholeCoverLevel(index, p, topLevel, line, lineFound);
    const double out = p.outflowLevel, in = p.inflowLevel;
    double bottom = 0.0;
    bool bottomFound = true;
    if (out != 0.0 && (in == 0.0 || in >= out)) {
      bottom = out;
    } else if (out == 0.0) {
      bottomFound = q.InterpolateLevel(index, st, 'P', bottom) || q.GetPipeInvertLevelAt(index, st, bottom);
    }
    if (in != 0.0 && out != 0.0 && in < out) bottom = in;
    if (!bottomFound || !topFound || r == 0.0) continue;

    double leftWall = bottom, rightWall = bottom;
    if (p.sumpDepth == 0) {
      double slopeL = 0, slopeR = 0;
      if (!q.GetPipeSlopeAt(index, st - 0.01, slopeL)) slopeL = 0;
      if (!q.GetPipeSlopeAt(index, st + 0.01, slopeR)) slopeR = 0;
      const double dL = slopeL * r / 100.0, dR = slopeR * r / 100.0;
      if (in == 0.0 || in == out) {
        leftWall = bottom - dL;
        rightWall = bottom + dR;
      } else if (out < in) {
        leftWall = bottom - dL;
        rightWall = bottom;
      } else {
        leftWall = bottom;
        rightWall = bottom + dR;
      }
    } else {
      bottom -= p.sumpDepth / 1000.0;
      leftWall = rightWall = bottom;
    }

    auto record = [&](double datum) {
      auto y = [&](double level) { return y0 + m_ky * (level - datum); };
      const double xl = x0 + m_kx * left, xr = x0 + m_kx * right, axis = x0 + m_kx * st;
      const double top = y(topLevel), slab = y(bottom) - 0.2 * m_ky, c = 0.063 * m_ky;
      _SKLADBA_SACHTY_ m;
      SetQuad(m.outline, {xl, top}, {xl, slab}, {xr, slab}, {xr, top});
      SetQuad(m.leftFill, {xl, slab}, {axis, slab}, {xl, y(leftWall)}, {axis, y(bottom)});
      SetQuad(m.rightFill, {axis, slab}, {xr, slab}, {axis, y(bottom)}, {xr, y(rightWall)});
      SetQuad(m.plate, {xl, top - c}, {xr, top - c}, {xl, top}, {xr, top});
      const double w = p.diameter / 1000.0 / 5.0 * m_kx;
      for (int k = 0; k < 3; ++k) {
        const double a = xl + 2.0 * k * w, b = a + w;
        SetQuad(m.grate[k], {a, top - c}, {b, top - c}, {a, top}, {b, top});
      }
      m.cover = p.cover;
      m.pointIndex = static_cast<int32_t>(i);
      m_manholes.push_back(m);
    };
    record(datumLeft);
    // A manhole standing exactly on a datum step is drawn against both datum levels.
    if (datumRight != datumLeft) record(datumRight);
  }
}

void CZelvarView::DrawManholes(ScreenDevice* dc) {
  auto quad = [&](const SKLADBA_BODU_2D (&q)[4]) {
    PutCorners(q);
    m_entity.DrawQuad(dc, LAYER_SACHTY_R);
  };
  DrawEach(dc, m_manholes, [&](const auto& m) {
    PutCorners(m.outline);
    m_entity.DrawPolyline(dc, LAYER_SACHTY_R, 4);
    quad(m.leftFill);
    quad(m.rightFill);
    if (m.cover == u'P') quad(m.plate);
    else if (m.cover == u'M')
      for (const auto& g : m.grate) quad(g);
  });
}

// ---------------------------------------------------------------- pipe reaches

void CZelvarView::BuildPipes(const SKLADBA_STOKY_SCHEMA& s, int index, double x0, double y0) {
  m_pipes.clear();
  ProfileQueries& q = ModelQueries();
  const auto& pts = *s.points;
  CArray<SKLADBA_ZDROJE_POTRUBI> entries;
  auto pipeLevel = [&](double st, double& level) {
    return q.InterpolateLevel(index, st, 'P', level) || q.GetPipeInvertLevelAt(index, st, level);
  };
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const SKLADBA_SACHTA& p = pts[i];
    if (p.station == kNoStation) continue;
    const double st = p.station;
    double left = st, right = st, outflow = p.outflowLevel, inflow = p.inflowLevel;
    bool levelFound = true;
    if (p.kind == KIND_MANHOLE) {
      double r = p.diameter * 0.0005;
      if (p.type == 4) {
        r = 0.0;
      } else if (p.type == 2 || p.type == 3) {
        right = st + 2.0 * r;
      } else {
        left = st - r;
        right = st + r;
      }
      if (outflow == 0.0) levelFound = pipeLevel(st, outflow);
      if (inflow == 0.0) inflow = outflow;
      if (p.type != 2 && p.type != 3) {
        double slope = 0;
        if (q.GetPipeSlopeAt(index, st - 0.01, slope)) outflow -= slope * r / 100.0;
        if (q.GetPipeSlopeAt(index, st + 0.01, slope)) inflow += slope * r / 100.0;
      }
    } else if (p.kind == KIND_TANK) {
      right = st + p.tankE + p.tankF + p.tankG;
      if (outflow == 0.0) levelFound = q.InterpolateLevel(index, st, 'P', outflow);
      if (inflow == 0.0) inflow = outflow;
    } else if (p.kind == KIND_CONNECTION) {
      if (i != 0) continue;  // further along, the reach runs through a house connection
      double dl = 0, dr = 0;
      const bool datum = FindDatumPlane(st, dl, dr);
      double level = 0;
      const bool found = q.GetPipeInvertLevelAt(index, st, level);
      entries.push_back({st + 0.0001, level, dr, 0.0, found, datum, -1});
      continue;
    } else {
      continue;
    }
    double dl = 0, dr = 0;
    const bool datum = FindDatumPlane(st, dl, dr);
    if (i != 0) entries.push_back({left, outflow, dl, 0.0, levelFound, datum, -1});
    if (i + 1 != pts.size()) entries.push_back({right + 0.0001, inflow, dr, 0.0, levelFound, datum, -1});
  }
  if (!entries.empty()) {
    const double first = entries.front().station, last = entries.back().station;
    for (const auto& plane : m_datumPlanes) {
      const double st = plane.station;
      if (!(st > first && st < last)) continue;
      double level = 0, dl = 0, dr = 0;
      const bool found = pipeLevel(st, level);
      const bool datum = FindDatumPlane(st, dl, dr);
      entries.push_back({st, level, dl, 0.0, found, datum, -1});
      entries.push_back({st + 0.0002, level, dr, 0.0, found, datum, -1});
    }
  }
  HeapSortByStation(entries);
  const int style = s.drawing.m_diameterLabelStyle;
  for (std::size_t k = 0; k + 1 < entries.size(); k += 2) {
    const auto& a = entries[k];
    const auto& b = entries[k + 1];
    if (!(a.levelFound && a.datumFound && b.levelFound && b.datumFound)) continue;
    if (!(b.station - a.station > 0.0001)) continue;
    int dn = 0;
    if (!q.GetPipeDnAt(index, a.station + 0.001, dn)) dn = 0;
    double wall = 0;
    if (!q.GetPipeWallThicknessAt(index, a.station + 0.001, wall)) wall = 0;
    const double d = dn / 1000.0, W = m_ky * wall;
    const double x1 = x0 + m_kx * a.station, x2 = x0 + m_kx * b.station;
    const double inv1 = y0 + m_ky * (a.level - a.datum), inv2 = y0 + m_ky * (b.level - b.datum);
    double crown1 = inv1 + m_ky * d, crown2 = inv2 + m_ky * d;
    if (style == 1) {
      crown1 -= 2.0 * W;
      crown2 -= 2.0 * W;
    }
    SKLADBA_POTRUBI reach;
    reach.crown[0] = {x1, crown1};
    reach.crown[1] = {x2, crown2};
    reach.invert[0] = {x1, inv1};
    reach.invert[1] = {x2, inv2};
    reach.dn = dn;
    SetQuad(reach.upperWall, {x1, crown1}, {x2, crown2}, {x1, crown1 + W}, {x2, crown2 + W});
    SetQuad(reach.lowerWall, {x1, inv1}, {x2, inv2}, {x1, inv1 - W}, {x2, inv2 - W});
    reach.wall = wall;
    m_pipes.push_back(reach);
  }
}

void CZelvarView::DrawPipes(ScreenDevice* dc) {
  const ProgramParams& params = theApp.m_programParams;
  auto line = [&](SKLADBA_BODU_2D a, SKLADBA_BODU_2D b, int layer) {
    g_drawX[0] = a.x;
    g_drawY[0] = a.y;
    g_drawX[1] = b.x;
    g_drawY[1] = b.y;
    m_entity.DrawPolyline(dc, layer, 2);
  };
  auto quad = [&](const SKLADBA_BODU_2D (&q)[4]) {
    PutCorners(q);
    m_entity.DrawQuad(dc, LAYER_POTRUBI);
  };
  DrawEach(dc, m_pipes, [&](const auto& p) {
    if (!(p.invert[1].x - p.invert[0].x > 0.2)) return;
    line(p.invert[0], p.invert[1], LAYER_POTRUBI);
    if (p.dn >= params.m_twoLinePipeFromDn) line(p.crown[0], p.crown[1], LAYER_POTRUBI);
    if (p.wall == 0.0) return;
    if (params.m_thickWall == 1) {
      quad(p.upperWall);
      quad(p.lowerWall);
    } else {
      line(p.upperWall[2], p.upperWall[3], LAYER_POTRUBI);
      line(p.lowerWall[2], p.lowerWall[3], LAYER_POTRUBI);
    }
  });
}

// ---------------------------------------------------------------- protective sleeves

std::vector<double> CZelvarView::CollectLevelStations(const CArray<SKLADBA_SACHTA>& points, double from,
                                                      double to) const {
  std::vector<double> out;
  for (const auto& p : points) {
    if ((p.outflowLevel != 0.0 || p.inflowLevel != 0.0) && p.station > from && p.station < to) out.push_back(p.station);
    if (p.station > to) break;
  }
  return out;
}

void CZelvarView::BuildSleeves(const SKLADBA_STOKY_SCHEMA& s, int index, double x0, double y0) {
  m_sleeves.clear();
  ProfileQueries& q = ModelQueries();
  const ProgramParams& params = theApp.m_programParams;
  CArray<SKLADBA_ZDROJE_POTRUBI> entries;
  auto pipeLevel = [&](double st, double& level) {
    return q.InterpolateLevel(index, st, 'P', level) || q.GetPipeInvertLevelAt(index, st, level);
  };
  const auto& sleeves = *s.sleeves;
  for (std::size_t k = 0; k < sleeves.size(); ++k) {
    const SKLADBA_CHRANICKA& c = sleeves[k];
    const double from = c.station, to = c.station + c.length;
    double levelFrom = 0, levelTo = 0, dlFrom = 0, drFrom = 0, dlTo = 0, drTo = 0;
    if (!pipeLevel(from, levelFrom) || !pipeLevel(to, levelTo)) continue;
    if (!FindDatumPlane(from, dlFrom, drFrom) || !FindDatumPlane(to, dlTo, drTo)) continue;
    int carrierDn = 0;
    if (!q.GetPipeDnAt(index, from, carrierDn)) carrierDn = 0;
    // A pipe drawn with one line is centred on its invert line.
    if (carrierDn < params.m_twoLinePipeFromDn) carrierDn = 0;
    double r = carrierDn * 0.0005;
    // With "popis D" the DN is the outside diameter: the bore's radius is less the wall. A pipe
    // drawn with one line has no radius to reduce.
    if (s.drawing.m_diameterLabelStyle == 1 && carrierDn > 0) {
      double wall = 0;
      if (q.GetPipeWallThicknessAt(index, from, wall)) r -= wall;
    }
    const double R = c.dn * 0.0005, D = c.dn / 1000.0;
    const int sleeve = static_cast<int>(k);
    auto bottomAt = [&](double level) { return level + r - R; };
    entries.push_back({from, bottomAt(levelFrom), dlFrom, D, true, true, sleeve});
    for (const auto& plane : m_datumPlanes) {
      const double st = plane.station;
      if (!(st > from && st < to)) continue;
      double level = 0, dl = 0, dr = 0;
      const bool found = q.InterpolateLevel(index, st, 'P', level);
      const bool datum = FindDatumPlane(st, dl, dr);
      entries.push_back({st, bottomAt(level), dl, D, found, datum, sleeve});
      entries.push_back({st + 0.001, bottomAt(level), dr, D, found, datum, sleeve});
    }
    entries.push_back({to, bottomAt(levelTo), dlTo, D, true, true, sleeve});
    for (double t : CollectLevelStations(*s.points, from, to)) {
      double level = 0, dl = 0, dr = 0;
      const bool found = pipeLevel(t, level);
      const bool datum = FindDatumPlane(t, dl, dr);
      entries.push_back({t, bottomAt(level), dl, D, found, datum, sleeve});
      entries.push_back({t + 0.001, bottomAt(level), dr, D, found, datum, sleeve});
    }
  }
  HeapSortByStation(entries);
  for (std::size_t k = 0; k < sleeves.size(); ++k) {
    const int sleeve = static_cast<int>(k);
    const SKLADBA_ZDROJE_POTRUBI* open = nullptr;
    for (const auto& e : entries) {
      if (e.sleeve != sleeve || !e.levelFound || !e.datumFound) continue;
      if (!open) {
        open = &e;
        continue;
      }
      const double x1 = x0 + m_kx * open->station, x2 = x0 + m_kx * e.station;
      const double b1 = y0 + m_ky * (open->level - open->datum), b2 = y0 + m_ky * (e.level - e.datum);
      SKLADBA_POTRUBI reach;
      reach.invert[0] = {x1, b1};
      reach.invert[1] = {x2, b2};
      reach.crown[0] = {x1, b1 + m_ky * e.diameter};
      reach.crown[1] = {x2, b2 + m_ky * e.diameter};
      m_sleeves.push_back(reach);
      open = nullptr;
    }
  }
}

void CZelvarView::DrawSleeves(ScreenDevice* dc) {
  DrawEach(dc, m_sleeves, [&](const auto& p) {
    if (!(p.invert[1].x - p.invert[0].x > 0.2)) return;
    for (const auto* line : {&p.crown, &p.invert}) {
      g_drawX[0] = (*line)[0].x;
      g_drawY[0] = (*line)[0].y;
      g_drawX[1] = (*line)[1].x;
      g_drawY[1] = (*line)[1].y;
      m_entity.DrawPolyline(dc, LAYER_OBJEKTY_L, 2);
    }
  });
}

// ---------------------------------------------------------------- protection zones of crossings

void CZelvarView::BuildProtectionZones(const SKLADBA_STOKY_SCHEMA& s, int index, double x0, double y0) {
  m_protectionZones.clear();
  int sewer = index;
  if (sewer == -1) {
    SKLADBA_STOKY_SCHEMA selected;
    if (!theApp.GetSelectedSewerQuiet(selected, sewer)) return;
  }
  for (const auto& c : *s.crossings) {
    if (c.protectionZone == 0) continue;
    const double st = c.station;
    double datum = 0, right = 0;
    if (!FindDatumPlane(st, datum, right)) continue;
    double level = 0.0;
    if (!ModelQueries().ParseLevelInput(st, platform::FixedTextUtf8(c.level), sewer, level)) continue;
    const double size = c.dn * 0.001, height = c.height * 0.001;
    double l = st, r = st, bottom = level, top = level;
    switch (c.shape) {
      case 0: l = st - size / 2; r = st + size / 2; top = level + size; break;
      case 1: l = st - size / 2; r = st + size / 2; top = level + height; break;
      case 2: l = st; r = st + size; top = level + height; break;
      case 3: l = st - size; r = st; top = level + height; break;
      default: l = st - 0.1; r = st + 0.1; break;
    }
    // A body without width gets the narrow body of the line-like crossings.
    if (l == r) {
      l = st - 0.1;
      r = st + 0.1;
    }
    const double zone = c.protectionZone * 0.001;
    auto px = [&](double station) { return x0 + m_kx * station; };
    auto py = [&](double lvl) { return y0 + m_ky * (lvl - datum); };
    SKLADBA_OCHR_PASMO z;
    z.left = z.left2 = px(l);
    z.right = z.right2 = px(r);
    z.bodyTop = py(top);
    z.zoneTop = py(top + zone);
    z.bodyBottom = py(bottom);
    z.zoneBottom = py(bottom - zone);
    z.datum = datum;
    m_protectionZones.push_back(z);
  }
}

void CZelvarView::DrawProtectionZones(ScreenDevice* dc) {
  if (!dc) return;
  auto outline = [&](double left, double right, double lower, double upper) {
    g_drawX[0] = left;  g_drawY[0] = lower;
    g_drawX[1] = right; g_drawY[1] = lower;
    g_drawX[2] = right; g_drawY[2] = upper;
    g_drawX[3] = left;  g_drawY[3] = upper;
    m_entity.TransformPoints(dc, 4);
    dc->SelectPen(PEN_DOT, 1, {255, 0, 0});
    for (int k = 0; k < 4; ++k) {
      const int n = (k + 1) % 4;
      dc->MoveTo(platform::ClampToInt(g_drawX[k]), platform::ClampToInt(g_drawY[k]));
      dc->LineTo(platform::ClampToInt(g_drawX[n]), platform::ClampToInt(g_drawY[n]));
    }
  };
  for (const auto& z : m_protectionZones) {
    outline(z.left, z.right, z.bodyTop, z.zoneTop);
    outline(z.left, z.right, z.zoneBottom, z.bodyBottom);
  }
}
