// Merging a sewer of another project into the selected sewer: where the points of both end up
// and which repeats go (the junction manholes of joined sewers always stay), every list's rule for
// repeats, and the command with its file dialog, sewer choice and refusals (a file that cannot be
// read, a damaged or newer one: Open's message, nothing changed); properties on generated
// networks with every list filled.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "app/PanelFramework.h"
#include "app/ProjectFile.h"
#include "app/ZelvarApp.h"
#include "platform/Text.h"
#include "support/ModelFixtures.h"
#include "support/ModelRoundTrip.h"
#include "support/SchemeEditingSoak.h"
#include "support/ScriptedHost.h"
#include "tools/SewerMerge.h"
#include "tools/SlouceniVyberStoky.h"
#include "tools/ToolsTestSupport.h"

using namespace fixtures;
using testing_support::ScriptedHost;
using testing_support::TempFolder;

namespace {

// "S" with manholes M0..M4 at 0, 25, 50, 75, 100 and a route point at each, selected.
SKLADBA_STOKY_SCHEMA OwnSewer() {
  auto s = Sewer("S");
  for (int k = 0; k < 5; ++k) {
    const double at = 25.0 * k;
    s.points->push_back(Manhole(("M" + std::to_string(k)).c_str(), at, 280.0 - at / 100));
    s.route->push_back(RoutePoint(at, 285.0));
  }
  s.selected = 1;
  return s;
}

// "O" of the other project: manholes O0, O1, O2 at 0, 30, 60; its first route point carries an
// HTU stretch start and a UT level, so that a route point of "S" at the same station takes them.
SKLADBA_STOKY_SCHEMA OtherSewer() {
  auto o = Sewer("O");
  for (int k = 0; k < 3; ++k) o.points->push_back(Manhole(("O" + std::to_string(k)).c_str(), 30.0 * k, 279.0 - k));
  *o.route = {RoutePoint(0, 290.0, 289.5, 289.8, u'Z', 0), RoutePoint(30, 291.0, 290.5, 0, u'K', 0),
              RoutePoint(60, 292.0)};
  return o;
}

std::vector<std::string> PointNames(const SKLADBA_STOKY_SCHEMA& s) {
  std::vector<std::string> out;
  for (const auto& p : *s.points) out.push_back(NameOf(p));
  return out;
}

template <class T>
std::vector<double> Stations(const CArray<T>& list) {
  std::vector<double> out;
  for (const auto& r : list) out.push_back(r.station);
  return out;
}

// The name of the point each sewer hangs on (its parent's point), "" for the root.
std::vector<std::string> Junctions(const SewerArray& sewers) {
  std::vector<std::string> out;
  for (const auto& s : sewers)
    out.push_back(s.parentSewer < 0 ? "" : NameOf((*sewers[static_cast<std::size_t>(s.parentSewer)].points).at(
                                               static_cast<std::size_t>(s.parentPoint))));
  return out;
}

// The records of the eleven lists a merge joins.
std::size_t MergedRecords(const SKLADBA_STOKY_SCHEMA& s) {
  return s.route->size() + s.points->size() + s.parallels->size() + s.cadastres->size() + s.parcels->size() +
         s.surfaces->size() + s.crossings->size() + s.sleeves->size() + s.hdims->size() + s.labels->size() +
         s.reinstatements->size();
}

std::string ProjectBytes(const SewerArray& sewers) {
  CArchive ar(CArchive::store);
  WriteProjectFile(ar, sewers, ProgramParams{});
  return ar.TakeBytes();
}

}  // namespace

// ------------------------------------------------------------------ points and route points

