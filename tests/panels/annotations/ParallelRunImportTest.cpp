// The parallel-run import from interchange files: the pipe points a sewer file and a water-main
// file give, and their placing as rows (cut, mirrored, moved, at most 100).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "app/Archive.h"
#include "app/Catalogue.h"
#include "app/ProjectFile.h"
#include "exchange/InterchangeFormat.h"
#include "panels/annotations/ParallelRunImport.h"
#include "platform/Format.h"
#include "platform/Text.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHost.h"

using namespace fixtures;
using testing_support::ScriptedHost;
using testing_support::TempFolder;

namespace {

// Every point gets DN 150 and zeros in its last three fields, so a test only spells out station
// and level, and a 150 in a placed row shows that the DN was carried over from the source.
std::vector<ParallelRunImportPoint> Points(std::initializer_list<std::pair<double, double>> stationLevel) {
  std::vector<ParallelRunImportPoint> points;
  for (auto [s, l] : stationLevel) points.push_back({s, l, 150, 0, 0, 0});
  return points;
}

// A project file of the water-main program: pipelines with their route points (station, first
// and second pipe level, DN); every other list of the file holds `filler` records, so that the
// reader has to step over them.
struct MainPoint {
  // A level of 0 means none is given: {5, 279.0, 0, 80} yields one pipe point and {15, 0, 0, 80}
  // yields none.
  double station, level1, level2;
  int dn;
};
// The byte order is fixed: format number 5, the pipeline count, all pipeline records, seven lists
// for the whole project, then for each pipeline its route, twenty more lists and a closing block.
// The records come before all routes, so the reader has to match the two by position. A size or
// order changed here shifts everything after it.
std::string WaterMainProject(const std::vector<std::pair<std::string, std::vector<MainPoint>>>& pipelines,
                             uint16_t filler = 0) {
  CArchive ar(CArchive::store);
  ar.WriteInt32(5);
  ar.WriteCount(pipelines.size());
  for (const auto& [name, points] : pipelines) {
    // The record is zeroed first, so the name copied in at byte 2474 is followed by zeros that end
    // it. The copy takes two bytes per UTF-16 unit and has to fit in the 710 bytes that remain, so
    // names stay short.
    std::string record(3184, '\0');
    const std::u16string wide = platform::Utf8ToUtf16(name);
    std::memcpy(record.data() + 2474, wide.data(), wide.size() * 2);
    ar.Write(record.data(), record.size());
  }
  // Writes the count and then `filler` records of `size` bytes: with a filler of 2 and a size of
  // 184, a count of 2 and 368 bytes of 0x11. With a filler of 0 only the count is written, which
  // the reader still has to consume.
  const auto list = [&](std::size_t size) {
    ar.WriteCount(filler);
    const std::string records(size * filler, '\x11');
    ar.Write(records.data(), records.size());
  };
  for (const std::size_t size : {184, 32, 32, 872, 832, 768, 1256}) list(size);
  for (const auto& [name, points] : pipelines) {
    std::vector<SKLADBA_TRASA_LUM5> route;
    for (const MainPoint& p : points) {
      auto r = ZeroRecord<SKLADBA_TRASA_LUM5>();
      r.station = p.station;
      r.pipeLevel1 = p.level1;
      r.pipeLevel2 = p.level2;
      r.dn = p.dn;
      // Ties the coordinate to the station, so a test can tell that y came from the right route
      // point: station 5 gives 1005.
      r.y = 1000.0 + p.station;
      route.push_back(r);
    }
    // The route is the first list of its pipeline and the only one with real content, so a reader
    // that misjudges any earlier size finds no sensible route here.
    WriteList(ar, route);
    for (const std::size_t size : {744, 744, 744, 800, 752, 800, 760, 11920, 752, 792, 4, 4, 4, 792, 744, 744, 744, 4, 4, 4})
      list(size);
    // These 1944 bytes have no count in front and are written for each pipeline even with a filler
    // of 0. They also end the file, so cutting its last byte damages this block and no list.
    const std::string blocks(552 + 1392, '\x22');
    ar.Write(blocks.data(), blocks.size());
  }
  return ar.TakeBytes();
}

// Gives the stations alone, so that one exact comparison checks the number of rows, their order
// and their values together.
std::vector<double> Stations(const std::vector<ParallelRunRow>& rows) {
  std::vector<double> out;
  for (const ParallelRunRow& r : rows) out.push_back(r.station);
  return out;
}

TEST(ParallelRunImport, TheStretchIsCutMirroredAndMoved) {
  ScriptedHost host;
  const auto source = Points({{10, 280}, {20, 281}, {30, 283}});
  const double targetEnd = 115.0;
  // The zero source end means that none is given. Source 15 lands on 100, so 20 becomes 105 and 30
  // becomes 115; the last equals the target end and is still kept. The level at 15 lies halfway
  // between 280 and 281.
  auto rows = PlaceImportedPoints(source, {15, 0, 100, false}, &targetEnd);
  EXPECT_EQ(Stations(rows), (std::vector<double>{100, 105, 115}));
  EXPECT_DOUBLE_EQ(rows[0].level, 280.5) << "interpolated at the source start";
  EXPECT_EQ(rows[0].dn, 150);
  EXPECT_EQ(rows[0].markPosition, 0);

  // Mirrored, the stretch from 15 to 30 is laid from its far end: 30 lands on 100, 20 on 110 and
  // 15 on 115. The interpolated start point therefore becomes the last row.
  rows = PlaceImportedPoints(source, {15, 0, 100, true}, &targetEnd);
  EXPECT_EQ(Stations(rows), (std::vector<double>{100, 110, 115}));
  EXPECT_EQ(rows[0].level, 283.0);
  EXPECT_DOUBLE_EQ(rows[2].level, 280.5);

  const double shortEnd = 110.0;
  // Source point 30 would land on 115, beyond 110, and is dropped. No row is interpolated at 110
  // itself.
  rows = PlaceImportedPoints(source, {15, 0, 100, false}, &shortEnd);
  EXPECT_EQ(Stations(rows), (std::vector<double>{100, 105})) << "without an end: up to the sewer's last point";
  // Both ends are interpolated here: 12 lands on 0, 20 on 8 and 25 on 13. The level at 25 is 281 +
  // 2 * 5 / 10 = 282.
  rows = PlaceImportedPoints(source, {12, 25, 0, false}, &shortEnd);
  EXPECT_EQ(Stations(rows), (std::vector<double>{0, 8, 13})) << "an end given: cut there, not at the sewer";
  EXPECT_DOUBLE_EQ(rows[2].level, 282.0);
  // A start beyond the last source point, 40 against 30, gives no rows and no message. A null
  // target end sets no limit on the sewer's side.
  EXPECT_TRUE(PlaceImportedPoints(source, {40, 0, 0, false}, nullptr).empty());
  EXPECT_TRUE(host.messages.empty());
}

TEST(ParallelRunImport, TheRunStartsExactlyAtTheRequestedStation) {
  ScriptedHost host;
  const auto source = Points({{10, 280}, {20, 281}, {30, 283}});
  // Half a millimetre past a source point: a point of its own there, not the next source point.
  const auto rows = PlaceImportedPoints(source, {20.0005, 0, 50, false}, nullptr);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].station, 50.0);
  // The level rises 2 m over the 10 m from 20 to 30, so 0.0005 m adds 0.0001. Snapping the start
  // to the source point at 20 would give 281 and fail here.
  EXPECT_NEAR(rows[0].level, 281.0001, 1e-9);
  EXPECT_NEAR(rows[1].station, 50.0 + 9.9995, 1e-9);
  // Exactly on a source point: that point, no second one.
  EXPECT_EQ(Stations(PlaceImportedPoints(source, {20, 0, 50, false}, nullptr)), (std::vector<double>{50, 60}));
}

