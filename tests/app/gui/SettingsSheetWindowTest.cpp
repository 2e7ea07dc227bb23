// The settings sheets in the running program, driven as the user drives them: "Parametry
// výkresu" and "Parametry programu" from the ribbon, every page with typed values, clicks and
// keys; OK stores into the blocks, a non-number is refused, "Ulož" writes the files, "Storno"
// changes nothing.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <cstring>
#include <functional>

#include "ProgramFixture.h"
#include "app/gui/SettingsSheetDlg.h"
#include "app/gui/SpinButtons.h"
#include "profile/ProfileView.h"

namespace {

using testing_support::ReadFileBytes;

int32_t I32At(const void* block, std::size_t offset) {
  int32_t v = 0;
  std::memcpy(&v, static_cast<const unsigned char*>(block) + offset, sizeof v);
  return v;
}
double F64At(const void* block, std::size_t offset) {
  double v = 0;
  std::memcpy(&v, static_cast<const unsigned char*>(block) + offset, sizeof v);
  return v;
}
int32_t I32InFile(const std::string& bytes, std::size_t offset) {
  EXPECT_GE(bytes.size(), offset + 4);
  return bytes.size() >= offset + 4 ? I32At(bytes.data(), offset) : 0;
}

class SettingsSheets : public ProgramFixture {
 protected:
  void BeforeStart() override { theApp.m_drawingSheetPage = theApp.m_programSheetPage = 0; }
  // Presses the ribbon button of a sheet and runs `act` on the sheet once it is shown; `act`
  // closes it.
  void WithSheet(CommandId command, const std::function<void(CSettingsSheetDlg*)>& act) {
    EXPECT_TRUE(testing_support::WhenModalDialogShows<CSettingsSheetDlg>([&] { Press(command); }, act));
  }
  static void Click(QWidget* w) {
    ASSERT_NE(w, nullptr);
    // Check boxes and radio buttons take a click on their box (or caption), not on the empty
    // rest of their row.
    const bool box = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, box ? QPoint(8, w->height() / 2) : w->rect().center());
    QApplication::processEvents();
  }
  // Clicks into an edit (or an editable combo), selects what it holds and types the text.
  static void Type(QWidget* w, const char* text) {
    ASSERT_NE(w, nullptr);
    if (auto* combo = qobject_cast<QComboBox*>(w)) w = combo->lineEdit();
    Click(w);
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w, QString::fromUtf8(text));
  }
  static void ShowTab(CSettingsSheetDlg* dlg, int index) {
    QTabBar* bar = dlg->Tabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    QApplication::processEvents();
    ASSERT_EQ(dlg->Tabs()->currentIndex(), index);
  }
  // Picks an item of a drop-down list with the keys.
  static void PickWithKeys(QComboBox* combo, int index) {
    ASSERT_NE(combo, nullptr);
    combo->setFocus();
    while (combo->currentIndex() != index)
      QTest::keyClick(combo, combo->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
    QApplication::processEvents();
  }
  QWidget* Control(CSettingsSheetDlg* dlg, int page, int id) { return dlg->Page(page)->Control(id); }
  const DrawingParams& Drawing(int sewer = 0) { return theApp.m_sewers.at(static_cast<std::size_t>(sewer)).drawing; }
};

TEST_F(SettingsSheets, ScalesOfTheSelectedSewerOnly) {
  AddSecondSewer();
  program->Document()->SetModifiedFlag(false);
  WithSheet(ID_PARAM_VYKRESU, [&](CSettingsSheetDlg* dlg) {
    EXPECT_EQ(dlg->windowTitle(), "Parametry výkresu");
    EXPECT_EQ(dlg->Tabs()->tabText(0), "Měřítka");
    auto* h = dlg->Page(0)->Get<QComboBox>(1026);
    EXPECT_EQ(h->currentText(), "200");
    EXPECT_EQ(h->count(), 8);
    Type(h, "500");
    Type(Control(dlg, 0, 1027), "50");
    Click(dlg->OkButton());
  });
  EXPECT_EQ(I32At(&Drawing(0), 4), 500);
  EXPECT_EQ(I32At(&Drawing(0), 8), 50);
  EXPECT_EQ(Drawing(1).m_scaleH, 200);
  EXPECT_EQ(Drawing(1).m_scaleV, 100);
  EXPECT_TRUE(program->Document()->IsModified());
  EXPECT_EQ(theApp.m_pProfileView->m_kx, 1000.0 / 500);  // the profile was rebuilt
}

