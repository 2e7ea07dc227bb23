// Objects above the terrain: house connections and the DP/UV symbols of manholes, crossings with
// other utilities (drawn in their true shape at their level, numbered into the table of
// crossings or labelled with their level) and protective sleeves. Every object gets a vertical
// label on a leader rising from the highest terrain line and a symbol above it.
#include <algorithm>
#include <cmath>

#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "platform/Text.h"
#include "profile/DrawingArrays.h"
#include "profile/ProfileQueries.h"
#include "profile/ProfileView.h"

namespace {

constexpr int kCrossing = 'K';
constexpr int kSleeve = 'N';

// The label of a house connection or of a manhole's symbol: its name, with the height of the
// inflow above the invert or the inflow level when its dimension position is 4, and its DN.
std::string ConnectionLabel(const std::string& name, const SKLADBA_SACHTA& p) {
  using platform::StrFormat;
  const int P = p.dimensionPosition, H = p.inflowHeight, dn = p.connectionDn;
  const double Z = p.connectionInflowLevel;
  std::string text;
  if (P < 4 || H == 0) text = dn == 0 ? name : StrFormat("%s DN %d", name.c_str(), dn);
  if (P == 4 && H != 0)
    text = dn == 0 ? StrFormat("%s, dno + %d mm", name.c_str(), H) : StrFormat("%s, dno + %d mm, DN %d", name.c_str(), H, dn);
  if (P == 4 && Z != 0.0)
    text = dn == 0 ? StrFormat("%s, %.3f", name.c_str(), Z) : StrFormat("%s, %.3f, DN %d", name.c_str(), Z, dn);
  return text;
}

// The label of a crossing that is not in the table of crossings.
std::string CrossingLabel(const SKLADBA_KRIZENI& c, double level) {
  using platform::StrFormat;
  const std::string name = platform::FixedTextUtf8(c.text), prefix = platform::FixedTextUtf8(c.diameterPrefix);
  const char* n = name.c_str();
  const char* q = prefix.c_str();
  const int D = c.dn, E = c.height;
  const bool withLevel = c.markPosition == 8;
  switch (c.shape) {
    case 0:
      if (withLevel) return D == 0 ? StrFormat("%s %.2f", n, level) : StrFormat("%s %.2f/%s%d", n, level, q, D);
      return D == 0 ? name : StrFormat("%s %s%d", n, q, D);
    case 1: case 2: case 3:
      if (D == 0 || E == 0) return withLevel ? StrFormat("%s %.2f", n, level) : name;
      return withLevel ? StrFormat("%s %.2f/%dx%d", n, level, D, E) : StrFormat("%s %dx%d", n, D, E);
    case 4:
      if (withLevel) return D < 1 ? StrFormat("%s %.2f", n, level) : StrFormat("%s %.2f/%s%d", n, level, q, D);
      return D < 1 ? name : StrFormat("%s %s%d", n, q, D);
    case 5: case 6: case 7:
      return withLevel ? StrFormat("%s %.2f", n, level) : StrFormat("%s ", n);
    default:
      return name;
  }
}

// The description of a crossing in the table of crossings.
std::string CrossingDescription(const SKLADBA_KRIZENI& c) {
  using platform::StrFormat;
  const std::string name = platform::FixedTextUtf8(c.text), prefix = platform::FixedTextUtf8(c.diameterPrefix);
  const char* n = name.c_str();
  const char* q = prefix.c_str();
  switch (c.shape) {
    case 0: return c.dn == 0 ? StrFormat("%s %s", n, q) : StrFormat("%s %s%d", n, q, c.dn);
    case 1: case 2: case 3: return c.dn == 0 || c.height == 0 ? name : StrFormat("%s %dx%d", n, c.dn, c.height);
    case 4: return c.dn < 1 ? name : StrFormat("%s %s%d", n, q, c.dn);
    case 5: case 6: case 7: return StrFormat("%s ", n);
    default: return name;
  }
}

// "... km 0.125000" with the trailing zeros cut (a whole kilometre keeps its point: "km 1.").
std::string CutTrailingZeros(std::string text) {
  while (!text.empty() && text.back() == '0') text.pop_back();
  return text;
}

bool IsCrossingTableHeading(const SKLADBA_TAB_KR& row) { return row.texts[0] == "[n]"; }

}  // namespace

void CZelvarView::SortObjects(CArray<_SKLADBA_OBJEKTY_>& objects) { HeapSortByStation(objects); }