TEST(ParallelRunImport, AtMostAHundredRows) {
  ScriptedHost host;
  std::vector<ParallelRunImportPoint> source;
  // The 120 points are all inside the stretch, so only the row limit can shorten the result; the
  // surplus is dropped with a single message and the first hundred rows stay.
  for (int i = 0; i < 120; ++i) source.push_back({double(i), 280.0 + i, 0, 0, 0, 0});
  const auto rows = PlaceImportedPoints(source, {0, 0, 0, false}, nullptr);
  EXPECT_EQ(rows.size(), 100u);
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Maximální počet řádků souběhu je 100"});
}

TEST(ParallelRunImport, ThePipePointsOfInterchangeFiles) {
  ScriptedHost host;
  TempFolder folder;
  SKLADBA_STOKY_SCHEMA sewer = Sewer("S");
  SKLADBA_SACHTA drop = Manhole("B", 20, 279.0, 279.5);
  // Manhole B has two different levels and gives two points, C has no level and gives none. With A
  // and D that makes the four points expected below.
  drop.dn = 300;
  *sewer.points = {Manhole("A", 0, 278.5), drop, Manhole("C", 30), Manhole("D", 40, 279.4)};
  std::string bytes, error;
  ASSERT_TRUE(FormatInterchange(sewer, bytes, error));
  testing_support::WriteFileBytes(folder / "S.QEX5ZVR", bytes);
  std::vector<ParallelRunImportPoint> points;
  // Leaving out a station without a level is only reported; the reading still succeeds. The
  // upper-case extension is accepted too.
  ASSERT_TRUE(ReadParallelRunSource(folder / "S.QEX5ZVR", points));
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(points[1].station, 20.0);
  EXPECT_EQ(points[1].dn, 300);
  EXPECT_EQ(points[2].station, 20.001) << "the inflow level of a drop manhole 1 mm further";
  EXPECT_EQ(points[2].level, 279.5);
  EXPECT_EQ(host.MessageTexts(),
            std::vector<std::string>{"Při importu byla vynechána staničení, která nemají zadanou niveletu potrubí."});

  host.Clear();
  std::string point = "0;0;;%s;281.000;0;0;0;0;%s;%s;0;0;;;0;100;;";
  // `k` is the field's number in the line, counted from 1; the text above ends with field 18.
  // Fields 44 and 46 stay empty, the others hold 0.
  for (int k = 19; k <= 49; ++k) point += (k == 44 || k == 46) ? ";" : "0;";
  point += "0;0;0;0;";
  // The placeholders take the station and the two pipe levels. The point at 5 has levels half a
  // metre apart and gives two points, the second 1 mm further on; the point at 25 has both levels
  // 0 and gives none.
  std::vector<std::string> lines{"vodovod;", "2", platform::StrFormat(point.c_str(), "5.000", "279.000", "278.500"),
                                 platform::StrFormat(point.c_str(), "25.000", "0.000", "0.000")};
  lines.insert(lines.end(), 12, "0");
  testing_support::WriteFileBytes(folder / "v.qex5lum", UnicodeTextBytes(lines));
  ASSERT_TRUE(ReadParallelRunSource(folder / "v.qex5lum", points));
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].level, 279.0);
  EXPECT_EQ(points[1].station, 5.001);
  EXPECT_EQ(points[1].dn, 100);

  host.Clear();
  lines[3] = "4";
  testing_support::WriteFileBytes(folder / "v.qex5lum", UnicodeTextBytes(lines));
  EXPECT_FALSE(ReadParallelRunSource(folder / "v.qex5lum", points)) << "a damaged file";
  // The vector still held the two points of the previous reading, so a failed call has to empty
  // it.
  EXPECT_TRUE(points.empty());
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].text.find("je poškozený nebo neúplný"), std::string::npos);

  host.Clear();
  // No such file was written, yet the message is about the extension: that is judged before the
  // content matters.
  EXPECT_FALSE(ReadParallelRunSource(folder / "v.txt", points));
  EXPECT_NE(host.messages.at(0).text.find("nemá příponu .qex5zvr ani .qex5lum"), std::string::npos);

  host.Clear();
  *sewer.points = {Manhole("A", 0)};
  ASSERT_TRUE(FormatInterchange(sewer, bytes, error));
  testing_support::WriteFileBytes(folder / "empty.qex5zvr", bytes);
  // A readable file without any level counts as success with an empty list and a message, unlike a
  // damaged one. A caller therefore has to check for an empty list as well as for false.
  ASSERT_TRUE(ReadParallelRunSource(folder / "empty.qex5zvr", points));
  EXPECT_TRUE(points.empty());
  EXPECT_EQ(host.messages.at(0).text.rfind("Tento importní soubor neobsahuje ani jedno staničení", 0), 0u);
}

