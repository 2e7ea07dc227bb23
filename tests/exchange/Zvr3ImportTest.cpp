// The import of version-3 project files (".zvr3"): files written from the version-3 layout by
// the tests' own writer, imported into the selected sewer, saved as ".zvr5" and opened again.
#include <gtest/gtest.h>

#include "OldFileWriter.h"
#include "OldVersionTestSupport.h"
#include "platform/SafeFile.h"
#include "support/ModelFixtures.h"

using namespace oldfile_test;

namespace {

// The code builds version-3 project files byte by byte, imports them and compares the model with
// what was written. RouteRow makes one route record, and SampleFile strings such records and the
// other sections together in the order the reader expects. Each test writes the bytes to a file,
// passes it to Import(3, ...) and then looks at theApp, doc and the messages recorded by host.
// These three are shared state, so answers and existing sewers have to be set up before Import,
// and State() taken before it is what "nothing changed" is measured against.
Record RouteRow(double station, double terrain, const std::string& name = {}, int8_t code = 0) {
  Record r(1680);
  r.I8(0, code).F64(88, station).F64(96, terrain);
  if (!name.empty()) r.Text(1, name);
  return r;
}

// A sewer with every record kind of version 3 and Czech texts.
std::string SampleFile(std::vector<Record> route = {}) {
  // An empty argument means the default five rows, so this helper cannot write a file with an
  // empty route. A caller that passes its own rows still gets all the other sections, including
  // the house connection at station 40.
  if (route.empty()) {
    Record a1 = RouteRow(0.0, 280.0, "Š1", 2);
    // Setters address fields by byte offset in the record, so an offset changed here must match
    // the version-3 layout and not the order of the calls.
    a1.F64(104, 279.5).Char(112, 'Z').F64(120, 280.2).Char(128, 'K');
    a1.F64(136, 278.0).F64(144, 278.1).F64(152, 0.15).F64(160, 1000.0).F64(168, 0.35).F64(176, 1.5);
    a1.Text(184, "Stoka Žlutá");
    a1.F64(264, 45.0).Text(272, "Boční").F64(352, 200.0).Text(360, "Levá");
    // The field runs from 620 to 860, where the bedding text starts, which is 240 bytes. The 173
    // characters written here therefore fit, while a reader that stopped at 160 would lose the
    // last 13.
    a1.I32(616, 300);
    // A material of more than 160 characters: the field runs to the bedding text.
    a1.Text(620, std::string(170, 'm') + "ěšč");
    a1.Text(860, "štěrkopísek").Text(1100, "lože").F64(1184, 10.5).F64(1192, 1.2).F64(1200, 3.5).F64(1208, 0.8);
    a1.I32(1216, 1).Char(1220, 'X').Char(1221, 'X').F64(1224, 0.4).I32(1460, 2);
    // This row has no name, so it adds a route point but no object: five rows give five route
    // points and only four objects.
    Record r2 = RouteRow(12.5, 281.0);
    // Code 7 comes back as a tank of tankType 2. The sewer name "jiná" on this row must not
    // replace the one on the first row, and the "Ř" at 1296 is appended to the object name after a
    // space, giving "N1 Ř".
    Record n1 = RouteRow(30.0, 282.0, "N1", 7);
    n1.F64(136, 278.3).F64(168, -0.35).Text(184, "jiná");
    n1.F64(1232, 2.0).F64(1240, 3.0).F64(1248, 1.5).F64(1256, 1.2).F64(1264, 0.5).F64(1272, 0.6).F64(1280, 0.7);
    n1.F64(1288, 2.5).Text(1296, "Ř").Char(1456, 'X').I32(1460, 1);
    // The diameter of 1000 is written on purpose for a code that has none, so that the expected 0
    // proves it is dropped and not merely absent.
    Record s4 = RouteRow(50.0, 283.0, "Š4", 4);
    s4.F64(160, 1000.0).I32(1216, 2);
    Record s5 = RouteRow(70.0, 284.0, "Š5", -3);
    route = {a1, r2, n1, s4, s5};
  }
  // The sections carry no tags, so a reader finds them by position alone. Moving, adding or
  // leaving out one Array call shifts everything after it.
  FileBytes f;
  f.Array(route);
  // Cadastres, parcels and surfaces share one record shape, and only the order of the three arrays
  // tells them apart.
  const auto stretch = [](double station, const std::string& text) {
    return Record(392).F64(0, station).Text(8, text).Char(168, 'X');
  };
  f.Array({stretch(20.0, "Žabovřesky")}).Array({stretch(25.0, "č. 1234/5")}).Array({stretch(35.0, "vozovka – asfalt")});
  Record k1(416), k2(416);
  // Byte 177 is turned into a mark: 0 stays 0 and 1 becomes 'X'. The level is a double here but a
  // text in the model, so 279.25 is expected as "279.250".
  k1.F64(0, 15.0).F64(8, 279.25).Text(16, "plynovod").Char(176, 'X').Char(177, 0).I32(180, 150).I32(188, 3);
  k2.F64(0, 40.0).F64(8, 280.5).Text(16, "kabel ČEZ").Char(177, 1).I32(180, 300).I32(184, 200).I32(192, 1);
  f.Array({k1, k2});
  Record p1(416), p0(416);
  // Offset 16 holds 150.7 and offset 28 holds 150, while the inflow height and the DN are both
  // expected as 150. A value rounded up to 151 would fail.
  p1.I32(0, 2).F64(8, 40.0).F64(16, 150.7).I32(24, 5).I32(28, 150).Text(32, "Přípojka č. 7").Char(192, 'X');
  // This connection has a text but no other field set, and it must not become an object: the sewer
  // ends up with five objects, not six.
  p0.Text(32, "nepoužitá");
  f.Array({p1, p0});
  Record c1(408);
  c1.F64(0, 5.0).I32(8, 400).F64(16, 6.0).Text(24, "chránička ocel").Char(184, 'C').Char(185, 'X');
  f.Array({c1});
  Record d1(280);
  d1.I32(0, 120).U16(4, 'X').U16(8, 'V').F64(40, 0.0).F64(48, 30.0).Text(120, "úsek A–N");
  // The blank record and the empty array keep their places in the sequence so that the heading is
  // read from the right offset. Only the first array here shows up in hdims, which is expected to
  // hold one entry.
  f.Array({d1}).Array({Record(280)}).Array({});
  Record heading(480);
  // Three lines of 160 bytes each fill the 480 bytes, so the record has no room for a position.
  // The heading's x and y checked later are set by the import.
  heading.Text(0, "Kanalizace Dolní Věstonice").Text(160, "Podélný profil").Text(320, "Stoka Ž");
  f.Raw(heading.bytes);
  Record params(416);
  params.I32(0, 1000).I32(4, 200).Text(8, "isocp.shx").F64(88, 3.5).F64(96, 2.0).F64(104, 0.8).I32(112, 2);
  params.I32(116, 15).I32(120, 5).I32(124, 1).I32(128, 1).I32(132, 0).I32(136, 1).I32(140, 0).I32(144, 1);
  params.I32(148, 0).I32(152, 1).I32(156, 1).I32(160, 297).I32(164, 800).I32(168, 1).I32(172, 1).I32(176, 0);
  params.I32(180, 1).I32(184, 1).I32(188, 0).I32(192, 20).I32(196, 0);
  f.Raw(params.bytes);
  return f.out;
}

}  // namespace

