// Collection of the 3D drawing's working lists from one sewer: the bodies on its axis, the tanks,
// the crossings and the three terrain lines, the placing of elements without setting-out
// coordinates, the orientation of the bodies, and the check of the stationing against the plan.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"
#include "scheme/Dwg3D.h"

namespace {

using SACHTA3D = CSchemaDwg3D::SKLADBA_SACHTY_3D;
using TRASA3D = CSchemaDwg3D::SKLADBA_TRASY_3D;

// The stationing and the plan may disagree by this much between neighbouring elements (m).
constexpr double kStationingTolerance = 0.05;
// Plan positions closer than this are one position: no direction and no slope between them (m).
constexpr double kCoincident = 1e-6;

// Names and texts as the drawing takes them: Windows-1250, at most 159 bytes.
template <std::size_t N>
std::string DrawingText(const char16_t (&text)[N]) {
  std::string bytes = platform::Utf16ToCp1250(platform::FixedText(text));
  if (bytes.size() > 159) bytes.resize(159);
  return bytes;
}

// A point has setting-out coordinates when both are set; the first is the plan X.
template <class T>
bool HasCoordinates(const T& r) {
  return r.y != 0.0 && r.x != 0.0;
}

// The level of a line, 0 where it has none.
double LineLevel(int sewer, char16_t letter, double station) {
  double level = 0.0;
  return theApp.InterpolateLevel(sewer, letter, station, level) ? level : 0.0;
}

// The same, one of a run of stations along the line (of any order, fastest when rising).
double LineLevel(int sewer, char16_t letter, double station, CZelvarApp::LineLevelScan& scan) {
  double level = 0.0;
  return theApp.InterpolateLevel(sewer, letter, station, level, scan) ? level : 0.0;
}

// The cover of a manhole: its cover level text, an altitude or a height against its reference
// line ("+1.5", "-0,3"), or with an empty text the reference line itself.
bool CoverLevel(const SKLADBA_SACHTA& p, int sewer, double& top) {
  const std::string text = platform::Trim(platform::CommaToPoint(platform::FixedTextUtf8(p.coverLevel)));
  if (!text.empty() && text[0] != '+' && text[0] != '-') {
    top = platform::AtoF(text);
    return true;
  }
  double line = 0.0;
  if (!theApp.InterpolateLevel(sewer, p.elevationLine, p.station, line)) return false;
  top = text.empty() ? line : line + platform::AtoF(text);
  return true;
}

// The record of a manhole at a plan position; false when its cover or its pipe levels cannot be
// found.
bool ManholeRecord(const SKLADBA_SACHTA& p, int sewer, int point, double x, double y, SACHTA3D& r) {
  r = SACHTA3D{};
  r.radius = p.type == 4 ? 0.0005 : p.diameter * 0.0005;
  if (!CoverLevel(p, sewer, r.top)) return false;
  double lower = 0.0;
  if (p.outflowLevel != 0.0) {
    r.outflow = p.outflowLevel;
    r.inflow = p.inflowLevel != 0.0 ? p.inflowLevel : p.outflowLevel;
    lower = p.inflowLevel != 0.0 && p.inflowLevel < p.outflowLevel ? p.inflowLevel : p.outflowLevel;
  } else {
    double level = 0.0;
    if (!theApp.InterpolateLevel(sewer, u'P', p.station, level) &&
        !theApp.GetPipeInvertLevelAt(sewer, p.station, level))
      return false;
    r.outflow = r.inflow = lower = level;
  }
  r.bottom = lower - p.sumpDepth * 0.001;
  r.sewer = sewer;
  r.point = point;
  r.x = x;
  r.y = y;
  r.type = p.type;
  r.kind = KIND_MANHOLE;
  r.name = DrawingText(p.name);
  r.station = p.station;
  return true;
}

// The record of the house connection that starts a sewer: its reference line on top, the pipe
// invert (raised by `raise`) everywhere below.
bool ConnectionRecord(const SKLADBA_SACHTA& p, int sewer, double x, double y, double raise, SACHTA3D& r) {
  r = SACHTA3D{};
  double level = 0.0;
  if (!theApp.InterpolateLevel(sewer, p.elevationLine, p.station, r.top) ||
      !theApp.GetPipeInvertLevelAt(sewer, p.station, level))
    return false;
  r.bottom = r.outflow = r.inflow = level + raise;
  r.radius = 0.001;
  r.sewer = sewer;
  r.point = 0;
  r.x = x;
  r.y = y;
  r.type = p.type;
  r.kind = KIND_CONNECTION;
  r.name = DrawingText(p.name);
  r.station = p.station;
  return true;
}

// Scanning from the end, the last record whose station is lower; from the start, the first whose
// station is higher.
template <class List>
int PrevBelow(const List& list, double station) {
  for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
    if (list[static_cast<std::size_t>(i)].station < station) return i;
  return -1;
}
template <class List>
int NextAbove(const List& list, double station) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].station > station) return static_cast<int>(i);
  return -1;
}

