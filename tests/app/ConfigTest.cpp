// The three configuration files: exact layouts, defaults, the checks after reading, short and
// long files laid over the defaults, and the first start with none of them.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <limits>

#include "app/ZelvarApp.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "support/ScriptedHost.h"

using testing_support::ReadFileBytes;
using testing_support::ScriptedHost;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

// Little-endian field writers for building file images by hand.
void PutI32(std::string& b, std::size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
}
void PutF64(std::string& b, std::size_t at, double v) {
  uint64_t u;
  std::memcpy(&u, &v, 8);
  for (int i = 0; i < 8; ++i) b[at + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}
int32_t GetI32(const std::string& b, std::size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
  return static_cast<int32_t>(v);
}
double GetF64(const std::string& b, std::size_t at) {
  uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= static_cast<uint64_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
  double v;
  std::memcpy(&v, &u, 8);
  return v;
}

// Starts from a program folder in a temporary folder.
class ConfigFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetProgramFolder(folder.path());
    theApp.m_programFolder = folder.path();
    host.documents = docs.path();
  }
  void TearDown() override { platform::SetProgramFolder(""); }

  // A program.cfg with every byte of the defaults a test does not set to zero.
  std::string ProgramFile() { return std::string(4240, '\0'); }

  TempFolder folder;
  TempFolder docs;
  ScriptedHost host;
};

TEST_F(ConfigFiles, ProgramBlockChecksAfterReading) {
  struct Case {
    const char* what;
    std::size_t offset;
    bool isDouble;
    double written;
    double expected;
  };
  const Case cases[] = {
      {"limit velocity 0 -> 5", 2200, true, 0.0, 5.0},
      {"limit velocity infinite -> 5", 2200, true, std::numeric_limits<double>::infinity(), 5.0},
      {"low text height not a number -> 2.5", 8, true, std::numeric_limits<double>::quiet_NaN(), 2.5},
      {"3D rotation infinite -> 0", 3824, true, -std::numeric_limits<double>::infinity(), 0.0},
      {"3D text height 0 -> 1", 3792, true, 0.0, 1.0},
      {"3D text height negative -> 1", 3792, true, -2.0, 1.0},
      {"3D text height 150 -> 1", 3792, true, 150.0, 1.0},
      {"3D text height 100 stays", 3792, true, 100.0, 100.0},
      {"picking target 0 -> 12", 3832, false, 0, 12},
      {"picking target 101 -> 12", 3832, false, 101, 12},
      {"picking target 100 stays", 3832, false, 100, 100},
      {"heading X 0 stays 0", 3852, false, 0, 0},
      {"heading X 10001 -> 0", 3852, false, 10001, 0},
      {"heading Y 0 -> 200", 3856, false, 0, 200},
      {"heading Y 10000 stays", 3856, false, 10000, 10000},
      {"thick wall 2 -> 0", 3836, false, 2, 0},
      {"scheme cell height 0 -> 32", 184, false, 0, 32},
  };
  for (const auto& c : cases) {
    std::string file = ProgramFile();
    PutI32(file, 2152, 2);    // format "other", so the height keeps what the file says
    PutI32(file, 2156, 300);
    if (c.isDouble) PutF64(file, c.offset, c.written);
    else PutI32(file, c.offset, static_cast<int32_t>(c.written));
    WriteFileBytes(folder / "program.cfg", file);
    theApp.LoadConfig();
    std::string image(reinterpret_cast<const char*>(&theApp.m_programParams), sizeof(ProgramParams));
    const double got = c.isDouble ? GetF64(image, c.offset) : GetI32(image, c.offset);
    EXPECT_EQ(got, c.expected) << c.what;
  }
}

TEST_F(ConfigFiles, SheetFormatForcesItsHeight) {
  struct Case { int format, height, expected; };
  for (const auto& c : {Case{1, 297, 420}, Case{0, 420, 297}, Case{2, 150, 210}, Case{2, 600, 600}}) {
    std::string file = ProgramFile();
    PutI32(file, 2152, c.format);
    PutI32(file, 2156, c.height);
    WriteFileBytes(folder / "program.cfg", file);
    theApp.LoadConfig();
    EXPECT_EQ(theApp.m_programParams.m_sheetHeight, c.expected) << "format " << c.format << " height " << c.height;
  }
}

