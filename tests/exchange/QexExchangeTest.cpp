// Export and import of a sewer through interchange files: the round trip of every sewer of a
// generated network, the adjustments of an imported sewer (its first object, its junction angle,
// the joined sewers, depths), the water-main import with its mirror, and every refused file
// leaving the model as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "app/Catalogue.h"
#include "app/ZelvarDoc.h"
#include "exchange/InterchangeFormat.h"
#include "exchange/QexExchange.h"
#include "platform/Format.h"
#include "platform/Text.h"
#include "support/ModelFixtures.h"
#include "support/ModelRoundTrip.h"
#include "support/ScriptedHost.h"

using namespace fixtures;
using testing_support::ScriptedHost;
using testing_support::TempFolder;

namespace {

// A new project's model: its one default sewer, selected.
SewerArray NewProjectModel() {
  SKLADBA_STOKY_SCHEMA sewer = CZelvarDoc::MakeDefaultSewer();
  sewer.selected = 1;
  return SewerArray{sewer};
}

// What the interchange file does not carry: the fields of each record that no column names
// (besides padding and reserved bytes). The rows of a parallel run from its first level 0 on are
// not carried either, nor the sewer record's own fields (the import keeps the target's).
void DropNotCarried(SKLADBA_TRASA& r) { r.vdimMark = 0; }
void DropNotCarried(SKLADBA_SACHTA& p) {
  p.distanceMark = 0;
  std::memset(p.ellipseFlags, 0, sizeof p.ellipseFlags);
  p.sumpLevelValue = p.elevationValue = 0;
  p.schemeColumn = p.schemeRow = 0;
  std::memset(p.schemeCell, 0, sizeof p.schemeCell);
  p.manholeValue = 0;
  std::memset(p.levelMarkPositions, 0, sizeof p.levelMarkPositions);
  std::memset(p.indexes, 0, sizeof p.indexes);
}
void DropNotCarried(SKLADBA_KRIZENI& c) { std::memset(c.diameterPrefix, 0, sizeof c.diameterPrefix); }
// Record types without an overload of their own are compared whole; overload resolution prefers
// the plain functions above to this template when the type matches exactly.
template <class T>
void DropNotCarried(T&) {}

// Only the exported copy is cleared, so a dropped field must come back as zero, not merely be
// ignored. memcmp also compares padding and reserved bytes, so these must agree too. The size
// check leaves this helper alone; the calling test goes on to its next list.
template <class T>
void ExpectCarriedEqual(const CArray<T>& exported, const CArray<T>& imported, const std::string& what) {
  ASSERT_EQ(exported.size(), imported.size()) << what;
  for (std::size_t i = 0; i < exported.size(); ++i) {
    T expected = exported[i];
    DropNotCarried(expected);
    EXPECT_EQ(std::memcmp(&expected, &imported[i], sizeof expected), 0) << what << " record " << i;
  }
}

std::string ModelBytes() { return testing_support::ModelImageBytes(theApp.m_sewers); }

// Each test gets a new fixture, hence its own folder and message list, so names such as
// "x.qex5zvr" can be used again from test to test.
class QexExchange : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) { return folder / name; }
  // A sewer file of the given sewer, written as the export writes it.
  std::string FileOf(const SKLADBA_STOKY_SCHEMA& sewer, const std::string& name) {
    // The content is always that of a sewer file, whatever extension the name has; the refusal
    // test uses this to put sewer data under ".qex5lum". The check is an EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    std::string bytes, error;
    EXPECT_TRUE(FormatInterchange(sewer, bytes, error)) << error;
    testing_support::WriteFileBytes(Path(name), bytes);
    return Path(name);
  }
  // Stands in for the question about the reference line of depths: returning false declines it and
  // leaves the proposed line untouched.
  static bool Cancel(int&) { return false; }

  TempFolder folder;
  ScriptedHost host;
};

