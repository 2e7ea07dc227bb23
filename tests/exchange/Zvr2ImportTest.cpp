// The import of version-2 project files (".zvr2"): columns of archived strings written by the
// tests' own writer in every length form, imported into the selected sewer, saved as ".zvr5"
// and opened again.
#include <gtest/gtest.h>

#include <array>

#include "OldFileWriter.h"
#include "OldVersionTestSupport.h"

using namespace oldfile_test;
using Form = FileBytes::StringForm;

namespace {

struct V2File {
  std::array<std::vector<std::string>, 26> route;
  std::vector<std::string> cadastres[2], crossings[4], connections[3], parcels[2], surfaces[2];
  Record settings{592};
  // The length form of each column of the route table (Byte unless set).
  std::array<Form, 26> forms{};

  std::string Bytes() const {
    FileBytes f;
    for (std::size_t c = 0; c < route.size(); ++c) f.Strings(route[c], forms[c]);
    for (const auto& c : cadastres) f.Strings(c);
    for (const auto& c : crossings) f.Strings(c);
    for (const auto& c : connections) f.Strings(c);
    for (const auto& c : parcels) f.Strings(c);
    for (const auto& c : surfaces) f.Strings(c);
    f.Raw(settings.bytes);
    return f.out;
  }
};

// Four rows: two manholes, a route point and a third object; a house connection, crossings of
// every size form, the stretch lists.
V2File Sample() {
  V2File v;
  auto& r = v.route;
  r[0] = {"Š1", "", "XYN2", "UVx"};
  r[1] = {"0.00", "10.5", "20", "35.25"};
  r[2] = {"280.10", "280.6", "281", "281.5"};
  r[3] = {"", "280.9", "281.3", "281.8"};
  r[4] = {"278.00", "", "278.2", "278.45"};
  r[5] = {"278.05", "", "", ""};
  r[6] = {"0.1", "", "0.15", "0.2"};
  r[7] = {"", "", "", ""};
  r[8] = {"1000", "", "1500", "800"};
  r[9] = {"1.2", "", "", ""};
  r[10] = {"Stoka Č", "", "", ""};
  r[11] = {"90", "", "270", ""};
  r[12] = {"Přítok", "", "Odbočka", ""};
  r[13] = {"180.1", "", "", ""};
  r[14] = {"Druhá", "", "", ""};
  for (int c : {15, 16, 17, 18}) r[static_cast<std::size_t>(c)] = {"", "", "", ""};
  r[19] = {"", "", "400", "300"};
  r[20] = {"", "", "PVC", ""};
  // A long bedding text in the 16-bit length form, the materials column in 16-bit characters.
  r[21] = {std::string(300, 'b'), "", "", "lože ř"};
  v.forms[21] = Form::Word;
  v.forms[20] = Form::Wide;
  v.forms[2] = Form::DWord;
  r[22] = {"12.5", "", "", ""};
  r[23] = {"1.1", "", "", ""};
  r[24] = {"4", "", "", ""};
  r[25] = {"0.7", "", "", ""};
  v.cadastres[0] = {"15"};
  v.cadastres[1] = {"Černá Pole"};
  v.crossings[0] = {"5", "12", "15", "18"};
  v.crossings[1] = {"plyn|3", "kabel", "voda|7", "sdělovací"};
  v.crossings[2] = {"279.5", "U-1.2", "", ""};
  v.crossings[3] = {"300x200", "-1", "500", ""};
  v.connections[0] = {"15", "30", "0"};
  v.connections[1] = {"150", "125", "100"};
  v.connections[2] = {"DPL 1", "", "UVP dvůr"};
  v.parcels[0] = {"40"};
  v.parcels[1] = {"1234/5"};
  v.surfaces[0] = {"40"};
  v.surfaces[1] = {"chodník – dlažba"};
  v.settings.I32(0, 500).I32(4, 100).I32(276, 12).I32(280, 4).I32(544, 1).I32(548, 2).I32(552, 1).I32(556, 0);
  v.settings.I32(560, 1).I32(564, 0).I32(568, 1).I32(572, 1).I32(584, 1).I32(588, 1);
  return v;
}

}  // namespace

