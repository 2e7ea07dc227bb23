// Fixtures of the 3D drawing's tests: the sample network with setting-out coordinates in theApp,
// the layer table and the default settings, the scripted host, and small sewers built in code.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ZelvarApp.h"
#include "platform/Text.h"
#include "scheme/Dwg3D.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHost.h"

namespace dwg3d_test {

using M3D = CSchemaDwg3D::SKLADBA_SACHTY_3D;
using T3D = CSchemaDwg3D::SKLADBA_TRASY_3D;

// Expected bodies, lines and crossings compared field by field within a millimetre.
constexpr double kTol = 1e-6;

// theApp with a network, the default configuration and the layer names.
class Dwg3DTest : public ::testing::Test {
 protected:
  explicit Dwg3DTest(SewerArray sewers = fixtures::SampleNetworkWithCoordinates()) : scope(std::move(sewers)) {
    theApp.m_windowState.SetDefaults();
    theApp.m_programParams.ApplyChecks();
    theApp.InitLayerNames();
    theApp.NormalizeLayerColours();
    theApp.m_pDocument = nullptr;
    platform::SetFixedText(theApp.m_programParams.m_projectFolder, "/tmp");
  }
  const SKLADBA_STOKY_SCHEMA& Sewer(int i) { return scope.sewer(i); }
  // The lists of one sewer as the drawing collects them.
  CSchemaDwg3D::SewerLists Collect(int sewer) {
    CSchemaDwg3D::SewerLists lists;
    CSchemaDwg3D::CollectSewer3D(Sewer(sewer), sewer, lists);
    return lists;
  }

  testing_support::ScriptedHost host;
  fixtures::ModelScope scope;
};

// A straight sewer with a flat terrain, for the rules of single elements: route points every
// 10 m along plan X from (100, 100) to station `length`, with coordinates and terrain `terrain`.
inline SKLADBA_STOKY_SCHEMA StraightSewer(const char* name, double length = 50.0, double terrain = 100.2) {
  auto s = fixtures::Sewer(name);
  for (double st = 0; st <= length; st += 10) {
    auto r = fixtures::RoutePoint(st, terrain);
    r.y = 100 + st;
    r.x = 100;
    s.route->push_back(r);
  }
  return s;
}

// A manhole with coordinates on that line.
inline SKLADBA_SACHTA PlacedManhole(const char* name, double station, double outflow, double inflow = 0.0) {
  auto p = fixtures::Manhole(name, station, outflow, inflow);
  p.y = 100 + station;
  p.x = 100;
  return p;
}

}  // namespace dwg3d_test