TEST(MergeSewer, WherePointsEndUpAndWhichRepeatsGo) {
  struct Case {
    const char* what;
    double station;
    std::vector<std::string> points;
    std::vector<double> route;
    int dropped;
  } cases[] = {
      {"at the last manhole: the other's first goes", 100, {"M0", "M1", "M2", "M3", "M4", "O1", "O2"},
       {0, 25, 50, 75, 100, 130, 160}, 2},
      {"beyond the end: a gap, nothing goes", 150, {"M0", "M1", "M2", "M3", "M4", "O0", "O1", "O2"},
       {0, 25, 50, 75, 100, 150, 180, 210}, 0},
      {"inside: the points interleave", 10, {"M0", "O0", "M1", "O1", "M2", "O2", "M3", "M4"},
       {0, 10, 25, 40, 50, 70, 75, 100}, 0},
      {"on a junction manhole: it stays", 20, {"M0", "O0", "M1", "M2", "M3", "O2", "M4"},
       {0, 20, 25, 50, 75, 80, 100}, 2},
      {"before the start: the other's last goes", -60, {"O0", "O1", "M0", "M1", "M2", "M3", "M4"},
       {-60, -30, 0, 25, 50, 75, 100}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedHost host;
    SewerArray sewers{OwnSewer(), SewerWithPoints("B", 2, 0, 2, u'L'), SewerWithPoints("C", 2, 0, 4),
                      SewerWithPoints("E", 2, 1, 1, u'P')};
    sewers[0].selectedPoint = 3;
    ModelScope scope(std::move(sewers));
    const auto junctionsBefore = Junctions(scope.sewers());
    auto other = OtherSewer();
    EXPECT_EQ(MergeSewer(scope.sewers(), 0, other, c.station), c.dropped);
    const auto& s = scope.sewer(0);
    EXPECT_EQ(PointNames(s), c.points);
    EXPECT_EQ(Stations(*s.route), c.route);
    EXPECT_EQ(Junctions(scope.sewers()), junctionsBefore) << "every sewer stays on its manhole";
    EXPECT_EQ(NameOf((*s.points)[static_cast<std::size_t>(s.selectedPoint)]), "M3");
    EXPECT_EQ(NameOf(s), "S");
    EXPECT_TRUE(host.messages.empty()) << "the edit itself asks nothing";
  }
}

TEST(MergeSewer, TheRoutePointThatStaysTakesTheLinesItLacks) {
  // The own route point at 100 (T 285) against the other's first (T 290, HTU 289.5, UT 289.8).
  struct Case {
    const char* what;
    double htu, ut;             // the own point's lines
    char16_t htuMark, utMark;   // and marks
    char16_t otherUtMark;       // the other point's UT mark
    double wantHtu, wantUt;
    char16_t wantHtuMark, wantUtMark;
  } cases[] = {
      {"lacks both: takes them with the marks", 0, 0, 0, 0, 0, 289.5, 289.8, u'Z', 0},
      {"its own UT stays, with its own mark", 0, 286.0, 0, u'K', 0, 289.5, 286.0, u'Z', u'K'},
      {"a UT stretch ends where the other's starts: one stretch", 288.0, 286.0, u'K', u'K', u'Z', 288.0, 286.0, 0,
       0},
      {"the other's UT stretch ends where its own starts: one stretch", 0, 286.0, 0, u'Z', u'K', 289.5, 286.0, u'Z',
       0},
      {"its own stretch starts where nothing ends: its mark stays", 0, 286.0, 0, u'Z', u'Z', 289.5, 286.0, u'Z',
       u'Z'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ModelScope scope(SewerArray{OwnSewer()});
    SKLADBA_TRASA& own = (*scope.sewer(0).route)[4];
    own.htu = c.htu, own.ut = c.ut, own.htuMark = c.htuMark, own.utMark = c.utMark;
    auto other = OtherSewer();
    (*other.route)[0].utMark = c.otherUtMark;
    MergeSewer(scope.sewers(), 0, other, 100);
    const SKLADBA_TRASA& r = (*scope.sewer(0).route)[4];
    EXPECT_EQ(r.station, 100);
    EXPECT_EQ(r.terrain, 285.0) << "its own";
    EXPECT_EQ(r.htu, c.wantHtu);
    EXPECT_EQ(r.ut, c.wantUt);
    EXPECT_EQ(r.htuMark, c.wantHtuMark);
    EXPECT_EQ(r.utMark, c.wantUtMark);
  }
}

// A point that carries a joined sewer is never the one that goes: not for the other sewer's record
// at its station, and not for an own point standing before it at the same station.
TEST(MergeSewer, APointCarryingAJoinedSewerAlwaysStays) {
  ScriptedHost host;
  auto own = OwnSewer();
  // A house connection at the station of M2, after it in the list, with a side sewer on it.
  own.points->insert(own.points->begin() + 3, HouseConnection("P", 50));
  SewerArray sewers{own, SewerWithPoints("D", 2, 0, 3, u'P'), SewerWithPoints("B", 2, 0, 2, u'L'),
                    SewerWithPoints("C", 2, 0, 5)};
  ModelScope scope(std::move(sewers));
  auto other = OtherSewer();
  EXPECT_EQ(MergeSewer(scope.sewers(), 0, other, 20), 2) << "O1 at 50 and its route point go";
  EXPECT_EQ(PointNames(scope.sewer(0)), (std::vector<std::string>{"M0", "O0", "M1", "M2", "P", "M3", "O2", "M4"}));
  EXPECT_EQ(Junctions(scope.sewers()), (std::vector<std::string>{"", "P", "M2", "M4"}));
  EXPECT_EQ(scope.sewer(1).parentPoint, 4);
}

// ------------------------------------------------------------------ the other lists

TEST(MergeSewer, EveryListByItsRule) {
  ModelScope scope(SewerArray{OwnSewer()});
  auto& s = scope.sewer(0);
  *s.cadastres = {StretchEntry(40, "k-own")};
  *s.labels = {Label(110, "", "own", 8)};
  *s.crossings = {Crossing(100, "", 0, 100, 0, "own")};
  *s.sleeves = {Sleeve(60, 5, 100, "own")};
  *s.hdims = {HorizontalDimension(100, 120, "own")};
  *s.reinstatements = {Reinstatement(100, 130, 0.1, 0.1, 'T', "own", 1, 45, 1)};
  *s.parallels = {ParallelRun("own", {{105, 279, 0, 0}, {120, 280, 0, 0}})};
  *s.vdims = {VerticalDimension(30, 280, 279, "own")};

  auto o = OtherSewer();
  *o.cadastres = {StretchEntry(10, "k-other")};
  *o.labels = {Label(10, "", "repeats", 8), Label(20, "", "other", 8)};
  *o.crossings = {Crossing(0, "", 0, 100, 0, "repeats")};
  *o.sleeves = {Sleeve(1, 5, 100, "other")};
  *o.hdims = {HorizontalDimension(0, 20, "repeats"), HorizontalDimension(0, 30, "same start, other end")};
  *o.reinstatements = {Reinstatement(0, 40, 0.2, 0.2, 'T', "other end", 1, 45, 1)};
  // A run of two rows in use and a third row out of use, which keeps its station.
  SKLADBA_SOUBEH run = ParallelRun("other", {{0.1, 279, 0, 0}, {30.1, 280, 0, 0}});
  run.vertices[2].station = 7.0;
  *o.parallels = {run, ParallelRun("same start", {{5, 279, 0, 0}, {6, 280, 0, 0}})};
  *o.vdims = {VerticalDimension(10, 280, 279, "not taken")};
  o.reserveA->push_back(ZeroRecord<SKLADBA_ZALOHA>());

  // route point at 100 + O0 + the label at 110, the crossing at 100, the dimension 100-120 go
  EXPECT_EQ(MergeSewer(scope.sewers(), 0, o, 100), 5);
  const auto text = [](const auto& r) { return platform::FixedTextUtf8(r.text); };
  EXPECT_EQ(Stations(*s.cadastres), (std::vector<double>{40, 110}));
  ASSERT_EQ(s.labels->size(), 2u);
  EXPECT_EQ(text((*s.labels)[0]), "own");
  EXPECT_EQ(text((*s.labels)[1]), "other");
  ASSERT_EQ(s.crossings->size(), 1u);
  EXPECT_EQ(text((*s.crossings)[0]), "own");
  EXPECT_EQ(Stations(*s.sleeves), (std::vector<double>{60, 101}));
  ASSERT_EQ(s.hdims->size(), 2u);
  EXPECT_EQ(text((*s.hdims)[0]), "own");
  EXPECT_EQ(text((*s.hdims)[1]), "same start, other end");
  EXPECT_EQ((*s.hdims)[1].stationTo, 130);
  ASSERT_EQ(s.reinstatements->size(), 2u) << "the same start with another end stays";
  EXPECT_EQ((*s.reinstatements)[1].stationTo, 140);
  // Runs: all stay, in order of their first rows; the rows in use moved as far as a row can hold.
  ASSERT_EQ(s.parallels->size(), 3u);
  EXPECT_EQ((*s.parallels)[0].vertices[0].station, static_cast<double>(static_cast<float>(100.0)) + 0.1);
  EXPECT_EQ((*s.parallels)[0].vertices[1].station, 30.1 + 100.0);
  EXPECT_EQ((*s.parallels)[0].vertices[2].station, 7.0) << "a row out of use stays where it was";
  EXPECT_EQ((*s.parallels)[1].vertices[0].station, 105);
  EXPECT_EQ((*s.parallels)[2].vertices[0].station, 105) << "the own run first at an equal start";
  EXPECT_EQ(platform::FixedTextUtf8((*s.parallels)[1].name), "own");
  // Vertical dimensions and reserve lists are not taken over.
  EXPECT_EQ(Stations(*s.vdims), (std::vector<double>{30}));
  EXPECT_TRUE(s.reserveA->empty());
  EXPECT_EQ(testing_support::SaveOpenMismatch(scope.sewers(), ProgramParams{}), "");
}

// ------------------------------------------------------------------ the command

class MergeCommand : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    LastMergedFile().clear();
    ModalRunner<CSlouceniVyberStoky>::run = nullptr;
    SewerArray sewers{OwnSewer(), SewerWithPoints("B", 2, 0, 2, u'L')};
    UseModel(std::move(sewers));
    before = testing_support::ModelImageBytes(theApp.m_sewers);
  }
  void TearDown() override {
    ModalRunner<CSlouceniVyberStoky>::run = nullptr;
    LastMergedFile().clear();
    ToolsTest::TearDown();
  }
  // A project file in the folder with the given sewers.
  std::string Project(const char* name, const SewerArray& sewers) {
    const std::string path = folder / name;
    testing_support::WriteFileBytes(path, ProjectBytes(sewers));
    return path;
  }
  bool Unchanged() const { return testing_support::ModelImageBytes(theApp.m_sewers) == before && UndoSteps() == 0; }

  TempFolder folder;
  std::string before;
};

