// Joining a sewer that continues its parent straight on: which pairs the dialog offers and the
// names it refuses, every list across the junction on a small network, the command's undo step,
// and on generated networks with every list filled: a split at any inner manhole joined again
// gives back the model it started from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "app/PanelFramework.h"
#include "platform/Text.h"
#include "support/ModelFixtures.h"
#include "support/ModelRoundTrip.h"
#include "support/SchemeEditingSoak.h"
#include "support/ScriptedHost.h"
#include "tools/SectionEdits.h"
#include "tools/SewerJoin.h"
#include "tools/SewerSplit.h"
#include "tools/ToolsTestSupport.h"

using namespace fixtures;
using testing_support::ScriptedHost;

namespace {

template <class T>
std::vector<double> Stations(const CArray<T>& list) {
  std::vector<double> out;
  for (const auto& r : list) out.push_back(r.station);
  return out;
}

// The network of the join cases, the child before its parent in the model:
//   0 "R"  root, points R0, R1
//   1 "C"  straight on P's last point "P2": C0 (the junction manhole) 0, C1 20, C2 45, C3 70
//   2 "P"  on R1 from the left: P0 0, P1 30, P2 60
//   3 "X"  on C2 from the left     4 "Y"  on C0, the junction manhole, from the right
//   5 "W"  on X's second point     6 "Z"  on P1 from the left
SewerArray JoinCase() {
  auto r = SewerWithPoints("R", 2);
  auto c = Sewer("C", 2, 2, 0);
  *c.points = {Manhole("P2", 0, 281.0, 281.1), Manhole("C1", 20, 280.8), Manhole("C2", 45, 280.5),
               Manhole("C3", 70, 280.2)};
  *c.route = {RoutePoint(0, 282, 281.6, 0, u'Z'), RoutePoint(50, 283, 282, 0, u'K'), RoutePoint(70, 284)};
  auto p = Sewer("P", 0, 1, u'L');
  *p.points = {Manhole("P0", 0, 282.0), Manhole("P1", 30, 281.5, 281.6), Manhole("P2", 60, 281.0, 281.2)};
  *p.route = {RoutePoint(0, 280, 0, 280.5, 0, u'Z'), RoutePoint(30, 281, 280.8, 0, u'Z'),
              RoutePoint(60, 282, 281.6, 281.9, u'K', u'K')};
  *p.cadastres = {StretchEntry(30, "k1"), StretchEntry(60, "k2")};
  *c.cadastres = {StretchEntry(40, "k2"), StretchEntry(70, "k3")};
  *p.parcels = {StretchEntry(60, "a")};
  *c.parcels = {StretchEntry(70, "b")};
  *c.surfaces = {StretchEntry(20, "s")};
  *p.crossings = {Crossing(10, "", 0, 100, 0, "p")};
  *c.crossings = {Crossing(5, "", 0, 100, 0, "c")};
  *p.sleeves = {Sleeve(50, 10, 300, "ch")};
  *c.sleeves = {Sleeve(0, 5, 300, "ch"), Sleeve(10, 5, 300, "ch")};
  *p.hdims = {HorizontalDimension(40, 60, "h")};
  *c.hdims = {HorizontalDimension(0, 10, "h"), HorizontalDimension(10, 30, "h")};
  *p.reinstatements = {Reinstatement(50, 60, 0.2, 0.25, 'T', "r", 1, 45, 1)};
  *c.reinstatements = {Reinstatement(0, 10, 0.25, 0.3, 'T', "r", 1, 45, 1)};
  *p.labels = {Label(20, "", "p", 8)};
  *c.labels = {Label(30, "", "c", 8)};
  *p.vdims = {VerticalDimension(30, 282, 281, "p")};
  *c.vdims = {VerticalDimension(45, 282, 281, "c")};
  *p.parallels = {ParallelRun("p", {{10, 279, 0, 0}, {50, 279.5, 0, 0}})};
  *c.parallels = {ParallelRun("c", {{0, 280, 0, 0}, {30, 280.5, 0, 0}})};
  SewerArray sewers{r, c, p, SewerWithPoints("X", 2, 1, 2, u'L'), SewerWithPoints("Y", 2, 1, 0, u'P'),
                    SewerWithPoints("W", 2, 3, 1, u'L'), SewerWithPoints("Z", 2, 2, 1, u'L')};
  sewers[0].selected = 1;
  return sewers;
}

}  // namespace