// Linear interpolation of the plan position by station between two records.
template <class R>
void InterpolateBetween(const R& a, const R& b, double station, double& x, double& y) {
  const double t = (station - a.station) / (b.station - a.station);
  x = a.x + (b.x - a.x) * t;
  y = a.y + (b.y - a.y) * t;
}

// A point of the terrain line ('T') or of a grading line ('H', 'U') at a plan position: the
// line's level at the station, and the stretch mark that a route point carries for it.
TRASA3D LinePoint(double x, double y, int sewer, char16_t letter, double station, CZelvarApp::LineLevelScan& scan,
                  char16_t mark = 0) {
  TRASA3D t;
  t.x = x;
  t.y = y;
  t.level = LineLevel(sewer, letter, station, scan);
  t.station = station;
  t.mark = mark;
  return t;
}

char16_t MarkOf(const SKLADBA_TRASA& r, char16_t letter) {
  return letter == u'H' ? r.htuMark : letter == u'U' ? r.utMark : char16_t{0};
}

template <class List>
void StableSortByStation3D(List& list) {
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.station < b.station; });
}

double PlanDistance(double ax, double ay, double bx, double by) {
  return std::sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay));
}

}  // namespace

// ---------------------------------------------------------------- bodies on the axis

void CSchemaDwg3D::CollectManholes3D(const SKLADBA_STOKY_SCHEMA& sewer, int index, ManholeList& manholes) {
  if (!sewer.points) return;
  const auto& points = *sewer.points;
  for (std::size_t k = 0; k < points.size(); ++k) {
    const SKLADBA_SACHTA& p = points[k];
    if (!HasCoordinates(p)) continue;
    SACHTA3D r;
    if (p.kind == KIND_MANHOLE) {
      if (ManholeRecord(p, index, static_cast<int>(k), p.y, p.x, r)) manholes.push_back(r);
    } else if (p.kind == KIND_CONNECTION && k == 0) {
      if (ConnectionRecord(p, index, p.y, p.x, 0.0, r)) manholes.push_back(r);
    }
  }
}

void CSchemaDwg3D::SortManholes3D(ManholeList& manholes) { StableSortByStation3D(manholes); }

void CSchemaDwg3D::PlaceUncoordinatedObjects3D(const SKLADBA_STOKY_SCHEMA& sewer, int index, ManholeList& manholes) {
  if (!sewer.points) return;
  const auto& points = *sewer.points;
  for (std::size_t k = 0; k < points.size(); ++k) {
    const SKLADBA_SACHTA& p = points[k];
    if (HasCoordinates(p)) continue;
    const bool manhole = p.kind == KIND_MANHOLE;
    const bool startConnection = p.kind == KIND_CONNECTION && k == 0;
    if (!manhole && !startConnection) continue;
    const int prev = PrevBelow(manholes, p.station);
    if (prev < 0) continue;
    const int next = NextAbove(manholes, p.station);
    const auto& a = manholes[static_cast<std::size_t>(prev)];
    double x = 0.0, y = 0.0;
    int insertAt = 0;
    if (next >= 0) {
      InterpolateBetween(a, manholes[static_cast<std::size_t>(next)], p.station, x, y);
      insertAt = next;
    } else {
      // Beyond the last placed body only manholes, continuing the line of the two before.
      if (!manhole) continue;
      const int q = PrevBelow(manholes, a.station - 0.001);
      if (q < 0) continue;
      const auto& b = manholes[static_cast<std::size_t>(q)];
      x = a.x + (a.x - b.x) / (a.station - b.station) * (p.station - a.station);
      y = a.y + (a.y - b.y) / (a.station - b.station) * (p.station - a.station);
      insertAt = prev + 1;
    }
    SACHTA3D r;
    const bool made = manhole ? ManholeRecord(p, index, static_cast<int>(k), x, y, r)
                              : ConnectionRecord(p, index, x, y, p.inflowHeight * 0.001, r);
    if (made) manholes.insert(manholes.begin() + insertAt, r);
  }
}

