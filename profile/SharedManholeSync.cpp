/*
 * Brings the data of points where sewers meet into agreement, logs each correction made to an
 * existing value, and warns about manhole bottoms and pipe crossings that do not fit. Run gathers
 * the candidate points once, then WorklistPass turns them into groups and hands each group of two
 * or more to one step, in most of which group[0] is the source and the rest follow it. Two last
 * steps walk the sewers directly. The steps write straight into theApp.m_sewers and share log,
 * changed, logged and findings_, so their order matters. CZelvarView::SyncSharedManholes starts a
 * run, refreshes the views and passes the log to its window.
 */
#include "profile/SharedManholeSync.h"

#include <algorithm>
#include <cmath>

#include "app/Messages.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "platform/Format.h"
#include "platform/Text.h"
#include "profile/AgentLog.h"
#include "profile/ProfileView.h"

namespace {

// Levels closer than this count as equal (m).
constexpr double kLevelTolerance = 0.001;
// Counted in UTF-16 units, so an accented letter takes one place like any other.
constexpr std::size_t kLabelLength = 15;
// One degree in radians, pi / 180 cut to nine decimals.
constexpr double kDegree = 0.017453292;

// The comparison is strict: a difference of 0.0005 m leaves a level alone, while 0.002 m gets it
// corrected and logged.
bool Differs(double a, double b) { return std::fabs(a - b) > kLevelTolerance; }

std::string Name(const char16_t (&text)[160]) { return platform::FixedTextUtf8(text); }

// The pointer lives only as long as the string. Passing a temporary such as C(Name(...)) works
// inside a StrFormat call because the temporary lasts until the whole statement ends; do not keep
// the pointer in a variable.
const char* C(const std::string& s) { return s.c_str(); }

// A mark of one character as the log shows it (none: nothing).
std::string Mark(char16_t c) { return c == 0 ? std::string() : platform::Utf16ToUtf8(std::u16string(1, c)); }

// Looks at the first unit only, so a text of blanks counts as filled in, although AngleTextValue
// reads it as 0.
bool Empty(const char16_t (&text)[20]) { return text[0] == 0; }

}  // namespace

// Binary search that needs the route in ascending order of station and matches the station
// exactly, without a tolerance. On a miss it returns -1 and low is the index at which to insert:
// for stations 0, 10, 20 and a wanted 15, probe goes 1, then 2, and low ends at 2. An empty route
// gives -1 with low 0 and probe -1.
int FindRoutePointOrInsertIndex(const CArray<SKLADBA_TRASA>& route, double station, int& low, int& high, int& probe) {
  low = 0;
  high = static_cast<int>(route.size()) - 1;
  probe = -1;
  while (low <= high) {
    probe = (low + high) / 2;
    const double s = route[static_cast<std::size_t>(probe)].station;
    if (s == station) return probe;
    if (station > s) low = probe + 1;
    else high = probe - 1;
  }
  return -1;
}

// Cuts or pads the label to a fixed length so that the log columns line up: "A / S1" has 6 units
// and gets 9 blanks. The work is done in UTF-16 because cutting UTF-8 bytes could split an
// accented letter.
std::string MemberLabel(const SKLADBA_STOKY_SCHEMA& sewer, const SKLADBA_SACHTA& point) {
  std::u16string label = platform::Utf8ToUtf16(platform::StrFormat("%s / %s", C(Name(sewer.name)), C(Name(point.name))));
  label.resize(kLabelLength, u' ');
  return platform::Utf16ToUtf8(label);
}

// Reads the number at the start of the text and stops at the first character that does not fit, so
// "-12.5x" gives -12.5, and an empty text gives 0. The text need not end in a zero: each access is
// bounded by the 20 units of the field.
double AngleTextValue(const char16_t (&text)[20]) {
  std::size_t i = 0;
  while (i < 20 && (text[i] == u' ' || text[i] == u'\t')) ++i;
  double sign = 1.0;
  if (i < 20 && (text[i] == u'+' || text[i] == u'-')) sign = text[i++] == u'-' ? -1.0 : 1.0;
  double value = 0.0, scale = 0.0;
  for (; i < 20; ++i) {
    const char16_t c = text[i];
    if (c >= u'0' && c <= u'9') {
      // scale doubles as the flag for "decimal point seen": 0 while whole digits are read, then
      // 0.1, 0.01 and so on. A second point fails the test below and ends the number, so "1.2.3"
      // reads as 1.2.
      if (scale == 0.0) {
        value = value * 10.0 + (c - u'0');
      } else {
        value += (c - u'0') * scale;
        scale *= 0.1;
      }
    } else if (c == u'.' && scale == 0.0) {
      scale = 0.1;
    } else {
      break;
    }
  }
  return sign * value;
}

