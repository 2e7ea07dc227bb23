// The drawing calls write the scratch lines of their table: keyword, fields and numbers exactly.
#include <gtest/gtest.h>

#include <clocale>
#include <cctype>
#include <cmath>
#include <functional>

#include "DwgTestSupport.h"
#include "dwg/DwgApi.h"
#include "dwg/ScratchReader.h"
#include "platform/Text.h"

using dwgtest::Drawing;
using dwgtest::P;
using dwgtest::Warnings;

namespace {

struct LineCase {
  const char* name;
  std::function<void(Drawing&)> draw;
  std::vector<std::string> lines;
};

const double kWidth = 0.35;

const LineCase kCases[] = {
    {"Hladina", [](Drawing&) { Hladina("TEREN_L", 64, 3, 2); }, {"hladina;TEREN_L;64;3;2;"}},
    {"HladinaNumbersStaySevenCharacters", [](Drawing&) { Hladina("A", 123456789, -123456789, 8); },
     {"hladina;A;9999999;-999999;8;"}},
    {"Pohled", [](Drawing& d) { P(d, {180, 300}, {150}); Pohled(); }, {"pohled;180.000000;150.000000;300.000000;"}},
    {"MeritkoTcHasNoSemicolonAtTheEnd", [](Drawing& d) { P(d, {10}); MeritkoTC(); }, {"meritko_tc;10.000000"}},
    {"Font", [](Drawing&) { Font("romans.shx"); }, {"font;romans.shx;"}},
    {"TextovyStyl", [](Drawing&) { TextovyStyl("PISMO", "romans.shx"); }, {"textovy_styl;PISMO;romans.shx;"}},
    {"ReferencniBod", [](Drawing& d) { P(d, {1.5}, {-2.25}); ReferencniBod(); }, {"vloz;1.500000;-2.250000;"}},
    {"UseckaOfThreePointsSharesTheMiddle", [](Drawing& d) { P(d, {0, 1, 2}, {0, 1, 0}); Usecka("L", 3); },
     {"usecka;L;0.000000;0.000000;1.000000;1.000000;", "usecka;L;1.000000;1.000000;2.000000;0.000000;"}},
    {"UseckaOfOnePointWritesNothing", [](Drawing& d) { P(d, {5}, {5}); Usecka("L", 1); }, {}},
    {"UseckaEx", [](Drawing& d) { P(d, {0, 1}, {2, 3}); UseckaEx("OBJEKTY_L", 2, 24, 5); },
     {"usecka_ex;OBJEKTY_L;24;5;0.000000;2.000000;1.000000;3.000000;"}},
    {"Usecka3dOfNoPointsWritesNothing", [](Drawing&) { Usecka3d("L", 0); }, {}},
    {"Usecka3dPutsZAfterXAndY", [](Drawing& d) { P(d, {1, 4}, {2, 5}, {3, 6}); Usecka3d("L", 2); },
     {"usecka3d;L;1.000000;2.000000;3.000000;4.000000;5.000000;6.000000;"}},
    {"Kruznice", [](Drawing& d) { P(d, {1, 2.5}, {2}); Kruznice("K"); }, {"kruznice;K;1.000000;2.000000;2.500000;"}},
    {"Kruznice3dPutsZFirst", [](Drawing& d) { P(d, {1, 2.5}, {2}, {7}); Kruznice3d("K"); },
     {"kruznice3d;K;7.000000;1.000000;2.000000;2.500000;"}},
    {"Bod", [](Drawing& d) { P(d, {1}, {2}); Bod("B", 2); }, {std::string("bod;B;1.000000;2.000000;\x02;")}},
    {"Bod3d", [](Drawing& d) { P(d, {1}, {2}, {3}); Bod3d("B", 'x'); }, {"bod3d;B;1.000000;2.000000;3.000000;x;"}},
    {"TextConvertsDegrees", [](Drawing& d) { P(d, {1, 2.5}, {2, 90}); Text("T", "abc"); },
     {"text;T;1.000000;2.000000;2.500000;1.570796;abc;"}},
    {"TextH", [](Drawing& d) { P(d, {1, 2.5}, {2}); TextH("T", "abc"); }, {"text_h;T;1.000000;2.000000;2.500000;abc;"}},
    {"TextVIsAlwaysVertical", [](Drawing& d) { P(d, {1, 2.5}, {2, 33}); TextV("T", "abc"); },
     {"text_v;T;1.000000;2.000000;2.500000;1.570796;abc;"}},
    {"TextEx", [](Drawing& d) { P(d, {1, 2}, {3, 180}); TextEx("T", "abc", "S1"); },
     {"text_ex;T;1.000000;3.000000;2.000000;3.141593;abc;S1;"}},
    {"TextSf", [](Drawing& d) { P(d, {1, 2, 0.8}, {3, 0}); TextSf("T", "abc", "S1"); },
     {"text_sf;T;1.000000;3.000000;2.000000;0.000000;abc;S1;0.800000;"}},
    {"TextMbWritesNoAngle", [](Drawing& d) { P(d, {1, 3, 2.5}, {2, 4}); TextMb("T", "abc"); },
     {"text_mb;T;1.000000;2.000000;3.000000;4.000000;2.500000;abc;"}},
    {"TextAlign", [](Drawing& d) { P(d, {1, 3, 2.5, 0.9}, {2, 4, 90}); TextAlign("T", "abc", "S", 4); },
     {"text_align;T;1.000000;2.000000;3.000000;4.000000;2.500000;1.570796;0.900000;abc;S;4;"}},
    {"Text3dPutsZFirst", [](Drawing& d) { P(d, {1, 2.5}, {2, 0}, {9}); Text3d("T", "abc"); },
     {"text3d;T;9.000000;1.000000;2.000000;2.500000;0.000000;abc;"}},
    {"KrivkaOrthoOfThreePoints",
     [](Drawing& d) { P(d, {0, 1, 2}, {0, 1, 0}); KrivkaOrtho("P", &kWidth, 3); },
     {"polycara;P;3;0.350000;", "   0.000000;0.000000;", "   1.000000;1.000000;", "   2.000000;0.000000;"}},
    {"Deska", [](Drawing& d) { P(d, {0, 1, 0, 1}, {0, 0, 1, 1}); Deska("D", 4); },
     {"deska;D;4;", "   0.000000;0.000000;", "   1.000000;0.000000;", "   0.000000;1.000000;",
      "   1.000000;1.000000;"}},
    {"DeskaEx", [](Drawing& d) { P(d, {0, 1, 0}, {0, 0, 1}); DeskaEx("D", 3, 5); },
     {"deska_ex;D;3;5;", "   0.000000;0.000000;", "   1.000000;0.000000;", "   0.000000;1.000000;"}},
    {"Face3d", [](Drawing& d) { P(d, {0, 1, 1, 0}, {0, 0, 1, 1}, {0, 0, 1, 1}); Face3d("F"); },
     {"face3d;F;0.000000;0.000000;0.000000;1.000000;0.000000;0.000000;1.000000;1.000000;1.000000;0.000000;"
      "1.000000;1.000000;"}},
    {"ZacatekAKonecBloku", [](Drawing& d) { P(d, {5}, {6}); ZacatekBloku("B1"); KonecBloku(); },
     {"zacatek_bloku;B1;5.000000;6.000000;", "konec_bloku;"}},
    {"BlokWritesItsRotationAsGiven", [](Drawing& d) { P(d, {1, 2, 45}, {3, 2}); Blok("L", "B1"); },
     {"blok;L;B1;1.000000;3.000000;2.000000;2.000000;45.000000;"}},
    {"BlokAtrAndItsValues",
     [](Drawing& d) { P(d, {1, 1, 0}, {3, 1}); BlokAtr("L", "B1"); HodnotaAtr("CISLO", "Š1"); KonecHodnotAtr("B1"); },
     {"blok_atr;L;B1;1.000000;3.000000;1.000000;1.000000;0.000000;", "hodnota_atr;CISLO;Š1;",
      "konec_hodnot_atr;B1;"}},
    {"HodnotaAtrPresetWritesItsAngleUnconverted",
     [](Drawing& d) { P(d, {1, 2}, {3, 90}); HodnotaAtrPreset("T", "v"); KonecHodnotAtrPreset("B"); },
     {"hodnota_atr_preset;T;v;1.000000;3.000000;2.000000;90.000000;", "konec_hodnot_atr_preset;B;"}},
    {"AtributWithAnEmptyValueWritesAQuestionMark", [](Drawing& d) { P(d, {1}, {2}); Atribut("L", "", "TAG"); },
     {"atribut;L;1.000000;2.000000;TAG;?;"}},
    {"AtributEx", [](Drawing& d) { P(d, {1}, {2}); AtributEx("L", "val", "TAG", "Prompt"); },
     {"atribut_ex;L;1.000000;2.000000;TAG;val;Prompt;"}},
    {"AtributKonstWithAnEmptyTagWritesAQuestionMark",
     [](Drawing& d) { P(d, {1, 2, 0.9}, {3, 90}); AtributKonst("L", "", "val", "S"); },
     {"atribut_konst;L;1.000000;3.000000;2.000000;val;?;1.570796;S;0.900000;"}},
    {"AtributPreset", [](Drawing& d) { P(d, {1, 2, 0.9}, {3, 0}); AtributPreset("L", "TAG", "val", "S"); },
     {"atribut_preset;L;1.000000;3.000000;2.000000;val;TAG;0.000000;S;0.900000;"}},
    {"AtributVisib", [](Drawing& d) { P(d, {1, 2, 0.9}, {3, 0, 8}); AtributVisib("L", "TAG", "val", "Pr", "S"); },
     {"atribut_visib;L;1.000000;3.000000;2.000000;val;TAG;Pr;0.000000;S;0.900000;8.000000;"}},
    // Input made safe: texts lose line breaks and ';', names are cut to their widths.
    {"TextsLoseLineBreaksAndSemicolons", [](Drawing& d) { P(d, {1, 2}, {3, 0}); TextH("T", "a;b\r\nc\nd"); },
     {"text_h;T;1.000000;3.000000;2.000000;a|b c d;"}},
    {"NamesAreCutToTheirFields",
     [](Drawing&) { Hladina("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 64, 7, 0); },
     {"hladina;ABCDEFGHIJKLMNOPQRSTUVWXYZ01234;64;7;0;"}},
    {"TagsAreCutTo19", [](Drawing&) { HodnotaAtr("T123456789012345678901", "v"); },
     {"hodnota_atr;T123456789012345678;v;"}},
    {"ANumberThatCannotBeWrittenDropsTheLine",
     [](Drawing& d) { P(d, {1, 1e300}, {2}); Kruznice("K"); P(d, {1, std::nan("")}, {2}); Kruznice("K"); }, {}},
};

class ScratchLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(ScratchLines, AreWrittenAsTheTableSays) {
  Drawing d;
  ASSERT_EQ(d.Open(), 1);
  GetParam().draw(d);
  EXPECT_EQ(d.Lines(), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Calls, ScratchLines, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScratchFile, NumbersUseADecimalPointUnderACzechLocale) {
  const char* old = std::setlocale(LC_ALL, nullptr);
  const std::string saved = old ? old : "C";
  if (!std::setlocale(LC_ALL, "cs_CZ.UTF-8")) GTEST_SKIP() << "no Czech locale";
  Drawing d;
  ASSERT_EQ(d.Open(), 1);
  d.X[0] = 1.5;
  d.Y[0] = -2.25;
  d.X[1] = 3;
  Kruznice("K");
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(d.Lines(), std::vector<std::string>{"kruznice;K;1.500000;-2.250000;3.000000;"});
}

TEST(ScratchFile, TextsAreWrittenAsTheirBytes) {
  Drawing d;
  ASSERT_EQ(d.Open(), 1);
  const std::string text = platform::Utf8ToCp1250("Šachta Š1 – žluťoučký kůň");
  d.X[1] = 2;
  TextH("T", text.c_str());
  ASSERT_EQ(d.Lines().size(), 1u);
  EXPECT_EQ(d.Lines()[0], "text_h;T;0.000000;0.000000;2.000000;" + text + ";");
}

TEST(ScratchFile, CallsWithoutAnOpenDrawingDoNothing) {
  Drawing d;
  Warnings::Clear();
  EXPECT_LT(Hladina("A", 64, 7, 0), 0);
  EXPECT_LT(Kruznice("K"), 0);
  Usecka("L", 2);
  char target[520] = "x.dwg";
  EXPECT_EQ(ZavriCRT(target), 0);
  ASSERT_EQ(d.Open(), 1);
  EXPECT_EQ(d.Close(), 1);
  EXPECT_LT(Kruznice("K"), 0);  // after ZavriCRT the drawing is closed
  EXPECT_EQ(ZavriCRT(target), 0);
}

TEST(ScratchFile, HlavickaTruncatesAnEarlierScratchFile) {
  Drawing d;
  ASSERT_EQ(d.Open(), 1);
  Kruznice("K");
  ASSERT_EQ(d.Open(), 1);  // a second Hlavicka ends the first drawing
  Font("txt");
  EXPECT_EQ(d.Lines(), std::vector<std::string>{"font;txt;"});
}

TEST(ScratchFile, HlavickaThatCannotCreateTheFileSaysSo) {
  Drawing d;
  double x[80], y[80], z[80];
  EXPECT_EQ(Hlavicka((d.folder() + "/missing/trx_5.crt").c_str(), x, y, z), 0);
  EXPECT_EQ(Warnings::Texts(), std::vector<std::string>{"CRT nejde otevřít pro zápis"});
  EXPECT_EQ(Warnings::Captions(), std::vector<std::string>{"Varování"});
  EXPECT_LT(Kruznice("K"), 0);
  const std::string longPath = d.folder() + "/" + std::string(520, 'a');
  Warnings::Clear();
  EXPECT_EQ(Hlavicka(longPath.c_str(), x, y, z), 0);
  EXPECT_EQ(Warnings::Texts().size(), 1u);
}

TEST(ScratchFile, ALineTooLongForItsBufferIsNotWritten) {
  Drawing d;
  ASSERT_EQ(d.Open(), 1);
  // Five numbers of 33 characters do not fit the 160 bytes of an insert line.
  d.X[0] = d.Y[0] = d.X[1] = d.Y[1] = d.X[2] = 1e25;
  EXPECT_LT(Blok("L", "B"), 0);
  d.X[0] = d.Y[0] = d.X[1] = d.Y[1] = d.X[2] = 1;
  EXPECT_GT(Blok("L", "B"), 0);
  EXPECT_EQ(d.Lines().size(), 1u);
}

TEST(ScratchFile, KrivkaOrthoIsWrittenWholeOrNotAtAll) {
  Drawing d;
  ASSERT_EQ(d.Open(), 1);
  d.X[0] = 0, d.X[1] = 1e300, d.X[2] = 2;
  EXPECT_LT(KrivkaOrtho("P", &kWidth, 3), 0);
  EXPECT_TRUE(d.Lines().empty());
}

}  // namespace

// The reader knows every keyword by its upper-case name, and nothing else: not a name with a
// character changed or added, nor one in lower case.
TEST(ScratchFile, KeywordsAreKnownByTheirWholeNames) {
  const std::pair<const char*, dwg::Kw> names[] = {
      {"HLADINA", dwg::Kw::Hladina}, {"VLOZ", dwg::Kw::Vloz}, {"POHLED", dwg::Kw::Pohled},
      {"MERITKO_TC", dwg::Kw::MeritkoTc}, {"FONT", dwg::Kw::Font}, {"TEXTOVY_STYL", dwg::Kw::TextovyStyl},
      {"ZACATEK_BLOKU", dwg::Kw::ZacatekBloku}, {"KONEC_BLOKU", dwg::Kw::KonecBloku}, {"USECKA", dwg::Kw::Usecka},
      {"USECKA_EX", dwg::Kw::UseckaEx}, {"USECKA3D", dwg::Kw::Usecka3d}, {"KRUZNICE", dwg::Kw::Kruznice},
      {"KRUZNICE3D", dwg::Kw::Kruznice3d}, {"OBLOUK", dwg::Kw::Oblouk}, {"BOD", dwg::Kw::Bod},
      {"BOD3D", dwg::Kw::Bod3d}, {"FACE3D", dwg::Kw::Face3d}, {"TEXT", dwg::Kw::Text}, {"TEXT_V", dwg::Kw::TextV},
      {"TEXT_H", dwg::Kw::TextH}, {"TEXT_EX", dwg::Kw::TextEx}, {"TEXT_SF", dwg::Kw::TextSf},
      {"TEXT_MB", dwg::Kw::TextMb}, {"TEXT_ALIGN", dwg::Kw::TextAlign}, {"TEXT3D", dwg::Kw::Text3d},
      {"ATRIBUT", dwg::Kw::Atribut}, {"ATRIBUT_EX", dwg::Kw::AtributEx}, {"ATRIBUT_KONST", dwg::Kw::AtributKonst},
      {"ATRIBUT_PRESET", dwg::Kw::AtributPreset}, {"ATRIBUT_VISIB", dwg::Kw::AtributVisib},
      {"BLOK", dwg::Kw::Blok}, {"BLOK_ATR", dwg::Kw::BlokAtr}, {"HODNOTA_ATR", dwg::Kw::HodnotaAtr},
      {"HODNOTA_ATR_PRESET", dwg::Kw::HodnotaAtrPreset}, {"KONEC_HODNOT_ATR", dwg::Kw::KonecHodnotAtr},
      {"KONEC_HODNOT_ATR_PRESET", dwg::Kw::KonecHodnotAtrPreset}, {"POLYCARA", dwg::Kw::Polycara},
      {"POLYOBLOUK", dwg::Kw::Polyoblouk}, {"DESKA", dwg::Kw::Deska}, {"DESKA_EX", dwg::Kw::DeskaEx},
  };
  for (const auto& [name, kw] : names) {
    const std::string n = name;
    EXPECT_EQ(dwg::KeywordOf(n), kw) << n;
    EXPECT_EQ(dwg::KeywordOf(n + "X"), dwg::Kw::Unknown) << n;
    EXPECT_EQ(dwg::KeywordOf(n.substr(0, n.size() - 1) + "#"), dwg::Kw::Unknown) << n;
    EXPECT_EQ(dwg::KeywordOf("#" + n.substr(1)), dwg::Kw::Unknown) << n;
    std::string lower = n;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(dwg::KeywordOf(lower), dwg::Kw::Unknown) << n;  // the reader upper-cases first
  }
  EXPECT_EQ(dwg::KeywordOf(""), dwg::Kw::Unknown);
  EXPECT_EQ(dwg::KeywordOf(std::string(200, 'A')), dwg::Kw::Unknown);
}
