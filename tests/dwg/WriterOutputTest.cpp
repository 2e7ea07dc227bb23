// The bytes the library writes for fixed inputs stay exactly what they were: the scratch lines of
// a drawing made through the calls, and the drawings written from it, from the seed scratch files
// and from a scratch file made to try the reader's corners (long lines and fields, line ends,
// numbers in every form, lines across the reader's buffer). The hashes were taken from the
// writer as it was before its reader and records were made faster.
#include <gtest/gtest.h>

#include <string>

#include "DwgTestSupport.h"
#include "dwg/DwgApi.h"
#include "support/ScriptedHost.h"

using dwgtest::Drawing;
using testing_support::HashHex;

namespace {

// A drawing of every call kind, a few thousand entities, on the layers and style it declares.
void DrawEveryCall(Drawing& d) {
  for (int i = 0; i < 12; ++i) Hladina(("Vrstva" + std::to_string(i)).c_str(), 64, 1 + i % 7, i % 9);
  TextovyStyl("PISMO", "romans.shx");
  d.X[0] = 12.5, d.Y[0] = 7.25, d.X[1] = 300;
  Pohled();
  d.X[0] = 100;
  MeritkoTC();
  const double w = 0.35;
  for (int b = 0; b < 20; ++b) {
    d.X[0] = b, d.Y[0] = -b;
    ZacatekBloku(("blok" + std::to_string(b)).c_str());
    for (int i = 0; i < 5; ++i) {
      d.X[0] = i * 0.3, d.Y[0] = 0, d.X[1] = i * 0.3, d.Y[1] = 1.75;
      Usecka("0", 2);
    }
    d.X[0] = 0, d.Y[0] = 0, d.X[1] = 0.5, d.Y[1] = 0, d.X[2] = 0.2;
    AtributPreset("0", "hodnota", "znacka", "PISMO");
    KonecBloku();
  }
  for (int i = 0; i < 3000; ++i) {
    const std::string layer = "Vrstva" + std::to_string(i % 12);
    const double x = i * 0.137 - 50.0, y = 1000.0 / (1 + i % 29);
    d.X[0] = x, d.Y[0] = y, d.X[1] = x + 5.123456789, d.Y[1] = y - 2.5, d.X[2] = x + 7, d.Y[2] = y;
    Usecka(layer.c_str(), 3);
    KrivkaOrtho(layer.c_str(), &w, 3);
    d.Z[0] = 280.0 + i * 0.001, d.Z[1] = d.Z[0] + 1;
    Usecka3d(layer.c_str(), 2);
    UseckaEx(layer.c_str(), 2, i % 255, i % 7);
    d.X[1] = 2.5, d.Y[1] = i % 360, d.X[2] = 0.8;
    TextSf(layer.c_str(), i % 3 ? "Šachta Š1" : "line;with\r\nbreaks", "PISMO");
    Text(layer.c_str(), ("T" + std::to_string(i)).c_str());
    d.X[1] = 1.5 + i % 5;
    Kruznice(layer.c_str());
    d.X[0] = x, d.Y[0] = y, d.X[1] = x + 1, d.Y[1] = y + 1, d.X[2] = x + 2, d.Y[2] = y;
    Oblouk(layer.c_str());
    d.X[1] = x + 1, d.Y[1] = y, d.X[2] = x, d.Y[2] = y + 1, d.X[3] = x + 1, d.Y[3] = y + 1;
    Deska(layer.c_str(), 4);
    if (i % 10 == 0) {
      d.X[0] = x, d.Y[0] = y, d.X[1] = d.Y[1] = 1, d.X[2] = i % 90;
      Blok(layer.c_str(), ("blok" + std::to_string(i % 20)).c_str());
    }
    if (i % 7 == 0) Bod(layer.c_str(), 'x');
  }
}

// Numbers as the scratch file may hold them, written or not by the library.
const char* const kNumbers[] = {
    "12.500000", "-0.000000", "  7.25", "+3", "1e3", "1.5E-2", ".5", "5.", "abc", "", "nan", "inf",
    "1e400", "0x1A", "123456789012345678901234.5", "00012.500000", "-", "1.2.3", "9007199254740993",
    "0.1234567890123456789", "-987654.321098", "4.94e-324", "1e-400", "2.2250738585072014e-308",
    "1.7976931348623157e308", "  -  1", "3.141592653589793238462643383279", "0.000001", "999999999999999.9",
    "1e", "1e+", "7e-2x", "-.75", "12,5", "\t4.5",
};

// A scratch file for the reader's corners: every keyword, in any case, with numbers of every
// form, lines ending in CR LF or not at all, fields and lines longer than the reader keeps, more
// than sixteen fields, polylines and solids short of their points, and enough lines to cross
// the reader's buffer many times.
std::string CornerScratch() {
  const char* const keywords[] = {
      "usecka", "USECKA_EX", "Usecka3d", "kruznice", "kruznice3d", "oblouk", "bod", "bod3d", "face3d", "text",
      "text_v", "text_h", "text_ex", "text_sf", "text_mb", "text_align", "text3d", "atribut", "atribut_ex",
      "atribut_konst", "atribut_preset", "atribut_visib", "blok", "blok_atr", "hodnota_atr",
      "hodnota_atr_preset", "konec_hodnot_atr", "konec_hodnot_atr_preset", "polyoblouk", "neznamy", "",
  };
  const std::size_t nk = sizeof keywords / sizeof *keywords, nn = sizeof kNumbers / sizeof *kNumbers;
  std::string s = "hladina;v1;64;3;0;\nHLADINA;Dlouha_vrstva_s_dlouhym_jmenem_pres_32_znaku;1;2;3;\n"
                  "textovy_styl;pismo;romans.shx;\nfont;simplex.shx;\nvloz;1.5;2.5;\npohled;10;20;30;\n"
                  "zacatek_bloku;b1;1;2;\nusecka;v1;0;0;1;1;\nzacatek_bloku;vnoreny;0;0;\nbod;0;1;1;x;\n"
                  "konec_bloku;\nkonec_bloku;\n";
  std::uint32_t r = 12345;
  const auto next = [&] { return r = r * 1103515245u + 12345u, (r >> 16) & 0x7FFF; };
  for (int i = 0; i < 6000; ++i) {
    std::string line = keywords[next() % nk];
    line += i % 3 ? ";v1;" : ";V1;";
    const int fields = 2 + static_cast<int>(next() % 18);
    for (int k = 0; k < fields; ++k) {
      if (next() % 40 == 0)
        line += std::string(150 + next() % 30, static_cast<char>('a' + next() % 26));
      else if (next() % 9 == 0)
        line += i % 2 ? "Blok1" : "b1";
      else
        line += kNumbers[next() % nn];
      line += ';';
    }
    if (next() % 200 == 0) line += std::string(3300, '7');
    line += next() % 5 == 0 ? "\r\n" : "\n";
    s += line;
    if (next() % 25 == 0) {
      const int announced = static_cast<int>(next() % 6);
      const char* kw[] = {"polycara", "DESKA", "deska_ex"};
      s += std::string(kw[next() % 3]) + ";v1;" + std::to_string(announced) + ";0.5;";
      s += "\n";
      const int given = announced - static_cast<int>(next() % 2);
      for (int p = 0; p < given; ++p)
        s += std::string("   ") + kNumbers[next() % nn] + ";" + kNumbers[next() % nn] + ";\n";
    }
  }
  s += "usecka;v1;1;2;3;4";  // the last line without its line break
  return s;
}

std::string WrittenFrom(Drawing& d, const std::string& scratch) {
  d.keepForLibreDwg = false;
  if (d.CloseWithScratch(scratch) != 1) return "not written";
  return HashHex(d.Bytes());
}

}  // namespace

