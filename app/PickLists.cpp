#include "app/PickLists.h"

#include <cmath>
#include <set>
#include <utility>

#include "platform/Format.h"
#include "platform/Text.h"

std::vector<CZelvarApp::SKLADBA_SEZNAMU_STOK> CZelvarApp::SortedSewerList(bool onlyWithRoute) const {
  std::vector<SKLADBA_SEZNAMU_STOK> list;
  for (std::size_t i = 0; i < m_sewers.size(); ++i) {
    const auto& sewer = m_sewers[i];
    if (onlyWithRoute && (!sewer.route || sewer.route->empty())) continue;
    SKLADBA_SEZNAMU_STOK e;
    e.name = std::u16string(platform::FixedText(sewer.name));
    e.index = static_cast<int32_t>(i);
    for (char16_t c : e.name) (c >= u'0' && c <= u'9' ? e.digits : e.letters).push_back(c);
    // The digits as a 32-bit number: a longer run of digits stops at the largest one.
    e.number = platform::AtoI(platform::Utf16ToUtf8(e.digits));
    list.push_back(std::move(e));
  }
  // Two bubble sorts, n passes each: by the letters (UTF-16 code units), then by the number
  // among equal letters. Both are stable, so equal entries stay in index order.
  const std::size_t n = list.size();
  for (std::size_t pass = 0; pass < n; ++pass)
    for (std::size_t k = 0; k + 1 < n; ++k)
      if (list[k].letters > list[k + 1].letters) std::swap(list[k], list[k + 1]);
  for (std::size_t pass = 0; pass < n; ++pass)
    for (std::size_t k = 0; k + 1 < n; ++k)
      if (list[k].letters == list[k + 1].letters && list[k].number > list[k + 1].number)
        std::swap(list[k], list[k + 1]);
  return list;
}

void CZelvarApp::BuildSewerList(const std::function<void(const std::string& name, int sewer)>& addItem,
                                bool onlyWithRoute) const {
  for (const auto& e : SortedSewerList(onlyWithRoute)) addItem(platform::Utf16ToUtf8(e.name), e.index);
}

void CZelvarApp::BuildXyzCheckList(CArray<SKLADBA_OPRAVA_XYZ>& groups) const {
  groups.clear();
  for (std::size_t i = 0; i < m_sewers.size(); ++i) {
    const auto& sewer = m_sewers[i];
    SKLADBA_OPRAVA_XYZ group;
    group.sewer = static_cast<int32_t>(i);
    platform::SetFixedText(group.name, platform::FixedText(sewer.name));
    std::set<double> stations;   // of the points: a route point there adds nothing
    auto add = [&](const char* kindText, std::u16string_view name, double station, double x, double y, double z,
                   std::size_t index, int kind) {
      SKLADBA_STOKY_OPRAVA_XYZ e;
      platform::SetFixedText(e.kindText, kindText);
      platform::SetFixedText(e.name, name);
      e.station = station;
      e.x = x;
      e.y = y;
      e.z = z;
      e.index = static_cast<int32_t>(index);
      e.kind = kind;
      group.entries.push_back(e);
    };
    if (sewer.points)
      for (std::size_t k = 0; k < sewer.points->size(); ++k) {
        const auto& p = (*sewer.points)[k];
        add("šachta", platform::FixedText(p.name), p.station, p.x, p.y, p.z, k, 0);
        stations.insert(p.station);
      }
    if (sewer.route)
      for (std::size_t k = 0; k < sewer.route->size(); ++k) {
        const auto& r = (*sewer.route)[k];
        if (stations.count(r.station) == 0) add("trasa", u"", r.station, r.x, r.y, r.z, k, 1);
      }
    if (sewer.crossings)
      for (std::size_t k = 0; k < sewer.crossings->size(); ++k) {
        const auto& c = (*sewer.crossings)[k];
        add("křížení", platform::FixedText(c.text), c.station, c.x, c.y, c.z, k, 2);
      }
    HeapSortByStation(group.entries);
    MarkXyzMismatches(group.entries);
    groups.push_back(std::move(group));
  }
}

void CZelvarApp::MarkXyzMismatches(CArray<SKLADBA_STOKY_OPRAVA_XYZ>& entries) {
  auto placed = [](const SKLADBA_STOKY_OPRAVA_XYZ& e) { return e.x != 0.0 && e.y != 0.0; };
  const std::size_t n = entries.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!placed(entries[i])) continue;
    std::size_t j = i + 1;
    while (j < n && !placed(entries[j])) ++j;
    if (j == n) continue;
    const double dx = entries[i].x - entries[j].x;
    const double dy = entries[i].y - entries[j].y;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (std::fabs(d - (entries[j].station - entries[i].station)) > kXyzTolerance)
      platform::SetFixedText(entries[j].mark, "***");
  }
}

bool CZelvarApp::HasNoXyzMismatch(const CArray<SKLADBA_OPRAVA_XYZ>& groups) {
  for (const auto& g : groups)
    for (const auto& e : g.entries)
      if (platform::FixedText(e.mark).find(u"***") != std::u16string_view::npos) return false;
  return true;
}
