#include "app/LevelQueries.h"

#include <cmath>

#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"

namespace {

// The record of a query: the given sewer, or the selected one for -1 (with the selection
// message when there is none). Null when there is no such sewer or it has no lists.
const SKLADBA_STOKY_SCHEMA* Resolve(CZelvarApp& app, int& sewer) {
  if (sewer == -1) {
    SKLADBA_STOKY_SCHEMA copy;
    if (!app.GetSelectedSewer(copy, sewer)) return nullptr;
  }
  if (sewer < 0 || static_cast<std::size_t>(sewer) >= app.m_sewers.size()) return nullptr;
  const auto* record = &app.m_sewers[static_cast<std::size_t>(sewer)];
  return record->HasLists() ? record : nullptr;
}

bool ManholeLike(const SKLADBA_SACHTA& p) {
  return (p.kind == KIND_MANHOLE || p.kind == KIND_TANK) && p.station != kNoStation;
}

double TankEnd(const SKLADBA_SACHTA& p) { return p.station + p.tankE + p.tankF + p.tankG; }

// The pipe bottom where the reach towards lower stations leaves a point.
double UpperValue(const SKLADBA_SACHTA& p) {
  return p.kind == KIND_TANK && p.outflowLevel == 0.0 ? p.inflowLevel : p.outflowLevel;
}

// The pipe bottom where the reach from higher stations enters a point.
double LowerValue(const SKLADBA_SACHTA& p) {
  if (p.kind == KIND_TANK) return p.inflowLevel == 0.0 ? p.outflowLevel : p.inflowLevel;
  return p.inflowLevel > 0.0 ? p.inflowLevel : p.outflowLevel;
}

// The start of the pipe that continues upstream of a point: a tank's end, else its station.
double LowerStation(const SKLADBA_SACHTA& p) { return p.kind == KIND_TANK ? TankEnd(p) : p.station; }

// The scan of a terrain or grading line for the station x, begun at the route point `from` with
// the stretch flags as they stand there (0 and none set: the whole scan).
bool InterpolateTerrainLine(const CArray<SKLADBA_TRASA>& route, char16_t line, double x, double& out,
                            std::size_t from = 0, bool htu = false, bool ut = false) {
  auto value = [&](const SKLADBA_TRASA& r) {
    if (line == u'H' && htu) return r.htu;
    if (line == u'U' && ut) return r.ut;
    return r.terrain;
  };
  const std::size_t n = route.size();
  for (std::size_t i = from; i < n; ++i) {
    const auto& r = route[i];
    if (x >= r.station) {
      if (r.htuMark == u'Z') htu = true;
      if (r.utMark == u'Z') ut = true;
    }
    const double v = value(r);
    if (std::fabs(r.station - x) < kStationTolerance && v > 0.0) {
      out = v;
      return true;
    }
    if (r.station > x && v > 0.0) {
      // The lower point, with the flags as they stand at the upper point.
      for (std::size_t k = i; k-- > 0;) {
        const auto& l = route[k];
        const double lv = value(l);
        if (l.station < x && lv > 0.0) {
          out = InterpolateLinear(l.station, lv, r.station, v, x);
          return true;
        }
      }
      return false;
    }
    // A 'K' point still belongs to its stretch: its value was taken before the flag is cleared.
    if (r.htuMark == u'K') htu = false;
    if (r.utMark == u'K') ut = false;
  }
  return false;
}

bool InterpolatePipeLine(const CArray<SKLADBA_SACHTA>& points, double x, double& out) {
  const std::size_t n = points.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto& upper = points[i];
    if (!ManholeLike(upper)) continue;
    const double l2 = UpperValue(upper);
    if (std::fabs(upper.station - x) < kStationTolerance && l2 > 0.0) {
      out = l2;
      return true;
    }
    if (!(upper.station > x && l2 > 0.0)) continue;
    for (std::size_t k = i + 1; k-- > 0;) {
      const auto& lower = points[k];
      if (!ManholeLike(lower)) continue;
      const double s1 = LowerStation(lower);
      const double l1 = LowerValue(lower);
      if (std::fabs(s1 - x) < kPipeEndTolerance && l1 > 0.0) {
        out = l1;
        return true;
      }
      if (x > s1 && l1 > 0.0) {
        out = InterpolateLinear(s1, l1, upper.station, l2, x);
        return true;
      }
    }
    return false;
  }
  return false;
}

