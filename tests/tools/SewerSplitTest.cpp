// Dividing a sewer at an inner manhole: the dialog's choices and name checks, the cases of every
// list on small sewers, and properties on generated networks with every list filled (the records
// end up on the side of the dividing station they belong to, nothing is lost, the result saves
// and opens to the same model and passes the scheme's check).
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "app/ZelvarApp.h"
#include "app/PanelFramework.h"
#include "platform/Text.h"
#include "support/ModelFixtures.h"
#include "support/ModelRoundTrip.h"
#include "support/SchemeEditingSoak.h"
#include "support/ScriptedHost.h"
#include "tools/SewerSplit.h"
#include "tools/ToolsTestSupport.h"

using namespace fixtures;
using testing_support::ScriptedHost;

namespace {

// Only the rows in use, below VertexCount(), are read, so leftovers in the unused rows of a run
// cannot disturb a comparison. With levels set, the same rows give their levels instead of their
// stations.
std::vector<double> RunRows(const SKLADBA_SOUBEH& run, bool levels = false) {
  std::vector<double> out;
  for (int i = 0; i < run.VertexCount(); ++i) out.push_back(levels ? run.vertices[i].level : run.vertices[i].station);
  return out;
}

// "S" with manholes M0..M4 at 0, 20, 50, 70, 100, a route along it, alone and selected.
SewerArray FiveManholes() {
  // The levels fall by 1 cm per metre, so M2 at 50 lies at 279.5. The last argument of Manhole
  // leaves the inflow level at 0, meaning not given. The route has no point at 50, so a split at
  // M2 has to make one between 40 and 100.
  auto s = Sewer("S");
  const double at[] = {0, 20, 50, 70, 100};
  for (int k = 0; k < 5; ++k)
    s.points->push_back(Manhole(("M" + std::to_string(k)).c_str(), at[k], 280.0 - at[k] / 100, 0.0));
  *s.route = {RoutePoint(0, 282), RoutePoint(40, 283), RoutePoint(100, 285)};
  s.selected = 1;
  return SewerArray{s};
}

}  // namespace

// ------------------------------------------------------------------ the dialog