TEST_F(MergeCommand, OneFileOneSewerOneUndoStep) {
  platform::SetFixedText(theApp.m_programParams.m_projectFolder, folder.path());
  host.files = {Project("jiny.zvr5", {OtherSewer()})};
  host.fieldTexts = {"100,0"};
  EXPECT_TRUE(OnSloucit());
  ASSERT_EQ(host.fileRequests.size(), 1u);
  EXPECT_EQ(host.fileRequests[0].filter, "Soubory Zelvar|*.zvr5||");
  EXPECT_EQ(host.fileRequests[0].initialPath, folder / "*.zvr5");
  ASSERT_EQ(host.fileFields.size(), 1u);
  EXPECT_EQ(host.fileFields[0].frame, "Další profil připojit na staničení:");
  EXPECT_EQ(host.fileFields[0].label, "Staničení: ");
  EXPECT_EQ(host.fileFields[0].unit, "[m]");
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{
                                     "Při načítání nové stoky by došlo k zavedení duplicitních staničení.\n"
                                     "V těchto případech dává program přednost původním datům."});
  EXPECT_EQ(PointNames(theApp.m_sewers[0]), (std::vector<std::string>{"M0", "M1", "M2", "M3", "M4", "O1", "O2"}));
  EXPECT_EQ(UndoSteps(), 1);
  EXPECT_TRUE(doc->IsModified());
  doc->OnButtonZpet();
  EXPECT_TRUE(testing_support::ModelImageBytes(theApp.m_sewers) == before);

  // The next merge proposes the file merged last; beyond the end nothing repeats.
  host.Clear();
  host.files = {folder / "jiny.zvr5"};
  host.fieldTexts = {"150"};
  EXPECT_TRUE(OnSloucit());
  EXPECT_EQ(host.fileRequests[0].initialPath, folder / "jiny.zvr5");
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(theApp.m_sewers[0].points->size(), 8u);
}