TEST_F(SettingsSheets, ANonNumberIsRefusedAndCancelChangesNothing) {
  const DrawingParams before = Drawing();
  WithSheet(ID_PARAM_VYKRESU, [&](CSettingsSheetDlg* dlg) {
    Type(Control(dlg, 0, 1026), "abc");
    Click(dlg->OkButton());
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Zadejte celé číslo od 1 do 100000."});
    auto* scale = dlg->Page(0)->Get<QComboBox>(1026);
    EXPECT_TRUE(QApplication::focusWidget() == scale || QApplication::focusWidget() == scale->lineEdit());
    Type(Control(dlg, 0, 1026), "1000");
    ShowTab(dlg, 1);
    Type(Control(dlg, 1, 1065), "-3");
    Click(dlg->OkButton());
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->Tabs()->currentIndex(), 1);
    EXPECT_EQ(host.messages.back().text, "Zadejte celé číslo od 0 do 1000.");
    Click(dlg->CancelButton());
    EXPECT_FALSE(dlg->isVisible());
  });
  EXPECT_EQ(std::memcmp(&before, &Drawing(), sizeof before), 0);
}

TEST_F(SettingsSheets, DepthReferencesStepAndSpreadWithTheSpinners) {
  WithSheet(ID_PARAM_VYKRESU, [&](CSettingsSheetDlg* dlg) {
    ShowTab(dlg, 1);
    SettingsPageWidget* page = dlg->Page(1);
    EXPECT_TRUE(page->Get<QAbstractButton>(1303)->isChecked());   // "Od nejnižší linie"
    EXPECT_TRUE(page->Get<QAbstractButton>(1307)->isChecked());   // 13 - 10
    Click(page->Control(1302));
    Click(page->Control(1305));
    // One step up on "Odskok": 16 shown and in the sewer at once.
    auto* spin = qobject_cast<SpinButtons*>(page->Control(1069));
    ASSERT_NE(spin, nullptr);
    Click(spin->Up());
    EXPECT_EQ(page->Get<QLineEdit>(1065)->text(), "16");
    EXPECT_EQ(Drawing().m_datumStep, 16);
    EXPECT_EQ(Drawing().m_trenchDepthRef, 2);  // the page was applied with the spin
    // "Rozptyl" below 1: the range message; the page stays.
    Type(page->Control(1066), "0");
    Click(dlg->OkButton());
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(host.messages.back().text, "Zadejte celé číslo od 1 do 10000.");
    Type(page->Control(1066), "7");
    Click(dlg->OkButton());
    EXPECT_FALSE(dlg->isVisible());
  });
  EXPECT_EQ(I32At(&Drawing(), 0), 2);
  EXPECT_EQ(I32At(&Drawing(), 12), 16);
  EXPECT_EQ(I32At(&Drawing(), 16), 7);
  EXPECT_EQ(I32At(&Drawing(), 100), 11);
  // The sheet opens on the page it was closed on with OK.
  WithSheet(ID_PARAM_VYKRESU, [&](CSettingsSheetDlg* dlg) {
    EXPECT_EQ(dlg->Tabs()->currentIndex(), 1);
    Click(dlg->CancelButton());
  });
}