// ------------------------------------------------------------------ the dialog

TEST(JoinDialog, OffersOnlyChildrenContinuingTheirParentsEnd) {
  SewerArray sewers = SampleNetwork();       // C goes straight on from A's last point "A3"
  sewers.push_back(SewerWithPoints("G", 2, kTrunkA, kA2, 0));   // straight, but on an inner point
  sewers.push_back(SewerWithPoints("H", 2, kContinuationC, 1, 0));  // straight on from C's end
  sewers.push_back(SewerWithPoints("I", 2, kTrunkA, -1, 0));    // incomplete link
  sewers.push_back(SewerWithPoints("J", 2, kTrunkA, 99, 0));    // a point A does not have
  // The first sewer of the model is never offered, even where it continues another.
  sewers[0].parentSewer = kContinuationC;
  sewers[0].parentPoint = 1;
  ModelScope scope(std::move(sewers));
  CSpojitStoky dlg;
  dlg.OnInitDialog();
  std::vector<std::string> lines;
  for (const auto& pair : dlg.m_pairList) lines.push_back(pair.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"| A > A3 < C |", "| C > C1 < H |"}));
  EXPECT_FALSE(dlg.m_okEnabled);
  dlg.OnSelectChain(1);
  EXPECT_TRUE(dlg.m_okEnabled);
  EXPECT_EQ(dlg.m_parent, kContinuationC);
  EXPECT_EQ(dlg.m_child, 6);
  EXPECT_EQ(dlg.m_name, "C");
}