TEST(ParallelRunImport, PipeLevelsOfASewerAtItsPoints) {
  // The three lengths 2 + 3 + 1 put the tank's end at 36, so it offers two levels: 278.30 at
  // station 30 and 278.40 at 36.
  SKLADBA_SACHTA tank = Tank("N", 30, 278.30, 278.40, 2, 3, 1);   // ends at 36
  const CArray<SKLADBA_SACHTA> points{Manhole("A", 0, 278.0), Manhole("B", 10, 0.0), HouseConnection("P", 20),
                                      tank, Manhole("C", 46, 278.60, 278.55)};
  struct Case {
    double station;
    bool found;
    double level;
  };
  // Points without a level are bridged: at 10 the level is taken between 278.0 at 0 and 278.30 at
  // 30, which gives 278.1. At 41 it runs from the tank's end to the first level of C: 278.40 +
  // 0.10 = 278.50. Beyond the last point nothing is extrapolated.
  for (const Case& c : {Case{0, true, 278.0}, Case{10, true, 278.0 + 0.30 * 10 / 30}, Case{30, true, 278.30},
                        Case{36, true, 278.40}, Case{41, true, 278.40 + 0.20 * 5 / 10}, Case{46, true, 278.60},
                        Case{50, false, 0.0}}) {
    double level = 0.0;
    EXPECT_EQ(PipeLevelAtStation(points, c.station, level), c.found) << c.station;
    if (c.found) { EXPECT_NEAR(level, c.level, 1e-9) << c.station; }
  }
}

