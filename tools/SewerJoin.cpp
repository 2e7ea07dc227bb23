#include "tools/SewerJoin.h"

#include <algorithm>
#include <cmath>

#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "platform/Text.h"
#include "tools/ProfileEdits.h"
#include "tools/SectionEdits.h"
#include "tools/SewerSplit.h"

// ---------------------------------------------------------------- the dialog

bool ContinuesParentStraight(const SewerArray& sewers, int child) {
  if (child <= 0 || static_cast<std::size_t>(child) >= sewers.size()) return false;
  const auto& c = sewers[static_cast<std::size_t>(child)];
  if (c.joinSide != 0 || c.parentSewer < 0 || c.parentPoint < 0 || c.parentSewer == child) return false;
  if (static_cast<std::size_t>(c.parentSewer) >= sewers.size() || !c.HasLists() || c.points->empty()) return false;
  const auto& parent = sewers[static_cast<std::size_t>(c.parentSewer)];
  // Only from the parent's end: a child hanging on an inner point does not continue it.
  return parent.HasLists() && static_cast<std::size_t>(c.parentPoint) + 1 == parent.points->size();
}

void CSpojitStoky::OnInitDialog() {
  m_pairList.clear();
  const auto& sewers = theApp.m_sewers;
  for (std::size_t i = 1; i < sewers.size(); ++i) {
    const int child = static_cast<int>(i);
    if (!ContinuesParentStraight(sewers, child)) continue;
    const auto& c = sewers[i];
    const auto& parent = sewers[static_cast<std::size_t>(c.parentSewer)];
    const auto& point = (*parent.points)[static_cast<std::size_t>(c.parentPoint)];
    m_pairList.push_back({platform::StrFormat("| %s > %s < %s |", platform::FixedTextUtf8(parent.name).c_str(),
                                              platform::FixedTextUtf8(point.name).c_str(),
                                              platform::FixedTextUtf8(c.name).c_str()),
                          c.parentSewer, child});
  }
  // A sorted list: by the lines' texts, equal lines in model order.
  std::stable_sort(m_pairList.begin(), m_pairList.end(), [](const Pair& a, const Pair& b) {
    return platform::Utf8ToUtf16(a.text) < platform::Utf8ToUtf16(b.text);
  });
  m_position = -1;
  m_okEnabled = false;
}

void CSpojitStoky::OnSelectChain(int position) {
  if (position < 0 || static_cast<std::size_t>(position) >= m_pairList.size()) return;
  m_position = position;
  m_parent = m_pairList[static_cast<std::size_t>(position)].parent;
  m_child = m_pairList[static_cast<std::size_t>(position)].child;
  m_name = platform::FixedTextUtf8(theApp.m_sewers[static_cast<std::size_t>(m_parent)].name);
  m_okEnabled = true;
}

bool CSpojitStoky::OnOK() { return AcceptSewerName(m_name, m_parent, m_child); }

// ---------------------------------------------------------------- the join

namespace {

// Two stations that meet: the same to well within the millimetre the stations are typed to.
bool Meet(double a, double b) { return std::fabs(a - b) <= kSectionTolerance; }
// Two thicknesses of a reinstatement layer (m) that are one.
constexpr double kSameThickness = 1e-6;

template <std::size_t N>
bool SameText(const char16_t (&a)[N], const char16_t (&b)[N]) {
  return platform::FixedText(a) == platform::FixedText(b);
}

template <class T>
void Append(CArray<T>& to, const CArray<T>& from, std::size_t first = 0) {
  if (first < from.size()) to.insert(to.end(), from.begin() + static_cast<std::ptrdiff_t>(first), from.end());
}

// A stretch list (each entry ends its stretch): when the parent's last stretch and the child's
// first carry one text, they become one stretch ending where the child's ends.
void JoinStretches(CArray<SKLADBA_KATASTR>& p, const CArray<SKLADBA_KATASTR>& c) {
  if (!p.empty() && !c.empty() && SameText(p.back().text, c.front().text)) p.pop_back();
  Append(p, c);
}

// A list of records from a start to an end: the parent's last record and the child's first become
// one when `continues` says they are one record cut at the junction; `merge` lengthens the first.
template <class T, class Continues, class Merge>
void JoinRanges(CArray<T>& p, const CArray<T>& c, Continues continues, Merge merge) {
  std::size_t first = 0;
  if (!p.empty() && !c.empty() && continues(p.back(), c.front())) {
    merge(p.back(), c.front());
    first = 1;
  }
  Append(p, c, first);
}

}  // namespace