TEST(JoinDialog, EmptyOrTakenNameIsRefused) {
  ScriptedHost host;
  ModelScope scope(SampleNetwork());
  CSpojitStoky dlg;
  dlg.OnInitDialog();
  dlg.OnSelectChain(0);
  struct Case {
    const char* name;
    bool accepted;
  } cases[] = {{"A", true}, {"C", true}, {"AC", true}, {"", false}, {"B", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dlg.m_name = c.name;
    EXPECT_EQ(dlg.OnOK(), c.accepted);
  }
  EXPECT_EQ(host.MessageTexts(), (std::vector<std::string>{"Název stoky nesmí být prázdný.",
                                                           "Stoka s názvem B již ve schématu existuje."}));
}

// ------------------------------------------------------------------ the join

TEST(JoinSewers, EveryListAcrossTheJunction) {
  ScriptedHost host;
  ModelScope scope(JoinCase());
  EXPECT_EQ(JoinSewers(2, 1, "PC"), 1);

  ASSERT_EQ(scope.sewers().size(), 6u);
  const auto& p = scope.sewer(1);
  EXPECT_EQ(NameOf(p), "PC");
  EXPECT_TRUE(p.selected);
  EXPECT_FALSE(scope.sewer(0).selected);
  EXPECT_EQ(p.parentSewer, 0);
  EXPECT_EQ(p.parentPoint, 1);
  // The child's points follow on from 60; the junction manhole keeps the parent's values.
  EXPECT_EQ(Stations(*p.points), (std::vector<double>{0, 30, 60, 80, 105, 130}));
  EXPECT_EQ(NameOf((*p.points)[3]), "C1");
  EXPECT_EQ((*p.points)[2].inflowLevel, 281.2);
  // The sewers that hung on the child hang on the same manholes of the joined sewer.
  struct Link {
    const char* name;
    int parentSewer, parentPoint;
  } links[] = {{"X", 1, 4}, {"Y", 1, 2}, {"W", 2, 1}, {"Z", 1, 1}};
  for (const auto& l : links) {
    SCOPED_TRACE(l.name);
    const auto it = std::find_if(scope.sewers().begin(), scope.sewers().end(),
                                 [&](const SKLADBA_STOKY_SCHEMA& s) { return NameOf(s) == l.name; });
    ASSERT_NE(it, scope.sewers().end());
    EXPECT_EQ(it->parentSewer, l.parentSewer);
    EXPECT_EQ(it->parentPoint, l.parentPoint);
  }

  // Route: the child's junction point dropped; the HTU stretch ending at 60 and the one starting
  // there are one stretch, the UT stretch ending there keeps its end.
  const auto& route = *p.route;
  EXPECT_EQ(Stations(route), (std::vector<double>{0, 30, 60, 110, 130}));
  EXPECT_EQ(route[2].htuMark, 0);
  EXPECT_EQ(route[2].utMark, u'K');
  EXPECT_EQ(route[3].htuMark, u'K');
  // Stretches: "k2" runs on into the child's "k2"; "a" and "b" differ.
  EXPECT_EQ(Stations(*p.cadastres), (std::vector<double>{30, 100, 130}));
  EXPECT_EQ(Stations(*p.parcels), (std::vector<double>{60, 130}));
  EXPECT_EQ(Stations(*p.surfaces), (std::vector<double>{80}));
  EXPECT_EQ(Stations(*p.crossings), (std::vector<double>{10, 65}));
  EXPECT_EQ(Stations(*p.labels), (std::vector<double>{20, 90}));
  EXPECT_EQ(Stations(*p.vdims), (std::vector<double>{30, 105}));
  // Sleeve, dimension and reinstatement meeting at the junction go on as one.
  ASSERT_EQ(p.sleeves->size(), 2u);
  EXPECT_EQ((*p.sleeves)[0].station, 50);
  EXPECT_EQ((*p.sleeves)[0].length, 15);
  EXPECT_EQ((*p.sleeves)[1].station, 70);
  ASSERT_EQ(p.hdims->size(), 2u);
  EXPECT_EQ((*p.hdims)[0].stationFrom, 40);
  EXPECT_EQ((*p.hdims)[0].stationTo, 70);
  EXPECT_EQ((*p.hdims)[1].stationFrom, 70);
  ASSERT_EQ(p.reinstatements->size(), 1u);
  EXPECT_EQ((*p.reinstatements)[0].stationTo, 70);
  EXPECT_EQ((*p.reinstatements)[0].thicknessStart, 0.2);
  EXPECT_EQ((*p.reinstatements)[0].thicknessEnd, 0.3);
  // Parallel runs are appended, the child's moved on.
  ASSERT_EQ(p.parallels->size(), 2u);
  EXPECT_EQ((*p.parallels)[1].vertices[0].station, 60);
  EXPECT_EQ((*p.parallels)[1].vertices[1].station, 90);
  EXPECT_EQ(testing_support::SaveOpenMismatch(scope.sewers(), theApp.m_programParams), "");
}

// Records with the same text at the junction go on as one only where they meet: a gap between
// them, another DN or another text keeps them two.
TEST(JoinSewers, RecordsAtTheJunctionMergeOnlyWhereTheyMeet) {
  struct Case {
    const char* what;
    SKLADBA_CHRANICKA parentSleeve, childSleeve;
    SKLADBA_KOTA_V parentDim, childDim;
    SKLADBA_ZP_POVRCH parentStretch, childStretch;
    std::size_t records;  // in each list after the join
  } cases[] = {
      {"meet", Sleeve(50, 10, 300, "ch"), Sleeve(0, 5, 300, "ch"), HorizontalDimension(40, 60, "h"),
       HorizontalDimension(0, 10, "h"), Reinstatement(50, 60, 0.2, 0.2, 'T', "r", 1, 45, 1),
       Reinstatement(0, 10, 0.2, 0.2, 'T', "r", 1, 45, 1), 1},
      {"gap", Sleeve(40, 10, 300, "ch"), Sleeve(5, 5, 300, "ch"), HorizontalDimension(40, 55, "h"),
       HorizontalDimension(3, 10, "h"), Reinstatement(40, 58, 0.2, 0.2, 'T', "r", 1, 45, 1),
       Reinstatement(1, 10, 0.2, 0.2, 'T', "r", 1, 45, 1), 2},
      {"other text", Sleeve(50, 10, 300, "ch"), Sleeve(0, 5, 300, "x"), HorizontalDimension(40, 60, "h"),
       HorizontalDimension(0, 10, "x"), Reinstatement(50, 60, 0.2, 0.2, 'T', "r", 1, 45, 1),
       Reinstatement(0, 10, 0.2, 0.2, 'T', "x", 1, 45, 1), 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SewerArray sewers = JoinCase();
    *sewers[2].sleeves = {c.parentSleeve};
    *sewers[1].sleeves = {c.childSleeve};
    *sewers[2].hdims = {c.parentDim};
    *sewers[1].hdims = {c.childDim};
    *sewers[2].reinstatements = {c.parentStretch};
    *sewers[1].reinstatements = {c.childStretch};
    ModelScope scope(std::move(sewers));
    JoinSewers(2, 1, "P");
    const auto& p = scope.sewer(1);
    EXPECT_EQ(p.sleeves->size(), c.records);
    EXPECT_EQ(p.hdims->size(), c.records);
    EXPECT_EQ(p.reinstatements->size(), c.records);
    EXPECT_EQ(p.sleeves->back().station + p.sleeves->back().length, 60 + c.childSleeve.station + c.childSleeve.length);
  }
  // Another DN: two sleeves; another thickness where two reinstatement layers meet: two layers.
  SewerArray sewers = JoinCase();
  *sewers[2].sleeves = {Sleeve(50, 10, 300, "ch")};
  *sewers[1].sleeves = {Sleeve(0, 5, 400, "ch")};
  (*sewers[1].reinstatements)[0].thicknessStart = 0.3;
  ModelScope scope(std::move(sewers));
  JoinSewers(2, 1, "P");
  EXPECT_EQ(scope.sewer(1).sleeves->size(), 2u);
  EXPECT_EQ(scope.sewer(1).reinstatements->size(), 2u);
}

TEST(JoinSewers, ChildAtTheParentsEndIsNotShiftedAndARouteBeginningLaterKeepsItsFirstPoint) {
  SewerArray sewers = JoinCase();
  ShiftStationing(sewers[1], 60, -1);   // the child already begins at 60
  (*sewers[1].route)[0].station = 62;   // and its route only at 62
  (*sewers[1].route)[0].htuMark = 0;
  ModelScope scope(std::move(sewers));
  JoinSewers(2, 1, "P");
  const auto& p = scope.sewer(1);
  EXPECT_EQ(Stations(*p.points), (std::vector<double>{0, 30, 60, 80, 105, 130}));
  EXPECT_EQ(Stations(*p.route), (std::vector<double>{0, 30, 60, 62, 110, 130}));
  EXPECT_EQ((*p.route)[2].htuMark, u'K') << "no stretch starts at the junction";
  EXPECT_EQ((*p.parallels)[1].vertices[0].station, 60);
}

// ------------------------------------------------------------------ the command

class JoinCommand : public ToolsTest {};

TEST_F(JoinCommand, OneUndoStepAndUndoTakesItBack) {
  UseModel(JoinCase());
  const std::string before = testing_support::ModelImageBytes(theApp.m_sewers);
  bool shown = false;
  ModalRunner<CSpojitStoky>::run = [&](CSpojitStoky& dlg) {
    shown = true;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.m_pairList.size(), 1u);
    dlg.OnSelectChain(0);
    dlg.m_name = "PC";
    return dlg.OnOK();
  };
  EXPECT_TRUE(OnButtonSloucitStoky());
  ModalRunner<CSpojitStoky>::run = nullptr;
  EXPECT_TRUE(shown);
  ASSERT_EQ(theApp.m_sewers.size(), 6u);
  EXPECT_EQ(NameOf(theApp.m_sewers[1]), "PC");
  EXPECT_EQ(UndoSteps(), 1);
  doc->OnButtonZpet();
  EXPECT_TRUE(testing_support::ModelImageBytes(theApp.m_sewers) == before);
}

TEST_F(JoinCommand, CancelChangesNothing) {
  UseModel(JoinCase());
  EXPECT_FALSE(OnButtonSloucitStoky());  // no window: the dialog counts as cancelled
  EXPECT_EQ(theApp.m_sewers.size(), 7u);
  EXPECT_EQ(UndoSteps(), 0);
}

// ------------------------------------------------------------------ split, then join

namespace {

template <class T>
bool SameBytes(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

template <class T>
std::string Bytes(const T& r) {
  return std::string(reinterpret_cast<const char*>(&r), sizeof(T));
}

// `expected` must stand in `result` in its order; the records of `result` between them are given
// back (the pieces of the records the split cut, merged or not).
template <class T>
std::vector<T> Between(const std::vector<T>& expected, const CArray<T>& result) {
  std::vector<T> rest;
  std::size_t next = 0;
  for (const T& r : result) {
    if (next < expected.size() && SameBytes(r, expected[next]))
      ++next;
    else
      rest.push_back(r);
  }
  EXPECT_EQ(next, expected.size()) << "a record the split did not cut is missing or out of order";
  return rest;
}

// How often each stretch between the ends of some records is covered by the records of each kind
// (their bytes without the range and the thicknesses): pieces of one record, merged or not, cover
// what it covered.
template <class T, class Range, class Kind>
std::map<std::pair<std::string, double>, int> Coverage(const std::vector<T>& records, const std::set<double>& ends,
                                                       Range range, Kind kind) {
  std::map<std::pair<std::string, double>, int> out;
  for (const T& r : records) {
    const auto [from, to] = range(r);
    for (auto it = ends.begin(); it != ends.end() && std::next(it) != ends.end(); ++it) {
      const double middle = (*it + *std::next(it)) / 2;
      if (from < middle && middle < to) ++out[{kind(r), middle}];
    }
  }
  return out;
}

// A list of records from a start to an end: the records the split left whole are given back
// exactly, in order, those beyond s after the others; what the records it cut came back as covers
// what they covered.
template <class T, class Range, class Kind>
void ExpectRangesBack(const CArray<T>& original, const CArray<T>& result, double s, Range range, Kind kind) {
  std::vector<T> whole, behind, cut;
  for (const T& r : original) {
    const auto [from, to] = range(r);
    (from < s && to > s ? cut : from >= s ? behind : whole).push_back(r);
  }
  whole.insert(whole.end(), behind.begin(), behind.end());
  const std::vector<T> pieces = Between(whole, result);
  EXPECT_GE(pieces.size(), cut.size());
  EXPECT_LE(pieces.size(), 2 * cut.size());
  std::set<double> ends;
  for (const std::vector<T>* list : {static_cast<const std::vector<T>*>(&cut), &pieces})
    for (const T& r : *list) {
      ends.insert(range(r).first);
      ends.insert(range(r).second);
    }
  EXPECT_EQ(Coverage(pieces, ends, range, kind), Coverage(cut, ends, range, kind));
}

// The used rows of a run.
std::vector<SKLADBA_SOUBEH_VRCHOL> UsedRows(const SKLADBA_SOUBEH& run) {
  return {run.vertices, run.vertices + run.VertexCount()};
}

// Parallel runs: the ones the split left whole come back exactly, those beyond s after the others;
// a run it cut comes back as two runs with its name whose rows are its own rows but the ones at s,
// which lie on it.
void ExpectRunsBack(const CArray<SKLADBA_SOUBEH>& original, const CArray<SKLADBA_SOUBEH>& result, double s) {
  std::vector<SKLADBA_SOUBEH> whole, behind, cut;
  for (const auto& run : original) {
    const int n = run.VertexCount();
    if (n > 0 && run.vertices[0].station >= s)
      behind.push_back(run);
    else if (n > 0 && run.vertices[0].station < s && run.vertices[n - 1].station > s)
      cut.push_back(run);
    else
      whole.push_back(run);
  }
  whole.insert(whole.end(), behind.begin(), behind.end());
  const std::vector<SKLADBA_SOUBEH> pieces = Between(whole, result);
  ASSERT_EQ(pieces.size(), 2 * cut.size());
  std::multiset<std::string> rowsBefore, rowsAfter;
  for (const auto& run : cut)
    for (const auto& row : UsedRows(run))
      if (row.station != s) rowsBefore.insert(platform::FixedTextUtf8(run.name) + Bytes(row));
  // At s: the level of a row there, or the one between the rows around s, of a cut run of the name.
  auto onACutRun = [&](const SKLADBA_SOUBEH& piece, const SKLADBA_SOUBEH_VRCHOL& row) {
    for (const auto& run : cut) {
      if (std::memcmp(run.name, piece.name, sizeof run.name) != 0) continue;
      const auto rows = UsedRows(run);
      for (std::size_t k = 0; k < rows.size(); ++k) {
        if (rows[k].station == s && rows[k].level == row.level) return true;
        if (k + 1 < rows.size() && rows[k].station < s && s < rows[k + 1].station) {
          const double level = rows[k].level + (rows[k + 1].level - rows[k].level) /
                                                   (rows[k + 1].station - rows[k].station) * (s - rows[k].station);
          if (std::fabs(level - row.level) < 1e-9) return true;
        }
      }
    }
    return false;
  };
  for (const auto& piece : pieces)
    for (const auto& row : UsedRows(piece)) {
      if (row.station != s)
        rowsAfter.insert(platform::FixedTextUtf8(piece.name) + Bytes(row));
      else
        EXPECT_TRUE(onACutRun(piece, row)) << "level " << row.level << " at " << s;
    }
  EXPECT_EQ(rowsAfter, rowsBefore);
}

// A list of single stations: given back exactly, those beyond s after the others.
template <class T>
void ExpectListBack(std::vector<T> original, const CArray<T>& result, double s) {
  std::stable_partition(original.begin(), original.end(), [&](const T& r) { return r.station <= s; });
  ASSERT_EQ(result.size(), original.size());
  for (std::size_t i = 0; i < original.size(); ++i) EXPECT_TRUE(SameBytes(result[i], original[i])) << i;
}

std::string RecordBytes(const SKLADBA_STOKY_SCHEMA& sewer) { return Bytes(sewer.StoredImage()); }

// What the join gives back of the split sewer and the rest of the network, against the model
// before the split. The differences the two commands make, and nothing else:
// - the route point the split adds at the dividing station, where there was none, stays;
// - the dividing manhole keeps the pipe-bottom level the split gave it where it had no inflow level;
// - a stretch entry at the dividing station whose text the next entry carries on is merged into it;
// - sleeves, dimensions, reinstatement stretches and parallel runs crossing the station may stay
//   cut in two there (only a record that is the last of the first sewer and one that is the first
//   of the second are joined again);
// - a list not kept in station order comes back with the records beyond the station after the
//   others.
void ExpectGivesBack(const SewerArray& original, const SewerArray& result, int sewer, int point) {
  ASSERT_EQ(result.size(), original.size());
  for (std::size_t i = 0; i < original.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(RecordBytes(result[i]), RecordBytes(original[i]));
    if (static_cast<int>(i) == sewer) continue;
    EXPECT_EQ(testing_support::ModelImageBytes(SewerArray{result[i]}),
              testing_support::ModelImageBytes(SewerArray{original[i]}));
  }
  const auto& o = original[static_cast<std::size_t>(sewer)];
  const auto& r = result[static_cast<std::size_t>(sewer)];
  const double s = (*o.points)[static_cast<std::size_t>(point)].station;

  std::vector<SKLADBA_SACHTA> points(o.points->begin(), o.points->end());
  if (points[static_cast<std::size_t>(point)].inflowLevel == 0.0)
    points[static_cast<std::size_t>(point)].inflowLevel = (*r.points)[static_cast<std::size_t>(point)].inflowLevel;
  ExpectListBack(points, *r.points, s);

  CArray<SKLADBA_TRASA> route = *r.route;
  if (std::none_of(o.route->begin(), o.route->end(), [&](const SKLADBA_TRASA& p) { return p.station == s; })) {
    const auto added = std::find_if(route.begin(), route.end(), [&](const SKLADBA_TRASA& p) { return p.station == s; });
    ASSERT_NE(added, route.end());
    route.erase(added);
  }
  ExpectListBack(std::vector<SKLADBA_TRASA>(o.route->begin(), o.route->end()), route, s);

  for (auto list : {&SKLADBA_STOKY_SCHEMA::cadastres, &SKLADBA_STOKY_SCHEMA::parcels, &SKLADBA_STOKY_SCHEMA::surfaces}) {
    std::vector<SKLADBA_KATASTR> entries((o.*list)->begin(), (o.*list)->end());
    for (std::size_t k = 0; k + 1 < entries.size(); ++k)
      if (entries[k].station == s && entries[k + 1].station > s &&
          platform::FixedText(entries[k].text) == platform::FixedText(entries[k + 1].text)) {
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(k));
        break;
      }
    ExpectListBack(entries, *(r.*list), s);
  }
  ExpectListBack(std::vector<SKLADBA_KRIZENI>(o.crossings->begin(), o.crossings->end()), *r.crossings, s);
  ExpectListBack(std::vector<SKLADBA_POPIS>(o.labels->begin(), o.labels->end()), *r.labels, s);
  ExpectListBack(std::vector<SKLADBA_KOTA_S>(o.vdims->begin(), o.vdims->end()), *r.vdims, s);
  for (auto list : {&SKLADBA_STOKY_SCHEMA::reserveA, &SKLADBA_STOKY_SCHEMA::reserveB}) {
    ASSERT_EQ((r.*list)->size(), (o.*list)->size());
    for (std::size_t k = 0; k < (o.*list)->size(); ++k) EXPECT_TRUE(SameBytes((*(r.*list))[k], (*(o.*list))[k]));
  }

  {
    SCOPED_TRACE("sleeves");
    ExpectRangesBack(
        *o.sleeves, *r.sleeves, s, [](const SKLADBA_CHRANICKA& c) { return std::pair(c.station, c.station + c.length); },
        [](SKLADBA_CHRANICKA c) {
          c.station = c.length = 0;
          return Bytes(c);
        });
  }
  {
    SCOPED_TRACE("horizontal dimensions");
    ExpectRangesBack(
        *o.hdims, *r.hdims, s, [](const SKLADBA_KOTA_V& d) { return std::pair(d.stationFrom, d.stationTo); },
        [](SKLADBA_KOTA_V d) {
          d.stationFrom = d.stationTo = 0;
          return Bytes(d);
        });
  }
  {
    SCOPED_TRACE("reinstatement");
    // The thickness at the two ends of a piece is the one of the record it came from there.
    auto kind = [](SKLADBA_ZP_POVRCH z) {
      z.stationFrom = z.stationTo = z.thicknessStart = z.thicknessEnd = 0;
      return Bytes(z);
    };
    auto range = [](const SKLADBA_ZP_POVRCH& z) { return std::pair(z.stationFrom, z.stationTo); };
    ExpectRangesBack(*o.reinstatements, *r.reinstatements, s, range, kind);
    for (const auto& piece : *r.reinstatements) {
      const bool fits = std::any_of(o.reinstatements->begin(), o.reinstatements->end(), [&](const SKLADBA_ZP_POVRCH& w) {
        if (kind(w) != kind(piece) || piece.stationFrom < w.stationFrom || piece.stationTo > w.stationTo) return false;
        auto at = [&](double x) {
          return w.stationTo == w.stationFrom ? w.thicknessStart
                                              : w.thicknessStart + (w.thicknessEnd - w.thicknessStart) /
                                                                       (w.stationTo - w.stationFrom) * (x - w.stationFrom);
        };
        return std::fabs(at(piece.stationFrom) - piece.thicknessStart) < 1e-9 &&
               std::fabs(at(piece.stationTo) - piece.thicknessEnd) < 1e-9;
      });
      EXPECT_TRUE(fits) << piece.stationFrom << " - " << piece.stationTo;
    }
  }
  {
    SCOPED_TRACE("parallel runs");
    ExpectRunsBack(*o.parallels, *r.parallels, s);
  }
}

}  // namespace

TEST(SplitThenJoin, GivesBackTheModelOnGeneratedNetworks) {
  int joins = 0, shifted = 0;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    const SewerArray network = FilledNetwork(seed);
    std::mt19937 random(seed * 7919);
    const int sewer = static_cast<int>(random() % network.size());
    for (int position = 1;; ++position) {
      ScriptedHost host;
      SewerArray copy;
      CZelvarDoc::CopyModel(copy, network);
      ModelScope scope(std::move(copy));
      scope.Select(sewer);
      for (auto& s : scope.sewers()) s.selectedPoint = -1;
      CRozdelitStoku split;
      split.OnInitDialog();
      if (position + 1 >= static_cast<int>(split.m_manholeList.size())) break;
      SCOPED_TRACE(position);
      split.OnSelectManhole(position);
      ASSERT_TRUE(split.m_okEnabled);
      split.m_newName = "new";
      ASSERT_TRUE(split.OnOK());
      const bool checked = testing_support::SchemeEditingSoak::CheckLayout(scope.sewers(), false).empty();
      SewerArray before;
      CZelvarDoc::CopyModel(before, scope.sewers());
      const bool toZero = random() % 2;
      shifted += toZero;
      SplitSewer(sewer, split.m_point, split.m_newName, toZero);
      EXPECT_EQ(testing_support::SaveOpenMismatch(scope.sewers(), theApp.m_programParams), "");
      if (checked) {
        EXPECT_EQ(testing_support::SchemeEditingSoak::CheckLayout(scope.sewers(), false), "");
      }

      CSpojitStoky join;
      join.OnInitDialog();
      const int newSewer = static_cast<int>(scope.sewers().size()) - 1;
      const auto pair = std::find_if(join.m_pairList.begin(), join.m_pairList.end(), [&](const CSpojitStoky::Pair& p) {
        return p.parent == sewer && p.child == newSewer;
      });
      ASSERT_NE(pair, join.m_pairList.end()) << "the two parts are offered";
      join.OnSelectChain(static_cast<int>(pair - join.m_pairList.begin()));
      EXPECT_EQ(join.m_name, NameOf(before[static_cast<std::size_t>(sewer)]));
      ASSERT_TRUE(join.OnOK());
      EXPECT_EQ(JoinSewers(join.m_parent, join.m_child, join.m_name), sewer);
      ++joins;
      EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{});
      EXPECT_EQ(testing_support::SaveOpenMismatch(scope.sewers(), theApp.m_programParams), "");
      if (checked) {
        EXPECT_EQ(testing_support::SchemeEditingSoak::CheckLayout(scope.sewers(), false), "");
      }
      ExpectGivesBack(before, scope.sewers(), sewer, split.m_point);
    }
  }
  EXPECT_GT(joins, 60);
  EXPECT_GT(shifted, 20);
}