TEST(ParallelRunImport, TheSewerOfAnotherProject) {
  ScriptedHost host;
  TempFolder folder;
  SewerArray sewers = SampleNetwork();
  CArchive ar(CArchive::store, folder / "jiny.zvr5");
  WriteProjectFile(ar, sewers, ProgramParams{});
  testing_support::WriteFileBytes(folder / "jiny.zvr5", ar.TakeBytes());

  std::vector<std::string> offered;
  std::vector<ParallelRunImportPoint> points;
  // The callback receives the names in file order and returns the index of the chosen sewer; a
  // negative index means that none was chosen.
  ASSERT_TRUE(ReadParallelRunProject(folder / "jiny.zvr5", [&](const std::vector<std::string>& names) {
    offered = names;
    return kBranchB;
  }, points));
  EXPECT_EQ(offered, (std::vector<std::string>{"A", "B", "C", "D", "E"}));
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].station, 0.0);
  EXPECT_EQ(points[0].level, 278.60);
  EXPECT_EQ(points[1].station, 40.0);
  EXPECT_EQ(points[1].dn, 250);
  EXPECT_TRUE(host.messages.empty());

  EXPECT_FALSE(ReadParallelRunProject(folder / "jiny.zvr5", [](const std::vector<std::string>&) { return -1; },
                                      points)) << "no sewer chosen";
  EXPECT_TRUE(points.empty());

  // One manhole without a station is enough to refuse the whole sewer, since its pipe point could
  // not be placed.
  sewers[kBranchB].points->at(1).station = kNoStation;
  CArchive again(CArchive::store, folder / "jiny.zvr5");
  WriteProjectFile(again, sewers, ProgramParams{});
  testing_support::WriteFileBytes(folder / "jiny.zvr5", again.TakeBytes());
  EXPECT_FALSE(ReadParallelRunProject(folder / "jiny.zvr5", [](const std::vector<std::string>&) { return 1; }, points));
  // The messages were not cleared since the test began, so the single text also shows that
  // declining the choice above was silent.
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{
                                     "Stoka B, kterou připojujete, nemá na šachtě B1 zadané staničení.\nPříkaz nelze dokončit"});

  host.Clear();
  testing_support::WriteFileBytes(folder / "kratky.zvr5", "\x02\x00");
  // A null chooser will do here, because the file is refused before there are names to offer.
  EXPECT_FALSE(ReadParallelRunProject(folder / "kratky.zvr5", nullptr, points)) << "a damaged project";
  EXPECT_EQ(host.messages.size(), 1u);
}

