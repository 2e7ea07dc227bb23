// Group parameters of sewers: the ".skp5" template byte for byte and its damaged forms, the groups
// written into the drawing blocks of the ticked sewers and nowhere else, and the refusal of
// scales and datum-plane values the profile cannot draw with.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/ZelvarApp.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "support/ModelFixtures.h"
#include "support/ModelRoundTrip.h"
#include "support/ScriptedHost.h"
#include "tools/SkupinoveParametryStok.h"
#include "tools/ToolsTestSupport.h"

using namespace fixtures;

namespace {

// UTF-16 little-endian bytes of ASCII lines, each ended by CR LF, after the byte-order mark.
std::string Utf16Lines(const std::vector<std::string>& lines, bool bom = true) {
  // The length 2 is passed so that the mark is exactly two bytes; without it, the comment's rule
  // that the mark comes first could be dropped only through bom = false.
  std::string bytes = bom ? std::string("\xFF\xFE", 2) : std::string();
  for (const auto& line : lines)
    for (char c : line + "\r\n") {
      bytes.push_back(c);
      // The high byte is a fixed zero, which is right for ASCII alone. A letter such as "ě" passed
      // in here would be split into its UTF-8 bytes and give wrong code units.
      bytes.push_back('\0');
    }
  return bytes;
}

// The lines of a template saved with the dialog's settings at opening.
std::vector<std::string> DefaultLines() {
  std::vector<std::string> lines{"200", "100", "0", "0", "0", "0", "0", "0", "15", "5", "3", "3"};
  lines.insert(lines.end(), 17, "1");
  return lines;
}

// Compares field by field, so a setting added to the template must be added here too, or the
// round-trip test will pass without checking it.
bool SameTemplate(const GroupParamsTemplate& a, const GroupParamsTemplate& b) {
  return a.scaleX == b.scaleX && a.scaleY == b.scaleY && a.apply == b.apply && a.datumStep == b.datumStep &&
         a.lineSpread == b.lineSpread && a.trenchDepthRef == b.trenchDepthRef && a.pipeDepthRef == b.pipeDepthRef &&
         a.switches == b.switches;
}

}  // namespace

// ------------------------------------------------------------------ the template file

TEST(GroupParamsTemplate, DefaultSettingsByteForByte) {
  const std::string bytes = WriteGroupParamsTemplate(GroupParamsTemplate{});
  EXPECT_EQ(bytes, Utf16Lines(DefaultLines()));
  // Worked out: the texts have 34 characters and the 29 line ends 58, together 92 code units or
  // 184 bytes, and the mark brings it to 186. The count is independent of Utf16Lines, so a mistake
  // shared by the helper and the writer's layout still shows.
  ASSERT_EQ(bytes.size(), 2u + 2u * (3 + 3 + 6 * 1 + 2 + 1 + 1 + 1 + 17 * 1 + 29 * 2));
}

TEST(GroupParamsTemplate, ChangedSettingsReadBack) {
  GroupParamsTemplate t;
  t.scaleX = "1000";
  t.scaleY = "Měřítko 50";  // a text travels as it stands
  // The flags are uneven, and the other values below differ from the defaults, so two lines
  // swapped on writing or reading are likely to be noticed.
  t.apply = {1, 0, 1, 1, 0, 1};
  t.datumStep = 20;
  t.lineSpread = 7;
  t.trenchDepthRef = 0;
  t.pipeDepthRef = 2;
  t.switches[0] = 0;
  t.switches[16] = 0;
  const std::string bytes = WriteGroupParamsTemplate(t);
  // Line 2 in UTF-16: the "ě" as its code unit.
  const std::string line2 = std::string("M\0\x1B\x01", 4);
  // The pattern is built with its length because it contains a zero byte, at which a plain C
  // string would end after "M". U+011B is stored low byte first, as 1B 01.
  EXPECT_NE(bytes.find(line2), std::string::npos);
  GroupParamsTemplate read;
  // Filled beforehand so that a reader which skipped the first line would leave this text behind
  // and fail the comparison.
  read.scaleX = "stays?";
  std::string reason;
  ASSERT_TRUE(ReadGroupParamsTemplate(bytes, read, reason)) << reason;
  EXPECT_TRUE(SameTemplate(read, t));
  // A line end inside a text would shift the lines behind it: it is written as a blank.
  t.scaleX = "10\n00";
  ASSERT_TRUE(ReadGroupParamsTemplate(WriteGroupParamsTemplate(t), read, reason)) << reason;
  // With the line feed kept, the file would have 30 lines and be refused for its count.
  EXPECT_EQ(read.scaleX, "10 00");
}

