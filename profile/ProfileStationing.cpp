// The stationing row under the profile: hectometre marks on the base line, the vertical
// stationing labels hanging from it, and the level labels of the datum planes.
#include <algorithm>
#include <cmath>

#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "profile/ProfileView.h"

namespace {

// Hectometre marks of one profile at most: 2,000 km of sewer.
constexpr long long kMaxHectometreMarks = 20000;

// Whole hundreds of metres towards zero.
double HundredsTowardZero(double station) {
  return (station > 0 ? std::floor(station / 100.0) : std::ceil(station / 100.0)) * 100.0;
}

}  // namespace

void CZelvarView::BuildHectometreRow(double x0, double& y) {
  m_hectometres.clear();
  m_hectometreLine.clear();
  const ProgramParams& p = theApp.m_programParams;
  const double h = p.m_lowTextHeight, w = p.m_textWidthFactor, tall = p.m_tallTextHeight;
  const double y0 = y;
  const double figures = p.m_stationPrecisionDm == 1 ? 8.0 : 9.0;
  const double yb = y0 + tall + h + figures * 0.6 * h * w;
  y = yb;
  const double firstMark = std::ceil(m_xMin / 100.0), lastMark = std::floor(m_xMax / 100.0);
  // A profile with more marks than any sewer has (only damaged stations give one) gets its row
  // without marks: the rebuild stays a moment's work whatever the file says.
  const bool marked = lastMark - firstMark < kMaxHectometreMarks;
  const long long first = platform::ClampToLongLong(firstMark);
  const long long last = platform::ClampToLongLong(lastMark);
  for (long long k = first; marked && k <= last; ++k) {
    const double s = k * 100.0;
    const double x = x0 + m_kx * s;
    double km = s / 1000.0;
    if (std::fabs(s) < 0.001) km = 0.0;
    m_hectometres.push_back({x, yb, 0.5 * h, x, y0, platform::StrFormat("%.1f", km)});
  }
  const double xa = x0 + m_kx * m_xMin, xb = x0 + m_kx * m_xMax;
  if (m_hectometres.empty()) {
    m_hectometreLine.push_back({xa, yb, xb, yb});
    return;
  }
  const double r = 0.5 * h;
  if (m_hectometres.front().cx - r > xa) m_hectometreLine.push_back({xa, yb, m_hectometres.front().cx - r, yb});
  for (std::size_t i = 0; i + 1 < m_hectometres.size(); ++i)
    m_hectometreLine.push_back({m_hectometres[i].cx + r, yb, m_hectometres[i + 1].cx - r, yb});
  if (xb > m_hectometres.back().cx + r) m_hectometreLine.push_back({m_hectometres.back().cx + r, yb, xb, yb});
}

