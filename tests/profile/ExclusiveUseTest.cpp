// Exclusive use of a project file, on real files: the write permissions are the lock. Open locks
// the file, Save writes it and locks it again, Save As moves the lock to the new file, the exit
// gives the permissions back; a second instance is warned and cannot save until the emergency
// takeover.
#include <sys/stat.h>
#include <unistd.h>

#include "DocumentFixture.h"
#include "app/CommandIds.h"
#include "app/ProjectFile.h"
#include "app/ZelvarDoc.h"
#include "platform/FileLock.h"
#include "platform/Files.h"

using namespace profile_test;
using testing_support::ReadFileBytes;

namespace {

const char* const kWarning =
    "POZOR, na souboru pracuje jiný uživatel.\nPo dobu jeho práce je soubor otevřen pouze pro čtení.\n"
    "Tento soubor z bezpečnostních důvodů opusťte.";

mode_t Mode(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 0777;
}

class ExclusiveUse : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    theApp.m_holdsExclusivity = 0;
    theApp.m_windowState.m_exclusiveMode = 1;
    theApp.m_programParams.m_backupCopy = 1;
  }
  void TearDown() override {
    theApp.m_windowState.m_exclusiveMode = 0;
    theApp.m_holdsExclusivity = 0;
    DocumentTest::TearDown();
  }
  // A project file written by somebody else (not locked), with the given permissions.
  std::string ProjectFile(const std::string& name, mode_t mode = 0664) {
    CZelvarDoc other;
    theApp.m_pDocument = &other;
    EXPECT_TRUE(other.OnSaveDocument(folder / name));
    theApp.m_pDocument = &doc;
    ::chmod((folder / name).c_str(), mode);
    return folder / name;
  }
  void Rename(const char* name) {
    platform::SetFixedText(theApp.m_sewers[0].name, name);
    doc.SetModifiedFlag();
  }
  // "Uložit" of a renamed project over a file another instance holds: refused with the message,
  // the file as it was.
  void SaveIsRefused(const std::string& path, const std::string& before) {
    host.Clear();
    Rename("moje");
    view.OnCommand(ID_FILE_SAVE);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].text.find("pouze pro čtení"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(path), before);
  }
  std::string SewerNameIn(const std::string& path) {
    CZelvarDoc reader;
    CZelvarDoc* keep = theApp.m_pDocument;
    const SewerArray model = theApp.m_sewers;
    const auto holds = theApp.m_holdsExclusivity;
    const auto mode = theApp.m_windowState.m_exclusiveMode;
    theApp.m_windowState.m_exclusiveMode = 0;
    theApp.m_pDocument = &reader;
    std::string name;
    if (reader.OnOpenDocument(path)) name = platform::FixedTextUtf8(theApp.m_sewers[0].name);
    theApp.m_pDocument = keep;
    theApp.m_sewers = model;
    theApp.m_holdsExclusivity = holds;
    theApp.m_windowState.m_exclusiveMode = mode;
    return name;
  }
};

TEST_F(ExclusiveUse, OpenSaveSaveAsAndExit) {
  const std::string a = ProjectFile("a.zvr5", 0664);
  ASSERT_TRUE(doc.OnOpenDocument(a));
  EXPECT_EQ(Mode(a), 0444u);
  EXPECT_EQ(theApp.m_holdsExclusivity, 1);
  EXPECT_TRUE(host.messages.empty());

  // Save: written, and locked again.
  Rename("první");
  view.OnCommand(ID_FILE_SAVE);
  EXPECT_TRUE(host.messages.empty()) << host.messages[0].text;
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(SewerNameIn(a), "první");
  EXPECT_EQ(Mode(a), 0444u);
  // The backup copy stays writable, so that the next save can replace it.
  EXPECT_TRUE(Mode(a + ".bak") & S_IWUSR);
  Rename("druhá");
  view.OnCommand(ID_FILE_SAVE);
  EXPECT_EQ(SewerNameIn(a + ".bak"), "první");
  EXPECT_EQ(SewerNameIn(a), "druhá");
  EXPECT_EQ(Mode(a), 0444u);

  // Save As: the old file is given back as it was, the new one is locked.
  host.files.push_back(folder / "b.zvr5");
  view.OnCommand(ID_FILE_SAVE_AS);
  const std::string b = folder / "b.zvr5";
  EXPECT_EQ(Mode(a), 0664u);
  EXPECT_EQ(Mode(b), 0444u);
  EXPECT_EQ(doc.GetPathName(), b);

  // Opening another file lets the saved one go.
  const std::string c = ProjectFile("c.zvr5", 0640);
  ASSERT_TRUE(doc.OnOpenDocument(c));
  EXPECT_TRUE(Mode(b) & S_IWUSR);
  EXPECT_EQ(Mode(c), 0440u);

  // The exit (the view goes): the file is writable again, as it was.
  view.OnDestroy();
  EXPECT_EQ(Mode(c), 0640u);
}