TEST_F(SettingsSheets, BandsAndRowsAndTheDefaultsFile) {
  WithSheet(ID_PARAM_VYKRESU, [&](CSettingsSheetDlg* dlg) {
    ShowTab(dlg, 2);
    EXPECT_EQ(dlg->Tabs()->tabText(2), "Kóty, tabulky");
    Click(Control(dlg, 2, 1017));  // "Katastry" off
    Click(Control(dlg, 2, 1025));  // "Souběh" off
    ShowTab(dlg, 0);
    Type(Control(dlg, 0, 1026), "250");
    Click(dlg->SaveButton());      // "Ulož": applied and written
    EXPECT_TRUE(dlg->isVisible());
    Click(dlg->CancelButton());
  });
  EXPECT_EQ(I32At(&Drawing(), 20), 0);
  EXPECT_EQ(I32At(&Drawing(), 88), 0);
  EXPECT_EQ(I32At(&Drawing(), 24), 1);
  const std::string file = ReadFileBytes(folder / "profil.cfg");
  ASSERT_EQ(file.size(), 552u);
  EXPECT_EQ(I32InFile(file, 4), 250);
  EXPECT_EQ(I32InFile(file, 20), 0);
  // A later save of the configuration (here the program settings' "Ulož") keeps it.
  WithSheet(ID_PARAM_PROGRAMU, [&](CSettingsSheetDlg* dlg) {
    Click(dlg->SaveButton());
    Click(dlg->CancelButton());
  });
  EXPECT_EQ(I32InFile(ReadFileBytes(folder / "profil.cfg"), 4), 250);
  EXPECT_EQ(theApp.m_drawingDefaults.m_scaleH, 250);
}

TEST_F(SettingsSheets, FontPage) {
  host.fontFaces.push_back(std::string("DejaVu Sans"));
  WithSheet(ID_PARAM_PROGRAMU, [&](CSettingsSheetDlg* dlg) {
    ShowTab(dlg, 0);
    SettingsPageWidget* page = dlg->Page(0);
    EXPECT_EQ(page->Get<QLineEdit>(1000)->text(), "2.50");
    Type(page->Control(1000), "2,75");   // a decimal comma
    Type(page->Control(1001), "4.5");
    Click(page->Control(1052));          // TTF
    EXPECT_EQ(page->Get<QLineEdit>(1067)->text(), "DejaVu Sans.ttf");
    Type(page->Control(1003), "nan");
    Click(dlg->OkButton());
    EXPECT_EQ(host.messages.back().text, "Zadejte číslo od 0,01 do 100 m.");
    Type(page->Control(1003), "1,5");
    Click(dlg->OkButton());
    EXPECT_FALSE(dlg->isVisible());
  });
  const ProgramParams& p = theApp.m_programParams;
  EXPECT_EQ(F64At(&p, 8), 2.75);
  EXPECT_EQ(F64At(&p, 0), 4.5);
  EXPECT_EQ(F64At(&p, 3792), 1.5);
  EXPECT_EQ(platform::FixedTextUtf8(p.m_fontFile), "DejaVu Sans.ttf");
  EXPECT_EQ(p.m_editAdjustApplied, -1);
}

TEST_F(SettingsSheets, DrawingAdjustmentsPage) {
  WithSheet(ID_PARAM_PROGRAMU, [&](CSettingsSheetDlg* dlg) {
    ShowTab(dlg, 1);
    SettingsPageWidget* page = dlg->Page(1);
    Click(page->Control(1026));   // "Popisovat hlavní stoku"
    Click(page->Control(1070));   // all lines at crossings
    Click(page->Control(1132));   // narrow the font
    Type(page->Control(1063), "600");
    Type(page->Control(1083), "25");
    Type(page->Control(1091), "x");
    Click(dlg->OkButton());
    EXPECT_EQ(host.messages.back().text, "Zadejte celé číslo od 1 do 10000.");
    Type(page->Control(1091), "180");
    Click(dlg->OkButton());
    EXPECT_FALSE(dlg->isVisible());
  });
  const ProgramParams& p = theApp.m_programParams;
  EXPECT_EQ(I32At(&p, 2176), 1);
  EXPECT_EQ(I32At(&p, 196), 1);
  EXPECT_EQ(I32At(&p, 3848), 2);
  EXPECT_EQ(I32At(&p, 188), 600);
  EXPECT_EQ(I32At(&p, 3852), 25);
  EXPECT_EQ(I32At(&p, 3856), 180);
  EXPECT_EQ(I32At(&p, 2236), -1);
}