TEST_F(OldVersionImportTest, Version2SewerOfTextColumnsSurvivesSaveAndOpen) {
  Import(2, Write("dvojka.zvr2", Sample().Bytes()));
  ASSERT_TRUE(host.messages.empty()) << host.messages.front().text;
  SaveAndReopen();

  const auto& s = theApp.m_sewers[0];
  EXPECT_EQ(Utf8(s.name), "Stoka Č");
  // Route: UT marks set automatically from the first to the last point with a UT level.
  ASSERT_EQ(s.route->size(), 4u);
  EXPECT_EQ((*s.route)[1].station, 10.5);
  EXPECT_EQ((*s.route)[0].terrain, 280.1);
  EXPECT_EQ((*s.route)[1].ut, 280.9);
  EXPECT_EQ((*s.route)[1].utMark, u'Z');
  EXPECT_EQ((*s.route)[2].utMark, 0);
  EXPECT_EQ((*s.route)[3].utMark, u'K');
  EXPECT_EQ((*s.route)[0].htu, 0.0);

  // Objects: the three rows with names and the three house connections, by station.
  ASSERT_EQ(s.points->size(), 6u);
  const auto& p = *s.points;
  EXPECT_EQ(Utf8(p[0].name), "Š1");
  EXPECT_EQ(Utf8(p[1].name), "UVP dvůr") << "equal stations keep their order";
  EXPECT_EQ(p[0].type, 0);
  EXPECT_EQ(p[0].outflowLevel, 278.0);
  EXPECT_EQ(p[0].inflowLevel, 278.05);
  EXPECT_EQ(p[0].diameter, 1000);
  EXPECT_EQ(Utf8(p[0].angle), "1.2");
  EXPECT_EQ(p[0].elevationLine, u'T');
  EXPECT_EQ(p[0].noAutoFlow, u'X');
  EXPECT_EQ(p[0].capacityFlow, 12.5);
  EXPECT_EQ(p[0].actualVelocity, 0.7);
  // Gaps filled from the nearest later object.
  EXPECT_EQ(Utf8(p[0].material), "PVC");
  EXPECT_EQ(p[0].dn, 400);
  EXPECT_EQ(Utf8(p[0].bedding), std::string(239, 'b')) << "a long text is cut to its field";
  const SKLADBA_SACHTA* xy = nullptr;
  const SKLADBA_SACHTA* uv = nullptr;
  for (const auto& o : p) {
    if (Utf8(o.name) == "XYN2") xy = &o;
    if (Utf8(o.name) == "UVx") uv = &o;
  }
  ASSERT_TRUE(xy && uv);
  EXPECT_EQ(xy->type, 1);
  EXPECT_EQ(Utf8(xy->bedding), "lože ř");
  EXPECT_EQ(uv->type, 2);
  EXPECT_EQ(Utf8(uv->material), "") << "nothing later to take it from";
  EXPECT_EQ(uv->dn, 300);
  EXPECT_EQ(p[2].kind, KIND_CONNECTION);
  EXPECT_EQ(Utf8(p[2].name), "DPL 1");
  EXPECT_EQ(p[2].connectionType, 1);
  EXPECT_EQ(p[2].connectionDn, 150) << "the connection's own DN";
  EXPECT_EQ(p[2].dn, 0);
  EXPECT_EQ(p[1].connectionType, 5);

  // Crossings.
  ASSERT_EQ(s.crossings->size(), 4u);
  const auto& k = *s.crossings;
  EXPECT_EQ(Utf8(k[0].text), "plyn");
  EXPECT_EQ(k[0].markPosition, 3);
  EXPECT_EQ(Utf8(k[0].level), "279.5");
  EXPECT_EQ(k[0].dn, 300);
  EXPECT_EQ(k[0].height, 200);
  EXPECT_EQ(k[0].shape, 1);
  EXPECT_EQ(Utf8(k[1].text), "kabel") << "a text without a mark position stays the text";
  EXPECT_EQ(k[1].markPosition, 8);
  EXPECT_EQ(Utf8(k[1].level), "U-1.2");
  EXPECT_EQ(k[1].shape, 4);
  EXPECT_EQ(k[1].dn, 0);
  EXPECT_EQ(k[2].dn, 500);
  EXPECT_EQ(k[2].shape, 0);
  EXPECT_EQ(k[3].dn, 0);

  EXPECT_EQ(Utf8((*s.cadastres)[0].text), "Černá Pole");
  EXPECT_EQ((*s.cadastres)[0].station, 15.0);
  EXPECT_EQ(Utf8((*s.parcels)[0].text), "1234/5");
  EXPECT_EQ(Utf8((*s.surfaces)[0].text), "chodník – dlažba");

  // Settings.
  EXPECT_EQ(s.drawing.m_scaleH, 500);
  EXPECT_EQ(s.drawing.m_datumStep, 12);
  EXPECT_EQ(s.drawing.m_trenchDepthRef, 3);
  EXPECT_EQ(s.drawing.m_pipeDepthRef, 13);
  EXPECT_EQ(s.drawing.m_rowEnabled[0], 0);
  EXPECT_EQ(s.drawing.m_rowEnabled[1], 1);
  EXPECT_EQ(s.drawing.m_rowEnabled[2], 1);
  EXPECT_EQ(s.drawing.m_bandEnabled[8], 1);
  EXPECT_EQ(theApp.m_programParams.m_lowTextHeight, 2.5);
  EXPECT_EQ(theApp.m_programParams.m_angleAfterManholeName, 1);

  // Joined sewers: at "Š1" from the right and the left, at "XYN2" from the left; the two
  // house connections away from station 0 become sewers too.
  std::vector<std::string> names;
  for (std::size_t i = 1; i < theApp.m_sewers.size(); ++i) names.push_back(Utf8(theApp.m_sewers[i].name));
  EXPECT_EQ(names, (std::vector<std::string>{"Přítok", "Druhá", "Odbočka", "DPL 1", "dvojka"}));
  EXPECT_EQ(theApp.m_sewers[1].joinSide, u'P');
  EXPECT_EQ(theApp.m_sewers[2].joinSide, u'L');
  EXPECT_EQ(theApp.m_sewers[3].joinSide, u'L');
}