// The query lies on a tank (inclusive: from its station to its tank end; strict: inside them).
bool OnTank(const CArray<SKLADBA_SACHTA>& points, double x, bool inclusive) {
  for (const auto& p : points) {
    if (p.kind != KIND_TANK) continue;
    if (p.station > x) break;
    const double end = TankEnd(p);
    if (inclusive ? (x >= p.station && x <= end) : (x > p.station && x < end)) return true;
  }
  return false;
}

// The value of the reach that contains the station: the last manhole-like point at or beyond
// it, or the last one of all. Null when there are fewer than two points or none is manhole-like.
const SKLADBA_SACHTA* ReachPoint(const CArray<SKLADBA_SACHTA>& points, double x) {
  if (points.size() < 2) return nullptr;
  const SKLADBA_SACHTA* candidate = nullptr;
  for (const auto& p : points) {
    if (!ManholeLike(p)) continue;
    candidate = &p;
    if (p.station >= x) break;
  }
  return candidate;
}

// The end of the reach at a station of a sewer (-1: the selected one), or null.
const SKLADBA_SACHTA* ReachPointAt(CZelvarApp& app, int sewer, double station) {
  const auto* record = Resolve(app, sewer);
  return record ? ReachPoint(*record->points, station) : nullptr;
}

bool EntryInForce(const CArray<SKLADBA_KATASTR>* list, double x, SKLADBA_KATASTR& entry) {
  if (!list) return false;
  for (const auto& e : *list) {
    if (e.station > x) {
      entry = e;
      return true;
    }
  }
  return false;
}

char16_t LineOfCode(int code) {
  switch (code) {
    case 0: return u'T';
    case 1: return u'H';
    case 2: return u'U';
    case 3: return u'P';
    default: return 0;
  }
}

const char* const kMsgNoStation = "Nejdříve je třeba zadat staničení.";
const char* const kMsgLineFailed[] = {
    "Interpolace na linii T se nezdařila.\nZadejte niveletu nadmořskou výškou.",
    "Interpolace na linii HTU se nezdařila.\nZadejte niveletu nadmořskou výškou.",
    "Interpolace na linii UT se nezdařila.\nZadejte niveletu nadmořskou výškou.",
};
const char* const kMsgPipeBottomFailed =
    "Interpolace na linii dna potrubí se nezdařila.\nZadejte niveletu nadmořskou výškou.";
const char* const kMsgPipeFailed = "Interpolace na linii potrubí se nezdařila.\nZadejte niveletu nadmořskou výškou.";
const char* const kMsgCoverNotAltitude =
    "Kóta poklopu není zadána nadmořskou výškou.\nZadání hloubkou nelze provést.";

enum class Reference { Line, PipeLine, Cover };

bool AddLineLevel(CZelvarApp& app, double station, double& value, int code, Reference kind) {
  if (station == kNoStation) {
    platform::MessageBox(kMsgNoStation);
    return false;
  }
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!app.GetSelectedSewer(sewer, s)) return false;
  if (code < 0 || code > 3) return true;
  if (code == 3 && kind == Reference::Cover) {
    if (!sewer.points) return false;
    bool found = false;
    double cover = 0.0;
    for (const auto& p : *sewer.points) {
      if (p.station != station) continue;
      const double c = platform::AtoF(platform::CommaToPoint(platform::FixedTextUtf8(p.coverLevel)));
      if (!(c > 0.0)) {
        platform::MessageBox(kMsgCoverNotAltitude);
        return false;
      }
      cover = c;
      found = true;
    }
    if (!found) return false;
    value += cover;
    return true;
  }
  double level = 0.0;
  if (!app.InterpolateLevel(s, LineOfCode(code), station, level)) {
    platform::MessageBox(code < 3 ? kMsgLineFailed[code]
                                  : kind == Reference::PipeLine ? kMsgPipeFailed : kMsgPipeBottomFailed);
    return false;
  }
  value += level;
  return true;
}

}  // namespace

