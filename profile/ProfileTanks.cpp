// Tanks in section (walls, slabs, access shafts and their level marks) and house connections as
// the cross-section of their pipe with its height above the sewer's invert. Both are built in the
// manholes' pass over the points.
#include <cmath>

#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "profile/DrawingArrays.h"
#include "profile/ProfileQueries.h"
#include "profile/ProfileView.h"

namespace {

// Walls, slabs and shaft walls of a tank are 0.2 m thick.
constexpr double kTankWall = 0.2;

char ShaftLine(int32_t choice) { return choice == 1 ? 'H' : choice == 2 ? 'U' : 'T'; }

}  // namespace

// ---------------------------------------------------------------- tanks

void CZelvarView::BuildTank(int index, const SKLADBA_SACHTA& t, double x0, double y0) {
  ProfileQueries& q = ModelQueries();
  const double s = t.station;
  const double A = t.tankA, B = t.tankB, C = t.tankC, D = t.tankD, E = t.tankE, F = t.tankF, G = t.tankG;
  const double length = E + F + G;
  double datum = 0, datumRight = 0;
  if (!FindDatumPlane(s, datum, datumRight)) return;
  double O = t.outflowLevel, N = t.inflowLevel;
  if (O == 0.0 && !q.InterpolateLevel(index, s, 'P', O)) return;
  if (N == 0.0 && !q.InterpolateLevel(index, s + length, 'P', N)) return;
  if (A + B == 0.0 || C + D == 0.0 || length == 0.0) return;

  // The walls slope through the outflow and the inflow point.
  const double p = B != 0.0 ? G / B : 0.0, r = C != 0.0 ? E / C : 0.0;
  const double w = kTankWall;
  auto P = [&](double station, double level) { return SKLADBA_BODU_2D{x0 + m_kx * station, PaperY(y0, level, datum)}; };
  const double leftHead = s - A * p, rightHead = s + length + D * r;
  _SKLADBA_NADRZE_ tank;
  SetQuad(tank.leftWall, P(s + G - w, O - B), P(s + G, O - B), P(leftHead - w, O + A), P(leftHead, O + A));
  SetQuad(tank.rightWall, P(s + F + G, N - C), P(s + F + G + w, N - C), P(rightHead, N + D), P(rightHead + w, N + D));
  SetQuad(tank.bottomSlab, P(s + G - w + w * p, O - B - w), P(s + F + G + w - w * r, N - C - w), P(s + G - w, O - B),
          P(s + F + G + w, N - C));
  if (t.generateRoof != 0) {
    tank.roofPresent = 1;
    SetQuad(tank.roofSlab, P(leftHead - w, O + A), P(rightHead + w, N + D), P(leftHead - w - w * p, O + A + w),
            P(rightHead + w + w * r, N + D + w));
    // The shaft walls stand on the underside of the roof, taken as the straight line between
    // the roof's two lower corners (a sloping roof as well as a level one).
    const double roofFrom = leftHead - w, roofTo = rightHead + w;
    auto roof = [&](double station) {
      if (roofTo == roofFrom) return O + A;
      return O + A + (N + D - O - A) * (station - roofFrom) / (roofTo - roofFrom);
    };
    const char line = ShaftLine(t.inletExtension);
    // One shaft from `a` to `b`: a wall either side, each rising from the roof to the line.
    auto shaft = [&](double a, double b, SKLADBA_BODU_2D (&walls)[2][4]) {
      double topLeft = 0, topRight = 0;
      if (!q.InterpolateLevel(index, a - w / 2, line, topLeft) || !q.InterpolateLevel(index, b + w / 2, line, topRight))
        return false;
      SetQuad(walls[0], P(a - w, roof(a - w)), P(a, roof(a)), P(a - w, topLeft), P(a, topLeft));
      SetQuad(walls[1], P(b, roof(b)), P(b + w, roof(b + w)), P(b, topRight), P(b + w, topRight));
      return true;
    };
    if (t.tankI != 0.0) tank.firstShaftPresent = shaft(s + t.tankH, s + t.tankH + t.tankI, tank.firstShaft);
    if (t.tankK != 0.0)
      tank.secondShaftPresent = shaft(s + length - t.tankJ - t.tankK, s + length - t.tankJ, tank.secondShaft);
  }

  // Level marks: the heads and the feet of the walls, on their outer edges.
  const struct {
    double station, level;
  } marks[4] = {{leftHead - w, O + A}, {rightHead + w, N + D}, {s + G - w, O - B}, {s + F + G + w, N - C}};
  for (int k = 0; k < 4; ++k) {
    const int position = t.levelMarkPositions[k];
    if (position < 1 || position > 8) continue;
    SKLADBA_VP& mark = tank.marks[k];
    mark.text1 = platform::StrFormat("%.2f", marks[k].level);
    const SKLADBA_BODU_2D anchor = P(marks[k].station, marks[k].level);
    BuildLeaderLabel(mark, position - 1, anchor.x, anchor.y);
    tank.markPresent[k] = 1;
  }
  m_tanks.push_back(tank);
}

