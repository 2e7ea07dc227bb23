// Moving the stationing on from a station and cutting a section out of the selected sewer: the
// cases one by one on small sewers, and properties on generated networks with every list filled
// (a shift there and back gives the same model; a cut leaves nothing inside the section, touches
// nothing outside it but the sewers it names, and saves and opens to the same model).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/ZelvarDoc.h"
#include "support/ModelFixtures.h"
#include "support/ModelRoundTrip.h"
#include "support/ScriptedHost.h"
#include "tools/SectionEdits.h"

using namespace fixtures;
using testing_support::ScriptedHost;

namespace {

std::vector<double> PointStations(const SKLADBA_STOKY_SCHEMA& s) {
  std::vector<double> out;
  for (const auto& p : *s.points) out.push_back(p.station);
  return out;
}

std::vector<std::string> PointNames(const SKLADBA_STOKY_SCHEMA& s) {
  std::vector<std::string> out;
  for (const auto& p : *s.points) out.push_back(NameOf(p));
  return out;
}

// Reads only the first VertexCount() rows. The vertices array goes on behind them, so a test that
// wants the rows out of use has to index it directly.
std::vector<double> RunStations(const SKLADBA_SOUBEH& run) {
  std::vector<double> out;
  for (int i = 0; i < run.VertexCount(); ++i) out.push_back(run.vertices[i].station);
  return out;
}

// One sewer "S" with manholes at the stations, alone in the model and selected.
SewerArray OneSewer(std::initializer_list<double> stations) {
  // The names count from M0 in the order of the stations, so the M3 in a refusal's text is the
  // fourth station of the list.
  auto s = Sewer("S");
  int k = 0;
  for (double at : stations) s.points->push_back(Manhole(("M" + std::to_string(k++)).c_str(), at, 280.0));
  s.selected = 1;
  return SewerArray{s};
}

// The level of 279 is above 0, which makes the row one in use; a test that needs a row out of use
// writes it out itself.
RunRow Row(double station) { return {station, 279.0, 0, 100}; }

// The raw memory of the records, so that a comparison covers every field, also those that no test
// names. It also compares the order and the number of the records.
template <class T>
std::string Bytes(const CArray<T>& list) {
  return std::string(reinterpret_cast<const char*>(list.data()), list.size() * sizeof(T));
}

// Holds the lists only. Fields of the sewer itself, such as parentSewer and parentPoint, are not
// in it and have to be compared on their own.
std::string AllListBytes(const SKLADBA_STOKY_SCHEMA& s) {
  std::string out;
  s.ForEachList([&](const auto& list) { out += Bytes(*list); });
  return out;
}

// Every station field of a sewer's lists, with whether a shift moves it by the rounded amount
// (a parallel-run row in use) or not at all (a parallel-run row out of use, the reserve lists).
struct StationField {
  // Points into the sewer's list, so that a test can also write the value back. It is valid only
  // until that list is resized or released.
  double* value;
  enum { Full, Single, Never } shift;
};
// The fields come in a fixed order that depends only on the lists' sizes and order, so index i
// means the same field in two copies of one model. The shift test pairs its values this way.
std::vector<StationField> StationFields(SKLADBA_STOKY_SCHEMA& s) {
  std::vector<StationField> out;
  auto add = [&](double& v) { out.push_back({&v, StationField::Full}); };
  for (auto& r : *s.route) add(r.station);
  for (auto& p : *s.points) add(p.station);
  // Goes over the whole vertices array and not just the rows in use, so that the test also notices
  // a shift that touches a row it should leave alone.
  for (auto& run : *s.parallels)
    for (auto& row : run.vertices) out.push_back({&row.station, row.level > 0 ? StationField::Single : StationField::Never});
  for (auto* list : {s.cadastres.get(), s.parcels.get(), s.surfaces.get()})
    for (auto& e : *list) add(e.station);
  for (auto& c : *s.crossings) add(c.station);
  for (auto& c : *s.sleeves) add(c.station);
  // Both ends are listed as separate fields, because a shift that begins between them moves the
  // end and leaves the start.
  for (auto& d : *s.hdims) add(d.stationFrom), add(d.stationTo);
  for (auto& l : *s.labels) add(l.station);
  for (auto& r : *s.reinstatements) add(r.stationFrom), add(r.stationTo);
  for (auto& d : *s.vdims) add(d.station);
  for (auto* list : {s.reserveA.get(), s.reserveB.get()})
    for (auto& z : *list) out.push_back({&z.value0, StationField::Never});
  return out;
}

// Copying a sewer or a SewerArray by assignment shares the lists behind the pointers, so a later
// edit would show in both. CopyModel gives the copy lists of its own, which a "before" state
// needs.
SewerArray DeepCopy(const SewerArray& model) {
  SewerArray out;
  CZelvarDoc::CopyModel(out, model);
  return out;
}

// A generated network with every list filled.
SewerArray FilledNetwork(unsigned seed) {
  // The seed alone decides the shape: 2 to 7 sewers, for example 3 for seed 1 and 2 for seed 6,
  // and first objects joined for every third seed. The seed in a failure's trace is enough to find
  // the case again.
  NetworkShape shape;
  shape.sewers = 2 + static_cast<int>(seed % 6);
  shape.minObjects = 2;
  shape.maxObjects = 7;
  shape.joinFirstObjects = seed % 3 == 0;
  shape.seed = seed;
  SewerArray sewers = GeneratedNetwork(shape);
  FillListsForProfileEdits(sewers, seed);
  return sewers;
}

}  // namespace

