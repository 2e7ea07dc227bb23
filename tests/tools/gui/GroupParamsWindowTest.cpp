// Group parameters of sewers in the running program, offscreen, with real key and mouse events:
// the dialog from the ribbon, three sewers ticked, groups ticked by their own controls, a scale of
// 0 refused, the groups applied, the settings saved to a template and loaded back, a damaged
// template refused; the changed sewers survive Save and Open, and one undo takes them back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <cstring>

#include "app/CommandIds.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "platform/Text.h"
#include "profile/ProfileView.h"
#include "support/ModelFixtures.h"
#include "support/ModelRoundTrip.h"
#include "support/gui/ProgramWindowTest.h"
#include "support/gui/UserActions.h"
#include "tools/gui/SkupinoveParametryStokDlg.h"

using namespace fixtures;

namespace {

class GroupParamsWindow : public testing_support::ProgramWindowTest {
 protected:
  void SetUp() override {
    ProgramWindowTest::SetUp();
    theApp.m_programParams.m_checkSharedManholes = 0;
    UseModel(SampleNetwork());
    platform::SetFixedText(theApp.m_programParams.m_projectFolder, folder.path());
  }
  bool WithDialog(const std::function<void(CSkupinoveParametryStokDlg*)>& act) {
    return testing_support::WhenModalDialogShows<CSkupinoveParametryStokDlg>(
        [&] { Press(ID_SKUPINOVE_PARAM_STOK); }, act);
  }
  // A check box or a radio button takes a click on its box.
  static void ClickBox(QWidget* box) {
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
    QApplication::processEvents();
  }
  static void ShowTab(CSkupinoveParametryStokDlg* dlg, int index) {
    QTabBar* bar = dlg->Tabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    QApplication::processEvents();
    ASSERT_EQ(dlg->Tabs()->currentIndex(), index);
  }
  // A sewer of the check list ticked or unticked: its row clicked and Space pressed.
  static void ToggleSewer(CSkupinoveParametryStokDlg* dlg, const char* name) {
    QListWidget* list = dlg->SewerList();
    const auto found = list->findItems(QString::fromUtf8(name), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(found[0]).center());
    QTest::keyClick(list, Qt::Key_Space);
    QApplication::processEvents();
  }
  void TypeIntoCombo(CSkupinoveParametryStokDlg* dlg, int id, const char* text) {
    auto* combo = dlg->Get<QComboBox>(id);
    ASSERT_NE(combo, nullptr);
    TypeInto(combo->lineEdit(), text);
  }
  static bool Checked(CSkupinoveParametryStokDlg* dlg, int id) {
    auto* box = qobject_cast<QAbstractButton*>(dlg->Control(id));
    EXPECT_NE(box, nullptr) << id;
    return box && box->isChecked();
  }
  // The drawing blocks of every sewer (what the dialog writes; the scheme's own layout fields change
  // by themselves meanwhile).
  static std::string DrawingBlocks() {
    std::string out;
    for (const auto& s : theApp.m_sewers) out.append(reinterpret_cast<const char*>(&s.drawing), sizeof s.drawing);
    return out;
  }
  std::vector<std::string> TickedSewers(CSkupinoveParametryStokDlg* dlg) {
    std::vector<std::string> out;
    for (int i = 0; i < dlg->SewerList()->count(); ++i)
      if (dlg->SewerList()->item(i)->checkState() == Qt::Checked) out.push_back(dlg->SewerList()->item(i)->text().toStdString());
    return out;
  }
};

TEST_F(GroupParamsWindow, AppliedToThreeSewersSavedAsTemplateAndLoadedBack) {
  const std::string before = DrawingBlocks();
  const DrawingParams untouched = theApp.m_sewers[kSideD].drawing;
  const std::string path = folder / "tri-stoky.skp5";
  const std::string damaged = folder / "poskozena.skp5";
  testing_support::WriteFileBytes(damaged, std::string("\xFF\xFE", 2) + std::string("2\0\r\0\n\0", 6));
  const int selected = Selected();
  ASSERT_GE(selected, 0);

  ASSERT_TRUE(WithDialog([&](CSkupinoveParametryStokDlg* dlg) {
    EXPECT_EQ(dlg->windowTitle(), "Skupinové zadání parametrů stok");
    ASSERT_EQ(dlg->SewerList()->count(), 5);
    EXPECT_TRUE(TickedSewers(dlg).empty());
    EXPECT_EQ(dlg->Tabs()->tabText(0), "Měřítka");
    EXPECT_EQ(dlg->Tabs()->tabText(1), "Úprava");
    EXPECT_EQ(dlg->Tabs()->tabText(2), "Kóty, tabulky");
    // "Vybrat vše" and "Zrušit výběr", then three sewers by hand.
    Click(dlg->Control(1010));
    EXPECT_EQ(TickedSewers(dlg).size(), 5u);
    Click(dlg->Control(1011));
    EXPECT_TRUE(TickedSewers(dlg).empty());
    for (const char* name : {"A", "B", "C"}) ToggleSewer(dlg, name);
    EXPECT_EQ(TickedSewers(dlg), (std::vector<std::string>{"A", "B", "C"}));

    // The scale: typing alone does not tick the group; its box is ticked by hand. A scale of 0
    // is refused with its message and nothing is applied.
    TypeIntoCombo(dlg, 1026, "0");
    EXPECT_FALSE(Checked(dlg, 1077));
    ClickBox(dlg->Control(1077));
    ASSERT_TRUE(Checked(dlg, 1077));
    Click(dlg->Control(1032));
    EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Zadejte celé číslo od 1 do 100000."});
    EXPECT_EQ(DrawingBlocks(), before);
    EXPECT_EQ(doc->m_undoFloor, 0);
    host.Clear();
    TypeIntoCombo(dlg, 1026, "1000");
    // A vertical scale chosen from the list with the keys ticks the group as well.
    ClickBox(dlg->Control(1077));
    ASSERT_FALSE(Checked(dlg, 1077));
    auto* vertical = dlg->Get<QComboBox>(1027);
    vertical->lineEdit()->setFocus();
    QTest::keyClick(vertical, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_TRUE(Checked(dlg, 1077));
    const std::string scaleV = vertical->currentText().toStdString();

    // The pipe-bottom depth from the finished terrain: the radio ticks its group.
    ShowTab(dlg, 1);
    EXPECT_FALSE(Checked(dlg, 1079));
    EXPECT_TRUE(Checked(dlg, 1307)) << "the lowest line at opening";
    ClickBox(dlg->Control(1306));
    EXPECT_TRUE(Checked(dlg, 1079));
    EXPECT_FALSE(Checked(dlg, 1078));
    // "Kóta původního terénu" switched off ticks "Kóty a legenda".
    ShowTab(dlg, 2);
    EXPECT_TRUE(Checked(dlg, 1019));
    ClickBox(dlg->Control(1019));
    EXPECT_FALSE(Checked(dlg, 1019));
    EXPECT_TRUE(Checked(dlg, 1081));
    EXPECT_FALSE(Checked(dlg, 1082));
    Click(dlg->Control(1032));
    EXPECT_TRUE(host.messages.empty()) << host.MessageTexts()[0];
    EXPECT_EQ(doc->m_undoFloor, 1);
    for (const int s : {kTrunkA, kBranchB, kContinuationC}) {
      const DrawingParams& d = theApp.m_sewers[static_cast<std::size_t>(s)].drawing;
      EXPECT_EQ(d.m_scaleH, 1000) << s;
      EXPECT_EQ(std::to_string(d.m_scaleV), scaleV) << s;
      EXPECT_EQ(d.m_pipeDepthRef, 12) << s;
      EXPECT_EQ(d.m_rowEnabled[ROW_TEREN], 0) << s;
      EXPECT_EQ(d.m_trenchDepthRef, untouched.m_trenchDepthRef) << s;
      EXPECT_EQ(d.m_datumStep, untouched.m_datumStep) << s;
      for (int b = 0; b < 9; ++b) EXPECT_EQ(d.m_bandEnabled[b], untouched.m_bandEnabled[b]) << s;
    }
    EXPECT_EQ(std::memcmp(&theApp.m_sewers[kSideD].drawing, &untouched, sizeof untouched), 0);
    EXPECT_EQ(std::memcmp(&theApp.m_sewers[kGrandchildE].drawing, &untouched, sizeof untouched), 0);
    // The profile of the selected sewer was drawn again at its new scale.
    EXPECT_EQ(theApp.m_pProfileView->m_drawing.m_scaleH, theApp.m_sewers[static_cast<std::size_t>(selected)].drawing.m_scaleH);

    EXPECT_TRUE(dlg->grab().save(QString::fromStdString(testing_support::TestOutputFolder() + "/group-params.png")));
    // Saved as a template.
    host.files = {path};
    Click(dlg->Control(1041));
    ASSERT_EQ(host.fileRequests.size(), 1u);
    EXPECT_EQ(host.fileRequests[0].initialPath, folder / "*.skp5");
    GroupParamsTemplate saved;
    std::string reason;
    ASSERT_TRUE(ReadGroupParamsTemplate(testing_support::ReadFileBytes(path), saved, reason)) << reason;
    EXPECT_EQ(saved.scaleX, "1000");
    EXPECT_EQ(saved.scaleY, scaleV);
    EXPECT_EQ(saved.apply, (std::array<int, kGroupCount>{1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(saved.pipeDepthRef, 2);
    EXPECT_EQ(saved.switches[6], 0);

    // Changed by hand, then loaded back.
    ClickBox(dlg->Control(1019));
    ClickBox(dlg->Control(1081));
    ShowTab(dlg, 0);
    TypeIntoCombo(dlg, 1026, "250");
    ShowTab(dlg, 1);
    ClickBox(dlg->Control(1300));
    TypeInto(dlg->Get<QLineEdit>(1066), "9");
    EXPECT_TRUE(Checked(dlg, 1080)) << "typing the spread ticks the datum plane";
    host.files = {path};
    Click(dlg->Control(1042));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(host.fileRequests.back().initialPath, path);
    EXPECT_EQ(dlg->Get<QComboBox>(1026)->currentText(), "1000");
    EXPECT_EQ(dlg->Get<QLineEdit>(1066)->text(), "5");
    EXPECT_TRUE(Checked(dlg, 1303));
    EXPECT_TRUE(Checked(dlg, 1306));
    EXPECT_FALSE(Checked(dlg, 1078));
    EXPECT_FALSE(Checked(dlg, 1080));
    EXPECT_FALSE(Checked(dlg, 1019));
    EXPECT_TRUE(Checked(dlg, 1081));
    EXPECT_EQ(TickedSewers(dlg), (std::vector<std::string>{"A", "B", "C"})) << "the ticks are no part of a template";

    // A damaged template is refused and changes nothing.
    ShowTab(dlg, 0);
    TypeIntoCombo(dlg, 1026, "500");
    host.files = {damaged};
    Click(dlg->Control(1042));
    EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Soubor " + damaged +
                                                            " není šablona skupinových parametrů stok:\n"
                                                            "soubor má 1 řádků místo 29."});
    EXPECT_EQ(dlg->Get<QComboBox>(1026)->currentText(), "500");
    EXPECT_TRUE(Checked(dlg, 1081));
    Click(dlg->Control(2));
    EXPECT_FALSE(dlg->isVisible());
  }));
  // Closing writes nothing more; the changed sewers survive Save and Open.
  EXPECT_EQ(doc->m_undoFloor, 1);
  EXPECT_EQ(theApp.m_sewers[kTrunkA].drawing.m_scaleH, 1000);
  EXPECT_EQ(testing_support::SaveOpenMismatch(theApp.m_sewers, theApp.m_programParams), "");
  const std::string project = folder / "skupina.zvr5";
  ASSERT_TRUE(doc->OnSaveDocument(project));
  const std::string changed = testing_support::ModelImageBytes(theApp.m_sewers);
  ASSERT_TRUE(doc->OnOpenDocument(project));
  EXPECT_EQ(testing_support::ModelImageBytes(theApp.m_sewers), changed);
  // One undo takes the whole change back.
  UseModel(SampleNetwork());
  ASSERT_TRUE(WithDialog([&](CSkupinoveParametryStokDlg* dlg) {
    Click(dlg->Control(1010));
    ShowTab(dlg, 1);
    ClickBox(dlg->Control(1300));
    Click(dlg->Control(1032));
    Click(dlg->Control(2));
  }));
  for (const auto& s : theApp.m_sewers) EXPECT_EQ(s.drawing.m_trenchDepthRef, 0);
  Press(ID_BUTTON_ZPET);
  EXPECT_EQ(DrawingBlocks(), before);
}

}  // namespace