void CZelvarView::BuildObjects(const SKLADBA_STOKY_SCHEMA& s, int index, double x0, double y0, double topLimit) {
  m_objects.clear();
  m_occupiedRects.clear();
  ProfileQueries& q = ModelQueries();
  const ProgramParams& params = theApp.m_programParams;
  const int sewer = ResolveSewerIndex(index);
  const double h = H(), w = m_charWidth;

  // An object needs a datum plane at its station and a terrain line above it (without one its
  // label would hang from sea level, far below the sheet); the others are left out before they
  // leave anything in the tables.
  auto place = [&](double station, _SKLADBA_OBJEKTY_& o) {
    if (!FindDatumPlane(station, o.datumLeft, o.datumRight)) return false;
    double top = 0.0, v = 0.0;
    bool found = false;
    if (q.InterpolateLevel(index, station, 'T', v) && v > 0.0) top = v, found = true;
    if (q.InterpolateLevel(index, station, 'U', v) && v > top) top = v, found = true;
    if (q.InterpolateLevel(index, station, 'H', v) && v > top) top = v, found = true;
    o.station = station;
    o.topLevel = top;
    return found;
  };
  auto labelOf = [&](const std::string& name, const SKLADBA_SACHTA& p) {
    std::string text = ConnectionLabel(name, p);
    if (p.connectionSwitch == u'X') AddFootnote(text);
    return text;
  };

  // House connections; the first point of a joined sewer names the parent it leaves.
  const auto& pts = *s.points;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const SKLADBA_SACHTA& p = pts[i];
    if (p.kind != KIND_CONNECTION || p.station == kNoStation) continue;
    const int type = p.connectionType;
    if (params.m_hideConnections && !((type >= 3 && type <= 5) || type >= 7)) continue;
    _SKLADBA_OBJEKTY_ o;
    if (!place(p.station, o)) continue;
    if (i == 0 && params.m_placeConnections) {
      int parentSewer = -1, parentPoint = -1;
      if (sewer > 0 && CZelvarApp::GetParentLinks(theApp.m_sewers, sewer, parentSewer, parentPoint)) {
        const auto& parent = theApp.m_sewers[static_cast<std::size_t>(parentSewer)];
        const double at = (*parent.points)[static_cast<std::size_t>(parentPoint)].station;
        int dn = 0;
        if (!q.GetPipeDnAt(parentSewer, at, dn)) dn = 0;
        o.label = CutTrailingZeros(platform::StrFormat("%s DN %d km %.6f", platform::FixedTextUtf8(parent.name).c_str(),
                                                       dn, at / 1000.0));
      }
    } else {
      o.label = labelOf(platform::FixedTextUtf8(p.name), p);
    }
    o.kind = type;
    o.level = p.outflowLevel;
    m_objects.push_back(std::move(o));
  }
  // Manholes with a DP/UV symbol.
  for (const auto& p : pts) {
    if (p.kind != KIND_MANHOLE || p.station == kNoStation || p.symbol < 1) continue;
    if (params.m_hideConnections && p.symbol - 1 < 3) continue;
    _SKLADBA_OBJEKTY_ o;
    if (!place(p.station, o)) continue;
    o.kind = p.symbol - 1;
    o.level = p.outflowLevel;
    o.label = labelOf(platform::FixedTextUtf8(p.symbolText), p);
    m_objects.push_back(std::move(o));
  }
  // Crossings: numbered into the table of crossings, or labelled with their size and level.
  for (const auto& c : *s.crossings) {
    _SKLADBA_OBJEKTY_ o;
    double level = 0.0;
    if (sewer < 0 || !q.ParseLevelInput(c.station, platform::FixedTextUtf8(c.level), sewer, level)) continue;
    if (!place(c.station, o)) continue;
    const bool inTable = c.tableMark == u'X';
    if (inTable) {
      // The heading row of an earlier layout (profiles exported into one file) is no crossing.
      const auto rows = std::count_if(m_crossingRows.begin(), m_crossingRows.end(),
                                      [](const SKLADBA_TAB_KR& r) { return !IsCrossingTableHeading(r); });
      o.label = platform::StrFormat("[%d]", static_cast<int>(rows + 1));
      SKLADBA_TAB_KR row;
      row.texts[0] = o.label;
      row.texts[1] = platform::StrFormat("%.2f", c.station);
      row.texts[2] = platform::StrFormat("%.2f", level);
      row.texts[3] = CrossingDescription(c);
      m_crossingRows.push_back(row);
    } else {
      o.label = CrossingLabel(c, level);
    }
    o.kind = kCrossing;
    o.level = level;
    o.shape = c.shape;
    o.crossingLevel = level;
    o.inCrossingTable = inTable ? 1 : 0;
    o.markKind = c.markPosition;
    o.stacked = inTable ? 1 : 0;
    o.levelLinePresent = inTable && c.shape != 5 && level != 0.0 ? 1 : 0;
    // The body in its true size, standing on its level.
    const double x = x0 + m_kx * c.station, y = PaperY(y0, level, o.datumLeft);
    const double r = c.dn / 2000.0;
    switch (c.shape) {
      case 0:
        o.ellipseX = x;
        o.ellipseY = PaperY(y0, level + r, o.datumLeft);
        o.ellipseRx = m_kx * r;
        o.ellipseRy = m_ky * r;
        break;
      case 1: case 2: case 3: {
        const double width = m_kx * c.dn / 1000.0;
        const double a = c.shape == 1 ? x - width / 2 : c.shape == 2 ? x : x - width;
        const double b = a + width, top = y + m_ky * c.height / 1000.0;
        const SKLADBA_BODU_2D rect[5] = {{a, y}, {b, y}, {b, top}, {a, top}, {a, y}};
        std::copy(std::begin(rect), std::end(rect), o.rectangle);
        break;
      }
      case 4:
        o.cross[0] = {x - 0.5, y - 0.5, x + 0.5, y + 0.5};
        o.cross[1] = {x - 0.5, y + 0.5, x + 0.5, y - 0.5};
        break;
      default:
        break;
    }
    m_objects.push_back(std::move(o));
  }
  // Protective sleeves.
  for (const auto& c : *s.sleeves) {
    _SKLADBA_OBJEKTY_ o;
    if (!place(c.station, o)) continue;
    o.kind = kSleeve;
    o.label = platform::FixedTextUtf8(c.text);
    if (c.tableMark == u'X') AddFootnote(o.label);
    m_objects.push_back(std::move(o));
  }

  SortObjects(m_objects);

  // Labels: columns at least 1.4h apart, stacked crossings climbing on their left neighbour.
  double column = 0.0;
  int run = 0;
  for (std::size_t j = 0; j < m_objects.size(); ++j) {
    _SKLADBA_OBJEKTY_& o = m_objects[j];
    const bool crossing = o.kind == kCrossing;
    const double x = x0 + m_kx * o.station;
    const double yTop = PaperY(y0, o.topLevel, o.datumLeft), t = yTop + 2.0 * w;
    if (j == 0) {
      column = x;
    } else {
      const _SKLADBA_OBJEKTY_& prev = m_objects[j - 1];
      const double gap = o.stacked && prev.stacked && o.levelLinePresent ? 0.35 * h : 1.4 * h;
      column = std::max(x, column + gap);
    }
    run = o.levelLinePresent ? run % 4 + 1 : 0;
    if (o.stacked && j > 0) {
      o.foot = m_objects[j - 1].foot + 0.75 * q.EstimateTextWidth(o.label, h);
    } else if (o.levelLinePresent) {
      o.foot = t + run * 1.8 * h + 2.0 * (run - 1) * 0.2 * h;
    } else {
      o.foot = t + 1.8 * h;
    }
    o.leader[0] = {x, yTop};
    o.leader[1] = {column, t};
    o.leader[2] = {column, o.foot};
    o.labelPlace = {column - 0.2 * h, o.foot};
    const double lineTop = topLimit - (crossing ? 13.0 : 13.7) * h;
    o.labelLinePresent = crossing && o.shape == 7 ? 0 : 1;
    o.labelLine[0] = {column, t};
    o.labelLine[1] = {column, lineTop};
    if (o.levelLinePresent) {
      o.levelLine[0] = {x, PaperY(y0, o.level, o.datumLeft)};
      o.levelLine[1] = {x, yTop};
    }
    if (o.stacked) {
      SKLADBA_DBL_RECT r;
      r.left = o.labelPlace.x - h;
      r.right = o.labelPlace.x + 0.3 * h;
      r.bottom = o.foot;
      r.top = o.foot + 0.8 * q.EstimateTextWidth(o.label, h);
      m_occupiedRects.push_back(r);
    }

    // The elevation mark of a crossing labelled without the table.
    if (crossing && o.level != 0.0 && !o.inCrossingTable && o.shape != 5) {
      o.markPresent = 1;
      o.mark.text1 = platform::StrFormat("%.2f", o.level);
      BuildLeaderLabel(o.mark, o.markKind, o.shape == 7 ? o.labelPlace.x : x, PaperY(y0, o.level, o.datumLeft));
    }

    // The symbol above the label line.
    const SKLADBA_BODU_2D m{column, lineTop + 0.7 * h};
    const double r = 0.7 * h, k = 0.707 * r;
    if (o.kind >= 0 && o.kind <= 2) {
      o.circleX = m.x;
      o.circleY = m.y;
      o.circleR = r;
      // The lower half, turned to the left (kind 1) or to the right (kind 2).
      auto turn = [&](double dx, double dy) -> SKLADBA_BODU_2D {
        if (o.kind == 1) return {m.x + dy, m.y - dx};
        if (o.kind == 2) return {m.x - dy, m.y + dx};
        return {m.x + dx, m.y + dy};
      };
      SetQuad(o.fills[0], turn(0, -r), turn(0, -r), turn(-k, -k), turn(k, -k));
      SetQuad(o.fills[1], turn(-k, -k), turn(k, -k), turn(-r, 0), turn(r, 0));
    } else if (o.kind >= 3 && o.kind <= 5) {
      const SKLADBA_BODU_2D sq[5] = {{m.x - r, m.y - r}, {m.x + r, m.y - r}, {m.x + r, m.y + r}, {m.x - r, m.y + r},
                                     {m.x - r, m.y - r}};
      std::copy(std::begin(sq), std::end(sq), o.square);
      const double a = o.kind == 4 ? m.x - r : m.x, b = a + r;
      SetQuad(o.halfFill, {a, m.y - r}, {b, m.y - r}, {a, m.y + r}, {b, m.y + r});
    } else if (crossing) {
      o.crossingMark[0] = {m.x - r, m.y - 1.4 * h, m.x + r, m.y};
      o.crossingMark[1] = {m.x - r, m.y, m.x + r, m.y - 1.4 * h};
      if (o.shape == 7) {
        double yb = PaperY(y0, o.level, o.datumLeft);
        if (o.level == 0.0) {
          yb = o.leader[1].y + 20.0;
          o.leader[2].y = yb;
        }
        SetQuad(o.bar, {column - 0.25 * h, yb}, {column + 0.25 * h, yb}, {column - 0.25 * h, yb + 2.0 * h},
                {column + 0.25 * h, yb + 2.0 * h});
      }
    }
  }
  // A label line that runs into a stacked label starts above it.
  for (auto& o : m_objects) {
    for (const auto& r : m_occupiedRects) {
      const double x = o.labelLine[0].x;
      if (x > r.left && x < r.right && o.labelLine[0].y < r.top) o.labelLine[0].y = r.top;
    }
  }
}

