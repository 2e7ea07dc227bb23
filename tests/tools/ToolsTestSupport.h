// What the tests of the tools start from: the program's document in theApp (so that every edit
// takes its undo step), a scripted host, and a model put in as a project just opened.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHost.h"

// A generated network of 1 to 5 sewers with every list filled (one seed, one network), for the
// properties of the whole-sewer edits.
inline SewerArray FilledNetwork(unsigned seed) {
  fixtures::NetworkShape shape;
  shape.sewers = 1 + static_cast<int>(seed % 5);
  shape.minObjects = 3;
  shape.maxObjects = 8;
  shape.seed = seed;
  SewerArray sewers = fixtures::GeneratedNetwork(shape);
  fixtures::FillListsForProfileEdits(sewers, seed);
  return sewers;
}

class ToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = std::make_unique<CZelvarDoc>();
    theApp.m_pDocument = doc.get();
  }
  void TearDown() override {
    theApp.m_pDocument = nullptr;
    scope.reset();
  }
  // The model, sewer `selected` selected, the undo ring starting with it.
  void UseModel(SewerArray sewers, int selected = 0) {
    fixtures::UseAsOpened(scope, std::move(sewers), selected, *doc);
  }
  // The edits since the model was put in.
  int UndoSteps() const { return doc->m_undoFloor; }

  testing_support::ScriptedHost host;
  std::unique_ptr<CZelvarDoc> doc;
  std::unique_ptr<fixtures::ModelScope> scope;
};
