// The program's scheme layout against the step-by-step transcription of its rules
// (LayoutReference): the same cells, squares, grid positions and boxes, the same removals and
// the same messages, on many generated networks of every shape, in both orientations, with and
// without the compaction.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "LayoutReference.h"
#include "app/ZelvarApp.h"
#include "platform/Text.h"
#include "scheme/SchemeLayout.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHost.h"

namespace {

using fixtures::GeneratedNetwork;
using fixtures::NetworkShape;

// Every field the layout writes, and the names (the repair removes sewers).
struct Laid {
  std::vector<std::string> names;
  std::vector<std::vector<int>> sewers;    // column, row, box
  std::vector<std::vector<int>> objects;   // per sewer: column, row, square of every object
  std::vector<std::string> messages;
  bool operator==(const Laid&) const = default;
};

Laid Fields(const testing_support::ScriptedHost& host) {
  Laid out;
  for (const auto& s : theApp.m_sewers) {
    out.names.push_back(fixtures::NameOf(s));
    out.sewers.push_back({s.schemeColumn, s.schemeRow, s.schemeBox[0], s.schemeBox[1], s.schemeBox[2], s.schemeBox[3]});
    std::vector<int> cells;
    for (std::size_t k = 0; k < s.points->size(); ++k) {
      const SchemePlace o = SchemePlaceOf(s, k);
      cells.insert(cells.end(), {o.column, o.row, o.rect.left, o.rect.top, o.rect.right, o.rect.bottom});
    }
    out.objects.push_back(cells);
  }
  out.messages = host.MessageTexts();
  return out;
}

void UseSettings(const SchemeSettings& s) {
  theApp.m_programParams.m_schemeCellWidth = s.cellWidth;
  theApp.m_programParams.m_schemeCellHeight = s.cellHeight;
  theApp.m_programParams.m_schemeHorizontal = s.horizontal ? 1 : 0;
  theApp.m_programParams.m_schemeNoOptimisation = s.noOptimisation ? 1 : 0;
}

// Lays out one network both ways and compares; returns the program's fields.
Laid CompareOn(const NetworkShape& shape, const SchemeSettings& settings) {
  testing_support::ScriptedHost host;
  Laid program, reference;
  {
    fixtures::ModelScope scope(GeneratedNetwork(shape));
    UseSettings(settings);
    theApp.LayoutScheme();
    program = Fields(host);
  }
  host.Clear();
  {
    fixtures::ModelScope scope(GeneratedNetwork(shape));
    UseSettings(settings);
    scheme_reference::LayoutScheme(settings);
    reference = Fields(host);
  }
  EXPECT_EQ(program.names, reference.names);
  EXPECT_EQ(program.messages, reference.messages);
  EXPECT_EQ(program.sewers, reference.sewers);
  EXPECT_EQ(program.objects, reference.objects);
  return program;
}

std::vector<SchemeSettings> AllSettings() {
  std::vector<SchemeSettings> out;
  for (bool horizontal : {true, false})
    for (bool noOptimisation : {false, true}) out.push_back({32, 32, horizontal, noOptimisation});
  out.push_back({20, 40, true, false});
  out.push_back({40, 24, false, false});
  return out;
}

std::string Describe(const NetworkShape& s, const SchemeSettings& g) {
  return "sewers " + std::to_string(s.sewers) + " objects " + std::to_string(s.minObjects) + ".." +
         std::to_string(s.maxObjects) + " straight " + std::to_string(s.straightShare) + " spread " +
         std::to_string(s.spread) + (s.shuffled ? " shuffled" : "") + " broken " + std::to_string(s.brokenLinks) +
         " seed " + std::to_string(s.seed) + (g.horizontal ? " horizontal" : " vertical") +
         (g.noOptimisation ? " no optimisation" : "") + " cell " + std::to_string(g.cellWidth) + "x" +
         std::to_string(g.cellHeight);
}

TEST(SchemeLayoutReference, SmallNetworksOfEveryShape) {
  unsigned seed = 1;
  for (int sewers : {1, 2, 3, 4, 5, 7, 10, 15, 25, 40})
    for (double straight : {0.0, 0.2, 0.5})
      for (double spread : {1.0, 0.2})
        for (int objects : {1, 3, 6}) {
          NetworkShape shape;
          shape.sewers = sewers;
          shape.minObjects = objects == 1 ? 0 : 1;
          shape.maxObjects = objects;
          shape.straightShare = straight;
          shape.spread = spread;
          shape.shuffled = (seed % 3) == 0;
          shape.joinFirstObjects = (seed % 4) == 0;
          shape.seed = seed++;
          for (const auto& settings : AllSettings()) {
            SCOPED_TRACE(Describe(shape, settings));
            CompareOn(shape, settings);
            if (HasFailure()) return;
          }
        }
}

TEST(SchemeLayoutReference, DamagedNetworksGiveTheSameMessagesAndPlaces) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    NetworkShape shape;
    shape.sewers = 4 + static_cast<int>(seed % 20);
    shape.minObjects = 0;
    shape.maxObjects = 4;
    shape.straightShare = (seed % 4) * 0.15;
    shape.brokenLinks = 1 + static_cast<int>(seed % 3);
    shape.shuffled = seed % 2 == 0;
    shape.joinFirstObjects = seed % 3 == 0;
    shape.seed = 1000 + seed;
    for (const auto& settings : AllSettings()) {
      SCOPED_TRACE(Describe(shape, settings));
      CompareOn(shape, settings);
      if (HasFailure()) return;
    }
  }
}

