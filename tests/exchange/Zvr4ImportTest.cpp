// The import of version-4 project files (".zvr4"): whole networks written from the version-4
// layout by the tests' own writer, imported as a new project, saved as ".zvr5" and opened again.
#include <gtest/gtest.h>

#include <cmath>

#include "OldFileWriter.h"
#include "OldVersionTestSupport.h"

using namespace oldfile_test;

namespace {

// The code assembles whole version-4 networks in memory, imports them as a new project and
// compares the result, or checks that a damaged network changes nothing. SewerRecord and Object
// fill records with usable defaults, SampleNetwork overwrites single fields on top of them, and
// FileOf lays the result out as bytes. The tests then go through Write and Import(4, ...), and the
// successful one also through SaveAndReopen. They share theApp, doc and host, so existing data and
// queued answers must be in place before Import.
struct V4Sewer {
  Record record{1728};
  std::vector<Record> lists[11];
  Record drawing{320};
  Record heading{720};
};

// A root sewer has -1 for both parent and object and 0 as its side. The name takes 160 bytes from
// 1317, and the next integer follows at once at 1477, so fields are packed without alignment and
// an offset may be odd.
V4Sewer SewerRecord(const std::string& name, int parent, int object, char side, bool selected) {
  V4Sewer s;
  s.record.I32(0, parent).I32(4, object).I32(1312, -1).Char(1316, selected ? 1 : 0).Text(1317, name);
  s.record.I32(1477, 3).I32(1481, 4).I32(1485, 10).I32(1489, 20).I32(1493, 30).I32(1497, 40).Char(1501, side);
  // The 0 at offset 100 is out of range on purpose and comes back as 2 + 10 = 12. The second sewer
  // has 1 and 12 instead: recomputing would give 11, so its 12 shows that a valid value is kept.
  s.drawing.I32(0, 2).I32(4, 1000).I32(8, 100).I32(100, 0);
  s.heading.I32(0, 1).I32(12, 25).I32(16, 180).Text(20, "Řád 1").Text(180, "Řád 2").Text(340, "Řád 3");
  return s;
}

// The level at 176 rises with the station, for example 278.25 at station 25, so objects differ
// without further setup. Callers may write to the returned record again to replace a default or
// fill another field.
Record Object(const std::string& name, double station, int kind = 0) {
  Record o(1216);
  o.I32(0, kind).Text(4, name).F64(164, station).F64(176, 278.0 + station / 100).I32(192, 1000).Char(196, 'P');
  o.Char(217, 'T').I32(571, 300).Text(575, "PVC KG").Char(950, 'X');
  return o;
}

// Leaving out sewerCount writes the true number of sewers. Any other value lets a test announce a
// count that the records do not match.
std::string FileOf(const std::vector<V4Sewer>& sewers, uint64_t sewerCount = ~0ull) {
  FileBytes f;
  f.Count(sewerCount == ~0ull ? sewers.size() : sewerCount);
  // All fixed sewer records come first, and only then each sewer's lists and blocks in the same
  // order. Merging the two loops would produce a different format.
  for (const auto& s : sewers) f.Raw(s.record.bytes);
  for (const auto& s : sewers) {
    for (const auto& list : s.lists) f.Array(list);
    f.Raw(s.drawing.bytes).Raw(s.heading.bytes);
  }
  Record program(1528);
  program.F64(0, 3.0).F64(8, 2.2).F64(16, 0.9).Text(24, "Arial.ttf").I32(108, 600).I32(112, 1).I32(116, 1);
  program.I32(1300, 2).I32(1304, 420).I32(1356, 1).I32(1372, 1).I32(1376, 1).I32(1380, 0).I32(1384, -1).I32(1388, 1);
  f.Raw(program.bytes);
  return f.out;
}

// Two sewers, every record kind on the first, the second joined at its object 1 from the left.
std::vector<V4Sewer> SampleNetwork() {
  V4Sewer a = SewerRecord("Hlavní stoka Č", -1, -1, 0, true);
  Record t(256);
  t.F64(0, 0.0).F64(8, 280.0).F64(16, 279.8).F64(24, 280.1).Char(32, 'Z').Char(33, 'K');
  a.lists[0] = {t, Record(256).F64(0, 50.0).F64(8, 282.0)};
  Record o1 = Object("Š1", 0.0);
  o1.Text(197, "+0,5").Text(218, "90").I32(238, 300).F64(242, 0.1).Text(250, "pískové lože");
  o1.Text(490, "lože.ul4").Char(570, 'X').Char(815, 'X').Char(816, 'X').Char(817, 'X').I32(818, 2).I32(822, 1);
  o1.I32(826, 84);
  // The ten doubles fill 830 to 909, from 0.5 at 830 to 9.5 at 902. The checks on tankA and
  // tankWidth pin the first and the last, so a shift by one field is noticed.
  for (int i = 0; i < 10; ++i) o1.F64(830 + 8 * static_cast<std::size_t>(i), 0.5 + i);
  o1.F64(910, 12.0).F64(918, 1.1).F64(926, 4.0).F64(934, 0.9).F64(942, 0.25).Char(951, 'X').Char(952, 'X');
  o1.I32(953, 4).I32(957, 120).I32(961, 5).I32(965, 150).I32(969, 2).I32(973, 3).I32(977, 1).I32(989, 9);
  o1.F64(993, 1.25).F64(1001, 1.5).I32(1009, 6).Text(1013, "UVP ž").F64(1173, 279.4).I32(1181, 55);
  o1.Char(1185, 'X').Char(1186, 'X').F64(1187, -90.0);
  // Set and unset flags alternate so that a reader which stops at the first zero would lose the
  // third flag.
  o1.Char(1195, 'X').Char(1196, 0).Char(1197, 'X').Char(1198, 0).Char(1199, 0).I32(1200, 7);
  Record o2 = Object("Š2", 25.0);
  // These values lie outside their ranges, while the first object has valid ones in the same
  // fields: symbol 6 is kept and 7 is cleared together with its text, 55 is kept and 101 becomes
  // -1, and the angle -90 is kept while 400 becomes 0.
  o2.Text(490, "lože.uu4").I32(1009, 7).Text(1013, "zmizí").F64(1173, 0.05).I32(1181, 101).F64(1187, 400.0);
  o2.Char(1195, 'Q').I32(1200, 13);
  Record o3 = Object("Š3", 50.0);
  // The upper-case extension is left alone, unlike the ".ul4" and ".uu4" of the other two objects,
  // which end in 5 after the import.
  o3.Text(490, "LOŽE.UL4").F64(1187, 0.05);
  a.lists[1] = {o1, o2, o3};
  Record run(2384);
  run.Text(0, "vodovod DN 100").Char(160, 'X');
  // Each vertex takes 20 bytes, so the second starts at 161 + 20 = 181. Station and level are
  // 32-bit floats here, not doubles. The vertices left unwritten must not be counted.
  run.F32(161, 5.0f).F32(165, 245.37f).I32(169, 2).I32(173, 100);
  run.F32(181, 45.0f).F32(185, 246.0f).I32(189, 3).I32(193, 100);
  a.lists[2] = {run};
  a.lists[3] = {Record(392).F64(0, 20.0).Text(8, "Brno-Líšeň").Char(168, 'X')};
  a.lists[4] = {Record(392).F64(0, 30.0).Text(8, "parc. 15/2")};
  a.lists[5] = {Record(392).F64(0, 50.0).Text(8, "zeleň")};
  Record k(416);
  // The record is as long as in version 3, but the four integers start at 178 and not at 180, so
  // offsets cannot be carried over between the two versions.
  k.F64(0, 12.0).F64(8, 279.5).Text(16, "plyn STL").Char(176, 'X').Char(177, 'X').I32(178, 100).I32(182, 0);
  k.I32(186, 4).I32(190, 0);
  a.lists[6] = {k};
  Record c(408);
  c.F64(0, 8.0).I32(8, 500).F64(12, 4.5).Text(20, "ocelová chránička").Char(180, 'P').Char(181, 'X');
  a.lists[7] = {c};
  Record d(408);
  d.F64(0, 0.0).F64(8, 25.0).I32(16, 140).Text(20, "kóta úseku").Char(180, 'X').Char(181, 'N');
  a.lists[8] = {d};
  Record l(408);
  l.F64(0, 33.0).F64(8, 281.125).Text(16, "popis – ř").Char(176, 'X').I32(177, 6);
  a.lists[9] = {l};
  Record z(216);
  // The text fills bytes 36 to 194, and the 'b' then replaces its last byte, so no zero ends it.
  // The reader must treat byte 194 as the terminator whatever it holds, which leaves 158 letters.
  // The 'Y' after it is no valid mark and is read as 0.
  z.F64(0, 10.0).F64(8, 20.0).F64(16, 0.3).F64(24, 0.4).I32(32, 'T').Unterminated(36, 159, 'a').Char(194, 'b');
  z.Char(195, 'Y').I32(196, 3).F64(200, 45.0).F64(208, 2.0);
  a.lists[10] = {z};

  // The second sewer hangs on object 1 of the first, and its own first object bears the same name,
  // "Š2".
  V4Sewer b = SewerRecord("Vedlejší", 0, 1, 'L', false);
  b.drawing.I32(0, 1).I32(100, 12);
  b.lists[1] = {Object("Š2", 0.0), Object("V1", 40.0)};
  return {a, b};
}

}  // namespace