// ------------------------------------------------------------------ shifting the stationing

TEST(ShiftStationing, EveryListFromTheStationOn) {
  auto s = Sewer("S");
  *s.route = {RoutePoint(0, 280), RoutePoint(20, 281), RoutePoint(40, 282)};
  *s.points = {Manhole("M0", 0), Manhole("M20", 20), Manhole("M40", 40), Manhole("X", kNoStation)};
  // Rows in use from 10 to 30; a row of level 0 and one below 0 keep their stations.
  auto run = ParallelRun("plyn", {Row(10), Row(30), {35, 0.0, 0, 0}});
  // Written straight into the array behind the three rows given above, to have a row with a
  // negative level.
  run.vertices[3] = {36, -1.0, 0, 0, {}, {}};
  *s.parallels = {run};
  *s.cadastres = {StretchEntry(25, "k")};
  *s.crossings = {Crossing(19.999, "", 0, 100, 0, "c")};
  *s.hdims = {HorizontalDimension(10, 30, "straddles"), HorizontalDimension(20, 25, "after")};
  *s.reinstatements = {Reinstatement(5, 22, 0.1, 0.1, 'T', "r", 1, 45, 1)};
  *s.reserveA = {ZeroRecord<SKLADBA_ZALOHA>()};
  (*s.reserveA)[0].value0 = 30;
  // The station itself belongs to the shifted part: M20 at exactly 20 moves to 20.1, while the
  // crossing at 19.999 stays. A point without a station keeps kNoStation and is not moved by 0.1.
  ShiftStationing(s, 0.1, 20);
  EXPECT_EQ(PointStations(s), (std::vector<double>{0, 20.1, 40.1, kNoStation}));
  EXPECT_EQ((*s.route)[1].station, 20.1);
  const auto& rows = (*s.parallels)[0].vertices;
  EXPECT_EQ(rows[0].station, 10);
  // Parallel runs take the shift rounded to single precision: 0.1f is about 0.1000000015, so the
  // row at 30 ends slightly behind 30.1, where the other lists put theirs. The checks below keep
  // the two from being made alike.
  EXPECT_EQ(rows[1].station, 30 + static_cast<double>(0.1f));
  EXPECT_NEAR(rows[1].station - 30, 0.100000001490116, 1e-12) << "single precision";
  EXPECT_NE(rows[1].station, 30.1);
  // This row and the next lie behind station 20 but are out of use, so they keep 35 and 36.
  EXPECT_EQ(rows[2].station, 35);
  EXPECT_EQ(rows[3].station, 36);
  EXPECT_EQ((*s.cadastres)[0].station, 25.1);
  EXPECT_EQ((*s.crossings)[0].station, 19.999);
  // Each end is compared with 20 on its own. This dimension from 10 to 30 keeps its start and
  // grows to 30.1, the one from 20 to 25 moves as a whole, and the reinstatement from 5 to 22
  // grows to 22.1.
  EXPECT_EQ((*s.hdims)[0].stationFrom, 10);
  EXPECT_EQ((*s.hdims)[0].stationTo, 30.1);
  EXPECT_EQ((*s.hdims)[1].stationFrom, 20.1);
  EXPECT_EQ((*s.reinstatements)[0].stationFrom, 5);
  EXPECT_EQ((*s.reinstatements)[0].stationTo, 22.1);
  EXPECT_EQ((*s.reserveA)[0].value0, 30) << "the reserve lists are not touched";
}