TEST_F(SettingsSheets, SystemPage) {
  const std::string programBefore = ReadFileBytes(folder / "program.cfg");
  WithSheet(ID_PARAM_PROGRAMU, [&](CSettingsSheetDlg* dlg) {
    ShowTab(dlg, 2);
    SettingsPageWidget* page = dlg->Page(2);
    // The default interval is one the list offers.
    auto* autosave = page->Get<QComboBox>(1109);
    EXPECT_EQ(autosave->currentText(), "5");
    PickWithKeys(autosave, 2);   // "10"
    Type(page->Control(1121), "3,5");
    Click(page->Control(1008));  // black background
    // The update check is stored and written at once.
    Click(page->Control(1126));
    EXPECT_EQ(theApp.m_programParams.m_checkForUpdate, 0);
    EXPECT_EQ(I32InFile(ReadFileBytes(folder / "program.cfg"), 2220), 0);
    // The toolbar size: stored when the list closes, with its message.
    auto* size = page->Get<QComboBox>(1002);
    size->setFocus();
    QTest::keyClick(size, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(theApp.m_windowState.m_toolbarSize, 1);
    EXPECT_EQ(host.messages.back().text, "Změna velikosti panelů se projeví až po restartu programu.");
    EXPECT_EQ(host.messages.back().caption, "Informace");
    // A legend file typed by hand that does not exist: Apply says so and the path stays.
    const std::string legend = platform::FixedTextUtf8(theApp.m_programParams.m_legendFile);
    Type(page->Control(1003), "/nikde/legenda_xx.txt");
    Click(dlg->ApplyButton());
    EXPECT_EQ(host.messages.back().text, "Nenalezl jsem soubor /nikde/legenda_xx.txt");
    EXPECT_EQ(platform::FixedTextUtf8(theApp.m_programParams.m_legendFile), legend);
    Type(page->Control(1003), legend.c_str());
    Type(page->Control(1020), "-1");
    Click(dlg->OkButton());
    EXPECT_TRUE(dlg->isVisible());
    Type(page->Control(1020), "20");
    Click(dlg->OkButton());
    EXPECT_FALSE(dlg->isVisible());
  });
  const ProgramParams& p = theApp.m_programParams;
  EXPECT_EQ(I32At(&p, 2164), 10);
  EXPECT_EQ(F64At(&p, 2200), 3.5);
  EXPECT_EQ(I32At(&p, 204), 2);
  EXPECT_EQ(I32At(&p, 3832), 20);
  EXPECT_EQ(I32At(&theApp.m_windowState, 484), 1);
  // OK of the program settings writes nothing but what the update box wrote.
  EXPECT_NE(ReadFileBytes(folder / "program.cfg"), programBefore);
  EXPECT_EQ(I32InFile(ReadFileBytes(folder / "program.cfg"), 2164), 5);
}

TEST_F(SettingsSheets, CancelOfTheProgramSettingsChangesNothing) {
  const ProgramParams before = theApp.m_programParams;
  const std::string fileBefore = ReadFileBytes(folder / "program.cfg");
  WithSheet(ID_PARAM_PROGRAMU, [&](CSettingsSheetDlg* dlg) {
    EXPECT_EQ(dlg->windowTitle(), "Parametry programu");
    Type(Control(dlg, 0, 1000), "3,5");
    Type(Control(dlg, 0, 1003), "2");
    ShowTab(dlg, 1);
    Click(Control(dlg, 1, 1026));   // "Popisovat hlavní stoku"
    Type(Control(dlg, 1, 1063), "800");
    ShowTab(dlg, 2);
    Click(Control(dlg, 2, 1008));   // black background
    Click(Control(dlg, 2, 1106));   // the backup copy
    Type(Control(dlg, 2, 1119), "7");
    Type(Control(dlg, 2, 1121), "4,25");
    Type(Control(dlg, 2, 1020), "30");
    ShowTab(dlg, 3);
    Click(Control(dlg, 3, 1003));   // another format
    Type(Control(dlg, 3, 1004), "500");
    Click(dlg->CancelButton());
    EXPECT_FALSE(dlg->isVisible());
  });
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(std::memcmp(&before, &theApp.m_programParams, sizeof before), 0);
  EXPECT_EQ(ReadFileBytes(folder / "program.cfg"), fileBefore);
  // Cancelled: the page it was left on is not remembered.
  EXPECT_EQ(theApp.m_programSheetPage, 0);
}

TEST_F(SettingsSheets, ANonNumberOrANumberOutOfRangeIsRefused) {
  struct Case {
    int page;
    int control;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {3, 1004, "abc", "Zadejte celé číslo od 210 do 10000 mm."},  // the sheet's height
      {3, 1004, "12abc", "Zadejte celé číslo od 210 do 10000 mm."},
      {3, 1004, "209", "Zadejte celé číslo od 210 do 10000 mm."},
      {2, 1119, "abc", "Zadejte celé číslo od 1 do 10000 mm."},    // the small step of a manhole's bottom
      {2, 1120, "12abc", "Zadejte celé číslo od 1 do 10000 mm."},  // the large step
      {2, 1121, "12abc", "Zadejte číslo od 0,1 do 50 m/s."},       // the limit velocity
      {2, 1121, "0", "Zadejte číslo od 0,1 do 50 m/s."},
      {2, 1020, "abc", "Zadejte celé číslo od 1 do 100."},         // the picking target
      {2, 1020, "12abc", "Zadejte celé číslo od 1 do 100."},
      {2, 1020, "101", "Zadejte celé číslo od 1 do 100."},         // what a project file would not keep
      {0, 1000, "1e300", "Zadejte číslo od 0,1 do 100 mm."},       // the low text height
      {0, 1000, "+-5", "Zadejte číslo od 0,1 do 100 mm."},
      {0, 1002, "0", "Zadejte číslo od 0,1 do 10."},               // the width factor
      {1, 1063, "-1", "Zadejte celé číslo od 0 do 10000 mm."},     // two lines from the DN
  };
  const char* const tabs[] = {"Písmo", "Úprava", "Systém", "Formát výkresu"};
  const ProgramParams before = theApp.m_programParams;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.control) + " \"" + c.text + "\"");
    host.Clear();
    WithSheet(ID_PARAM_PROGRAMU, [&](CSettingsSheetDlg* dlg) {
      // A good value on another field, which the refusal keeps out of the block too.
      Type(Control(dlg, 0, 1001), "3,5");
      ShowTab(dlg, c.page);
      EXPECT_EQ(dlg->Tabs()->tabText(c.page), tabs[c.page]);
      if (c.control == 1004) Click(Control(dlg, 3, 1003));  // another format: the height can be typed
      Type(Control(dlg, c.page, c.control), c.text);
      ShowTab(dlg, 0);
      Click(dlg->OkButton());
      EXPECT_TRUE(dlg->isVisible());
      EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{c.message});
      EXPECT_EQ(dlg->Tabs()->currentIndex(), c.page);
      EXPECT_EQ(QApplication::focusWidget(), Control(dlg, c.page, c.control));
      EXPECT_EQ(std::memcmp(&before, &theApp.m_programParams, sizeof before), 0);
      Click(dlg->CancelButton());
    });
    EXPECT_EQ(std::memcmp(&before, &theApp.m_programParams, sizeof before), 0);
  }
}