TEST(SplitDialog, NameProposals) {
  // A positive number in brackets at the end of the name is counted up, with or without a space
  // before it. A zero is not counted up but gets a new suffix, and brackets in the wrong order are
  // taken as plain text.
  struct Case {
    const char* name;
    const char* proposal;
  } cases[] = {{"A", "A [1]"}, {"A [1]", "A [2]"}, {"B[3]", "B[4]"}, {"C [0]", "C [0] [1]"}, {"D ]x[", "D ]x[ [1]"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SewerArray sewers = FiveManholes();
    platform::SetFixedText(sewers[0].name, c.name);
    ModelScope scope(std::move(sewers));
    CRozdelitStoku dlg;
    dlg.OnInitDialog();
    ASSERT_EQ(dlg.m_manholeList.size(), 5u);
    EXPECT_FALSE(dlg.m_okEnabled);
    dlg.OnSelectManhole(0);  // the first and the last manhole divide nothing
    dlg.OnSelectManhole(4);
    EXPECT_FALSE(dlg.m_okEnabled);
    // All five points are manholes here, so the position in the list and the index in the sewer's
    // points are both 2. The next test has a list where they differ.
    dlg.OnSelectManhole(2);
    EXPECT_TRUE(dlg.m_okEnabled);
    EXPECT_EQ(dlg.m_point, 2);
    EXPECT_EQ(dlg.m_newName, c.proposal);
  }
}

// The list leaves out points that are not manholes, so each entry carries its point index in
// second. That index has to be used for the split, not the position in the list.
TEST(SplitDialog, OnlyManholesAndNoInnerOneOnTwo) {
  SewerArray sewers = FiveManholes();
  (*sewers[0].points)[1].kind = KIND_CONNECTION;
  // Two points only, hanging on the last manhole of sewer 0. Both are ends, so there is nothing to
  // divide.
  auto two = SewerWithPoints("T", 2, 0, 4, u'L');
  sewers.push_back(two);
  ModelScope scope(std::move(sewers));
  CRozdelitStoku dlg;
  dlg.OnInitDialog();
  ASSERT_EQ(dlg.m_manholeList.size(), 4u);
  EXPECT_EQ(dlg.m_manholeList[1].second, 2) << "the house connection is not offered";
  // The sewer is looked up by its index in second, so the test does not depend on the order in
  // which the dialog lists the sewers.
  for (std::size_t i = 0; i < dlg.m_sewerList.size(); ++i)
    if (dlg.m_sewerList[i].second == 1) dlg.OnSelectSewer(static_cast<int>(i));
  // Choosing a sewer refills the manhole list: four entries of the first sewer become the two of
  // this one.
  ASSERT_EQ(dlg.m_manholeList.size(), 2u);
  dlg.OnSelectManhole(0);
  dlg.OnSelectManhole(1);
  EXPECT_FALSE(dlg.m_okEnabled);
}

TEST(SplitDialog, EmptyOrTakenNameIsRefused) {
  ScriptedHost host;
  SewerArray sewers = FiveManholes();
  sewers.push_back(SewerWithPoints("S [1]", 2, 0, 4, u'L'));
  ModelScope scope(std::move(sewers));
  CRozdelitStoku dlg;
  dlg.OnInitDialog();
  dlg.OnSelectManhole(2);
  // The proposal only counts up the name and does not look whether another sewer has it already.
  // The clash is found in OnOK, which refuses and leaves the dialog open to another name.
  EXPECT_EQ(dlg.m_newName, "S [1]");
  EXPECT_FALSE(dlg.OnOK());
  dlg.m_newName.clear();
  EXPECT_FALSE(dlg.OnOK());
  EXPECT_EQ(host.MessageTexts(), (std::vector<std::string>{"Stoka s názvem S [1] již ve schématu existuje.",
                                                           "Název stoky nesmí být prázdný."}));
  dlg.m_newName = "S [2]";
  EXPECT_TRUE(dlg.OnOK());
}

// ------------------------------------------------------------------ the split, list by list

TEST(SplitSewer, EveryListAtTheDividingManhole) {
  // The dividing station is 50. Each list gets records before it, behind it, across it or exactly
  // on it, and the record texts say which case is meant. Some records reach past the sewer's end
  // at 100, to show that they are cut at 50 but not trimmed at 100.
  ScriptedHost host;
  SewerArray sewers = FiveManholes();
  auto& s = sewers[0];
  *s.cadastres = {StretchEntry(30, "k1"), StretchEntry(80, "k2")};
  *s.parcels = {StretchEntry(50, "p1")};  // ends exactly at the manhole: nothing added
  *s.crossings = {Crossing(50, "", 0, 100, 0, "at"), Crossing(60, "", 0, 100, 0, "behind")};
  *s.sleeves = {Sleeve(10, 5, 100, "before"), Sleeve(40, 20, 100, "crosses"), Sleeve(45, 70, 200, "past the end"),
                Sleeve(60, 50, 300, "behind, past the end")};
  *s.hdims = {HorizontalDimension(10, 120, "past the end"), HorizontalDimension(55, 60, "behind")};
  *s.reinstatements = {Reinstatement(30, 70, 0.1, 0.5, 'T', "r", 1, 45, 1),
                       Reinstatement(10, 100, 0.1, 0.55, 'T', "to the end", 1, 45, 1)};
  *s.labels = {Label(50, "", "at", 0), Label(51, "", "behind", 0)};
  *s.vdims = {VerticalDimension(70, 280, 279, "v")};
  *s.parallels = {ParallelRun("through", {{30, 279, 1, 100}, {45, 279.5, 1, 100}, {60, 281, 1, 100}, {80, 282, 1, 100}}),
                  ParallelRun("steps", {{40, 279, 0, 0}, {50, 278, 2, 0}, {50, 277, 3, 0}, {60, 276, 0, 0}}),
                  ParallelRun("from before to the end", {{10, 279, 0, 0}, {100, 280, 0, 0}}),
                  ParallelRun("behind", {{60, 1, 0, 0}, {70, 2, 0, 0}}),
                  ParallelRun("ends at the manhole", {{20, 279, 0, 0}, {50, 278, 0, 0}})};
  // M3 has index 3 before the split. The new sewer starts with its own copy of M2, so M3 becomes
  // its point 3 - 2 = 1.
  sewers.push_back(SewerWithPoints("child", 2, 0, 3, u'L'));   // on M3, behind the manhole
  sewers.push_back(SewerWithPoints("stays", 2, 0, 2, u'P'));   // on the dividing manhole itself
  ModelScope scope(std::move(sewers));
  SplitSewer(0, 2, "S [1]", false);

  // The new sewer is appended at the end, as index 3, so the parentSewer indexes of the others
  // stay valid and only the sewers behind the dividing manhole need a new parent.
  ASSERT_EQ(scope.sewers().size(), 4u);
  const auto& a = scope.sewer(0);
  const auto& b = scope.sewer(3);
  EXPECT_EQ(NameOf(b), "S [1]");
  EXPECT_EQ(b.parentSewer, 0);
  EXPECT_EQ(b.parentPoint, 2);
  // No side, unlike the L and P of the side sewers: the new sewer goes straight on from the
  // dividing manhole.
  EXPECT_EQ(b.joinSide, 0);
  EXPECT_TRUE(b.selected && !a.selected);
  EXPECT_EQ(scope.sewer(1).parentSewer, 3);
  EXPECT_EQ(scope.sewer(1).parentPoint, 1);
  // The dividing manhole remains the last point of the divided sewer with the same index, so a
  // sewer hanging on it keeps both its parent and its point.
  EXPECT_EQ(scope.sewer(2).parentSewer, 0);
  EXPECT_EQ(scope.sewer(2).parentPoint, 2);

  // M2 is in both sewers, so five points become 3 + 3.
  ASSERT_EQ(a.points->size(), 3u);
  ASSERT_EQ(b.points->size(), 3u);
  EXPECT_EQ(NameOf((*b.points)[0]), "M2");
  // The dividing manhole had no inflow level: both sewers get the pipe bottom there.
  EXPECT_DOUBLE_EQ((*a.points)[2].inflowLevel, 279.5);
  // 280 - 50 / 100 = 279.5, the level given to M2 in FiveManholes.
  EXPECT_DOUBLE_EQ((*b.points)[0].inflowLevel, 279.5);

  auto stations = [](const auto& list) {
    std::vector<double> out;
    for (const auto& r : list) out.push_back(r.station);
    return out;
  };
  EXPECT_EQ(stations(*a.route), (std::vector<double>{0, 40, 50}));
  EXPECT_EQ(stations(*b.route), (std::vector<double>{50, 100}));
  // The new route point lies 10 m into the 60 m between 40 (283) and 100 (285), which gives a
  // terrain of about 283.33.
  EXPECT_DOUBLE_EQ((*b.route)[0].terrain, 283.0 + 10.0 / 60 * 2);
  // A cadastre entry stands at the end of its stretch. k2 covers 30 to 80, so the divided sewer
  // needs a copy of it ending at 50, while the new sewer keeps the entry at 80.
  EXPECT_EQ(stations(*a.cadastres), (std::vector<double>{30, 50}));
  EXPECT_EQ(platform::FixedTextUtf8((*a.cadastres)[1].text), "k2");
  EXPECT_EQ(stations(*b.cadastres), (std::vector<double>{80}));
  EXPECT_EQ(stations(*a.parcels), (std::vector<double>{50}));
  EXPECT_TRUE(b.parcels->empty());
  // A record of a single station standing exactly at 50 goes to the divided sewer only and is not
  // doubled like the manhole.
  EXPECT_EQ(stations(*a.crossings), (std::vector<double>{50}));
  EXPECT_EQ(stations(*b.crossings), (std::vector<double>{60}));
  EXPECT_EQ(stations(*a.labels), (std::vector<double>{50}));
  EXPECT_EQ(stations(*b.labels), (std::vector<double>{51}));
  EXPECT_EQ(stations(*b.vdims), (std::vector<double>{70}));

  // Sleeves: the ones crossing 50 are cut there, also one reaching past the sewer's end.
  std::vector<std::pair<double, double>> sa, sb;
  for (const auto& r : *a.sleeves) sa.emplace_back(r.station, r.length);
  for (const auto& r : *b.sleeves) sb.emplace_back(r.station, r.length);
  // The sleeve from 45 with length 70 ends at 115: 5 m stay in front of 50 and 65 m go behind it.
  // The one from 60 to 110 moves whole, with its length untouched.
  EXPECT_EQ(sa, (std::vector<std::pair<double, double>>{{10, 5}, {40, 10}, {45, 5}}));
  EXPECT_EQ(sb, (std::vector<std::pair<double, double>>{{50, 10}, {50, 65}, {60, 50}}));
  std::vector<std::pair<double, double>> ha, hb;
  for (const auto& r : *a.hdims) ha.emplace_back(r.stationFrom, r.stationTo);
  for (const auto& r : *b.hdims) hb.emplace_back(r.stationFrom, r.stationTo);
  EXPECT_EQ(ha, (std::vector<std::pair<double, double>>{{10, 50}}));
  // The second half of the cut dimension starts at 50 and keeps its end at 120, beyond the last
  // manhole.
  EXPECT_EQ(hb, (std::vector<std::pair<double, double>>{{10 + 40, 120}, {55, 60}}));
  // Reinstatement: cut at 50 with the thickness there, also the stretch reaching the sewer's end.
  ASSERT_EQ(a.reinstatements->size(), 2u);
  ASSERT_EQ(b.reinstatements->size(), 2u);
  // Both records have a thickness of 0.3 at 50, so one loop serves them: from 30 to 70 it is
  // halfway between 0.1 and 0.5, and from 10 to 100 it is 0.1 + 40 / 90 * 0.45.
  for (int k = 0; k < 2; ++k) {
    const auto &first = (*a.reinstatements)[static_cast<std::size_t>(k)], &second = (*b.reinstatements)[static_cast<std::size_t>(k)];
    EXPECT_EQ(first.stationTo, 50);
    EXPECT_EQ(second.stationFrom, 50);
    EXPECT_DOUBLE_EQ(first.thicknessEnd, 0.3);
    EXPECT_DOUBLE_EQ(second.thicknessStart, 0.3);
  }
  EXPECT_EQ((*b.reinstatements)[1].stationTo, 100);
  EXPECT_DOUBLE_EQ((*b.reinstatements)[1].thicknessEnd, 0.55);

  // Parallel runs.
  ASSERT_EQ(a.parallels->size(), 4u);
  // Three of the five runs are cut and appear on both sides. The fourth run is the one ending at
  // the manhole in the divided sewer, and the one lying behind it in the new sewer.
  ASSERT_EQ(b.parallels->size(), 4u);
  EXPECT_EQ(RunRows((*a.parallels)[0]), (std::vector<double>{30, 45, 50}));
  // Between the rows at 45 (279.5) and 60 (281) the level at 50 is 279.5 + 5 / 15 * 1.5 = 280.
  EXPECT_DOUBLE_EQ((*a.parallels)[0].vertices[2].level, 280.0);
  EXPECT_EQ((*a.parallels)[0].vertices[2].dn, 100) << "the row behind keeps its other fields";
  EXPECT_EQ(RunRows((*b.parallels)[0]), (std::vector<double>{50, 60, 80}));
  EXPECT_DOUBLE_EQ((*b.parallels)[0].vertices[0].level, 280.0);
  // A step at 50: each side takes the level of its own row there.
  EXPECT_EQ(RunRows((*a.parallels)[1]), (std::vector<double>{40, 50}));
  EXPECT_EQ(RunRows((*a.parallels)[1], true), (std::vector<double>{279, 278}));
  EXPECT_EQ(RunRows((*b.parallels)[1]), (std::vector<double>{50, 60}));
  EXPECT_EQ(RunRows((*b.parallels)[1], true), (std::vector<double>{277, 276}));
  // The mark 3 belongs to the second row at 50, so the new run starts with that row itself and not
  // with one computed from its neighbours.
  EXPECT_EQ((*b.parallels)[1].vertices[0].markPosition, 3);
  // A run reaching the sewer's last point is cut too.
  EXPECT_EQ(RunRows((*a.parallels)[2]), (std::vector<double>{10, 50}));
  EXPECT_EQ(RunRows((*b.parallels)[2]), (std::vector<double>{50, 100}));
  EXPECT_EQ(RunRows((*b.parallels)[3]), (std::vector<double>{60, 70}));
  // A run that ends at the manhole stays whole with the divided sewer: no run of one row behind.
  EXPECT_EQ(RunRows((*a.parallels)[3]), (std::vector<double>{20, 50}));
  EXPECT_EQ(testing_support::SaveOpenMismatch(scope.sewers(), theApp.m_programParams), "");
}

// HTU and UT stretches at the dividing manhole: one crossing it ends there and starts again in the
// new sewer; one beginning there is begun in the new sewer too, which keeps its end.
TEST(SplitSewer, StretchesAtTheDividingManhole) {
  ScriptedHost host;
  SewerArray sewers = FiveManholes();
  *sewers[0].route = {RoutePoint(0, 282, 0, 281.5, 0, u'Z'), RoutePoint(50, 283, 282.5, 0, u'Z'),
                      RoutePoint(100, 285, 284.5, 284.0, u'K', u'K')};
  ModelScope scope(std::move(sewers));
  SplitSewer(0, 2, "S [1]", false);
  const auto& a = *scope.sewer(0).route;
  const auto& b = *scope.sewer(1).route;
  // There is a route point at 50 already. It is used on both sides and no further one is added, so
  // three points become 2 + 2.
  ASSERT_EQ(a.size(), 2u);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(a[1].utMark, u'K') << "the UT stretch crossing 50 ends there";
  EXPECT_EQ(b[0].utMark, u'Z');
  // The point at 50 has no UT level of its own. Halfway between 281.5 at 0 and 284 at 100 it is
  // 282.75.
  EXPECT_DOUBLE_EQ(b[0].ut, 281.5 + (284.0 - 281.5) / 2);
  EXPECT_EQ(b[0].htuMark, u'Z') << "the HTU stretch beginning at 50 goes on in the new sewer";
  EXPECT_EQ(b[0].htu, 282.5);
  EXPECT_EQ(b[1].htuMark, u'K');
}

// With the shift on, 50 is subtracted from the stations of the new sewer. Lengths are distances
// and must stay: the sleeve's rear half moves from 50 to 0 but is still 10 long.
TEST(SplitSewer, ShiftedToZero) {
  ScriptedHost host;
  SewerArray sewers = FiveManholes();
  *sewers[0].sleeves = {Sleeve(40, 20, 100, "crosses")};
  ModelScope scope(std::move(sewers));
  SplitSewer(0, 2, "S [1]", true);
  const auto& b = scope.sewer(1);
  EXPECT_EQ((*b.points)[0].station, 0);
  EXPECT_EQ(b.points->back().station, 50);
  EXPECT_EQ((*b.route)[0].station, 0);
  EXPECT_EQ((*b.sleeves)[0].station, 0);
  EXPECT_EQ((*b.sleeves)[0].length, 10);
  EXPECT_EQ((*scope.sewer(0).points)[2].station, 50) << "the divided sewer keeps its stationing";
}

// ------------------------------------------------------------------ the command

class SplitCommand : public ToolsTest {};

TEST_F(SplitCommand, OneUndoStepAndUndoTakesItBack) {
  UseModel(FiveManholes());
  const std::string before = testing_support::ModelImageBytes(theApp.m_sewers);
  theApp.m_windowState.m_splitShiftToZero = 1;
  bool shown = false;
  // This function stands in for the user at the dialog, and its result tells the command whether
  // OK was accepted. The check is tested before OnInitDialog, so the command itself must have set
  // it from the window state.
  ModalRunner<CRozdelitStoku>::run = [&](CRozdelitStoku& dlg) {
    shown = true;
    EXPECT_TRUE(dlg.m_shiftToZero) << "the check starts from the window state";
    dlg.OnInitDialog();
    dlg.OnSelectManhole(3);
    dlg.m_shiftToZero = false;
    return dlg.OnOK();
  };
  EXPECT_TRUE(OnButtonRozdelitStoku());
  // The runner is static and the function holds references to locals of this test. It has to be
  // taken out before the test ends, and CancelChangesNothing relies on there being none.
  ModalRunner<CRozdelitStoku>::run = nullptr;
  EXPECT_TRUE(shown);
  EXPECT_EQ(theApp.m_windowState.m_splitShiftToZero, 0);
  ASSERT_EQ(theApp.m_sewers.size(), 2u);
  EXPECT_EQ(NameOf(theApp.m_sewers[1]), "S [1]");
  // M3 keeps its station 70 because the shift was switched off in the dialog. The choice made
  // there counts, not the window state it started from.
  EXPECT_EQ((*theApp.m_sewers[1].points)[0].station, 70);
  EXPECT_EQ(UndoSteps(), 1);
  doc->OnButtonZpet();
  EXPECT_TRUE(testing_support::ModelImageBytes(theApp.m_sewers) == before);
}

TEST_F(SplitCommand, CancelChangesNothing) {
  UseModel(FiveManholes());
  EXPECT_FALSE(OnButtonRozdelitStoku());  // no window: the dialog counts as cancelled
  EXPECT_EQ(theApp.m_sewers.size(), 1u);
  EXPECT_EQ(UndoSteps(), 0);
}

// ------------------------------------------------------------------ generated networks

TEST(SplitSewer, OnGeneratedNetworks) {
  int splits = 0, withChildren = 0;
  for (unsigned seed = 1; seed <= 100; ++seed) {
    SCOPED_TRACE(seed);
    ScriptedHost host;
    ModelScope scope(FilledNetwork(seed));
    // The seed fixes the choice of sewer, manhole and shift, so a failing seed named by the trace
    // can be repeated.
    std::mt19937 random(seed * 104729);
    const int sewer = static_cast<int>(random() % scope.sewers().size());
    scope.Select(sewer);
    CRozdelitStoku dlg;
    dlg.OnInitDialog();
    // Without an inner manhole there is nothing to divide, and the remainder by size() - 2 below
    // would be a division by zero for two manholes.
    if (dlg.m_manholeList.size() < 3) continue;
    // Gives list positions 1 to size() - 2, so neither end is chosen: with five manholes, 1 to 3.
    dlg.OnSelectManhole(1 + static_cast<int>(random() % (dlg.m_manholeList.size() - 2)));
    ASSERT_TRUE(dlg.m_okEnabled);
    dlg.m_newName = "new " + std::to_string(seed);
    ASSERT_TRUE(dlg.OnOK());
    const bool checkedBefore = testing_support::SchemeEditingSoak::CheckLayout(scope.sewers(), false).empty();
    // SplitSewer changes the model in place, so the comparisons below need the state from before
    // it.
    SewerArray before;
    CZelvarDoc::CopyModel(before, scope.sewers());
    // m_point counts all points of the sewer, house connections too, so it is used on the points
    // and not on the manhole list.
    const double s = (*before[static_cast<std::size_t>(sewer)].points)[static_cast<std::size_t>(dlg.m_point)].station;
    const bool toZero = random() % 2;
    SplitSewer(sewer, dlg.m_point, dlg.m_newName, toZero);
    ++splits;

    ASSERT_EQ(scope.sewers().size(), before.size() + 1);
    const auto& a = scope.sewer(sewer);
    const auto& b = scope.sewers().back();
    // What was subtracted from the new sewer's stations. Adding it back makes them comparable with
    // s in both modes.
    const double offset = toZero ? s : 0.0;
    EXPECT_EQ(a.points->back().station, s);
    EXPECT_EQ((*b.points)[0].station, s - offset);
    EXPECT_EQ(a.points->size() + b.points->size(), before[static_cast<std::size_t>(sewer)].points->size() + 1);
    // Every record is on its side of s; the records of single stations are all still there.
    auto sides = [&](const auto& listA, const auto& listB, const auto& was, bool cutAtS) {
      for (const auto& r : listA) EXPECT_LE(r.station, s);
      // Subtracting s and adding it again may round, hence the small tolerance. The divided sewer
      // is never shifted and is compared exactly.
      for (const auto& r : listB) EXPECT_GE(r.station + offset, s - 1e-9);
      // Lists that may gain a record at s, such as the route and the cadastres, are only checked
      // for their sides. The others must keep their number of records.
      if (!cutAtS) { EXPECT_EQ(listA.size() + listB.size(), was.size()); }
    };
    const auto& w = before[static_cast<std::size_t>(sewer)];
    sides(*a.route, *b.route, *w.route, true);
    sides(*a.crossings, *b.crossings, *w.crossings, false);
    sides(*a.labels, *b.labels, *w.labels, false);
    sides(*a.vdims, *b.vdims, *w.vdims, false);
    sides(*a.cadastres, *b.cadastres, *w.cadastres, true);
    for (const auto& r : *a.sleeves) EXPECT_LE(r.station + r.length, s + 1e-9);
    // The larger of the two stations is taken, so the check holds whichever end of the dimension
    // was entered first.
    for (const auto& r : *a.hdims) EXPECT_LE(std::max(r.stationFrom, r.stationTo), s);
    for (const auto& r : *a.reinstatements) EXPECT_LE(r.stationTo, s);
    // A step has two rows at one station, and computing a level between them could divide zero by
    // zero. Such a level would show up here as NaN.
    for (const auto* list : {a.parallels.get(), b.parallels.get()})
      for (const auto& run : *list)
        for (int i = 0; i < run.VertexCount(); ++i) EXPECT_FALSE(std::isnan(run.vertices[i].level));
    for (const auto& run : *a.parallels)
      if (run.VertexCount() > 0) { EXPECT_LE(run.vertices[run.VertexCount() - 1].station, s); }
    // The sewers that hung behind s hang on the same manhole of the new sewer.
    for (std::size_t i = 0; i < before.size(); ++i) {
      const auto& was = before[i];
      // Sewers on the dividing manhole or before it keep their parent and are passed over.
      if (was.parentSewer != sewer || was.parentPoint <= dlg.m_point) continue;
      ++withChildren;
      const auto& now = scope.sewer(static_cast<int>(i));
      ASSERT_EQ(now.parentSewer, static_cast<int>(before.size()));
      // The point index changes with the split, so the manhole is recognised by its name.
      EXPECT_EQ(NameOf((*b.points)[static_cast<std::size_t>(now.parentPoint)]),
                NameOf((*w.points)[static_cast<std::size_t>(was.parentPoint)]));
    }
    EXPECT_EQ(testing_support::SaveOpenMismatch(scope.sewers(), theApp.m_programParams), "");
    // The layout check counts only where the network passed it before the split, so a fault of the
    // generated network is not blamed on SplitSewer.
    if (checkedBefore) { EXPECT_EQ(testing_support::SchemeEditingSoak::CheckLayout(scope.sewers(), false), ""); }
  }
  // Seeds without an inner manhole are skipped, so these two counts make sure that enough splits,
  // and enough sewers moved to the new one, were really tested.
  EXPECT_GT(splits, 50);
  EXPECT_GT(withChildren, 5);
}