void CZelvarView::BuildStationLabels(double x0, double yb, const SKLADBA_STOKY_SCHEMA& s) {
  m_stationLabels.clear();
  const ProgramParams& params = theApp.m_programParams;
  auto add = [&](double station, int code = -1, int plane = -1) {
    SKLADBA_STANICENI label;
    label.station = station;
    label.code = code;
    label.planeIndex = plane;
    m_stationLabels.push_back(label);
  };
  for (const auto& p : *s.points) {
    if (p.station == kNoStation) continue;
    if (params.m_hideConnections && p.kind == KIND_CONNECTION &&
        (p.connectionType == 0 || p.connectionType == 1 || p.connectionType == 2 || p.connectionType == 6))
      continue;
    add(p.station);
    if (p.kind == KIND_TANK) add(p.station + p.tankE + p.tankF + p.tankG);
  }
  for (const auto& r : *s.route)
    if (r.vdimMark == 0) add(r.station);
  if (params.m_labelCadastre)
    for (const auto& e : *s.cadastres) add(e.station);
  if (params.m_labelParcels)
    for (const auto& e : *s.parcels) add(e.station);
  if (params.m_labelSurfaces)
    for (const auto& e : *s.surfaces) add(e.station);
  for (const auto& run : *s.parallels)
    for (int k = 0; k < run.VertexCount(); ++k)
      if (run.vertices[k].markPosition == 8) add(run.vertices[k].station);
  for (const auto& c : *s.crossings)
    if (c.noVerticalDims != u'X') add(c.station);
  for (const auto& c : *s.sleeves) {
    add(c.station);
    add(c.station + c.length);
  }
  m_datumStepStations.clear();
  for (std::size_t i = 0; i < m_datumPlanes.size(); ++i) {
    add(m_datumPlanes[i].station, 'R', static_cast<int>(i));
    m_datumStepStations.push_back(m_datumPlanes[i].station);
  }

  HeapSortByStation(m_stationLabels);

  auto forgetStep = [&](double station) {
    const auto it = std::lower_bound(m_datumStepStations.begin(), m_datumStepStations.end(), station);
    if (it != m_datumStepStations.end() && *it == station) m_datumStepStations.erase(it);
  };
  // A datum step close to another label moves onto that label's station. The labels are walked
  // once, the kept ones gathered at the front (a label dropped from the middle of the list one at
  // a time made thousands of labels a quadratic amount of work).
  std::size_t kept = 0;
  for (std::size_t i = 0; i < m_stationLabels.size(); ++i) {
    SKLADBA_STANICENI b = std::move(m_stationLabels[i]);
    if (kept > 0) {
      SKLADBA_STANICENI& a = m_stationLabels[kept - 1];
      if (std::fabs(b.station - a.station) * m_kx < 10.0) {
        if (b.code == 'R') {
          forgetStep(b.station);
          m_datumPlanes[static_cast<std::size_t>(b.planeIndex)].station = a.station;
          continue;
        }
        if (a.code == 'R') {
          forgetStep(a.station);
          m_datumPlanes[static_cast<std::size_t>(a.planeIndex)].station = b.station;
          a = std::move(b);
          continue;
        }
      }
    }
    m_stationLabels[kept++] = std::move(b);
  }
  m_stationLabels.resize(kept);
  // Of labels closer than the stations' precision the first stays.
  const bool dm = params.m_stationPrecisionDm == 1;
  const double near = dm ? 0.09 : 0.009;
  kept = 0;
  for (std::size_t i = 0; i < m_stationLabels.size(); ++i) {
    if (kept > 0 && std::fabs(m_stationLabels[i].station - m_stationLabels[kept - 1].station) < near) continue;
    if (kept != i) m_stationLabels[kept] = std::move(m_stationLabels[i]);
    ++kept;
  }
  m_stationLabels.resize(kept);
  std::erase_if(m_stationLabels, [](const SKLADBA_STANICENI& l) {
    return std::fabs(l.station - HundredsTowardZero(l.station)) < 0.009;
  });

  const double h = params.m_lowTextHeight;
  const double c = m_charWidth;
  for (std::size_t i = 0; i < m_stationLabels.size(); ++i) {
    SKLADBA_STANICENI& l = m_stationLabels[i];
    const double x = x0 + m_kx * l.station;
    l.tickX1 = x;
    l.tickY1 = yb;
    l.tickX2 = i == 0 ? x : std::max(x, m_stationLabels[i - 1].tickX2 + 1.4 * h);
    l.tickY2 = yb - 1.5 * h;
    const double length = (dm ? 3.5 * c : 4.5 * c) + (l.station < 0 ? 0.7 * c : 0.0);
    l.textX = l.tickX2;
    l.textY = l.tickY2 - length;
    l.rect[0] = {l.tickX2, l.textY};
    l.rect[1] = {l.tickX2, l.tickY2};
    l.rect[2] = {l.tickX2 - h, l.tickY2};
    l.rect[3] = {l.tickX2 - h, l.textY};
    l.text = platform::FormatFixed(l.station - HundredsTowardZero(l.station), dm ? 1 : 2);
  }
}

void CZelvarView::PlaceDatumPlaneTexts(double x0, double base) {
  const double w = m_charWidth;
  for (std::size_t i = 0; i < m_datumPlanes.size(); ++i) {
    SKLADBA_ROVINY& plane = m_datumPlanes[i];
    plane.label = platform::StrFormat("%.0f", plane.level);
    const double x = x0 + m_kx * plane.station;
    plane.labelX = i == 0 ? x - w - 0.6 * w * static_cast<double>(plane.label.size()) : x + 0.5 * w;
    plane.labelY = base - 1.8 * w;
  }
}