// ---------------------------------------------------------------- tanks

void CSchemaDwg3D::CollectTanks3D(const SKLADBA_STOKY_SCHEMA& sewer, int index, ManholeList& manholes,
                                  TankList& tanks) {
  if (!sewer.points || sewer.points->empty()) return;
  const auto& points = *sewer.points;
  const double lastStation = points.back().station;
  for (std::size_t k = 0; k < points.size(); ++k) {
    const SKLADBA_SACHTA& p = points[k];
    if (p.kind != KIND_TANK) continue;
    const double s = p.station;
    double end = s + p.tankE + p.tankF + p.tankG;
    if (end == s) end = s + 0.001;

    double startX = 0.0, startY = 0.0;
    if (HasCoordinates(p)) {
      startX = p.y;
      startY = p.x;
    } else if (!InterpolatePlanPosition3D(manholes, s, startX, startY)) {
      continue;
    }
    // Levels not entered are the pipe bottom at the tank's two ends.
    double outflow = p.outflowLevel;
    if (outflow == 0.0 && !theApp.InterpolateLevel(index, u'P', s, outflow)) continue;
    double inflow = p.inflowLevel;
    if (inflow == 0.0 && !theApp.InterpolateLevel(index, u'P', s + p.tankF, inflow)) continue;
    double pipeStart = 0.0;
    if (!theApp.InterpolateLevel(index, u'P', s, pipeStart)) continue;

    SACHTA3D start;
    start.sewer = index;
    start.point = static_cast<int32_t>(k);
    start.x = startX;
    start.y = startY;
    start.bottom = outflow - p.tankB;
    start.top = outflow + p.tankA;
    start.outflow = start.inflow = pipeStart;
    start.radius = 0.005;
    start.type = p.tankType;
    start.kind = KIND_TANK;
    start.name = DrawingText(p.name);
    start.station = s;
    manholes.push_back(start);
    SortManholes3D(manholes);

    double endX = 0.0, endY = 0.0;
    if (end > lastStation) {
      double angle = 0.0;
      if (!FindReachDirection3D(manholes, angle, lastStation - 0.01)) continue;
      endX = startX + (end - s) * std::cos(angle);
      endY = startY + (end - s) * std::sin(angle);
    } else if (!InterpolatePlanPosition3D(manholes, end, endX, endY)) {
      continue;
    }
    double pipeEnd = 0.0;
    if (!theApp.InterpolateLevel(index, u'P', s + p.tankF, pipeEnd)) pipeEnd = pipeStart;

    SACHTA3D finish = start;
    finish.x = endX;
    finish.y = endY;
    finish.bottom = inflow - p.tankC;
    finish.top = inflow + p.tankD;
    finish.outflow = finish.inflow = pipeEnd;
    finish.station = end;
    manholes.push_back(finish);
    SortManholes3D(manholes);

    SKLADBA_NADRZE_3D t;
    t.sewer = index;
    t.point = static_cast<int32_t>(k);
    t.startX = startX;
    t.startY = startY;
    t.endX = endX;
    t.endY = endY;
    t.bottom = start.bottom;
    t.top = start.top;
    t.pipeStart = pipeStart;
    t.pipeEnd = pipeEnd;
    t.name = start.name;
    t.station = s;
    t.direction = AngleOfVector(endX - startX, endY - startY);
    t.type = p.tankType;
    t.roof = p.generateRoof;
    t.entranceLine = p.inletExtension;
    t.a = p.tankA;
    t.b = p.tankB;
    t.c = p.tankC;
    t.d = p.tankD;
    t.e = p.tankE;
    t.f = p.tankF;
    t.g = p.tankG;
    t.h = p.tankH;
    t.i = p.tankI;
    t.width = p.tankWidth;
    t.j = p.tankJ;
    t.k = p.tankK;
    tanks.push_back(t);
  }
}

// ---------------------------------------------------------------- orientation