TEST_F(MergeCommand, TheSewerChosenByItsName) {
  auto unnamed = OtherSewer();
  platform::SetFixedText(unnamed.name, "");
  auto second = OtherSewer();
  platform::SetFixedText(second.name, "Druhá");
  (*second.points)[2].station = 45;
  host.files = {Project("dve.zvr5", {unnamed, second}), folder / "dve.zvr5"};
  host.fieldTexts = {"150", "150"};
  std::vector<std::string> offered;
  ModalRunner<CSlouceniVyberStoky>::run = [&](CSlouceniVyberStoky& choice) {
    offered = {choice.EntryText(0), choice.EntryText(1)};
    return false;  // Cancel
  };
  EXPECT_FALSE(OnSloucit());
  EXPECT_EQ(offered, (std::vector<std::string>{"Nepojmenovaná stoka 0", "Druhá"}));
  EXPECT_TRUE(Unchanged());
  ModalRunner<CSlouceniVyberStoky>::run = [](CSlouceniVyberStoky& choice) {
    choice.OnSelChange(1);
    return true;
  };
  EXPECT_TRUE(OnSloucit());
  EXPECT_EQ(theApp.m_sewers[0].points->back().station, 195);
}

TEST_F(MergeCommand, AStationIsAskedForUntilGiven) {
  host.files = {Project("jiny.zvr5", {OtherSewer()}), folder / "jiny.zvr5", folder / "jiny.zvr5"};
  host.fieldTexts = {" ", "100 m", "150"};
  EXPECT_TRUE(OnSloucit());
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[0].text, "Není zadáno staničení.");
  EXPECT_NE(host.messages[1].text.find("100 m"), std::string::npos) << host.messages[1].text;
  EXPECT_EQ(host.fieldTextsShown, (std::vector<std::string>{"", "", ""})) << "the field starts empty every time";
  EXPECT_EQ(theApp.m_sewers[0].points->back().station, 210);

  // Cancel in the file dialog, after an empty station too: nothing.
  host.Clear();
  host.files = {folder / "jiny.zvr5", std::nullopt};
  host.fieldTexts = {""};
  const std::string merged = testing_support::ModelImageBytes(theApp.m_sewers);
  EXPECT_FALSE(OnSloucit());
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Není zadáno staničení."});
  EXPECT_TRUE(testing_support::ModelImageBytes(theApp.m_sewers) == merged);
  EXPECT_EQ(UndoSteps(), 1);
}