// Everything checked after SaveAndReopen has passed through the import, the ".zvr5" writer and its
// reader, so a failure there may lie in any of the three.
TEST_F(OldVersionImportTest, Version3SewerWithEveryRecordKindSurvivesSaveAndOpen) {
  Import(3, Write("stará stoka.zvr3", SampleFile()));
  // The streamed front() is evaluated only when the assertion fails, so it is not called on an
  // empty list.
  ASSERT_TRUE(host.messages.empty()) << host.messages.front().text;
  // This has to come before SaveAndReopen, because saving gives the project a file.
  EXPECT_EQ(doc->GetPathName(), "") << "the imported project has no file yet";
  SaveAndReopen();

  ASSERT_GE(theApp.m_sewers.size(), 1u);
  const SKLADBA_STOKY_SCHEMA& s = theApp.m_sewers[0];
  EXPECT_EQ(Utf8(s.name), "Stoka Žlutá");

  // Route points: every row, marks as written.
  ASSERT_EQ(s.route->size(), 5u);
  const auto& r0 = (*s.route)[0];
  EXPECT_EQ(r0.station, 0.0);
  EXPECT_EQ(r0.terrain, 280.0);
  EXPECT_EQ(r0.htu, 279.5);
  EXPECT_EQ(r0.ut, 280.2);
  EXPECT_EQ(r0.htuMark, u'Z');
  EXPECT_EQ(r0.utMark, u'K');
  EXPECT_EQ((*s.route)[1].station, 12.5);

  // Objects: four rows with a name and the house connection, by station.
  ASSERT_EQ(s.points->size(), 5u);
  const auto& p = *s.points;
  EXPECT_EQ(Utf8(p[0].name), "Š1");
  EXPECT_EQ(p[0].kind, KIND_MANHOLE);
  EXPECT_EQ(p[0].type, 2);
  EXPECT_EQ(p[0].outflowLevel, 278.0);
  EXPECT_EQ(p[0].inflowLevel, 278.1);
  EXPECT_EQ(p[0].beddingThickness, 0.15);
  EXPECT_EQ(p[0].diameter, 1000);
  // The signed double 0.35 becomes a relative level with an explicit sign and three decimals.
  EXPECT_EQ(Utf8(p[0].coverLevel), "+0.350");
  EXPECT_EQ(Utf8(p[0].angle), "1.5");
  EXPECT_EQ(p[0].elevationLine, u'H');
  EXPECT_EQ(p[0].cover, u'P');
  EXPECT_EQ(p[0].dn, 300);
  EXPECT_EQ(Utf8(p[0].material), std::string(170, 'm') + "ěšč") << "the whole material field";
  EXPECT_EQ(Utf8(p[0].bedding), "štěrkopísek");
  // The file says "lože" and the model gets the extension added. The empty field of "N1" gets
  // none.
  EXPECT_EQ(Utf8(p[0].text), "lože.ul5");
  EXPECT_EQ(p[0].profileNote, u'X');
  EXPECT_EQ(p[0].beddingNote, u'X');
  EXPECT_EQ(p[0].capacityFlow, 10.5);
  EXPECT_EQ(p[0].actualVelocity, 0.8);
  EXPECT_EQ(p[0].roughness, 0.4);
  EXPECT_EQ(p[0].noAutoFlow, u'X');

  EXPECT_EQ(Utf8(p[1].name), "N1 Ř");
  EXPECT_EQ(p[1].kind, KIND_TANK);
  EXPECT_EQ(p[1].tankType, 2);
  EXPECT_EQ(p[1].type, 0);
  EXPECT_EQ(Utf8(p[1].coverLevel), "-0.350") << "a negative cover height is a valid relative level";
  EXPECT_EQ(Utf8(p[1].text), "") << "an empty bedding type stays empty";
  EXPECT_EQ(p[1].cover, u'M');
  // Neither 1.8 nor 1.0 is written in the record, so both are computed by the import, and the
  // comparison allows for rounding in the last digits.
  EXPECT_DOUBLE_EQ(p[1].tankA, 1.8);
  EXPECT_DOUBLE_EQ(p[1].tankD, 1.0);
  EXPECT_EQ(p[1].tankB, 3.0);
  EXPECT_EQ(p[1].tankG, 0.7);
  EXPECT_EQ(p[1].tankWidth, 2.5);
  EXPECT_EQ(p[1].tankTableMark, u'X');
  EXPECT_EQ(p[1].generateRoof, 1);
  EXPECT_EQ(p[1].inletExtension, 84);

  // The connection at station 40 is sorted in between the rows at 30 and 50, which makes it object
  // 2. The parentPoint of the last sewer relies on that index.
  EXPECT_EQ(Utf8(p[2].name), "Přípojka č. 7");
  EXPECT_EQ(p[2].kind, KIND_CONNECTION);
  EXPECT_EQ(p[2].station, 40.0);
  EXPECT_EQ(p[2].connectionType, 2);
  EXPECT_EQ(p[2].connectionSwitch, u'X');
  EXPECT_EQ(p[2].dimensionPosition, 5);
  EXPECT_EQ(p[2].inflowHeight, 150);
  EXPECT_EQ(p[2].connectionDn, 150);

  EXPECT_EQ(p[3].type, 4);
  EXPECT_EQ(p[3].diameter, 0) << "code 4 has no diameter";
  EXPECT_EQ(p[3].elevationLine, u'U');
  EXPECT_EQ(p[4].kind, KIND_MANHOLE);
  EXPECT_EQ(p[4].type, 0) << "a negative code is a manhole of the first type";

  // Annotation lists.
  ASSERT_EQ(s.cadastres->size(), 1u);
  EXPECT_EQ(Utf8((*s.cadastres)[0].text), "Žabovřesky");
  EXPECT_EQ((*s.cadastres)[0].tableMark, u'X');
  EXPECT_EQ(Utf8((*s.parcels)[0].text), "č. 1234/5");
  EXPECT_EQ(Utf8((*s.surfaces)[0].text), "vozovka – asfalt") << "a character Windows-1250 has";
  ASSERT_EQ(s.crossings->size(), 2u);
  const auto& k = *s.crossings;
  EXPECT_EQ(Utf8(k[0].level), "279.250");
  EXPECT_EQ(Utf8(k[0].text), "plynovod");
  EXPECT_EQ(k[0].noVerticalDims, 0) << "byte 0: the crossing gets vertical dimensions";
  EXPECT_EQ(k[1].noVerticalDims, u'X');
  EXPECT_EQ(k[0].markPosition, 3);
  EXPECT_EQ(k[1].dn, 300);
  EXPECT_EQ(k[1].height, 200);
  EXPECT_EQ(k[1].shape, 1);
  ASSERT_EQ(s.sleeves->size(), 1u);
  EXPECT_EQ((*s.sleeves)[0].dn, 400);
  EXPECT_EQ((*s.sleeves)[0].length, 6.0);
  EXPECT_EQ((*s.sleeves)[0].kind, u'C');
  EXPECT_EQ((*s.sleeves)[0].tableMark, u'X');
  ASSERT_EQ(s.hdims->size(), 1u);
  EXPECT_EQ((*s.hdims)[0].stationTo, 30.0);
  EXPECT_EQ((*s.hdims)[0].verticalPosition, 120);
  EXPECT_EQ((*s.hdims)[0].tableMark, u'X');
  EXPECT_EQ((*s.hdims)[0].font, u'V');
  EXPECT_EQ(Utf8((*s.hdims)[0].text), "úsek A–N");

  // Heading and parameters.
  EXPECT_EQ(Utf8(s.heading.lines[0]), "Kanalizace Dolní Věstonice");
  EXPECT_EQ(Utf8(s.heading.lines[2]), "Stoka Ž");
  EXPECT_EQ(s.heading.x, 100);
  EXPECT_EQ(s.heading.y, 197);
  EXPECT_EQ(s.drawing.m_trenchDepthRef, 2);
  EXPECT_EQ(s.drawing.m_pipeDepthRef, 12);
  EXPECT_EQ(s.drawing.m_scaleV, 200);
  // No field of the parameter record holds 30, so this is not a plain copy.
  EXPECT_EQ(s.drawing.m_datumStep, 30);
  EXPECT_EQ(s.drawing.m_rowEnabled[2], 0);
  EXPECT_EQ(s.drawing.m_rowEnabled[3], 1);
  EXPECT_EQ(theApp.m_programParams.m_sheetHeight, 297);
  EXPECT_EQ(theApp.m_programParams.m_twoLinePipeFromDn, 800);
  EXPECT_EQ(Utf8(theApp.m_programParams.m_fontFile), "isocp.shx");

  // Joined sewers at "Š1" (the root's own object) and the house-connection sewer.
  ASSERT_EQ(theApp.m_sewers.size(), 4u);
  EXPECT_EQ(Utf8(theApp.m_sewers[1].name), "Boční");
  EXPECT_EQ(theApp.m_sewers[1].joinSide, u'P');
  EXPECT_EQ(Utf8((*theApp.m_sewers[1].points)[0].angle), "45.0");
  EXPECT_EQ(Utf8(theApp.m_sewers[2].name), "Levá");
  EXPECT_EQ(theApp.m_sewers[2].joinSide, u'L');
  EXPECT_EQ(theApp.m_sewers[3].parentSewer, 0);
  EXPECT_EQ(theApp.m_sewers[3].parentPoint, 2);
  EXPECT_EQ(Utf8(theApp.m_sewers[3].name), "Přípojka č. 7");
}

