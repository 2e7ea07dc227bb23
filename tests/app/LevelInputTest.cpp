// Level input: typed levels normalised into stored level texts, stored texts evaluated back into
// altitudes, the tank fields packed for the tank dialog, and rows of interchange files converted
// into records (with the C library's 32-bit integer behaviour).
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "app/LevelInput.h"
#include "app/NameLists.h"
#include "app/ZelvarApp.h"
#include "platform/Text.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHost.h"

using namespace fixtures;
using testing_support::ScriptedHost;

namespace {

template <class T>
T ReadAt(const void* record, std::size_t offset) {
  T v;
  std::memcpy(&v, static_cast<const char*>(record) + offset, sizeof v);
  return v;
}

std::string TextAt(const void* record, std::size_t offset, std::size_t units) {
  std::u16string s;
  for (std::size_t k = 0; k < units; ++k) {
    const auto c = ReadAt<char16_t>(record, offset + 2 * k);
    if (c == 0) break;
    s.push_back(c);
  }
  return platform::Utf16ToUtf8(s);
}

}  // namespace

TEST(LevelInput, TypedLevelsAreNormalised) {
  ModelScope model(SampleNetwork());
  struct Case { const char* typed; int radio; const char* stored; };
  const Case cases[] = {
      {"280,3", 0, "280.300"},
      {"-1,8", 2, "U-1.800"},
      {"h+2", 0, "H+2.000"},
      {"+1", 3, "P+1.000"},
      {"-1,8", 1, "H-1.800"},
      {"-1,8", 9, "T-1.800"},      // any other radio value: T
      {"T+1-2", 0, "T-12.000"},    // both signs: '-' wins; the digits 1 and 2 remain
      {"HU+1", 0, "U+1.000"},      // the later letter of H, U, T, P
      {"PT-1", 0, "P-1.000"},
      {"htu-1", 0, "H-1.000"},     // the names of the lines are read whole: "HTU" is not T
      {"UT+0,5", 3, "U+0.500"},
      {"t+0,5", 1, "T+0.500"},
      {"HTU-1 P", 0, "P-1.000"},   // of two names P wins
      {"u 0,5 m", 0, "U0.500"},    // a letter without a sign stays a letter
      {"", 0, "0.000"},
      {"abc", 0, "0.000"},
  };
  for (const auto& c : cases) {
    std::string text = c.typed;
    theApp.ParseDimensionInput(10, text, c.radio);
    EXPECT_EQ(text, c.stored) << c.typed;
  }
}

TEST(LevelInput, InterpolationModeStoresAnAltitude) {
  ScriptedHost host;
  ModelScope model(SampleNetwork());
  struct Case { const char* typed; int radio; double station; const char* stored; };
  const Case cases[] = {
      {"-1,8=", 0, 10, "279.200"},   // T at 10 is 281.0
      {"+0,5=", 1, 15, "281.500"},   // HTU at 15 is 281.0
      {"=0,5", 1, 15, ""},           // without a sign the radio gives no line
      {"P=", 0, 15, "278.150"},
      {"-1,8=", 0, 90, ""},          // T cannot be interpolated at 90
      {"2=", 0, 15, ""},             // no sign, no letter: no line to interpolate
  };
  for (const auto& c : cases) {
    std::string text = c.typed;
    theApp.ParseDimensionInput(c.station, text, c.radio);
    EXPECT_EQ(text, c.stored) << c.typed << " at " << c.station;
  }
  EXPECT_TRUE(host.messages.empty());
  model.sewer(kTrunkA).selected = 0;
  std::string text = "-1,8=";
  theApp.ParseDimensionInput(10, text, 0);
  EXPECT_EQ(text, "");
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Není selektovaná žádná stoka"});
}