// Every refusal: its message, and nothing changed.
TEST_F(MergeCommand, RefusedFilesAndSewersChangeNothing) {
  const std::string good = ProjectBytes({OtherSewer()});
  std::string newer = good;
  const int32_t three = 3;
  std::memcpy(newer.data(), &three, sizeof three);
  auto noStation = OtherSewer();
  (*noStation.points)[1].station = kNoStation;
  struct Case {
    const char* what;
    std::string bytes;  // empty: no file
    std::string message;
  } cases[] = {
      {"missing", "", "Soubor " + (folder / "chybi.zvr5") + " nelze otevřít."},
      {"damaged", good.substr(0, good.size() / 2), ProjectErrorMessage(ProjectError::Truncated)},
      {"newer", newer, ProjectErrorMessage(ProjectError::NewerVersion)},
      {"not a project", "\x01\x02", ProjectErrorMessage(ProjectError::Truncated)},
      {"a point without station", ProjectBytes({noStation}),
       "Stoka O, kterou připojujete, nemá nemá na šachtě O1 zadané staničení.\nPříkaz nelze dokončit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.Clear();
    const std::string path = folder / "chybi.zvr5";
    std::remove(path.c_str());
    if (!c.bytes.empty()) testing_support::WriteFileBytes(path, c.bytes);
    host.files = {path};
    host.fieldTexts = {"100"};
    EXPECT_FALSE(OnSloucit());
    EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{c.message});
    EXPECT_TRUE(Unchanged());
  }

  // The selected sewer with a point without station.
  host.Clear();
  (*theApp.m_sewers[0].points)[2].station = kNoStation;
  before = testing_support::ModelImageBytes(theApp.m_sewers);
  host.files = {Project("jiny.zvr5", {OtherSewer()})};
  host.fieldTexts = {"100"};
  EXPECT_FALSE(OnSloucit());
  EXPECT_EQ(host.MessageTexts(),
            std::vector<std::string>{"Stoka S nemá nemá na šachtě M2 zadané staničení.\nPříkaz nelze dokončit"});
  EXPECT_TRUE(Unchanged());
}