TEST_F(QexExchange, EverySewerOfAGeneratedNetworkComesBackInANewProject) {
  NetworkShape shape;
  shape.sewers = 8;
  shape.seed = 23;
  SewerArray network = GeneratedNetwork(shape);
  // The front() and back() calls in the loop below need every sewer to have at least one route
  // point, object and crossing.
  FillEveryList(network, 7);
  for (SKLADBA_STOKY_SCHEMA& s : network) {
    // What the import adjusts on purpose (shown by the tests below) is kept out of the way:
    // negative route levels, and a house connection as the first object of a sewer.
    for (SKLADBA_TRASA& r : *s.route) r.terrain = std::fabs(r.terrain), r.htu = std::fabs(r.htu), r.ut = std::fabs(r.ut);
    if (s.points->front().kind == KIND_CONNECTION) s.points->front().kind = KIND_MANHOLE;
    // Fields the file does not carry hold values, to be dropped.
    s.route->front().vdimMark = 1;
    s.points->back().schemeColumn = 3;
    platform::SetFixedText(s.crossings->front().diameterPrefix, "DN");
  }
  // Each sewer travels alone: it is exported from the whole network, imported into the only sewer
  // of a new project, and compared list by list with its source in the network.
  for (std::size_t i = 0; i < network.size(); ++i) {
    std::string path;
    {
      // The inner block ends the network's ModelScope before the new project's begins; only the
      // path of the written file outlives it.
      ModelScope model(network);
      model.Select(static_cast<int>(i));
      path = Path("stoka" + std::to_string(i) + ".qex5zvr");
      ASSERT_TRUE(ExportSelectedSewer(path));
    }
    ModelScope model(NewProjectModel());
    ASSERT_TRUE(ImportIntoSelectedSewer(path, Cancel)) << i;
    const SKLADBA_STOKY_SCHEMA& s = network[i];
    const SKLADBA_STOKY_SCHEMA& r = model.sewer(0);
    const std::string n = " of sewer " + std::to_string(i);
    ExpectCarriedEqual(*s.route, *r.route, "route" + n);
    ExpectCarriedEqual(*s.points, *r.points, "points" + n);
    ExpectCarriedEqual(*s.parallels, *r.parallels, "parallels" + n);
    ExpectCarriedEqual(*s.cadastres, *r.cadastres, "cadastres" + n);
    ExpectCarriedEqual(*s.parcels, *r.parcels, "parcels" + n);
    ExpectCarriedEqual(*s.surfaces, *r.surfaces, "surfaces" + n);
    ExpectCarriedEqual(*s.crossings, *r.crossings, "crossings" + n);
    ExpectCarriedEqual(*s.sleeves, *r.sleeves, "sleeves" + n);
    ExpectCarriedEqual(*s.hdims, *r.hdims, "hdims" + n);
    ExpectCarriedEqual(*s.labels, *r.labels, "labels" + n);
    ExpectCarriedEqual(*s.reinstatements, *r.reinstatements, "reinstatements" + n);
    ExpectCarriedEqual(*s.vdims, *r.vdims, "vdims" + n);
    ExpectCarriedEqual(*s.reserveA, *r.reserveA, "reserveA" + n);
    ExpectCarriedEqual(*s.reserveB, *r.reserveB, "reserveB" + n);
    EXPECT_EQ(NameOf(r), NameOf(NewProjectModel()[0])) << "the import keeps the sewer's own name";
  }
}

TEST_F(QexExchange, RefusedFilesLeaveTheModelAsItWas) {
  ModelScope model(NewProjectModel());
  SKLADBA_STOKY_SCHEMA nothing = Sewer("X");
  // One object and no route point meet both halves of the refusal. One object along with a route
  // is accepted, as AFileWithOneObjectGetsTwoManholesAtTheRouteEnds shows.
  nothing.points->push_back(Manhole("Š", 0));
  std::string truncated = testing_support::ReadFileBytes(FileOf(Sewer("Y"), "y.qex5zvr"));
  truncated.resize(truncated.size() - 8);
  testing_support::WriteFileBytes(Path("truncated.qex5zvr"), truncated);
  // FileOf wrote y.qex5zvr a few lines above, so this copy has to come after it. The bytes are
  // uncut, and the message expected for them is about the extension.
  testing_support::WriteFileBytes(Path("trasa.txt"), testing_support::ReadFileBytes(Path("y.qex5zvr")));
  struct Case {
    std::string path, message;
  };
  // The FileOf calls write their files while this list is built. The first and last cases hold the
  // same sewer under two extensions: as .qex5zvr it is readable but lacks content, as .qex5lum it
  // does not fit the layout and counts as damaged.
  const std::vector<Case> cases{
      {FileOf(nothing, "nothing.qex5zvr"), "nemá žádný bod trasy a méně než dva objekty"},
      {Path("truncated.qex5zvr"), "je poškozený nebo neúplný"},
      {Path("missing.qex5zvr"), "Nemohu číst z " + Path("missing.qex5zvr")},
      {Path("trasa.txt"), "nemá příponu .qex5zvr ani .qex5lum"},
      {FileOf(nothing, "nothing.qex5lum"), "je poškozený nebo neúplný"},
  };
  const std::string before = ModelBytes();
  for (const Case& c : cases) {
    // Without clearing, the messages of earlier cases would add up and the count of one would fail
    // from the second case on.
    host.Clear();
    EXPECT_FALSE(ImportIntoSelectedSewer(c.path, Cancel)) << c.path;
    ASSERT_EQ(host.messages.size(), 1u) << c.path;
    EXPECT_NE(host.messages[0].text.find(c.message), std::string::npos) << host.messages[0].text;
    EXPECT_EQ(ModelBytes(), before) << c.path;
  }
}