TEST(LevelInput, StoredLevelsAreEvaluated) {
  ScriptedHost host;
  auto network = SampleNetwork();
  network.push_back(Sewer("bez trasy"));
  ModelScope model(std::move(network));
  struct Case { const char* text; double station; int sewer; bool ok; double altitude; };
  const Case cases[] = {
      {"U-1.800", 35, kTrunkA, true, 283.7 - 1.8},
      {"280.300", 35, kTrunkA, true, 280.3},
      {"H+0.500", 15, kTrunkA, true, 281.5},
      {"h+0.5", 15, kTrunkA, true, 281.5},
      {"P-0.150", 15, kTrunkA, true, 278.0},
      {"T-1.800", 10, kTrunkA, true, 279.2},
      {"-1.800", 10, kTrunkA, true, 279.2},     // no letter: T
      {"HU+1", 35, kTrunkA, true, 284.7},       // U wins
      {"", 35, kTrunkA, true, 0.0},
      {"1,5", 35, kTrunkA, true, 1.0},          // no comma conversion here
      // A floating level whose line does not exist there fails; it is never the bare offset.
      {"U-1.800", 90, kTrunkA, false, -1},
      {"H+0.500", 15, 5, false, -1},            // a sewer without route points
      {"P+0.1", 85, kTrunkA, false, -1},
      {"280.3", 10, -1, false, -1},             // the selected-sewer form is not accepted
      {"280.3", 10, 6, false, -1},
  };
  for (const auto& c : cases) {
    double altitude = -1;
    EXPECT_EQ(theApp.ParseLevelInput(c.station, std::string_view(c.text), c.sewer, altitude), c.ok) << c.text;
    EXPECT_NEAR(altitude, c.altitude, 1e-9) << c.text;
  }
  // Straight from a record's fixed text.
  auto crossing = ZeroRecord<SKLADBA_KRIZENI>();
  platform::SetFixedText(crossing.level, "T-1.800");
  double altitude = 0;
  EXPECT_TRUE(theApp.ParseLevelInput(10, crossing.level, kTrunkA, altitude));
  EXPECT_NEAR(altitude, 279.2, 1e-9);
  // A full array without a terminating zero is read up to its end, not beyond.
  for (auto& c : crossing.level) c = u'1';
  EXPECT_TRUE(theApp.ParseLevelInput(10, crossing.level, kTrunkA, altitude));
  EXPECT_EQ(altitude, 11111111111111111111.0);
  EXPECT_TRUE(host.messages.empty());
}

TEST(LevelInput, HelpText) {
  const std::string help = GetLevelInputHelp();
  EXPECT_EQ(help.rfind("Kótu lze zadávat:\n\n1) Nadmořskou výškou:\nZadáte běžné číslo např. ve tvaru 280,3.\n\n", 0),
            0u);
  EXPECT_NE(help.find("Číslo musí začínat znaménkem '+' nebo '-', např. -1,8.\n"), std::string::npos);
  EXPECT_NE(help.find("Přepínač se čtyřmi tlačítky v rámci -[Hloubku uvažovat]-\n"), std::string::npos);
  EXPECT_NE(help.find("3) Interpolací:\nVýraz musí obsahovat znaménko '=', např. -1,8=.\n"), std::string::npos);
  const std::string end = "Niveleta bude dopočítána interpolací ke zvolené linii a\nbude zobrazena nadmořskou výškou.\n";
  ASSERT_GE(help.size(), end.size());
  EXPECT_EQ(help.substr(help.size() - end.size()), end);
}

TEST(LevelInput, TankFieldsForTheDialog) {
  ScriptedHost host;
  ModelScope model(SampleNetwork());
  auto& tank = model.points(kTrunkA)[kN1];
  tank.tankType = 2;
  tank.generateRoof = 1;
  tank.inletExtension = 0;
  tank.tankA = 1.5; tank.tankB = 1.25; tank.tankC = 0.125; tank.tankD = 4;
  tank.tankH = 8; tank.tankI = 9; tank.tankWidth = 2.5; tank.tankJ = 10; tank.tankK = 11.0006;
  tank.levelMarkPositions[0] = 0;
  tank.levelMarkPositions[1] = 3;
  tank.levelMarkPositions[2] = 7;
  tank.levelMarkPositions[3] = -1;
  EapStrArray = {"old"};
  theApp.PackTankForDialog(kN1);
  EXPECT_EQ(theApp.m_dialogPoint, kN1);
  EXPECT_EQ(EapStrArray, (std::vector<std::string>{"2", "1", "", "1.500", "1.250", "0.125", "4.000", "2.000",
                                                   "3.000", "1.000", "8.000", "9.000", "2.500", "278.550",
                                                   "278.650", "10.000", "11.001", "0", "3", "7", "-1"}));
  tank.inletExtension = 3;
  theApp.PackTankForDialog(kN1);
  ASSERT_EQ(EapStrArray.size(), 21u);
  EXPECT_EQ(EapStrArray[2], "3");
  EXPECT_TRUE(host.messages.empty());

  model.sewer(kTrunkA).selected = 0;
  theApp.m_dialogPoint = -1;
  theApp.PackTankForDialog(kN1);
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Není selektovaná žádná stoka"});
  EXPECT_EQ(theApp.m_dialogPoint, -1);
  EXPECT_EQ(EapStrArray.size(), 21u) << "left as it was";
  EapStrArray.clear();
}

