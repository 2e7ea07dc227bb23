#include "tools/SewerSplit.h"

#include <algorithm>
#include <cstdlib>

#include "app/Messages.h"
#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "exchange/SewerNames.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "tools/ProfileEdits.h"
#include "platform/Text.h"
#include "profile/ProfileView.h"
#include "scheme/SchemaEditing.h"
#include "tools/SectionEdits.h"

// ---------------------------------------------------------------- the dialog

void CRozdelitStoku::OnInitDialog() {
  m_sewerList.clear();
  for (const auto& entry : theApp.SortedSewerList(false))
    m_sewerList.emplace_back(platform::Utf16ToUtf8(entry.name), entry.index);
  m_sewerPosition = m_sewerList.empty() ? -1 : 0;
  for (std::size_t i = 0; i < m_sewerList.size(); ++i) {
    const int index = m_sewerList[i].second;
    if (theApp.m_sewers[static_cast<std::size_t>(index)].selected) m_sewerPosition = static_cast<int>(i);
  }
  OnSelectSewer(m_sewerPosition);
}

void CRozdelitStoku::OnSelectSewer(int position) {
  m_sewerPosition = position;
  m_manholeList.clear();
  m_manholePosition = -1;
  m_okEnabled = false;
  m_sewer = m_point = -1;
  if (position < 0 || static_cast<std::size_t>(position) >= m_sewerList.size()) return;
  const auto& points = *theApp.m_sewers[static_cast<std::size_t>(m_sewerList[static_cast<std::size_t>(position)].second)].points;
  for (std::size_t p = 0; p < points.size(); ++p)
    if (points[p].kind == KIND_MANHOLE)
      m_manholeList.emplace_back(platform::FixedTextUtf8(points[p].name), static_cast<int>(p));
}

void CRozdelitStoku::OnSelectManhole(int position) {
  m_manholePosition = position;
  if (position <= 0 || position + 1 >= static_cast<int>(m_manholeList.size()) || m_sewerPosition < 0) return;
  m_sewer = m_sewerList[static_cast<std::size_t>(m_sewerPosition)].second;
  m_point = m_manholeList[static_cast<std::size_t>(position)].second;
  std::string name = platform::FixedTextUtf8(theApp.m_sewers[static_cast<std::size_t>(m_sewer)].name);
  std::string bracket;
  const int n = NextSectionNumber(name, bracket);
  if (n >= 2) {
    name.erase(name.find(bracket), bracket.size());
    m_newName = platform::StrFormat("%s[%d]", name.c_str(), n);
  } else {
    m_newName = platform::StrFormat("%s [%d]", name.c_str(), n);
  }
  m_okEnabled = true;
}

int CRozdelitStoku::NextSectionNumber(const std::string& name, std::string& bracket) {
  bracket.clear();
  const auto open = name.find('['), close = name.find(']');
  if (open == std::string::npos || close == std::string::npos || close < open) return 1;
  bracket = name.substr(open, close - open + 1);
  return std::atoi(name.c_str() + open + 1) + 1;
}

bool CRozdelitStoku::OnOK() { return AcceptSewerName(m_newName, -1, -1); }

bool AcceptSewerName(const std::string& name, int skip, int alsoSkip) {
  const char* refusal = nullptr;
  if (name.empty())
    refusal = "Název stoky nesmí být prázdný.";
  else if (!IsSewerNameFree(name, skip, alsoSkip))
    refusal = schema_text::kDuplicateSewerName;
  if (!refusal) return true;
  // The scheme asks whether to go on; a split or a join never gives two sewers one name, so it
  // refuses.
  std::string text = platform::StrFormat(refusal, name.c_str());
  text = text.substr(0, text.find("\nChcete"));
  platform::MessageBox(text, "Varování", platform::MB_OK | platform::MB_ICONINFORMATION);
  return false;
}

// ---------------------------------------------------------------- the split