// A sewer continuing the selected one straight on from its last manhole stays its continuation:
// nothing may come beyond that manhole, but a sewer that ends there or before goes in.
TEST_F(MergeCommand, NothingBeyondAStraightContinuation) {
  theApp.m_sewers.push_back(SewerWithPoints("C", 2, 0, 4));
  fixtures::StartUndoRing(*doc);
  before = testing_support::ModelImageBytes(theApp.m_sewers);
  const std::string path = Project("jiny.zvr5", {OtherSewer()});
  host.files = {path};
  host.fieldTexts = {"100"};
  EXPECT_FALSE(OnSloucit());
  EXPECT_EQ(host.MessageTexts(),
            std::vector<std::string>{"Šachta by ležela za připojením navazující rovné stoky,\n(viz. panel Schéma)."});
  EXPECT_TRUE(Unchanged());

  host.Clear();
  host.files = {path};
  host.fieldTexts = {"-60"};
  EXPECT_TRUE(OnSloucit());
  EXPECT_EQ(PointNames(theApp.m_sewers[0]), (std::vector<std::string>{"O0", "O1", "M0", "M1", "M2", "M3", "M4"}));
  EXPECT_EQ(Junctions(theApp.m_sewers), (std::vector<std::string>{"", "M2", "M4"}));
}

// ------------------------------------------------------------------ generated networks

// A sewer of one generated network merged into a sewer of another, at one of its points or
// beyond (unless a straight continuation forbids it): every list in order, every junction on the
// same manhole, nothing of either sewer lost but the repeats counted, and the result saves, opens
// and passes the network check.
TEST(MergeSewer, OnGeneratedNetworks) {
  int merged = 0, refused = 0;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    ScriptedHost host;
    NetworkShape shape;
    shape.sewers = 1 + static_cast<int>(seed % 5);
    shape.minObjects = 2;
    shape.maxObjects = 7;
    shape.seed = seed;
    SewerArray sewers = GeneratedNetwork(shape);
    FillListsForProfileEdits(sewers, seed);
    shape.seed = seed + 1000;
    SewerArray others = GeneratedNetwork(shape);
    FillListsForProfileEdits(others, seed + 1000);
    ModelScope scope(std::move(sewers));
    std::mt19937 random(seed * 7919);
    const int target = static_cast<int>(random() % scope.sewers().size());
    scope.Select(target);
    const bool checkedBefore = testing_support::SchemeEditingSoak::CheckLayout(scope.sewers(), false).empty();
    auto& other = others[random() % others.size()];
    const auto& points = *scope.sewer(target).points;
    const double station = random() % 2 ? points[random() % points.size()].station : points.back().station + 5;
    const auto junctions = Junctions(scope.sewers());
    const std::size_t ownPoints = points.size(), otherPoints = other.points->size();
    const std::size_t ownRecords = MergedRecords(scope.sewer(target)), otherRecords = MergedRecords(other);
    const std::size_t ownVdims = scope.sewer(target).vdims->size();

    if (!MergeKeepsContinuation(other, station)) {
      ++refused;
      continue;
    }
    const int dropped = MergeSewer(scope.sewers(), target, other, station);
    ++merged;
    const auto& s = scope.sewer(target);
    EXPECT_EQ(Junctions(scope.sewers()), junctions);
    EXPECT_LE(s.points->size(), ownPoints + otherPoints);
    EXPECT_GE(s.points->size(), ownPoints);
    EXPECT_EQ(MergedRecords(s) + static_cast<std::size_t>(dropped), ownRecords + otherRecords);
    EXPECT_EQ(s.vdims->size(), ownVdims);
    const auto sorted = [](const auto& list) {
      return std::is_sorted(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.station < b.station; });
    };
    EXPECT_TRUE(sorted(*s.points));
    EXPECT_TRUE(sorted(*s.route));
    EXPECT_TRUE(sorted(*s.labels));
    EXPECT_TRUE(sorted(*s.crossings));
    EXPECT_EQ(testing_support::SaveOpenMismatch(scope.sewers(), ProgramParams{}), "");
    if (checkedBefore) { EXPECT_EQ(testing_support::SchemeEditingSoak::CheckLayout(scope.sewers(), false), ""); }
  }
  EXPECT_GT(merged, 40);
  EXPECT_GT(refused, 0) << "continuations met";
}