TEST_F(OldVersionImportTest, Version4NetworkWithEveryRecordKindSurvivesSaveAndOpen) {
  Import(4, Write("síť.zvr4", FileOf(SampleNetwork())));
  ASSERT_TRUE(host.messages.empty()) << host.messages.front().text;
  // This must be checked before the save that follows, which gives the project a file.
  EXPECT_EQ(doc->GetPathName(), "") << "the imported project has no file yet";
  SaveAndReopen();

  // The ASSERT ends the test on a wrong size, because the references below would otherwise point
  // outside the array.
  ASSERT_EQ(theApp.m_sewers.size(), 2u);
  const auto& a = theApp.m_sewers[0];
  const auto& b = theApp.m_sewers[1];
  EXPECT_EQ(Utf8(a.name), "Hlavní stoka Č");
  EXPECT_EQ(a.parentSewer, -1);
  EXPECT_EQ(a.selected, 1);
  EXPECT_EQ(b.selected, 0);
  EXPECT_EQ(a.schemeColumn, 3);
  EXPECT_EQ(a.schemeBox[3], 40);
  EXPECT_EQ(b.parentSewer, 0);
  EXPECT_EQ(b.parentPoint, 1);
  EXPECT_EQ(b.joinSide, u'L');

  // Blocks.
  EXPECT_EQ(a.drawing.m_trenchDepthRef, 2);
  EXPECT_EQ(a.drawing.m_pipeDepthRef, 12) << "0 is out of range: the trench reference + 10";
  EXPECT_EQ(b.drawing.m_pipeDepthRef, 12);
  EXPECT_EQ(a.drawing.m_scaleH, 1000);
  EXPECT_EQ(a.heading.tallFont[0], 1);
  EXPECT_EQ(a.heading.x, 25);
  EXPECT_EQ(a.heading.y, 180);
  EXPECT_EQ(Utf8(a.heading.lines[1]), "Řád 2");

  // Route.
  ASSERT_EQ(a.route->size(), 2u);
  EXPECT_EQ((*a.route)[0].htu, 279.8);
  EXPECT_EQ((*a.route)[0].htuMark, u'Z');
  EXPECT_EQ((*a.route)[0].utMark, u'K');

  // Objects.
  ASSERT_EQ(a.points->size(), 3u);
  const auto& o = *a.points;
  EXPECT_EQ(Utf8(o[0].name), "Š1");
  EXPECT_EQ(Utf8(o[0].coverLevel), "+0,5");
  EXPECT_EQ(Utf8(o[0].angle), "90");
  EXPECT_EQ(o[0].sumpDepth, 300);
  EXPECT_EQ(Utf8(o[0].bedding), "pískové lože");
  EXPECT_EQ(Utf8(o[0].text), "lože.ul5");
  EXPECT_EQ(Utf8(o[1].text), "lože.uu5");
  EXPECT_EQ(Utf8(o[2].text), "LOŽE.UL4") << "upper case stays";
  EXPECT_EQ(o[0].dn, 300);
  EXPECT_EQ(Utf8(o[0].material), "PVC KG");
  EXPECT_EQ(o[0].tankType, 2);
  EXPECT_EQ(o[0].tankA, 0.5);
  EXPECT_EQ(o[0].tankWidth, 9.5);
  EXPECT_EQ(o[0].tankJ, 1.25);
  EXPECT_EQ(o[0].tankK, 1.5);
  EXPECT_EQ(o[0].capacityFlow, 12.0);
  EXPECT_EQ(o[0].roughness, 0.25);
  EXPECT_EQ(o[0].noAutoFlow, u'X');
  EXPECT_EQ(o[0].flowNote, u'X');
  EXPECT_EQ(o[0].connectionSwitch, u'X');
  EXPECT_EQ(o[0].dimensionPosition, 4);
  EXPECT_EQ(o[0].inflowHeight, 120);
  EXPECT_EQ(o[0].connectionType, 5);
  EXPECT_EQ(o[0].connectionDn, 150);
  EXPECT_EQ(o[0].schemeColumn, 2);
  EXPECT_EQ(o[0].schemeCell[3], 9);
  EXPECT_EQ(o[0].symbol, 6);
  EXPECT_EQ(Utf8(o[0].symbolText), "UVP ž");
  EXPECT_EQ(o[0].connectionInflowLevel, 279.4);
  EXPECT_EQ(o[0].manholeValue, 55);
  EXPECT_EQ(o[0].distanceMark, u'X');
  EXPECT_EQ(o[0].tankLengthMark, u'X');
  EXPECT_EQ(o[0].directionAngle, -90.0);
  // Every flag on its own, the ones after an unset one included.
  EXPECT_EQ(std::u16string(o[0].ellipseFlags, 5), (std::u16string{u'X', 0, u'X', 0, 0}));
  EXPECT_EQ(o[0].sumpLevelValue, 7);
  // Values outside their ranges cleaned.
  EXPECT_EQ(o[1].symbol, 0);
  EXPECT_EQ(Utf8(o[1].symbolText), "");
  EXPECT_EQ(o[1].connectionInflowLevel, 0.0);
  EXPECT_EQ(o[1].manholeValue, -1);
  EXPECT_EQ(o[1].directionAngle, 0.0);
  EXPECT_EQ(o[2].directionAngle, 0.0);
  EXPECT_EQ(o[1].ellipseFlags[0], 0);
  EXPECT_EQ(o[1].sumpLevelValue, 0);

  // Parallel run: shown, floats widened exactly.
  ASSERT_EQ(a.parallels->size(), 1u);
  const auto& run = (*a.parallels)[0];
  EXPECT_EQ(Utf8(run.name), "vodovod DN 100");
  EXPECT_EQ(run.tableMark, u'X');
  EXPECT_EQ(run.show, u'X') << "an imported run shows as one entered in the panel";
  // 245.37 has no exact float form, so comparing with the double 245.37 would fail even after a
  // correct import.
  EXPECT_EQ(run.vertices[0].level, static_cast<double>(245.37f));
  EXPECT_EQ(run.vertices[1].station, 45.0);
  EXPECT_EQ(run.vertices[1].markPosition, 3);
  EXPECT_EQ(run.vertices[0].dn, 100);
  EXPECT_EQ(run.VertexCount(), 2);

  // Annotation lists.
  EXPECT_EQ(Utf8((*a.cadastres)[0].text), "Brno-Líšeň");
  EXPECT_EQ(Utf8((*a.parcels)[0].text), "parc. 15/2");
  EXPECT_EQ(Utf8((*a.surfaces)[0].text), "zeleň");
  const auto& k = (*a.crossings)[0];
  // The double 279.5 becomes a text with three decimals.
  EXPECT_EQ(Utf8(k.level), "279.500");
  EXPECT_EQ(Utf8(k.text), "plyn STL");
  EXPECT_EQ(k.noVerticalDims, u'X');
  EXPECT_EQ(k.dn, 100);
  EXPECT_EQ(k.markPosition, 4);
  const auto& c = (*a.sleeves)[0];
  EXPECT_EQ(c.dn, 500);
  EXPECT_EQ(c.length, 4.5);
  EXPECT_EQ(c.kind, u'P');
  EXPECT_EQ(c.tableMark, u'X');
  const auto& d = (*a.hdims)[0];
  EXPECT_EQ(d.stationTo, 25.0);
  EXPECT_EQ(d.verticalPosition, 140);
  EXPECT_EQ(d.font, u'N');
  EXPECT_EQ(Utf8(d.text), "kóta úseku");
  const auto& l = (*a.labels)[0];
  EXPECT_EQ(Utf8(l.level), "281.125");
  EXPECT_EQ(Utf8(l.text), "popis – ř");
  EXPECT_EQ(l.markPosition, 6);
  const auto& z = (*a.reinstatements)[0];
  EXPECT_EQ(z.thicknessEnd, 0.4);
  EXPECT_EQ(z.startLine, 'T');
  EXPECT_EQ(Utf8(z.text), std::string(158, 'a')) << "the description ends at its terminator byte";
  EXPECT_EQ(z.tableMark, 0);
  EXPECT_EQ(z.hatch, 3);
  EXPECT_EQ(z.hatchDensity, 2.0);

  // Program block.
  const ProgramParams& p = theApp.m_programParams;
  EXPECT_EQ(p.m_tallTextHeight, 3.0);
  EXPECT_EQ(Utf8(p.m_fontFile), "Arial.ttf");
  EXPECT_EQ(p.m_twoLinePipeFromDn, 600);
  EXPECT_EQ(p.m_sheetHeight, 420);
  EXPECT_EQ(p.m_slopeDecimals, 1);
  EXPECT_EQ(p.m_labelSurfaces, 1);
  EXPECT_EQ(p.m_stationPrecisionDm, 1);
}

