// At the manholes of the drawn sewer: the ellipses of the pipes of other sewers entering them,
// and three kinds of level marks (the bottom of the sump, the invert of every entering pipe and
// the cover level), each an elevation mark beside the manhole or a height dimension in mm.
#include <cmath>

#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "platform/Text.h"
#include "profile/ProfileQueries.h"
#include "profile/DrawingArrays.h"
#include "profile/ProfileView.h"

namespace {

// The points of a sewer that have a joining list, paired with their lists: manholes other than
// type 4, and tanks (the lists of CZelvarApp::BuildManholeDependencyLists, in point order).
template <class F>
void ForEachJoiningList(const SKLADBA_STOKY_SCHEMA& s, int sewer, F&& f) {
  if (sewer < 0) return;
  CZelvarApp::ManholeDependencyLists lists;
  CZelvarApp::BuildManholeDependencyLists(theApp.m_sewers, lists, sewer);
  const auto& pts = *s.points;
  std::size_t list = 0;
  for (std::size_t i = 0; i < pts.size() && list < lists.size(); ++i) {
    const SKLADBA_SACHTA& p = pts[i];
    if (p.kind == KIND_CONNECTION || p.type == 4) continue;
    const CArray<SKLADBA_ZAVISLOST>& joining = lists[list++];
    if (p.station == kNoStation || (p.kind != KIND_MANHOLE && p.kind != KIND_TANK)) continue;
    f(p, joining);
  }
}

// The point of a joining entry, or null when the entry names no point.
const SKLADBA_SACHTA* PointOf(const SKLADBA_ZAVISLOST& e) {
  if (e.sewer < 0 || static_cast<std::size_t>(e.sewer) >= theApp.m_sewers.size()) return nullptr;
  const auto& points = *theApp.m_sewers[static_cast<std::size_t>(e.sewer)].points;
  if (e.point < 0 || static_cast<std::size_t>(e.point) >= points.size()) return nullptr;
  return &points[static_cast<std::size_t>(e.point)];
}

// The bottom a mark measures from: the outflow level, or the pipe line where none is entered.
bool ManholeBottom(int index, const SKLADBA_SACHTA& p, double& bottom) {
  if (p.outflowLevel != 0.0) {
    bottom = p.outflowLevel;
    return true;
  }
  ProfileQueries& q = ModelQueries();
  return q.InterpolateLevel(index, p.station, 'P', bottom) || q.GetPipeInvertLevelAt(index, p.station, bottom);
}

}  // namespace

// ---------------------------------------------------------------- junction ellipses

void CZelvarView::BuildJunctionEllipses(const SKLADBA_STOKY_SCHEMA& s, int index, double x0, double y0) {
  m_ellipses.clear();
  ProfileQueries& q = ModelQueries();
  ForEachJoiningList(s, ResolveSewerIndex(index), [&](const SKLADBA_SACHTA& p, const CArray<SKLADBA_ZAVISLOST>& joining) {
    for (std::size_t k = 0; k < joining.size() && k < 5; ++k) {
      if (p.ellipseFlags[k] != u'X') continue;
      const SKLADBA_SACHTA* other = PointOf(joining[k]);
      if (!other) continue;
      const auto& otherPoints = *theApp.m_sewers[static_cast<std::size_t>(joining[k].sewer)].points;
      const bool lastPoint = static_cast<std::size_t>(joining[k].point) + 1 == otherPoints.size();
      const double at = other->station + (lastPoint ? -0.001 : 0.001);
      SKLADBA_ELIPSY e;
      if (!q.GetPipeInvertLevelAt(joining[k].sewer, at, e.invert) || !q.GetPipeDnAt(joining[k].sewer, at, e.dn) ||
          e.dn == 0)
        continue;
      const std::string angle = platform::CommaToPoint(platform::FixedTextUtf8(other->angle));
      e.angle = platform::AtoF(angle);
      e.station = p.station;
      e.diameter = p.diameter;
      double left = 0, right = 0;
      if (!FindDatumPlane(e.station, left, right)) continue;
      auto place = [&](double datum) {
        const double a = e.angle * 0.01745, r = e.dn * 0.0005;
        e.datum = datum;
        e.rx = std::max(std::fabs(std::sin(a)) * m_kx * r, 0.2);
        e.ry = m_ky * r;
        e.x = x0 + (e.station - e.diameter * 0.0005 * std::cos(a)) * m_kx;
        e.y = y0 + (e.invert - datum + r) * m_ky;
        m_ellipses.push_back(e);
      };
      place(left);
      // On a datum step the pipe is drawn against both planes.
      if (right != left) place(right);
    }
  });
}

void CZelvarView::DrawJunctionEllipses(ScreenDevice* dc) {
  DrawEach(dc, m_ellipses, [&](const auto& e) {
    PutPoint(e.x, e.y);
    g_drawX[1] = e.rx;
    g_drawX[2] = e.ry;
    m_entity.DrawEllipse(dc, LAYER_OBJEKTY_L);
  });
}

// ---------------------------------------------------------------- level marks

