// The entity record of every scratch keyword: type, flags, length, and its fields as the
// structural reader decodes them by the documented layouts.
#include <gtest/gtest.h>

#include <functional>

#include "DwgTestSupport.h"
#include "dwg/DwgApi.h"
#include "dwg/Writer.h"

using dwgtest::Drawing;
using dwgtest::DwgFile;
using dwgtest::Entity;
using dwgtest::P;
using dwgtest::Warnings;

namespace {

struct Rec {
  int type, flags, length;
};

struct RecordCase {
  const char* name;
  std::function<void(Drawing&)> draw;
  std::vector<Rec> records;
  std::function<void(const std::vector<Entity>&)> check;
};

const double kHalf = 0.5;

const RecordCase kCases[] = {
    {"Usecka", [](Drawing& d) { P(d, {1, 3}, {2, 4}); Usecka("L", 2); }, {{1, 0x04, 42}},
     [](const auto& e) {
       EXPECT_EQ(e[0].layer, 1);
       EXPECT_EQ(e[0].num.at("x"), 1);
       EXPECT_EQ(e[0].num.at("y2"), 4);
     }},
    {"UseckaExStoresTheLowBitsOfItsColour", [](Drawing& d) { P(d, {1, 3}, {2, 4}); UseckaEx("L", 2, 300, 6); },
     {{1, 0x07, 45}},
     [](const auto& e) {
       EXPECT_EQ(e[0].colour, 44);
       EXPECT_EQ(e[0].lineType, 6);
       EXPECT_EQ(e[0].num.at("x2"), 3);
     }},
    {"Usecka3d", [](Drawing& d) { P(d, {1, 4}, {2, 5}, {3, 6}); Usecka3d("L", 2); }, {{1, 0x00, 58}},
     [](const auto& e) {
       EXPECT_EQ(e[0].num.at("z"), 3);
       EXPECT_EQ(e[0].num.at("z2"), 6);
     }},
    {"Kruznice", [](Drawing& d) { P(d, {1, 2.5}, {2}); Kruznice("L"); }, {{3, 0x00, 34}},
     [](const auto& e) { EXPECT_EQ(e[0].num.at("radius"), 2.5); }},
    {"Kruznice3dHasItsElevation", [](Drawing& d) { P(d, {1, 2.5}, {2}, {7}); Kruznice3d("L"); }, {{3, 0x04, 42}},
     [](const auto& e) {
       EXPECT_EQ(e[0].num.at("elevation"), 7);
       EXPECT_EQ(e[0].num.at("x"), 1);
     }},
    {"Oblouk", [](Drawing& d) { P(d, {0, 2, -3}, {0, 2, 0}); Oblouk("L"); }, {{8, 0x00, 50}},
     [](const auto& e) {
       EXPECT_EQ(e[0].num.at("radius"), 3);
       EXPECT_NEAR(e[0].num.at("start"), 0.785398, 1e-9);
     }},
    {"BodIsAPoint", [](Drawing& d) { P(d, {1}, {2}); Bod("L", 2); }, {{2, 0x04, 26}},
     [](const auto& e) { EXPECT_EQ(e[0].num.at("y"), 2); }},
    {"BodOfAnotherCharacterIsAPointToo", [](Drawing& d) { P(d, {1}, {2}); Bod("L", 'x'); }, {{2, 0x04, 26}},
     nullptr},
    {"Bod3d", [](Drawing& d) { P(d, {1}, {2}, {3}); Bod3d("L", 'x'); }, {{2, 0x00, 34}},
     [](const auto& e) { EXPECT_EQ(e[0].num.at("z"), 3); }},
    {"Face3d", [](Drawing& d) { P(d, {0, 1, 1, 0}, {0, 0, 1, 1}, {0, 0, 1, 2}); Face3d("L"); }, {{22, 0x00, 106}},
     [](const auto& e) { EXPECT_EQ(e[0].num.at("z4"), 2); }},
    {"Text", [](Drawing& d) { P(d, {1, 2.5}, {2, 90}); Text("L", "abc"); }, {{7, 0x00, 204}},
     [](const auto& e) {
       EXPECT_EQ(e[0].str.at("text"), "abc");
       EXPECT_NEAR(e[0].num.at("rotation"), 1.570796, 1e-9);
       EXPECT_EQ(e[0].num.at("height"), 2.5);
     }},
    {"TextV", [](Drawing& d) { P(d, {1, 2.5}, {2}); TextV("L", "v"); }, {{7, 0x00, 204}}, nullptr},
    {"TextH", [](Drawing& d) { P(d, {1, 2.5}, {2}); TextH("L", "h"); }, {{7, 0x00, 196}},
     [](const auto& e) { EXPECT_EQ(e[0].str.at("text"), "h"); }},
    {"TextEx", [](Drawing& d) { P(d, {1, 2.5}, {2, 0}); TextEx("L", "e", "S"); }, {{7, 0x00, 205}},
     [](const auto& e) { EXPECT_EQ(e[0].small.at("style"), 1); }},
    {"TextSf", [](Drawing& d) { P(d, {1, 2.5, 0.8}, {2, 0}); TextSf("L", "s", "S"); }, {{7, 0x00, 213}},
     [](const auto& e) {
       EXPECT_EQ(e[0].num.at("width"), 0.8);
       EXPECT_EQ(e[0].small.at("style"), 1);
     }},
    {"TextMb", [](Drawing& d) { P(d, {1, 3, 2.5}, {2, 4}); TextMb("L", "m"); }, {{7, 0x00, 221}},
     [](const auto& e) {
       EXPECT_EQ(e[0].small.at("halign"), 5);
       EXPECT_EQ(e[0].num.at("alignx"), 3);
       EXPECT_EQ(e[0].num.at("height"), 2.5);
     }},
    {"TextAlign", [](Drawing& d) { P(d, {1, 3, 2.5, 0.9}, {2, 4, 0}); TextAlign("L", "a", "S", 2); },
     {{7, 0x00, 230}},
     [](const auto& e) {
       EXPECT_EQ(e[0].small.at("halign"), 2);
       EXPECT_EQ(e[0].num.at("aligny"), 4);
       EXPECT_EQ(e[0].num.at("width"), 0.9);
     }},
    {"Text3d", [](Drawing& d) { P(d, {1, 2.5}, {2, 0}, {9}); Text3d("L", "3"); }, {{7, 0x04, 212}},
     [](const auto& e) { EXPECT_EQ(e[0].num.at("elevation"), 9); }},
    {"AtributIsAnAttributeDefinition", [](Drawing& d) { P(d, {1}, {2}); Atribut("L", "", "cislo"); },
     {{15, 0x00, 242}},
     [](const auto& e) {
       EXPECT_EQ(e[0].str.at("value"), "?");
       EXPECT_EQ(e[0].str.at("prompt"), "Popis");
       EXPECT_EQ(e[0].str.at("tag"), "CISLO");
       EXPECT_EQ(e[0].small.at("flags"), 9);
       EXPECT_EQ(e[0].num.at("height"), 0.2);
     }},
    {"AtributEx", [](Drawing& d) { P(d, {1}, {2}); AtributEx("L", "v", "T", "Zadej"); }, {{15, 0x00, 242}},
     [](const auto& e) { EXPECT_EQ(e[0].str.at("prompt"), "Zadej"); }},
    {"AtributKonstIsConstantAndPreset", [](Drawing& d) { P(d, {1, 2, 0.9}, {2, 0}); AtributKonst("L", "t", "v", "S"); },
     {{15, 0x00, 238}},
     [](const auto& e) {
       EXPECT_EQ(e[0].small.at("flags"), 10);
       EXPECT_EQ(e[0].str.at("prompt"), "");
       EXPECT_EQ(e[0].str.at("tag"), "T");
       EXPECT_EQ(e[0].small.at("style"), 1);
     }},
    {"AtributPresetIsPreset", [](Drawing& d) { P(d, {1, 2, 0.9}, {2, 0}); AtributPreset("L", "t", "v", "S"); },
     {{15, 0x00, 238}}, [](const auto& e) { EXPECT_EQ(e[0].small.at("flags"), 8); }},
    {"AtributVisib", [](Drawing& d) { P(d, {1, 2, 0.9}, {2, 0, 4}); AtributVisib("L", "t", "v", "Pr", "S"); },
     {{15, 0x00, 258}},
     [](const auto& e) {
       EXPECT_EQ(e[0].small.at("flags"), 4);
       EXPECT_EQ(e[0].str.at("prompt"), "Pr");
     }},
    {"BlokStoresAFlatZScale", [](Drawing& d) { P(d, {0, 2, 0.5}, {3, 2}); Blok("L", "B"); }, {{14, 0x00, 60}},
     [](const auto& e) {
       EXPECT_EQ(e[0].small.at("block"), 0);
       EXPECT_EQ(e[0].num.at("x"), 0);
       EXPECT_EQ(e[0].num.at("xscale"), 2);
       EXPECT_EQ(e[0].num.at("rotation"), 0.5);
       EXPECT_EQ(e[0].num.at("zscale"), 1);
     }},
    {"BlokAtrWithItsValuesPointsBackAtTheInsert",
     [](Drawing& d) {
       P(d, {5, 1, 0}, {6, 1});
       BlokAtr("L", "b");
       HodnotaAtr("cislo", "42");
       HodnotaAtr("nazev", "Š1");
       KonecHodnotAtr("B");
     },
     {{14, 0x80, 28}, {16, 0x00, 219}, {16, 0x00, 219}, {17, 0x00, 14}},
     [](const auto& e) {
       EXPECT_EQ(e[1].str.at("tag"), "CISLO");
       EXPECT_EQ(e[1].str.at("value"), "42");
       EXPECT_EQ(e[1].num.at("height"), 5);
       EXPECT_EQ(e[3].num.at("owner"), e[0].pos);
     }},
    {"HodnotaAtrPreset",
     [](Drawing& d) {
       P(d, {5, 1, 0}, {6, 1});
       BlokAtr("L", "B");
       P(d, {1, 2}, {3, 0.9});
       HodnotaAtrPreset("t", "v");
       KonecHodnotAtrPreset("B");
     },
     {{14, 0x80, 28}, {16, 0x00, 228}, {17, 0x00, 14}},
     [](const auto& e) {
       EXPECT_EQ(e[1].small.at("flags"), 8);
       EXPECT_EQ(e[1].num.at("width"), 0.9);
       EXPECT_EQ(e[1].small.at("style"), 1);
     }},
    {"KrivkaOrthoIsAPolylineInSinglePrecision",
     [](Drawing& d) { P(d, {0.1, 1, 2}, {0, 1, 0}); KrivkaOrtho("L", &kHalf, 3); },
     {{19, 0x80, 26}, {20, 0x00, 26}, {20, 0x00, 26}, {20, 0x00, 26}, {17, 0x00, 14}},
     [](const auto& e) {
       EXPECT_EQ(e[0].num.at("sw"), 0.5);
       EXPECT_EQ(e[1].num.at("x"), static_cast<double>(0.1f));
       EXPECT_EQ(e[4].num.at("owner"), e[0].pos);
     }},
    {"KrivkaOrthoWithoutPoints", [](Drawing&) { KrivkaOrtho("L", &kHalf, 0); }, {{19, 0x80, 26}, {17, 0x00, 14}},
     [](const auto& e) { EXPECT_EQ(e[1].num.at("owner"), 1743); }},
    {"KrivkaArcIsAPolylineWithTwoBulgedVertices",
     [](Drawing& d) { P(d, {10, 7, 13}, {5, 5, 5}); KrivkaArc("L", &kHalf); },
     {{19, 0x80, 10}, {20, 0x00, 50}, {20, 0x00, 50}, {17, 0x00, 14}},
     [](const auto& e) {
       EXPECT_EQ(e[1].num.at("x"), 7);
       EXPECT_EQ(e[2].num.at("x"), 13);
       EXPECT_EQ(e[1].num.at("bulge"), 1);
       EXPECT_EQ(e[2].num.at("sw"), 0.5);
       EXPECT_EQ(e[3].num.at("owner"), e[0].pos);
     }},
    {"DeskaOfFourPoints", [](Drawing& d) { P(d, {0, 1, 0, 1}, {0, 0, 1, 1}); Deska("L", 4); }, {{11, 0x00, 74}},
     [](const auto& e) { EXPECT_EQ(e[0].num.at("x4"), 1); }},
    {"DeskaOfThreePointsRepeatsTheThird", [](Drawing& d) { P(d, {0, 1, 0}, {0, 0, 1}); Deska("L", 3); },
     {{11, 0x00, 74}},
     [](const auto& e) {
       EXPECT_EQ(e[0].num.at("x4"), 0);
       EXPECT_EQ(e[0].num.at("y4"), 1);
     }},
    {"DeskaExHasItsColour", [](Drawing& d) { P(d, {0, 1, 0, 1}, {0, 0, 1, 1}); DeskaEx("L", 4, 5); },
     {{11, 0x01, 75}}, [](const auto& e) { EXPECT_EQ(e[0].colour, 5); }},
    {"DeskaWithoutPointsIsNotWritten", [](Drawing&) { Deska("L", 0); }, {}, nullptr},
};

class Records : public ::testing::TestWithParam<RecordCase> {};

TEST_P(Records, HaveTheirDocumentedLayout) {
  Drawing d;
  ASSERT_EQ(d.Open(), 1);
  Hladina("L", 64, 7, 0);
  TextovyStyl("S", "txt");
  GetParam().draw(d);
  ASSERT_EQ(d.Close(), 1) << ::testing::PrintToString(Warnings::Texts());
  const DwgFile f = dwgtest::ReadDwg(d.Bytes());
  ASSERT_TRUE(f.problems.empty()) << dwgtest::Problems(f);
  const auto& recs = GetParam().records;
  ASSERT_EQ(f.entities.size(), recs.size());
  for (std::size_t i = 0; i < recs.size(); ++i) {
    EXPECT_EQ(f.entities[i].type, recs[i].type) << i;
    EXPECT_EQ(f.entities[i].flags, recs[i].flags) << i;
    EXPECT_EQ(f.entities[i].length, recs[i].length) << i;
  }
  if (GetParam().check) GetParam().check(f.entities);
  // A record inside a block definition is byte for byte the record at the top level.
  Drawing b;
  ASSERT_EQ(b.Open(), 1);
  Hladina("L", 64, 7, 0);
  TextovyStyl("S", "txt");
  b.X[0] = b.Y[0] = 0;
  ZacatekBloku("B");
  GetParam().draw(b);
  KonecBloku();
  ASSERT_EQ(b.Close(), 1);
  const DwgFile g = dwgtest::ReadDwg(b.Bytes());
  ASSERT_TRUE(g.problems.empty()) << dwgtest::Problems(g);
  ASSERT_EQ(g.blockEntities.size(), recs.size() + 2);
  for (std::size_t i = 0; i < recs.size(); ++i) {
    const Entity& top = f.entities[i];
    const Entity& in = g.blockEntities[i + 1];
    EXPECT_EQ(in.length, top.length);
    auto a = in.num, t = top.num;
    a.erase("owner"), t.erase("owner");  // positions differ
    EXPECT_EQ(a, t) << i;
    EXPECT_EQ(in.str, top.str) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Keywords, Records, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A preset attribute value names style 1, the first declared style, as the record table gives
// it, also in a drawing that declares none.
TEST(Records, APresetValueNamesTheFirstStyleAlsoWithoutStyles) {
  Drawing d;
  ASSERT_EQ(d.Open(), 1);
  ZacatekBloku("S1");
  KonecBloku();
  P(d, {5, 1, 0}, {6, 1});
  BlokAtr("0", "S1");
  P(d, {1, 2}, {3, 0.9});
  HodnotaAtrPreset("t", "v");
  KonecHodnotAtrPreset("S1");
  ASSERT_EQ(d.Close(), 1);
  const DwgFile f = dwgtest::ReadDwg(d.Bytes());
  ASSERT_TRUE(f.problems.empty()) << dwgtest::Problems(f);
  ASSERT_EQ(f.entities.size(), 3u);
  EXPECT_EQ(f.entities[1].small.at("style"), 1);
}

TEST(Polylines, TheEndPointsBackAtItsHeadAlsoPastTheFirst64Kilobytes) {
  Drawing d;
  ASSERT_EQ(d.Open(), 1);
  d.X[0] = 1, d.Y[0] = 1, d.X[1] = 2;
  for (int i = 0; i < 2000; ++i) Kruznice("0");  // 68,000 bytes of circles
  d.X[0] = 0, d.X[1] = 1, d.Y[0] = d.Y[1] = 0;
  KrivkaOrtho("0", &kHalf, 2);
  ASSERT_EQ(d.Close(), 1);
  const DwgFile f = dwgtest::ReadDwg(d.Bytes());
  ASSERT_TRUE(f.problems.empty()) << dwgtest::Problems(f);
  const Entity& head = f.entities[2000];
  ASSERT_EQ(head.type, 19);
  EXPECT_GT(head.pos, 65536u);
  EXPECT_EQ(f.entities.back().num.at("owner"), head.pos);
}

}  // namespace