void CZelvarView::DrawTanks(ScreenDevice* dc) {
  auto quad = [&](const SKLADBA_BODU_2D (&q)[4]) {
    PutCorners(q);
    m_entity.DrawQuad(dc, LAYER_OBJEKTY_L);
  };
  DrawEach(dc, m_tanks, [&](auto& t) {
    quad(t.leftWall);
    quad(t.rightWall);
    quad(t.bottomSlab);
    if (t.roofPresent) {
      quad(t.roofSlab);
      for (auto [present, walls] : {std::pair{t.firstShaftPresent, &t.firstShaft}, {t.secondShaftPresent, &t.secondShaft}}) {
        if (!present) continue;
        quad((*walls)[0]);
        quad((*walls)[1]);
      }
    }
    for (int k : {2, 3, 0, 1})
      if (t.markPresent[k]) DrawLeaderLabel(dc, t.marks[k], LAYER_OBJEKTY_L, LAYER_OBJEKTY_T);
  });
}

// ---------------------------------------------------------------- house connections

void CZelvarView::BuildConnection(const SKLADBA_STOKY_SCHEMA& s, int index, std::size_t i, double x0, double y0) {
  const SKLADBA_SACHTA& p = (*s.points)[i];
  const int type = p.connectionType;
  if (theApp.m_programParams.m_hideConnections && (type == 0 || type == 1 || type == 2 || type == 6)) return;
  ProfileQueries& q = ModelQueries();
  const double st = p.station;
  double invert = 0, datum = 0, datumRight = 0;
  if (!q.GetPipeInvertLevelAt(index, st, invert) || !FindDatumPlane(st, datum, datumRight)) return;

  double radius = 0, centre = 0;
  bool fromParent = false;
  // The first point of a joined sewer is its junction: the pipe drawn there is the parent's.
  const int sewer = ResolveSewerIndex(index);
  int parentSewer = -1, parentPoint = -1;
  if (i == 0 && sewer > 0 && CZelvarApp::GetParentLinks(theApp.m_sewers, sewer, parentSewer, parentPoint)) {
    const double at = (*theApp.m_sewers[static_cast<std::size_t>(parentSewer)].points)[static_cast<std::size_t>(parentPoint)].station;
    int dn = 0;
    double parentInvert = 0;
    if (q.GetPipeDnAt(parentSewer, at, dn) && q.GetPipeInvertLevelAt(parentSewer, at, parentInvert)) {
      radius = dn / 2000.0;
      centre = parentInvert + radius;
      fromParent = true;
    }
  }
  if (!fromParent) {
    radius = p.connectionDn / 2000.0;
    centre = p.connectionInflowLevel != 0.0 ? p.connectionInflowLevel + radius : invert + p.inflowHeight / 1000.0 + radius;
  }

  _SKLADBA_PRIPOJKY_ c;
  const double x = x0 + m_kx * st;
  if (radius > 0.0) {
    c.ellipsePresent = 1;
    c.ellipseX = x;
    c.ellipseY = PaperY(y0, centre, datum);
    c.ellipseRx = m_kx * radius;
    c.ellipseRy = m_ky * radius;
  }
  int height = p.inflowHeight;
  if (p.connectionInflowLevel != 0.0) height = platform::ClampToInt((p.connectionInflowLevel - invert) * 1000.0 + 0.5);
  // Positions 0 to 3 stand beside the connection; 4 puts the height into its label instead.
  if (height > 1 && p.dimensionPosition >= 0 && p.dimensionPosition <= 3) {
    BuildDimensionFigure(c.figure, p.dimensionPosition, x, PaperY(y0, invert, datum), height);
    c.figurePresent = 1;
  }
  m_connections.push_back(c);
}

void CZelvarView::DrawConnections(ScreenDevice* dc) {
  DrawEach(dc, m_connections, [&](auto& c) {
    if (c.ellipsePresent) {
      PutPoint(c.ellipseX, c.ellipseY);
      g_drawX[1] = c.ellipseRx;
      g_drawX[2] = c.ellipseRy;
      m_entity.DrawEllipse(dc, LAYER_OBJEKTY_L);
    }
    if (c.figurePresent) DrawFigure(dc, c.figure);
  });
}
