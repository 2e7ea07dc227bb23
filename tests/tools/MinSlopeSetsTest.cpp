// The minimum-slope sets: the file "MinSklonPotrubi.msp5" byte by byte, read back, its damaged
// forms refused; the dialog's list, marker and commands over the user's own file, which starts
// from the program folder's and is never written over when it could not be read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "app/ZelvarApp.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/Text.h"
#include "support/ScriptedHost.h"
#include "tools/DialogMsp.h"
#include "tools/MinSklonPotrubi.h"

namespace {

using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;
using Texts = std::vector<std::string>;

SKLADBA_MSP Set(const char* name, std::vector<std::pair<int, double>> rows) {
  SKLADBA_MSP set;
  std::memset(&set, 0, sizeof set);
  platform::SetFixedText(set.name, name);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    set.dn[i] = rows[i].first;
    set.slope[i] = rows[i].second;
  }
  return set;
}

// Little-endian pieces of a file put together by hand.
std::string U16(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string U32(uint32_t v) { return U16(static_cast<uint16_t>(v & 0xFFFF)) + U16(static_cast<uint16_t>(v >> 16)); }
std::string U64(uint64_t v) { return U32(static_cast<uint32_t>(v)) + U32(static_cast<uint32_t>(v >> 32)); }
std::string F64(double v) {
  uint64_t bits = 0;
  std::memcpy(&bits, &v, 8);
  return U64(bits);
}
// A set as its 440 bytes, field by field.
std::string SetBytes(const std::u16string& name, std::vector<std::pair<int, double>> rows) {
  std::string out;
  for (std::size_t i = 0; i < 160; ++i) out += U16(i < name.size() ? name[i] : 0);
  rows.resize(10, {0, 0.0});
  for (const auto& r : rows) out += U32(static_cast<uint32_t>(r.first));
  for (const auto& r : rows) out += F64(r.second);
  return out;
}

bool SameSets(const std::vector<SKLADBA_MSP>& a, const std::vector<SKLADBA_MSP>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(SKLADBA_MSP)) == 0);
}

TEST(MinSlopeFile, WrittenFieldByFieldAndReadBack) {
  const std::vector<SKLADBA_MSP> sets = {Set("Kamenina", {{150, 10.0}, {200, 5.0}}), Set("PVC ž", {{300, 3.25}})};
  const std::string bytes = WriteMinSlopeFile(0x01020304u, sets);
  EXPECT_EQ(bytes, U32(0x01020304u) + U16(2) + SetBytes(u"Kamenina", {{150, 10.0}, {200, 5.0}}) +
                       SetBytes(u"PVC ž", {{300, 3.25}}));
  EXPECT_EQ(bytes.size(), 4u + 2u + 2u * 440u);
  uint32_t header = 0;
  std::vector<SKLADBA_MSP> read;
  std::string reason;
  ASSERT_TRUE(ReadMinSlopeFile(bytes, header, read, reason)) << reason;
  EXPECT_EQ(header, 0x01020304u);
  EXPECT_TRUE(SameSets(read, sets));
  // An empty array, and the count in its long form, are read as well.
  ASSERT_TRUE(ReadMinSlopeFile(U32(0) + U16(0), header, read, reason));
  EXPECT_TRUE(read.empty());
  const std::string longCount = U32(9) + U16(0xFFFF) + U32(1) + SetBytes(u"A", {{100, 20.0}});
  ASSERT_TRUE(ReadMinSlopeFile(longCount, header, read, reason)) << reason;
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].dn[0], 100);
  EXPECT_EQ(header, 9u);
}

// What is no whole file of sets is refused with its reason, and what was read into stays.
TEST(MinSlopeFile, DamagedFilesAreRefused) {
  const std::string one = SetBytes(u"A", {{150, 10.0}});
  std::string unterminated = one;
  for (std::size_t i = 0; i < 320; i += 2) unterminated[i] = 'X';
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"an empty file", "", "soubor je zkrácený"},
      {"the header word alone", U32(0), "soubor je zkrácený"},
      {"two sets counted, one there", U32(0) + U16(2) + one, "soubor je zkrácený"},
      {"a set cut short", U32(0) + U16(1) + one.substr(0, 439), "soubor je zkrácený"},
      {"a count beyond any file", U32(0) + U16(0xFFFF) + U32(0xFFFFFFFF) + U64(1ull << 60), "soubor je zkrácený"},
      {"a byte after the last set", U32(0) + U16(1) + one + "x", "za poslední sadou následují další data"},
      {"a name without its zero", U32(0) + U16(1) + unterminated, "název 1. sady není ukončený"},
      {"a negative DN", U32(0) + U16(2) + one + SetBytes(u"B", {{100, 1.0}, {-5, 2.0}}),
       "2. sada má v 2. řádku záporné DN"},
      {"a slope that is no number", U32(0) + U16(1) + SetBytes(u"A", {{150, std::nan("")}}),
       "1. sada má v 1. řádku spád, který není číslo"},
      {"an infinite slope", U32(0) + U16(1) + SetBytes(u"A", {{150, 1.0}, {200, std::numeric_limits<double>::infinity()}}),
       "1. sada má v 2. řádku spád, který není číslo"},
  };
  for (const auto& c : cases) {
    uint32_t header = 77;
    std::vector<SKLADBA_MSP> read = {Set("kept", {{1, 1.0}})};
    std::string reason;
    EXPECT_FALSE(ReadMinSlopeFile(c.bytes, header, read, reason)) << c.what;
    EXPECT_EQ(reason, c.reason) << c.what;
    EXPECT_EQ(header, 77u) << c.what;
    ASSERT_EQ(read.size(), 1u) << c.what;
    EXPECT_EQ(platform::FixedTextUtf8(read[0].name), "kept") << c.what;
  }
}