TEST_F(QexExchange, ExtensionsAreMatchedWhateverTheirCase) {
  ModelScope model(NewProjectModel());
  SKLADBA_STOKY_SCHEMA s = Sewer("X");
  *s.route = {RoutePoint(0, 280), RoutePoint(30, 281)};
  *s.points = {Manhole("A", 0, 278), Manhole("B", 30, 278.3)};
  EXPECT_TRUE(ImportIntoSelectedSewer(FileOf(s, "TRASA.QEX5ZVR"), Cancel));
  EXPECT_EQ(model.route(0).size(), 2u);
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(QexExchange, AnExportOfATextTheFormatCannotCarryWritesNothing) {
  SewerArray sewers = SampleNetwork();
  // The semicolon ends each column in these files, as the water-main rows further down show, so a
  // text that contains one has no written form. The message must quote the text.
  sewers[kTrunkA].labels->push_back(Label(5, "", "a;b", 8));
  ModelScope model(std::move(sewers));
  EXPECT_FALSE(ExportSelectedSewer(Path("a.qex5zvr")));
  EXPECT_EQ(testing_support::ReadFileBytes(Path("a.qex5zvr")), "");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].text.find("\"a;b\""), std::string::npos);
  host.Clear();
  // With the label gone the sewer can be formatted again, so the second export gets as far as
  // opening the file and fails on the missing folder instead.
  model.sewer(kTrunkA).labels->clear();
  EXPECT_FALSE(ExportSelectedSewer(Path("no/such/folder/a.qex5zvr")));
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Nemohu zapisovat do " + Path("no/such/folder/a.qex5zvr")});
}

TEST_F(QexExchange, TheFirstObjectAndTheMessages) {
  // The file needs two kinds of adjustment: a terrain of -0.5 and an HTU of -1.0 on two route
  // points, and a house connection as the first object. Both levels become 0 under one message,
  // and the connection becomes a manhole under a second one.
  SKLADBA_STOKY_SCHEMA file = Sewer("X");
  *file.route = {RoutePoint(0, -0.5), RoutePoint(20, 281, -1.0), RoutePoint(40, 282)};
  *file.points = {HouseConnection("P0", 0), Manhole("A", 40, 278)};
  const std::string path = FileOf(file, "x.qex5zvr");
  {
    ModelScope model(NewProjectModel());
    ASSERT_TRUE(ImportSewerFile(path, Cancel));
    EXPECT_EQ(model.points(0)[0].kind, KIND_MANHOLE);
    EXPECT_EQ(model.points(0)[0].type, 4);
    EXPECT_EQ(model.route(0)[0].terrain, 0.0);
    EXPECT_EQ(model.route(0)[1].htu, 0.0);
    ASSERT_EQ(host.messages.size(), 2u) << "one message for all negative route levels";
    EXPECT_EQ(host.messages[0].caption, "Informace");
    // rfind with position 0 can match only at the start, so a result of 0 means that the message
    // begins with this text.
    EXPECT_EQ(host.messages[0].text.rfind("Na linii T, (HTU, UT) se vyskytla záporná niveleta.", 0), 0u);
    EXPECT_EQ(host.messages[1].text.rfind("Přípojku není možné importovat", 0), 0u);
  }
  host.Clear();
  {
    // Into a joined sewer: the first object becomes the parent's junction, without a message.
    SewerArray sewers = SampleNetwork();
    sewers.push_back(Sewer("N", kTrunkA, kA3, u'L'));
    sewers.back().points->push_back(Manhole("A3", kNoStation));
    platform::SetFixedText(sewers.back().points->front().angle, "33.0");
    ModelScope model(std::move(sewers));
    // Index 5 is the sewer pushed above, which holds as long as SampleNetwork returns five sewers.
    model.Select(5);
    *file.route = {RoutePoint(0, 280), RoutePoint(40, 282)};
    // The new route has no negative level, so the message about levels cannot appear. The file
    // still begins with the house connection P0, which the junction's data replace.
    ASSERT_TRUE(ImportSewerFile(FileOf(file, "y.qex5zvr"), Cancel));
    const SKLADBA_SACHTA& first = model.points(5)[0];
    const SKLADBA_SACHTA& junction = model.points(kTrunkA)[kA3];
    EXPECT_EQ(first.kind, junction.kind);
    EXPECT_EQ(NameOf(first), "A3");
    EXPECT_EQ(first.outflowLevel, junction.outflowLevel);
    EXPECT_EQ(platform::FixedTextUtf8(first.angle), "33.0") << "the former first object's text";
    EXPECT_EQ(first.station, 0.0) << "the rest from the file";
    EXPECT_TRUE(host.messages.empty());
  }
}

