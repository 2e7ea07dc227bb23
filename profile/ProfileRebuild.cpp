// The profile rebuild: the order of the steps, the extent and the scales, the HTU and UT
// stretches and the datum planes.
#include <algorithm>
#include <cmath>

#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "profile/ProfileQueries.h"
#include "profile/ProfileView.h"

namespace {

// More datum steps than this along one sewer can only come from nonsensical levels.
constexpr std::size_t kMaxDatumPlanes = 10000;

}  // namespace

bool CZelvarView::TakeSewer(int index, SKLADBA_STOKY_SCHEMA& out, bool quiet) const {
  if (index == -1) {
    int selected = -1;
    const bool found = quiet ? theApp.GetSelectedSewerQuiet(out, selected) : theApp.GetSelectedSewer(out, selected);
    return found && out.HasLists();
  }
  if (index < 0 || index >= static_cast<int>(theApp.m_sewers.size())) return false;
  out = theApp.m_sewers[static_cast<std::size_t>(index)];
  return out.HasLists();
}

double CZelvarView::H() const { return theApp.m_programParams.m_lowTextHeight; }

SKLADBA_RADKU_TABULKY& CZelvarView::Band(int slot) {
  switch (slot) {
    case 0: return m_bandCadastre;
    case 1: return m_bandParcels;
    case 2: return m_bandSurfaces;
    case 3: return m_bandDistances;
    case 4: return m_bandPipe;
    case 5: return m_bandSlope;
    case 6: return m_bandBedding;
    case 7: return m_bandCapacity;
    default: return m_bandFlow;
  }
}

int CZelvarView::RebuildProfile(int index) {
  m_shown.Invalidate();
  theApp.FillSewerCombos();
  SKLADBA_STOKY_SCHEMA sewer;
  if (!TakeSewer(index, sewer, true)) return 0;

  ComputeHydraulics(sewer, index);
  const double h = H();
  m_tableRight = 0.0;
  m_charWidth = h * theApp.m_programParams.m_textWidthFactor;
  ShowSewerWarnings();
  m_manholes.clear();
  BuildGradingStretches(sewer);
  if (index == -1) Invalidate();

  if (!ComputeExtent(sewer, m_xMin, m_xMax)) return 0;
  m_drawing = sewer.drawing;
  // A scale of 0 (a damaged block) would put the whole profile at infinity.
  const int scaleH = sewer.drawing.m_scaleH > 0 ? sewer.drawing.m_scaleH : 200;
  const int scaleV = sewer.drawing.m_scaleV > 0 ? sewer.drawing.m_scaleV : 100;
  m_drawing.m_scaleH = scaleH;
  m_drawing.m_scaleV = scaleV;
  m_yCursor = 5.0;
  m_kx = 1000.0 / scaleH;
  m_ky = 1000.0 / scaleV;
  m_xOrigin = 80.0 - m_kx * m_xMin;
  const double x0 = m_xOrigin;

  if (!m_keepExtent || index == -1) {
    m_footnotes.clear();
    m_crossingRows.clear();
  }

  // Pipe bands, bottom up.
  for (int slot : {8, 7, 6, 5, 4}) BuildStretchBand(Band(slot), slot, x0, m_yCursor, index);
  const double pipeBandsTop = m_yCursor;

  // Station bands, top down.
  const double sheet = theApp.m_programParams.m_sheetHeight;
  m_yCursor = sheet - 15.0 - 1.5 * h;
  for (int slot : {0, 1, 2, 3}) BuildStationBand(Band(slot), slot, x0, m_yCursor, index);

  // The lower edge of the station bands: the names of the manholes hang below it, the routing
  // sketches below them; the labels of the objects reach up to it.
  const double topLimit = m_yCursor;
  double labelBlock = 0.0;
  BuildManholeLabels(sewer, x0, topLimit, labelBlock);
  BuildManholeRouting(sewer, index, x0, topLimit, labelBlock);
  BuildConnectionRouting(sewer, x0, topLimit, labelBlock);

  // Datum planes.
  SKLADBA_STOKY_SCHEMA work = sewer;
  if (work.drawing.m_lineSpread == 0) work.drawing.m_lineSpread = 1;
  m_datumPlanes.clear();
  if (!work.route->empty()) BuildDatumPlanesOnTerrain(work);
  if (m_datumPlanes.empty()) BuildDatumPlanesOnHtu(work);
  if (m_datumPlanes.empty()) BuildDatumPlanesOnUt(work);

  m_yCursor = pipeBandsTop + 0.5 * h;
  BuildHectometreRow(x0, m_yCursor);
  const double yBase = m_yCursor;
  BuildStationLabels(x0, yBase, work);

  BuildLevelTexts(x0, m_yCursor, yBase, index);
  PlaceDatumPlaneTexts(x0, m_yCursor);
  BuildTerrainLine(x0, yBase, index);
  BuildHtuLine(x0, yBase, index);
  BuildUtLine(x0, yBase, index);

  double legendBottom = 0.0;
  BuildLegend(m_drawing, legendBottom, yBase);
  BuildLineTypeLegend(work, legendBottom);

  BuildManholes(work, index, x0, yBase);
  BuildPipes(work, index, x0, yBase);
  BuildObjects(work, index, x0, yBase, topLimit);
  BuildParallelRuns(work, x0, yBase);
  BuildHorizontalDimensions(work, x0);
  BuildVerticalDimensions(work, x0, yBase);
  BuildFreeLabels(work, index, x0, yBase);
  BuildSleeves(work, index, x0, yBase);
  BuildSurfaceReinstatement(work, index, x0, yBase);

  m_heading = sewer.heading;

  BuildJunctionEllipses(work, index, x0, yBase);
  BuildSumpDimensions(work, index, x0, yBase);
  BuildInflowDimensions(work, index, x0, yBase);
  BuildConnectionLevelDimensions(work, index, x0, yBase);
  BuildProtectionZones(work, index, x0, yBase);

  double tx = (m_xMax - m_xMin) * m_kx + 80.0 + 5.0 * h;
  double ty = sheet - 15.0 - 3.0 * h;
  LayoutExplanationTable(tx, ty, m_tableCursor);
  if (!m_footnotes.empty()) ty -= 1.5 * h;
  LayoutCrossingTable(tx, ty, m_tableCursor);

  UpdateScrollSizes();
  return 0;
}