TEST_F(OldVersionImportTest, Version4DamagedNetworksAreRefusedWithNothingChanged) {
  // Each case changes a valid network in one place, so a refusal can only come from that change.
  struct Case {
    const char* what;
    std::function<void(std::vector<V4Sewer>&)> damage;
  };
  // The first two cases use the first index past the end: sewer 2 of two, object 3 of three. In
  // the cycle every index is valid, so it shows only when the parents are followed from sewer to
  // sewer.
  const Case cases[] = {
      {"a parent sewer outside the file", [](auto& n) { n[1].record.I32(0, 2); }},
      {"a parent object outside its sewer", [](auto& n) { n[1].record.I32(4, 3); }},
      {"a sewer hanging on itself", [](auto& n) { n[1].record.I32(0, 1); }},
      {"a cycle", [](auto& n) { n[0].record.I32(0, 1).I32(4, 1); }},
      {"an object of an unknown kind", [](auto& n) { n[1].lists[1][1].I32(0, 3); }},
  };
  for (const Case& c : cases) {
    // A new network for each case keeps the damages from adding up.
    std::vector<V4Sewer> network = SampleNetwork();
    c.damage(network);
    theApp.m_sewers[0].route->push_back(SKLADBA_TRASA{});  // a project with data, not yet saved
    const std::string before = State();
    // Messages of the previous case must go, since exactly two are expected for this one.
    host.Clear();
    const std::string path = Write("poškozená.zvr4", FileOf(network));
    Import(4, path);
    // The question before overwriting the project's data, then the refusal.
    ASSERT_EQ(host.messages.size(), 2u) << c.what;
    EXPECT_NE(host.messages[1].text.find(path), std::string::npos) << c.what;
    EXPECT_EQ(State(), before) << c.what;
    // The extra row is taken away so that the next case again starts with an empty route.
    theApp.m_sewers[0].route->clear();
  }
}

