// Dividing a sewer in the running program, offscreen, with real key and mouse events: the dialog
// from the ribbon, its refusal of an empty name, the split itself; the profile and the scheme show
// the new sewer, and one undo takes the whole split back.
#include <gtest/gtest.h>

#include <QComboBox>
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
  for (const auto& p : *theApp.m_sewers[5].points) EXPECT_NE(p.schemeColumn, -999999) << NameOf(p);

  // One undo takes the split back.
  Press(ID_BUTTON_ZPET);
  ASSERT_EQ(theApp.m_sewers.size(), 5u);
  EXPECT_EQ(theApp.m_sewers[kContinuationC].parentSewer, kTrunkA);
  EXPECT_EQ(theApp.m_sewers[kTrunkA].points->size(), 6u);
  EXPECT_EQ(frame->Ribbon()->Combo(ID_COMBO_SEZNAM_STOK)->currentText(), "► A");
}

}  // namespace