int JoinSewers(int parent, int child, const std::string& name) {
  auto& sewers = theApp.m_sewers;
  SKLADBA_STOKY_SCHEMA p = sewers.at(static_cast<std::size_t>(parent));
  SKLADBA_STOKY_SCHEMA c = sewers.at(static_cast<std::size_t>(child));
  platform::SetFixedText(p.name, std::u16string_view(platform::Utf8ToUtf16(name)).substr(0, 159));
  theApp.SetSewer(parent, p);

  // The child's stationing follows on from the parent's end.
  if (!p.points->empty() && !c.points->empty()) {
    const double start = c.points->front().station;
    const double d = p.points->back().station - start;
    if (d != 0.0) ShiftStationing(c, d, start - 0.1);
  }

  JoinStretches(*p.cadastres, *c.cadastres);
  JoinStretches(*p.parcels, *c.parcels);
  JoinStretches(*p.surfaces, *c.surfaces);
  Append(*p.crossings, *c.crossings);
  // A sleeve, a dimension or a reinstatement stretch goes on across the junction only when the two
  // records meet there: ones with a gap between them stay two, and so do reinstatement layers of
  // another thickness there (one linear layer would change both).
  JoinRanges(
      *p.sleeves, *c.sleeves,
      [](const SKLADBA_CHRANICKA& a, const SKLADBA_CHRANICKA& b) {
        return SameText(a.text, b.text) && a.dn == b.dn && Meet(a.station + a.length, b.station);
      },
      [](SKLADBA_CHRANICKA& a, const SKLADBA_CHRANICKA& b) { a.length += b.length; });
  Append(*p.labels, *c.labels);
  JoinRanges(
      *p.hdims, *c.hdims,
      [](const SKLADBA_KOTA_V& a, const SKLADBA_KOTA_V& b) {
        return SameText(a.text, b.text) && Meet(a.stationTo, b.stationFrom);
      },
      [](SKLADBA_KOTA_V& a, const SKLADBA_KOTA_V& b) { a.stationTo = b.stationTo; });
  JoinRanges(
      *p.reinstatements, *c.reinstatements,
      [](const SKLADBA_ZP_POVRCH& a, const SKLADBA_ZP_POVRCH& b) {
        return SameText(a.text, b.text) && Meet(a.stationTo, b.stationFrom) &&
               std::fabs(a.thicknessEnd - b.thicknessStart) <= kSameThickness;
      },
      [](SKLADBA_ZP_POVRCH& a, const SKLADBA_ZP_POVRCH& b) {
        a.stationTo = b.stationTo;
        a.thicknessEnd = b.thicknessEnd;
      });
  Append(*p.parallels, *c.parallels);

  // Route points: the child's first one stands at the junction, where the parent's last one is; an
  // HTU or UT stretch ending there and one starting there become one.
  std::size_t firstRoute = 0;
  if (!p.route->empty() && !c.route->empty() && Meet(p.route->back().station, c.route->front().station)) {
    auto& last = p.route->back();
    const auto& start = c.route->front();
    if (last.htuMark == u'K' && start.htuMark == u'Z') last.htuMark = 0;
    if (last.utMark == u'K' && start.utMark == u'Z') last.utMark = 0;
    firstRoute = 1;
  }
  Append(*p.route, *c.route, firstRoute);

  // Points: the junction manhole keeps the parent's values; the sewers hanging on the child follow
  // their manholes, those on the junction manhole onto the parent's last point.
  if (!c.points->empty()) {
    std::vector<std::vector<int>> hanging(c.points->size());
    for (std::size_t k = 0; k < c.points->size(); ++k)
      CZelvarApp::CollectSewersAtPoint(sewers, child, static_cast<int>(k), hanging[k]);
    const int junction = static_cast<int>(p.points->size()) - 1;
    for (std::size_t k = 0; k < c.points->size(); ++k) {
      if (k > 0) p.points->push_back((*c.points)[k]);
      for (int s : hanging[k]) {
        auto& record = sewers[static_cast<std::size_t>(s)];
        record.parentSewer = parent;
        record.parentPoint = k == 0 ? junction : static_cast<int>(p.points->size()) - 1;
      }
    }
  }
  Append(*p.vdims, *c.vdims);

  CZelvarApp::RemoveSewer(sewers, child);
  const int joined = parent > child ? parent - 1 : parent;
  for (auto& s : sewers) s.selected = 0;
  sewers[static_cast<std::size_t>(joined)].selected = 1;
  return joined;
}

bool OnButtonSloucitStoky() {
  CSpojitStoky dlg;
  if (!theApp.WithPanelsHidden([&] { return DoModal(dlg); })) return false;
  if (!ContinuesParentStraight(theApp.m_sewers, dlg.m_child) ||
      theApp.m_sewers[static_cast<std::size_t>(dlg.m_child)].parentSewer != dlg.m_parent)
    return false;
  JoinSewers(dlg.m_parent, dlg.m_child, dlg.m_name);
  FinishEdit();
  return true;
}