// Distance from the manhole's centre to the point where the facing edges of two channels meet, d
// degrees apart. With the first channel along the x axis, its edge is y = r1 and the other's edge
// crosses it at x. Two DN 300 pipes at 90 degrees give x = 150 and a distance of about 212; at 30
// degrees it is about 580. The result has the unit of the DNs.
double ChannelMeetDistance(int dnA, int dnB, double d) {
  const double r1 = dnA / 2.0, r2 = dnB / 2.0, theta = d * kDegree;
  const double x = (r1 + r2 / std::cos(theta)) / std::tan(theta);
  return std::sqrt(r1 * r1 + x * x);
}

// ---------------------------------------------------------------- the run

SharedManholeSync::SharedManholeSync(std::function<std::string()> lastLoggedLine, std::vector<std::string>* reported)
    : lastLoggedLine_(std::move(lastLoggedLine)), reported_(reported) {}

// Returns a pointer into the live data, so writing through it changes the document, or null for an
// index out of range or a sewer without points. It stays valid during the steps because they
// insert into routes only, not into the point arrays.
SKLADBA_SACHTA* SharedManholeSync::PointAt(const SKLADBA_ZAVISLOST& e) {
  auto& sewers = theApp.m_sewers;
  if (e.sewer < 0 || static_cast<std::size_t>(e.sewer) >= sewers.size()) return nullptr;
  auto* points = sewers[static_cast<std::size_t>(e.sewer)].points.get();
  if (!points || e.point < 0 || static_cast<std::size_t>(e.point) >= points->size()) return nullptr;
  return &(*points)[static_cast<std::size_t>(e.point)];
}

// Pass change = true for a correction and false for a mere finding: the first makes the view
// refresh and mark the document, the second only shows the log.
void SharedManholeSync::Write(const std::string& line, bool change) {
  log += line;
  logged = true;
  if (change) changed = true;
}

// The finding is remembered before the test for repeats. Otherwise a suppressed one would be
// missing from the next run's list and would be written again every second run.
void SharedManholeSync::Report(const std::string& line) {
  findings_.push_back(line);
  // A finding the previous run reported and that still holds is not written again: the log
  // window, once closed or cleared, stays so until something new comes.
  if (reported_ && std::find(reported_->begin(), reported_->end(), line) != reported_->end()) return;
  Write(line, false);
}