TEST_F(OldVersionImportTest, Version4CancelledSaveQuestionKeepsTheOpenProject) {
  theApp.m_sewers[0].route->push_back(SKLADBA_TRASA{});
  // Without the modified flag the project would have nothing to save and the second question would
  // not come up.
  doc->SetModifiedFlag(true);
  const std::string before = State();
  // Yes to overwriting, then Cancel to the project's own save question.
  host.answers = {platform::IDYES, platform::IDCANCEL};
  Import(4, Write("síť.zvr4", FileOf(SampleNetwork())));
  ASSERT_EQ(host.messages.size(), 2u);
  // rfind with position 0 tests whether the text starts this way. The two spaces are right: the
  // file name between them is empty because the project has no file yet.
  EXPECT_EQ(host.messages[0].text.rfind("Soubor  již obsahuje data", 0), 0u) << host.messages[0].text;
  EXPECT_EQ(State(), before);
}

TEST_F(OldVersionImportTest, Version4EmptyNetworkIsRefused) {
  const std::string before = State();
  // The file is complete, with a count of 0 and the program block, so it is the missing sewers
  // that cause the refusal and not a cut. The open project has no data, hence a single message and
  // no question.
  Import(4, Write("prázdná.zvr4", FileOf({})));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(State(), before);
}

TEST_F(OldVersionImportTest, Version4TruncatedFilesAndBadCountsAreRefusedWithNothingChanged) {
  const std::string good = FileOf(SampleNetwork());
  ExpectCutsRefused(4, good, 211);
  // The third record would be taken from the bytes of the first sewer's lists, which puts
  // everything after it out of step.
  ExpectRefused(4, FileOf(SampleNetwork(), 3), "three sewers announced, two written");
  // At 1728 bytes a record this count would need over 7 TB, so it has to be held against the
  // file's size before any memory is reserved for it.
  ExpectRefused(4, FileOf(SampleNetwork(), 0xFFFFFFF0ull), "a count far larger than the file");
}
