// The program's start-up path offscreen, from an empty program folder: the three messages of
// the missing configuration files in order, the Documents folder as the project folder,
// "program.cfg" and "profil.cfg" written at once, "okna.cfg" only at exit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>

#include "app/ZelvarApp.h"
#include "app/gui/MainFrame.h"
#include "app/gui/Program.h"
#include "platform/gui/PanelFrame.h"
#include "profile/ProfileView.h"
#include "profile/gui/ProfileViewWidget.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "support/ScriptedHost.h"

namespace {

using testing_support::ReadFileBytes;

TEST(StartUp, FirstStartFromAnEmptyProgramFolder) {
  testing_support::ScriptedHost host;
  testing_support::TempFolder folder, docs;
  testing_support::WriteFileBytes(folder / "legenda_cz.txt", "Legenda\r\n");
  // The drawing library belongs in the program folder; only the configuration files are missing.
  const char* programDir = std::getenv("ZELVAR_PROGRAM_DIR");
  ASSERT_NE(programDir, nullptr);
  std::filesystem::create_symlink(std::string(programDir) + "/libdwg64.so", folder / "libdwg64.so");
  platform::SetProgramFolder(folder.path());
  host.documents = docs.path();
  {
    CZelvarProgram program;
    ASSERT_TRUE(program.Start({}));
    const auto texts = host.MessageTexts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_NE(texts[0].find("konfigurační soubor programu"), std::string::npos);
    EXPECT_NE(texts[1].find("konfigurační soubor výkresu"), std::string::npos);
    EXPECT_NE(texts[2].find("konfigurační soubor oken"), std::string::npos);
    EXPECT_EQ(platform::FixedTextUtf8(theApp.m_programParams.m_projectFolder), docs.path());
    EXPECT_EQ(ReadFileBytes(folder / "program.cfg").size(), 4240u);
    EXPECT_EQ(ReadFileBytes(folder / "profil.cfg").size(), 552u);
    EXPECT_FALSE(platform::FileExists(folder / "okna.cfg"));
    ASSERT_NE(program.MainFrame(), nullptr);
    EXPECT_TRUE(program.MainFrame()->isVisible());
    EXPECT_EQ(theApp.m_pMainFrame, program.MainFrame());
    EXPECT_EQ(theApp.m_panels.size(), 22u);
    EXPECT_EQ(theApp.m_dialogs.size(), 3u);
    for (auto* slot : theApp.m_panels) EXPECT_EQ(*slot, nullptr);  // no panel is open at start
    // A new project with its default sewer, listed in the ribbon's combo.
    ASSERT_EQ(theApp.m_sewers.size(), 1u);
    EXPECT_EQ(theApp.m_sewers[0].selected, 1);

    // The user closes the main window; the exit writes the window block.
    program.MainFrame()->close();
    QApplication::processEvents();
    EXPECT_FALSE(platform::FileExists(folder / "okna.cfg"));
    program.Exit();
    EXPECT_EQ(ReadFileBytes(folder / "okna.cfg").size(), 832u);
    EXPECT_EQ(theApp.m_pMainFrame, nullptr);
  }
  // A second start finds the files and says nothing.
  host.Clear();
  {
    CZelvarProgram program;
    ASSERT_TRUE(program.Start({}));
    EXPECT_TRUE(host.messages.empty());
  }
  platform::SetProgramFolder("");
}

// The program folder as the build leaves it holds the default configuration files: the first start
// says nothing and opens the main window maximised; the rectangle stored when it closed is where
// the next start puts it, as it stands.
TEST(StartUp, FirstStartFromTheBuildFolderSaysNothingAndOpensMaximised) {
  namespace fs = std::filesystem;
  testing_support::ScriptedHost host;
  testing_support::TempFolder folder, docs;
  const char* programDir = std::getenv("ZELVAR_PROGRAM_DIR");
  ASSERT_NE(programDir, nullptr);
  for (const char* name : {"program.cfg", "profil.cfg", "okna.cfg", "legenda_cz.txt"})
    fs::copy_file(fs::path(programDir) / name, fs::path(folder.path()) / name);
  fs::create_symlink(fs::path(programDir) / "libdwg64.so", fs::path(folder.path()) / "libdwg64.so");
  platform::SetProgramFolder(folder.path());
  host.documents = docs.path();
  const auto placed = [](CZelvarProgram& program) {
    auto* view = dynamic_cast<ProfileViewWidget*>(program.MainFrame()->View());
    ASSERT_NE(view, nullptr);
    view->FireTimer(kTimerPlacement.id);
    QApplication::processEvents();
  };
  QRect closedAt;
  {
    CZelvarProgram program;
    ASSERT_TRUE(program.Start({}));
    EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{});
    placed(program);
    EXPECT_TRUE(program.MainFrame()->isMaximized());
    // (the empty project folder of the defaults became the Documents folder, silently)
    EXPECT_EQ(platform::FixedTextUtf8(theApp.m_programParams.m_projectFolder), docs.path());
    program.MainFrame()->showNormal();
    program.MainFrame()->setGeometry(60, 50, 700, 500);
    closedAt = platform::FrameRect(program.MainFrame());
    program.MainFrame()->close();
    QApplication::processEvents();
    program.Exit();
  }
  {
    CZelvarProgram program;
    ASSERT_TRUE(program.Start({}));
    placed(program);
    EXPECT_FALSE(program.MainFrame()->isMaximized());
    EXPECT_EQ(platform::FrameRect(program.MainFrame()), closedAt);
    EXPECT_TRUE(host.messages.empty());
  }
  platform::SetProgramFolder("");
}

// Qt's own dialogs speak the program's language: the standard buttons and the file dialog.
TEST(StartUp, QtsOwnDialogsSpeakCzech) {
  QTranslator* translator = InstallQtTranslations();
  ASSERT_NE(translator, nullptr) << "Qt's Czech translations (qt6-translations-l10n) are not installed";
  QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8("Zrušit"));
  QFileDialog dialog(nullptr, "Otevři");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  auto* lookIn = dialog.findChild<QLabel*>("lookInLabel");
  ASSERT_NE(lookIn, nullptr);
  EXPECT_NE(lookIn->text(), QString("Look in:"));
  QCoreApplication::removeTranslator(translator);
  delete translator;
}

TEST(StartUp, UpdSwitchEndsBeforeAnyWindow) {
  testing_support::ScriptedHost host;
  testing_support::TempFolder folder;
  testing_support::WriteFileBytes(folder / "legenda_cz.txt", "x\r\n");
  platform::SetProgramFolder(folder.path());
  CZelvarProgram program;
  EXPECT_FALSE(program.Start({"/upd"}));
  EXPECT_EQ(program.MainFrame(), nullptr);
  EXPECT_TRUE(platform::FileExists(folder / "zelvar.upd"));
  program.Exit();
  EXPECT_FALSE(platform::FileExists(folder / "okna.cfg"));
  platform::SetProgramFolder("");
}

}  // namespace
