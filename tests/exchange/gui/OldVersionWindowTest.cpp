// The exchange commands in the running program, offscreen, as a user works them: "Import zvr3"
// and "Import zvr4" in the scheme window's ribbon on a new project, "Export .sachty" there, and
// the dialog "Sestavy šachet" of the main ribbon with its export button. The old project files
// are the seed files of the readers' fuzz corpora (written by the tests' own writer).
#include <QPushButton>
#include <QToolButton>

#include "exchange/gui/SestavySachetDlg.h"
#include "scheme/gui/SchemeWindowSupport.h"

namespace {

using scheme_window_test::SchemeWindow;

std::string SeedFile(const char* name) { return testing_support::SourceFolder() + "/fuzz/corpus/" + name; }

// A new project: its one default sewer, selected.
SewerArray NewProjectModel() {
  SKLADBA_STOKY_SCHEMA sewer = CZelvarDoc::MakeDefaultSewer();
  sewer.selected = 1;
  return SewerArray{sewer};
}

TEST_F(SchemeWindow, OlderProjectsAreImportedFromTheSchemeRibbon) {
  SchemaFrame* scheme = Open();
  ASSERT_NE(scheme, nullptr);
  // The ribbon shown whole (its panels stay open between the presses).
  scheme->Ribbon()->SetMinimized(false);
  scheme->UpdateCommandUI();
  EXPECT_FALSE(scheme->Ribbon()->Button(ID_BUTTON_IMPORT_ZVR3)->isEnabled()) << "the trunk holds data";

  UseModel(NewProjectModel());
  scheme->UpdateCommandUI();
  ASSERT_TRUE(scheme->Ribbon()->Button(ID_BUTTON_IMPORT_ZVR3)->isEnabled());
  host.files = {SeedFile("zvr3_file/sample.zvr3")};
  testing_support::PressRibbonButton(scheme->Ribbon(), ID_BUTTON_IMPORT_ZVR3);
  QApplication::processEvents();
  EXPECT_TRUE(host.messages.empty()) << testing::PrintToString(host.MessageTexts());
  ASSERT_EQ(theApp.m_sewers.size(), 4u);
  EXPECT_EQ(platform::FixedTextUtf8(theApp.m_sewers[0].name), "Stoka Žlutá");
  EXPECT_EQ(host.fileRequests.at(0).filter, "Soubory starší verze (*.zvr3)|*.zvr3||");
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(doc->GetPathName().empty());
  // The scheme lays the imported sewers out.
  EXPECT_NE(theApp.m_sewers[3].schemeColumn, 0);

  // The network's manholes to a ".sachty5" file.
  const std::string sachty = docs / "síť.sachty5";
  host.files = {sachty};
  testing_support::PressRibbonButton(scheme->Ribbon(), ID_BUTTON_EXPORT_SACHET);
  EXPECT_EQ(testing_support::ReadFileBytes(sachty).substr(0, 2), "\xFF\xFE");

  // A whole network of version 4 replaces the project after the question.
  UseModel(NewProjectModel());
  scheme->UpdateCommandUI();
  host.files = {SeedFile("zvr4_file/sample.zvr4")};
  testing_support::PressRibbonButton(scheme->Ribbon(), ID_BUTTON_IMPORT_ZVR4);
  QApplication::processEvents();
  ASSERT_EQ(theApp.m_sewers.size(), 2u);
  EXPECT_EQ(platform::FixedTextUtf8(theApp.m_sewers[1].name), "Vedlejší");
}

TEST_F(SchemeWindow, TheManholeAssemblyDialogExportsByItsButtons) {
  const std::string path = docs / "beton.sachty5";
  host.files = {path};
  frame->UpdateCommandUI();
  const bool shown = testing_support::WhenModalDialogShows<SestavySachetDlg>(
      [&] { testing_support::PressRibbonButton(frame->Ribbon(), ID_CHECK_SESTAVY_SACHET); },
      [](SestavySachetDlg* dlg) {
        EXPECT_EQ(dlg->windowTitle(), "Sestavy šachet");
        QTest::mouseClick(dlg->concreteButton(), Qt::LeftButton);
        for (QPushButton* b : dlg->findChildren<QPushButton*>())
          if (b->text() == "Zavřít") QTest::mouseClick(b, Qt::LeftButton);
      });
  ASSERT_TRUE(shown);
  ASSERT_EQ(host.fileRequests.size(), 1u);
  EXPECT_EQ(host.fileRequests[0].filter, "Soubory pro šachty (*.sachty5)|*.sachty5||");
  const std::string bytes = testing_support::ReadFileBytes(path);
  ASSERT_GT(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
}

}  // namespace

namespace {

TEST_F(SchemeWindow, TheApplicationMenuImportsIntoANewProject) {
  ASSERT_EQ(theApp.m_pSchemeFrame, nullptr);
  host.files = {SeedFile("zvr3_file/sample.zvr3")};
  frame->UpdateCommandUI();
  QToolButton* import = nullptr;
  for (QToolButton* b : frame->Ribbon()->ApplicationMenu()->FileButtons())
    if (b->text() == "Import *.zvr3 ...") import = b;
  ASSERT_NE(import, nullptr);
  ASSERT_TRUE(import->isEnabled());
  QTest::mouseClick(import, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_TRUE(host.messages.empty()) << testing::PrintToString(host.MessageTexts());
  ASSERT_EQ(theApp.m_sewers.size(), 4u) << "the sample network gave way to a new project";
  EXPECT_EQ(platform::FixedTextUtf8(theApp.m_sewers[0].name), "Stoka Žlutá");
  EXPECT_EQ(theApp.m_pSchemeFrame, nullptr) << "the scheme opened for the import is closed again";
}

}  // namespace