TEST_F(OldVersionImportTest, Version2CrossingMarksAllAtEightBySetting) {
  V2File v = Sample();
  v.settings.I32(572, 0);
  Import(2, Write("a.zvr2", v.Bytes()));
  for (const auto& k : *theApp.m_sewers[0].crossings) EXPECT_EQ(k.markPosition, 8);
  EXPECT_EQ(Utf8((*theApp.m_sewers[0].crossings)[0].text), "plyn");
}

TEST_F(OldVersionImportTest, Version2UtMarkOfItsOwnSetsNoAutomaticMarks) {
  V2File v = Sample();
  v.route[3] = {"", "231.45Z", "281.3", "281.8"};
  Import(2, Write("a.zvr2", v.Bytes()));
  const auto& route = *theApp.m_sewers[0].route;
  EXPECT_EQ(route[1].ut, 231.45);
  EXPECT_EQ(route[1].utMark, u'Z');
  EXPECT_EQ(route[3].utMark, 0);
}

TEST_F(OldVersionImportTest, Version2DamagedFilesAreRefusedWithNothingChanged) {
  const std::string good = Sample().Bytes();
  ExpectCutsRefused(2, good, 23);
  // The first string of the first column ("Š1", length byte 2) announced longer than the file.
  std::string badLength = good;
  ASSERT_EQ(badLength[2], 2);
  badLength.replace(2, 1, std::string("\xFF\xFF\xFF\xF0\xFF\xFF\x0F", 7));
  ExpectRefused(2, badLength, "a string length larger than the file");
  std::string wideTwice = good;
  wideTwice.replace(2, 1, std::string("\xFF\xFE\xFF\xFF\xFE\xFF\x02", 7));
  ExpectRefused(2, wideTwice, "two wide-text markers");
  std::string badCount = good;
  badCount.replace(0, 2, std::string("\xFF\xFF\xFF\xFF\xFF\x7F", 6));
  ExpectRefused(2, badCount, "a column count larger than the file");
}