void CZelvarView::AddManholeLevelMark(CArray<SKLADBA_KOTY_KALOJEMU>& out, int m, double station, double r, double x0,
                                      double y0, double level, double footLevel, int height) {
  if (m < 1 || m > 12) return;
  double left = 0, right = 0;
  if (!FindDatumPlane(station, left, right)) return;
  auto add = [&](double datum) {
    SKLADBA_KOTY_KALOJEMU rec;
    rec.position = m;
    if (m <= 8) {
      // 1, 3, 6 and 7 stand right of the manhole, 2, 4, 5 and 8 left of it.
      const bool right = m == 1 || m == 3 || m == 6 || m == 7;
      rec.mark.text1 = platform::StrFormat("%.2f", level);
      BuildLeaderLabel(rec.mark, m - 1, x0 + (station + (right ? r : -r)) * m_kx, PaperY(y0, level, datum));
    } else {
      BuildDimensionFigure(rec.figure, m - 9, x0 + (station + (m <= 10 ? r : -r)) * m_kx, PaperY(y0, footLevel, datum),
                           height);
    }
    out.push_back(std::move(rec));
  };
  add(left);
  // A manhole on a datum step gets its mark against both planes.
  if (right != left) add(right);
}

void CZelvarView::BuildSumpDimensions(const SKLADBA_STOKY_SCHEMA& s, int index, double x0, double y0) {
  auto& out = m_sludgePitDims[0];
  out.clear();
  for (const auto& p : *s.points) {
    if (p.kind != KIND_MANHOLE || p.type == 4 || p.station == kNoStation) continue;
    if (p.sumpDepth == 0 || p.sumpLevelValue == 0) continue;
    double bottom = 0.0;
    if (!ManholeBottom(index, p, bottom)) continue;
    if (p.outflowLevel != 0.0 && p.inflowLevel != 0.0 && p.inflowLevel < p.outflowLevel) bottom = p.inflowLevel;
    const double sump = bottom - p.sumpDepth / 1000.0;
    AddManholeLevelMark(out, p.sumpLevelValue, p.station, p.diameter * 0.0005, x0, y0, sump, sump, p.sumpDepth);
  }
}

void CZelvarView::BuildInflowDimensions(const SKLADBA_STOKY_SCHEMA& s, int index, double x0, double y0) {
  auto& out = m_sludgePitDims[1];
  out.clear();
  ProfileQueries& q = ModelQueries();
  ForEachJoiningList(s, ResolveSewerIndex(index), [&](const SKLADBA_SACHTA& p, const CArray<SKLADBA_ZAVISLOST>& joining) {
    // A tank has no diameter: its marks stand on its station line.
    const double r = p.kind == KIND_MANHOLE ? p.diameter * 0.0005 : 0.0;
    for (std::size_t k = 0; k < joining.size() && k < 5; ++k) {
      if (p.indexes[k] == 0) continue;
      const SKLADBA_SACHTA* other = PointOf(joining[k]);
      double inflow = 0.0, bottom = 0.0;
      if (!other || !q.GetPipeInvertLevelAt(joining[k].sewer, other->station + 0.001, inflow)) continue;
      if (!ManholeBottom(index, p, bottom)) continue;
      AddManholeLevelMark(out, p.indexes[k], p.station, r, x0, y0, inflow, bottom,
                          platform::ClampToInt((inflow - bottom) * 1000.0));
    }
  });
}

void CZelvarView::BuildConnectionLevelDimensions(const SKLADBA_STOKY_SCHEMA& s, int index, double x0, double y0) {
  auto& out = m_sludgePitDims[2];
  out.clear();
  for (const auto& p : *s.points) {
    if (p.kind != KIND_MANHOLE || p.type == 4 || p.station == kNoStation || p.elevationValue == 0) continue;
    double cover = 0.0, line = 0.0;
    bool lineFound = false;
    if (!ManholeCoverLevel(index, p, cover, line, lineFound) || !lineFound) continue;
    AddManholeLevelMark(out, p.elevationValue, p.station, p.diameter * 0.0005, x0, y0, cover, line,
                        platform::ClampToInt((cover - line) * 1000.0));
  }
}

void CZelvarView::DrawLevelMarks(ScreenDevice* dc, CArray<SKLADBA_KOTY_KALOJEMU>& marks) {
  DrawEach(dc, marks, [&](auto& m) {
    if (m.position >= 1 && m.position <= 8) DrawLeaderLabel(dc, m.mark, LAYER_OBJEKTY_L, LAYER_OBJEKTY_T);
    else if (m.position >= 9) DrawFigure(dc, m.figure);
  });
}

void CZelvarView::DrawSumpDimensions(ScreenDevice* dc) { DrawLevelMarks(dc, m_sludgePitDims[0]); }
void CZelvarView::DrawInflowDimensions(ScreenDevice* dc) { DrawLevelMarks(dc, m_sludgePitDims[1]); }
void CZelvarView::DrawConnectionLevelDimensions(ScreenDevice* dc) { DrawLevelMarks(dc, m_sludgePitDims[2]); }