bool CZelvarApp::InterpolateLevel(int sewer, char16_t line, double station, double& level) {
  level = 0.0;
  const auto* record = Resolve(*this, sewer);
  if (!record) return false;
  switch (line) {
    case u'T': case u'H': case u'U': return InterpolateTerrainLine(*record->route, line, station, level);
    case u'P': return InterpolatePipeLine(*record->points, station, level);
    default: return false;
  }
}

bool CZelvarApp::InterpolateLevel(int sewer, char16_t line, double station, double& level, LineLevelScan& scan) {
  if (line != u'T' && line != u'H' && line != u'U') return InterpolateLevel(sewer, line, station, level);
  level = 0.0;
  const auto* record = Resolve(*this, sewer);
  if (!record) return false;
  const CArray<SKLADBA_TRASA>& route = *record->route;
  // Another line, or a station below the last one (or not a number): from the start again.
  if (scan.route != &route || scan.line != line || !(station >= scan.station)) scan = {&route, line};
  scan.station = station;
  const bool found = InterpolateTerrainLine(route, line, station, level, scan.next, scan.htu, scan.ut);
  // The points at or below the station and at least the tolerance from it stop no scan of this
  // station or a higher one (each is below it and never within the tolerance of it), and set
  // their flags as in every such scan: later scans begin after them.
  for (; scan.next < route.size(); ++scan.next) {
    const SKLADBA_TRASA& r = route[scan.next];
    if (!(r.station <= station) || std::fabs(r.station - station) < kStationTolerance) break;
    if (r.htuMark == u'Z') scan.htu = true;
    if (r.utMark == u'Z') scan.ut = true;
    if (r.htuMark == u'K') scan.htu = false;
    if (r.utMark == u'K') scan.ut = false;
  }
  return found;
}

bool CZelvarApp::GetPipeInvertLevelAt(int sewer, double station, double& level) {
  if (station == kNoStation) return false;
  if (!Resolve(*this, sewer)) return false;
  CArray<SKLADBA_ZDP> walk{{sewer, station, 0.0}};
  while (StepTowardsOutlet(walk)) {
  }
  if (walk.size() == 1) {
    if (walk[0].level == 0.0) return false;
    level = walk[0].level;
    return true;
  }
  if (walk.back().level == 0.0) return false;
  // Carry the level back from the sewer that has a pipe there to the sewer of the query.
  for (std::size_t k = walk.size() - 1; k >= 1; --k) {
    const SKLADBA_ZDP& resolved = walk[k];
    SKLADBA_ZDP& child = walk[k - 1];
    const auto& parentPoints = *m_sewers[static_cast<std::size_t>(resolved.sewer)].points;
    double junction = resolved.level;
    for (const auto& p : parentPoints) {
      if (p.kind == KIND_CONNECTION && p.station == resolved.station) {
        junction = p.connectionInflowLevel != 0.0 ? p.connectionInflowLevel : resolved.level + p.inflowHeight * 0.001;
        break;
      }
    }
    if (child.sewer < 0 || static_cast<std::size_t>(child.sewer) >= m_sewers.size()) return false;
    const auto& childPoints = *m_sewers[static_cast<std::size_t>(child.sewer)].points;
    if (childPoints.empty()) return false;
    const double start = childPoints.front().station;
    if (start == child.station) {
      child.level = junction;
      continue;
    }
    const SKLADBA_SACHTA* next = nullptr;
    for (const auto& p : childPoints) {
      const double l = p.outflowLevel != 0.0 ? p.outflowLevel : p.inflowLevel;
      if (p.station > child.station && l != 0.0) {
        next = &p;
        break;
      }
    }
    // A point at the start itself gives no span to interpolate over.
    if (!next || next->station == start) return false;
    const double l = next->outflowLevel != 0.0 ? next->outflowLevel : next->inflowLevel;
    child.level = InterpolateLinear(start, junction, next->station, l, child.station);
  }
  level = walk[0].level;
  return true;
}

