// The connected sewers and manhole information panels in the running program, offscreen, used
// as a designer uses them on the sample network with a second sewer at the trunk's A2: an angle
// typed with a decimal comma, an ellipse switched on, a height mark picked in its dialog, the
// ellipses set for all; then the manhole information read, a typed value thrown away, the table
// exported.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>

#include "app/CommandIds.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "app/gui/InPlaceEditors.h"
#include "app/gui/ListCtrl.h"
#include "panels/annotations/gui/PositionPickersDlg.h"
#include "panels/objects/ObjectPanel.h"
#include "panels/objects/gui/ObjectPanelView.h"
#include "panels/objects/gui/SachtyInfoFormView.h"
#include "platform/gui/PanelFrame.h"
#include "panels/objects/gui/StokyFormView.h"
#include "platform/Text.h"
#include "support/ModelFixtures.h"
#include "support/ModelRoundTrip.h"
#include "support/gui/ProgramWindowTest.h"
#include "support/gui/UserActions.h"

namespace {

using fixtures::kA2;
using fixtures::kBranchB;
using fixtures::kTrunkA;

class JunctionPanelsWindow : public testing_support::ProgramWindowTest {
 protected:
  void SetUp() override {
    ProgramWindowTest::SetUp();
    UseModel(fixtures::SampleNetworkWithSecondBranch());
  }

  void TypeAndEnter(const char* text) { testing_support::TypeInShownEditor(text); }
  void Screenshot(QWidget* view, const char* name) {
    view->window()->grab().save(QString::fromStdString(testing_support::TestOutputFolder() + "/" + name));
  }
  SKLADBA_SACHTA& Point(int sewer, int point) {
    return theApp.m_sewers.at(static_cast<std::size_t>(sewer)).points->at(static_cast<std::size_t>(point));
  }
};

TEST_F(JunctionPanelsWindow, AnglesEllipsesAndMarksOfTheSewersMeetingAtAManhole) {
  auto* panel = OpenFilled<CStokyFormView>(ID_CHECK_STOKY, &CZelvarApp::m_pStokyPanel);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->window()->windowTitle(), "Napojené stoky (stoka A)");
  ASSERT_EQ(list->rowCount(), 4);
  EXPECT_EQ(list->GetItemText(1, 4), "B");
  EXPECT_EQ(list->GetItemText(1, 8), "F");

  // B's angle at A2, with a decimal comma: B's own record takes it.
  ClickCell(1, 4 + STOKY_COL_ANGLE);
  TypeAndEnter("45,27");
  testing_support::EscapeShownEditor();
  EXPECT_EQ(platform::FixedTextUtf8(Point(kBranchB, 0).angle), "45.3");
  EXPECT_EQ(list->GetItemText(1, 5), "45.3");
  // F's ellipse in the trunk's profile.
  ClickCell(1, 8 + STOKY_COL_ELLIPSE);
  TypeAndEnter("X");
  testing_support::EscapeShownEditor();
  EXPECT_EQ(Point(kTrunkA, kA2).ellipseFlags[2], u'X');
  // The manhole's own height mark, picked in its dialog.
  ClickCell(1, STOKY_COL_MARK);
  auto* specEditor = dynamic_cast<CSpecAtPlace*>(ShownEditor());
  ASSERT_NE(specEditor, nullptr);
  bool picked = false;
  testing_support::WhenModalShows<CKotaKalojemuDlgWnd>(frame, [&](CKotaKalojemuDlgWnd* dlg) {
    picked = true;
    QTest::mouseClick(dlg->PositionButton(7), Qt::LeftButton);
  });
  QTest::mouseClick(specEditor->Button(), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_TRUE(picked);
  QTest::keyClick(Keys(), Qt::Key_Return);
  QApplication::processEvents();
  testing_support::EscapeShownEditor();
  EXPECT_EQ(Point(kTrunkA, kA2).indexes[0], 7);
  EXPECT_EQ(list->GetItemText(1, STOKY_COL_MARK), "7");
  // The ellipses of every manhole of the trunk.
  QTest::mouseClick(panel->Button(IDC_STOKY_SET_ELLIPSES), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(std::u16string(Point(kTrunkA, kA2).ellipseFlags, 5), (std::u16string{u'X', u'X', u'X', 0, 0}));
  EXPECT_EQ(list->GetItemText(1, 4 + STOKY_COL_ELLIPSE), "X");
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{});
  EXPECT_EQ(doc->m_undoFloor, 4);
  EXPECT_TRUE(doc->IsModified());
  Screenshot(panel, "connected-sewers-panel.png");
}

TEST_F(JunctionPanelsWindow, ManholeInformationIsReadOnlyAndExports) {
  auto* panel = OpenFilled<CSachtyInfoFormView>(ID_CHECK_INFO_O_SACHTACH, &CZelvarApp::m_pSachtyInfoPanel);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->window()->windowTitle(), "Údaje o šachtách (stoka A) POUZE PRO ČTENÍ");
  ASSERT_EQ(list->rowCount(), 3);
  EXPECT_EQ(list->GetItemText(1, INFO_COL_NAME), "A2");
  EXPECT_EQ(list->GetItemText(1, INFO_COL_OUTFLOW), "278.300");
  EXPECT_EQ(list->GetItemText(1, INFO_COL_SEWER1), "B");
  EXPECT_EQ(list->GetItemText(1, INFO_COL_SEWER2), "F");
  // A value typed into a cell is thrown away.
  const std::string model = testing_support::ModelImageBytes(theApp.m_sewers);
  ClickCell(1, INFO_COL_OUTFLOW);
  ASSERT_NE(ShownEditor(), nullptr);
  TypeAndEnter("300");
  testing_support::EscapeShownEditor();
  EXPECT_TRUE(testing_support::ModelImageBytes(theApp.m_sewers) == model);
  EXPECT_EQ(doc->m_undoFloor, 0);
  EXPECT_FALSE(doc->IsModified());
  CZelvarDoc::RefreshAllPanels();
  EXPECT_EQ(list->GetItemText(1, INFO_COL_OUTFLOW), "278.300");
  // The export, into the file chosen in its dialog.
  host.files = {docs / "sachty.xls"};
  QTest::mouseClick(panel->Button(IDC_INFO_EXPORT), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_GT(testing_support::ReadFileBytes(docs / "sachty.xls").size(), 100u);
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{});
  Screenshot(panel, "manhole-information-panel.png");
}