// The order of the steps counts: Levels and ConnectionDnToSewer write the outflow levels,
// diameters and DNs that ManholeBottoms reads afterwards.
void SharedManholeSync::Run() {
  changed = logged = false;
  log.clear();
  findings_.clear();
  const SewerArray& sewers = theApp.m_sewers;
  JunctionIndex index(sewers);
  // The index is a local of this method, so index_ is valid only until it is cleared below.
  index_ = &index;
  // The points that can start a group of two or more, in worklist order. Every other point of
  // a worklist forms a group of its own and changes nothing.
  candidates_.clear();
  for (int s = 0; s < static_cast<int>(sewers.size()); ++s) {
    const auto& sewer = sewers[static_cast<std::size_t>(s)];
    const int count = sewer.points ? static_cast<int>(sewer.points->size()) : 0;
    int parentSewer = -1, parentPoint = -1;
    const bool joined = s >= 1 && count > 0 && CZelvarApp::GetParentLinks(sewers, s, parentSewer, parentPoint);
    const std::span<const int> junctions = index.JunctionPoints(s);
    // Point 0 of a joined sewer is added here only if the junctions do not already begin with it;
    // otherwise it would stand in the list twice. candidates_ must stay sorted by sewer and then
    // point, because WorklistPass searches it by halving.
    if (joined && (junctions.empty() || junctions.front() != 0)) candidates_.push_back({s, 0});
    for (int p : junctions)
      if (p >= 0 && p < count) candidates_.push_back({s, p});
  }

  auto entered = [](const SKLADBA_SACHTA& p) { return p.station != kNoStation; };
  WorklistPass(entered, [this](const Group& g) { Levels(g); });
  // A connection with a DN hands it to the hanging sewers; the next pass lets one without a DN
  // take theirs. Because each filter is evaluated when its pass starts, a DN filled in by the
  // second pass is not handed on within the same run.
  WorklistPass([&](const SKLADBA_SACHTA& p) { return p.kind == KIND_CONNECTION && entered(p) && p.connectionDn != 0; },
               [this](const Group& g) { ConnectionDnToSewer(g); });
  WorklistPass([&](const SKLADBA_SACHTA& p) { return p.kind == KIND_CONNECTION && entered(p) && p.connectionDn == 0; },
               [this](const Group& g) { SewerDnToConnection(g); });
  WorklistPass([&](const SKLADBA_SACHTA& p) { return p.kind == KIND_MANHOLE && entered(p); },
               [this](const Group& g) { ManholeBottoms(g); });
  // With eachStarts set, a group can be processed once for each of its candidates. Members that
  // already match are skipped, so repeats add no log lines.
  WorklistPass([&](const SKLADBA_SACHTA& p) { return p.kind == KIND_MANHOLE && entered(p); },
               [this](const Group& g) { ManholeTypes(g); }, true);
  ObjectKinds();
  CrossingZones();
  index_ = nullptr;
  // Must come last: Report compares with the previous run's list until here. The swap then leaves
  // this run's findings with the caller for the next run.
  if (reported_) reported_->swap(findings_);
}

// The filter tests only the point a group is started from. Other members, and even group[0], may
// fail it, which is why the process methods check station, kind and DN again.
void SharedManholeSync::WorklistPass(const std::function<bool(const SKLADBA_SACHTA&)>& filter,
                                     const std::function<void(const Group&)>& process, bool eachStarts) {
  const std::size_t n = candidates_.size();
  // Who is in the worklist is decided when the pass starts.
  std::vector<char> in(n), removed(n, 0);
  for (std::size_t i = 0; i < n; ++i) {
    // Mind the order: SKLADBA_ZAVISLOST takes the point first and then the sewer, while a
    // Candidate is built the other way round.
    const SKLADBA_SACHTA* p = PointAt({candidates_[i].point, candidates_[i].sewer});
    in[i] = p && filter(*p);
  }
  // Returns n for a point that is not a candidate; the caller has to test for it before using the
  // index.
  auto find = [&](const SKLADBA_ZAVISLOST& e) -> std::size_t {
    const auto it = std::lower_bound(candidates_.begin(), candidates_.end(), e, [](const Candidate& c, const auto& x) {
      return c.sewer != x.sewer ? c.sewer < x.sewer : c.point < x.point;
    });
    return it != candidates_.end() && it->sewer == e.sewer && it->point == e.point
               ? static_cast<std::size_t>(it - candidates_.begin())
               : n;
  };
  Group group;
  for (std::size_t i = 0; i < n; ++i) {
    if (!in[i] || removed[i]) continue;
    CollectSewersAtManhole(theApp.m_sewers, *index_, candidates_[i].point, candidates_[i].sewer, group);
    removed[i] = 1;
    if (group.size() < 2) continue;
    process(group);
    if (eachStarts) continue;
    // Every point of the group leaves the worklist: each group is handled once.
    for (const SKLADBA_ZAVISLOST& e : group) {
      const std::size_t j = find(e);
      if (j < n && in[j]) removed[j] = 1;
    }
  }
}

// ---------------------------------------------------------------- pass 1