TEST_F(QexExchange, AFileWithOneObjectGetsTwoManholesAtTheRouteEnds) {
  ModelScope model(NewProjectModel());
  SKLADBA_STOKY_SCHEMA file = Sewer("X");
  *file.route = {RoutePoint(5, 280), RoutePoint(45, 284)};
  *file.points = {Manhole("A", 5, 278)};
  ASSERT_TRUE(ImportSewerFile(FileOf(file, "x.qex5zvr"), Cancel));
  // The file's single object is kept and the two manholes are added behind it, even though the
  // first of them shares its station 5. Their outflow lies 2 below the terrain at each end of the
  // route: 280 - 2 = 278 and 284 - 2 = 282.
  ASSERT_EQ(model.points(0).size(), 3u);
  EXPECT_EQ(NameOf(model.points(0)[1]), "S");
  EXPECT_EQ(model.points(0)[1].station, 5.0);
  EXPECT_EQ(model.points(0)[1].outflowLevel, 278.0);
  EXPECT_EQ(model.points(0)[2].station, 45.0);
  EXPECT_EQ(model.points(0)[2].outflowLevel, 282.0);
  EXPECT_EQ(model.points(0)[2].diameter, 1000);
}

TEST_F(QexExchange, JoinedSewersForConnectionsAndSymbols) {
  ModelScope model(NewProjectModel());
  SKLADBA_STOKY_SCHEMA file = Sewer("X");
  *file.route = {RoutePoint(0, 280), RoutePoint(50, 282)};
  SKLADBA_SACHTA symbolL = Manhole("B", 20, 278.2);
  // A manhole can ask for a joined sewer as well: symbol 2 does so by itself here, while symbol 4
  // below is paired with a connectionType. Both are expected on side 'L'.
  symbolL.symbol = 2;
  SKLADBA_SACHTA symbolByType = Manhole("C", 30, 278.3);
  symbolByType.symbol = 4;
  symbolByType.connectionType = 2;
  *file.points = {Manhole("A", 0, 278),  HouseConnection("P1", 10, 0, 1), HouseConnection("P2", 10, 0, 5),
                  symbolL,               symbolByType,                  HouseConnection("P0", 0, 0, 2),
                  Manhole("D", 50, 278.5)};
  ASSERT_TRUE(ImportSewerFile(FileOf(file, "x.qex5zvr"), Cancel));
  // Each connection off the start gets exactly one sewer, though two share a station.
  struct Joined {
    int object;
    char16_t side;
  };
  // The objects are indexes into the file's list. P1 and P2 share station 10 but keep a sewer
  // each, with sides 'L' and 'P' from their last arguments 1 and 5. P0 at index 5 stands at
  // station 0 and gets none, and neither do the plain manholes A and D.
  const std::vector<Joined> expected{{1, u'L'}, {2, u'P'}, {3, u'L'}, {4, u'L'}};
  ASSERT_EQ(model.sewers().size(), 1 + expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    // The target stays at index 0 and the joined sewers follow in the order of their objects, so
    // entry k is sewer k + 1.
    const SKLADBA_STOKY_SCHEMA& s = model.sewer(static_cast<int>(k + 1));
    EXPECT_EQ(s.parentSewer, 0);
    EXPECT_EQ(s.parentPoint, expected[k].object) << k;
    EXPECT_EQ(s.joinSide, expected[k].side) << k;
  }
}

