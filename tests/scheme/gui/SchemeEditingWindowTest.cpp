// The scheme's editing commands in the running program, offscreen, as a user grows the sample
// network: the trunk's second manhole clicked in the scheme, a sewer added from the left and one
// from the right through the scheme's ribbon, each named in "Název stoky"; one of them clicked,
// and the profile shows it; then "Zpět" undoes it all, step by step. And a manhole inserted and
// a sewer re-attached by dragging it in move mode.
#include "SchemeWindowSupport.h"

#include "app/ZelvarDoc.h"
#include "support/ModelRoundTrip.h"

namespace {

using namespace fixtures;

class SchemeEditingWindow : public scheme_window_test::SchemeWindow {
 protected:
  void SetUp() override {
    SchemeWindow::SetUp();
    // As a project just opened: "Zpět" goes back to the sample network and no further.
    StartUndoRing(*program->Document());
  }
  // The centre of an object's square in the scheme's view.
  static QPoint ObjectCentre(int sewer, int object) {
    const RECT cell = SchemePlaceOf(theApp.m_sewers.at(static_cast<std::size_t>(sewer)), static_cast<std::size_t>(object)).rect;
    return QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
  }
  // A command of the scheme's ribbon pressed with the mouse.
  void Press(SchemaFrame* scheme, CommandId id) {
    // The ribbon shown whole (its panels stay open between the presses).
    scheme->Ribbon()->SetMinimized(false);
    scheme->UpdateCommandUI();
    testing_support::PressRibbonButton(scheme->Ribbon(), id);
  }
  // The open sewer-name dialog: the name typed, the side left as the command chose, OK.
  void NameTheSewer(SchemaFrame* scheme, const char* name) {
    auto* dlg = dynamic_cast<SchemaNazevStokyDlg*>(scheme->View()->view().m_pSewerNameDlg);
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg));
    EXPECT_EQ(dlg->NameEdit()->text(), "?");
    dlg->NameEdit()->setFocus();
    dlg->NameEdit()->selectAll();
    testing_support::TypeText(dlg->NameEdit(), QString::fromUtf8(name));
    QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  std::vector<std::string> SewerNames() const {
    std::vector<std::string> out;
    for (const auto& s : theApp.m_sewers) out.push_back(NameOf(s));
    return out;
  }
  CZelvarDoc& Doc() { return *program->Document(); }
  // "Zpět" in the main window's ribbon.
  void Undo() {
    frame->UpdateCommandUI();
    testing_support::PressRibbonButton(frame->Ribbon(), ID_BUTTON_ZPET);
  }
};

TEST_F(SchemeEditingWindow, TwoSideSewersAtTheTrunksSecondManholeAndBackStepByStep) {
  SchemaFrame* scheme = Open();
  ASSERT_NE(scheme, nullptr);
  const std::string sample = testing_support::ModelImageBytes(theApp.m_sewers);

  // The trunk's second manhole A2: chosen by a click; the sewers can be added there.
  Click(scheme, ObjectCentre(kTrunkA, kA2));
  ASSERT_EQ(Selected(), kTrunkA);
  ASSERT_EQ(theApp.m_sewers[kTrunkA].selectedPoint, kA2);
  scheme->UpdateCommandUI();
  EXPECT_TRUE(scheme->Ribbon()->Button(ID_BUTTON_PRIDAT_STOKU_L)->isEnabled());
  EXPECT_FALSE(scheme->Ribbon()->Button(ID_BUTTON_PRIDAT_STOKU_R)->isEnabled()) << "A2 is not the last manhole";

  Press(scheme, ID_BUTTON_PRIDAT_STOKU_L);
  NameTheSewer(scheme, "Levá");
  Press(scheme, ID_BUTTON_PRIDAT_STOKU_P);
  NameTheSewer(scheme, "Pravá");
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{});
  ASSERT_EQ(SewerNames(), (std::vector<std::string>{"A", "B", "C", "D", "E", "Levá", "Pravá"}));
  for (int s : {5, 6}) {
    EXPECT_EQ(theApp.m_sewers[static_cast<std::size_t>(s)].parentSewer, kTrunkA);
    EXPECT_EQ(theApp.m_sewers[static_cast<std::size_t>(s)].parentPoint, kA2);
  }
  EXPECT_EQ(theApp.m_sewers[5].joinSide, u'L');
  EXPECT_EQ(theApp.m_sewers[6].joinSide, u'P');
  EXPECT_EQ(scheme->View()->view().m_pSewerNameDlg, nullptr) << "the dialog ends with its accepted answer";
  EXPECT_EQ(Doc().m_undoFloor, 2);
  Save(scheme->View()->RenderSheet(), "scheme-two-new-sewers.png");

  // The right one chosen in the scheme: the profile draws it (its manholes at 0 and 10).
  Click(scheme, ObjectCentre(6, 1));
  ASSERT_EQ(Selected(), 6);
  EXPECT_EQ(theApp.m_pProfileView->m_xMax, 10.0);

  // "Zpět" twice: the right sewer goes, then the left one; the network is the sample again.
  Undo();
  EXPECT_EQ(SewerNames(), (std::vector<std::string>{"A", "B", "C", "D", "E", "Levá"}));
  Undo();
  EXPECT_EQ(SewerNames(), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
  EXPECT_TRUE(testing_support::ModelImageBytes(theApp.m_sewers) == sample);
  EXPECT_EQ(Doc().m_undoPos, 2) << "two steps back";
  EXPECT_EQ(Selected(), kTrunkA);
  EXPECT_EQ(theApp.m_pProfileView->m_xMax, 80.0) << "the trunk's profile again";
}