void CSchemaDwg3D::OrientManholes3D(ManholeList& manholes) {
  const std::size_t n = manholes.size();
  if (n < 2) return;
  // Two bodies at one plan position have no reach between them: the later one keeps the
  // direction of the reach before (the first ones take the first reach's, as the first body
  // always does), and the slope between them is 0, as after the last body.
  std::vector<bool> hasDirection(n, false);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    SACHTA3D& a = manholes[i];
    SACHTA3D& b = manholes[i + 1];
    const double distance = PlanDistance(a.x, a.y, b.x, b.y);
    if (distance < kCoincident) {
      a.slopeAngle = 0.0;
      continue;
    }
    b.direction = AngleOfVector(b.y - a.y, b.x - a.x);
    hasDirection[i + 1] = true;
    a.slopeAngle = std::atan((b.outflow - a.inflow) / distance);
  }
  for (std::size_t i = 1; i < n; ++i)
    if (!hasDirection[i] && hasDirection[i - 1]) {
      manholes[i].direction = manholes[i - 1].direction;
      hasDirection[i] = true;
    }
  std::size_t first = 1;
  while (first < n && !hasDirection[first]) ++first;
  if (first == n) return;  // every body at one position: no direction at all
  for (std::size_t i = 0; i < first; ++i) manholes[i].direction = manholes[first].direction;
}

bool CSchemaDwg3D::InterpolatePlanPosition3D(const ManholeList& manholes, double station, double& x, double& y) {
  const int prev = PrevBelow(manholes, station);
  const int next = NextAbove(manholes, station);
  if (prev < 0 || next < 0) return false;
  InterpolateBetween(manholes[static_cast<std::size_t>(prev)], manholes[static_cast<std::size_t>(next)], station, x, y);
  return true;
}