TEST_F(SettingsSheets, ProjectFolderButton) {
  host.folders.push_back(docs.path());
  theApp.m_pProfileView->m_openPattern = "/jinde/*.zvr5";
  WithSheet(ID_PARAM_PROGRAMU, [&](CSettingsSheetDlg* dlg) {
    ShowTab(dlg, 2);
    Click(Control(dlg, 2, 1000));
    EXPECT_EQ(qobject_cast<QLineEdit*>(Control(dlg, 2, 1001))->text().toStdString(), docs.path());
    Click(dlg->CancelButton());
  });
  // Taken at once, even though the sheet was cancelled.
  EXPECT_EQ(platform::FixedTextUtf8(theApp.m_programParams.m_projectFolder), docs.path());
  EXPECT_TRUE(theApp.m_pProfileView->m_openPattern.empty());
}

TEST_F(SettingsSheets, SheetFormatPage) {
  WithSheet(ID_PARAM_PROGRAMU, [&](CSettingsSheetDlg* dlg) {
    ShowTab(dlg, 3);
    SettingsPageWidget* page = dlg->Page(3);
    auto* height = page->Get<QLineEdit>(1004);
    EXPECT_TRUE(height->isReadOnly());
    Click(page->Control(1002));  // A3
    EXPECT_EQ(height->text(), "420");
    EXPECT_TRUE(height->isReadOnly());
    Click(page->Control(1003));  // another format
    EXPECT_FALSE(height->isReadOnly());
    Type(height, "350");
    Click(dlg->OkButton());
    EXPECT_FALSE(dlg->isVisible());
  });
  EXPECT_EQ(I32At(&theApp.m_programParams, 2152), 2);
  EXPECT_EQ(I32At(&theApp.m_programParams, 2156), 350);
}