bool CZelvarApp::GetPipeSlopeAt(int sewer, double station, double& slopePercent) {
  const auto* record = Resolve(*this, sewer);
  if (!record) return false;
  const auto& points = *record->points;
  if (OnTank(points, station, true)) return false;
  std::size_t upper = points.size();
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (ManholeLike(points[i]) && points[i].station >= station && points[i].outflowLevel > 0.0) {
      upper = i;
      break;
    }
  }
  if (upper == points.size()) return false;
  const double s2 = points[upper].station;
  const double l2 = points[upper].outflowLevel;
  double s1 = 0.0, l1 = 0.0;
  bool lower = false;
  for (std::size_t k = upper; k-- > 0;) {
    const auto& p = points[k];
    if (!ManholeLike(p) || !(p.station < station)) continue;
    const double l = p.inflowLevel > 0.0 ? p.inflowLevel : p.outflowLevel;
    if (l > 0.0) {
      s1 = LowerStation(p);
      l1 = l;
      lower = true;
      break;
    }
  }
  if (!lower) {
    // A side sewer that starts at a house connection: the pipe there comes from its parent.
    const auto& first = points.front();
    if (first.kind != KIND_CONNECTION || first.station == kNoStation) return false;
    const double at = first.station;
    if (!GetPipeInvertLevelAt(sewer, at, l1)) return false;
    s1 = at;
  }
  if (s2 == s1) return false;
  slopePercent = (l2 - l1) / (s2 - s1) * 100.0;
  return true;
}

bool CZelvarApp::GetSectionLength(int sewer, double station, double& length) {
  const auto* record = Resolve(*this, sewer);
  if (!record) return false;
  const auto& points = *record->points;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!ManholeLike(points[i]) || points[i].station < station) continue;
    for (std::size_t k = i + 1; k-- > 0;) {
      if (ManholeLike(points[k]) && points[k].station < station) {
        length = points[i].station - points[k].station;
        return true;
      }
    }
    return false;
  }
  return false;
}

bool CZelvarApp::GetBeddingThicknessAt(int sewer, double station, double& metres) {
  metres = 0.0;
  const auto* record = Resolve(*this, sewer);
  if (!record) return false;
  const auto& points = *record->points;
  if (OnTank(points, station, false)) return false;
  if (points.size() < 2) return false;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const auto& p = points[i];
    if (p.kind != KIND_CONNECTION && p.station != kNoStation && p.station >= station) {
      metres = p.beddingThickness;
      return true;
    }
  }
  return false;
}

bool CZelvarApp::GetPipeDnAt(int sewer, double station, int& dn) {
  dn = 0;
  const auto* p = ReachPointAt(*this, sewer, station);
  if (!p || p->dn <= 0) return false;
  dn = p->dn;
  return true;
}

bool CZelvarApp::GetPipeWallThicknessAt(int sewer, double station, double& metres) {
  metres = 0.0;
  const auto* p = ReachPointAt(*this, sewer, station);
  if (!p || p->pipeWall <= 0) return false;
  metres = p->pipeWall * 0.001;
  return true;
}

bool CZelvarApp::GetPipeMaterialAt(int sewer, double station, std::string& material) {
  material.clear();
  const auto* p = ReachPointAt(*this, sewer, station);
  if (!p) return false;
  material = platform::FixedTextUtf8(p->material);
  return !material.empty();
}

bool CZelvarApp::GetManholeNameAt(int sewer, double station, std::string& name) {
  name.clear();
  const auto* p = ReachPointAt(*this, sewer, station);
  if (!p) return false;
  name = platform::FixedTextUtf8(p->name);
  return !name.empty();
}

