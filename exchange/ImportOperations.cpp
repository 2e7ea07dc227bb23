#include "exchange/ImportOperations.h"

#include <algorithm>

#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "platform/Text.h"

bool CanImportIntoSelectedSewer(const SewerArray& sewers) {
  SKLADBA_STOKY_SCHEMA selected;
  int index = -1;
  if (!CZelvarApp::GetSelectedSewerQuiet(sewers, selected, index)) return false;
  const std::size_t objects = selected.points ? selected.points->size() : 0;
  const std::size_t route = selected.route ? selected.route->size() : 0;
  if (objects >= 3 || route >= 2) return false;
  return std::none_of(sewers.begin(), sewers.end(), [&](const SKLADBA_STOKY_SCHEMA& sewer) {
    return sewer.parentSewer == index && sewer.parentPoint >= 0 &&
           static_cast<std::size_t>(sewer.parentPoint) < objects;
  });
}

void ClearSewerArrays(SKLADBA_STOKY_SCHEMA& record) {
  record.ForEachList([](auto& list) {
    if (list) {
      list->clear();
      list->shrink_to_fit();
    }
  });
}

bool IsJoinedSewerNameFree(std::string_view name, std::string& dropped) {
  if (name.empty() || IsSewerNameFree(name, -1)) return true;
  dropped.append(name);
  dropped += ", ";
  return false;
}

void AddJoinedSewer(int parent, int object, double angleDegrees, std::string_view name, char16_t side) {
  const SKLADBA_STOKY_SCHEMA& parentSewer = theApp.m_sewers.at(static_cast<std::size_t>(parent));
  SKLADBA_SACHTA junction = parentSewer.points->at(static_cast<std::size_t>(object));

  SKLADBA_STOKY_SCHEMA sewer;
  theApp.InitSewerRecord(sewer);

  junction.station = kNoStation;
  platform::SetFixedText(junction.angle, angleDegrees != 0.0 ? platform::FormatFixed(angleDegrees, 1) : "");
  auto manhole = ZeroRecord<SKLADBA_SACHTA>();
  manhole.kind = KIND_MANHOLE;
  platform::SetFixedText(manhole.name, "?");
  manhole.station = kNoStation;
  manhole.diameter = 1000;
  manhole.cover = u'P';
  manhole.elevationLine = junction.elevationLine;
  sewer.points->push_back(junction);
  sewer.points->push_back(manhole);

  sewer.parentSewer = parent;
  sewer.parentPoint = object;
  sewer.selectedPoint = -1;
  sewer.selected = 0;
  platform::SetFixedText(sewer.name, name);
  sewer.joinSide = side != 0 ? side : u'P';
  theApp.m_sewers.push_back(std::move(sewer));
}