// ---------------------------------------------------------------- extent

bool CZelvarView::ComputeExtent(const SKLADBA_STOKY_SCHEMA& s, double& first, double& last) const {
  double lo = 1.0e7, hi = -1.0e7;
  auto take = [&](double a, double b) {
    lo = std::min(lo, a);
    hi = std::max(hi, b);
  };
  auto ends = [&](const auto& list) {
    if (!list.empty()) take(StationOf(list.front()), StationOf(list.back()));
  };
  ends(*s.sleeves);
  ends(*s.cadastres);
  if (!s.hdims->empty()) take(s.hdims->front().stationFrom, s.hdims->back().stationTo);
  ends(*s.crossings);
  ends(*s.parcels);
  ends(*s.labels);
  ends(*s.surfaces);
  ends(*s.route);
  if (!s.points->empty()) {
    if (s.points->front().station != kNoStation) lo = std::min(lo, s.points->front().station);
    if (s.points->back().station != kNoStation) hi = std::max(hi, s.points->back().station);
  }
  for (const auto& run : *s.parallels) {
    for (int v = 0; v < run.VertexCount(); ++v) take(run.vertices[v].station, run.vertices[v].station);
  }
  if (lo < 1.0e7 && hi > -1.0e7) {
    first = lo;
    last = hi;
    return true;
  }
  first = last = 0.0;
  return false;
}

// ---------------------------------------------------------------- HTU and UT stretches

void CZelvarView::BuildGradingStretches(const SKLADBA_STOKY_SCHEMA& s) {
  auto build = [&](std::vector<SKLADBA_ZK_USEKU>& out, char16_t SKLADBA_TRASA::*mark) {
    out.clear();
    const auto& route = *s.route;
    std::size_t i = 0;
    while (i < route.size()) {
      if (route[i].*mark != u'Z') {
        ++i;
        continue;
      }
      std::size_t k = i + 1;
      while (k < route.size() && route[k].*mark != u'K') ++k;
      if (k < route.size()) {
        out.push_back({route[i].station, route[k].station});
        i = k + 1;
      } else {
        ++i;
      }
    }
  };
  build(theApp.m_htuSegments, &SKLADBA_TRASA::htuMark);
  build(theApp.m_utSegments, &SKLADBA_TRASA::utMark);
}