TEST(ParallelRunImport, ThePipeOfAWaterMainProject) {
  ScriptedHost host;
  TempFolder folder;
  const std::string path = folder / "sit.LUM5";
  // With a filler of 2 every skipped list holds records, so V2 is only read correctly if each size
  // is stepped over exactly. The upper-case extension has to be recognised as well.
  testing_support::WriteFileBytes(
      path, WaterMainProject({{"V1", {{0, 280.0, 0, 100}}},
                              {"V2", {{5, 279.0, 279.005, 80}, {15, 0, 0, 80}, {25, 279.4, 279.9, 90}}}},
                             2));
  std::vector<std::string> offered;
  std::vector<ParallelRunImportPoint> points;
  ASSERT_TRUE(ReadParallelRunFile(path, [&](const std::vector<std::string>& names) {
    offered = names;
    return 1;
  }, points));
  EXPECT_EQ(offered, (std::vector<std::string>{"V1", "V2"}));
  // Station 5 gives one point, 15 has no level and gives none, 25 has levels half a metre apart
  // and gives two.
  ASSERT_EQ(points.size(), 3u) << "a second level within 1 cm of the first gives no point";
  EXPECT_EQ(points[0].station, 5.0);
  EXPECT_EQ(points[0].dn, 80);
  EXPECT_EQ(points[0].y, 1005.0);
  EXPECT_EQ(points[1].station, 25.0);
  EXPECT_EQ(points[2].station, 25.001);
  EXPECT_EQ(points[2].level, 279.9);
  EXPECT_EQ(points[2].dn, 90);
  // The route point without levels at 15 was skipped without a word, unlike the manhole without a
  // level in an interchange file.
  EXPECT_TRUE(host.messages.empty());

  // No pipeline chosen, or one without levels: nothing, the latter saying so.
  EXPECT_FALSE(ReadParallelRunFile(path, [](const std::vector<std::string>&) { return -1; }, points));
  EXPECT_TRUE(host.messages.empty());
  testing_support::WriteFileBytes(path, WaterMainProject({{"V1", {{0, 0, 0, 100}}}}));
  // With a single pipeline the chooser is not called, so it may be null. A pipeline without any
  // level makes this reading fail, while an interchange file in the same state succeeds with an
  // empty list.
  EXPECT_FALSE(ReadParallelRunFile(path, nullptr, points)) << "one pipeline needs no choice";
  EXPECT_EQ(host.messages.size(), 1u);

  // More than a run holds: the route point that passes 100 points ends the reading (its two points
  // still taken; the rows stop at 100).
  host.Clear();
  std::vector<MainPoint> many;
  for (int i = 0; i < 70; ++i) many.push_back({double(i), 280.0, 281.0, 100});
  testing_support::WriteFileBytes(path, WaterMainProject({{"V", many}}));
  ASSERT_TRUE(ReadParallelRunFile(path, nullptr, points));
  // Each route point gives two points, so 50 of them make exactly 100, which is not yet too many.
  // The 51st brings 102 and stops the reading; all 70 would have given 140.
  EXPECT_EQ(points.size(), 102u);
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Maximální počet výškových lomů souběhu je 100"});
}

