/*
 * Labels the entries of a sewer list and keeps the chosen index inside it.
 */
#include "tools/SlouceniVyberStoky.h"

#include "platform/Format.h"

std::string CSlouceniVyberStoky::EntryText(std::size_t i) const {
  const std::string& name = m_names.at(i);
  return name.empty() ? platform::StrFormat("Nepojmenovaná stoka %zu", i) : name;
}

void CSlouceniVyberStoky::OnSelChange(int index) {
  // With 3 names, 2 stays 2; 3 becomes -1.
  m_chosen = index >= 0 && static_cast<std::size_t>(index) < m_names.size() ? index : -1;
}
