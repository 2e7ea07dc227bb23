// The sewer tree: parent links, searches of the sewers hanging on a junction, the sewers sharing
// a manhole, the house connections entering it, removal of sewers and points, links following a
// moved point, and the walk towards the outlet. Damaged links (cycles, parents that are no
// sewers) must end every walk and never move a sewer onto another one.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/LevelQueries.h"
#include "app/SewerTree.h"
#include "support/ModelFixtures.h"
#include "support/ModelRoundTrip.h"
#include "platform/Window.h"
#include "support/ScriptedHost.h"

using namespace fixtures;
using testing_support::ScriptedHost;

namespace {

using Pairs = std::vector<std::pair<int, int>>;   // (point, sewer)

Pairs AsPairs(const CArray<SKLADBA_ZAVISLOST>& list) {
  Pairs out;
  for (const auto& d : list) out.emplace_back(d.point, d.sewer);
  return out;
}

// A root "R" with five points and sewers hanging on it and on each other:
//   1 on (0,1) 'L', 2 on (0,3) 'L', 3 on (0,1) 'P', 4 on (1,1) straight, 5 on (0,3) 'P',
//   6 on (2,1) 'L', 7 on (0,3) 'L'. Every joined sewer has two points.
SewerArray Star() {
  SewerArray s;
  s.push_back(SewerWithPoints("R", 5));
  s.push_back(SewerWithPoints("S1", 2, 0, 1, u'L'));
  s.push_back(SewerWithPoints("S2", 2, 0, 3, u'L'));
  s.push_back(SewerWithPoints("S3", 2, 0, 1, u'P'));
  s.push_back(SewerWithPoints("S4", 2, 1, 1, 0));
  s.push_back(SewerWithPoints("S5", 2, 0, 3, u'P'));
  s.push_back(SewerWithPoints("S6", 2, 2, 1, u'L'));
  s.push_back(SewerWithPoints("S7", 2, 0, 3, u'L'));
  s[0].selected = 1;
  return s;
}

std::vector<int> ParentsOf(const SewerArray& sewers) {
  std::vector<int> out;
  for (const auto& s : sewers) out.push_back(s.parentSewer);
  return out;
}

}  // namespace

TEST(SewerTree, ParentLinksOfRootChildBadIndexAndDamagedLink) {
  ScriptedHost host;
  ModelScope model(SampleNetwork());
  int ps = 7, pp = 7;
  EXPECT_FALSE(CZelvarApp::GetParentLinks(model.sewers(), kTrunkA, ps, pp));
  EXPECT_EQ(ps, -1);
  EXPECT_EQ(pp, -1);
  EXPECT_TRUE(host.messages.empty()) << "the root is no error";

  EXPECT_TRUE(CZelvarApp::GetParentLinks(model.sewers(), kGrandchildE, ps, pp));
  EXPECT_EQ(ps, kBranchB);
  EXPECT_EQ(pp, 1);

  for (int bad : {5, -1, 1000}) {
    host.Clear();
    EXPECT_FALSE(CZelvarApp::GetParentLinks(model.sewers(), bad, ps, pp)) << bad;
    ASSERT_EQ(host.MessageTexts(), std::vector<std::string>{"Chyba ve schematu 1"}) << bad;
  }

  // A parent that is no sewer, or a point the parent does not have: not followed, no message.
  host.Clear();
  model.sewer(kSideD).parentSewer = 9;
  EXPECT_FALSE(CZelvarApp::GetParentLinks(model.sewers(), kSideD, ps, pp));
  EXPECT_EQ(ps, 9);
  model.sewer(kSideD).parentSewer = kTrunkA;
  model.sewer(kSideD).parentPoint = 6;   // the trunk has points 0..5
  EXPECT_FALSE(CZelvarApp::GetParentLinks(model.sewers(), kSideD, ps, pp));
  model.sewer(kSideD).parentPoint = -5;
  EXPECT_FALSE(CZelvarApp::GetParentLinks(model.sewers(), kSideD, ps, pp));
  EXPECT_TRUE(host.messages.empty());
}