class MinSlopeSets : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetUserDataFolder(user.path());
    savedProgramFolder = theApp.m_programFolder;
    theApp.m_programFolder = program.path();
    theApp.m_windowState.m_minSlopeSet = 0;
  }
  void TearDown() override {
    platform::SetUserDataFolder("");
    theApp.m_programFolder = savedProgramFolder;
  }
  std::string UserFile() const { return user / kMinSlopeFileName; }
  std::string ProgramFile() const { return program / kMinSlopeFileName; }
  void PutUserSets(const std::vector<SKLADBA_MSP>& sets) { WriteFileBytes(UserFile(), WriteMinSlopeFile(0, sets)); }
  std::vector<SKLADBA_MSP> UserSets() const {
    uint32_t header = 0;
    std::vector<SKLADBA_MSP> sets;
    std::string reason;
    EXPECT_TRUE(ReadMinSlopeFile(ReadFileBytes(UserFile()), header, sets, reason)) << reason;
    return sets;
  }
  static Texts Names(const CDialogMsp& d) {
    Texts out;
    for (const auto& item : d.m_items) out.push_back(item.name);
    return out;
  }
  static int Marked(const CDialogMsp& d) {
    int marked = -1;
    for (int row = 0; row < CDialogMsp::kRows; ++row)
      if (d.m_pickCaptions[row] == "►") {
        EXPECT_EQ(marked, -1);
        marked = row;
      } else {
        EXPECT_EQ(d.m_pickCaptions[row], "");
      }
    return marked;
  }

  testing_support::ScriptedHost host;
  TempFolder user, program;
  std::string savedProgramFolder;
};