namespace {

// Moves every record the predicate chooses from `from` to the end of `to`, in order.
template <class T, class Pred>
void MoveRecords(CArray<T>& from, CArray<T>& to, Pred moves) {
  auto keep = std::stable_partition(from.begin(), from.end(), [&](const T& r) { return !moves(r); });
  to.insert(to.end(), keep, from.end());
  from.erase(keep, from.end());
}

// A stretch list (cadastral areas, parcels, surfaces), each entry ending its stretch: the entries
// behind s go to the new sewer, and the divided sewer's stretch ends at s with the text in force
// there.
void SplitStretches(CArray<SKLADBA_KATASTR>& a, CArray<SKLADBA_KATASTR>& b, double s, bool found,
                    const SKLADBA_KATASTR& inForce) {
  MoveRecords(a, b, [&](const SKLADBA_KATASTR& e) { return e.station > s; });
  if (found && (a.empty() || a.back().station != s)) {
    a.push_back(inForce);
    a.back().station = s;
  }
}

// A record from `start` to `end`: one beginning at or behind s goes to the new sewer; one that
// crosses s is cut there, `cut(a's part, b's part)` ending the first and starting the second at s.
template <class T, class Range, class Cut>
void SplitRanges(CArray<T>& a, CArray<T>& b, double s, Range range, Cut cut) {
  CArray<T> kept;
  for (const T& r : a) {
    const auto [start, end] = range(r);
    if (start >= s) {
      b.push_back(r);
    } else if (end > s) {
      kept.push_back(r);
      b.push_back(r);
      cut(kept.back(), b.back());
    } else {
      kept.push_back(r);
    }
  }
  a.swap(kept);
}

// A parallel run crossing s is cut there: the divided sewer keeps its rows before s and ends at s,
// the new sewer starts at s with the rows behind it. A run that ends at s stays whole with the
// divided sewer (a part of one row would be left behind). A row lying exactly at s ends the one
// and starts the other with its own fields; where the run steps at s (several rows there), the
// first of them ends the divided sewer's part and the last starts the new one. Otherwise the level
// at s is interpolated between the rows around it.
void SplitRun(SKLADBA_SOUBEH& a, CArray<SKLADBA_SOUBEH>& b, double s) {
  const int n = a.VertexCount();
  const auto* rows = a.vertices;
  int firstAt = -1, lastAt = -1, before = -1, after = -1;
  for (int i = 0; i < n; ++i) {
    if (rows[i].station == s) {
      if (firstAt < 0) firstAt = i;
      lastAt = i;
    }
    if (rows[i].station <= s) before = i;
    if (rows[i].station >= s && after < 0) after = i;
  }
  // Wholly on one side of s, or ending at s: nothing of it lies behind s.
  if (before < 0 || after < 0 || lastAt == n - 1) return;

  SKLADBA_SOUBEH_VRCHOL endA{}, startB{};
  if (firstAt >= 0) {
    endA = rows[firstAt];
    startB = rows[lastAt];
  } else {
    const double level = rows[before].level + (rows[after].level - rows[before].level) /
                                                  (rows[after].station - rows[before].station) *
                                                  (s - rows[before].station);
    endA = rows[after];
    endA.station = s;
    endA.level = level;
    startB.station = s;
    startB.level = level;
  }
  const int firstBehind = firstAt >= 0 ? lastAt + 1 : after;
  const int endIndex = firstAt >= 0 ? firstAt : after;

  SKLADBA_SOUBEH& second = b.emplace_back(a);
  std::fill(std::begin(second.vertices), std::end(second.vertices), SKLADBA_SOUBEH_VRCHOL{});
  second.vertices[0] = startB;
  std::copy(rows + firstBehind, rows + n, second.vertices + 1);

  a.vertices[endIndex] = endA;
  std::fill(a.vertices + endIndex + 1, a.vertices + SKLADBA_SOUBEH::kMaxVertices, SKLADBA_SOUBEH_VRCHOL{});
}

// Whether s lies inside a stretch of the HTU (`htu`) or UT line of the route: behind a 'Z' mark and
// before the 'K' that closes it.
bool InsideStretch(const CArray<SKLADBA_TRASA>& route, double s, bool htu) {
  bool open = false;
  double start = 0.0;
  for (const auto& r : route) {
    const char16_t mark = htu ? r.htuMark : r.utMark;
    if (mark == u'Z') {
      open = true;
      start = r.station;
    } else if (mark == u'K' && open) {
      if (start < s && s < r.station) return true;
      open = false;
    }
  }
  return false;
}

}  // namespace

