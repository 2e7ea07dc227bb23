// The in-place editors driven as a user drives them: a click on a cell, typing, Enter, Tab,
// Esc, the focus going elsewhere, the "..." button; and the list's highlight and row search.
#include <QAbstractItemView>
#include <QLineEdit>
#include <QRadioButton>

#include "ProgramFixture.h"
#include "app/gui/InPlaceEditors.h"
#include "app/gui/ListCtrl.h"
#include "platform/gui/QtHost.h"

namespace {

class InPlaceEditors : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    Press(ID_CHECK_TRASA);
    panel = Panel(SLOT_TRASA);
    ASSERT_NE(panel, nullptr);
    panel->window()->resize(560, 300);
    testing_support::Activate(panel->window());
    list = panel->list;
  }

  void ClickCell(int row, int column) {
    const QRect cell = list->CellRect(row, column);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QApplication::processEvents();
  }

  CInPlaceEditor* Shown() { return testing_support::ShownInPlaceEditor(); }

  // The control that has the keys.
  QWidget* Keys() { return testing_support::FocusedControl(); }

  TestPanel* panel = nullptr;
  CMyListCtrl* list = nullptr;
};

TEST_F(InPlaceEditors, EnterCommitsAndMovesOnByRows) {
  ClickCell(1, 1);
  auto* edit = dynamic_cast<CEditAtPlace*>(Shown());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->parentWidget(), list->viewport());
  EXPECT_EQ(edit->geometry(), list->CellRect(1, 1));
  EXPECT_EQ(edit->Edit()->text(), "b");
  EXPECT_EQ(edit->Edit()->selectedText(), "b");
  EXPECT_EQ(list->m_currentRow, 1);
  EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_TRUE(theApp.m_editActive);

  QTest::keyClicks(Keys(), "novy text");
  QTest::keyClick(Keys(), Qt::Key_Return);
  EXPECT_EQ(panel->data[1][1], "novy text");
  EXPECT_EQ(list->GetItemText(1, 1), "novy text");
  EXPECT_EQ(panel->commitNextParams, std::vector<int>{0});
  // On to the next column of the row: the editable pick list.
  auto* dd = dynamic_cast<CComboDdAtPlace*>(Shown());
  ASSERT_NE(dd, nullptr);
  EXPECT_FALSE(edit->isVisible());
  EXPECT_EQ(dd->Combo()->count(), 4);
  EXPECT_EQ(dd->Combo()->currentText(), "PVC");
  EXPECT_EQ(dd->Combo()->currentIndex(), 2);
  EXPECT_TRUE(theApp.m_editContinue);

  // Tab acts as Enter; the editable combo trims leading blanks on commit.
  dd->Combo()->setEditText("  litina");
  QTest::keyClick(Keys(), Qt::Key_Tab);
  EXPECT_EQ(panel->data[1][2], "litina");
  EXPECT_EQ(theApp.m_editComboSel, -1);
  EXPECT_EQ(panel->commitNextParams, (std::vector<int>{0, 1}));

  // The fixed pick list of a flag: "X" or nothing.
  auto* dl = dynamic_cast<CComboDlAtPlace*>(Shown());
  ASSERT_NE(dl, nullptr);
  EXPECT_EQ(dl->Combo()->count(), 2);
  EXPECT_EQ(dl->Combo()->currentIndex(), 1);  // the empty item
  QTest::keyClick(Keys(), Qt::Key_Up);
  QTest::keyClick(Keys(), Qt::Key_Enter);
  EXPECT_EQ(panel->data[1][3], "X");
  EXPECT_EQ(theApp.m_editComboSel, 0);

  // The detail column; after the last column the first one of the next row.
  ASSERT_NE(dynamic_cast<CSpecAtPlace*>(Shown()), nullptr);
  QTest::keyClick(Keys(), Qt::Key_Tab);
  EXPECT_EQ(panel->data[1][4], "249.500");
  auto* next = dynamic_cast<CEditAtPlace*>(Shown());
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(theApp.m_editRow, 2);
  EXPECT_EQ(theApp.m_editColumn, 0);
  EXPECT_EQ(next->geometry().topLeft(), list->CellRect(2, 0).topLeft());

  // A station typed with a decimal comma.
  QTest::keyClicks(Keys(), "31,25");
  QTest::keyClick(Keys(), Qt::Key_Return);
  EXPECT_EQ(panel->data[2][0], "31.250");
}

