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

}  // namespace bench