TEST(LevelInput, ObjectRowOfAnInterchangeFile) {
  std::vector<std::string> f(56);
  for (std::size_t k = 0; k < f.size(); ++k) f[k] = std::to_string(k + 100);
  f[0] = "1";
  f[1] = "Šachta Š1";
  f[2] = " 123.456xyz";          // leading blanks skipped, the conversion stops at 'x'
  f[4] = "280.5";
  f[5] = "280,7";                // a decimal point only: 280
  f[7] = "80";                   // 'P'
  f[8] = "281.30";
  f[9] = "84";                   // 'T'
  f[10] = "45.0";
  f[13] = "štěrkopísek";
  f[17] = std::string(300, 'm'); // longer than its 240 units: cut to 239
  f[41] = "88";                  // 'X'
  f[49] = "symbol";
  auto p = ZeroRecord<SKLADBA_SACHTA>();
  p.schemeColumn = 7;            // named by no field: kept
  p.reserved2252[5] = 0xAB;
  ParseImportRowB(f, p);

  EXPECT_EQ(ReadAt<int32_t>(&p, 0), 1);
  EXPECT_EQ(TextAt(&p, 4, 160), "Šachta Š1");
  EXPECT_EQ(ReadAt<double>(&p, 328), 123.456);
  EXPECT_EQ(ReadAt<int32_t>(&p, 336), 103);
  EXPECT_EQ(ReadAt<double>(&p, 344), 280.5);
  EXPECT_EQ(ReadAt<double>(&p, 352), 280.0);
  EXPECT_EQ(ReadAt<int32_t>(&p, 360), 106);
  EXPECT_EQ(ReadAt<char16_t>(&p, 364), u'P');
  EXPECT_EQ(TextAt(&p, 366, 20), "281.30");
  EXPECT_EQ(ReadAt<char16_t>(&p, 406), u'T');
  EXPECT_EQ(TextAt(&p, 408, 20), "45.0");
  EXPECT_EQ(ReadAt<int32_t>(&p, 448), 111);
  EXPECT_EQ(ReadAt<double>(&p, 800), 112.0);
  EXPECT_EQ(TextAt(&p, 808, 240), "štěrkopísek");
  EXPECT_EQ(TextAt(&p, 1288, 80), "114");
  EXPECT_EQ(ReadAt<char16_t>(&p, 1448), 115);
  EXPECT_EQ(ReadAt<int32_t>(&p, 1452), 116);
  EXPECT_EQ(TextAt(&p, 1456, 240), std::string(239, 'm'));
  EXPECT_EQ(ReadAt<char16_t>(&p, 1456 + 2 * 239), 0);
  const std::size_t u16At[] = {1936, 1938, 1940};
  for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(ReadAt<char16_t>(&p, u16At[k]), 118 + k);
  const std::size_t i32At[] = {1944, 1948, 1952};
  for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(ReadAt<int32_t>(&p, i32At[k]), static_cast<int32_t>(121 + k));
  // Fields 24 to 32: A to I; 33 and 34: J and K; 35: the width.
  const std::size_t f64At[] = {1960, 1968, 1976, 1984, 1992, 2000, 2008, 2016, 2024, 2040, 2048, 2032,
                               2064, 2072, 2080, 2088, 2096};
  for (std::size_t k = 0; k < 17; ++k) EXPECT_EQ(ReadAt<double>(&p, f64At[k]), 124.0 + k) << f64At[k];
  EXPECT_EQ(ReadAt<char16_t>(&p, 2104), u'X');
  EXPECT_EQ(ReadAt<char16_t>(&p, 2106), 142);
  EXPECT_EQ(ReadAt<char16_t>(&p, 2108), 143);
  const std::size_t intsAt[] = {2112, 2116, 2120, 2124};
  for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(ReadAt<int32_t>(&p, intsAt[k]), static_cast<int32_t>(144 + k));
  EXPECT_EQ(ReadAt<int32_t>(&p, 452), 148);
  EXPECT_EQ(TextAt(&p, 456, 160), "symbol");
  const std::size_t lastAt[] = {2128, 2136, 2144, 2152, 2160};
  for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(ReadAt<double>(&p, lastAt[k]), 150.0 + k);
  EXPECT_EQ(ReadAt<int32_t>(&p, 2228), 155);
  EXPECT_EQ(p.schemeColumn, 7);
  EXPECT_EQ(p.reserved2252[5], 0xAB);
}