TEST(SewerTree, SearchesByParentLink) {
  const SewerArray s = Star();
  int found = -1;
  ASSERT_TRUE(CZelvarApp::FindSewerByParent(s, 0, 3, found));
  EXPECT_EQ(found, 2);
  struct Step { int from; bool ok; int expected; };
  for (const Step& c : {Step{2, true, 5}, Step{5, true, 7}, Step{7, false, -1}}) {
    found = -1;
    EXPECT_EQ(CZelvarApp::FindNextSewerByParent(s, 0, 3, c.from, found), c.ok) << c.from;
    if (c.ok) {
      EXPECT_EQ(found, c.expected);
    }
  }
  for (const Step& c : {Step{7, true, 5}, Step{5, true, 2}, Step{2, false, -1}, Step{100, true, 7}}) {
    found = -1;
    EXPECT_EQ(CZelvarApp::FindPrevSewerByParent(s, 0, 3, c.from, found), c.ok) << c.from;
    if (c.ok) {
      EXPECT_EQ(found, c.expected);
    }
  }
  struct Side { int before; char16_t side; bool ok; int expected; };
  for (const Side& c : {Side{7, u'L', true, 2}, Side{7, u'P', true, 5}, Side{5, u'P', false, -1},
                        Side{8, u'L', true, 7}, Side{8, 0, false, -1}}) {
    found = -1;
    EXPECT_EQ(CZelvarApp::FindPrevSewerOnSameSide(s, 0, 3, c.before, c.side, found), c.ok) << c.before;
    if (c.ok) {
      EXPECT_EQ(found, c.expected);
    }
  }
  EXPECT_FALSE(CZelvarApp::FindSewerByParent(s, 0, 4, found));

  std::vector<int> list{99};
  EXPECT_TRUE(CZelvarApp::CollectChildSewers(s, 0, 3, list));
  EXPECT_EQ(list, (std::vector<int>{2, 5, 7}));
  EXPECT_TRUE(CZelvarApp::CollectChildSewersOnSide(s, 0, 3, list, u'L'));
  EXPECT_EQ(list, (std::vector<int>{2, 7}));
  EXPECT_FALSE(CZelvarApp::CollectChildSewersOnSide(s, 0, 1, list, 0));
  EXPECT_TRUE(list.empty());
  CZelvarApp::CollectSewersAtPoint(s, 0, 1, list);
  EXPECT_EQ(list, (std::vector<int>{1, 3}));
  EXPECT_FALSE(CZelvarApp::CollectChildSewers(s, 0, 4, list));
  EXPECT_TRUE(list.empty());
}

TEST(SewerTree, SewersSharingAManhole) {
  const SewerArray s = Star();
  struct Case { int point, sewer; Pairs expected; };
  const Case cases[] = {
      // A manhole of the root with three sewers starting there.
      {3, 0, {{3, 0}, {0, 2}, {0, 5}, {0, 7}}},
      // The first point of a joined sewer: the parent's point first, then the sewer itself, its
      // own children there, the lower siblings nearest first, then the higher ones.
      {0, 5, {{3, 0}, {0, 5}, {0, 2}, {0, 7}}},
      {0, 7, {{3, 0}, {0, 7}, {0, 5}, {0, 2}}},
      {0, 2, {{3, 0}, {0, 2}, {0, 5}, {0, 7}}},
      // A manhole inside a joined sewer that carries a sewer of its own.
      {1, 2, {{1, 2}, {0, 6}}},
      {0, 6, {{1, 2}, {0, 6}}},
      // Nothing hangs there.
      {2, 0, {{2, 0}}},
      // An invalid sewer gives an empty list.
      {0, 8, {}},
  };
  CArray<SKLADBA_ZAVISLOST> list;
  for (const auto& c : cases) {
    CZelvarApp::CollectSewersAtManhole(s, c.point, c.sewer, list);
    EXPECT_EQ(AsPairs(list), c.expected) << "point " << c.point << " of sewer " << c.sewer;
  }
}