TEST_F(ConfigFiles, ShortFileReplacesOnlyItsLeadingFields) {
  std::string file(24, '\0');
  PutF64(file, 0, 5.0);
  PutF64(file, 8, 3.0);
  PutF64(file, 16, 0.7);
  WriteFileBytes(folder / "program.cfg", file);
  WriteFileBytes(folder / "profil.cfg", std::string(552, '\0'));
  theApp.LoadConfig();
  EXPECT_EQ(theApp.m_programParams.m_tallTextHeight, 5.0);
  EXPECT_EQ(theApp.m_programParams.m_lowTextHeight, 3.0);
  EXPECT_EQ(theApp.m_programParams.m_textWidthFactor, 0.7);
  EXPECT_EQ(platform::FixedTextUtf8(theApp.m_programParams.m_fontFile), "romans.shx");
  EXPECT_EQ(theApp.m_programParams.m_limitVelocity, 5.0);
  EXPECT_EQ(theApp.m_programParams.m_autosaveMinutes, 5);
  EXPECT_EQ(theApp.m_programParams.m_pickTargetSize, 12);  // the checks ran
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(ConfigFiles, LongFileContributesOnlyItsFirstBytes) {
  std::string file(832 + 100, '\x7F');
  PutI32(file, 436, 35);
  WriteFileBytes(folder / "okna.cfg", file);
  theApp.LoadWindowConfig();
  EXPECT_EQ(theApp.m_windowState.m_dwgGap, 35);
}

TEST_F(ConfigFiles, LayerColoursFromTheProgramBlock) {
  std::string file = ProgramFile();
  PutI32(file, 208 + 4 * 0, 255);  // TEREN_L: 255 -> 7 already when read
  PutI32(file, 208 + 4 * 1, 9);    // TEREN_T: not accepted -> 7 when normalised
  PutI32(file, 208 + 4 * 2, 0);    // HTU_L: 0 -> 7 in the table
  PutI32(file, 208 + 4 * 3, 24);   // HTU_T: accepted
  PutI32(file, 208 + 4 * 40, 9);   // a row without a name keeps 9
  PutI32(file, 408 + 4 * 3, 5);    // line type of HTU_T
  WriteFileBytes(folder / "program.cfg", file);
  theApp.LoadConfig();
  EXPECT_EQ(theApp.m_programParams.m_layerColours[0], 7);
  theApp.InitLayerNames();
  theApp.NormalizeLayerColours();
  EXPECT_STREQ(theApp.m_layers[LAYER_TEREN_L].name, "TEREN_L");
  EXPECT_STREQ(theApp.m_layers[LAYER_OSY].name, "OSY");
  EXPECT_EQ(theApp.m_layers[0].colour, 7);
  EXPECT_EQ(theApp.m_layers[1].colour, 7);
  EXPECT_EQ(theApp.m_layers[2].colour, 7);
  EXPECT_EQ(theApp.m_layers[3].colour, 24);
  EXPECT_EQ(theApp.m_layers[3].red, 130);
  EXPECT_EQ(theApp.m_layers[3].lineType, 5);
  EXPECT_EQ(theApp.m_layers[40].colour, 9);
}

TEST_F(ConfigFiles, ThreeDimensionalSwitchesAllOffMeansAllOn) {
  std::string file(832, '\0');
  WriteFileBytes(folder / "okna.cfg", file);
  theApp.LoadWindowConfig();
  for (int s : theApp.m_windowState.m_dwg3dContents) EXPECT_EQ(s, 1);
  PutI32(file, 504 + 4 * 4, 1);
  WriteFileBytes(folder / "okna.cfg", file);
  theApp.LoadWindowConfig();
  for (int i = 0; i < 9; ++i) EXPECT_EQ(theApp.m_windowState.m_dwg3dContents[i], i == 4 ? 1 : 0);
}

TEST_F(ConfigFiles, WrittenFilesHaveTheDocumentedLayout) {
  theApp.m_programParams.SetDefaults();
  theApp.m_drawingDefaults.SetDefaults();
  theApp.m_programParams.m_limitVelocity = 4.5;
  theApp.m_drawingDefaults.m_scaleH = 500;
  platform::SetFixedText(theApp.m_programParams.m_projectFolder, "/home/projektant/Zakázky");
  ASSERT_TRUE(theApp.SaveConfig());
  const std::string program = ReadFileBytes(folder / "program.cfg");
  const std::string drawing = ReadFileBytes(folder / "profil.cfg");
  ASSERT_EQ(program.size(), 4240u);
  ASSERT_EQ(drawing.size(), 552u);
  EXPECT_EQ(GetF64(program, 0), 4.0);
  EXPECT_EQ(GetF64(program, 16), 0.8);
  EXPECT_EQ(program.substr(24, 4), std::string("r\0o\0", 4));
  EXPECT_EQ(GetI32(program, 204), 2);
  EXPECT_EQ(GetF64(program, 2200), 4.5);
  EXPECT_EQ(GetI32(program, 2184), 1);
  EXPECT_EQ(GetI32(program, 3856), 200);
  // "á" of the project folder as one UTF-16 unit.
  const std::string folderUnits = program.substr(608 + 2 * 20, 4);
  EXPECT_EQ(folderUnits, std::string("\xE1\x00z\x00", 4));
  EXPECT_EQ(GetI32(drawing, 0), 3);
  EXPECT_EQ(GetI32(drawing, 4), 500);
  EXPECT_EQ(GetI32(drawing, 8), 100);
  EXPECT_EQ(GetI32(drawing, 12), 15);
  EXPECT_EQ(GetI32(drawing, 56), 1);
  EXPECT_EQ(GetI32(drawing, 100), 13);
  EXPECT_EQ(drawing.substr(108), std::string(444, '\0'));
}

TEST_F(ConfigFiles, AFileThatCannotBeWrittenIsReported) {
  theApp.m_programFolder = folder / "missing-subfolder";
  EXPECT_FALSE(theApp.SaveConfig());
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_NE(host.messages[0].text.find("Nemohu zapisovat do:\n"), std::string::npos);
  EXPECT_NE(host.messages[0].text.find("program.cfg"), std::string::npos);
}

TEST_F(ConfigFiles, AReadOnlyFileIsRefusedAndALinkIsWrittenThrough) {
  WriteFileBytes(folder / "program.cfg", "zamceno");
  ::chmod((folder / "program.cfg").c_str(), 0444);
  std::filesystem::create_directory(folder / "sdilene");
  std::filesystem::create_symlink(folder / "sdilene/profil.cfg", folder / "profil.cfg");
  EXPECT_FALSE(theApp.SaveConfig());
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "Nemohu zapisovat do:\n" + folder / "program.cfg");
  EXPECT_EQ(ReadFileBytes(folder / "program.cfg"), "zamceno");
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "profil.cfg"));
  EXPECT_EQ(ReadFileBytes(folder / "sdilene/profil.cfg").size(), 552u);
}