TEST_F(SettingsSheets, LayersChangeAtOnceAndReachTheFileOnlyWithSave) {
  const int32_t fileColour = I32InFile(ReadFileBytes(folder / "program.cfg"), 208 + 4 * LAYER_POTRUBI);
  WithSheet(ID_PARAM_PROGRAMU, [&](CSettingsSheetDlg* dlg) {
    ShowTab(dlg, 4);
    SettingsPageWidget* page = dlg->Page(4);
    auto* list = page->Get<QListWidget>(1008);
    ASSERT_EQ(list->count(), LAYER_FIXED_COUNT);
    EXPECT_EQ(list->item(LAYER_POTRUBI)->text(), "POTRUBI");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(LAYER_POTRUBI)).center());
    QApplication::processEvents();
    EXPECT_EQ(list->currentRow(), LAYER_POTRUBI);
    Click(page->Control(1011));   // radio 1: colour 1
    auto* types = page->Get<QComboBox>(1022);
    types->setFocus();
    QTest::keyClick(types, Qt::Key_Down);
    QTest::keyClick(types, Qt::Key_Down);
    QApplication::processEvents();
    Click(dlg->CancelButton());
  });
  EXPECT_EQ(theApp.m_layers[LAYER_POTRUBI].colour, 1);
  EXPECT_EQ(theApp.m_layers[LAYER_POTRUBI].lineType, 2);
  EXPECT_EQ(I32InFile(ReadFileBytes(folder / "program.cfg"), 208 + 4 * LAYER_POTRUBI), fileColour);
  WithSheet(ID_PARAM_PROGRAMU, [&](CSettingsSheetDlg* dlg) {
    EXPECT_EQ(dlg->Tabs()->currentIndex(), 0);  // cancelled: the page is not remembered
    ShowTab(dlg, 4);
    SettingsPageWidget* page = dlg->Page(4);
    Click(page->Control(1082));   // black and white
    Click(dlg->SaveButton());
    Click(dlg->OkButton());
  });
  const std::string file = ReadFileBytes(folder / "program.cfg");
  EXPECT_EQ(I32InFile(file, 208 + 4 * LAYER_POTRUBI), 1);
  EXPECT_EQ(I32InFile(file, 408 + 4 * LAYER_POTRUBI), 2);
  EXPECT_EQ(I32InFile(file, 200), 1);
  EXPECT_EQ(theApp.m_programSheetPage, 4);
}

}  // namespace