void SplitSewer(int sewer, int point, const std::string& name, bool shiftToZero) {
  SKLADBA_STOKY_SCHEMA a = theApp.m_sewers.at(static_cast<std::size_t>(sewer));
  SKLADBA_SACHTA d = a.points->at(static_cast<std::size_t>(point));
  const double s = d.station;

  // Everything interpolated at s is taken before the lists change.
  SKLADBA_KATASTR cadastre{}, parcel{}, surface{};
  const bool hasCadastre = theApp.GetCadastreEntryAt(sewer, s, cadastre);
  const bool hasParcel = theApp.GetParcelEntryAt(sewer, s, parcel);
  const bool hasSurface = theApp.GetSurfaceEntryAt(sewer, s, surface);
  SKLADBA_TRASA n{};
  n.station = s;
  if (!theApp.InterpolateLevel(sewer, u'T', s, n.terrain)) n.terrain = 0.0;
  const bool inHtu = InsideStretch(*a.route, s, true), inUt = InsideStretch(*a.route, s, false);
  // A stretch that begins at s goes on in the new sewer, which starts it there too.
  const int atS = FindRoutePointIndexByStation(a, s);
  const bool htuFromS = atS >= 0 && (*a.route)[static_cast<std::size_t>(atS)].htuMark == u'Z';
  const bool utFromS = atS >= 0 && (*a.route)[static_cast<std::size_t>(atS)].utMark == u'Z';
  if ((inHtu || htuFromS) && theApp.InterpolateLevel(sewer, u'H', s, n.htu)) n.htuMark = u'Z';
  if ((inUt || utFromS) && theApp.InterpolateLevel(sewer, u'U', s, n.ut)) n.utMark = u'Z';
  if (!theApp.InterpolateRouteCoordinates(sewer, s, n.y, n.x, n.z)) n.y = n.x = n.z = 0.0;
  double bottom = 0.0;
  if (d.inflowLevel == 0.0 && theApp.InterpolateLevel(sewer, u'P', s, bottom)) d.inflowLevel = bottom;

  SKLADBA_STOKY_SCHEMA b;
  theApp.InitSewerRecord(b);
  b.parentSewer = sewer;
  b.parentPoint = point;
  b.joinSide = 0;
  b.selectedPoint = -1;
  b.selected = 0;
  platform::SetFixedText(b.name, std::u16string_view(platform::Utf8ToUtf16(name)).substr(0, 159));

  SplitStretches(*a.cadastres, *b.cadastres, s, hasCadastre, cadastre);
  SplitStretches(*a.parcels, *b.parcels, s, hasParcel, parcel);
  SplitStretches(*a.surfaces, *b.surfaces, s, hasSurface, surface);
  auto behind = [s](const auto& r) { return r.station > s; };
  MoveRecords(*a.crossings, *b.crossings, behind);
  SplitRanges(*a.sleeves, *b.sleeves, s, [](const SKLADBA_CHRANICKA& r) { return std::pair(r.station, r.station + r.length); },
              [s](SKLADBA_CHRANICKA& first, SKLADBA_CHRANICKA& second) {
                const double to = first.station + first.length;
                first.length = s - first.station;
                second.station = s;
                second.length = to - s;
              });
  MoveRecords(*a.labels, *b.labels, behind);
  SplitRanges(*a.hdims, *b.hdims, s, [](const SKLADBA_KOTA_V& r) { return std::pair(r.stationFrom, r.stationTo); },
              [s](SKLADBA_KOTA_V& first, SKLADBA_KOTA_V& second) { first.stationTo = second.stationFrom = s; });
  SplitRanges(*a.reinstatements, *b.reinstatements, s,
              [](const SKLADBA_ZP_POVRCH& r) { return std::pair(r.stationFrom, r.stationTo); },
              [s](SKLADBA_ZP_POVRCH& first, SKLADBA_ZP_POVRCH& second) {
                const double t = first.thicknessStart + (first.thicknessEnd - first.thicknessStart) /
                                                            (first.stationTo - first.stationFrom) * (s - first.stationFrom);
                first.stationTo = second.stationFrom = s;
                first.thicknessEnd = second.thicknessStart = t;
              });
  // Parallel runs: a run starting at or behind s goes, one crossing it is cut.
  CArray<SKLADBA_SOUBEH> kept;
  for (auto& run : *a.parallels) {
    if (run.VertexCount() > 0 && run.vertices[0].station >= s) {
      b.parallels->push_back(run);
      continue;
    }
    kept.push_back(run);
    if (run.VertexCount() > 0) SplitRun(kept.back(), *b.parallels, s);
  }
  a.parallels->swap(kept);

  // Route points: the new sewer starts with one at s; the divided sewer ends with one there.
  auto& route = *a.route;
  b.route->push_back(n);
  MoveRecords(route, *b.route, behind);
  const int at = FindRoutePointIndexByStation(a, s);
  if (at >= 0) {
    auto& r = route[static_cast<std::size_t>(at)];
    if (inHtu) r.htuMark = u'K';
    if (inUt) r.utMark = u'K';
  } else {
    SKLADBA_TRASA& r = route.emplace_back(n);
    if (r.htuMark) r.htuMark = u'K';
    if (r.utMark) r.utMark = u'K';
    SortRoutePoints(route);
  }

  // Points: the dividing manhole in both; the sewers hanging behind it follow their manholes.
  auto& points = *a.points;
  points[static_cast<std::size_t>(point)] = d;
  b.points->push_back(d);
  const int newSewer = static_cast<int>(theApp.m_sewers.size());
  for (std::size_t p = 0; p < points.size(); ++p) {
    if (!(points[p].station > s)) continue;
    std::vector<int> children;
    CZelvarApp::CollectChildSewers(theApp.m_sewers, sewer, static_cast<int>(p), children);
    for (int child : children) {
      auto& c = theApp.m_sewers[static_cast<std::size_t>(child)];
      c.parentSewer = newSewer;
      c.parentPoint = static_cast<int>(b.points->size());
    }
    b.points->push_back(points[p]);
  }
  points.erase(std::remove_if(points.begin(), points.end(), behind), points.end());
  if (a.selectedPoint >= static_cast<int>(points.size())) a.selectedPoint = -1;
  MoveRecords(*a.vdims, *b.vdims, behind);

  if (shiftToZero) ShiftStationing(b, -s, s - 0.1);
  a.selected = 0;
  theApp.SetSewer(sewer, a);
  for (auto& other : theApp.m_sewers) other.selected = 0;
  b.selected = 1;
  theApp.m_sewers.push_back(b);
}

bool OnButtonRozdelitStoku() {
  CRozdelitStoku dlg;
  dlg.m_shiftToZero = theApp.m_windowState.m_splitShiftToZero != 0;
  if (!theApp.WithPanelsHidden([&] { return DoModal(dlg); })) return false;
  theApp.m_windowState.m_splitShiftToZero = dlg.m_shiftToZero ? 1 : 0;
  if (dlg.m_sewer < 0 || dlg.m_point < 0) return false;
  SplitSewer(dlg.m_sewer, dlg.m_point, dlg.m_newName, dlg.m_shiftToZero);
  FinishEdit();
  return true;
}
