// The dimension position pickers behind the "..." of the house connections panel's position
// cell, in the running program: "Poloha kóty" opens with the cell's position pressed, a click on
// "Přidat kótu do svislého popisu" stores 4, and the close box leaves the cell as it was.
#include "AnnotationWindowSupport.h"
#include "panels/annotations/PositionPickers.h"
#include "panels/annotations/gui/PositionPickersDlg.h"
#include "panels/objects/gui/PripojkyFormView.h"

namespace {

class PositionPickerCells : public annotation_window::AnnotationWindowTest {
 protected:
  void PressDots() {
    auto* dots = dynamic_cast<CSpecAtPlace*>(ShownEditor());
    ASSERT_NE(dots, nullptr);
    QTest::mouseClick(dots->Button(), Qt::LeftButton);
    QApplication::processEvents();
  }
};

TEST_F(PositionPickerCells, TheHouseConnectionsLevelPosition) {
  Sewer().points->insert(Sewer().points->begin() + 1, fixtures::HouseConnection("P1", 25, 300));
  UseModel(theApp.m_sewers);
  auto* panel = Open<CPripojkyFormView>(ID_CHECK_PRIPOJKY, &CZelvarApp::m_pPripojkyPanel);
  ASSERT_NE(panel, nullptr);
  ASSERT_GE(list->rowCount(), 1);
  int row = -1;
  for (int r = 0; r < list->rowCount(); ++r)
    if (list->GetItemText(r, PRIPOJKY_COL_NAME) == "P1") row = r;
  ASSERT_GE(row, 0);
  SKLADBA_SACHTA& connection = (*Sewer().points)[1];
  connection.dimensionPosition = 2;
  CZelvarDoc::RefreshAllPanels();

  ClickCell(row, PRIPOJKY_COL_POSITION);
  ASSERT_TRUE(testing_support::WhenModalDialogShows<CKotyDlgWnd>(
      [&] { PressDots(); },
      [&](CKotyDlgWnd* dlg) {
        EXPECT_TRUE(dlg->PositionButton(2)->isChecked());
        QTest::mouseClick(dlg->PositionButton(4), Qt::LeftButton);
      }));
  if (ShownEditor()) QTest::keyClick(Keys(), Qt::Key_Return);
  QApplication::processEvents();
  Escape();
  EXPECT_EQ(connection.dimensionPosition, 4);

  // Closed without a choice: the cell and the connection keep 4.
  ClickCell(row, PRIPOJKY_COL_POSITION);
  ASSERT_TRUE(testing_support::WhenModalDialogShows<CKotyDlgWnd>([&] { PressDots(); },
                                                                 [&](CKotyDlgWnd* dlg) { dlg->close(); }));
  Escape();
  EXPECT_EQ(connection.dimensionPosition, 4);
  EXPECT_EQ(list->GetItemText(row, PRIPOJKY_COL_POSITION), "4");
}

}  // namespace