void SharedManholeSync::Levels(const Group& group) {
  const SKLADBA_SACHTA* sourcePoint = PointAt(group[0]);
  if (!sourcePoint) return;
  // A copy, so that the source's values stay fixed while the members are written.
  const SKLADBA_SACHTA source = *sourcePoint;
  const int sourceSewer = group[0].sewer;
  // The source's lines at its station, asked once for all members.
  double t = 0.0, h = 0.0, u = 0.0, o = 0.0;
  const bool hasT = theApp.InterpolateLevel(sourceSewer, u'T', source.station, t);
  const bool hasH = theApp.InterpolateLevel(sourceSewer, u'H', source.station, h);
  const bool hasU = theApp.InterpolateLevel(sourceSewer, u'U', source.station, u);
  const bool hasP = theApp.InterpolateLevel(sourceSewer, u'P', source.station, o);
  // The second test in routeLine compares HTU and UT with t even if the source has no terrain
  // level; they are then compared with 0.
  if (!hasT) t = 0.0;

  for (std::size_t k = 1; k < group.size(); ++k) {
    SKLADBA_SACHTA* member = PointAt(group[k]);
    if (!member || member->station == kNoStation) continue;
    const SKLADBA_STOKY_SCHEMA& sewer = theApp.m_sewers[static_cast<std::size_t>(group[k].sewer)];
    const std::string label = MemberLabel(sewer, *member);
    CArray<SKLADBA_TRASA>& route = *sewer.route;
    // One route line: an existing route point at the member's station takes the source's level
    // (logged), a missing one is inserted with it (not logged).
    auto routeLine = [&](bool has, double level, double SKLADBA_TRASA::*field, const char* what, bool secondTest) {
      if (!has) return;
      int low = 0, high = 0, probe = 0;
      const int found = FindRoutePointOrInsertIndex(route, member->station, low, high, probe);
      if (found < 0) {
        auto added = ZeroRecord<SKLADBA_TRASA>();
        added.station = member->station;
        added.*field = level;
        // Inserting at low keeps the route in ascending order, which the next search depends on.
        // The HTU and UT calls that follow find this new point and fill in its other fields.
        route.insert(route.begin() + low, added);
        // Set directly because nothing is logged here; without it the views would not be refreshed
        // for an inserted point.
        changed = true;
        return;
      }
      SKLADBA_TRASA& r = route[static_cast<std::size_t>(found)];
      // For HTU and UT a level that equals the terrain is not written. With t = 200.000, an HTU of
      // 200.0005 leaves the field as it is, while 201.500 replaces it.
      if (!Differs(r.*field, level) || (secondTest && !Differs(level, t))) return;
      // Logged before the assignment, because the message needs the old value; the corrections
      // below keep the same order.
      Write(platform::StrFormat("%s\t%s\t%.3f -> %.3f\r\n", C(label), what, r.*field, level), true);
      r.*field = level;
    };
    routeLine(hasT, t, &SKLADBA_TRASA::terrain, "terén", false);
    routeLine(hasH, h, &SKLADBA_TRASA::htu, "HTU", true);
    routeLine(hasU, u, &SKLADBA_TRASA::ut, "UT", true);

    // The member takes the source's pipe line at the source's station, not the source's own
    // outflowLevel field.
    if (hasP && Differs(member->outflowLevel, o)) {
      Write(platform::StrFormat("%s\todtok\t%.3f -> %.3f\r\n", C(label), member->outflowLevel, o), true);
      member->outflowLevel = o;
    }
    if (platform::FixedText(member->coverLevel) != platform::FixedText(source.coverLevel)) {
      Write(platform::StrFormat("%s\tpoklop\t%s -> %s\r\n", C(label), C(platform::FixedTextUtf8(member->coverLevel)),
                                C(platform::FixedTextUtf8(source.coverLevel))),
            true);
      std::copy(std::begin(source.coverLevel), std::end(source.coverLevel), std::begin(member->coverLevel));
    }
    if (member->diameter != source.diameter) {
      Write(platform::StrFormat("%s\tprůměr\t%d -> %d\r\n", C(label), member->diameter, source.diameter), true);
      member->diameter = source.diameter;
    }
    if (member->symbol != source.symbol) {
      Write(platform::StrFormat("%s\tSymbo DPUV\t%d -> %d\r\n", C(label), member->symbol, source.symbol), true);
      member->symbol = source.symbol;
    }
    if (platform::FixedText(member->symbolText) != platform::FixedText(source.symbolText)) {
      Write(platform::StrFormat("%s\tSymbol DPUV Text\t%s -> %s\r\n", C(label), C(Name(member->symbolText)),
                                C(Name(source.symbolText))),
            true);
      std::copy(std::begin(source.symbolText), std::end(source.symbolText), std::begin(member->symbolText));
    }
    if (member->elevationLine != source.elevationLine) {
      Write(platform::StrFormat("%s\tPřevýšení poklopu k linii\t%s -> %s\r\n", C(label),
                                C(Mark(member->elevationLine)), C(Mark(source.elevationLine))),
            true);
      member->elevationLine = source.elevationLine;
    }
    if (member->cover != source.cover) {
      Write(platform::StrFormat("%s\tPoklop / Mříž\t%s -> %s\r\n", C(label), C(Mark(member->cover)),
                                C(Mark(source.cover))),
            true);
      member->cover = source.cover;
    }
  }
}