TEST(GroupParamsTemplate, DamagedOrForeignFilesAreRefused) {
  // Puts one bad text into an otherwise valid template. Lines are counted from 1, as in the
  // refusal messages, hence the subtraction before indexing.
  auto lines = [](int line, const char* text) {
    std::vector<std::string> l = DefaultLines();
    l[static_cast<std::size_t>(line - 1)] = text;
    return Utf16Lines(l);
  };
  std::vector<std::string> short28 = DefaultLines();
  short28.pop_back();
  std::vector<std::string> long30 = DefaultLines();
  long30.push_back("1");
  const struct {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"empty", "", "chybí značka pořadí bajtů"},
      {"8-bit text", std::string("200\r\n100\r\n"), "chybí značka pořadí bajtů"},
      {"no mark", Utf16Lines(DefaultLines(), false), "chybí značka pořadí bajtů"},
      {"mark only", std::string("\xFF\xFE", 2), "soubor má 0 řádků místo 29"},
      {"28 lines", Utf16Lines(short28), "soubor má 28 řádků místo 29"},
      {"30 lines", Utf16Lines(long30), "soubor má 30 řádků místo 29"},
      {"odd length", Utf16Lines(DefaultLines()) + "x", "poškozený"},
      {"too big", Utf16Lines(DefaultLines()) + std::string(70000, 'a'), "poškozený"},
      {"apply flag not a number", lines(3, "ano"), "řádek 3 neobsahuje celé číslo"},
      {"apply flag 2", lines(8, "2"), "řádek 8 obsahuje 2, povoleno je 0 až 1"},
      {"step with decimals", lines(9, "1.5"), "řádek 9 neobsahuje celé číslo"},
      {"spread empty", lines(10, ""), "řádek 10 neobsahuje celé číslo"},
      {"radio 4", lines(11, "4"), "řádek 11 obsahuje 4, povoleno je 0 až 3"},
      {"radio -1", lines(12, "-1"), "řádek 12 obsahuje -1, povoleno je 0 až 3"},
      {"switch 7", lines(29, "7"), "řádek 29 obsahuje 7, povoleno je 0 až 1"},
  };
  for (const auto& c : cases) {
    GroupParamsTemplate t;
    // A refused file must leave the target as it was, even when the bad line is the last one. The
    // reader therefore may not fill the caller's template while it is still checking lines.
    t.scaleX = "untouched";
    std::string reason;
    EXPECT_FALSE(ReadGroupParamsTemplate(c.bytes, t, reason)) << c.name;
    EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << ": " << reason;
    EXPECT_EQ(t.scaleX, "untouched") << c.name;
  }
  // A file whose last line has no line end, or whose lines end with a bare LF, is whole.
  std::string lf;
  for (const auto& line : DefaultLines())
    for (char c : line + "\n") lf += std::string{c, '\0'};
  GroupParamsTemplate t;
  std::string reason;
  EXPECT_TRUE(ReadGroupParamsTemplate(std::string("\xFF\xFE", 2) + lf, t, reason)) << reason;
  const std::string whole = Utf16Lines(DefaultLines());
  // Four bytes are the final CR and LF at two bytes each, so the 29th line remains but is
  // unterminated.
  EXPECT_TRUE(ReadGroupParamsTemplate(whole.substr(0, whole.size() - 4), t, reason)) << reason;
  // Step and spread outside what can be applied still load: applying refuses them.
  EXPECT_TRUE(ReadGroupParamsTemplate(lines(10, "0"), t, reason)) << reason;
  EXPECT_EQ(t.lineSpread, 0);
}

// ------------------------------------------------------------------ the dialog

class GroupParams : public ToolsTest {
 protected:
  // The order matters: the sample network has to be in theApp before OnInitDialog, because the
  // tests expect the check list to show its sewers as soon as SetUp is done.
  void SetUp() override {
    ToolsTest::SetUp();
    UseModel(SampleNetwork());
    dlg.OnInitDialog();
  }
  // Ticks the sewers of these names in the check list.
  void Tick(std::initializer_list<const char*> names) {
    // Marks are only added, never removed, so a test that wants a different choice must clear
    // m_ticked first. A name that is not in the list is passed over silently. m_ticked runs
    // parallel to m_sewerList.
    for (const char* name : names)
      for (std::size_t i = 0; i < dlg.m_sewerList.size(); ++i)
        if (dlg.m_sewerList[i].first == name) dlg.m_ticked[i] = 1;
  }
  CSkupinoveParametryStok dlg;
};

