// The operations every import into the selected sewer shares: when the import buttons are
// enabled, the emptying of a sewer, the name checks and the sewer created for a joining object.
#include <gtest/gtest.h>

#include "app/ZelvarDoc.h"
#include "exchange/ImportOperations.h"
#include "platform/Commands.h"
#include "platform/Text.h"
#include "scheme/SchemaView.h"
#include "support/ModelFixtures.h"

using namespace fixtures;

namespace {

// A new project's model: its one default sewer, selected.
SewerArray NewProjectModel() {
  SKLADBA_STOKY_SCHEMA sewer = CZelvarDoc::MakeDefaultSewer();
  sewer.selected = 1;
  return SewerArray{sewer};
}

// Runs the update handler on a fresh CmdUI and reports what it left in enabled. No model is passed
// in, so the answer depends on the model the test's ModelScope holds at that moment.
bool ImportEnabled() {
  platform::CmdUI ui;
  ui.id = ID_BUTTON_IMPORT_QEX;
  CSchemaView::OnUpdateImport(ui);
  return ui.enabled;
}

// One model is changed step by step, and the order matters: a condition is broken alone, then
// undone or made harmless before the next, so a refusal has a single cause.
TEST(ImportOperations, TheImportButtonsFollowTheSelectedSewer) {
  ModelScope model(NewProjectModel());
  // The step below adds one object and expects a refusal at three, which holds only if the project
  // starts with two.
  ASSERT_EQ(model.points(0).size(), 2u);
  EXPECT_TRUE(ImportEnabled()) << "the default sewer of a new project";

  model.points(0).push_back(Manhole("X", 50));
  EXPECT_FALSE(ImportEnabled()) << "three objects";
  model.points(0).pop_back();

  model.route(0) = {RoutePoint(0, 280), RoutePoint(50, 281)};
  EXPECT_FALSE(ImportEnabled()) << "two route points";
  model.route(0).pop_back();
  EXPECT_TRUE(ImportEnabled()) << "one route point";

  // B is linked to sewer 0, object 1, the second of its two objects, so the link is a real join.
  model.sewers().push_back(Sewer("B", 0, 1, u'L'));
  EXPECT_FALSE(ImportEnabled()) << "a sewer joins one of its objects";
  // The trunk's objects have indexes 0 and 1. Index 5 is outside that range, so the link no longer
  // blocks the import although parentSewer still names sewer 0.
  model.sewer(1).parentPoint = 5;
  EXPECT_TRUE(ImportEnabled()) << "a link to an object the sewer does not have joins nothing";

  // The state before this line allowed the import, so the refusal can come from the selection
  // alone.
  model.sewer(0).selected = 0;
  EXPECT_FALSE(ImportEnabled()) << "no sewer selected";
}

// B names object 0 of A, but A has no objects, so even the lowest index is out of range and the
// link must not count as a join.
TEST(ImportOperations, AJoinedSewerOfASewerWithoutObjectsLeavesImportEnabled) {
  SewerArray sewers{Sewer("A"), Sewer("B", 0, 0, u'P')};
  sewers[0].selected = 1;
  ModelScope model(std::move(sewers));
  EXPECT_TRUE(ImportEnabled());
}

TEST(ImportOperations, ClearingEmptiesTheModelsListsAndKeepsTheFields) {
  ModelScope model(SampleNetwork());
  // Gives the parallels list something to lose, so that finding it empty afterwards proves it was
  // cleared.
  model.sewer(kTrunkA).parallels->push_back(ParallelRun("V", {{0, 280, 0, 100}}));
  SKLADBA_STOKY_SCHEMA copy = model.sewer(kTrunkA);
  // The copy is cleared while the checks look at the model's sewer: copying a sewer shares its
  // lists, so emptying them through a copy must reach the model.
  ClearSewerArrays(copy);
  model.sewer(kTrunkA).ForEachList([](const auto& list) {
    // The list objects must survive, because code holding the sewer dereferences them. Capacity 0
    // asks for more than clear(), which leaves the memory allocated.
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->empty());
    EXPECT_EQ(list->capacity(), 0u);
  });
  EXPECT_EQ(NameOf(model.sewer(kTrunkA)), "A");
  EXPECT_EQ(model.points(kBranchB).size(), 2u) << "other sewers keep their lists";
}

