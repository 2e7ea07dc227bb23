/*
 * Turns the stations of the selected sewer into combo lines and then preselects the whole range.
 */
#include "tools/PrejmenovaniSachet.h"

#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"

bool CPrejmenovaniSachet::OnInitDialog() {
  m_stations.clear();
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewer(sewer, s) || !sewer.points) return true;
  for (const SKLADBA_SACHTA& p : *sewer.points) {
    // Skipping such a point would shift later lines off their point indices, so the dialog ends
    // instead.
    if (p.station == kNoStation) {
      platform::MessageBox(platform::StrFormat("Na šachtě %s není zadáno staničení.\nHromadné zadání nemůže pokračovat.",
                                               platform::FixedTextUtf8(p.name).c_str()));
      return false;
    }
    m_stations.push_back(platform::StrFormat("%.3f", p.station));
  }
  OnWholeProfile();
  return true;
}

void CPrejmenovaniSachet::OnWholeProfile() {
  m_fromIndex = m_stations.empty() ? -1 : 0;
  // Without lines this gives 0 - 1 = -1, no choice, matching the from index.
  m_toIndex = static_cast<int>(m_stations.size()) - 1;
}