TEST(WrittenBytes, OfADrawingOfEveryCallStayAsTheyWere) {
  Drawing d;
  d.keepForLibreDwg = false;
  ASSERT_EQ(d.Open(), 1);
  DrawEveryCall(d);
  ASSERT_EQ(d.Close(), 1);
  EXPECT_EQ(HashHex(testing_support::ReadFileBytes(d.ScratchPath())), "6c13671b57fc009d") << "scratch lines";
  EXPECT_EQ(HashHex(d.Bytes()), "906490a425e60546") << "drawing";
}

TEST(WrittenBytes, OfTheReadersCornersStayAsTheyWere) {
  Drawing d;
  EXPECT_EQ(WrittenFrom(d, CornerScratch()), "18073245a4c5931e");
}

TEST(WrittenBytes, OfTheSeedScratchFilesStayAsTheyWere) {
  const std::string folder = testing_support::SourceFolder() + "/fuzz/corpus/dwg_scratch/";
  const struct {
    const char* seed;
    const char* hash;
  } cases[] = {
      {"aligned-texts-and-arcs.crt", "8bea7a95f48b3011"},
      {"block-left-open.crt", "e24f4ed17e1bdb68"},
      {"every-kind.crt", "7015b56248705f10"},
      {"polyline-short-of-points.crt", "8a151a485cb1502b"},
  };
  for (const auto& c : cases) {
    Drawing d;
    EXPECT_EQ(WrittenFrom(d, testing_support::ReadFileBytes(folder + c.seed)), c.hash) << c.seed;
  }
}