TEST_F(QexExchange, TheJunctionAngleFromTheCoordinates) {
  // The first value of each pair goes to y and the second to x; the checks on the junction at the
  // end rely on the same order.
  auto withCoordinates = [](SKLADBA_SACHTA o, double p1, double p2) {
    o.y = p1;
    o.x = p2;
    o.z = 280.0;
    return o;
  };
  struct Case {
    double firstP1, firstP2, nextP1, nextP2;
    const char* angle;
    char16_t side;
    bool junctionMoves;
  };
  // The trunk runs from (1000, 1990) to the junction (1000, 2000). In the first two cases the new
  // sewer starts 0.4 and 0.3 away, and the angle is still an even 270 or 90, so it is taken at the
  // junction itself. A start 1.5 away moves the junction instead, which turns the trunk by
  // atan(1.5 / 10), about 8.5 degrees: 270 - 8.5 = 261.5. Angles over 180 give 'L', the others
  // 'P'.
  for (const Case& c : {Case{1000.4, 2000.3, 1010.0, 2000.0, "270.0", u'L', false},
                        Case{1000.4, 2000.3, 990.0, 2000.0, "90.0", u'P', false},
                        Case{1000.0, 2000.0, 1000.0, 2010.0, "180.0", u'P', false},
                        Case{1001.5, 2000.0, 1011.5, 2000.0, "261.5", u'L', true}}) {
    SewerArray sewers{Sewer("A")};
    *sewers[0].points = {withCoordinates(Manhole("A1", 0), 1000.0, 1990.0),
                         withCoordinates(Manhole("A2", 10), 1000.0, 2000.0), Manhole("A3", 20)};
    // The sewer starts on side 'P', so the cases that expect 'L' prove that the import sets the
    // side anew.
    sewers.push_back(Sewer("B", 0, 1, u'P'));
    sewers.back().points->push_back(Manhole("A2", kNoStation));
    ModelScope model(std::move(sewers));
    model.Select(1);
    SKLADBA_STOKY_SCHEMA file = Sewer("X");
    *file.route = {RoutePoint(0, 280), RoutePoint(10, 281)};
    *file.points = {withCoordinates(Manhole("B0", 0), c.firstP1, c.firstP2),
                    withCoordinates(Manhole("B1", 10), c.nextP1, c.nextP2)};
    ASSERT_TRUE(ImportSewerFile(FileOf(file, "x.qex5zvr"), Cancel));
    EXPECT_EQ(platform::FixedTextUtf8(model.points(1)[0].angle), c.angle) << c.firstP1 << " " << c.nextP1;
    EXPECT_EQ(model.sewer(1).joinSide, c.side) << c.angle;
    const SKLADBA_SACHTA& junction = model.points(0)[1];
    EXPECT_EQ(junction.y, c.junctionMoves ? c.firstP1 : 1000.0) << c.angle;
    EXPECT_EQ(junction.x, c.junctionMoves ? c.firstP2 : 2000.0) << c.angle;
  }
}

TEST_F(QexExchange, AnglesOfCoincidentPointsAreZero) {
  // The angle is measured at the middle point. It is undefined when either leg has no length, and
  // each of the three calls gives 0 for that: first leg, second leg, both. Straight on counts as
  // 180.
  const PlanPoint a{1, 1}, b{2, 2};
  EXPECT_EQ(DeflectionAngleAt(a, a, b), 0.0);
  EXPECT_EQ(DeflectionAngleAt(a, b, b), 0.0);
  EXPECT_EQ(DeflectionAngleAt(a, a, a), 0.0);
  EXPECT_NEAR(DeflectionAngleAt({0, 0}, {1, 0}, {2, 0}), 180.0, 1e-9);
  EXPECT_NEAR(DeflectionAngleAt({0, 0}, {1, 0}, {1, 1}), 90.0, 1e-9) << "a turn to the left";
}