TEST(ShiftStationing, ThereAndBackGivesTheSameModel) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    ScriptedHost host;
    ModelScope scope(FilledNetwork(seed));
    std::mt19937 random(seed);
    const int sewer = static_cast<int>(random() % scope.sewers().size());
    const double end = scope.points(sewer).back().station;
    // A multiple of 1/1024 from 0 to the last point's station: with an end of 50 the remainder
    // runs from 0 to 51200. Such fractions are exact in binary, so the station brings in no
    // rounding of its own.
    const double from = (random() % static_cast<unsigned>(end * 1024 + 1)) / 1024.0;
    // A whole number of 1/1024 m: the way there and back is exact, the saved bytes are the same.
    // Three decimals: the same to the last digits, the parallel runs to single precision.
    for (const double delta : {(1 + random() % 40000) / 1024.0, (1 + random() % 40000) / 1000.0}) {
      const SewerArray before = DeepCopy(scope.sewers());
      // This copies the sewer but shares its lists, so the shift below is seen through the scope's
      // model as well. The checks read it there.
      SKLADBA_STOKY_SCHEMA copy = scope.sewer(sewer);
      ShiftStationing(copy, delta, from);
      // Every station at or after `from` moved by the shift, the others stayed.
      SewerArray original = DeepCopy(before);
      const auto was = StationFields(original[static_cast<std::size_t>(sewer)]);
      const auto now = StationFields(scope.sewer(sewer));
      ASSERT_EQ(was.size(), now.size());
      for (std::size_t i = 0; i < was.size(); ++i) {
        // What moves is decided by the station before the shift. The expected sum is formed as one
        // double addition, which is why the comparison can be exact even for a shift such as 0.1.
        const double s = *was[i].value;
        const double by = s < from || was[i].shift == StationField::Never ? 0.0
                          : was[i].shift == StationField::Single     ? static_cast<double>(static_cast<float>(delta))
                                                                     : delta;
        ASSERT_EQ(*now[i].value, s + by) << i;
      }
      // The same `from` serves for the way back: what moved now lies at `from` + delta or later,
      // and what stayed is still before `from`, so exactly the same fields move again.
      ShiftStationing(copy, -delta, from);
      SewerArray after = DeepCopy(scope.sewers());
      const auto back = StationFields(after[static_cast<std::size_t>(sewer)]);
      for (std::size_t i = 0; i < was.size(); ++i) {
        // The tolerance for parallel runs grows with the station, as single precision does: 4e-7
        // at stations up to 1, but 2e-4 at station 500. The other fields only carry double
        // rounding.
        const double tolerance = was[i].shift == StationField::Single ? 1e-7 * std::max(1.0, std::fabs(*was[i].value)) * 4
                                                                      : 1e-9;
        ASSERT_NEAR(*back[i].value, *was[i].value, tolerance) << i;
        // True when delta is a whole number of 1/1024: 1.5 gives 1536 and must come back exactly,
        // 0.1 gives 102.4 and only has to come back within the tolerance.
        if (delta * 1024 == std::floor(delta * 1024)) {
          ASSERT_EQ(*back[i].value, *was[i].value) << i;
        }
        *back[i].value = *was[i].value;
      }
      // The stations have just been set to their old values in this copy, so a difference left
      // here means that the shift changed something other than a station.
      ASSERT_TRUE(testing_support::ModelImageBytes(after) == testing_support::ModelImageBytes(before));
      // The second delta has to start from the unshifted model, since the way back may have left
      // rounding in the stations.
      scope.sewers() = DeepCopy(before);
    }
  }
}

