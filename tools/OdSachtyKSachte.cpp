/*
 * One list, filled from the selected sewer on opening, serves both combos, and each choice, the
 * whole-sewer one included, goes through Choose.
 */
#include "tools/OdSachtyKSachte.h"

#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "platform/Text.h"

void COdSachtyKSachte::OnInitDialog() {
  m_items.clear();
  m_from = m_to = -1;
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewer(sewer, s) || !sewer.points) return;
  const auto& points = *sewer.points;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const SKLADBA_SACHTA& p = points[i];
    // Points left out here make an item's index differ from its point index, so the item carries
    // the latter itself.
    if ((p.kind == KIND_MANHOLE || p.kind == KIND_TANK) && p.station != kNoStation)
      m_items.push_back({platform::FixedTextUtf8(p.name), static_cast<int>(i), p.station});
  }
}

void COdSachtyKSachte::Choose(int index, int& chosen, std::string& station, std::string& name) const {
  // The index is stored before the check, so -1 becomes the choice while station and name keep
  // their former texts.
  chosen = index;
  if (index < 0 || static_cast<std::size_t>(index) >= m_items.size()) return;
  const Item& item = m_items[static_cast<std::size_t>(index)];
  station = platform::StrFormat("%.3f", item.station);
  name = item.name;
}

void COdSachtyKSachte::OnSelectFromManhole(int index) { Choose(index, m_from, m_fromStation, m_fromName); }

void COdSachtyKSachte::OnSelectToManhole(int index) { Choose(index, m_to, m_toStation, m_toName); }

void COdSachtyKSachte::OnWholeSewer() {
  if (m_items.empty()) return;
  OnSelectFromManhole(0);
  OnSelectToManhole(static_cast<int>(m_items.size()) - 1);
}
