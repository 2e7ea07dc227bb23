// The dialogs behind the manholes and house connections panels in the running program,
// offscreen, used as a user uses them: the level of a manhole by a chosen slope and a dimension
// position from the cells' "...", the group renaming, the house connections' clipboard menu, and
// a direction angle from the site-plan program into the angle cell.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <array>
#include <filesystem>

#include "app/CommandIds.h"
#include "app/Messages.h"
#include "app/ZelvarApp.h"
#include "app/gui/InPlaceEditors.h"
#include "app/gui/ListCtrl.h"
#include "panels/annotations/PositionPickers.h"
#include "panels/annotations/gui/PositionPickersDlg.h"
#include "panels/objects/gui/PripojkyFormView.h"
#include "panels/objects/gui/SachtyFormView.h"
#include "support/ModelFixtures.h"
#include "support/SitePlanStandIn.h"
#include "support/gui/ProgramWindowTest.h"
#include "support/gui/UserActions.h"
#include "tools/gui/NiveletaSpademDlg.h"
#include "tools/gui/PrejmenovaniSachetDlg.h"

namespace {

using fixtures::HouseConnection;
using fixtures::Manhole;

class ManholeDialogsWindow : public testing_support::ProgramWindowTest {
 protected:
  void SetUp() override {
    LinkProgramFiles(
        {"typy_sachet.txt", "sachty.txt", "symbol_dp_uv.txt", "typy_pripojek.txt", "pripojky.txt", "dn.txt"});
    StartProgram(1200, 760);
    // S1 (0, 250.0), S2 (20), S3 (40, 250.4); house connections P1 at 10 and P2 at 30.
    auto sewer = fixtures::Sewer("Hlavní");
    *sewer.points = {Manhole("S1", 0, 250.0), HouseConnection("P1", 10, 200, 1, 150), Manhole("S2", 20),
                     HouseConnection("P2", 30, 100, 0, 125), Manhole("S3", 40, 250.4)};
    sewer.selected = 1;
    UseModel({sewer});
  }
  void TearDown() override {
    theApp.m_findSitePlanWindow = nullptr;
    theApp.m_readSitePlanBlock = nullptr;
    ExitProgram();
  }