TEST_F(MinSlopeSets, MarkerStandsOnTheRowForTheDn) {
  PutUserSets({Set("A", {{150, 10.0}, {200, 5.0}, {300, 3.0}}), Set("B", {{300, 3.0}, {150, 10.0}, {200, 5.0}})});
  struct Case {
    int set, dn, row;
  } cases[] = {{0, 250, 1}, {0, 100, -1}, {0, 300, 2}, {0, 0, -1}, {0, 5000, 2},
               // Rows not in rising order: the last row (by number) that fits, not the largest DN.
               {1, 300, 2}, {1, 160, 1}, {1, 199, 1}};
  for (const auto& c : cases) {
    theApp.m_windowState.m_minSlopeSet = c.set;
    CDialogMsp d;
    d.m_dn = c.dn;
    d.OnInitDialog();
    EXPECT_EQ(d.m_selected, c.set);
    EXPECT_EQ(Marked(d), c.row) << c.set << "/" << c.dn;
  }
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(MinSlopeSets, ShowsTheSetUsedLastAndPicksARow) {
  PutUserSets({Set("PVC", {{150, 10.0}, {250, 0.0}, {300, 3.333}}), Set("kamenina", {{200, 4.0}})});
  theApp.m_windowState.m_minSlopeSet = 1;
  CDialogMsp d;
  d.OnInitDialog();
  // Sorted by name, letter case aside: "kamenina" before "PVC".
  EXPECT_EQ(Names(d), (Texts{"kamenina", "PVC"}));
  EXPECT_EQ(d.m_items[1].set, 0);
  EXPECT_EQ(d.m_nameText, "PVC");
  EXPECT_EQ(d.m_dnTexts[0], "150");
  EXPECT_EQ(d.m_slopeTexts[0], "10.00");
  // A slope of 0 is shown empty, its pick gives 0; an unused row is empty.
  EXPECT_EQ(d.m_dnTexts[1], "250");
  EXPECT_EQ(d.m_slopeTexts[1], "");
  EXPECT_EQ(d.m_slopeTexts[2], "3.33");
  EXPECT_EQ(d.m_dnTexts[3], "");
  d.m_slope = 9.0;
  EXPECT_TRUE(d.OnPickSlope(1));
  EXPECT_EQ(d.m_slope, 0.0);
  // A pick takes the row as shown, a decimal comma too.
  d.m_slopeTexts[2] = "3,5";
  EXPECT_TRUE(d.OnPickSlope(2));
  EXPECT_EQ(d.m_slope, 3.5);
  d.m_slopeTexts[2] = "3,5x";
  EXPECT_FALSE(d.OnPickSlope(2));
  EXPECT_EQ(host.MessageTexts(), Texts{"„3,5x“ není číslo."});
  // Another set chosen in the list: shown, and remembered for the next opening.
  d.m_selected = 0;
  d.OnSelectionChanged();
  EXPECT_EQ(d.m_nameText, "kamenina");
  EXPECT_EQ(d.m_dnTexts[0], "200");
  EXPECT_EQ(d.m_dnTexts[2], "");
  EXPECT_EQ(theApp.m_windowState.m_minSlopeSet, 0);
}

TEST_F(MinSlopeSets, TheUserStartsFromTheProgramFolderAndKeepsTheirOwn) {
  const std::string shipped = WriteMinSlopeFile(5, {Set("Beton", {{600, 1.5}})});
  WriteFileBytes(ProgramFile(), shipped);
  CDialogMsp d;
  d.OnInitDialog();
  EXPECT_EQ(Names(d), Texts{"Beton"});
  EXPECT_FALSE(platform::FileExists(UserFile()));
  // "Nový", then "Přidat": the user's file holds both sets, the program folder's stays.
  d.OnNew();
  EXPECT_EQ(d.m_nameText, "");
  EXPECT_EQ(d.m_dnTexts[0], "");
  d.m_nameText = "Kamenina";
  d.m_dnTexts[0] = "200";
  d.m_slopeTexts[0] = "5,5";
  d.OnAdd();
  EXPECT_EQ(Names(d), (Texts{"Beton", "Kamenina"}));
  EXPECT_EQ(d.m_selected, 1);
  EXPECT_EQ(d.m_slopeTexts[0], "5.50");
  EXPECT_EQ(ReadFileBytes(ProgramFile()), shipped);
  const auto sets = UserSets();
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets[1].dn[0], 200);
  EXPECT_EQ(sets[1].slope[0], 5.5);
  // The header word of the file started from comes along.
  EXPECT_EQ(ReadFileBytes(UserFile()).substr(0, 4), U32(5));
  // The next opening reads the user's file.
  CDialogMsp again;
  again.OnInitDialog();
  EXPECT_EQ(Names(again), (Texts{"Beton", "Kamenina"}));
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(MinSlopeSets, SaveRenameAndCut) {
  PutUserSets({Set("A", {{100, 1.0}}), Set("B", {{200, 2.0}}), Set("C", {{300, 3.0}})});
  CDialogMsp d;
  d.OnInitDialog();
  // "Uložit" of "A" renamed to "Z": the list keeps its position, which now shows "B".
  d.m_nameText = "Z";
  d.m_slopeTexts[0] = "1,25";
  d.OnSave();
  EXPECT_EQ(Names(d), (Texts{"B", "C", "Z"}));
  EXPECT_EQ(d.m_selected, 0);
  EXPECT_EQ(d.m_nameText, "B");
  auto sets = UserSets();
  EXPECT_EQ(platform::FixedTextUtf8(sets[0].name), "Z");
  EXPECT_EQ(sets[0].slope[0], 1.25);
  // A DN or slope that is no number saves nothing.
  d.m_dnTexts[1] = "12x";
  d.OnSave();
  EXPECT_EQ(host.MessageTexts(), Texts{"„12x“ není číslo."});
  EXPECT_EQ(UserSets()[1].dn[1], 0);
  // "Vyjmout" of "C" (position 1): the previous position is selected.
  d.m_selected = 1;
  d.OnSelectionChanged();
  d.OnCut();
  EXPECT_EQ(Names(d), (Texts{"B", "Z"}));
  EXPECT_EQ(d.m_selected, 0);
  EXPECT_EQ(UserSets().size(), 2u);
}

TEST_F(MinSlopeSets, CuttingTheOnlySetLeavesAnEmptyArray) {
  PutUserSets({Set("Jediná", {{250, 4.0}})});
  CDialogMsp d;
  d.OnInitDialog();
  d.OnCut();
  EXPECT_TRUE(d.m_items.empty());
  EXPECT_EQ(d.m_selected, -1);
  // The rows still show the removed set until they are changed.
  EXPECT_EQ(d.m_dnTexts[0], "250");
  EXPECT_EQ(ReadFileBytes(UserFile()), U32(0) + U16(0));
}

TEST_F(MinSlopeSets, ANameIsCutAt158Characters) {
  CDialogMsp d;
  d.OnInitDialog();
  d.m_nameText = std::string(170, 'x');
  d.OnAdd();
  const auto sets = UserSets();
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(platform::FixedTextUtf8(sets[0].name), std::string(158, 'x'));
  EXPECT_EQ(sets[0].name[158], 0);
  EXPECT_EQ(sets[0].name[159], 0);
}

// The user's file that cannot be read whole is refused with a message, and no change is written
// over it: an empty or shortened array would lose the sets it holds.
TEST_F(MinSlopeSets, ADamagedFileOfTheUsersIsNeverWrittenOver) {
  const std::string whole = WriteMinSlopeFile(0, {Set("A", {{150, 10.0}}), Set("B", {{200, 5.0}})});
  const std::string damaged = whole.substr(0, whole.size() - 100);
  WriteFileBytes(UserFile(), damaged);
  WriteFileBytes(ProgramFile(), WriteMinSlopeFile(0, {Set("Program", {{300, 3.0}})}));
  CDialogMsp d;
  d.OnInitDialog();
  EXPECT_TRUE(d.m_sets.empty());
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "Soubor " + UserFile() +
                                       " není platný soubor sad minimálních spádů (soubor je zkrácený).\nSoubor zůstává "
                                       "beze změny a změny sad se do něj neuloží, dokud jej neopravíte nebo neodstraníte.");
  host.Clear();
  d.m_nameText = "Nová";
  d.m_dnTexts[0] = "100";
  d.OnAdd();
  EXPECT_EQ(host.MessageTexts(), Texts{"Sady minimálních spádů nelze uložit: soubor " + UserFile() +
                                       " nešel načíst a zůstává beze změny."});
  EXPECT_EQ(ReadFileBytes(UserFile()), damaged);
  // A damaged file of the program folder's: the user starts empty and saves their own.
  std::filesystem::remove(UserFile());
  WriteFileBytes(ProgramFile(), damaged);
  host.Clear();
  CDialogMsp fresh;
  fresh.OnInitDialog();
  EXPECT_EQ(host.MessageTexts(), Texts{"Soubor " + ProgramFile() +
                                       " není platný soubor sad minimálních spádů (soubor je zkrácený).\nSady "
                                       "minimálních spádů začínají prázdné."});
  fresh.m_nameText = "Nová";
  fresh.OnAdd();
  EXPECT_EQ(UserSets().size(), 1u);
  EXPECT_EQ(ReadFileBytes(ProgramFile()), damaged);
}