TEST_F(QexExchange, DepthsBecomeLevelsBelowTheChosenLine) {
  ModelScope model(NewProjectModel());
  SKLADBA_STOKY_SCHEMA file = Sewer("X");
  *file.route = {RoutePoint(0, 280.0), RoutePoint(10, 281.0, 280.6, 0, u'Z'), RoutePoint(20, 282.0, 281.4, 0, u'K'),
                 RoutePoint(40, 284.0)};
  *file.points = {Manhole("A", 15, -2.0, -1.0), Manhole("B", 30, -2.5)};
  // No line has the number -1, so the check for 0 below also fails if the question is never asked.
  int asked = -1;
  // The callback receives the proposed line by reference, writes its choice back and returns true
  // to accept it.
  ASSERT_TRUE(ImportSewerFile(FileOf(file, "x.qex5zvr"), [&](int& line) {
    asked = line;
    line = 1;  // "k linii HTU"
    return true;
  }));
  EXPECT_EQ(asked, 0) << "the terrain is proposed";
  // HTU runs from 280.6 at station 10 to 281.4 at 20, so halfway it is 281.0, and the depths -2
  // and -1 give the levels 279 and 280.
  EXPECT_NEAR(model.points(0)[0].outflowLevel, 281.0 - 2.0, 1e-9) << "HTU at 15";
  EXPECT_NEAR(model.points(0)[0].inflowLevel, 281.0 - 1.0, 1e-9);
  // The mark 'K' ends HTU at station 20. At 30 the terrain lies halfway between 282 and 284, so
  // the level is 283 - 2.5 = 280.5.
  EXPECT_NEAR(model.points(0)[1].outflowLevel, 283.0 - 2.5, 1e-9) << "no HTU at 30: the terrain";

  // Declining the question does not stop the import: it still succeeds, and the outflow keeps the
  // -2.0 read from the file.
  ASSERT_TRUE(ImportSewerFile(FileOf(file, "x.qex5zvr"), Cancel)) << "cancelled: the depths stay";
  EXPECT_EQ(model.points(0)[0].outflowLevel, -2.0);
}

TEST_F(QexExchange, AWaterMainFileWithAndWithoutTheMirror) {
  // A printf pattern for one route row of 53 columns: this literal holds columns 1 to 18, the loop
  // adds 19 to 49 with 44 and 46 left empty, and the last four follow. The placeholders take the
  // station, the terrain and the HTU mark.
  std::string point = "0;0;;%s;%s;0;0;%d;0;279.000;0;0;0;;;0;150;;";
  for (int k = 19; k <= 49; ++k) point += (k == 44 || k == 46) ? ";" : "0;";
  point += "0;0;0;0;";
  auto row = [&](const char* station, const char* terrain, int mark) {
    return platform::StrFormat(point.c_str(), station, terrain, mark);
  };
  // After the title line each list starts with its record count, and an empty list is a lone "0".
  // The marks 90 and 75 are the character codes of 'Z' and 'K'. The crossing stands at 10, and the
  // sleeve starts at 55 with a length of 4.
  std::vector<std::string> lines{"vodovod;", "3", row("0.000", "280.000", 90), row("12.500", "281.000", 0),
                                 row("40.000", "282.000", 75), "0", "0", "0", "0", "1",
                                 "10.000;T-1.500;plyn;0;0;300;0;8;2;0;0;0;0;", "1",
                                 "55.000;150;4.000;chránička;67;0;0;0;0;", "0", "0", "0", "0", "0", "0"};
  testing_support::WriteFileBytes(Path("v.qex5lum"), UnicodeTextBytes(lines));
  {
    ModelScope model(NewProjectModel());
    // The answer is queued before the import because the question about mirroring comes up while
    // it runs. IDNO keeps the stations as they are in the file.
    host.answers = {platform::IDNO};
    ASSERT_TRUE(ImportIntoSelectedSewer(Path("v.qex5lum"), Cancel));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].flags,
              unsigned(platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2));
    ASSERT_EQ(model.route(0).size(), 3u);
    EXPECT_EQ(model.route(0)[1].station, 12.5);
    // The rows describe only the route, yet the sewer ends up with two placeholder objects that
    // have no station.
    ASSERT_EQ(model.points(0).size(), 2u);
    for (const SKLADBA_SACHTA& p : model.points(0)) {
      EXPECT_EQ(NameOf(p), "?");
      EXPECT_EQ(p.station, kNoStation);
      EXPECT_EQ(p.cover, u'P');
      EXPECT_EQ(p.elevationLine, u'T');
    }
  }
  host.Clear();
  {
    ModelScope model(NewProjectModel());
    host.answers = {platform::IDYES};
    ASSERT_TRUE(ImportIntoSelectedSewer(Path("v.qex5lum"), Cancel));
    // The axis is the greatest station of any record: the sleeve ends at 59 beyond the route's 40.
    ASSERT_EQ(model.route(0).size(), 3u);
    // Every station s becomes 59 - s and the order is reversed: 40 gives 19, 12.5 gives 46.5 and 0
    // gives 59.
    EXPECT_EQ(model.route(0)[0].station, 19.0);
    EXPECT_EQ(model.route(0)[1].station, 46.5);
    EXPECT_EQ(model.route(0)[2].station, 59.0);
    EXPECT_EQ(model.route(0)[0].htuMark, u'Z') << "the former end 'K' starts now";
    EXPECT_EQ(model.route(0)[2].htuMark, u'K');
    // A sleeve is placed by its start, so its former end counts: 59 - (55 + 4) = 0. The crossing
    // is a single point: 59 - 10 = 49.
    EXPECT_EQ(model.sewer(0).sleeves->at(0).station, 0.0) << "never a negative station";
    EXPECT_EQ(model.sewer(0).crossings->at(0).station, 49.0);
    EXPECT_EQ(model.sewer(0).crossings->at(0).shape, 3);
    // kNoStation is a marker and not a distance, so mirroring must pass it over.
    EXPECT_EQ(model.points(0)[0].station, kNoStation);
  }
}