// One undo must restore the whole model, however many sewers and lists the import touched.
TEST_F(OldVersionImportTest, Version3ImportIsOneUndoStep) {
  const std::string before = State();
  Import(3, Write("a.zvr3", SampleFile()));
  ASSERT_TRUE(host.messages.empty());
  EXPECT_TRUE(doc->OnUpdateButtonZpet());
  doc->OnButtonZpet();
  // State() ends with the program parameters, so cutting sizeof(ProgramParams) off its end leaves
  // the sewers' image. The parameters themselves are not compared after the undo.
  EXPECT_EQ(testing_support::ModelImageBytes(theApp.m_sewers), before.substr(0, before.size() - sizeof(ProgramParams)));
}

TEST_F(OldVersionImportTest, RefusingTheNameQuestionLeavesTheSewerAsItWas) {
  // Another sewer already bears the file's sewer name.
  SKLADBA_STOKY_SCHEMA other = fixtures::Sewer("Stoka Žlutá", 0, 1, u'L');
  theApp.m_sewers.push_back(other);
  const std::string before = State();
  // Answers are queued before Import, which asks its question while it runs.
  host.answers.push_back(platform::IDNO);
  Import(3, Write("a.zvr3", SampleFile()));
  ASSERT_EQ(host.MessageTexts(),
            std::vector<std::string>{"Stoka s názvem Stoka Žlutá již ve schématu existuje.\nChcete pokračovat?"});
  EXPECT_EQ(State(), before);
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(OldVersionImportTest, AJoinedSewerWhoseNameExistsIsDroppedAndNamed) {
  // Only the joined sewer's name clashes, not the file's main sewer, so no question comes up and
  // the import goes through with a single notice.
  theApp.m_sewers.push_back(fixtures::Sewer("Boční", 0, 1, u'L'));
  Import(3, Write("a.zvr3", SampleFile()));
  ASSERT_EQ(host.MessageTexts().size(), 1u);
  EXPECT_EQ(host.MessageTexts()[0],
            "Při importu byly vypuštěny tyto napojené stoky:\nBoční, \nprotože stoky s tímto názvem se již ve schématu "
            "vyskytují.");
  int named = 0;
  for (const auto& s : theApp.m_sewers) named += Utf8(s.name) == "Boční";
  // The one left is the sewer pushed before the import.
  EXPECT_EQ(named, 1);
}

// The sample network with sewer `selected` emptied of its route and selected.
void UseSampleNetworkSelecting(int selected) {
  // The import goes into the selected sewer, so exactly one must be marked. Its route is emptied
  // because a route with data would bring up the overwrite question; its objects stay. The index
  // must be within the sample network, as it is not checked.
  SewerArray sewers = fixtures::SampleNetwork();
  for (auto& s : sewers) s.selected = 0;
  sewers[static_cast<std::size_t>(selected)].selected = 1;
  sewers[static_cast<std::size_t>(selected)].route->clear();
  theApp.ClearModel();
  theApp.m_sewers = sewers;
}

TEST_F(OldVersionImportTest, Version3SewerJoinedAtAHouseConnectionStartsWithIt) {
  // "D" joins the house connection "P1" of the trunk (inflow height 200 mm).
  UseSampleNetworkSelecting(fixtures::kSideD);
  Import(3, Write("a.zvr3", SampleFile()));
  const auto& p = *theApp.m_sewers[fixtures::kSideD].points;
  // The file's first row is a manhole with code 2, but the object at the joint takes its kind and
  // inflow height of 200 from the parent's connection.
  EXPECT_EQ(p[0].kind, KIND_CONNECTION);
  EXPECT_EQ(p[0].inflowHeight, 200);
  EXPECT_EQ(p[1].kind, KIND_TANK) << "later rows keep their kinds";
}

// The first object of a branch is the same place as the parent's manhole. Sewers that the file
// joins at its first row must therefore point to the trunk and to "A2", and not to object 0 of
// "B".
TEST_F(OldVersionImportTest, SewersJoinedAtTheFirstObjectOfABranchJoinItsParent) {
  // "B" joins the trunk's manhole "A2".
  UseSampleNetworkSelecting(fixtures::kBranchB);
  Import(3, Write("a.zvr3", SampleFile()));
  int onParent = 0;
  for (const auto& s : theApp.m_sewers)
    if (Utf8(s.name) == "Boční" || Utf8(s.name) == "Levá")
      onParent += s.parentSewer == fixtures::kTrunkA && s.parentPoint == fixtures::kA2;
  EXPECT_EQ(onParent, 2);
}

// One named row is too few to replace the objects, so the two default manholes stay. The
// connection from the sample is still added, which makes three.
TEST_F(OldVersionImportTest, Version3FileWithOneObjectKeepsTheFormerObjects) {
  Import(3, Write("a.zvr3", SampleFile({RouteRow(0.0, 280.0, "Jediná"), RouteRow(10.0, 281.0)})));
  const auto& p = *theApp.m_sewers[0].points;
  ASSERT_EQ(p.size(), 3u) << "the two default manholes and the house connection";
  EXPECT_EQ(Utf8(p[0].name), "?");
  EXPECT_EQ(p[2].kind, KIND_CONNECTION);
}

TEST_F(OldVersionImportTest, Version3UnknownObjectCodeIsRefused) {
  const std::string before = State();
  // Code 9 on the first row is the cause of the refusal; the second row has the default code 0.
  const std::string path = Write("a.zvr3", SampleFile({RouteRow(0.0, 280.0, "A", 9), RouteRow(10.0, 281.0, "B")}));
  Import(3, path);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].text.find(path), std::string::npos);
  EXPECT_EQ(State(), before);
}