// ---------------------------------------------------------------- passes 2 and 3

void SharedManholeSync::ConnectionDnToSewer(const Group& group) {
  const SKLADBA_SACHTA* source = PointAt(group[0]);
  // Only a house connection with a DN gives it on (a group met from a hanging sewer's first
  // point may have another source).
  if (!source || source->kind != KIND_CONNECTION || source->station == kNoStation || source->connectionDn == 0) return;
  for (std::size_t k = 1; k < group.size(); ++k) {
    // The DN goes to point 1 of the member's sewer, whichever point of it is in the group. A sewer
    // with fewer than two points gives null and is skipped.
    SKLADBA_SACHTA* second = PointAt({1, group[k].sewer});
    if (!second) continue;
    if (second->dn == source->connectionDn) continue;
    const auto& sewer = theApp.m_sewers[static_cast<std::size_t>(group[k].sewer)];
    Write(platform::StrFormat(
              "%s\tDN materiálu\t%d -> %d (%s DN zadaný na rodičovské stoce na panelu Přípojky)\r\n",
              C(MemberLabel(sewer, *second)), second->dn, source->connectionDn, C(Name(source->name))),
          true);
    second->dn = source->connectionDn;
  }
}

void SharedManholeSync::SewerDnToConnection(const Group& group) {
  SKLADBA_SACHTA* source = PointAt(group[0]);
  // Only a house connection without a DN takes one.
  if (!source || source->kind != KIND_CONNECTION || source->station == kNoStation || source->connectionDn != 0) return;
  for (std::size_t k = 1; k < group.size(); ++k) {
    const SKLADBA_SACHTA* second = PointAt({1, group[k].sewer});
    // The comparison is with the connection's current DN, so the last differing sewer decides:
    // members with DN 150 and then 200 log 0 -> 150 and 150 -> 200, and 200 remains.
    if (!second || second->dn == source->connectionDn) continue;
    const auto& sewer = theApp.m_sewers[static_cast<std::size_t>(group[k].sewer)];
    Write(platform::StrFormat("%s\tDN přípojky\t%d -> %d\r\n", C(MemberLabel(sewer, *second)), source->connectionDn,
                              second->dn),
          true);
    source->connectionDn = second->dn;
  }
}

// ---------------------------------------------------------------- pass 4