TEST(SewerTree, ManholeDependencyListsLeaveOutConnectionsAndType4) {
  ModelScope model(SampleNetwork());
  CZelvarApp::ManholeDependencyLists lists(3);
  CZelvarApp::BuildManholeDependencyLists(model.sewers(), lists, kTrunkA);
  // A1, A2, N1 (tank) and A3; the connections P1 and P2 have none.
  ASSERT_EQ(lists.size(), 4u);
  EXPECT_EQ(AsPairs(lists[0]), (Pairs{{kA1, kTrunkA}}));
  EXPECT_EQ(AsPairs(lists[1]), (Pairs{{kA2, kTrunkA}, {0, kBranchB}}));
  EXPECT_EQ(AsPairs(lists[2]), (Pairs{{kN1, kTrunkA}}));
  EXPECT_EQ(AsPairs(lists[3]), (Pairs{{kA3, kTrunkA}, {0, kContinuationC}}));

  CZelvarApp::BuildManholeDependencyLists(model.sewers(), lists, kBranchB);
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(AsPairs(lists[0]), (Pairs{{kA2, kTrunkA}, {0, kBranchB}}));
  EXPECT_EQ(AsPairs(lists[1]), (Pairs{{1, kBranchB}, {0, kGrandchildE}}));

  model.points(kTrunkA)[kA1].type = 4;
  CZelvarApp::BuildManholeDependencyLists(model.sewers(), lists, kTrunkA);
  EXPECT_EQ(lists.size(), 3u);
  CZelvarApp::FreeManholeDependencyLists(lists);
  EXPECT_TRUE(lists.empty());
}

TEST(SewerTree, HangsBelowJunction) {
  ScriptedHost host;
  ModelScope model(SampleNetwork());
  struct Case { int sewer, js, jp; char16_t side; bool expected; };
  const Case cases[] = {
      {kGrandchildE, kTrunkA, kA2, 0, true},      // through B
      {kGrandchildE, kTrunkA, kA2, u'L', true},   // B leaves the junction from the left
      {kGrandchildE, kTrunkA, kA2, u'P', false},  // E's own side does not count there
      {kGrandchildE, kBranchB, 1, u'P', true},
      {kBranchB, kTrunkA, kA2, 0, true},
      {kBranchB, kTrunkA, kP1, 0, false},
      {kSideD, kTrunkA, kP1, u'P', true},
      {kContinuationC, kTrunkA, kA3, 0, true},
      {kTrunkA, kTrunkA, kA2, 0, false},          // the root hangs nowhere
      {kTrunkA, kBranchB, 1, 0, false},
      {kBranchB, kBranchB, 1, 0, false},          // never below a junction on itself
  };
  for (const auto& c : cases)
    EXPECT_EQ(CZelvarApp::HangsBelowJunction(model.sewers(), c.sewer, c.js, c.jp, c.side), c.expected)
        << c.sewer << " below (" << c.js << "," << c.jp << ")";
  EXPECT_TRUE(host.messages.empty());

  std::vector<int> below;
  EXPECT_EQ(CZelvarApp::CollectSewersBelowJunction(model.sewers(), kTrunkA, kA2, below), 2);
  EXPECT_EQ(below, (std::vector<int>{kBranchB, kGrandchildE}));
  EXPECT_EQ(CZelvarApp::CollectSewersBelowJunction(model.sewers(), kTrunkA, kA2, below, u'P'), 0);
  EXPECT_EQ(CZelvarApp::CollectSewersBelowJunction(model.sewers(), kTrunkA, kA3, below), 1);
  EXPECT_EQ(below, (std::vector<int>{kContinuationC}));
}

