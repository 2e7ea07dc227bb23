/*
 * Fills the inputs of the stretch from the selected sewer. The sewer is fetched anew for each
 * action, and a lookup that fails leaves the station texts as they are.
 */
#include "tools/NiveletaEkvidistantou.h"

#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "platform/Text.h"

void CNiveletaEkvidistantou::OnInitDialog() {
  m_points.clear();
  m_fromIndex = m_toIndex = -1;
  SKLADBA_STOKY_SCHEMA sewer;
  int index = -1;
  if (theApp.GetSelectedSewer(sewer, index) && sewer.points) {
    const auto& points = *sewer.points;
    for (std::size_t i = 0; i < points.size(); ++i) {
      std::string name = platform::FixedTextUtf8(points[i].name);
      // Unnamed points are skipped, so a combo index is not a point index: with the names "" and
      // "A", combo entry 0 stands for point 1.
      if (!name.empty()) m_points.push_back({std::move(name), static_cast<int>(i)});
    }
  }
  OnWholeProfile();
}

void CNiveletaEkvidistantou::TakePointStation(int comboIndex, std::string& text) {
  if (comboIndex < 0 || static_cast<std::size_t>(comboIndex) >= m_points.size()) return;
  SKLADBA_STOKY_SCHEMA sewer;
  int index = -1;
  if (!theApp.GetSelectedSewer(sewer, index) || !sewer.points) return;
  const int point = m_points[static_cast<std::size_t>(comboIndex)].point;
  // The index was stored at opening, so it is checked against the list as it is now.
  if (point < 0 || static_cast<std::size_t>(point) >= sewer.points->size()) return;
  text = platform::StrFormat("%.3f", (*sewer.points)[static_cast<std::size_t>(point)].station);
}

void CNiveletaEkvidistantou::OnSelectFromManhole() { TakePointStation(m_fromIndex, m_from); }

void CNiveletaEkvidistantou::OnSelectToManhole() { TakePointStation(m_toIndex, m_to); }

void CNiveletaEkvidistantou::OnWholeProfile() {
  SKLADBA_STOKY_SCHEMA sewer;
  int index = -1;
  if (!theApp.GetSelectedSewerQuiet(sewer, index) || !sewer.points || sewer.points->size() < 2) return;
  m_from = platform::StrFormat("%.3f", sewer.points->front().station);
  m_to = platform::StrFormat("%.3f", sewer.points->back().station);
  // The texts now come from the ends of the profile, so no combo entry may still seem to be their
  // source.
  m_fromIndex = m_toIndex = -1;
}