// ------------------------------------------------------------------ deleting a section

TEST(DeleteSection, RefusalsLeaveTheModelAsItWas) {
  struct Case {
    const char* what;
    SewerArray sewers;
    double from, to;
    const char* message;
  };
  SewerArray noStation = OneSewer({0, 10, 20, 30});
  (*noStation[0].points)[3].station = kNoStation;
  // The cut from 5 to 25 would take M1 and M2 and leave only M0. The cut from 5 to 15 would take
  // only M1, but M3 has no station, so it cannot be told on which side of the section it lies.
  const Case cases[] = {
      {"all but one point", OneSewer({0, 10, 20}), 5, 25,
       "Na stoce musí zůstat alespoň 2 šachty.\nTento příkaz nelze provést."},
      {"a point outside without a station", std::move(noStation), 5, 15,
       "Na šachtě M3 není zadané staničení.\nTento příkaz nelze provést."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedHost host;
    // The cases are const, but a plain copy would still share their lists with the scope, so each
    // run gets a model of its own.
    ModelScope scope(DeepCopy(c.sewers));
    const std::string before = testing_support::ModelImageBytes(scope.sewers());
    EXPECT_FALSE(DeleteSection(c.from, c.to));
    EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{c.message});
    EXPECT_TRUE(testing_support::ModelImageBytes(scope.sewers()) == before);
  }
  // No selected sewer: its message.
  ScriptedHost host;
  ModelScope scope(OneSewer({0, 10, 20}));
  // DeleteSection takes no sewer as argument and goes by this flag, so clearing it is enough to
  // leave the command without a target.
  scope.sewer(0).selected = 0;
  EXPECT_FALSE(DeleteSection(0, 5));
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Není selektovaná žádná stoka"});
}

TEST(DeleteSection, PointsAndTheSewersHangingOnThemAfterTheQuestion) {
  ScriptedHost host;
  ModelScope scope(SampleNetwork());
  // No: nothing changes.
  const std::string before = testing_support::ModelImageBytes(scope.sewers());
  host.answers = {platform::IDNO};
  EXPECT_FALSE(DeleteSection(25, 50));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text,
            "Dojde ke smazání těchto šachet: A2, N1, \r\n\r\nDojde ke smazání těchto stok: B, E, \r\n\r\nChcete pokračovat?");
  EXPECT_EQ(host.messages[0].caption, "Varování");
  // Only the bits for the buttons are compared; the other flags of the message box are left open.
  EXPECT_EQ(host.messages[0].flags & platform::MB_BUTTONS_MASK, platform::MB_YESNO);
  EXPECT_TRUE(testing_support::ModelImageBytes(scope.sewers()) == before);
  // Yes: "A2" with "B" and its branch "E", and the tank go; "C" and "D" keep their manholes.
  host.answers = {platform::IDYES};
  // The same section as before, so that only the answer differs. E goes although it does not join
  // the trunk itself, because B, which it hangs on, is deleted.
  EXPECT_TRUE(DeleteSection(25, 50));
  ASSERT_EQ(scope.sewers().size(), 3u);
  EXPECT_EQ(PointNames(scope.sewer(0)), (std::vector<std::string>{"A1", "P1", "P2", "A3"}));
  EXPECT_EQ(NameOf(scope.sewer(1)), "C");
  // The link has to follow the manhole to its new index: A3 is now the fourth name in the list
  // above. D's link to P1 lies before the cut and keeps its 1.
  EXPECT_EQ(scope.sewer(1).parentPoint, 3);
  EXPECT_EQ(NameOf(scope.sewer(2)), "D");
  EXPECT_EQ(scope.sewer(2).parentSewer, 0);
  EXPECT_EQ(scope.sewer(2).parentPoint, 1);
  // Route points inside went, the stations behind stay where they were.
  std::vector<double> route;
  for (const auto& r : scope.route(0)) route.push_back(r.station);
  // A cut does not close the gap: 20 is followed by 60. Moving the rest up is left to the shift of
  // the stationing.
  EXPECT_EQ(route, (std::vector<double>{0, 10, 20, 60, 80}));
}

