#include "app/SewerEdit.h"

#include <algorithm>
#include <utility>

#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"

namespace {

const char* const kMsgBeyondContinuation =
    "Šachta by ležela za připojením navazující rovné stoky,\n(viz. panel Schéma).";

bool HasCoordinates(const SKLADBA_TRASA& r) { return r.y != 0.0 || r.x != 0.0 || r.z != 0.0; }

double TankLength(const SKLADBA_SACHTA& p) {
  return p.kind == KIND_TANK ? p.tankE + p.tankF + p.tankG : 0.0;
}

char16_t SwapZK(char16_t mark) { return mark == u'Z' ? u'K' : mark == u'K' ? u'Z' : mark; }

// The order of a mirrored list: the records without a station keep their place in front, the
// others come in reverse order (their mirrored stations then ascend).
template <class T>
std::vector<std::size_t> MirroredOrder(const CArray<T>& list) {
  std::vector<std::size_t> order;
  order.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].station == kNoStation) order.push_back(i);
  for (std::size_t i = list.size(); i-- > 0;)
    if (list[i].station != kNoStation) order.push_back(i);
  return order;
}

template <class T>
void Reverse(CArray<T>& list) { std::reverse(list.begin(), list.end()); }

// Cadastral areas, parcels and surfaces: an entry ends its stretch, so the texts move one entry on.
void MirrorStretchEnds(CArray<SKLADBA_KATASTR>& list, double length) {
  const CArray<SKLADBA_KATASTR> old = list;
  list.clear();
  const std::size_t n = old.size();
  if (n == 0) return;
  if (n == 1) {
    if (length - old[0].station >= 0.01) {
      auto empty = ZeroRecord<SKLADBA_KATASTR>();
      empty.station = length - old[0].station;
      list.push_back(empty);
    }
  } else {
    for (std::size_t k = n - 1; k >= 1; --k) {
      auto e = old[k];
      e.station = length - old[k - 1].station;
      list.push_back(e);
    }
  }
  auto first = old[0];
  first.station = length;
  list.push_back(first);
}

}  // namespace

void MirrorPointRecord(SKLADBA_SACHTA& point) {
  const double angle = platform::AtoF(platform::FixedTextUtf8(point.angle));
  if (angle != 0.0) platform::SetFixedText(point.angle, platform::StrFormat("%.1f", 360.0 - angle));
  if (point.directionAngle != 0.0) point.directionAngle = 360.0 - point.directionAngle;
  switch (point.symbol) {
    case 2: point.symbol = 3; break;
    case 3: point.symbol = 2; break;
    case 5: point.symbol = 6; break;
    case 6: point.symbol = 5; break;
    default: break;
  }
  switch (point.connectionType) {
    case 1: point.connectionType = 2; break;
    case 2: point.connectionType = 1; break;
    case 4: point.connectionType = 5; break;
    case 5: point.connectionType = 4; break;
    default: break;
  }
}

int CZelvarApp::CheckManholeAgainstConnection(platform::Window* owner, double station) {
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!GetSelectedSewer(sewer, s)) return 0;
  if (!sewer.points || sewer.points->empty()) return 1;
  const int last = static_cast<int>(sewer.points->size()) - 1;
  std::vector<int> below;
  if (CollectSewersBelowJunction(m_sewers, s, last, below, 0) == 0) return 1;
  const double lastStation = sewer.points->back().station;
  for (int i : below) {
    if (m_sewers[static_cast<std::size_t>(i)].joinSide == 0 && station > lastStation) {
      platform::MessageBox(kMsgBeyondContinuation, {}, platform::MB_OK);
      return 0;
    }
  }
  return 1;
}

bool CZelvarApp::InterpolateRouteCoordinates(int sewer, double station, double& y, double& x, double& z) {
  SKLADBA_STOKY_SCHEMA record;
  if (sewer == -1) {
    if (!GetSelectedSewer(record, sewer)) return false;
  } else if (sewer < 0 || static_cast<std::size_t>(sewer) >= m_sewers.size()) {
    return false;
  } else {
    record = m_sewers[static_cast<std::size_t>(sewer)];
  }
  if (!record.route) return false;
  const auto& route = *record.route;
  auto take = [&](const SKLADBA_TRASA& r) {
    y = r.y;
    x = r.x;
    z = r.z;
    return true;
  };
  const SKLADBA_TRASA* previous = nullptr;
  for (std::size_t i = route.size(); i-- > 0;) {
    const auto& r = route[i];
    if (!HasCoordinates(r)) continue;
    if (r.station == station) return take(r);
    if (r.station < station) {
      previous = &r;
      break;
    }
  }
  const SKLADBA_TRASA* next = nullptr;
  for (const auto& r : route) {
    if (!HasCoordinates(r)) continue;
    if (r.station == station) return take(r);
    if (r.station > station) {
      next = &r;
      break;
    }
  }
  if (!previous || !next) return false;
  const double f = (station - previous->station) / (next->station - previous->station);
  y = previous->y + (next->y - previous->y) * f;
  x = previous->x + (next->x - previous->x) * f;
  z = previous->z + (next->z - previous->z) * f;
  return true;
}