TEST_F(QexExchange, MirroringAnImportedSewer) {
  SKLADBA_STOKY_SCHEMA s = Sewer("V");
  *s.route = {RoutePoint(0, 280), RoutePoint(12.5, 281), RoutePoint(40, 282)};
  *s.cadastres = {StretchEntry(15, "A"), StretchEntry(40, "B")};
  *s.parcels = {StretchEntry(30, "P")};
  s.parallels->push_back(ParallelRun("plyn", {{5, 280, 0, 0}, {10, 281, 0, 0}, {20, 282, 0, 0}}));
  s.hdims->push_back(HorizontalDimension(10, 20, "d"));
  s.reinstatements->push_back(Reinstatement(10, 20, 0.3, 0.3, 'T', "asfalt", 1, 45, 1));
  // The greatest station is 40, so a station s becomes 40 - s; the route's 12.5 turns into 27.5.
  MirrorImportedSewer(s);
  EXPECT_EQ(s.route->at(1).station, 27.5);
  ASSERT_EQ(s.cadastres->size(), 2u);
  // An entry's station is the end of its stretch, so mirroring needs the former start. B covered
  // 15 to 40 and now covers 0 to 25; A covered 0 to 15 and now ends at 40.
  EXPECT_EQ(platform::FixedTextUtf8(s.cadastres->at(0).text), "B");
  EXPECT_EQ(s.cadastres->at(0).station, 25.0);
  EXPECT_EQ(s.cadastres->at(1).station, 40.0);
  // P ended at 30 and left the last 10 without an entry. That gap now comes first, so an
  // additional entry ending at 10 has to hold it before P runs on to 40.
  ASSERT_EQ(s.parcels->size(), 2u);
  EXPECT_EQ(s.parcels->at(0).station, 10.0);
  EXPECT_EQ(s.parcels->at(1).station, 40.0);
  const SKLADBA_SOUBEH& run = s.parallels->at(0);
  // The vertices 5, 10 and 20 become 35, 30 and 20 and are then reversed, so that the stations of
  // a run keep rising.
  EXPECT_EQ(run.vertices[0].station, 20.0);
  EXPECT_EQ(run.vertices[1].station, 30.0);
  EXPECT_EQ(run.vertices[2].station, 35.0);
  // A dimension keeps its two ends in their roles, so 10 to 20 becomes 30 to 20. The reinstatement
  // below has its ends swapped as well and still runs upwards, from 20 to 30.
  EXPECT_EQ(s.hdims->at(0).stationFrom, 30.0);
  EXPECT_EQ(s.hdims->at(0).stationTo, 20.0);
  EXPECT_EQ(s.reinstatements->at(0).stationFrom, 20.0);
  EXPECT_EQ(s.reinstatements->at(0).stationTo, 30.0);
}

}  // namespace