TEST(ParallelRunImport, ADamagedWaterMainProjectIsRefused) {
  ScriptedHost host;
  TempFolder folder;
  // A filler of 1 puts a record into every list, so the cuts below can fall inside skipped records
  // too.
  const std::string whole = WaterMainProject({{"V1", {{0, 280.0, 0, 100}}}, {"V2", {{5, 279.0, 0, 80}}}}, 1);
  std::vector<WaterMainPipeline> pipelines;
  std::string error;
  ASSERT_TRUE(ParseWaterMainProject(whole, pipelines, error));
  ASSERT_EQ(pipelines.size(), 2u);
  // Every file that ends early, wherever it ends, is refused whole.
  for (std::size_t cut = 0; cut < whole.size(); cut += 997) {
    // Clearing before each call makes the emptiness check mean that the failed parse added
    // nothing, not even pipelines it had already read in full.
    pipelines.clear();
    EXPECT_FALSE(ParseWaterMainProject(std::string_view(whole).substr(0, cut), pipelines, error)) << cut;
    EXPECT_TRUE(pipelines.empty());
  }
  // A count beyond the bytes that follow is refused before anything is reserved for it.
  std::string beyond = whole.substr(0, 4) + std::string("\xFF\xFF\xFF\xFF\xFF\x7F", 6);
  // The first four bytes keep the valid format number. FF FF then announces a 32-bit count in the
  // archive's count form, and the next four bytes make it 2147483647.
  EXPECT_FALSE(ParseWaterMainProject(beyond, pipelines, error));
  // The error has to name the list of pipelines, which shows that the count itself was refused and
  // not something read after it.
  EXPECT_NE(error.find("seznam řadů"), std::string::npos) << error;

  const std::string path = folder / "vadny.lum5";
  // Only the last byte of the closing block is missing. Both routes are complete, yet the file is
  // refused, and the chooser's valid index does not change that.
  testing_support::WriteFileBytes(path, whole.substr(0, whole.size() - 1));
  std::vector<ParallelRunImportPoint> points;
  EXPECT_FALSE(ReadParallelRunFile(path, [](const std::vector<std::string>&) { return 0; }, points));
  EXPECT_TRUE(points.empty());
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].text.find("je poškozený nebo neúplný"), std::string::npos);

  host.Clear();
  EXPECT_FALSE(ReadParallelRunFile(folder / "trasa.dat", nullptr, points));
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Soubor " + folder / "trasa.dat" +
                                                          " nemá příponu .lum5, .zvr5, .qex5lum ani .qex5zvr, nevím, jak ho číst."});
}

TEST(ParallelRunImport, TheSeedFilesOfTheWaterMainFuzzTarget) {
  const std::string corpus = testing_support::SourceFolder() + "/fuzz/corpus/water_main_project";
  std::vector<WaterMainPipeline> pipelines;
  std::string error;
  struct Seed {
    const char* name;
    bool reads;
    std::size_t pipelines;
  };
  // For the seeds that fail, the expected count of 0 also requires that the parser leaves no
  // partial pipelines behind.
  for (const Seed& seed : {Seed{"one_pipeline.lum5", true, 1}, Seed{"two_pipelines.lum5", true, 2},
                           Seed{"many_points.lum5", true, 1}, Seed{"truncated.lum5", false, 0},
                           Seed{"count_beyond.lum5", false, 0}}) {
    pipelines.clear();
    EXPECT_EQ(ParseWaterMainProject(testing_support::ReadFileBytes(corpus + "/" + seed.name), pipelines, error),
              seed.reads) << seed.name;
    EXPECT_EQ(pipelines.size(), seed.pipelines) << seed.name;
  }
}

}  // namespace