void CZelvarView::DrawObjects(ScreenDevice* dc) {
  DrawEach(dc, m_objects, [&](auto& o) {
    const bool crossing = o.kind == kCrossing;
    const int L = crossing ? LAYER_KRIZENI_L : LAYER_OBJEKTY_L, T = crossing ? LAYER_KRIZENI_T : LAYER_OBJEKTY_T;
    if (o.kind != kSleeve) {
      PutPoints(o.leader);
      m_entity.DrawPolyline(dc, L, 3);
      if (o.labelLinePresent) DrawSegment(dc, o.labelLine[0], o.labelLine[1], L);
    }
    PutPoint(o.labelPlace.x, o.labelPlace.y);
    m_entity.DrawTextVertical(dc, T, o.label);
    if (o.levelLinePresent) DrawSegment(dc, o.levelLine[0], o.levelLine[1], L);
    if (crossing) {
      if (o.shape >= 0 && o.shape <= 5)
        for (const auto& l : o.crossingMark) DrawSegment(dc, {l.x1, l.y1}, {l.x2, l.y2}, L);
      if (o.markPresent && o.markKind < 8) DrawLeaderLabel(dc, o.mark, L, T);
      if (o.shape == 0 && o.ellipseRx != 0.0 && o.ellipseRy != 0.0) {
        PutPoint(o.ellipseX, o.ellipseY);
        g_drawX[1] = o.ellipseRx;
        g_drawX[2] = o.ellipseRy;
        m_entity.DrawEllipse(dc, L);
      } else if (o.shape >= 1 && o.shape <= 3) {
        PutPoints(o.rectangle);
        m_entity.DrawPolyline(dc, L, 5);
      } else if (o.shape == 4) {
        for (const auto& l : o.cross) DrawSegment(dc, {l.x1, l.y1}, {l.x2, l.y2}, L);
      } else if (o.shape == 7) {
        PutCorners(o.bar);
        m_entity.DrawQuad(dc, L);
      }
    }
    if (o.kind >= 0 && o.kind <= 2) {
      PutPoint(o.circleX, o.circleY);
      g_drawX[1] = o.circleR;
      m_entity.DrawCircle(dc, LAYER_OBJEKTY_L);
      for (const auto& f : o.fills) {
        PutCorners(f);
        m_entity.DrawQuad(dc, LAYER_OBJEKTY_L);
      }
    } else if (o.kind >= 3 && o.kind <= 5) {
      PutPoints(o.square);
      m_entity.DrawPolyline(dc, LAYER_OBJEKTY_L, 5);
      if (o.kind != 3) {
        PutCorners(o.halfFill);
        m_entity.DrawQuad(dc, LAYER_OBJEKTY_L);
      }
    }
  });
}