TEST_F(InPlaceEditors, ByColumnsAndWithoutMoving) {
  panel->byColumns->setChecked(true);
  ClickCell(2, 1);
  QTest::keyClicks(Keys(), "z");
  QTest::keyClick(Keys(), Qt::Key_Return);
  // After the last row: row 0 of the next column.
  EXPECT_EQ(theApp.m_editRow, 0);
  EXPECT_EQ(theApp.m_editColumn, 2);
  ASSERT_NE(dynamic_cast<CComboDdAtPlace*>(Shown()), nullptr);
  QTest::keyClick(Keys(), Qt::Key_Escape);
  EXPECT_EQ(Shown(), nullptr);

  panel->noMove->setChecked(true);
  ClickCell(0, 1);
  QTest::keyClicks(Keys(), "w");
  QTest::keyClick(Keys(), Qt::Key_Return);
  EXPECT_EQ(panel->data[0][1], "w");
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

TEST_F(InPlaceEditors, EscLeavesTheCellAsItWas) {
  ClickCell(0, 1);
  QTest::keyClicks(Keys(), "zahodit");
  QTest::keyClick(Keys(), Qt::Key_Escape);
  EXPECT_EQ(panel->data[0][1], "a");
  EXPECT_TRUE(panel->commits.empty());
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_TRUE(list->hasFocus());
}

TEST_F(InPlaceEditors, ARefusedValueIsNotWritten) {
  ClickCell(0, 0);
  QTest::keyClicks(Keys(), "abc");
  QTest::keyClick(Keys(), Qt::Key_Return);
  EXPECT_EQ(panel->data[0][0], "0.000");
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Chybné staničení"});
}

TEST_F(InPlaceEditors, FocusToAnotherWindowOfTheProgramCommits) {
  ClickCell(0, 1);
  QTest::keyClicks(Keys(), "q");
  // Another control of the panel: the cell is committed, the editor stays where it was.
  QTest::mouseClick(panel->byColumns, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(panel->data[0][1], "q");
  EXPECT_NE(std::find(panel->received.begin(), panel->received.end(), UWM_CELL_COMMIT), panel->received.end());
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(theApp.m_editRow, 0);

  // The whole program loses the focus: nothing is committed and the editor stays.
  ClickCell(1, 1);
  QTest::keyClicks(Keys(), "r");
  QApplication::setActiveWindow(nullptr);
  QApplication::processEvents();
  EXPECT_EQ(panel->data[1][1], "b");
  EXPECT_NE(Shown(), nullptr);

  // Back, and then to the main window: that is another window of the program.
  testing_support::Activate(panel->window());
  testing_support::Activate(frame);
  QApplication::processEvents();
  EXPECT_EQ(panel->data[1][1], "r");
  EXPECT_EQ(Shown(), nullptr);
}

TEST_F(InPlaceEditors, ClickBelowTheRowsHighlightsTheLastRowOnly) {
  list->SetCurrentRow(0);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, list->GetRowTop(3) + 30));
  EXPECT_EQ(list->m_currentRow, 2);
  EXPECT_EQ(Shown(), nullptr);
  // The rows' colours: the current row cyan with blue text, odd rows grey, even rows white.
  EXPECT_EQ(ListRowColour(2, 2).background, QColor(0x80, 0xFF, 0xFF));
  EXPECT_EQ(ListRowColour(2, 2).text, QColor(0, 0, 0xFF));
  EXPECT_EQ(ListRowColour(1, 2).background, QColor(0xCD, 0xCD, 0xCD));
  EXPECT_EQ(ListRowColour(0, 2).background, QColor(0xFF, 0xFF, 0xFF));
  // The profile's station selects its row.
  theApp.m_selectStation = 12.503;
  platform::SendMessage(panel, UWM_SELECT_STATION_ROW);
  EXPECT_EQ(list->m_currentRow, 1);
}

TEST_F(InPlaceEditors, DetailButtonFillsTheCellWithoutCommitting) {
  int runs = 0;
  bool panelsDisabled = false;
  theApp.m_pSachtyPanel = nullptr;
  theApp.m_cellDetailDialogs[3] = [&](CellDetailIo& io) {
    ++runs;
    panelsDisabled = !panel->isEnabled();
    EXPECT_EQ(io.cellText, "250.000");
    io.text1 = "251.300";
    return true;
  };
  ClickCell(0, 4);
  auto* desc = dynamic_cast<CSpecAtPlace*>(Shown());
  ASSERT_NE(desc, nullptr);
  const QRect cell = list->CellRect(0, 4);
  const SpecLayout layout = SpecAtPlaceLayout(cell.width(), cell.height());
  EXPECT_EQ(desc->Button()->width(), layout.buttonWidth);
  EXPECT_EQ(desc->Edit()->width(), layout.editWidth);
  EXPECT_EQ(desc->Button()->x(), layout.editWidth);
  EXPECT_EQ(theApp.m_editText, "250.000");
  ASSERT_TRUE(desc->Button()->isEnabled());
  QTest::mouseClick(desc->Button(), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(panelsDisabled);
  EXPECT_TRUE(panel->isEnabled());
  EXPECT_TRUE(panel->commits.empty());  // "..." commits nothing by itself
  EXPECT_TRUE(desc->isVisible());
  EXPECT_EQ(desc->Edit()->text(), "251.300");
  EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  QTest::keyClick(Keys(), Qt::Key_Return);
  EXPECT_EQ(panel->data[0][4], "251.300");

  // A cell kind whose dialog is not there: the button is disabled.
  theApp.m_cellDetailDialogs.clear();
  ClickCell(1, 4);
  EXPECT_FALSE(desc->Button()->isEnabled());
}

TEST_F(InPlaceEditors, WideDropAndTheLeadingBlankOfThePickList) {
  panel->wideDrop = 1;
  ClickCell(0, 2);
  auto* dd = dynamic_cast<CComboDdAtPlace*>(Shown());
  ASSERT_NE(dd, nullptr);
  EXPECT_EQ(dd->Combo()->view()->minimumWidth(), list->CellRect(0, 2).width() + 200);
  EXPECT_EQ(dd->height(), 4 + dd->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  dd->Combo()->setCurrentIndex(3);  // " sklolaminát"
  dd->Combo()->showPopup();
  dd->Combo()->hidePopup();
  EXPECT_EQ(dd->Combo()->currentText(), " sklolaminát");
  // The blank goes with the editor's own timer, which the test cannot reach.
  EXPECT_TRUE(QTest::qWaitFor([&] { return dd->Combo()->currentText() == "sklolaminát"; }, testing_support::kEventWait));
}

TEST_F(InPlaceEditors, AnEditorWhoseWindowWentIsMadeAnew) {
  ClickCell(0, 1);
  platform::Window* first = theApp.m_pEditAtPlace;
  QTest::keyClick(Keys(), Qt::Key_Escape);
  first->DestroyWindow();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(platform::IsWindow(first));
  ClickCell(0, 1);
  EXPECT_TRUE(platform::IsWindow(theApp.m_pEditAtPlace));
  EXPECT_NE(Shown(), nullptr);
}

}  // namespace
