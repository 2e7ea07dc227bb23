// Dividing a sewer and joining two in the running program, offscreen, with real key and mouse
// events: the dialogs from the ribbon, the refusal of an empty name, the split of a sewer with every
// list filled and the join that puts it back together; the profile and the scheme follow, and one
// undo takes each command back whole.
#include <gtest/gtest.h>

#include <QComboBox>
#include <algorithm>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "app/CommandIds.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "platform/gui/Ribbon.h"
#include "profile/ProfileView.h"
#include "scheme/gui/SchemaFrame.h"
#include "support/ModelFixtures.h"
#include "support/ModelRoundTrip.h"
#include "support/gui/ProgramWindowTest.h"
#include "support/gui/UserActions.h"
#include "tools/gui/RozdelitStokuDlg.h"
#include "tools/gui/SpojitStokyDlg.h"

using namespace fixtures;

namespace {

class SewerSplitWindow : public testing_support::ProgramWindowTest {
 protected:
  void SetUp() override {
    ProgramWindowTest::SetUp();
    theApp.m_programParams.m_checkSharedManholes = 0;
    UseModel(SampleNetwork());
  }
  bool WithDialog(const std::function<void(CRozdelitStokuDlg*)>& act) {
    return testing_support::WhenModalDialogShows<CRozdelitStokuDlg>([&] { Press(ID_BUTTON_ROZDELIT_STOKU); }, act);
  }
  bool WithJoinDialog(const std::function<void(CSpojitStokyDlg*)>& act) {
    return testing_support::WhenModalDialogShows<CSpojitStokyDlg>([&] { Press(ID_BUTTON_SLOUCIT_STOKY); }, act);
  }
  // The model's bytes without the cells of the scheme's layout, which the network check lays out
  // anew on the model in the background after every change.
  static std::string ModelBytes() { return testing_support::ModelBytesWithoutLayout(theApp.m_sewers); }
  static void ClickRow(QListWidget* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(row)).center());
  }
};

TEST_F(SewerSplitWindow, SplitThroughTheRibbonAndUndo) {
  // Cancel: nothing.
  ASSERT_TRUE(WithDialog([&](CRozdelitStokuDlg* dlg) {
    EXPECT_EQ(dlg->windowTitle(), "Rozdělit stoku");
    QTest::mouseClick(dlg->findChildren<QPushButton*>().back(), Qt::LeftButton);
  }));
  EXPECT_EQ(theApp.m_sewers.size(), 5u);
  EXPECT_EQ(doc->m_undoFloor, 0);

  // The trunk at "A2": its manholes are A1, A2, A3 (the tank and the house connections are not
  // offered); an empty name is refused, the proposal typed back goes through.
  ASSERT_TRUE(WithDialog([&](CRozdelitStokuDlg* dlg) {
    EXPECT_EQ(dlg->SewerList()->currentItem()->text(), "A");
    ASSERT_EQ(dlg->ManholeList()->count(), 3);
    EXPECT_FALSE(dlg->OkButton()->isEnabled());
    ClickRow(dlg->ManholeList(), 2);
    EXPECT_FALSE(dlg->OkButton()->isEnabled()) << "the last manhole divides nothing";
    ClickRow(dlg->ManholeList(), 1);
    EXPECT_TRUE(dlg->OkButton()->isEnabled());
    EXPECT_EQ(dlg->NameEdit()->text(), "A [1]");
    TypeInto(dlg->NameEdit(), "");
    QTest::keyClick(dlg->NameEdit(), Qt::Key_Delete);
    EXPECT_EQ(dlg->NameEdit()->text(), "");
    QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
    EXPECT_TRUE(dlg->isVisible());
    TypeInto(dlg->NameEdit(), "A [1]");
    QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
  }));
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Název stoky nesmí být prázdný."});
  ASSERT_EQ(theApp.m_sewers.size(), 6u);
  EXPECT_EQ(Selected(), 5);
  const auto& b = theApp.m_sewers[5];
  EXPECT_EQ(NameOf(b), "A [1]");
  EXPECT_EQ(b.parentSewer, kTrunkA);
  EXPECT_EQ(b.parentPoint, kA2);
  EXPECT_EQ(theApp.m_sewers[kContinuationC].parentSewer, 5) << "C hangs on A3, now of the new sewer";
  EXPECT_EQ(theApp.m_sewers[kBranchB].parentSewer, kTrunkA) << "B hangs on the dividing manhole";
  EXPECT_EQ(doc->m_undoFloor, 1);
  // The profile shows the new sewer; the ribbon's combo names it.
  EXPECT_EQ(theApp.m_pProfileView->m_xMax, 80.0);
  EXPECT_EQ(frame->Ribbon()->Combo(ID_COMBO_SEZNAM_STOK)->currentText(), "► A [1]");
  EXPECT_EQ(testing_support::SaveOpenMismatch(theApp.m_sewers, theApp.m_programParams), "");

  // The scheme lays the new sewer out and names it.
  frame->UpdateCommandUI();
  testing_support::PressRibbonButton(frame->Ribbon(), ID_CHECK_SCHEMA);
  auto* scheme = dynamic_cast<SchemaFrame*>(theApp.m_pSchemeFrame);
  ASSERT_NE(scheme, nullptr);
  EXPECT_EQ(scheme->Ribbon()->Combo(ID_COMBO_SEZNAM_STOK)->currentText(), "► A [1]");
  const auto& split = theApp.m_sewers[5];
  for (std::size_t k = 0; k < split.points->size(); ++k)
    EXPECT_NE(SchemePlaceOf(split, k).column, -999999) << NameOf((*split.points)[k]);

  // One undo takes the split back.
  Press(ID_BUTTON_ZPET);
  ASSERT_EQ(theApp.m_sewers.size(), 5u);
  EXPECT_EQ(theApp.m_sewers[kContinuationC].parentSewer, kTrunkA);
  EXPECT_EQ(theApp.m_sewers[kTrunkA].points->size(), 6u);
  EXPECT_EQ(frame->Ribbon()->Combo(ID_COMBO_SEZNAM_STOK)->currentText(), "► A");
}

