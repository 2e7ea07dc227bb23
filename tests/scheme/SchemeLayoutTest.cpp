// The scheme layout on small networks whose cells can be worked out by hand: the trunk alone,
// branches from the left and the right, single-object branches, siblings on one junction, the
// compaction's limits, straight joins, squares and boxes, and the damaged trees the layout must
// survive (unplaced sewers, sewers without objects, a compaction that would never end, cycles).
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "app/Archive.h"
#include "app/ProjectFile.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "scheme/SchemeLayout.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHost.h"

namespace {

using fixtures::SewerWithPoints;

struct Cell {
  int column, row;
  bool operator==(const Cell&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Cell& c) { return os << "(" << c.column << ", " << c.row << ")"; }

class SchemeLayout : public ::testing::Test {
 protected:
  // Lays out a network with the given orientation and compaction.
  void Lay(SewerArray sewers, bool horizontal, bool optimise = true, int width = 32, int height = 32) {
    scope_.reset();
    scope_ = std::make_unique<fixtures::ModelScope>(std::move(sewers));
    host_.Clear();
    auto& p = theApp.m_programParams;
    p.m_schemeHorizontal = horizontal ? 1 : 0;
    p.m_schemeNoOptimisation = optimise ? 0 : 1;
    p.m_schemeCellWidth = width;
    p.m_schemeCellHeight = height;
    theApp.LayoutScheme();
  }
  const SKLADBA_STOKY_SCHEMA& S(int i) const { return theApp.m_sewers.at(static_cast<std::size_t>(i)); }
  SchemePlace Place(int i, int k) const { return SchemePlaceOf(S(i), static_cast<std::size_t>(k)); }
  Cell ObjectCell(int i, int k) const {
    const SchemePlace o = Place(i, k);
    return {o.column, o.row};
  }
  std::vector<Cell> Cells(int i) const {
    std::vector<Cell> out;
    for (int k = 0; k < static_cast<int>(S(i).points->size()); ++k) out.push_back(ObjectCell(i, k));
    return out;
  }
  Cell Grid(int i) const { return {S(i).schemeColumn, S(i).schemeRow}; }
  // The line a sewer lies in: its row when horizontal, its column when vertical.
  int Cross(int i) const { return theApp.m_programParams.m_schemeHorizontal ? S(i).schemeRow : S(i).schemeColumn; }