TEST(LevelInput, ShortRowsReadTheMissingFieldsAsEmpty) {
  SKLADBA_SACHTA p;
  std::memset(static_cast<void*>(&p), 0x5A, sizeof p);
  ParseImportRowB({"2", "P1"}, p);
  EXPECT_EQ(p.kind, 2);
  EXPECT_EQ(platform::FixedTextUtf8(p.name), "P1");
  EXPECT_EQ(p.station, 0.0);
  EXPECT_EQ(p.dn, 0);
  EXPECT_EQ(p.cover, 0);
  EXPECT_EQ(platform::FixedTextUtf8(p.material), "");
  EXPECT_EQ(p.pipeWall, 0);
  EXPECT_EQ(p.reserved2252[0], 0x5A);

  // A row as it comes from the file: split at ";" first.
  std::vector<std::string> fields;
  ASSERT_TRUE(SplitNameList("0;Š7;12.5;0;279.1;0;1000;80;;84;;0;0.1;;;0;300;PVC;", fields));
  auto q = ZeroRecord<SKLADBA_SACHTA>();
  ParseImportRowB(fields, q);
  EXPECT_EQ(platform::FixedTextUtf8(q.name), "Š7");
  EXPECT_EQ(q.station, 12.5);
  EXPECT_EQ(q.outflowLevel, 279.1);
  EXPECT_EQ(q.diameter, 1000);
  EXPECT_EQ(q.cover, u'P');
  EXPECT_EQ(q.elevationLine, u'T');
  EXPECT_EQ(q.beddingThickness, 0.1);
  EXPECT_EQ(q.dn, 300);
  EXPECT_EQ(platform::FixedTextUtf8(q.material), "PVC");
  EXPECT_EQ(q.roughness, 0.0);
}

TEST(LevelInput, IntegerFieldsKeep32BitBehaviour) {
  struct Case { const char* text; int32_t i32; char16_t u16; char16_t signedByte; };
  const Case cases[] = {
      {"84", 84, 84, 84},
      {"200", 200, 200, 0xFFC8},                      // the low byte 0xC8 is negative
      {"-1", -1, 0xFFFF, 0xFFFF},
      {"65601", 65601, 0x0041, 0x0041},               // 0x10041
      {"340", 340, 340, 84},                          // 0x154: the low byte is 'T'
      {"99999999999", INT_MAX, 0xFFFF, 0xFFFF},       // beyond 32 bits: stops at the largest
      {"-99999999999", INT_MIN, 0, 0},
      {"12abc", 12, 12, 12},
      {" +7", 7, 7, 7},
      {"", 0, 0, 0},
  };
  for (const auto& c : cases) {
    std::vector<std::string> row(56);
    row[0] = row[7] = row[9] = row[16] = c.text;
    auto p = ZeroRecord<SKLADBA_SACHTA>();
    ParseImportRowB(row, p);
    EXPECT_EQ(p.kind, c.i32) << c.text;
    EXPECT_EQ(p.dn, c.i32) << c.text;
    EXPECT_EQ(p.cover, c.u16) << c.text;
    EXPECT_EQ(p.elevationLine, c.signedByte) << c.text;
  }
}