// On a 1600 x 1000 screen: the panels open for the first time (no stored rectangle) stand below
// the ribbon and inside the screen; the manhole information shows its headings and a long sewer
// name whole.
TEST_F(JunctionPanelsWindow, PanelsOpenBelowTheRibbonInsideTheScreenAndShowTheirTextsWhole) {
  theApp.m_screenGeometry = [] {
    ScreenGeometry g;
    g.virtualScreen = {0, 0, 1600, 1000};
    return g;
  };
  frame->setGeometry(0, 0, 1600, 1000);
  platform::SetFixedText(theApp.m_sewers[kBranchB].name, "Stoka č. 12 Horní ulice");
  CZelvarDoc::RefreshAllPanels();
  const int ribbonBottom = frame->Ribbon()->mapToGlobal(QPoint(0, frame->Ribbon()->height())).y();
  const QRect screen(0, 0, 1600, 1000);
  struct Opened { platform::CommandId id; platform::Window* CZelvarApp::*slot; };
  for (const Opened& o : {Opened{ID_CHECK_STOKY, &CZelvarApp::m_pStokyPanel},
                          Opened{ID_CHECK_INFO_O_SACHTACH, &CZelvarApp::m_pSachtyInfoPanel},
                          Opened{ID_CHECK_PRIPOJKY, &CZelvarApp::m_pPripojkyPanel}}) {
    Press(o.id);
    auto* view = dynamic_cast<CObjectPanelView*>(theApp.*o.slot);
    ASSERT_NE(view, nullptr) << o.id;
    view->FireTimer(kPanelTimerPlace);
    QApplication::processEvents();
    const QRect r = platform::FrameRect(view);
    EXPECT_GE(r.top(), ribbonBottom) << o.id;
    EXPECT_TRUE(screen.contains(r)) << o.id << ": " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
  }
  auto* info = dynamic_cast<CSachtyInfoFormView*>(theApp.m_pSachtyInfoPanel);
  ASSERT_NE(info, nullptr);
  testing_support::SettlePanel(info);
  list = info->ListControl();
  ASSERT_GT(list->rowCount(), 0);
  ASSERT_EQ(list->GetItemText(1, INFO_COL_SEWER1), "Stoka č. 12 Horní ulice");
  const QFontMetrics fm = list->fontMetrics();
  for (int c = 0; c < list->columnCount(); ++c) {
    EXPECT_LE(list->horizontalHeader()->sectionSizeHint(c), list->columnWidth(c)) << c;
    for (int r = 0; r < list->rowCount(); ++r)
      EXPECT_LT(fm.horizontalAdvance(QString::fromStdString(list->GetItemText(r, c))), list->columnWidth(c)) << r << "/" << c;
  }
  // The list and its frame grew with the columns: every column is in sight, and the frame is
  // still on the screen.
  const auto columnsWidth = [&] {
    int sum = 0;
    for (int c = 0; c < list->columnCount(); ++c) sum += list->columnWidth(c);
    return sum;
  };
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return list->viewport()->width() >= columnsWidth() && info->width() >= info->minimumSizeHint().width(); },
      2000));
  EXPECT_TRUE(screen.contains(platform::FrameRect(info)));
  Screenshot(info, "manhole-information-long-names.png");
}

}  // namespace
