// The large project of the benchmarks: 500 sewers, each with 200 route points (every 2.5 m) and
// 50 manholes (every 10 m); every sewer but the first hangs on the manhole at 250 m of the one
// before it, so the network is a chain of 499 junctions.
#pragma once

#include <string>

#include "app/ZelvarApp.h"
#include "platform/Text.h"

namespace bench {

constexpr int kSewers = 500;
constexpr int kRoutePoints = 200;
constexpr int kPoints = 50;

// Replaces theApp's model with the large project (the configuration at its defaults).
inline void BuildLargeProject() {
  theApp.m_programParams.SetDefaults();
  theApp.m_programParams.ApplyChecks();
  theApp.m_drawingDefaults.SetDefaults();
  theApp.ClearModel();
  for (int s = 0; s < kSewers; ++s) {
    SKLADBA_STOKY_SCHEMA sewer;
    theApp.InitSewerRecord(sewer);
    sewer.parentSewer = s == 0 ? -1 : s - 1;
    sewer.parentPoint = s == 0 ? -1 : kPoints / 2;
    sewer.selectedPoint = -1;
    sewer.selected = s == 0;
    platform::SetFixedText(sewer.name, "stoka " + std::to_string(s));
    for (int i = 0; i < kRoutePoints; ++i) {
      auto r = ZeroRecord<SKLADBA_TRASA>();
      r.station = i * 2.5;
      r.terrain = 280.0 + 0.01 * i;
      sewer.route->push_back(r);
    }
    for (int i = 0; i < kPoints; ++i) {
      auto p = ZeroRecord<SKLADBA_SACHTA>();
      platform::SetFixedText(p.name, "Š" + std::to_string(i));
      p.station = i * 10.0;
      p.diameter = 1000;
      p.outflowLevel = 278.0 + 0.02 * i;
      sewer.points->push_back(p);
    }
    theApp.m_sewers.push_back(std::move(sewer));
  }
}

// Completes the large project for the drawings in plan: setting-out coordinates that agree with
// its stationing, a DN to every reach, and manholes with a lid whose cover is the terrain. Sewer 0
// runs east from (1000, 1000); each sewer starts at its parent's manhole at 250 m and runs at
// right angles to it (east and north in turn).
inline void CompleteLargeProjectInPlan() {
  double startX = 1000.0, startY = 1000.0;
  for (int s = 0; s < static_cast<int>(theApp.m_sewers.size()); ++s) {
    auto& sewer = theApp.m_sewers[static_cast<std::size_t>(s)];
    const double dx = s % 2 == 0 ? 1.0 : 0.0, dy = s % 2 == 0 ? 0.0 : 1.0;
    for (auto& r : *sewer.route) {
      r.y = startX + dx * r.station;
      r.x = startY + dy * r.station;
    }
    for (auto& p : *sewer.points) {
      p.y = startX + dx * p.station;
      p.x = startY + dy * p.station;
      p.dn = 300;
      p.cover = u'P';
      p.elevationLine = u'T';
    }
    const auto& junction = (*sewer.points)[kPoints / 2];
    startX = junction.y;
    startY = junction.x;
  }
}

}  // namespace bench