bool CZelvarApp::CanMirrorSewer(const SewerArray& sewers, int sewer) {
  if (sewer < 0 || static_cast<std::size_t>(sewer) >= sewers.size()) return false;
  const auto& record = sewers[static_cast<std::size_t>(sewer)];
  const int points = record.points ? static_cast<int>(record.points->size()) : 0;
  std::vector<int> children;
  for (int j = 0; j < points; ++j) {
    CollectChildSewers(sewers, sewer, j, children);
    for (int c : children) {
      const auto& child = sewers[static_cast<std::size_t>(c)];
      const std::size_t childPoints = child.points ? child.points->size() : 0;
      const std::size_t childRoute = child.route ? child.route->size() : 0;
      if (childPoints > 2 || childRoute > 1) return false;
    }
  }
  return true;
}

void CZelvarApp::MirrorSewer(SKLADBA_STOKY_SCHEMA& record) {
  if (!record.HasLists() || record.points->empty()) return;
  double length = record.points->back().station;
  if (!record.route->empty() && record.route->back().station > length) length = record.route->back().station;
  MirrorSewerAbout(record, length);
}

void CZelvarApp::MirrorSewerAbout(SKLADBA_STOKY_SCHEMA& record, double length) {
  if (!record.HasLists()) return;
  auto mirror = [length](double station) { return length - station; };

  // 1 route points
  {
    const CArray<SKLADBA_TRASA> old = *record.route;
    auto& list = *record.route;
    list.clear();
    for (std::size_t i : MirroredOrder(old)) {
      auto r = old[i];
      if (r.station != kNoStation) r.station = mirror(r.station);
      r.htuMark = SwapZK(r.htuMark);
      r.utMark = SwapZK(r.utMark);
      list.push_back(r);
    }
  }
  // 2 points; remember where each one went for the sewers hanging on them
  std::vector<int> newIndexOf(record.points->size(), -1);
  {
    const CArray<SKLADBA_SACHTA> old = *record.points;
    auto& list = *record.points;
    list.clear();
    for (std::size_t i : MirroredOrder(old)) {
      auto p = old[i];
      MirrorPointRecord(p);
      if (p.station != kNoStation) p.station = mirror(p.station) - TankLength(p);
      std::swap(p.tankA, p.tankD);
      std::swap(p.tankB, p.tankC);
      std::swap(p.tankE, p.tankG);
      std::swap(p.tankH, p.tankJ);
      std::swap(p.tankI, p.tankK);
      newIndexOf[i] = static_cast<int>(list.size());
      list.push_back(p);
    }
  }
  // 3 parallel runs
  Reverse(*record.parallels);
  for (auto& run : *record.parallels) {
    const int n = run.VertexCount();
    std::reverse(run.vertices, run.vertices + n);
    for (int k = 0; k < n; ++k) run.vertices[k].station = mirror(run.vertices[k].station);
  }
  // 4, 5, 6 cadastral areas, parcels, surfaces
  MirrorStretchEnds(*record.cadastres, length);
  MirrorStretchEnds(*record.parcels, length);
  MirrorStretchEnds(*record.surfaces, length);
  // 7 crossings
  Reverse(*record.crossings);
  for (auto& c : *record.crossings) {
    c.station = mirror(c.station);
    if (c.shape == 2) c.shape = 3;
    else if (c.shape == 3) c.shape = 2;
  }
  // 8 sleeves: each now starts at its former end
  Reverse(*record.sleeves);
  for (auto& s : *record.sleeves) s.station = mirror(s.station) - s.length;
  // 9 horizontal dimensions
  Reverse(*record.hdims);
  for (auto& d : *record.hdims) {
    d.stationFrom = mirror(d.stationFrom);
    d.stationTo = mirror(d.stationTo);
  }
  // 10 labels
  Reverse(*record.labels);
  for (auto& l : *record.labels) l.station = mirror(l.station);
  // 11 surface reinstatement
  Reverse(*record.reinstatements);
  for (auto& r : *record.reinstatements) {
    const double from = r.stationFrom;
    r.stationFrom = mirror(r.stationTo);
    r.stationTo = mirror(from);
  }
  // 12 vertical dimensions
  Reverse(*record.vdims);
  for (auto& d : *record.vdims) d.station = mirror(d.station);
  // 13, 14 reserve
  Reverse(*record.reserveA);
  for (auto& r : *record.reserveA) r.value0 = mirror(r.value0);
  Reverse(*record.reserveB);
  for (auto& r : *record.reserveB) r.value0 = mirror(r.value0);

  // The sewers hanging on the mirrored sewer: found by the record's own point list, which the
  // model's record shares.
  int self = -1;
  for (std::size_t i = 0; i < m_sewers.size(); ++i)
    if (m_sewers[i].points == record.points) self = static_cast<int>(i);
  if (self < 0) return;
  for (std::size_t i = 0; i < m_sewers.size(); ++i) {
    auto& child = m_sewers[i];
    if (static_cast<int>(i) == self || child.parentSewer != self || child.parentPoint < 0 ||
        static_cast<std::size_t>(child.parentPoint) >= newIndexOf.size())
      continue;
    if (child.points)
      for (auto& p : *child.points) MirrorPointRecord(p);
    child.parentPoint = newIndexOf[static_cast<std::size_t>(child.parentPoint)];
  }
}