TEST_F(MinSlopeSets, AFailedWriteIsReported) {
  WriteFileBytes(ProgramFile(), WriteMinSlopeFile(0, {Set("A", {{150, 10.0}})}));
  // A folder in place of the user's file: nothing can be written there, and the user is told;
  // the sets stay shown.
  std::filesystem::create_directory(UserFile());
  CDialogMsp d;
  d.OnInitDialog();
  d.m_nameText = "B";
  d.OnAdd();
  EXPECT_EQ(host.MessageTexts(), Texts{"Sady minimálních spádů se nepodařilo uložit do souboru " + UserFile() +
                                       ".\nPředchozí obsah souboru zůstal beze změny."});
  EXPECT_TRUE(std::filesystem::is_directory(UserFile()));
  EXPECT_EQ(Names(d), (Texts{"A", "B"}));
  // A read-only file of the user's.
  std::filesystem::remove(UserFile());
  PutUserSets({Set("A", {{150, 10.0}})});
  const std::string before = ReadFileBytes(UserFile());
  std::filesystem::permissions(UserFile(), std::filesystem::perms::owner_read);
  host.Clear();
  theApp.m_windowState.m_minSlopeSet = 0;
  CDialogMsp locked;
  locked.OnInitDialog();
  locked.OnSave();
  EXPECT_EQ(host.MessageTexts(),
            Texts{"Soubor " + UserFile() + " je pouze pro čtení, sady minimálních spádů do něj nelze uložit."});
  EXPECT_EQ(ReadFileBytes(UserFile()), before);
  // No data folder can be made (its place is taken by a file).
  platform::SetUserDataFolder(user / (std::string(kMinSlopeFileName) + "/zelvar"));
  host.Clear();
  CDialogMsp homeless;
  homeless.OnInitDialog();
  EXPECT_EQ(Names(homeless), Texts{"A"});  // the program folder's sets
  homeless.OnAdd();
  EXPECT_EQ(host.MessageTexts(), Texts{"Sady minimálních spádů nelze uložit: chybí složka pro data uživatele."});
}

}  // namespace