TEST_F(SchemeEditingWindow, AManholeInsertedAndASewerDraggedToAnother) {
  SchemaFrame* scheme = Open();
  ASSERT_NE(scheme, nullptr);
  // "Přidat šachtu za výběr" after the trunk's A1, at 15 m.
  Click(scheme, ObjectCentre(kTrunkA, kA1));
  Press(scheme, ID_BUTTON_PRIDAT_SACHTU_ZA);
  auto* dlg = dynamic_cast<SchemaNazevSachtyDlg*>(scheme->View()->view().m_pObjectNameDlg);
  ASSERT_NE(dlg, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg));
  dlg->NameEdit()->selectAll();
  QTest::keyClicks(dlg->NameEdit(), "A1a");
  dlg->StationEdit()->selectAll();
  QTest::keyClicks(dlg->StationEdit(), "15,5");
  QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(NameOf(theApp.m_sewers[kTrunkA].points->at(1)), "A1a");
  EXPECT_EQ(theApp.m_sewers[kTrunkA].points->at(1).station, 15.5);
  EXPECT_EQ(theApp.m_sewers[kBranchB].parentPoint, 2) << "B stays at A2";

  // B chosen, the move mode on, B dragged from A2 to A1a.
  Click(scheme, ObjectCentre(kBranchB, 1));
  ASSERT_EQ(Selected(), kBranchB);
  Press(scheme, ID_BUTTON_PRESUN);
  scheme->UpdateCommandUI();
  EXPECT_TRUE(scheme->Ribbon()->Button(ID_BUTTON_PRESUN)->isChecked());
  const QPoint from = Viewport(scheme)->mapTo(scheme, ObjectCentre(kTrunkA, 2));
  const QPoint to = Viewport(scheme)->mapTo(scheme, ObjectCentre(kTrunkA, 1));
  MoveTo(scheme, ObjectCentre(kTrunkA, 2));
  QTest::mousePress(scheme->windowHandle(), Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(scheme->windowHandle(), to);
  QTest::mouseRelease(scheme->windowHandle(), Qt::LeftButton, Qt::NoModifier, to);
  QApplication::processEvents();
  EXPECT_EQ(theApp.m_sewers[kBranchB].parentSewer, kTrunkA);
  EXPECT_EQ(theApp.m_sewers[kBranchB].parentPoint, 1);
  scheme->UpdateCommandUI();
  EXPECT_FALSE(scheme->Ribbon()->Button(ID_BUTTON_PRESUN)->isChecked()) << "the move ends the mode";
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{});
  EXPECT_EQ(Doc().m_undoFloor, 2);
  Save(scheme->View()->RenderSheet(), "scheme-moved-sewer.png");
}

}  // namespace