// Anything that is not a readable regular file reads as a missing file: its message and the
// defaults, never a start that ends.
TEST_F(ConfigFiles, AFolderInPlaceOfAFileIsAMissingFile) {
  for (const char* name : {"program.cfg", "profil.cfg", "okna.cfg"}) std::filesystem::create_directory(folder / name);
  theApp.m_programParams.m_tallTextHeight = 9;
  theApp.LoadConfig();
  theApp.LoadWindowConfig();
  const auto texts = host.MessageTexts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].rfind("Nenealezl jsem konfigurační soubor programu.", 0), 0u);
  EXPECT_EQ(texts[1].rfind("Nenealezl jsem konfigurační soubor výkresu.", 0), 0u);
  EXPECT_EQ(texts[2].rfind("Nenealezl jsem konfigurační soubor oken.", 0), 0u);
  EXPECT_EQ(theApp.m_programParams.m_tallTextHeight, 4.0);
}

// Every text of the block ends inside its field after loading, so that whatever the program makes
// of it (a new project copies the block) saves to a file that opens.
TEST_F(ConfigFiles, TextsWithoutTheirEndAreEndedOnLoading) {
  std::string program = ProgramFile();
  for (std::size_t at = 24; at < 184; at += 2) program[at] = 'f';  // the font name, 80 units
  for (std::size_t at = 608; at < 2152; at += 2) program[at] = 'p';  // the project folder, 772 units
  for (std::size_t at = 2248; at < 3792; at += 2) program[at] = 'l';  // the legend file, 772 units
  WriteFileBytes(folder / "program.cfg", program);
  theApp.LoadConfig();
  const ProgramParams& p = theApp.m_programParams;
  EXPECT_EQ(platform::FixedTextUtf8(p.m_fontFile), std::string(79, 'f'));
  EXPECT_EQ(p.m_fontFile[79], 0);
  EXPECT_EQ(platform::FixedTextUtf8(p.m_projectFolder), std::string(771, 'p'));
  EXPECT_EQ(platform::FixedTextUtf8(p.m_legendFile), std::string(771, 'l'));
}

