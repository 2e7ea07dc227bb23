// The horizontal dimensions panel in the running program, driven as a designer drives it: opened
// from its ribbon toggle, a dimension added from the input row, its position stepped with the
// position dialog's arrows (the profile follows; "Storno" keeps the steps) and the run of steps
// undone; the profile and its DWG drawing show the dimension's text.
#include "AnnotationWindowSupport.h"
#include "app/gui/InPlaceEditors.h"
#include "panels/annotations/gui/VodorovneKotyFormView.h"
#include "support/gui/UserActions.h"

namespace {

class HorizontalDimensionsWindow : public annotation_window::AnnotationWindowTest {
 protected:
  void SetUp() override {
    AnnotationWindowTest::SetUp();
    testing_support::WriteFileBytes(folder / "koty.txt", UnicodeTextBytes({"úsek v komunikaci"}));
  }
  SKLADBA_KOTA_V& Dim() { return Sewer().hdims->at(0); }
  double LineY() { return View().m_horizontalDims.at(0).points[0].y; }
};

TEST_F(HorizontalDimensionsWindow, AddStepUndo) {
  auto* panel = Open<CVodorovneKotyFormView>(ID_CHECK_KOTY_V, &CZelvarApp::m_pKotyVPanel);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->window()->windowTitle(), "Vodorovné kóty (stoka Hlavní)");
  EXPECT_EQ(panel->Edit(IDC_VODOROVNE_POSITION)->text(), "100");

  Fill(panel, IDC_VODOROVNE_FROM, "10");
  Fill(panel, IDC_VODOROVNE_TO, "60,5");
  Fill(panel, IDC_VODOROVNE_TEXT, "úsek v komunikaci");
  Click(panel->Button(IDC_VODOROVNE_ADD));
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{});
  ASSERT_EQ(Sewer().hdims->size(), 1u);
  EXPECT_EQ(Dim().stationTo, 60.5);
  EXPECT_EQ(Dim().verticalPosition, 100);
  ASSERT_EQ(View().m_horizontalDims.size(), 1u);
  EXPECT_EQ(View().m_horizontalDims[0].label, "úsek v komunikaci");
  EXPECT_EQ(LineY(), 100.0);
  EXPECT_EQ(doc->m_undoFloor, 1);
  doc->SetModifiedFlag(false);

  // The position cell's "...": three steps up, "Storno"; the steps stay, as one undo step.
  ClickCell(0, VODOROVNE_COL_POSITION);
  auto* cellEditor = dynamic_cast<CSpecAtPlace*>(ShownEditor());
  ASSERT_NE(cellEditor, nullptr);
  ASSERT_TRUE(testing_support::WhenModalDialogShows<CVodorovneKotyDlgWnd>(
      [&] { QTest::mouseClick(cellEditor->Button(), Qt::LeftButton); },
      [&](CVodorovneKotyDlgWnd* dlg) {
        EXPECT_EQ(dlg->PositionEdit()->text(), "100");
        for (int i = 0; i < 3; ++i) QTest::mouseClick(dlg->StepButton(true), Qt::LeftButton);
        EXPECT_EQ(dlg->PositionEdit()->text(), "103");
        EXPECT_EQ(Dim().verticalPosition, 103);
        EXPECT_EQ(LineY(), 103.0);
        QTest::keyClick(dlg, Qt::Key_Escape);
      }));
  QApplication::processEvents();
  if (ShownEditor()) Escape();
  EXPECT_EQ(Dim().verticalPosition, 103);
  EXPECT_EQ(list->GetItemText(0, VODOROVNE_COL_POSITION), "103");
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(doc->m_undoFloor, 2);

  {
    const auto read = DrawingReadBack();
    ZELVAR_REQUIRE_READER(read.available, "LibreDWG");
    EXPECT_TRUE(read.problems.empty()) << ::testing::PrintToString(read.problems);
    EXPECT_EQ(read.summary.texts.count("úsek v komunikaci"), 1u);
    EXPECT_GE(read.summary.texts.count("60.50"), 1u);
  }

  Press(ID_BUTTON_ZPET);
  EXPECT_EQ(Dim().verticalPosition, 100);
  EXPECT_EQ(list->GetItemText(0, VODOROVNE_COL_POSITION), "100");
  panel->window()->grab().save(
      QString::fromStdString(testing_support::TestOutputFolder() + "/horizontal-dimensions-panel.png"));
}

}  // namespace