  template <class View>
  View* Open(CommandId id, platform::Window* CZelvarApp::*slot) {
    return OpenFilled<View>(id, slot);
  }
  void PressDots() {
    auto* specEditor = dynamic_cast<CSpecAtPlace*>(ShownEditor());
    ASSERT_NE(specEditor, nullptr);
    QTest::mouseClick(specEditor->Button(), Qt::LeftButton);
    QApplication::processEvents();
  }
  void Enter() {
    QTest::keyClick(Keys(), Qt::Key_Return);
    QApplication::processEvents();
    testing_support::EscapeShownEditor();
  }
  SKLADBA_SACHTA& Point(int i) { return theApp.m_sewers.at(0).points->at(static_cast<std::size_t>(i)); }

};

TEST_F(ManholeDialogsWindow, LevelBySlopeAndDimensionPositionFromTheCells) {
  Open<CSachtyFormView>(ID_CHECK_SACHTY, &CZelvarApp::m_pSachtyPanel);
  ASSERT_EQ(list->rowCount(), 3);
  // S2's outflow level: 1 % up from S1.
  bool seen = false;
  testing_support::WhenModalShows<CNiveletaSpademDlg>(frame, [&](CNiveletaSpademDlg* dlg) {
    seen = true;
    EXPECT_EQ(dlg->LeftNameEdit()->text(), "S1");
    EXPECT_EQ(dlg->RightNameEdit()->text(), "S3");
    dlg->UnitRadio(0)->click();
    QTest::mouseClick(dlg->SlopeEdit(), Qt::LeftButton);
    QTest::keyClicks(dlg->SlopeEdit(), "1");
    QTest::mouseClick(dlg->FromLeftButton(), Qt::LeftButton);
    EXPECT_EQ(dlg->ResultEdit()->text(), "250.200");
    QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
  });
  testing_support::ClickListCell(list, 1, SACHTY_COL_OUTFLOW);
  PressDots();
  ASSERT_TRUE(seen);
  Enter();
  EXPECT_EQ(Point(2).outflowLevel, 250.2);
  // Its elevation dimension at position 5 of the picker.
  seen = false;
  testing_support::WhenModalShows<CKotaKalojemuDlgWnd>(frame, [&](CKotaKalojemuDlgWnd* dlg) {
    seen = true;
    for (int i = 0; i < CKotaKalojemuDlg::kCount; ++i) EXPECT_FALSE(dlg->PositionButton(i)->isChecked());
    QTest::mouseClick(dlg->PositionButton(5), Qt::LeftButton);
  });
  testing_support::ClickListCell(list, 1, SACHTY_COL_ELEVATION_POS);
  PressDots();
  ASSERT_TRUE(seen);
  Enter();
  EXPECT_EQ(Point(2).elevationValue, 5);
  EXPECT_EQ(doc->m_undoFloor, 2);
  EXPECT_TRUE(host.messages.empty()) << host.messages.front().text;
}

TEST_F(ManholeDialogsWindow, GroupRenamingOfTheWholeSewer) {
  auto* panel = Open<CSachtyFormView>(ID_CHECK_SACHTY, &CZelvarApp::m_pSachtyPanel);
  ASSERT_NE(panel, nullptr);
  bool seen = false;
  testing_support::WhenModalShows<CPrejmenovaniSachetDlg>(frame, [&](CPrejmenovaniSachetDlg* dlg) {
    seen = true;
    EXPECT_EQ(dlg->FromCombo()->currentText(), "0.000");
    EXPECT_EQ(dlg->ToCombo()->currentText(), "40.000");
    QTest::mouseClick(dlg->PrefixEdit(), Qt::LeftButton);
    QTest::keyClicks(dlg->PrefixEdit(), "S");
    dlg->LeadingZerosCheck()->click();
    QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
  });
  QTest::mouseClick(panel->Button(IDC_SACHTY_RENAME), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_TRUE(seen);
  // Five points, first number 1: two digits; the house connections are numbered with them.
  const char* names[] = {"S01", "S02", "S03", "S04", "S05"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(fixtures::NameOf(Point(i)), names[i]);
  EXPECT_EQ(list->GetItemText(2, SACHTY_COL_NAME), "S05");
  EXPECT_EQ(doc->m_undoFloor, 1);
}

TEST_F(ManholeDialogsWindow, ClipboardMenuAndTheAngleFromTheSitePlanProgram) {
  auto* panel = Open<CPripojkyFormView>(ID_CHECK_PRIPOJKY, &CZelvarApp::m_pPripojkyPanel);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(list->rowCount(), 2);
  // Right click on P2: "Kopíruj"; right click on P1: "Vlož" puts a copy 1 mm after P1.
  const auto choose = [&](int row, int item) {
    testing_support::WhenShows<QMenu>(panel, [panel] { return panel->ClipboardMenu(); }, [item](QMenu* menu) {
      if (item == 1) {
        EXPECT_TRUE(menu->actions()[1]->isEnabled());
      }
      menu->setActiveAction(menu->actions()[item]);
      QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mouseClick(list->viewport(), Qt::RightButton, Qt::NoModifier, list->CellRect(row, PRIPOJKY_COL_NAME).center());
    QApplication::processEvents();
    // The offscreen window system may leave no window active once the menu is gone (depending on
    // when it hears of the menu); a real one gives the panel its activation back.
    testing_support::Activate(panel->window());
  };
  choose(1, 0);
  choose(0, 1);
  testing_support::EscapeShownEditor();
  ASSERT_EQ(theApp.m_sewers[0].points->size(), 6u);
  EXPECT_EQ(fixtures::NameOf(Point(2)), "P2");
  EXPECT_EQ(Point(2).station, 10.001);
  EXPECT_EQ(Point(2).connectionDn, 125);
  EXPECT_EQ(doc->m_undoFloor, 1);

  // The angle of P1 from the site-plan program: the "..." asks, the answer comes into the cell's
  // editor, Enter stores it.
  testing_support::SitePlanStandIn sitePlan;
  theApp.m_findSitePlanWindow = [&] { return &sitePlan; };
  theApp.m_readSitePlanBlock = testing_support::SitePlanBlocks({{"PrenosUhlu", "37.5"}});
  testing_support::ClickListCell(list, 0, PRIPOJKY_COL_ANGLE);
  PressDots();
  ASSERT_EQ(sitePlan.asked.size(), 1u);
  EXPECT_EQ(sitePlan.asked[0], (std::array<std::intptr_t, 3>{UWM_SITEPLAN_GET_ANGLE, 0, 80}));
  theApp.OnSitePlanAngleReady();
  auto* specEditor = dynamic_cast<CSpecAtPlace*>(ShownEditor());
  ASSERT_NE(specEditor, nullptr);
  EXPECT_EQ(specEditor->Edit()->text(), "37.5");
  Enter();
  EXPECT_EQ(Point(1).directionAngle, 37.5);
  // An editor that left its cell waits for no answer: a late one changes nothing.
  testing_support::ClickListCell(list, 0, PRIPOJKY_COL_ANGLE);
  PressDots();
  testing_support::EscapeShownEditor();
  EXPECT_EQ(theApp.m_angleRequester, nullptr);
  theApp.OnSitePlanAngleReady();
  EXPECT_EQ(Point(1).directionAngle, 37.5);
  EXPECT_EQ(doc->m_undoFloor, 2);
}

}  // namespace