TEST_F(GroupParams, CheckListOfEverySewerNoneTicked) {
  std::vector<std::string> names;
  for (const auto& [name, index] : dlg.m_sewerList) {
    names.push_back(name);
    // The second half of a list entry is an index into theApp.m_sewers; applying relies on it to
    // reach the sewer whose name was ticked.
    EXPECT_EQ(NameOf(theApp.m_sewers[static_cast<std::size_t>(index)]), name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C", "D", "E"}));
  EXPECT_EQ(dlg.m_ticked, std::vector<int>(5, 0));
  dlg.OnSelectAll();
  EXPECT_EQ(dlg.m_ticked, std::vector<int>(5, 1));
  dlg.OnSelectNone();
  EXPECT_EQ(dlg.m_ticked, std::vector<int>(5, 0));
}

TEST_F(GroupParams, AChangeInAGroupTicksItsApplyBox) {
  const struct {
    int control;
    int group;
  } cases[] = {{1026, GROUP_SCALE},  {1027, GROUP_SCALE},  {1300, GROUP_TRENCH}, {1303, GROUP_TRENCH},
               {1304, GROUP_PIPE},   {1307, GROUP_PIPE},   {1065, GROUP_DATUM},  {1066, GROUP_DATUM},
               {1019, GROUP_LEVELS}, {1013, GROUP_LEVELS}, {1025, GROUP_LEVELS}, {1020, GROUP_TABLES},
               {1028, GROUP_TABLES}, {1031, GROUP_TABLES}};
  for (const auto& c : cases) {
    // Cleared for each control, since ticks otherwise stay and would hide a control that sets
    // nothing.
    dlg.m_apply = {};
    dlg.OnGroupChanged(c.control);
    std::array<int, kGroupCount> expected{};
    expected[static_cast<std::size_t>(c.group)] = 1;
    // The whole array is compared, so a control that also ticked a neighbouring group would fail.
    EXPECT_EQ(dlg.m_apply, expected) << c.control;
  }
  dlg.m_apply = {};
  // A control outside the groups must not tick a box; 1031 above still belongs to the tables.
  dlg.OnGroupChanged(1032);
  EXPECT_EQ(dlg.m_apply, (std::array<int, kGroupCount>{}));
}

TEST_F(GroupParams, OnlyTheTickedGroupsReachOnlyTheTickedSewers) {
  const std::string before = testing_support::ModelImageBytes(theApp.m_sewers);
  // The pipe-bottom depth from the finished terrain, for B and D.
  Tick({"B", "D"});
  // The pipe choice is stored with 10 added: choice 2 becomes 12, and the untouched sewers keep
  // 13. The trench choice is stored as it is, 0 as 0.
  dlg.m_pipeDepthRef = 2;
  dlg.m_apply[GROUP_PIPE] = 1;
  dlg.m_trenchDepthRef = 0;  // its box not ticked
  // Changed while the scale box is off, so the horizontal scale must stay 200 below. The text
  // remains in the dialog and is what the second apply writes as 1000.
  dlg.m_scaleX = "1000";
  ASSERT_TRUE(dlg.OnApplyToSelected());
  EXPECT_TRUE(host.messages.empty());
  // Two sewers changed by one command make one undo step, not one for each sewer.
  EXPECT_EQ(UndoSteps(), 1);
  for (std::size_t s = 0; s < theApp.m_sewers.size(); ++s) {
    const DrawingParams& d = theApp.m_sewers[s].drawing;
    const bool ticked = s == kBranchB || s == kSideD;
    EXPECT_EQ(d.m_pipeDepthRef, ticked ? 12 : 13) << s;
    EXPECT_EQ(d.m_trenchDepthRef, 3) << s;
    EXPECT_EQ(d.m_scaleH, 200) << s;
  }
  // Everything at once, for A: the scale, both depths, the datum plane and the switches.
  dlg.m_ticked.assign(dlg.m_ticked.size(), 0);
  Tick({"A"});
  dlg.m_apply = {1, 1, 1, 1, 1, 1};
  // Blanks around the number are accepted and the value is read as 50.
  dlg.m_scaleY = " 50 ";
  dlg.m_datumStep = "20";
  dlg.m_lineSpread = "8";
  // With everything off but two switches, exactly one row and one band may remain enabled, so a
  // switch wired to the wrong flag is caught by the loops below.
  dlg.m_switches.fill(0);
  dlg.m_switches[6] = 1;   // "Kóta původního terénu"
  dlg.m_switches[13] = 1;  // "Sklon, délka"
  ASSERT_TRUE(dlg.OnApplyToSelected());
  const DrawingParams& a = theApp.m_sewers[kTrunkA].drawing;
  EXPECT_EQ(a.m_scaleH, 1000);
  EXPECT_EQ(a.m_scaleV, 50);
  EXPECT_EQ(a.m_trenchDepthRef, 0);
  EXPECT_EQ(a.m_pipeDepthRef, 12);
  EXPECT_EQ(a.m_datumStep, 20);
  EXPECT_EQ(a.m_lineSpread, 8);
  for (int r = 0; r < 8; ++r) EXPECT_EQ(a.m_rowEnabled[r], r == ROW_TEREN ? 1 : 0) << r;
  for (int b = 0; b < 9; ++b) EXPECT_EQ(a.m_bandEnabled[b], b == BAND_SKLON ? 1 : 0) << b;
  EXPECT_EQ(a.m_diameterLabelStyle, 0);
  EXPECT_EQ(UndoSteps(), 2);
  EXPECT_NE(testing_support::ModelImageBytes(theApp.m_sewers), before);
  EXPECT_EQ(testing_support::SaveOpenMismatch(theApp.m_sewers, theApp.m_programParams), "");
}

TEST_F(GroupParams, NoSewerTickedChangesNothingButTakesTheStep) {
  const std::string before = testing_support::ModelImageBytes(theApp.m_sewers);
  // All groups are on, so only the missing sewer ticks can keep the model unchanged. The command
  // still returns true and counts as an undo step.
  dlg.m_apply = {1, 1, 1, 1, 1, 1};
  ASSERT_TRUE(dlg.OnApplyToSelected());
  EXPECT_EQ(testing_support::ModelImageBytes(theApp.m_sewers), before);
  EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(GroupParams, ScalesAndDatumValuesTheProfileCannotUseAreRefused) {
  // One field is wrong in each case, so exactly one message is expected. The limits differ: the
  // horizontal scale goes up to 100000, the vertical to 10000; the step may be 0, the spread may
  // not.
  const struct {
    const char* x;
    const char* y;
    const char* step;
    const char* spread;
    const char* message;
  } cases[] = {
      {"0", "100", "15", "5", "Zadejte celé číslo od 1 do 100000."},
      {"abc", "100", "15", "5", "Zadejte celé číslo od 1 do 100000."},
      {"", "100", "15", "5", "Zadejte celé číslo od 1 do 100000."},
      {"200abc", "100", "15", "5", "Zadejte celé číslo od 1 do 100000."},
      {"200", "0", "15", "5", "Zadejte celé číslo od 1 do 10000."},
      {"200", "-50", "15", "5", "Zadejte celé číslo od 1 do 10000."},
      {"200", "100", "x", "5", "Zadejte celé číslo od 0 do 1000."},
      {"200", "100", "15", "0", "Zadejte celé číslo od 1 do 10000."},
      {"200", "100", "15", "2,5", "Zadejte celé číslo od 1 do 10000."},
  };
  Tick({"A", "B", "C"});
  const std::string before = testing_support::ModelImageBytes(theApp.m_sewers);
  for (const auto& c : cases) {
    host.Clear();
    dlg.m_apply = {1, 1, 1, 1, 1, 1};
    dlg.m_scaleX = c.x;
    dlg.m_scaleY = c.y;
    dlg.m_datumStep = c.step;
    dlg.m_lineSpread = c.spread;
    EXPECT_FALSE(dlg.OnApplyToSelected()) << c.x << " " << c.y << " " << c.step << " " << c.spread;
    EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{c.message}) << c.x << " " << c.y;
  }
  // Compared after all the refusals with three sewers ticked: every value must be checked before
  // the first sewer is written and before the undo step is taken, or a refusal would leave a
  // half-applied change.
  EXPECT_EQ(testing_support::ModelImageBytes(theApp.m_sewers), before);
  EXPECT_EQ(UndoSteps(), 0);
  // A scale that is not applied is not read; a decimal comma of a whole number is a number.
  host.Clear();
  // Only the datum group is on. The "0" scale below would be refused if its group were ticked, the
  // step 0 is the lowest allowed, and "3,0" passes where "2,5" was refused because its value is
  // whole.
  dlg.m_apply = {0, 0, 0, 1, 0, 0};
  dlg.m_scaleX = "0";
  dlg.m_datumStep = "0";
  dlg.m_lineSpread = "3,0";
  EXPECT_TRUE(dlg.OnApplyToSelected());
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(theApp.m_sewers[kTrunkA].drawing.m_lineSpread, 3);
  EXPECT_EQ(theApp.m_sewers[kTrunkA].drawing.m_scaleH, 200);
}

TEST_F(GroupParams, TemplateSavedAndLoadedThroughTheFileDialogs) {
  testing_support::TempFolder folder;
  platform::SetFixedText(theApp.m_programParams.m_projectFolder, folder.path());
  // Saved with the settings at opening: the dialog starts in the project folder.
  const std::string path = folder / "skupina.skp5";
  // The scripted host answers the next file dialog with this path.
  host.files = {path};
  dlg.OnSaveTemplate();
  ASSERT_EQ(host.fileRequests.size(), 1u);
  EXPECT_FALSE(host.fileRequests[0].open);
  EXPECT_EQ(host.fileRequests[0].initialPath, folder / "*.skp5");
  EXPECT_EQ(host.fileRequests[0].filter, "Soubory šablon (*.skp5)|*.skp5||");
  EXPECT_EQ(host.fileRequests[0].defaultExtension, "skp5");
  EXPECT_TRUE(host.fileRequests[0].overwritePrompt);
  EXPECT_EQ(testing_support::ReadFileBytes(path), Utf16Lines(DefaultLines()));
  // Loaded into a changed dialog: the settings come back; the next dialog starts at the file.
  dlg.m_scaleX = "500";
  dlg.m_apply[GROUP_TABLES] = 1;
  dlg.m_lineSpread = "9";
  dlg.m_switches[3] = 0;
  host.files = {path};
  dlg.OnLoadTemplate();
  EXPECT_EQ(host.fileRequests.back().initialPath, path);
  EXPECT_TRUE(host.fileRequests.back().open);
  EXPECT_EQ(dlg.m_scaleX, "200");
  EXPECT_EQ(dlg.m_apply, (std::array<int, kGroupCount>{}));
  EXPECT_EQ(dlg.m_lineSpread, "5");
  EXPECT_EQ(dlg.m_switches[3], 1);
  EXPECT_TRUE(host.messages.empty());

  // A damaged template and one of another program are refused and change nothing.
  const std::string damaged = folder / "poskozena.skp5";
  // The cut falls on a line boundary: after the 2 bytes of the mark, 38 bytes are 19 characters,
  // which is "200" and "100" at 5 each with their line ends and three "0" lines at 3 each. That
  // gives the 5 lines named in the message below.
  testing_support::WriteFileBytes(damaged, Utf16Lines(DefaultLines()).substr(0, 40));
  const std::string foreign = folder / "jina.skp5";
  testing_support::WriteFileBytes(foreign, "<?xml version=\"1.0\"?>\n<sablona/>\n");
  dlg.m_scaleX = "2000";
  // The file "chybi.skp5" is never created and must stay last: messages are cleared in each round,
  // so the check after the loop sees only its message.
  for (const std::string& file : {damaged, foreign, folder / "chybi.skp5"}) {
    host.Clear();
    host.files = {file};
    dlg.OnLoadTemplate();
    ASSERT_EQ(host.messages.size(), 1u) << file;
    EXPECT_EQ(dlg.m_scaleX, "2000") << file;
  }
  EXPECT_EQ(host.messages[0].text, "Nemohu číst z " + folder / "chybi.skp5");
  host.Clear();
  host.files = {damaged};
  dlg.OnLoadTemplate();
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Soubor " + damaged +
                                                          " není šablona skupinových parametrů stok:\n"
                                                          "soubor má 5 řádků místo 29."});
  host.Clear();
  host.files = {foreign};
  dlg.OnLoadTemplate();
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Soubor " + foreign +
                                                          " není šablona skupinových parametrů stok:\n"
                                                          "chybí značka pořadí bajtů (soubor není v Unicode)."});
  // A refused step stops the save before its file dialog; a cancelled dialog writes nothing.
  host.Clear();
  // The same 0 loads from a template but is refused on saving.
  dlg.m_lineSpread = "0";
  dlg.OnSaveTemplate();
  EXPECT_TRUE(host.fileRequests.empty());
  EXPECT_EQ(host.messages.size(), 1u);
  dlg.m_lineSpread = "5";
  host.Clear();
  dlg.OnSaveTemplate();
  EXPECT_EQ(host.fileRequests.size(), 1u);
  // The dialog still holds the scale "2000" at this point, so any write would have changed these
  // bytes.
  EXPECT_EQ(testing_support::ReadFileBytes(path), Utf16Lines(DefaultLines()));
}