TEST(SewerTree, WalksEndOnCyclesAndDamagedLinks) {
  ScriptedHost host;
  ModelScope model(SampleNetwork());
  // B and E name each other as parents; D is its own parent; C names a sewer that is not there.
  model.sewer(kBranchB).parentSewer = kGrandchildE;
  model.sewer(kBranchB).parentPoint = 1;
  model.sewer(kSideD).parentSewer = kSideD;
  model.sewer(kSideD).parentPoint = 0;
  model.sewer(kContinuationC).parentSewer = 77;
  for (int sewer = 0; sewer < 5; ++sewer) {
    EXPECT_FALSE(CZelvarApp::HangsBelowJunction(model.sewers(), sewer, kTrunkA, kA2)) << sewer;
    EXPECT_FALSE(CZelvarApp::HangsBelowJunction(model.sewers(), sewer, kTrunkA, kA3)) << sewer;
  }
  std::vector<int> below;
  EXPECT_EQ(CZelvarApp::CollectSewersBelowJunction(model.sewers(), kTrunkA, kA2, below), 0);
  // Inside the cycle each sewer does hang below the other's junction.
  EXPECT_TRUE(CZelvarApp::HangsBelowJunction(model.sewers(), kBranchB, kGrandchildE, 1));

  // The walk towards the outlet of a sewer that is its own parent stops as well.
  CArray<SKLADBA_ZDP> walk{{kSideD, 10.0, 0.0}};
  int calls = 0;
  while (theApp.StepTowardsOutlet(walk) && calls < 100) ++calls;
  EXPECT_LT(calls, 100);
  EXPECT_LE(walk.size(), model.sewers().size() + 1);
  double level = 1.0;
  EXPECT_FALSE(theApp.GetPipeInvertLevelAt(kSideD, 10.0, level));
  EXPECT_TRUE(host.messages.empty());
}

TEST(SewerTree, LinksFollowAMovedPoint) {
  // Children on points 1..6 of sewer 0, and one on point 5 of sewer 1 that must not move.
  struct Case { int from, to; std::vector<int> expected; };   // new parent points of children on 1..6
  const Case cases[] = {
      {5, 2, {1, 3, 4, 5, 2, 6}},
      {2, 5, {1, 5, 2, 3, 4, 6}},
      {3, 3, {1, 2, 3, 4, 5, 6}},
      {0, 6, {0, 1, 2, 3, 4, 5}},
  };
  for (const auto& c : cases) {
    SewerArray s;
    s.push_back(SewerWithPoints("R", 8));
    s.push_back(SewerWithPoints("X", 8, 0, 7));
    for (int k = 1; k <= 6; ++k) s.push_back(SewerWithPoints("K", 2, 0, k));
    s.push_back(SewerWithPoints("Y", 2, 1, 5));
    ModelScope model(std::move(s));
    theApp.FixChildLinksAfterMove(c.from, c.to, 0);
    std::vector<int> points;
    for (int k = 2; k <= 7; ++k) points.push_back(model.sewer(k).parentPoint);
    EXPECT_EQ(points, c.expected) << c.from << " -> " << c.to;
    EXPECT_EQ(model.sewer(8).parentPoint, 5) << "a sewer hanging on another sewer stays";
    EXPECT_EQ(model.sewer(1).parentPoint, 7) << "outside the moved range";
  }
}

