// Block definitions, the table limits, the template files, the target file and write failures.
#include <gtest/gtest.h>

#include <cstdio>

#include <sys/stat.h>

#include <unistd.h>

#include <cstring>
#include <functional>
#include <filesystem>

#include "DwgTestSupport.h"
#include "dwg/DwgApi.h"
#include "dwg/Scratch.h"
#include "dwg/Writer.h"

using dwgtest::Drawing;
using dwgtest::DwgFile;
using dwgtest::Entity;
using dwgtest::Warnings;
namespace fs = std::filesystem;

namespace {

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::vector<std::string> Types(const std::vector<Entity>& es) {
  std::vector<std::string> out;
  for (const Entity& e : es) out.push_back(std::to_string(e.type) + (e.type == 12 ? ":" + e.str.at("name") : ""));
  return out;
}

TEST(Blocks, AreWrittenInTheOrderOfTheirStartsWithTheirOffsets) {
  Drawing d;
  ASSERT_EQ(d.Open(), 1);
  d.X[0] = 5, d.Y[0] = 6, d.X[1] = 1;
  ZacatekBloku("vnejsi");
  Kruznice("0");                // outer
  ZacatekBloku("VNITRNI");      // nested in the outer block
  Kruznice("0");
  Kruznice("0");
  KonecBloku();
  d.X[1] = 2;
  Kruznice("0");                // outer again, after the nested block
  KonecBloku();
  Kruznice("0");                // top level
  d.X[0] = 1, d.Y[0] = 2, d.X[1] = 1, d.Y[1] = 1, d.X[2] = 0;
  Blok("0", "vnitrni");
  Blok("0", "VNEJSI");
  ASSERT_EQ(d.Close(), 1);
  const DwgFile f = dwgtest::ReadDwg(d.Bytes());
  ASSERT_TRUE(f.problems.empty()) << dwgtest::Problems(f);
  EXPECT_EQ(Types(f.entities), (std::vector<std::string>{"3", "14", "14"}));
  EXPECT_EQ(f.entities[1].small.at("block"), 1);
  EXPECT_EQ(f.entities[2].small.at("block"), 0);
  EXPECT_EQ(Types(f.blockEntities),
            (std::vector<std::string>{"12:VNEJSI", "3", "3", "13", "12:VNITRNI", "3", "3", "13"}));
  EXPECT_EQ(f.blockEntities[2].num.at("radius"), 2);  // the outer block's record after the nested one
  EXPECT_EQ(f.blockEntities[0].num.at("x"), 5);
  ASSERT_EQ(f.blocks.size(), 2u);
  EXPECT_EQ(f.blocks[0].name, "VNEJSI");
  EXPECT_EQ(f.blocks[0].flags, 0x42);
  EXPECT_EQ(U32(f.blocks[0].bytes, 35), 0x40000000u);
  EXPECT_EQ(U32(f.blocks[1].bytes, 35), 0x40000000u + 60 + 34 + 34 + 10);
  EXPECT_EQ(f.blocksSizeField, 0x40000000u + 138 + 138);
}

TEST(Blocks, ANameBeginningWithAStarIsListedAsStarD) {
  Drawing d;
  ASSERT_EQ(d.Open(), 1);
  ZacatekBloku("*U12");
  KonecBloku();
  ASSERT_EQ(d.Close(), 1);
  const DwgFile f = dwgtest::ReadDwg(d.Bytes());
  ASSERT_TRUE(f.problems.empty()) << dwgtest::Problems(f);
  ASSERT_EQ(f.blocks.size(), 1u);
  EXPECT_EQ(f.blocks[0].name, "*D");
  EXPECT_EQ(f.blocks[0].flags, 0x41);
  ASSERT_EQ(f.blockEntities.size(), 2u);
  EXPECT_EQ(f.blockEntities[0].flags, 0x00);
  EXPECT_EQ(f.blockEntities[0].opts, 4);
  EXPECT_EQ(f.blockEntities[0].str.at("name"), "*U12");
}

TEST(Blocks, ABlockLeftOpenEndsAtTheEndOfTheFile) {
  Drawing d;
  ASSERT_EQ(d.CloseWithScratch("kruznice;0;1;1;1;\nzacatek_bloku;A;0;0;\nkruznice;0;1;1;2;\n"
                               "zacatek_bloku;B;0;0;\nkruznice;0;1;1;3;\n"),
            1);
  const DwgFile f = dwgtest::ReadDwg(d.Bytes());
  ASSERT_TRUE(f.problems.empty()) << dwgtest::Problems(f);
  EXPECT_EQ(Types(f.entities), std::vector<std::string>{"3"});
  EXPECT_EQ(Types(f.blockEntities), (std::vector<std::string>{"12:A", "3", "13", "12:B", "3", "13"}));
}

TEST(Blocks, AnEndWithoutABlockIsIgnored) {
  Drawing d;
  ASSERT_EQ(d.CloseWithScratch("konec_bloku;\nkruznice;0;1;1;1;\n"), 1);
  const DwgFile f = dwgtest::ReadDwg(d.Bytes());
  ASSERT_TRUE(f.problems.empty()) << dwgtest::Problems(f);
  EXPECT_EQ(Types(f.entities), std::vector<std::string>{"3"});
}

TEST(Blocks, AnInsertOfAnUndefinedBlockGetsAnEmptyBlockAndAMessage) {
  Drawing d;
  ASSERT_EQ(d.Open(), 1);
  d.X[1] = d.Y[1] = 1;
  ZacatekBloku("ZNAMY");
  KonecBloku();
  Blok("0", "neznamy");
  BlokAtr("0", "NEZNAMY");
  KonecHodnotAtr("NEZNAMY");
  ASSERT_EQ(d.Close(), 1);
  EXPECT_EQ(Warnings::Texts(), std::vector<std::string>{"Nenalezl jsem blok NEZNAMY!"});
  const DwgFile f = dwgtest::ReadDwg(d.Bytes());
  ASSERT_TRUE(f.problems.empty()) << dwgtest::Problems(f);
  ASSERT_EQ(f.blocks.size(), 2u);
  EXPECT_EQ(f.blocks[1].name, "NEZNAMY");
  EXPECT_EQ(f.entities[0].small.at("block"), 1);
  EXPECT_EQ(f.entities[1].small.at("block"), 1);
}

// An insert finds its block by the name upper-cased; an insert with attributes by the name as
// written, and one that finds none says so and takes the block of the previous such insert.
TEST(Blocks, AnInsertWithAttributesFindsItsBlockByTheNameAsWritten) {
  Drawing d;
  ASSERT_EQ(d.Open(), 1);
  d.X[1] = d.Y[1] = 1;
  ZacatekBloku("PRVNI");
  KonecBloku();
  ZacatekBloku("druhy");  // stored upper-cased: "DRUHY"
  KonecBloku();
  Blok("0", "druhy");
  BlokAtr("0", "DRUHY");
  KonecHodnotAtr("DRUHY");
  BlokAtr("0", "druhy");
  KonecHodnotAtr("druhy");
  ASSERT_EQ(d.Close(), 1);
  EXPECT_EQ(Warnings::Texts(), std::vector<std::string>{"Nenalezl jsem blok druhy!"});
  const DwgFile f = dwgtest::ReadDwg(d.Bytes());
  ASSERT_TRUE(f.problems.empty()) << dwgtest::Problems(f);
  ASSERT_EQ(f.entities.size(), 5u);
  EXPECT_EQ(f.entities[0].small.at("block"), 1);
  EXPECT_EQ(f.entities[1].small.at("block"), 1);
  EXPECT_EQ(f.entities[3].small.at("block"), 1);  // the previous insert's block
}

TEST(Blocks, NineHundredNinetyNineBlocksAreWritten) {
  Drawing d;
  std::string scratch;
  for (int i = 0; i < 999; ++i)
    scratch += "zacatek_bloku;B" + std::to_string(i) + ";0;0;\nkruznice;0;1;1;1;\nkonec_bloku;\n";
  scratch += "blok;0;B998;1;1;1;1;0;\n";
  ASSERT_EQ(d.CloseWithScratch(scratch), 1);
  const DwgFile f = dwgtest::ReadDwg(d.Bytes());
  ASSERT_TRUE(f.problems.empty()) << dwgtest::Problems(f);
  EXPECT_EQ(f.blocks.size(), 999u);
  EXPECT_EQ(f.blockEntities.size(), 999u * 3);
  EXPECT_EQ(f.entities[0].small.at("block"), 998);
}

struct LimitCase {
  const char* name;
  int limit;                             // the first count refused
  std::function<std::string(int)> item;  // scratch lines of the i-th table entry
  std::string message;
  // LibreDWG reads the largest drawing too (32,767 blocks would take it minutes: the reading of
  // more than a thousand blocks is checked by LibreDwgTest).
  bool readBack = true;
};

std::string Repeat(int n, const std::function<std::string(int)>& item) {
  std::string s;
  for (int i = 0; i < n; ++i) s += item(i);
  return s;
}

class Limits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(Limits, StopTheWriterWithTheirMessage) {
  Drawing d;
  testing_support::WriteFileBytes(d.Path("out.dwg"), "previous");
  EXPECT_EQ(d.CloseWithScratch(Repeat(GetParam().limit, GetParam().item)), 0);
  EXPECT_EQ(Warnings::Texts(), std::vector<std::string>{GetParam().message});
  EXPECT_EQ(d.Bytes(), "previous");
}

TEST_P(Limits, OneLessIsWritten) {
  Drawing d;
  d.keepForLibreDwg = GetParam().readBack;
  EXPECT_EQ(d.CloseWithScratch(Repeat(GetParam().limit - 1, GetParam().item)), 1)
      << ::testing::PrintToString(Warnings::Texts());
  const DwgFile f = dwgtest::ReadDwg(d.Bytes());
  EXPECT_TRUE(f.problems.empty()) << dwgtest::Problems(f);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, Limits,
    ::testing::Values(
        LimitCase{"Layers", 100, [](int i) { return "hladina;L" + std::to_string(i) + ";64;7;0;\n"; },
                  "Překročen max. počet hladin"},
        LimitCase{"Styles", 21, [](int i) { return "textovy_styl;S" + std::to_string(i) + ";txt;\n"; },
                  "Překročen max. počet txt stylů"},
        LimitCase{"Blocks", 32768,
                  [](int i) { return "zacatek_bloku;B" + std::to_string(i) + ";0;0;\nkonec_bloku;\n"; },
                  "Překročen max. počet bloků", false},
        // One block of texts whose definitions would pass 16 MiB: 70 + 82,241 x 204 bytes.
        LimitCase{"BlockBytes", 82241,
                  [](int i) { return std::string(i == 0 ? "zacatek_bloku;B;0;0;\n" : "") + "text;0;1;2;2.5;0;T;\n"; },
                  "Překročena max. velikost definic bloků (16 MiB)", false},
        LimitCase{"Nesting", 20, [](int i) { return "zacatek_bloku;N" + std::to_string(i) + ";0;0;\n"; },
                  "Překročena max. hloubka vnoření bloků (19)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Templates, AMissingOrShortTemplateStopsTheWriter) {
  for (const char* name : {"KOTYSTYL.INI", "HLAVICKA.INI", "TEXTSTYL.INI", "LINETYPE.INI", "VYREZY.INI"}) {
    {
      Drawing d;
      fs::remove(d.Path(name));
      ASSERT_EQ(d.Open(), 1);
      EXPECT_EQ(d.Close(), 0);
      EXPECT_EQ(Warnings::Texts(), std::vector<std::string>{std::string("Nenalezl jsem ") + name + "!"});
      EXPECT_FALSE(fs::exists(d.Path("out.dwg")));
    }
    {
      Drawing d;
      std::string bytes = testing_support::ReadFileBytes(d.Path(name));
      bytes.pop_back();
      testing_support::WriteFileBytes(d.Path(name), bytes);
      ASSERT_EQ(d.Open(), 1);
      EXPECT_EQ(d.Close(), 0);
      EXPECT_EQ(Warnings::Texts(), std::vector<std::string>{std::string("Chyba čtení ") + name + "!"});
    }
  }
}

TEST(Target, AnEmptyTargetGetsATimeStampedNameInTheDrawingFolder) {
  Drawing d;
  ASSERT_EQ(d.Open(), 1);
  char target[520];
  std::memset(target, 'x', sizeof target);
  target[0] = '\0';
  ASSERT_EQ(ZavriCRT(target), 1);
  const std::string chosen = target;
  ASSERT_EQ(chosen.size(), d.folder().size() + 1 + 18);
  EXPECT_EQ(chosen.substr(0, d.folder().size() + 1), d.folder() + "/");
  const std::string name = chosen.substr(d.folder().size() + 1);
  EXPECT_EQ(name.substr(14), ".dwg");
  EXPECT_EQ(name.find_first_not_of("0123456789"), 14u);
  EXPECT_TRUE(dwgtest::ReadDwg(testing_support::ReadFileBytes(chosen)).problems.empty());
  dwgtest::CollectForLibreDwg(chosen, d.ScratchPath());
  EXPECT_EQ(target[chosen.size() + 1], 'x');  // nothing written past the name
}

TEST(Target, AChosenNameTooLongForTheBufferIsRefused) {
  Drawing d;
  // A scratch path of 515 bytes whose folder leaves no room for the time-stamped name.
  std::string folder = d.folder() + "/" + std::string(200, 'a');
  fs::create_directories(folder);
  folder += "/" + std::string(200, 'b');
  fs::create_directories(folder);
  folder += "/" + std::string(512 - folder.size(), 'c');
  fs::create_directories(folder);
  for (const auto& e : fs::directory_iterator(d.folder()))
    if (e.path().extension() == ".INI") fs::copy_file(e.path(), fs::path(folder) / e.path().filename());
  const std::string scratch = folder + "/t";
  ASSERT_EQ(scratch.size(), 515u);
  ASSERT_EQ(Hlavicka(scratch.c_str(), d.X, d.Y, d.Z), 1);
  char target[516];
  std::memset(target, 'x', sizeof target);
  target[0] = '\0';
  EXPECT_EQ(ZavriCRT(target), 0);
  ASSERT_EQ(Warnings::Texts().size(), 1u);
  EXPECT_EQ(Warnings::Texts()[0].rfind("Soubor\n", 0), 0u);
  EXPECT_EQ(target[0], '\0');
  EXPECT_EQ(target[1], 'x');
}

TEST(Target, ATargetThatCannotBeCreatedSaysSo) {
  Drawing d;
  ASSERT_EQ(d.Open(), 1);
  const std::string path = d.folder() + "/chybi/vykres.dwg";
  char target[520];
  std::snprintf(target, sizeof target, "%s", path.c_str());
  EXPECT_EQ(ZavriCRT(target), 0);
  EXPECT_EQ(Warnings::Texts(), std::vector<std::string>{"Soubor\n" + path + "\nnejde otevřít pro zápis."});
}

TEST(Target, AReadOnlyTargetIsRefusedAndALinkIsWrittenThrough) {
  Drawing d;
  const std::string locked = d.Path("zamceny.dwg");
  testing_support::WriteFileBytes(locked, "puvodni");
  ::chmod(locked.c_str(), 0444);
  ASSERT_EQ(d.Open(), 1);
  EXPECT_EQ(d.Close("zamceny.dwg"), 0);
  EXPECT_EQ(Warnings::Texts(), std::vector<std::string>{"Soubor\n" + locked + "\nnejde otevřít pro zápis."});
  EXPECT_EQ(d.Bytes("zamceny.dwg"), "puvodni");

  fs::create_directory(d.Path("vykresy"));
  fs::create_symlink("vykresy/profil.dwg", d.Path("odkaz.dwg"));
  ASSERT_EQ(d.Open(), 1);
  d.X[1] = 1;
  Kruznice("0");
  ASSERT_EQ(d.Close("odkaz.dwg"), 1);
  EXPECT_TRUE(fs::is_symlink(d.Path("odkaz.dwg")));
  EXPECT_TRUE(dwgtest::ReadDwg(d.Bytes("vykresy/profil.dwg")).problems.empty());
}

TEST(Target, AWindows1250PathIsAFileNameInUtf8) {
  Drawing d;
  ASSERT_EQ(d.Open(), 1);
  char target[520];
  // "výkres.dwg" in Windows-1250.
  std::snprintf(target, sizeof target, "%s/v\xFDkres.dwg", d.folder().c_str());
  ASSERT_EQ(ZavriCRT(target), 1);
  EXPECT_TRUE(fs::exists(d.folder() + "/výkres.dwg"));
  dwgtest::CollectForLibreDwg(d.folder() + "/výkres.dwg", d.ScratchPath());
}

TEST(Target, AScratchFolderInWindows1250GivesTheChosenNameInWindows1250) {
  Drawing d;
  const std::string folder = d.folder() + "/Výkresy";
  fs::create_directories(folder);
  for (const auto& e : fs::directory_iterator(d.folder()))
    if (e.path().extension() == ".INI") fs::copy_file(e.path(), fs::path(folder) / e.path().filename());
  const std::string scratch1250 = d.folder() + "/V\xFDkresy/trx_5.crt";
  ASSERT_EQ(Hlavicka(scratch1250.c_str(), d.X, d.Y, d.Z), 1);
  EXPECT_TRUE(fs::exists(folder + "/trx_5.crt"));
  char target[520] = "";
  ASSERT_EQ(ZavriCRT(target), 1) << ::testing::PrintToString(Warnings::Texts());
  const std::string chosen = target;
  EXPECT_EQ(chosen.rfind(d.folder() + "/V\xFDkresy/", 0), 0u);
  EXPECT_TRUE(fs::exists(folder + "/" + chosen.substr(chosen.size() - 18)));
  dwgtest::CollectForLibreDwg(folder + "/" + chosen.substr(chosen.size() - 18), folder + "/trx_5.crt");
}

TEST(Target, TheScratchFileStaysAndNoTemporaryFileIsLeft) {
  Drawing d;
  ASSERT_EQ(d.Open(), 1);
  d.X[1] = 1;
  Kruznice("0");
  ASSERT_EQ(d.Close(), 1);
  EXPECT_EQ(d.Lines().size(), 1u);
  int files = 0;
  for (const auto& e : fs::directory_iterator(d.folder())) files += e.path().extension() != ".INI";
  EXPECT_EQ(files, 2);  // the scratch file and the drawing
}

TEST(Target, ARelativeScratchPathUsesTheCurrentFolder) {
  Drawing d;
  const fs::path old = fs::current_path();
  fs::current_path(d.folder());
  ASSERT_EQ(Hlavicka("trx_5.crt", d.X, d.Y, d.Z), 1);
  char target[520] = "";
  const int result = ZavriCRT(target);
  fs::current_path(old);
  EXPECT_EQ(result, 1) << ::testing::PrintToString(Warnings::Texts());
  EXPECT_EQ(std::strlen(target), 18u);
  EXPECT_TRUE(fs::exists(d.Path(target)));
  dwgtest::CollectForLibreDwg(d.Path(target), d.Path("trx_5.crt"));
}

// A drawing with a record of every failing kind, and where its records start.
struct Failure {
  const char* what;
  std::function<void(Drawing&)> draw;
  std::string message;
};

const double kWidth = 0.5;

class WriteFailures : public ::testing::TestWithParam<Failure> {};

TEST_P(WriteFailures, ReturnZeroWithTheirMessageAndKeepThePreviousFile) {
  // First the drawing without failures, to find where its last record ends.
  Drawing d;
  ASSERT_EQ(d.Open(), 1);
  d.X[1] = 1;
  Kruznice("0");  // 34 bytes at 1743
  GetParam().draw(d);
  ASSERT_EQ(d.Close("good.dwg"), 1);
  const DwgFile good = dwgtest::ReadDwg(d.Bytes("good.dwg"));
  ASSERT_TRUE(good.problems.empty()) << dwgtest::Problems(good);
  // Then the same drawing, whose output fails in the first record that GetParam() drew.
  const std::string target = d.Path("out.dwg");
  testing_support::WriteFileBytes(target, "previous");
  std::uint32_t failAt = 1743 + 34 + 3;
  if (std::string(GetParam().what) == "header") failAt = 100;
  if (std::string(GetParam().what) == "blocktable") failAt = good.tables.at("BLOCK").start + 3;
  if (std::string(GetParam().what) == "layer") failAt = good.tables.at("LAYER").start + 41 + 3;
  if (std::string(GetParam().what) == "trailer") failAt = good.auxStart + 3;
  if (std::string(GetParam().what) == "blockdef") failAt = good.blocksStart + 3;
  ASSERT_EQ(d.Open(), 1);
  d.X[1] = 1;
  Kruznice("0");
  GetParam().draw(d);
  Warnings::Clear();
  dwg::testing::FailOutputAfter(failAt);
  const int result = d.Close();
  dwg::testing::FailOutputAfter(-1);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Warnings::Texts(), std::vector<std::string>{GetParam().message});
  EXPECT_EQ(d.Bytes(), "previous");
  int files = 0;
  for (const auto& e : fs::directory_iterator(d.folder())) files += e.path().extension() != ".INI";
  EXPECT_EQ(files, 3);  // scratch, good.dwg, out.dwg: no temporary file left
}

INSTANTIATE_TEST_SUITE_P(
    Records, WriteFailures,
    ::testing::Values(
        Failure{"header", [](Drawing&) {}, "Chyba zápisu h DWG !"},
        Failure{"line", [](Drawing& d) { d.X[1] = 1; Usecka("0", 2); }, "Chyba zápisu těla úsečky !"},
        Failure{"arc", [](Drawing& d) { d.X[2] = 1; Oblouk("0"); }, "Chyba zápisu těla oblouku !"},
        Failure{"text", [](Drawing&) { TextSf("0", "t", "S"); }, "Chyba zápisu těla textu_sf !"},
        Failure{"attribute", [](Drawing&) { Atribut("0", "v", "T"); }, "Chyba zápisu těla atributu !"},
        Failure{"insert", [](Drawing&) { Blok("0", "X"); ZacatekBloku("X"); KonecBloku(); }, "Chyba zápisu bloku !"},
        Failure{"polyline", [](Drawing&) { KrivkaOrtho("0", &kWidth, 2); }, "Chyba zápisu těla polycary1 !"},
        Failure{"solid", [](Drawing&) { Deska("0", 4); }, "Chyba zápisu hlavičky desky !"},
        Failure{"blocktable", [](Drawing&) { ZacatekBloku("B"); KonecBloku(); }, "Chyba zápisu deklarace bloku !"},
        Failure{"blockdef", [](Drawing&) { ZacatekBloku("B"); KonecBloku(); }, "Chyba zápisu def bloku"},
        Failure{"layer", [](Drawing&) { Hladina("L", 64, 7, 0); }, "Chyba zápisu hladiny !"},
        Failure{"trailer", [](Drawing&) {}, "Chyba zápisu fat"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ScratchFailures, ALostScratchLineFailsTheDrawing) {
  Drawing d;
  ASSERT_EQ(d.Open(), 1);
  dwg::testing::FailScratchWrites(true);
  d.X[1] = 1;
  EXPECT_LT(Kruznice("0"), 0);
  dwg::testing::FailScratchWrites(false);
  EXPECT_EQ(d.Close(), 0);
  EXPECT_EQ(Warnings::Texts(), std::vector<std::string>{"Chyba zápisu CRT!"});
  EXPECT_FALSE(fs::exists(d.Path("out.dwg")));
}

// A scratch file the disk does not take: the calls whose lines reach it fail, and so does the
// drawing.
TEST(ScratchFailures, AScratchFileOnAFullDiskFailsTheDrawing) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  Drawing d;
  ASSERT_EQ(Hlavicka("/dev/full", d.X, d.Y, d.Z), 1);
  d.X[1] = 1;
  int failed = 0;
  for (int i = 0; i < 5000; ++i) failed += Kruznice("0") < 0 ? 1 : 0;  // more than one piece of lines
  EXPECT_GT(failed, 0);
  char target[520] = {};
  std::snprintf(target, sizeof target, "%s", d.Path("out.dwg").c_str());
  EXPECT_EQ(ZavriCRT(target), 0);
  EXPECT_EQ(Warnings::Texts(), std::vector<std::string>{"Chyba zápisu CRT!"});
  EXPECT_FALSE(fs::exists(d.Path("out.dwg")));
}

}  // namespace
