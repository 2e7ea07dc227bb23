// Level input: typed levels normalised into stored level texts, stored texts evaluated back into
// altitudes, the tank fields packed for the tank dialog, and rows of interchange files converted
// into records (with the C library's 32-bit integer behaviour).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LevelInput.h"
#include "app/ZelvarApp.h"
#include "platform/Text.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHost.h"

using namespace fixtures;
using testing_support::ScriptedHost;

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