TEST(SchemeLayoutReference, LargerNetworks) {
  const std::vector<std::tuple<int, int, int, double, double>> cases = {
      // sewers, min objects, max objects, straight share, spread
      {120, 1, 8, 0.1, 1.0}, {150, 2, 20, 0.0, 0.5}, {200, 1, 5, 0.3, 0.05}, {400, 1, 4, 0.05, 1.0}, {2000, 1, 2, 0.05, 1.0},
  };
  unsigned seed = 77;
  for (const auto& [sewers, lo, hi, straight, spread] : cases) {
    NetworkShape shape;
    shape.sewers = sewers;
    shape.minObjects = lo;
    shape.maxObjects = hi;
    shape.straightShare = straight;
    shape.spread = spread;
    shape.seed = seed++;
    for (bool horizontal : {true, false}) {
      // The step-by-step layout of 2,000 sewers takes long: one orientation is enough there.
      if (sewers >= 2000 && !horizontal) continue;
      const SchemeSettings settings{32, 32, horizontal, false};
      SCOPED_TRACE(Describe(shape, settings));
      CompareOn(shape, settings);
    }
  }
}

// The first pass of the compaction works out when every sewer arrives at each line; where sewers
// that can pass one another wait for each other in a way it cannot settle, it follows the
// sweeps instead. Both ways are compared here, on bushy networks with long sewers and branches
// on first manholes (where the second way is needed most), and both must have been taken.
TEST(SchemeLayoutReference, BushyNetworksBothWaysOfTheFirstPass) {
  long sides = 0, followed = 0;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    NetworkShape shape;
    shape.sewers = 20 + static_cast<int>(seed % 5) * 15;
    shape.minObjects = seed % 2 ? 1 : 6;
    shape.maxObjects = seed % 2 ? 6 : 20;
    shape.joinFirstObjects = seed % 3 != 0;
    shape.shuffled = seed % 4 == 0;
    shape.seed = 5000 + seed;
    for (bool horizontal : {true, false}) {
      const SchemeSettings settings{32, 32, horizontal, false};
      SCOPED_TRACE(Describe(shape, settings));
      CompareOn(shape, settings);
      if (HasFailure()) return;
      SchemeTree tree = TakeSchemeTree(GeneratedNetwork(shape));
      SchemeLayoutReport report;
      LayoutSchemeTree(tree, settings, report);
      sides += 2;
      followed += report.stats.fallbacks;
    }
  }
  EXPECT_GT(followed, 0);
  EXPECT_LT(followed, sides);
}

}  // namespace