TEST(ImportOperations, NameChecks) {
  SewerArray sewers = SampleNetwork();
  // Puts one empty name into the model, so that the empty name is taken by kGrandchildE and by no
  // other check's sewer.
  platform::SetFixedText(sewers[kGrandchildE].name, "");
  ModelScope model(std::move(sewers));

  // The second argument is the index of the sewer to leave out of the comparison; -1 matches none,
  // so all the sewers are compared.
  EXPECT_FALSE(IsSewerNameFree("A", -1));
  EXPECT_TRUE(IsSewerNameFree("A", kTrunkA)) << "the sewer itself is skipped";
  EXPECT_TRUE(IsSewerNameFree("a", -1)) << "case-sensitive";
  EXPECT_FALSE(IsSewerNameFree("", -1)) << "two empty names are equal";
  EXPECT_TRUE(IsSewerNameFree("", kGrandchildE));

  // The calls below share this string. A refused name is appended with ", " and a free one adds
  // nothing, so \"A\" and then \"B\" leave \"A, B, \".
  std::string dropped;
  EXPECT_TRUE(IsJoinedSewerNameFree("", dropped)) << "an empty name is always free";
  EXPECT_TRUE(IsJoinedSewerNameFree("Z", dropped));
  EXPECT_EQ(dropped, "");
  EXPECT_FALSE(IsJoinedSewerNameFree("A", dropped));
  EXPECT_FALSE(IsJoinedSewerNameFree("B", dropped));
  EXPECT_EQ(dropped, "A, B, ");
}

TEST(ImportOperations, AJoinedSewerStartsWithACopyOfTheJunction) {
  ModelScope model(SampleNetwork());
  // Copied by value before the call, so the comparison further down has the junction as it was
  // beforehand.
  const SKLADBA_SACHTA junction = model.points(kTrunkA)[kA3];

  AddJoinedSewer(kTrunkA, kA3, 45.0, "Nová", u'L');
  ASSERT_EQ(model.sewers().size(), 6u);
  const SKLADBA_STOKY_SCHEMA& added = model.sewer(5);
  EXPECT_EQ(NameOf(added), "Nová");
  EXPECT_EQ(added.parentSewer, kTrunkA);
  EXPECT_EQ(added.parentPoint, kA3);
  EXPECT_EQ(added.joinSide, u'L');
  EXPECT_EQ(added.selected, 0);
  EXPECT_EQ(added.selectedPoint, -1);
  EXPECT_TRUE(added.route->empty());
  // The drawing settings are compared as raw bytes with the application's defaults, so a field
  // added to them later is covered too.
  EXPECT_EQ(std::memcmp(&added.drawing, &theApp.m_drawingDefaults, sizeof added.drawing), 0);
  ASSERT_EQ(added.points->size(), 2u);

  SKLADBA_SACHTA first = (*added.points)[0];
  EXPECT_EQ(first.station, kNoStation);
  EXPECT_EQ(platform::FixedTextUtf8(first.angle), "45.0");
  // The two fields meant to differ are put back to the junction's values; the byte comparison then
  // fails on a difference in any other part of the record.
  first.station = junction.station;
  std::memcpy(first.angle, junction.angle, sizeof first.angle);
  EXPECT_EQ(std::memcmp(&first, &junction, sizeof first), 0) << "otherwise the junction unchanged";

  // The far end is a placeholder manhole: it takes its elevation line from the junction, while DN
  // and outflow level start at 0.
  const SKLADBA_SACHTA& second = (*added.points)[1];
  EXPECT_EQ(NameOf(second), "?");
  EXPECT_EQ(second.kind, KIND_MANHOLE);
  EXPECT_EQ(second.station, kNoStation);
  EXPECT_EQ(second.diameter, 1000);
  EXPECT_EQ(second.cover, u'P');
  EXPECT_EQ(second.elevationLine, junction.elevationLine);
  EXPECT_EQ(second.dn, 0);
  EXPECT_EQ(second.outflowLevel, 0.0);
}

TEST(ImportOperations, AJoinedSewerWithoutAngleOrSide) {
  ModelScope model(SampleNetwork());
  // Gives the junction an angle text of its own, so the empty text expected below shows that it
  // was cleared and not merely copied from an empty field.
  platform::SetFixedText(model.points(kTrunkA)[kA1].angle, "12.5");
  // Side 0 means none given and must become 'P'; of the 200 name characters 159 are kept.
  AddJoinedSewer(kTrunkA, kA1, 0.0, std::string(200, 'x'), 0);
  const SKLADBA_STOKY_SCHEMA& added = model.sewers().back();
  EXPECT_EQ(added.joinSide, u'P');
  EXPECT_EQ(platform::FixedTextUtf8((*added.points)[0].angle), "") << "angle 0: no excess-height text";
  EXPECT_EQ(NameOf(added), std::string(159, 'x')) << "the name is cut to its field";
}

}  // namespace