void SharedManholeSync::ManholeBottoms(const Group& original) {
  // Sorted on a copy, since the group passed in is constant and its order, with the source first,
  // belongs to the caller.
  Group group = original;
  const std::size_t n = group.size();
  // Ascending angle; pairs without an angle keep their order.
  for (std::size_t sweep = 0; sweep < n; ++sweep) {
    // Swaps neighbours until the order holds: angles 270, 90, 0 become 90, 0, 270 after one sweep
    // and 0, 90, 270 after the second. If only one angle of a pair is empty, it counts as 0.
    for (std::size_t i = 0; i + 1 < n; ++i) {
      const SKLADBA_SACHTA* a = PointAt(group[i]);
      const SKLADBA_SACHTA* b = PointAt(group[i + 1]);
      if (!a || !b) break;
      if (a->station == kNoStation || b->station == kNoStation || (Empty(a->angle) && Empty(b->angle))) continue;
      if (AngleTextValue(a->angle) > AngleTextValue(b->angle)) std::swap(group[i], group[i + 1]);
    }
  }
  // The pipe bottom where a reach leaves a point: its outflow level, else the pipe line there.
  auto outflow = [](const SKLADBA_ZAVISLOST& e, const SKLADBA_SACHTA& p) {
    if (p.outflowLevel != 0.0) return p.outflowLevel;
    double level = 0.0;
    return theApp.InterpolateLevel(e.sewer, u'P', p.station, level) ? level : 0.0;
  };
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const SKLADBA_SACHTA* a = PointAt(group[i]);
    const SKLADBA_SACHTA* b = PointAt(group[i + 1]);
    if (!a || !b) break;
    if (a->station == kNoStation || b->station == kNoStation || (Empty(a->angle) && Empty(b->angle))) continue;
    // Without a DN there is no channel width to work with.
    if (a->dn == 0 || b->dn == 0) continue;
    if (theApp.m_sewers[static_cast<std::size_t>(group[i + 1].sewer)].joinSide == 0) continue;
    const double outA = outflow(group[i], *a), outB = outflow(group[i + 1], *b);
    // An inflow level of 0 means none was entered; the pipe is then taken to enter at its outflow
    // level.
    const double inA = a->inflowLevel != 0.0 ? a->inflowLevel : outA;
    const double inB = b->inflowLevel != 0.0 ? b->inflowLevel : outB;
    // Two pipes count as meeting if one's outflow lies less than its own DN from the other's
    // inflow. Which one flows out depends on whether the first point begins a sewer other than
    // sewer 0. The factor 0.001 turns millimetres into metres: outflow 250.10 and inflow 250.35
    // meet at DN 300, as 0.25 < 0.30.
    const bool meet = group[i].point == 0 && group[i].sewer > 0
                          ? outB == inA || std::fabs(outB - inA) < b->dn * 0.001
                          : outA == inB || std::fabs(outA - inB) < a->dn * 0.001;
    if (!meet) continue;
    const double d = AngleTextValue(b->angle) - AngleTextValue(a->angle);
    if (std::fabs(d - 180.0) <= 1.0) continue;  // straight through the manhole
    // Channels whose edges meet beyond the manhole's radius do not fit into its bottom (an
    // angle of 0 puts them at infinity: warned about as well).
    const double l = ChannelMeetDistance(a->dn, b->dn, d);
    // Written so that a NaN distance leads to the warning instead of being passed over. For a
    // manhole of diameter 1000 the limit is 500: two DN 300 pipes at 90 degrees (212) fit, at 30
    // degrees (580) they do not.
    if (!(l > a->diameter / 2.0) && !std::isnan(l)) continue;
    const std::string warning =
        platform::StrFormat("Zkontrolujte dno šachty %s s ohledem na úhly a DN potrubí.\r\n", C(Name(a->name)));
    if (lastLoggedLine_) {
      const std::string last = lastLoggedLine_();
      // An empty last line has to be excluded because it would be found in any text. The warning
      // is still put into findings_, so the next run knows it as reported.
      if (!last.empty() && warning.find(last) != std::string::npos) {
        findings_.push_back(warning);
        continue;
      }
    }
    Report(warning);
  }
}

// ---------------------------------------------------------------- passes 5 and 6

void SharedManholeSync::ManholeTypes(const Group& group) {
  const SKLADBA_SACHTA* source = PointAt(group[0]);
  if (!source) return;
  for (std::size_t k = 1; k < group.size(); ++k) {
    SKLADBA_SACHTA* member = PointAt(group[k]);
    if (!member || source->station == kNoStation || member->station == kNoStation || member->type == source->type)
      continue;
    member->type = source->type;
    const auto& sewer = theApp.m_sewers[static_cast<std::size_t>(group[k].sewer)];
    // Only the new type is shown, so this line may follow the assignment.
    Write(platform::StrFormat("%s\tTyp šachty -> %d\r\n", C(MemberLabel(sewer, *member)), member->type), true);
  }
}

// The parent's point decides, and the first point of the joined sewer takes over its kind. Sewers
// are handled in index order, so a kind corrected here reaches a sewer hanging on that same first
// point in this run only if its index is higher; a lower one gets it in the next run.
void SharedManholeSync::ObjectKinds() {
  auto& sewers = theApp.m_sewers;
  for (std::size_t i = 0; i < sewers.size(); ++i) {
    const auto& sewer = sewers[i];
    // A sewer without points, or with a link to nothing, is passed over; the sewers after it
    // are still examined.
    if (!sewer.points || sewer.points->empty()) continue;
    const int ps = sewer.parentSewer, pp = sewer.parentPoint;
    if (ps < 0 || pp < 0 || static_cast<std::size_t>(ps) >= sewers.size()) continue;
    const auto* parentPoints = sewers[static_cast<std::size_t>(ps)].points.get();
    if (!parentPoints || static_cast<std::size_t>(pp) >= parentPoints->size()) continue;
    SKLADBA_SACHTA& first = sewer.points->front();
    const int32_t kind = (*parentPoints)[static_cast<std::size_t>(pp)].kind;
    if (first.kind == kind) continue;
    const std::string name = Name(sewer.name);
    Write(platform::StrFormat("Oprava nesouladu typu objektu ve schématu a na stoce %s, na šachtě %s.\r\n",
                              name.empty() ? "[?]" : C(name), C(Name(first.name))),
          true);
    first.kind = kind;
  }
}