TEST_F(ConfigFiles, FirstStartWithoutConfigurationFiles) {
  WriteFileBytes(folder / "legenda_cz.txt", "Legenda\r\n");
  ASSERT_EQ(theApp.StartUp({}), StartResult::Continue);
  const auto texts = host.MessageTexts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].rfind("Nenealezl jsem konfigurační soubor programu.\n", 0), 0u);
  EXPECT_EQ(texts[1],
            "Nenealezl jsem konfigurační soubor výkresu.\nParametry budou nastaveny na výchozí hodnoty.\n"
            "Zkontrolujte a uložte parametry výkresu.");
  EXPECT_EQ(texts[2], "Nenealezl jsem konfigurační soubor oken.\nParametry budou nastaveny na výchozí hodnoty.");
  EXPECT_EQ(platform::FixedTextUtf8(theApp.m_programParams.m_projectFolder), docs.path());
  EXPECT_EQ(ReadFileBytes(folder / "program.cfg").size(), 4240u);
  EXPECT_EQ(ReadFileBytes(folder / "profil.cfg").size(), 552u);
  EXPECT_FALSE(platform::FileExists(folder / "okna.cfg"));
  EXPECT_EQ(theApp.m_legendTexts, std::vector<std::string>{"Legenda"});

  // A second start finds the files and says nothing; a vanished project folder is replaced
  // silently by the Documents folder.
  host.Clear();
  theApp.m_windowState.m_dwgGap = 33;
  theApp.ExitInstance();
  EXPECT_EQ(ReadFileBytes(folder / "okna.cfg").size(), 832u);
  platform::SetFixedText(theApp.m_programParams.m_projectFolder, folder / "gone");
  ASSERT_TRUE(theApp.SaveConfig());
  ASSERT_EQ(theApp.StartUp({"projekt.zvr5"}), StartResult::Continue);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(theApp.m_windowState.m_dwgGap, 33);
  EXPECT_EQ(platform::FixedTextUtf8(theApp.m_programParams.m_projectFolder), docs.path());
}

TEST_F(ConfigFiles, UpdSwitchWritesTheStampAndEnds) {
  WriteFileBytes(folder / "legenda_cz.txt", "x\r\n");
  EXPECT_EQ(theApp.StartUp({"/home/upd/projekt.zvr5"}), StartResult::Continue);
  EXPECT_FALSE(platform::FileExists(folder / "zelvar.upd"));
  EXPECT_EQ(theApp.StartUp({"/upd"}), StartResult::Exit);
  const std::string stamp = ReadFileBytes(folder / "zelvar.upd");
  ASSERT_EQ(stamp.size(), 20u);
  EXPECT_EQ(stamp[3], ' ');
  EXPECT_EQ(stamp[6], ' ');
  EXPECT_EQ(stamp[11], ' ');
  EXPECT_EQ(stamp[14], ':');
  EXPECT_EQ(stamp[17], ':');
  EXPECT_FALSE(platform::FileExists(folder / "okna.cfg"));
}

}  // namespace