bool CZelvarApp::GetSleeveDnAt(int sewer, double station, int& dn) {
  const auto* record = Resolve(*this, sewer);
  if (!record) return false;
  for (const auto& s : *record->sleeves) {
    if (s.station <= station && station <= s.station + s.length) {
      dn = s.dn;
      return true;
    }
  }
  return false;
}

bool CZelvarApp::GetCadastreEntryAt(int sewer, double station, SKLADBA_KATASTR& entry) const {
  if (sewer < 0 || static_cast<std::size_t>(sewer) >= m_sewers.size()) return false;
  return EntryInForce(m_sewers[static_cast<std::size_t>(sewer)].cadastres.get(), station, entry);
}

bool CZelvarApp::GetParcelEntryAt(int sewer, double station, SKLADBA_KATASTR& entry) const {
  if (sewer < 0 || static_cast<std::size_t>(sewer) >= m_sewers.size()) return false;
  return EntryInForce(m_sewers[static_cast<std::size_t>(sewer)].parcels.get(), station, entry);
}

bool CZelvarApp::GetSurfaceEntryAt(int sewer, double station, SKLADBA_KATASTR& entry) const {
  if (sewer < 0 || static_cast<std::size_t>(sewer) >= m_sewers.size()) return false;
  return EntryInForce(m_sewers[static_cast<std::size_t>(sewer)].surfaces.get(), station, entry);
}

namespace {

// The reference level of a depth: 0 T, 1 HTU, 2 UT, 3 the lowest of the three that exist.
// Any other reference names no line and fails.
bool ReferenceLevel(CZelvarApp& app, int sewer, int reference, double station, double& level) {
  switch (reference) {
    case 0: return app.InterpolateLevel(sewer, u'T', station, level);
    case 1: return app.InterpolateLevel(sewer, u'H', station, level);
    case 2: return app.InterpolateLevel(sewer, u'U', station, level);
    case 3: {
      double lowest = kNoLowestLevel;
      for (char16_t line : {u'T', u'H', u'U'}) {
        double l = 0.0;
        if (app.InterpolateLevel(sewer, line, station, l) && l < lowest) lowest = l;
      }
      if (lowest >= kNoLowestLevel) return false;
      level = lowest;
      return true;
    }
    default: return false;
  }
}

}  // namespace

bool CZelvarApp::GetTrenchDepthAt(int sewer, double station, double& depth) {
  const auto* record = Resolve(*this, sewer);
  if (!record) return false;
  const int reference = record->drawing.m_trenchDepthRef;
  double invert = 0.0, top = 0.0;
  if (!GetPipeInvertLevelAt(sewer, station, invert)) return false;
  if (!ReferenceLevel(*this, sewer, reference, station, top)) return false;
  double bedding = 0.0, wall = 0.0;
  if (!GetBeddingThicknessAt(sewer, station, bedding)) bedding = 0.0;
  if (!GetPipeWallThicknessAt(sewer, station, wall)) wall = 0.0;
  depth = top - invert + bedding + wall;
  return true;
}

bool CZelvarApp::GetPipeBottomDepthAt(int sewer, double station, double& depth) {
  const auto* record = Resolve(*this, sewer);
  if (!record) return false;
  const int reference = record->drawing.m_pipeDepthRef;
  double invert = 0.0, top = 0.0;
  if (!GetPipeInvertLevelAt(sewer, station, invert)) return false;
  if (reference < 10 || !ReferenceLevel(*this, sewer, reference - 10, station, top)) return false;
  depth = top - invert;
  return true;
}

bool CZelvarApp::AddReferenceLevel(platform::Window*, double station, double& value, int lineCode) {
  return AddLineLevel(*this, station, value, lineCode, Reference::Line);
}

bool CZelvarApp::AddReferenceLevelPipe(platform::Window*, double station, double& value, int lineCode) {
  return AddLineLevel(*this, station, value, lineCode, Reference::PipeLine);
}

bool CZelvarApp::ParseManholeLevelInput(platform::Window*, double station, double& value, int lineCode) {
  return AddLineLevel(*this, station, value, lineCode, Reference::Cover);
}