// The route row alone makes the sewer count as holding data.
TEST_F(OldVersionImportTest, Version3AskBeforeOverwritingASewerWithData) {
  theApp.m_sewers[0].route->push_back(fixtures::RoutePoint(0.0, 280.0));
  const std::string before = State();
  host.answers.push_back(platform::IDNO);
  Import(3, Write("a.zvr3", SampleFile()));
  ASSERT_EQ(host.MessageTexts(), std::vector<std::string>{"Stoka ? již obsahuje data, import je přepíše.\nChcete pokračovat?"});
  // No file was asked for, so the question comes before the file dialog and a No ends the import
  // there.
  EXPECT_TRUE(host.fileRequests.empty());
  EXPECT_EQ(State(), before);
}

TEST_F(OldVersionImportTest, Version3DamagedFilesAreRefusedWithNothingChanged) {
  const std::string good = SampleFile();
  ExpectCutsRefused(3, good, 97);
  // The route array's count in its 32-bit form, larger than the file.
  std::string huge = good;
  // FF FF says that a 32-bit count follows, and 00 00 01 00 is 65536 in little-endian order. At
  // 1680 bytes a row that would be about 110 MB. The explicit length of 6 is needed because the
  // text contains zero bytes.
  huge.replace(0, 2, std::string("\xFF\xFF\x00\x00\x01\x00", 6));
  ExpectRefused(3, huge, "a count larger than the file");
  std::string longer = good;
  // The low byte of the count goes from 5 to 6, so the lists after the route are taken as a sixth
  // row and all later sections are out of step.
  longer[0] = static_cast<char>(longer[0] + 1);
  ExpectRefused(3, longer, "one route row more than the file holds");
}

TEST_F(OldVersionImportTest, TheProjectFileHeldForExclusiveUseIsLetGoWhenTheImportLeavesIt) {
  const std::string project = folder / "projekt.zvr5";
  ASSERT_TRUE(doc->Save(project));
  ASSERT_TRUE(theApp.ExclusivityOn());
  // Without this check the last expectations would also pass if the file had never been locked.
  ASSERT_TRUE(platform::IsReadOnlyFile(project));
  Import(3, Write("a.zvr3", SampleFile()));
  ASSERT_TRUE(host.messages.empty()) << host.messages.front().text;
  EXPECT_EQ(doc->GetPathName(), "");
  EXPECT_FALSE(platform::IsReadOnlyFile(project)) << "the project file is writable again";
  EXPECT_EQ(theApp.m_holdsExclusivity, 0);
}