TEST(SewerTree, RemoveSewerRenumbersParentsAbove) {
  // Five sewers with parents -1, 0, 4, 2, 1; nothing hangs on sewer 3.
  SewerArray s;
  s.push_back(SewerWithPoints("0", 2));
  s.push_back(SewerWithPoints("1", 2, 0, 1));
  s.push_back(SewerWithPoints("2", 2, 4, 1));
  s.push_back(SewerWithPoints("3", 2, 2, 1));
  s.push_back(SewerWithPoints("4", 2, 1, 1));
  auto removedPoints = s[3].points;
  ASSERT_TRUE(CZelvarApp::RemoveSewer(s, 3));
  EXPECT_EQ(ParentsOf(s), (std::vector<int>{-1, 0, 3, 1}));
  EXPECT_EQ(NameOf(s[3]), "4");
  EXPECT_EQ(removedPoints.use_count(), 1) << "the removed sewer's lists are released";
  EXPECT_FALSE(CZelvarApp::RemoveSewer(s, 4));
  EXPECT_FALSE(CZelvarApp::RemoveSewer(s, -1));
  EXPECT_EQ(s.size(), 4u);
}

TEST(SewerTree, RemovingASewerDoesNotMoveItsChildrenOntoAnother) {
  ScriptedHost host;
  ModelScope model(SampleNetwork());
  ASSERT_TRUE(CZelvarApp::RemoveSewer(model.sewers(), kBranchB));
  ASSERT_EQ(model.sewers().size(), 4u);
  // E hung on B: it must not now hang on the trunk (the index below B), nor on anything else.
  auto& e = model.sewer(3);
  ASSERT_EQ(NameOf(e), "E");
  EXPECT_EQ(e.parentSewer, -1);
  EXPECT_EQ(e.parentPoint, -1);
  int ps = 0, pp = 0;
  EXPECT_FALSE(CZelvarApp::GetParentLinks(model.sewers(), 3, ps, pp));
  EXPECT_FALSE(CZelvarApp::HangsBelowJunction(model.sewers(), 3, kTrunkA, kA2));
  std::vector<int> below;
  EXPECT_EQ(CZelvarApp::CollectSewersBelowJunction(model.sewers(), kTrunkA, kA2, below), 0);
  // C and D move down by one and keep their parent.
  EXPECT_EQ(NameOf(model.sewer(1)), "C");
  EXPECT_EQ(model.sewer(1).parentSewer, kTrunkA);
  EXPECT_EQ(model.sewer(2).parentSewer, kTrunkA);
  EXPECT_TRUE(host.messages.empty());
  // The project with the lost link saves and opens again as it stands.
  EXPECT_EQ(testing_support::SaveOpenMismatch(model.sewers(), theApp.m_programParams), "");
  // A later removal leaves the lost link lost.
  ASSERT_TRUE(CZelvarApp::RemoveSewer(model.sewers(), 1));
  EXPECT_EQ(model.sewer(2).parentSewer, -1);
}