// ---------------------------------------------------------------- datum planes

void CZelvarView::BuildDatumPlanes(const std::vector<std::pair<double, double>>& pts, const DrawingParams& drawing) {
  if (pts.empty()) return;
  // A spread below 1 m cannot move the datum plane towards the terrain: every step would
  // leave it where it was (or push it away), and the walk over a pair would never end.
  double step = drawing.m_datumStep, spread = std::max(1.0, static_cast<double>(drawing.m_lineSpread));
  // The step and the spread are metres at the vertical scale 1:100: at any other scale the datum
  // follows the scale, so that the terrain keeps its height on the sheet (at 1:50 a step of 15 m
  // would put it 300 mm above the datum, off the sheet).
  if (drawing.m_scaleV > 0) {
    const double k = drawing.m_scaleV / 100.0;
    step *= k;
    spread *= k;
  }
  double level = std::floor(pts[0].second) - step;
  m_datumPlanes.push_back({level, level, pts[0].first, 0.0, 0.0, {}});
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    const auto& [ps, pt] = pts[i];
    const auto& [qs, qt] = pts[i + 1];
    for (;;) {
      const double upper = level + step + spread, lower = level + step - spread;
      double next = 0.0, crossing = 0.0;
      if (qt > upper) {
        next = level + spread;
        crossing = upper;
      } else if (qt < lower) {
        next = level - spread;
        crossing = lower;
      } else {
        break;
      }
      // A crossing level of 0 or below cannot be placed: the examination of this pair ends
      // here (it used to be repeated for ever).
      if (crossing <= 0.0 || qt == pt) break;
      const double station = ps + (crossing - pt) * (qs - ps) / (qt - pt);
      m_datumPlanes.push_back({level, next, station, 0.0, 0.0, {}});
      level = next;
      if (m_datumPlanes.size() >= kMaxDatumPlanes) return;
    }
  }
}

void CZelvarView::BuildDatumPlanesOnTerrain(const SKLADBA_STOKY_SCHEMA& s) {
  std::vector<std::pair<double, double>> pts;
  for (const auto& p : *s.route)
    if (p.terrain != 0.0) pts.emplace_back(p.station, p.terrain);
  BuildDatumPlanes(pts, s.drawing);
}

namespace {

bool InStretch(const std::vector<SKLADBA_ZK_USEKU>& stretches, double station) {
  for (const auto& z : stretches)
    if (z.start <= station && station <= z.end) return true;
  return false;
}

}  // namespace

void CZelvarView::BuildDatumPlanesOnHtu(const SKLADBA_STOKY_SCHEMA& s) {
  std::vector<std::pair<double, double>> pts;
  for (const auto& p : *s.route)
    if (p.htu != 0.0 && InStretch(theApp.m_htuSegments, p.station)) pts.emplace_back(p.station, p.htu);
  BuildDatumPlanes(pts, s.drawing);
}

void CZelvarView::BuildDatumPlanesOnUt(const SKLADBA_STOKY_SCHEMA& s) {
  std::vector<std::pair<double, double>> pts;
  for (const auto& p : *s.route)
    if (p.ut != 0.0 && InStretch(theApp.m_utSegments, p.station)) pts.emplace_back(p.station, p.ut);
  BuildDatumPlanes(pts, s.drawing);
}

bool CZelvarView::FindDatumPlane(double s, double& left, double& right) const {
  const std::size_t n = m_datumPlanes.size();
  if (n == 0) return false;
  if (s < m_datumPlanes.front().station) {
    left = right = m_datumPlanes.front().levelBefore;
    return true;
  }
  if (s > m_datumPlanes.back().station) {
    left = right = m_datumPlanes.back().level;
    return true;
  }
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const auto& a = m_datumPlanes[i];
    const auto& b = m_datumPlanes[i + 1];
    if (s == a.station) {
      left = a.levelBefore;
      right = a.level;
      return true;
    }
    if (s > a.station && s < b.station) {
      left = a.level;
      right = b.levelBefore;
      return true;
    }
    if (s == b.station) {
      left = b.levelBefore;
      right = b.level;
      return true;
    }
  }
  left = m_datumPlanes.front().levelBefore;
  right = m_datumPlanes.front().level;
  return true;
}