TEST(LevelInput, WaterMainRowOfAnInterchangeFile) {
  std::vector<std::string> f(53);
  for (std::size_t k = 0; k < f.size(); ++k) f[k] = std::to_string(k + 1);
  f[2] = "řad 1";
  f[3] = "12.5";
  f[7] = "90";                   // 'Z'
  f[8] = "75";                   // 'K'
  f[11] = "12345678901";         // a 64-bit integer
  f[13] = "text 408";
  f[14] = "text 888";
  f[17] = "litina";
  f[43] = "t1696";
  f[45] = "t1738";
  SKLADBA_TRASA_LUM5 p;
  std::memset(static_cast<void*>(&p), 0x5A, sizeof p);
  ParseImportRowA(f, p);

  EXPECT_EQ(ReadAt<char16_t>(&p, 0), 1);
  EXPECT_EQ(ReadAt<double>(&p, 8), 2.0);
  EXPECT_EQ(TextAt(&p, 16, 160), "řad 1");
  EXPECT_EQ(ReadAt<double>(&p, 336), 12.5);
  EXPECT_EQ(ReadAt<double>(&p, 344), 5.0);
  EXPECT_EQ(ReadAt<double>(&p, 352), 6.0);
  EXPECT_EQ(ReadAt<double>(&p, 360), 7.0);
  EXPECT_EQ(ReadAt<char16_t>(&p, 368), u'Z');
  EXPECT_EQ(ReadAt<char16_t>(&p, 370), u'K');
  EXPECT_EQ(ReadAt<double>(&p, 376), 10.0);
  EXPECT_EQ(ReadAt<double>(&p, 384), 11.0);
  EXPECT_EQ(ReadAt<int64_t>(&p, 392), 12345678901LL);
  EXPECT_EQ(ReadAt<double>(&p, 400), 13.0);
  EXPECT_EQ(TextAt(&p, 408, 240), "text 408");
  EXPECT_EQ(TextAt(&p, 888, 80), "text 888");
  EXPECT_EQ(ReadAt<char16_t>(&p, 1048), 16);
  EXPECT_EQ(ReadAt<int32_t>(&p, 1052), 17);
  EXPECT_EQ(TextAt(&p, 1056, 240), "litina");
  EXPECT_EQ(ReadAt<char16_t>(&p, 1536), 19);
  EXPECT_EQ(ReadAt<char16_t>(&p, 1538), 20);
  for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(ReadAt<double>(&p, 1544 + 8 * k), 21.0 + k);
  EXPECT_EQ(ReadAt<char16_t>(&p, 1576), 25);
  EXPECT_EQ(ReadAt<char16_t>(&p, 1578), 26);
  for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(ReadAt<int32_t>(&p, 1580 + 4 * k), static_cast<int32_t>(27 + k));
  for (std::size_t k = 0; k < 12; ++k) EXPECT_EQ(ReadAt<double>(&p, 1592 + 8 * k), 30.0 + k);
  EXPECT_EQ(ReadAt<int32_t>(&p, 1688), 42);
  EXPECT_EQ(ReadAt<int32_t>(&p, 1692), 43);
  EXPECT_EQ(TextAt(&p, 1696, 20), "t1696");
  EXPECT_EQ(ReadAt<char16_t>(&p, 1736), 45);
  EXPECT_EQ(TextAt(&p, 1738, 20), "t1738");
  EXPECT_EQ(ReadAt<int32_t>(&p, 1780), 47);
  EXPECT_EQ(ReadAt<char16_t>(&p, 1784), 48);
  EXPECT_EQ(ReadAt<char16_t>(&p, 1786), 49);
  EXPECT_EQ(ReadAt<double>(&p, 1792), 50.0);
  EXPECT_EQ(ReadAt<double>(&p, 1800), 51.0);
  EXPECT_EQ(ReadAt<double>(&p, 1808), 52.0);
  EXPECT_EQ(ReadAt<int32_t>(&p, 1836), 53);
  // The members no field fills keep their bytes.
  EXPECT_EQ(ReadAt<uint8_t>(&p, 2), 0x5A);
  EXPECT_EQ(ReadAt<uint8_t>(&p, 1816), 0x5A);
  EXPECT_EQ(ReadAt<uint8_t>(&p, 2199), 0x5A);

  struct Wide { const char* text; int64_t value; };
  for (const Wide& w : {Wide{"9223372036854775807", INT64_MAX}, Wide{"99999999999999999999", INT64_MAX},
                        Wide{"-9223372036854775808", INT64_MIN}, Wide{"-99999999999999999999", INT64_MIN},
                        Wide{"-42", -42}, Wide{"", 0}}) {
    f[11] = w.text;
    ParseImportRowA(f, p);
    EXPECT_EQ(p.value392, w.value) << w.text;
  }
}