TEST_F(SewerSplitWindow, SplitWithEveryListFilledThenJoinBackAndUndoEach) {
  SewerArray sewers = SampleNetwork();
  for (auto& s : sewers) s.route->clear();  // the filling brings its own route
  FillListsForProfileEdits(sewers, 3);
  UseModel(std::move(sewers));
  const std::string original = ModelBytes();
  theApp.m_sewers[kTrunkA].ForEachList([](const auto& list) { ASSERT_FALSE(list->empty()); });

  // Split the trunk at "A2" (station 30).
  ASSERT_TRUE(WithDialog([&](CRozdelitStokuDlg* dlg) {
    ClickRow(dlg->ManholeList(), 1);
    QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
  }));
  ASSERT_EQ(theApp.m_sewers.size(), 6u);
  EXPECT_EQ(doc->m_undoFloor, 1);
  EXPECT_EQ(theApp.m_sewers[5].route->front().station, 30.0);
  EXPECT_EQ(theApp.m_sewers[5].points->size(), 5u);
  EXPECT_EQ((*theApp.m_sewers[kTrunkA].points).back().station, 30.0);
  EXPECT_EQ(theApp.m_pProfileView->m_xMin, 30.0) << "the profile shows the new sewer";
  const std::string split = ModelBytes();
  Press(ID_BUTTON_ZPET);
  EXPECT_TRUE(ModelBytes() == original) << "one undo takes the split back";
  Press(ID_BUTTON_VPRED);
  ASSERT_TRUE(ModelBytes() == split);

  // The scheme is open while the two parts are joined again.
  frame->UpdateCommandUI();
  testing_support::PressRibbonButton(frame->Ribbon(), ID_CHECK_SCHEMA);
  auto* scheme = dynamic_cast<SchemaFrame*>(theApp.m_pSchemeFrame);
  ASSERT_NE(scheme, nullptr);
  EXPECT_EQ(scheme->Ribbon()->Combo(ID_COMBO_SEZNAM_STOK)->currentText(), "► A [1]");
  ASSERT_TRUE(WithJoinDialog([&](CSpojitStokyDlg* dlg) {
    EXPECT_EQ(dlg->windowTitle(), "Spojit stoky");
    // "A [1]" goes on from A's end, C from the end of "A [1]"; B and the others join at a side.
    QStringList lines;
    for (int i = 0; i < dlg->PairList()->count(); ++i) lines << dlg->PairList()->item(i)->text();
    EXPECT_EQ(lines, (QStringList{"| A > A2 < A [1] |", "| A [1] > A3 < C |"}));
    EXPECT_FALSE(dlg->OkButton()->isEnabled());
    ClickRow(dlg->PairList(), 0);
    EXPECT_EQ(dlg->NameEdit()->text(), "A");
    TypeInto(dlg->NameEdit(), "B");
    QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
    EXPECT_TRUE(dlg->isVisible()) << "another sewer's name is refused";
    TypeInto(dlg->NameEdit(), "A");
    QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
  }));
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Stoka s názvem B již ve schématu existuje."});
  ASSERT_EQ(theApp.m_sewers.size(), 5u);
  EXPECT_EQ(doc->m_undoFloor, 2);
  EXPECT_EQ(Selected(), kTrunkA);
  EXPECT_EQ(theApp.m_sewers[kTrunkA].points->size(), 6u);
  EXPECT_EQ(theApp.m_sewers[kContinuationC].parentSewer, kTrunkA);
  EXPECT_EQ(theApp.m_sewers[kContinuationC].parentPoint, kA3);
  EXPECT_EQ(theApp.m_pProfileView->m_xMin, 0.0) << "the profile shows the joined sewer";
  EXPECT_EQ(theApp.m_pProfileView->m_xMax, 80.0);
  EXPECT_EQ(frame->Ribbon()->Combo(ID_COMBO_SEZNAM_STOK)->currentText(), "► A");
  EXPECT_EQ(scheme->Ribbon()->Combo(ID_COMBO_SEZNAM_STOK)->currentText(), "► A");
  EXPECT_EQ(scheme->Ribbon()->Combo(ID_COMBO_SEZNAM_STOK)->count(), 5);
  EXPECT_EQ(testing_support::SaveOpenMismatch(theApp.m_sewers, theApp.m_programParams), "");

  // One undo takes the join back, one more the split.
  Press(ID_BUTTON_ZPET);
  EXPECT_TRUE(ModelBytes() == split);
  EXPECT_EQ(frame->Ribbon()->Combo(ID_COMBO_SEZNAM_STOK)->currentText(), "► A [1]");
  Press(ID_BUTTON_ZPET);
  EXPECT_TRUE(ModelBytes() == original);
}

}  // namespace
