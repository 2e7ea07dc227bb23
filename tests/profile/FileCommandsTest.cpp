// The project-file commands of the view: the backup copy, Save As, a new project's Save (also
// the autosave), Open with its folder memory, New with the save question.
#include "DocumentFixture.h"
#include "app/CommandIds.h"
#include "app/Messages.h"
#include "app/ZelvarDoc.h"
#include "platform/Files.h"

using namespace profile_test;
using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

class FileCommands : public DocumentTest {
 protected:
  // A project file on disk with one sewer of the given name.
  std::string SavedProject(const std::string& name, const std::string& sewerName) {
    EXPECT_EQ(theApp.m_sewers.size(), 1u);
    platform::SetFixedText(theApp.m_sewers[0].name, sewerName);
    EXPECT_TRUE(doc.OnSaveDocument(folder / name));
    return folder / name;
  }
};

TEST_F(FileCommands, SaveOverAnOpenedFileKeepsABackupCopy) {
  const std::string path = SavedProject("a.zvr5", "stará");
  const std::string before = ReadFileBytes(path);
  platform::SetFixedText(theApp.m_sewers[0].name, "nová");
  doc.SetModifiedFlag();
  theApp.m_programParams.m_backupCopy = 1;
  view.OnCommand(ID_FILE_SAVE);
  EXPECT_TRUE(host.fileRequests.empty());  // a known path needs no dialog
  EXPECT_TRUE(ReadFileBytes(path + ".bak") == before);
  EXPECT_FALSE(ReadFileBytes(path) == before);
  EXPECT_FALSE(doc.IsModified());

  // Save As to a new name: no backup of either file.
  host.files.push_back(folder / "b.zvr5");
  view.OnCommand(ID_FILE_SAVE_AS);
  ASSERT_EQ(host.fileRequests.size(), 1u);
  EXPECT_EQ(host.fileRequests[0].initialPath, path);
  EXPECT_EQ(host.fileRequests[0].filter, "Soubory profilu (*.zvr5)|*.zvr5||");
  EXPECT_TRUE(ReadFileBytes(folder / "b.zvr5") == ReadFileBytes(path));
  EXPECT_FALSE(platform::FileExists(folder / "b.zvr5.bak"));
  EXPECT_EQ(doc.GetPathName(), folder / "b.zvr5");
}

TEST_F(FileCommands, ANewProjectIsSavedThroughTheDialogAndCancelSavesNothing) {
  doc.SetModifiedFlag();
  host.files.push_back(std::nullopt);
  view.OnFileSave();
  ASSERT_EQ(host.fileRequests.size(), 1u);
  EXPECT_EQ(host.fileRequests[0].initialPath, folder.path() + "/*.zvr5");
  EXPECT_FALSE(host.fileRequests[0].open);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_TRUE(doc.GetPathName().empty());
  EXPECT_FALSE(view.m_fileDialogOpen);

  // The autosave of a project never saved asks for the file too.
  host.files.push_back(folder / "nový.zvr5");
  view.m_autosaveTicks = theApp.m_programParams.m_autosaveMinutes = 1;
  view.OnTimer(0);
  EXPECT_EQ(host.fileRequests.size(), 2u);
  EXPECT_EQ(doc.GetPathName(), folder / "nový.zvr5");
  EXPECT_EQ(ReadFileBytes(folder / "nový.zvr5").size(), 14530u);
}

TEST_F(FileCommands, OpenRemembersTheFolderEvenWhenTheFileFails) {
  const std::string good = SavedProject("dobrý.zvr5", "Hlavní");
  TempFolder other;
  WriteFileBytes(other / "vadný.zvr5", "not a project");
  host.files.push_back(other / "vadný.zvr5");
  view.OnFileOpen();
  EXPECT_EQ(host.fileRequests.back().initialPath, folder.path() + "/*.zvr5");
  EXPECT_EQ(doc.GetPathName(), good);  // the old project stays
  EXPECT_EQ(platform::FixedTextUtf8(theApp.m_sewers[0].name), "Hlavní");
  EXPECT_FALSE(host.messages.empty());
  EXPECT_EQ(view.m_openPattern, other.path() + "/*.zvr5");

  host.files.push_back(good);
  view.OnFileOpen();
  EXPECT_EQ(host.fileRequests.back().initialPath, other.path() + "/*.zvr5");
  EXPECT_EQ(doc.GetPathName(), good);
}

TEST_F(FileCommands, NewAsksAboutAModifiedProjectAndReloadsTheConfiguration) {
  SavedProject("a.zvr5", "Stoka A");
  doc.SetModifiedFlag();
  host.answers = {platform::IDCANCEL};
  view.OnFileNew();
  EXPECT_EQ(platform::FixedTextUtf8(theApp.m_sewers[0].name), "Stoka A");  // cancelled
  host.answers = {platform::IDNO};
  view.OnFileNew();
  EXPECT_EQ(theApp.m_sewers.size(), 1u);
  EXPECT_TRUE(doc.GetPathName().empty());
  EXPECT_EQ(theApp.m_reloadConfigOnNew, 1);
  EXPECT_NE(platform::FixedTextUtf8(theApp.m_sewers[0].name), "Stoka A");
}