  testing_support::ScriptedHost host_;
  std::unique_ptr<fixtures::ModelScope> scope_;
};

SewerArray TrunkAlone(int objects) { return {SewerWithPoints("A", objects)}; }

TEST_F(SchemeLayout, TheTrunkAloneRunsAlongItsLine) {
  for (bool horizontal : {true, false}) {
    Lay(TrunkAlone(4), horizontal);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(ObjectCell(0, k), (horizontal ? Cell{k, 0} : Cell{0, k}));
    // The box runs from object 0 to object 3, a quarter cell around the squares.
    const auto& box = S(0).schemeBox;
    const RECT first = Place(0, 0).rect, last = Place(0, 3).rect;
    EXPECT_EQ((std::vector<int>{box[0], box[1], box[2], box[3]}),
              (std::vector<int>{first.left - 8, first.top - 8, last.right + 8, last.bottom + 8}));
  }
}

TEST_F(SchemeLayout, SquaresAreHalfACellCentredInTheirCells) {
  Lay(TrunkAlone(3), true, true, 40, 24);
  // Column 2, row 0 with W 40, H 24: x = 2 x 40 + 20 = 100, y = 6; half a side is H / 4 = 6.
  const RECT c = Place(0, 2).rect;
  EXPECT_EQ((std::vector<int>{c.left, c.top, c.right, c.bottom}), (std::vector<int>{94, 6, 106, 18}));
  EXPECT_EQ((std::vector<double>(theApp.m_schemeSpacing, theApp.m_schemeSpacing + 6)),
            (std::vector<double>{40, 24, 20, 12, 10, 6}));
}

TEST_F(SchemeLayout, ABranchFromTheLeftLiesBelowItsJunction) {
  // The trunk with three objects, a branch of three joining object 2 from the left.
  Lay({SewerWithPoints("A", 3), SewerWithPoints("B", 3, 0, 2, u'L')}, true);
  EXPECT_EQ(Grid(1), (Cell{3, 1}));
  EXPECT_EQ(Cells(1), (std::vector<Cell>{{2, 0}, {3, 1}, {4, 1}}));
  // The junction manhole lies in the junction's cell.
  EXPECT_EQ(ObjectCell(1, 0), ObjectCell(0, 2));
}

TEST_F(SchemeLayout, BranchesFromTheRightLieAboveAndTheLineOfTheTrunkShifts) {
  Lay({SewerWithPoints("A", 3), SewerWithPoints("B", 3, 0, 1, u'P')}, true);
  // The branch lies one line above the trunk; the smallest line becomes line 0.
  EXPECT_EQ(Cross(1), 0);
  EXPECT_EQ(Cross(0), 1);
  EXPECT_EQ(Cells(1), (std::vector<Cell>{{1, 1}, {2, 0}, {3, 0}}));
  // In the vertical orientation the same branch lies to the right.
  Lay({SewerWithPoints("A", 3), SewerWithPoints("B", 3, 0, 1, u'P')}, false);
  EXPECT_EQ(Cross(0), 0);
  EXPECT_EQ(Cross(1), 1);
}

TEST_F(SchemeLayout, ASingleObjectBranchSitsInTheJunctionsCell) {
  for (bool horizontal : {true, false}) {
    Lay({SewerWithPoints("A", 4), SewerWithPoints("B", 1, 0, 2, u'L')}, horizontal);
    EXPECT_EQ(ObjectCell(1, 0), ObjectCell(0, 2));
    EXPECT_EQ(horizontal ? S(1).schemeColumn : S(1).schemeRow, 2);
  }
}

TEST_F(SchemeLayout, SiblingsOnOneJunctionLieBeyondEachOtherWithTheirBranches) {
  // B and C join the trunk's object 0 from the left; D joins B's second object from the left.
  SewerArray n = {SewerWithPoints("A", 3), SewerWithPoints("B", 3, 0, 0, u'L'), SewerWithPoints("C", 3, 0, 0, u'L'),
                  SewerWithPoints("D", 2, 1, 1, u'L')};
  Lay(n, true, false);
  EXPECT_EQ(Cross(1), 1);   // n = 1
  EXPECT_EQ(Cross(3), 2);   // one beyond B
  EXPECT_EQ(Cross(2), 3);   // n = 1 + (1 + D below B's second object)
}

TEST_F(SchemeLayout, WithoutOptimisationNothingMovesAfterThePlacement) {
  // B joins object 0 from the left and is pushed beyond C, which joins object 2 from the left.
  SewerArray n = {SewerWithPoints("A", 6), SewerWithPoints("B", 2, 0, 0, u'L'), SewerWithPoints("C", 3, 0, 3, u'L')};
  Lay(n, true, false);
  EXPECT_EQ(Cross(1), 2);
  EXPECT_EQ(Cross(2), 1);
  // With the compaction B moves towards the trunk where C leaves room (B spans column 1, C 4..5)
  // but never into the trunk's line.
  Lay(n, true, true);
  EXPECT_EQ(Cross(1), 1);
  EXPECT_EQ(Cross(2), 1);
  EXPECT_EQ(Cross(0), 0);
}

TEST_F(SchemeLayout, EveryLineIsZeroOrMoreAndOneIsZero) {
  for (unsigned seed = 1; seed <= 30; ++seed) {
    fixtures::NetworkShape shape;
    shape.sewers = 30;
    shape.maxObjects = 6;
    shape.seed = seed;
    for (bool horizontal : {true, false}) {
      Lay(fixtures::GeneratedNetwork(shape), horizontal);
      SCOPED_TRACE(seed);
      int smallest = 1 << 30;
      for (int i = 0; i < static_cast<int>(theApp.m_sewers.size()); ++i) {
        EXPECT_GE(Cross(i), 0) << i;
        smallest = std::min(smallest, Cross(i));
        for (const Cell& c : Cells(i)) EXPECT_GE(horizontal ? c.row : c.column, 0) << i;
      }
      EXPECT_EQ(smallest, 0);
    }
  }
}

TEST_F(SchemeLayout, OneObjectSewersTakePartInTheCompactionOnlyWhenVertical) {
  // B (one object, on object 1) is pushed beyond C (on object 2); only the vertical compaction
  // pulls it back beside the trunk.
  SewerArray n = {SewerWithPoints("A", 5), SewerWithPoints("B", 1, 0, 1, u'L'), SewerWithPoints("C", 3, 0, 2, u'L')};
  Lay(n, true);
  const int horizontal = S(1).schemeRow - S(0).schemeRow;
  Lay(n, false);
  const int vertical = S(0).schemeColumn - S(1).schemeColumn;
  EXPECT_EQ(horizontal, 2);
  EXPECT_EQ(vertical, 1);
}

TEST_F(SchemeLayout, AStraightJoinContinuesItsParentsLine) {
  for (bool horizontal : {true, false}) {
    Lay(fixtures::SampleNetwork(), horizontal);
    using namespace fixtures;
    // C continues A beyond A3: its own objects follow in A's line, one cell each.
    const Cell a3 = ObjectCell(kTrunkA, kA3);
    EXPECT_EQ(ObjectCell(kContinuationC, 0), a3);
    EXPECT_EQ(ObjectCell(kContinuationC, 1), (horizontal ? Cell{a3.column + 1, a3.row} : Cell{a3.column, a3.row + 1}));
    // Its grid position is the cell of its parent's last object.
    EXPECT_EQ(Grid(kContinuationC), a3);
    // The 'L' and 'P' sewers take their own positions from the merged layout: B starts one
    // cell after its junction A2, in its own line.
    const Cell b1 = ObjectCell(kBranchB, 1);
    EXPECT_EQ(Grid(kBranchB), b1);
  }
}

// ---------------------------------------------------------------- damaged trees

TEST_F(SchemeLayout, AnUnplacedSewerShiftsNothingAndIsNeverMoved) {
  // B lost its parent's object (-1): nothing places it.
  SewerArray n = {SewerWithPoints("A", 3), SewerWithPoints("B", 3, 0, -1, u'L'), SewerWithPoints("C", 3, 0, 1, u'L')};
  Lay(n, true);
  EXPECT_EQ(S(0).schemeRow, 0);
  EXPECT_EQ(S(2).schemeRow, 1);
  EXPECT_EQ(S(1).schemeRow, kSchemeUnplaced);
  for (const Cell& c : Cells(1)) EXPECT_EQ(c.row, kSchemeUnplaced);
  EXPECT_TRUE(host_.messages.empty());
}

TEST_F(SchemeLayout, ASewerWithoutObjectsDoesNotFreeALine) {
  // Z has no objects and the lowest index; J and S join the trunk's object 1 from the left with
  // the same span. Taking Z as the end of the occupancy test would lay S over J.
  SewerArray n = {SewerWithPoints("A", 4), SewerWithPoints("Z", 0, 0, 3, u'L'), SewerWithPoints("J", 3, 0, 1, u'L'),
                  SewerWithPoints("S", 3, 0, 1, u'L')};
  Lay(n, true);
  EXPECT_EQ(S(2).schemeRow, 1);
  EXPECT_EQ(S(3).schemeRow, 2);
}

TEST_F(SchemeLayout, TheCompactionEndsWhereItWouldOtherwiseRunForever) {
  // Vertical. B and C join the trunk from the right, D (one object) joins C's first object from
  // the left. The first pass moves C onto D's line; the second moves D towards C's side, away
  // from C, one column a sweep, with nothing in its way.
  SewerArray n = {SewerWithPoints("A", 2), SewerWithPoints("B", 2, 0, 1, u'P'), SewerWithPoints("C", 2, 0, 0, u'P'),
                  SewerWithPoints("D", 1, 2, 0, u'L')};
  Lay(n, false);
  // The placement used lines 0 to 2: D stops one line per sewer beyond them.
  EXPECT_EQ(S(3).schemeColumn, 2 + 4);
  EXPECT_EQ(S(2).schemeColumn, 1);
  // The network of the same kind with the trunk of four objects ends as well.
  Lay({SewerWithPoints("T", 4), SewerWithPoints("S1", 4, 0, 1, u'L'), SewerWithPoints("S2", 2, 0, 1, u'P'),
       SewerWithPoints("S3", 2, 0, 3, u'P'), SewerWithPoints("S4", 1, 1, 0, u'L')},
      false);
  EXPECT_EQ(S(4).schemeColumn, S(1).schemeColumn - 1);
}

TEST_F(SchemeLayout, CyclesAndBrokenLinksEndEveryWalk) {
  // B and C hang on each other; D on C; E names a sewer that is not there; F is its own parent.
  SewerArray n = {SewerWithPoints("A", 3), SewerWithPoints("B", 2, 2, 1, u'L'), SewerWithPoints("C", 2, 1, 1, u'P'),
                  SewerWithPoints("D", 2, 2, 0, u'L'), SewerWithPoints("E", 2, 17, 0, u'P'),
                  SewerWithPoints("F", 2, 5, 0, u'L'), SewerWithPoints("G", 2, 0, 1, u'L')};
  Lay(n, true);
  for (int i : {1, 2, 3, 4, 5}) EXPECT_EQ(S(i).schemeRow, kSchemeUnplaced) << i;
  EXPECT_EQ(S(6).schemeRow, 1);
  // The vertical orientation repairs first: it removes E (lost parent) and F (its own parent).
  Lay(n, false);
  EXPECT_EQ(theApp.m_sewers.size(), 5u);
  ASSERT_EQ(host_.MessageTexts().size(), 2u);
  EXPECT_EQ(host_.MessageTexts()[0], "Tyto stoky ztratily rodiče a musí být ze schématu vyjmuty:\n\n\"E\", (4), ");
  EXPECT_EQ(host_.MessageTexts()[1],
            "Tyto stoky mají stejný svůj index a index svého rodiče.\n(Vedou samy do sebe). Musí být ze schématu "
            "vyjmuty:\n\n\"F\", (4), ");
}

TEST_F(SchemeLayout, AnLPSewerWithoutItsJunctionInTheCopyIsReported) {
  // C continues A straight on; B joins A's object 7, which A does not have.
  SewerArray n = {SewerWithPoints("A", 3), SewerWithPoints("B", 2, 0, 7, u'L'), SewerWithPoints("C", 2, 0, 2, 0)};
  Lay(n, true);
  EXPECT_EQ(host_.MessageTexts(), (std::vector<std::string>{"Chyba hledání náhradního napojení L, P"}));
}

// The layout keeps the objects' places beside their records; a saved project holds them in the
// records, and copies of the model (the undo ring's) carry them. An object inserted since makes
// the records' own fields count again until the next layout.
TEST_F(SchemeLayout, ThePlacesOfTheObjectsAreSavedInTheirRecords) {
  Lay({SewerWithPoints("A", 4), SewerWithPoints("B", 3, 0, 1, u'L')}, false);
  const auto places = [](const SewerArray& sewers) {
    std::vector<std::vector<int>> out;
    for (const auto& s : sewers)
      for (std::size_t k = 0; k < s.points->size(); ++k) {
        const SchemePlace o = SchemePlaceOf(s, k);
        out.push_back({o.column, o.row, o.rect.left, o.rect.top, o.rect.right, o.rect.bottom});
      }
    return out;
  };
  const auto recorded = [](const SewerArray& sewers) {
    std::vector<std::vector<int>> out;
    for (const auto& s : sewers)
      for (const auto& o : *s.points)
        out.push_back({o.schemeColumn, o.schemeRow, o.schemeCell[0], o.schemeCell[1], o.schemeCell[2], o.schemeCell[3]});
    return out;
  };
  const auto laidOut = places(theApp.m_sewers);
  ASSERT_NE(laidOut, recorded(theApp.m_sewers)) << "a layout leaves the records as they were";
  const auto saved = [] {
    CArchive ar(CArchive::store);
    WriteProjectFile(ar, theApp.m_sewers, theApp.m_programParams);
    CArchive reading(ar.Bytes(), "places.zvr5");
    ProjectContents opened;
    EXPECT_EQ(ReadProjectFile(reading, opened), ProjectError::None);
    return opened.sewers;
  };
  EXPECT_EQ(recorded(saved()), laidOut);
  SewerArray copy;
  CZelvarDoc::CopyModel(copy, theApp.m_sewers);
  EXPECT_EQ(places(copy), laidOut);

  // B gets an object more: its records count, the next layout places all four.
  SKLADBA_STOKY_SCHEMA& b = theApp.m_sewers[1];
  const auto bRecords = recorded({b});
  b.points->push_back(b.points->back());
  EXPECT_EQ(SchemePlaceOf(b, 1).column, (*b.points)[1].schemeColumn);
  const auto stale = recorded(saved());
  EXPECT_EQ(std::vector(stale.begin() + 4, stale.begin() + 7), bRecords);
  theApp.LayoutScheme();
  EXPECT_EQ(recorded(saved()), places(theApp.m_sewers));
  EXPECT_EQ(places(theApp.m_sewers).size(), 8u);
}

// A layout sets every cell and square of every object: the copy for a layout, which leaves the
// stored ones out, gives what the whole copy gives, whatever the model held before.
TEST(SchemeLayoutCopy, TheLayoutSetsEveryObjectsCellAndSquare) {
  auto same = [](const SchemeTree& a, const SchemeTree& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      const SchemeSewer &x = a[i], &y = b[i];
      if (x.column != y.column || x.row != y.row || std::memcmp(&x.box, &y.box, sizeof(RECT)) != 0 ||
          x.objects.size() != y.objects.size())
        return false;
      for (std::size_t k = 0; k < x.objects.size(); ++k)
        if (x.objects[k].column != y.objects[k].column || x.objects[k].row != y.objects[k].row ||
            std::memcmp(&x.objects[k].rect, &y.objects[k].rect, sizeof(RECT)) != 0)
          return false;
    }
    return true;
  };
  for (unsigned seed = 1; seed <= 24; ++seed) {
    fixtures::NetworkShape shape;
    shape.sewers = 25;
    shape.straightShare = seed % 3 == 0 ? 0.0 : 0.3;
    shape.joinFirstObjects = seed % 2 == 0;
    shape.brokenLinks = seed % 4 == 0 ? 3 : 0;
    shape.seed = 700 + seed;
    SewerArray sewers = fixtures::GeneratedNetwork(shape);
    int garbage = static_cast<int>(seed) * 7919;
    for (auto& s : sewers)
      for (auto& p : *s.points) {
        p.schemeColumn = garbage++;
        p.schemeRow = -garbage;
        for (int& v : p.schemeCell) v = garbage * 3;
      }
    for (const SchemeSettings settings : {SchemeSettings{32, 32, true, false}, SchemeSettings{32, 32, false, false},
                                          SchemeSettings{24, 40, false, true}}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << (settings.horizontal ? " horizontal" : " vertical"));
      SchemeTree whole = TakeSchemeTree(sewers), forLayout = TakeSchemeTreeForLayout(sewers);
      SchemeLayoutReport a, b;
      LayoutSchemeTree(whole, settings, a);
      LayoutSchemeTree(forLayout, settings, b);
      EXPECT_TRUE(same(whole, forLayout));
      EXPECT_EQ(a.removed, b.removed);
    }
  }
}

