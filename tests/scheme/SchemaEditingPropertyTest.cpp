// Random sequences of the scheme's editing commands on the sample network, on generated
// networks of several shapes and on a new project's single sewer, as a user clicks and answers
// them: after every step the tree is
// sound, the step took one undo step exactly when it changed the model, and Save then Open gives
// back the same model (the same bytes on a second save). Now and then the project goes through
// real files as well. The soak benchmark runs the same steps many more times.
#include <gtest/gtest.h>

#include "app/ZelvarDoc.h"
#include "support/ModelFixtures.h"
#include "support/SchemeEditingSoak.h"
#include "support/ScriptedHost.h"

namespace {

void RunSteps(unsigned seed, SewerArray start, int steps) {
  testing_support::TempFolder folder;
  testing_support::SchemeEditingSoak soak(seed, std::move(start));
  for (int step = 1; step <= steps; ++step) {
    const std::string failure = soak.Step();
    ASSERT_EQ(failure, "") << "seed " << seed << ", step " << step << ": " << soak.LastStep();
    if (step % 100 == 0) {
      ASSERT_EQ(soak.SaveAndOpenFiles(folder.path()), "") << "seed " << seed << ", step " << step;
    }
  }
  // The steps did change the model and met refusals on the way.
  EXPECT_GT(soak.changes, steps / 5) << "seed " << seed;
  EXPECT_GT(soak.refusals, 0) << "seed " << seed;
}

}  // namespace

TEST(SchemeEditingProperties, RandomStepsOnTheSampleNetwork) {
  for (unsigned seed = 1; seed <= 5; ++seed) RunSteps(seed, fixtures::SampleNetwork(), 400);
}

TEST(SchemeEditingProperties, RandomStepsGrowingANewProject) {
  for (unsigned seed = 101; seed <= 103; ++seed) {
    SewerArray start;
    start.push_back(CZelvarDoc::MakeDefaultSewer());
    RunSteps(seed, std::move(start), 400);
  }
}

TEST(SchemeEditingProperties, RandomStepsOnGeneratedNetworks) {
  for (unsigned seed = 201; seed <= 204; ++seed) {
    fixtures::NetworkShape shape;
    shape.sewers = 6 + static_cast<int>(seed % 4) * 8;
    shape.minObjects = seed % 2 ? 2 : 3;  // the program never makes a sewer of one object
    shape.maxObjects = seed % 2 ? 6 : 12;
    shape.straightShare = 0.0;  // the generator may put two straight sewers on one object; the steps add them
    shape.spread = seed % 2 ? 1.0 : 0.3;
    shape.seed = seed;
    RunSteps(seed, fixtures::GeneratedNetwork(shape), 300);
  }
}