TEST_F(ExclusiveUse, ASecondInstanceIsWarnedAndCanSaveOnlyAfterTheTakeover) {
  // Another instance holds the file: no write permission for anybody.
  const std::string a = ProjectFile("a.zvr5", 0444);
  const std::string before = ReadFileBytes(a);
  ASSERT_TRUE(doc.OnOpenDocument(a));
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{kWarning});
  EXPECT_EQ(theApp.m_holdsExclusivity, 0);

  // Its save is refused and the file stays the other user's.
  SaveIsRefused(a, before);
  EXPECT_EQ(Mode(a), 0444u);

  // The emergency takeover (the other instance crashed): No changes nothing, Yes takes the lock.
  host.Clear();
  host.answers = {platform::IDNO};
  theApp.EmergencyExclusivity();
  EXPECT_EQ(theApp.m_holdsExclusivity, 0);
  host.answers = {platform::IDYES};
  theApp.EmergencyExclusivity();
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[1].text.rfind("POZOR! Nouzové převzetí exkluzivity je nebezpečné.", 0), 0u);
  EXPECT_EQ(host.messages[1].flags & platform::MB_BUTTONS_MASK, platform::MB_YESNO);
  EXPECT_EQ(theApp.m_holdsExclusivity, 1);
  EXPECT_EQ(Mode(a), 0444u);
  view.OnCommand(ID_FILE_SAVE);
  EXPECT_EQ(SewerNameIn(a), "moje");
  EXPECT_EQ(Mode(a), 0444u);
  view.OnDestroy();
  EXPECT_TRUE(Mode(a) & S_IWUSR);
}

// Another instance on this machine holds the file (its lock of the open file) while the file's
// permissions say nothing: it is never taken, saved over or taken over while that instance runs.
TEST_F(ExclusiveUse, AFileAnotherRunningInstanceHoldsIsNeverTaken) {
  const std::string a = ProjectFile("a.zvr5", 0664);
  const int other = platform::OpenLocked(a);
  ASSERT_GE(other, 0);
  const std::string before = ReadFileBytes(a);
  ASSERT_TRUE(doc.OnOpenDocument(a));
  EXPECT_EQ(theApp.m_holdsExclusivity, 0);
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{kWarning});
  EXPECT_EQ(Mode(a), 0664u);

  SaveIsRefused(a, before);

  host.Clear();
  host.answers = {platform::IDYES};
  theApp.EmergencyExclusivity();
  EXPECT_EQ(theApp.m_holdsExclusivity, 0);
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[1].text,
            "Soubor má otevřený jiná spuštěná instance programu na tomto počítači,\nexkluzivitu nelze převzít.");

  // That instance ends: the takeover goes through, and the save keeps the file locked.
  ::close(other);
  host.answers = {platform::IDYES};
  theApp.EmergencyExclusivity();
  EXPECT_EQ(theApp.m_holdsExclusivity, 1);
  view.OnCommand(ID_FILE_SAVE);
  EXPECT_EQ(SewerNameIn(a), "moje");
  EXPECT_EQ(Mode(a), 0444u);
  EXPECT_TRUE(platform::IsLockedByOpenFile(a));
  view.OnDestroy();
  EXPECT_EQ(Mode(a), 0664u);
  EXPECT_FALSE(platform::IsLockedByOpenFile(a));
}

