// The vertical dimensions panel in the running program, driven as a designer drives it: opened
// from its ribbon toggle, a dimension added from the input row with its type from the type
// picker, its upper level stepped with the level dialog's arrows (the profile follows every step)
// and the run of steps undone; the profile and its DWG drawing show the dimension's text.
#include "AnnotationWindowSupport.h"
#include "app/gui/InPlaceEditors.h"
#include "panels/annotations/gui/KotySDlgWnd.h"
#include "panels/annotations/gui/SvisleKotyFormView.h"
#include "support/gui/UserActions.h"

namespace {

class VerticalDimensionsWindow : public annotation_window::AnnotationWindowTest {
 protected:
  void SetUp() override {
    AnnotationWindowTest::SetUp();
    testing_support::WriteFileBytes(folder / "koty.txt", UnicodeTextBytes({"krytí", "výška nad potrubím"}));
  }
  SKLADBA_KOTA_S& Dim() { return Sewer().vdims->at(0); }
  std::string ProfileText() { return View().m_verticalDims.empty() ? std::string() : View().m_verticalDims[0].text; }
};

TEST_F(VerticalDimensionsWindow, AddStepUndo) {
  auto* panel = Open<CSvisleKotyFormView>(ID_CHECK_KOTY_S, &CZelvarApp::m_pKotySPanel);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->window()->windowTitle(), "Svislé kóty (stoka Hlavní)");
  EXPECT_EQ(panel->Combo(IDC_SVISLE_TEXT)->count(), 2);

  // The input row, the type from the picker's third picture.
  Fill(panel, IDC_SVISLE_STATION, "40");
  Fill(panel, IDC_SVISLE_UPPER, "253,2");
  Fill(panel, IDC_SVISLE_LOWER, "250,5");
  Fill(panel, IDC_SVISLE_TEXT, "krytí");
  ASSERT_TRUE(testing_support::WhenModalDialogShows<CKotySTypDlgWnd>(
      [&] { Click(panel->Button(IDC_SVISLE_PICK_TYPE)); },
      [&](CKotySTypDlgWnd* picker) {
        EXPECT_TRUE(picker->TypeButton(0)->isChecked());
        QTest::mouseClick(picker->TypeButton(2), Qt::LeftButton);
      }));
  EXPECT_EQ(panel->Edit(IDC_SVISLE_TYPE)->text(), "2");
  Click(panel->Button(IDC_SVISLE_ADD));
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{});
  ASSERT_EQ(Sewer().vdims->size(), 1u);
  EXPECT_EQ(Dim().upperLevel, 253.2);
  EXPECT_EQ(Dim().type, 2);
  EXPECT_EQ(ProfileText(), "2.70 krytí");
  EXPECT_EQ(doc->m_undoFloor, 1);

  // The upper level's "...": three steps up, one down; the model and the profile follow each.
  ClickCell(0, SVISLE_COL_UPPER);
  auto* cellEditor = dynamic_cast<CSpecAtPlace*>(ShownEditor());
  ASSERT_NE(cellEditor, nullptr);
  ASSERT_TRUE(testing_support::WhenModalDialogShows<CKotySPolohaDlgWnd>(
      [&] { QTest::mouseClick(cellEditor->Button(), Qt::LeftButton); },
      [&](CKotySPolohaDlgWnd* dlg) {
        EXPECT_EQ(dlg->windowTitle(), "Kóta na staničení: 40.000");
        EXPECT_EQ(dlg->LevelEdit(0)->text(), "253.200");
        for (int i = 0; i < 3; ++i) QTest::mouseClick(dlg->StepButton(0, true), Qt::LeftButton);
        QTest::mouseClick(dlg->StepButton(0, false), Qt::LeftButton);
        EXPECT_EQ(dlg->LevelEdit(0)->text(), "253.202");
        EXPECT_EQ(Dim().upperLevel, 253.202);
        EXPECT_NEAR(View().m_verticalDims.at(0).points[11].y - View().m_verticalDims.at(0).points[0].y,
                    View().m_ky * 2.702, 1e-6);
        QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
      }));
  QApplication::processEvents();
  if (ShownEditor()) Escape();
  EXPECT_EQ(list->GetItemText(0, SVISLE_COL_UPPER), "253.202");
  EXPECT_EQ(Dim().upperLevel, 253.202);
  EXPECT_EQ(doc->m_undoFloor, 2);  // the run of steps is one undo step
  EXPECT_TRUE(doc->IsModified());

  // The DWG drawing holds the dimension's text.
  {
    const auto read = DrawingReadBack();
    ZELVAR_REQUIRE_READER(read.available, "LibreDWG");
    EXPECT_TRUE(read.problems.empty()) << ::testing::PrintToString(read.problems);
    EXPECT_EQ(read.summary.texts.count("2.70 krytí"), 1u);
  }

  Press(ID_BUTTON_ZPET);
  EXPECT_EQ(Dim().upperLevel, 253.2);
  EXPECT_EQ(list->GetItemText(0, SVISLE_COL_UPPER), "253.200");
  panel->window()->grab().save(
      QString::fromStdString(testing_support::TestOutputFolder() + "/vertical-dimensions-panel.png"));
}

}  // namespace