TEST(DeleteSection, WithoutAPointInsideNothingIsAsked) {
  ScriptedHost host;
  auto sewers = OneSewer({0, 40});
  *sewers[0].route = {RoutePoint(0, 280), RoutePoint(15, 281), RoutePoint(40, 282)};
  *sewers[0].labels = {Label(12, "", "a", 8), Label(25, "", "b", 8)};
  ModelScope scope(std::move(sewers));
  // The manholes lie at 0 and 40, so no point falls between 10 and 20. The route point at 15 and
  // the label at 12 still go, without a question.
  EXPECT_TRUE(DeleteSection(10, 20));
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(scope.route(0).size(), 2u);
  ASSERT_EQ(scope.sewer(0).labels->size(), 1u);
  EXPECT_EQ((*scope.sewer(0).labels)[0].station, 25);
}

TEST(DeleteSection, ParallelRunsAndStretches) {
  struct Case {
    const char* what;
    std::initializer_list<RunRow> rows;
    std::vector<double> left;  // empty: the run goes
  };
  // Every case is cut from 20 to 30. In the first one the rows at 20, 25 and 30 go, and 5 and 50
  // stay together in one run; the run is not split at the gap. A single row left over is enough to
  // keep a run.
  const Case cases[] = {
      {"spans the section", {Row(5), Row(20), Row(25), Row(30), Row(50)}, {5, 50}},
      {"lies inside", {Row(22), Row(28)}, {}},
      {"starts inside", {Row(25), Row(30), Row(60)}, {60}},
      {"ends inside", {Row(5), Row(20), Row(25)}, {5}},
      // Rows exactly at the ends go as well.
      {"starts at the end", {Row(30), Row(60)}, {60}},
      {"ends at the start", {Row(5), Row(20)}, {5}},
      {"a single row at the end", {Row(30)}, {}},
      {"before", {Row(1), Row(19)}, {1, 19}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedHost host;
    auto sewers = OneSewer({0, 100});
    *sewers[0].parallels = {ParallelRun("r", c.rows)};
    ModelScope scope(std::move(sewers));
    EXPECT_TRUE(DeleteSection(20, 30));
    const auto& runs = *scope.sewer(0).parallels;
    // When no row is left, the run itself has to leave the list; an empty run must not stay
    // behind.
    if (c.left.empty()) {
      EXPECT_TRUE(runs.empty());
      continue;
    }
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(RunStations(runs[0]), c.left);
    // Looks at the first row behind those that are left. The remaining rows move to the front, and
    // an old level kept here would make a deleted row count as in use.
    EXPECT_EQ(runs[0].vertices[c.left.size()].level, 0.0) << "the freed rows are cleared";
  }
  // A horizontal dimension goes by its start, reinstatement by either end.
  ScriptedHost host;
  auto sewers = OneSewer({0, 100});
  *sewers[0].hdims = {HorizontalDimension(10, 25, "stays"), HorizontalDimension(25, 40, "goes")};
  *sewers[0].reinstatements = {Reinstatement(10, 25, 0, 0, 'T', "goes", 0, 0, 0),
                               Reinstatement(5, 60, 0, 0, 'T', "stays", 0, 0, 0)};
  ModelScope scope(std::move(sewers));
  EXPECT_TRUE(DeleteSection(20, 30));
  ASSERT_EQ(scope.sewer(0).hdims->size(), 1u);
  // The dimension from 10 to 25 stays although its end lies inside the section, since only the
  // start decides.
  EXPECT_EQ((*scope.sewer(0).hdims)[0].stationFrom, 10);
  ASSERT_EQ(scope.sewer(0).reinstatements->size(), 1u);
  // The reinstatement from 5 to 60 spans the section with neither end in it, so it stays; the one
  // from 10 to 25 goes because of its end.
  EXPECT_EQ((*scope.sewer(0).reinstatements)[0].stationFrom, 5);
}

TEST(DeleteSection, OnGeneratedNetworks) {
  // Counts the cuts carried out and those that took other sewers along, so that the test cannot
  // pass merely because nearly all cases were refused.
  int cuts = 0, withSewers = 0;
  for (unsigned seed = 1; seed <= 120; ++seed) {
    SCOPED_TRACE(seed);
    ScriptedHost host;
    ModelScope scope(FilledNetwork(seed));
    std::mt19937 random(seed * 7919);
    const int sewer = static_cast<int>(random() % scope.sewers().size());
    // DeleteSection works on the selected sewer while PlanSectionCut is given the index, so both
    // have to mean the same one.
    scope.Select(sewer);
    const double end = scope.points(sewer).back().station;
    // About one time in three the station is taken from a point, to reach the case where an end of
    // the section falls exactly on a record.
    auto station = [&] {
      // Now and then exactly a point's station.
      if (random() % 3 == 0) return scope.points(sewer)[random() % scope.points(sewer).size()].station;
      return (random() % static_cast<unsigned>(end * 1024 + 1)) / 1024.0;
    };
    double from = station(), to = station();
    if (from > to) std::swap(from, to);
    const SewerArray before = DeepCopy(scope.sewers());
    // The plan is made on the copy from before the cut. The test takes from it only the refusal
    // and the sewers to go; what must be left in the lists is worked out below without it.
    const SectionCut cut = PlanSectionCut(before, sewer, from, to);
    // No answer is scripted here, so where points lie in the section the host's default reply has
    // to let the deletion go on.
    const bool done = DeleteSection(from, to);
    if (!cut.refusal.empty()) {
      EXPECT_FALSE(done);
      EXPECT_TRUE(testing_support::ModelImageBytes(scope.sewers()) == testing_support::ModelImageBytes(before));
      continue;
    }
    ASSERT_TRUE(done);
    ++cuts;
    if (!cut.sewers.empty()) ++withSewers;
    // Both ends count as inside, as for the rows at exactly 20 and 30 in the test above.
    auto inside = [&](double s) { return from <= s && s <= to; };

    // The survivors: every sewer but the named ones, in their order.
    std::vector<int> newIndex(before.size(), -1);
    // The counter k moves on only for sewers that stay: with sewer 1 of four named, the new
    // indices are 0, -1, 1, 2.
    for (int i = 0, k = 0; i < static_cast<int>(before.size()); ++i)
      if (std::find(cut.sewers.begin(), cut.sewers.end(), i) == cut.sewers.end()) newIndex[static_cast<std::size_t>(i)] = k++;
    ASSERT_EQ(scope.sewers().size(), before.size() - cut.sewers.size());
    const int s = newIndex[static_cast<std::size_t>(sewer)];
    // The selection has to stay with the sewer even when sewers before it go and its index drops.
    ASSERT_TRUE(scope.sewer(s).selected);
    // The selected sewer's points that stay, by their old index.
    std::vector<int> pointIndex;
    // The same numbering for points: with points at 0, 10, 20 and 30 and a cut from 5 to 15 it
    // gives 0, -1, 1, 2.
    for (int p = 0, k = 0; p < static_cast<int>(before[static_cast<std::size_t>(sewer)].points->size()); ++p)
      pointIndex.push_back(inside((*before[static_cast<std::size_t>(sewer)].points)[static_cast<std::size_t>(p)].station) ? -1 : k++);

    for (int i = 0; i < static_cast<int>(before.size()); ++i) {
      const int j = newIndex[static_cast<std::size_t>(i)];
      if (j < 0) continue;
      const auto& was = before[static_cast<std::size_t>(i)];
      const auto& now = scope.sewer(j);
      // Links: the same parent, the same manhole on it.
      if (was.parentSewer >= 0 && static_cast<std::size_t>(was.parentSewer) < before.size()) {
        EXPECT_EQ(now.parentSewer, newIndex[static_cast<std::size_t>(was.parentSewer)]) << i;
        // Point indices change only on the selected sewer, so only sewers joined to it get a new
        // parentPoint. One outside the point list is expected to stay as it was, and the check
        // keeps it from being used as an index.
        if (was.parentSewer == sewer && was.parentPoint >= 0 &&
            static_cast<std::size_t>(was.parentPoint) < pointIndex.size())
          EXPECT_EQ(now.parentPoint, pointIndex[static_cast<std::size_t>(was.parentPoint)]) << i;
        else
          EXPECT_EQ(now.parentPoint, was.parentPoint) << i;
      }
      EXPECT_EQ(NameOf(now), NameOf(was));
      if (i != sewer) {
        // Nothing else of another sewer changes.
        EXPECT_TRUE(AllListBytes(now) == AllListBytes(was)) << i;
        continue;
      }
      // The selected sewer: exactly its records outside the section are left, in their order.
      auto kept = [&](const auto& list, auto outside) {
        // Builds a list of the same type with the records that `outside` accepts, in their old
        // order, so that the bytes can be compared with the list after the cut.
        std::decay_t<decltype(list)> out;
        for (const auto& r : list)
          if (outside(r)) out.push_back(r);
        return out;
      };
      auto byStation = [&](const auto& r) { return !inside(r.station); };
      EXPECT_TRUE(Bytes(*now.route) == Bytes(kept(*was.route, byStation)));
      EXPECT_TRUE(Bytes(*now.points) == Bytes(kept(*was.points, byStation)));
      EXPECT_TRUE(Bytes(*now.cadastres) == Bytes(kept(*was.cadastres, byStation)));
      EXPECT_TRUE(Bytes(*now.parcels) == Bytes(kept(*was.parcels, byStation)));
      EXPECT_TRUE(Bytes(*now.surfaces) == Bytes(kept(*was.surfaces, byStation)));
      EXPECT_TRUE(Bytes(*now.crossings) == Bytes(kept(*was.crossings, byStation)));
      EXPECT_TRUE(Bytes(*now.sleeves) == Bytes(kept(*was.sleeves, byStation)));
      EXPECT_TRUE(Bytes(*now.labels) == Bytes(kept(*was.labels, byStation)));
      EXPECT_TRUE(Bytes(*now.vdims) == Bytes(kept(*was.vdims, byStation)));
      EXPECT_TRUE(Bytes(*now.hdims) == Bytes(kept(*was.hdims, [&](const auto& d) { return !inside(d.stationFrom); })));
      EXPECT_TRUE(Bytes(*now.reinstatements) == Bytes(kept(*was.reinstatements, [&](const auto& r) {
                    return !inside(r.stationFrom) && !inside(r.stationTo);
                  })));
      // The reserve lists are left whole, even where a value in them would fall inside the
      // section.
      EXPECT_TRUE(Bytes(*now.reserveA) == Bytes(*was.reserveA));
      EXPECT_TRUE(Bytes(*now.reserveB) == Bytes(*was.reserveB));
      // Parallel runs: their rows in use outside the section, in order; a run without one goes.
      std::vector<std::vector<double>> expected, got;
      for (const auto& run : *was.parallels) {
        std::vector<double> rows;
        // The runs are compared by the stations of their rows in use, not by bytes, because the
        // freed rows are cleared and the arrays differ there.
        for (double at : RunStations(run))
          if (!inside(at)) rows.push_back(at);
        if (!rows.empty()) expected.push_back(rows);
      }
      for (const auto& run : *now.parallels) got.push_back(RunStations(run));
      // Comparing the nested lists also checks the number of runs and their order, not just the
      // rows of each one.
      EXPECT_EQ(got, expected);
    }
    // An empty text means that the model reads back the same after saving, so the cut left no link
    // or list that the file format cannot carry.
    EXPECT_EQ(testing_support::SaveOpenMismatch(scope.sewers(), theApp.m_programParams), "");
  }
  // The generated cases reach the interesting paths.
  EXPECT_GT(cuts, 40);
  EXPECT_GT(withSewers, 5);
}