// The direction of the reach in its full quadrant: a reach running towards lower plan X points
// that way (an arctangent of the ratio alone would turn it round).
bool CSchemaDwg3D::FindReachDirection3D(const ManholeList& manholes, double& angle, double station) {
  for (std::size_t i = 0; i + 1 < manholes.size(); ++i) {
    const SACHTA3D& a = manholes[i];
    const SACHTA3D& b = manholes[i + 1];
    if (a.station <= station && station <= b.station) {
      angle = AngleOfVector(b.x - a.x, b.y - a.y);
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------- crossings

void CSchemaDwg3D::CollectCrossings3D(const SKLADBA_STOKY_SCHEMA& sewer, int index, const ManholeList& manholes,
                                      CrossingList& crossings) {
  if (!sewer.crossings) return;
  for (const SKLADBA_KRIZENI& c : *sewer.crossings) {
    SKLADBA_KRIZENI_3D r;
    // A level floating with a line that has no value here counts as no level: the crossing goes
    // up to the highest line.
    if (!theApp.ParseLevelInput(c.station, c.level, index, r.level)) r.level = 0.0;
    r.text = DrawingText(c.text);
    if (!FindReachDirection3D(manholes, r.direction, c.station)) continue;
    if (HasCoordinates(c)) {
      r.x = c.y;
      r.y = c.x;
    } else if (!InterpolatePlanPosition3D(manholes, c.station, r.x, r.y)) {
      continue;
    }
    r.top = std::max({LineLevel(index, u'T', c.station), LineLevel(index, u'U', c.station),
                      LineLevel(index, u'H', c.station)});
    if (r.level == 0.0) r.level = r.top;
    r.station = c.station;
    r.width = c.dn;
    r.height = c.height;
    r.shape = c.shape;
    crossings.push_back(r);
  }
}

// ---------------------------------------------------------------- terrain lines

void CSchemaDwg3D::CollectTerrainLine3D(const SKLADBA_STOKY_SCHEMA& sewer, int index, LineList& line) {
  CollectGradingLine3D(sewer, index, line, u'T');
}

void CSchemaDwg3D::CollectGradingLine3D(const SKLADBA_STOKY_SCHEMA& sewer, int index, LineList& line,
                                        char16_t letter) {
  if (!sewer.route) return;
  CZelvarApp::LineLevelScan scan;
  for (const SKLADBA_TRASA& r : *sewer.route) {
    if (HasCoordinates(r)) line.push_back(LinePoint(r.y, r.x, index, letter, r.station, scan, MarkOf(r, letter)));
  }
}

void CSchemaDwg3D::AddManholeStationsToLine3D(LineList& line, const ManholeList& manholes, char16_t letter,
                                              int index) {
  CZelvarApp::LineLevelScan scan;
  for (const SACHTA3D& m : manholes) {
    const bool present =
        std::any_of(line.begin(), line.end(), [&](const TRASA3D& t) { return t.station == m.station; });
    if (!present) line.push_back(LinePoint(m.x, m.y, index, letter, m.station, scan));
  }
  StableSortByStation3D(line);
}

void CSchemaDwg3D::PlaceUncoordinatedTerrainPoints3D(const SKLADBA_STOKY_SCHEMA& sewer, int index, LineList& line) {
  PlaceUncoordinatedLinePoints3D(sewer, index, line, u'T');
}

void CSchemaDwg3D::PlaceUncoordinatedLinePoints3D(const SKLADBA_STOKY_SCHEMA& sewer, int index, LineList& line,
                                                  char16_t letter) {
  if (!sewer.route) return;
  CZelvarApp::LineLevelScan scan;
  for (const SKLADBA_TRASA& r : *sewer.route) {
    if (HasCoordinates(r)) continue;
    const int prev = PrevBelow(line, r.station);
    const int next = NextAbove(line, r.station);
    if (prev < 0 || next < 0) continue;
    double x = 0.0, y = 0.0;
    InterpolateBetween(line[static_cast<std::size_t>(prev)], line[static_cast<std::size_t>(next)], r.station, x, y);
    line.insert(line.begin() + next, LinePoint(x, y, index, letter, r.station, scan, MarkOf(r, letter)));
  }
}

// ---------------------------------------------------------------- stationing check

std::string CSchemaDwg3D::StationingMismatches(const ManholeList& manholes, const TankList& tanks,
                                               const CrossingList& crossings, const LineList& terrain,
                                               const LineList& htu, const LineList& ut) {
  CArray<SKLADBA_KONTROLY_STANICENI> entries;
  for (const auto& m : manholes) entries.push_back({m.station, m.x, m.y});
  for (const auto& t : tanks) entries.push_back({t.station, t.startX, t.startY});
  for (const auto& c : crossings) entries.push_back({c.station, c.x, c.y});
  for (const LineList* line : {&terrain, &htu, &ut})
    for (const auto& p : *line) entries.push_back({p.station, p.x, p.y});
  StableSortByStation3D(entries);
  std::string list;
  for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
    const auto& p = entries[i];
    const auto& q = entries[i + 1];
    const double d = PlanDistance(p.x, p.y, q.x, q.y);
    if (std::fabs(d - (q.station - p.station)) > kStationingTolerance) list += platform::StrFormat("%.3f, ", q.station);
  }
  return list;
}

bool CSchemaDwg3D::CheckStationingAgainstCoordinates(const ManholeList& manholes, const TankList& tanks,
                                                     const CrossingList& crossings, const LineList& terrain,
                                                     const LineList& htu, const LineList& ut) {
  const std::string list = StationingMismatches(manholes, tanks, crossings, terrain, htu, ut);
  if (list.empty()) return true;
  const std::string text = platform::StrFormat(
      "Zde neodpovídají vytyčovací souřadnice poloze staničení:\n%s\nProveďte opravu pomocí nástroje: "
      "Pomůcky / Oprava vytyčovacích souřadnic.\nChcete pokračovat?",
      list.c_str());
  return platform::MessageBox(text, "Informace", platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES;
}

// ---------------------------------------------------------------- one sewer

bool CSchemaDwg3D::CollectSewer3D(const SKLADBA_STOKY_SCHEMA& sewer, int index, SewerLists& lists) {
  lists = SewerLists{};
  CollectManholes3D(sewer, index, lists.manholes);
  if (lists.manholes.empty()) return false;
  SortManholes3D(lists.manholes);
  PlaceUncoordinatedObjects3D(sewer, index, lists.manholes);
  CollectTanks3D(sewer, index, lists.manholes, lists.tanks);
  OrientManholes3D(lists.manholes);
  CollectCrossings3D(sewer, index, lists.manholes, lists.crossings);
  CollectTerrainLine3D(sewer, index, lists.terrain);
  AddManholeStationsToLine3D(lists.terrain, lists.manholes, u'T', index);
  PlaceUncoordinatedTerrainPoints3D(sewer, index, lists.terrain);
  CollectGradingLine3D(sewer, index, lists.htu, u'H');
  AddManholeStationsToLine3D(lists.htu, lists.manholes, u'H', index);
  PlaceUncoordinatedLinePoints3D(sewer, index, lists.htu, u'H');
  CollectGradingLine3D(sewer, index, lists.ut, u'U');
  AddManholeStationsToLine3D(lists.ut, lists.manholes, u'U', index);
  PlaceUncoordinatedLinePoints3D(sewer, index, lists.ut, u'U');
  return true;
}