TEST_F(ExclusiveUse, AnotherUsersFileOpenedWhileHoldingOneIsNotTaken) {
  const std::string mine = ProjectFile("mine.zvr5", 0644);
  const std::string theirs = ProjectFile("theirs.zvr5", 0444);
  ASSERT_TRUE(doc.OnOpenDocument(mine));
  ASSERT_EQ(theApp.m_holdsExclusivity, 1);
  ASSERT_TRUE(doc.OnOpenDocument(theirs));
  EXPECT_EQ(Mode(mine), 0644u);
  EXPECT_EQ(theApp.m_holdsExclusivity, 0);
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{kWarning});
  view.OnDestroy();
  EXPECT_EQ(Mode(theirs), 0444u);  // the exit leaves another user's lock alone
}

TEST_F(ExclusiveUse, EmergencyWithTheOptionOffAndOnANewProject) {
  theApp.m_windowState.m_exclusiveMode = 0;
  theApp.EmergencyExclusivity();  // never saved: nothing, no question
  EXPECT_TRUE(host.messages.empty());

  const std::string a = ProjectFile("a.zvr5", 0444);
  ASSERT_TRUE(doc.OnOpenDocument(a));
  host.Clear();
  host.answers = {platform::IDNO};
  theApp.EmergencyExclusivity();
  EXPECT_EQ(Mode(a), 0444u);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].flags, platform::MB_YESNO | platform::MB_ICONWARNING | platform::MB_DEFBUTTON2);
  EXPECT_EQ(host.messages[0].text.rfind("POZOR! Nouzové vypnutí exkluzivity je nebezpečné.", 0), 0u);
  host.answers = {platform::IDYES};
  theApp.EmergencyExclusivity();
  EXPECT_TRUE(Mode(a) & S_IWUSR);
}

TEST_F(ExclusiveUse, SwitchingTheOption) {
  theApp.m_windowState.m_exclusiveMode = 0;
  const std::string a = ProjectFile("a.zvr5", 0664);
  ASSERT_TRUE(doc.OnOpenDocument(a));
  EXPECT_EQ(Mode(a), 0664u);
  // On: the open file is locked and held, so this instance's saves go on.
  EXPECT_TRUE(theApp.ExclusivityOn());
  theApp.m_windowState.m_exclusiveMode = 1;
  EXPECT_EQ(Mode(a), 0444u);
  EXPECT_EQ(theApp.m_holdsExclusivity, 1);
  Rename("zapnuto");
  view.OnCommand(ID_FILE_SAVE);
  EXPECT_EQ(SewerNameIn(a), "zapnuto");
  // Off: the permissions as they were.
  EXPECT_TRUE(theApp.ExclusivityOff());
  theApp.m_windowState.m_exclusiveMode = 0;
  EXPECT_EQ(Mode(a), 0664u);
  EXPECT_EQ(theApp.m_holdsExclusivity, 0);
  // The file gone: the messages, and the switch fails.
  ASSERT_EQ(::unlink(a.c_str()), 0);
  EXPECT_FALSE(theApp.ExclusivityOn());
  EXPECT_FALSE(theApp.ExclusivityOff());
  EXPECT_EQ(host.MessageTexts(), (std::vector<std::string>{"Nenalezl jsem soubor dokumentu,\nnelze zapnout exkluzivitu.",
                                                           "Nenalezl jsem soubor dokumentu,\nnelze vypnout exkluzivitu."}));
  // A project never saved: nothing to switch.
  doc.OnNewDocument();
  EXPECT_TRUE(theApp.ExclusivityOn());
  EXPECT_TRUE(theApp.ExclusivityOff());
}

}  // namespace