// ---------------------------------------------------------------- pass 7

void SharedManholeSync::CrossingZones() {
  for (int s = 0; s < static_cast<int>(theApp.m_sewers.size()); ++s) {
    const auto& sewer = theApp.m_sewers[static_cast<std::size_t>(s)];
    if (!sewer.crossings) continue;
    for (const SKLADBA_KRIZENI& c : *sewer.crossings) {
      // A zone of 0 means that the crossing has none to check.
      if (c.protectionZone == 0) continue;
      double level = 0.0, invert = 0.0, wall = 0.0;
      int dn = 0;
      if (!theApp.ParseLevelInput(c.station, c.level, s, level)) continue;
      if (!theApp.GetPipeInvertLevelAt(s, c.station, invert) || !theApp.GetPipeDnAt(s, c.station, dn)) continue;
      // An unknown wall thickness does not stop the check; the pipe is then compared by its DN
      // alone.
      if (!theApp.GetPipeWallThicknessAt(s, c.station, wall)) wall = 0.0;
      // The level is the underside of the crossing line, so its DN is added only upward. Level
      // 250.00, zone 500 and DN 200 give 249.50 to 250.70. A DN 300 pipe with invert 250.65 and
      // wall 0.05 spans 250.60 to 251.00 and collides.
      const double zoneBottom = level - c.protectionZone / 1000.0;
      const double zoneTop = level + (c.protectionZone + c.dn) / 1000.0;
      const double outerBottom = invert - wall;
      const double outerTop = invert + dn / 1000.0 + wall;
      // Touching counts as a collision.
      if (outerBottom > zoneTop || zoneBottom > outerTop) continue;
      // Only reported, no data is changed. The station is part of the line, so a crossing that has
      // moved counts as a new finding.
      Report(platform::StrFormat("Kolize v ochr. pásmu křížení: stoka %s, staničení %.3f.\r\n", C(Name(sewer.name)),
                                 c.station));
    }
  }
}

// ---------------------------------------------------------------- the view's timer

void CZelvarView::SyncSharedManholes() {
  auto* agent = platform::IsWindow(theApp.m_pAgentDlg) ? dynamic_cast<CAgentDlg*>(theApp.m_pAgentDlg) : nullptr;
  std::function<std::string()> lastLine;
  // Without a log window the function stays empty, and ManholeBottoms then skips its comparison
  // with the last line.
  if (agent) lastLine = [agent] { return agent->LastCompleteLine(); };
  SharedManholeSync run(std::move(lastLine), &m_reportedFindings);
  run.Run();
  // Separate from the logged test below: inserted route points change data without a log line, and
  // a finding writes a line without changing data.
  if (run.changed) {
    if (theApp.m_pDocument) {
      CZelvarDoc::RefreshAllPanels(nullptr);
      theApp.m_pDocument->SetModifiedFlag();
    } else {
      RebuildProfile(-1);
    }
  }
  if (!run.logged) return;
  platform::Window* window = platform::IsWindow(theApp.m_pAgentDlg) ? theApp.m_pAgentDlg : nullptr;
  if (window) {
    if (window->IsMinimized()) {
      window->ShowRestored();
      if (platform::IsWindow(theApp.m_pMainFrame)) theApp.m_pMainFrame->BringToTop();
    }
  } else if (hooks.openAgentLog) {
    window = hooks.openAgentLog();
  }
  // run.log is a local of this call, so the message has to be sent and handled before returning; a
  // posted message would arrive after the string is gone.
  platform::SendMessage(window, UWM_AGENT_APPEND, reinterpret_cast<std::uintptr_t>(&run.log));
}