// The layouts of generated networks as they are known to be: a fingerprint of every object's
// cell and square and every sewer's grid position and box per network, bushy ones and drawn ones
// of several sizes, with and without straight joins, both orientations. A faster compaction must
// leave every one of them as it is.
TEST(SchemeLayoutFixed, GeneratedNetworksKeepTheirLayouts) {
  struct Case {
    int sewers, minObjects, maxObjects;
    double straight, spread;
    bool firstObjects;
    unsigned seed;
    const char* horizontal;
    const char* vertical;
  };
  const Case cases[] = {
      // bushy, as in the benchmark
      {100, 20, 20, 0.0, 1.0, false, 2024, "d222c239ee77cc64", "7ed0f66ce1ac3d4e"},
      {500, 20, 20, 0.0, 1.0, false, 2024, "6968e23a6ea9b66d", "4dfb99ac6c0ca650"},
      {2000, 20, 20, 0.0, 1.0, false, 2024, "0f63544a020b8e9e", "d75352f6d3841250"},
      {800, 20, 20, 0.05, 1.0, false, 31, "891798352915d8e2", "8fca4384835bd74d"},
      {1200, 1, 8, 0.1, 1.0, false, 32, "cb00e6be3d06011e", "0974e96120e25af3"},
      {600, 1, 6, 0.0, 1.0, true, 33, "494cd4e37009f1c7", "baa45ad39495e6a3"},
      {400, 6, 20, 0.05, 1.0, true, 34, "437885a5a854a6be", "c064a01619dd8297"},
      // drawn
      {500, 20, 20, 0.1, 0.25, false, 2024, "6c9d98cedaf335f6", "5c5e275bbc5d3613"},
      {2000, 20, 20, 0.1, 0.25, false, 2024, "6934894f233852e8", "36842485f7b8c058"},
      {1000, 2, 12, 0.3, 0.1, false, 35, "f67f03e18676fcf3", "3c7b41b65efda3ab"},
      {700, 1, 5, 0.1, 0.25, true, 36, "b435b966576cda7a", "00dba1f57960c615"},
  };
  for (const Case& c : cases) {
    fixtures::NetworkShape shape;
    shape.sewers = c.sewers;
    shape.minObjects = c.minObjects;
    shape.maxObjects = c.maxObjects;
    shape.straightShare = c.straight;
    shape.spread = c.spread;
    shape.joinFirstObjects = c.firstObjects;
    shape.seed = c.seed;
    const SewerArray sewers = fixtures::GeneratedNetwork(shape);
    for (const bool horizontal : {true, false}) {
      SchemeTree tree = TakeSchemeTreeForLayout(sewers);
      SchemeLayoutReport report;
      LayoutSchemeTree(tree, SchemeSettings{32, 32, horizontal, false}, report);
      std::vector<int32_t> fields;
      for (const SchemeSewer& s : tree) {
        fields.insert(fields.end(), {s.column, s.row, s.box.left, s.box.top, s.box.right, s.box.bottom});
        for (const SchemeObject& o : s.objects)
          fields.insert(fields.end(), {o.column, o.row, o.rect.left, o.rect.top, o.rect.right, o.rect.bottom});
      }
      const std::string hash = testing_support::HashHex(
          std::string_view(reinterpret_cast<const char*>(fields.data()), fields.size() * sizeof(int32_t)));
      EXPECT_EQ(hash, horizontal ? c.horizontal : c.vertical)
          << c.sewers << " sewers, seed " << c.seed << (horizontal ? ", horizontal" : ", vertical");
    }
  }
}

}  // namespace