TEST(SewerTree, DeleteSewerSelectsItsParent) {
  {
    ModelScope model(SampleNetwork());
    model.Select(kGrandchildE);
    ASSERT_TRUE(theApp.DeleteSewerSelectParent(kGrandchildE));
    ASSERT_EQ(model.sewers().size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(model.sewer(i).selected, i == kBranchB ? 1 : 0) << i;
  }
  {
    // The parent above the removed one moves down with its index.
    SewerArray s;
    s.push_back(SewerWithPoints("R", 2));
    s.push_back(SewerWithPoints("X", 2, 2, 1));
    s.push_back(SewerWithPoints("P", 2, 0, 1));
    s[1].selected = 1;
    ModelScope model(std::move(s));
    ASSERT_TRUE(theApp.DeleteSewerSelectParent(1));
    EXPECT_EQ(model.sewer(0).selected, 0);
    EXPECT_EQ(model.sewer(1).selected, 1);
    EXPECT_EQ(NameOf(model.sewer(1)), "P");
  }
  {
    // A sewer that is its own parent has no parent to select: the root is selected.
    ModelScope model(SampleNetwork());
    model.sewer(kSideD).parentSewer = kSideD;
    model.sewer(kSideD).parentPoint = 0;
    model.Select(kSideD);
    ASSERT_TRUE(theApp.DeleteSewerSelectParent(kSideD));
    EXPECT_EQ(model.sewer(0).selected, 1);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(model.sewer(i).selected, 0);
  }
  {
    ModelScope model(SampleNetwork());
    EXPECT_FALSE(theApp.DeleteSewerSelectParent(kTrunkA));
    EXPECT_FALSE(theApp.DeleteSewerSelectParent(5));
    EXPECT_EQ(model.sewers().size(), 5u);
  }
}

TEST(SewerTree, DeleteSelectedObjectActsOnTheSelectedSewerOnly) {
  ScriptedHost host;
  ModelScope model(SampleNetwork());
  model.sewer(kTrunkA).selectedPoint = kN1;
  model.sewer(kBranchB).selectedPoint = 1;   // a stale selection elsewhere must not remove B's point
  model.sewer(kGrandchildE).parentPoint = 1;
  ASSERT_TRUE(theApp.DeleteSelectedObject(model.sewers()));
  std::vector<std::string> names;
  for (const auto& p : model.points(kTrunkA)) names.push_back(NameOf(p));
  EXPECT_EQ(names, (std::vector<std::string>{"A1", "A2", "P1", "P2", "A3"}));
  EXPECT_EQ(model.points(kBranchB).size(), 2u);
  // Links into the trunk behind the point move down; others stay.
  EXPECT_EQ(model.sewer(kBranchB).parentPoint, kA2);
  EXPECT_EQ(model.sewer(kContinuationC).parentPoint, 4);
  EXPECT_EQ(model.sewer(kSideD).parentPoint, 2);
  EXPECT_EQ(model.sewer(kGrandchildE).parentPoint, 1) << "E points into B, not into the trunk";
  for (const auto& s : model.sewers()) EXPECT_EQ(s.selectedPoint, -1);
  EXPECT_TRUE(host.messages.empty());
}

TEST(SewerTree, DeleteSelectedObjectRefusesWhatItCannotRemove) {
  ScriptedHost host;
  ModelScope model(SampleNetwork());
  // A point that carries a sewer: removing it would move B onto the next point.
  model.sewer(kTrunkA).selectedPoint = kA2;
  EXPECT_FALSE(theApp.DeleteSelectedObject(model.sewers()));
  EXPECT_EQ(model.points(kTrunkA).size(), 6u);
  EXPECT_EQ(model.sewer(kTrunkA).selectedPoint, kA2);
  // The selected sewer has no selected point (another sewer has one).
  model.sewer(kTrunkA).selectedPoint = -1;
  model.sewer(kBranchB).selectedPoint = 1;
  EXPECT_FALSE(theApp.DeleteSelectedObject(model.sewers()));
  EXPECT_EQ(model.points(kBranchB).size(), 2u);
  // A point index beyond the list.
  model.sewer(kTrunkA).selectedPoint = 6;
  EXPECT_FALSE(theApp.DeleteSelectedObject(model.sewers()));
  EXPECT_TRUE(host.messages.empty());
  // No selected sewer: the selection message.
  model.sewer(kTrunkA).selected = 0;
  EXPECT_FALSE(theApp.DeleteSelectedObject(model.sewers()));
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Není selektovaná žádná stoka"});
}

TEST(SewerTree, HouseConnectionsEnteringAManhole) {
  {
    ModelScope model(SampleNetwork());
    CArray<SKLADBA_ZAVISLE_PRIPOJKY> list(2);
    theApp.CollectManholeConnections(kA3, kTrunkA, list);
    ASSERT_EQ(list.size(), 1u);
    // P2 at 79.6: pipe bottom 278.65 + 0.29 * 28.6 / 29 = 278.936, plus 100 mm.
    EXPECT_NEAR(list[0].inflowLevel, 279.036, 1e-9);
    EXPECT_EQ(list[0].dn, 125);
    EXPECT_EQ(list[0].angle, 90.0);
    EXPECT_EQ(list[0].slope, 0.0);
    theApp.CollectManholeConnections(kA1, kTrunkA, list);
    EXPECT_TRUE(list.empty());
  }
  // A manhole at 50 and connections around it, each with the diameter field 1000 (0.5 m).
  struct Case { double station; int type; double angle; double level; bool counts; double expectedAngle; };
  const Case cases[] = {
      {50.4, 1, 0.0, 281.0, true, 270.0},
      {49.6, 2, 0.0, 281.0, true, 90.0},
      {50.5, 1, 0.0, 281.0, false, 0.0},
      {49.5, 1, 0.0, 281.0, false, 0.0},
      {50.0, 1, 0.0, 281.0, false, 0.0},
      {50.2, 4, 0.0, 281.0, true, 0.0},
      {50.2, 1, 30.0, 281.0, true, 30.0},
  };
  for (const auto& c : cases) {
    auto s = Sewer("S");
    auto connection = HouseConnection("P", c.station, 0, c.type, 100);
    connection.directionAngle = c.angle;
    connection.connectionInflowLevel = c.level;
    *s.points = {Manhole("M0", 0, 280.0), Manhole("M1", 50, 280.5)};
    s.points->push_back(connection);
    SortManholes(*s.points);
    SewerArray sewers{s};
    ModelScope model(std::move(sewers));
    const int manhole = FindManholeIndexByStation(model.sewer(0), 50.0);
    CArray<SKLADBA_ZAVISLE_PRIPOJKY> list;
    theApp.CollectManholeConnections(manhole, 0, list);
    ASSERT_EQ(list.size(), c.counts ? 1u : 0u) << c.station;
    if (c.counts) {
      EXPECT_EQ(list[0].angle, c.expectedAngle) << c.station;
      EXPECT_EQ(list[0].inflowLevel, 281.0);
      EXPECT_EQ(list[0].dn, 100);
    }
  }
}

TEST(SewerTree, WalkTowardsTheOutlet) {
  ModelScope model(SampleNetwork());
  // B has a pipe at 20: the walk ends at once.
  CArray<SKLADBA_ZDP> walk{{kBranchB, 20.0, 0.0}};
  EXPECT_FALSE(theApp.StepTowardsOutlet(walk));
  ASSERT_EQ(walk.size(), 1u);
  EXPECT_NEAR(walk[0].level, 278.80, 1e-9);

  // D starts at the house connection P1 (60 on the trunk): one step onto the trunk.
  walk = {{kSideD, 10.0, 0.0}};
  EXPECT_TRUE(theApp.StepTowardsOutlet(walk));
  ASSERT_EQ(walk.size(), 2u);
  EXPECT_EQ(walk[1].sewer, kTrunkA);
  EXPECT_EQ(walk[1].station, 60.0);
  EXPECT_FALSE(theApp.StepTowardsOutlet(walk));
  EXPECT_NEAR(walk[1].level, 278.74, 1e-9);
  EXPECT_EQ(walk[0].level, 0.0);

  // B beyond its last manhole: up to the root's manhole A2, where the walk ends unresolved.
  walk = {{kBranchB, 45.0, 0.0}};
  EXPECT_FALSE(theApp.StepTowardsOutlet(walk));
  ASSERT_EQ(walk.size(), 2u);
  EXPECT_EQ(walk[1].station, 30.0);
  EXPECT_EQ(walk[1].level, 0.0);
}

TEST(SewerTree, ActiveDrawingViewIsTheSchemeWhileItIsOpen) {
  platform::Window profile;
  theApp.m_pView = &profile;
  theApp.m_pSchemeView = nullptr;
  EXPECT_EQ(theApp.GetActiveDrawingView(), &profile);
  {
    platform::Window scheme;
    theApp.m_pSchemeView = &scheme;
    EXPECT_EQ(theApp.GetActiveDrawingView(), &scheme);
  }
  EXPECT_EQ(theApp.GetActiveDrawingView(), &profile) << "a closed scheme window no longer counts";
  theApp.m_pSchemeView = nullptr;
  theApp.m_pView = nullptr;
}
