// The profile view in the running program, offscreen, driven with real key and mouse events:
// Ctrl+F12 / Ctrl+F11 wherever the focus is, the window zoom and the pan, a click on a
// stationing label selecting its row in the route panel, the wheel, the manhole-bottom
// spinners and the window's title.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRubberBand>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <cmath>

#include "app/CommandIds.h"
#include "app/MainFrameLogic.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "app/gui/InPlaceEditors.h"
#include "app/gui/ListCtrl.h"
#include "app/gui/MainFrame.h"
#include "app/gui/Program.h"
#include "panels/objects/gui/TrasaFormView.h"
#include "platform/Format.h"
#include "platform/Text.h"
#include "platform/gui/Ribbon.h"
#include "profile/gui/AgentLogDialog.h"
#include "profile/gui/MereniDialog.h"
#include "profile/gui/ProfileViewWidget.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHost.h"
#include "support/gui/ProgramWindowTest.h"
#include "support/gui/UserActions.h"

namespace {

class ProfileInteraction : public testing_support::ProgramWindowTest {
 protected:
  void SetUp() override {
    StartProgram(1200, 800);
    widget = dynamic_cast<ProfileViewWidget*>(frame->View());
    ASSERT_NE(widget, nullptr);
    // The sample network, the trunk selected; the shared-manhole runs stay out of the way.
    theApp.m_programParams.m_checkSharedManholes = 0;
    theApp.ClearModel();
    theApp.m_sewers = fixtures::SampleNetwork();
    theApp.FillSewerCombos();
    widget->OnInitialUpdate();
    widget->FireTimer(kTimerScrollSizes.id);
    frame->UpdateCommandUI();
  }

  CZelvarView& View() { return widget->view(); }
  int Selected() const {
    for (std::size_t i = 0; i < theApp.m_sewers.size(); ++i)
      if (theApp.m_sewers[i].selected) return static_cast<int>(i);
    return -1;
  }
  int ComboItem() { return frame->Ribbon()->Combo(ID_COMBO_SEZNAM_STOK)->currentIndex(); }
  // The mouse moved over the view to a client point. Without a button held QTest would move the
  // screen's cursor and leave the event to whichever window lies there; the event goes to the
  // view as a press does.
  void Move(QPoint to, Qt::MouseButtons held = Qt::NoButton) {
    QMouseEvent move(QEvent::MouseMove, to, Viewport()->mapToGlobal(to), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &move);
    QApplication::processEvents();
  }
  // The top-level window of type T whose logic is `logic`.
  template <class T, class L>
  T* WindowOf(L* logic, L& (T::*get)()) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<T*>(w); t && &(t->*get)() == logic) return t;
    return nullptr;
  }
  CTrasaFormView* OpenRoutePanel() {
    Press(ID_CHECK_TRASA);
    auto* panel = dynamic_cast<CTrasaFormView*>(theApp.m_pRoutePanel);
    EXPECT_NE(panel, nullptr);
    if (!panel) return nullptr;
    testing_support::SettlePanel(panel);
    EXPECT_GT(panel->ListControl()->rowCount(), 0);
    return panel;
  }

  ProfileViewWidget* widget = nullptr;
};

}  // namespace

TEST_F(ProfileInteraction, OneCtrlF12StepsOneSewerWhereverTheFocusIs) {
  const int start = ComboItem();
  widget->setFocus();
  QTest::keyClick(widget, Qt::Key_F12, Qt::ControlModifier);
  EXPECT_EQ(ComboItem(), start + 1);
  QTest::keyClick(widget, Qt::Key_F11, Qt::ControlModifier);
  EXPECT_EQ(ComboItem(), start);
  // F12 released after Ctrl: nothing.
  QTest::keyPress(widget, Qt::Key_Control);
  QTest::keyPress(widget, Qt::Key_F12, Qt::ControlModifier);
  QTest::keyRelease(widget, Qt::Key_Control);
  QTest::keyRelease(widget, Qt::Key_F12);
  EXPECT_EQ(ComboItem(), start);
  // Ctrl held, F12 pressed and released twice: the sewer after next.
  QTest::keyPress(widget, Qt::Key_Control);
  for (int i = 0; i < 2; ++i) {
    QTest::keyPress(widget, Qt::Key_F12, Qt::ControlModifier);
    QTest::keyRelease(widget, Qt::Key_F12, Qt::ControlModifier);
  }
  QTest::keyRelease(widget, Qt::Key_Control);
  EXPECT_EQ(ComboItem(), start + 2);

  // The focus in a panel's list.
  CTrasaFormView* panel = OpenRoutePanel();
  ASSERT_NE(panel, nullptr);
  const int before = ComboItem();
  QWidget* list = panel->ListControl();
  list->setFocus();
  QTest::keyClick(list, Qt::Key_F12, Qt::ControlModifier);
  EXPECT_EQ(ComboItem(), before + 1);
  QTest::keyClick(list, Qt::Key_F11, Qt::ControlModifier);
  EXPECT_EQ(ComboItem(), before);
  // The first sewer followed by previous gives the last.
  for (int i = 0; i < before; ++i) QTest::keyClick(list, Qt::Key_F11, Qt::ControlModifier);
  QTest::keyClick(list, Qt::Key_F11, Qt::ControlModifier);
  EXPECT_EQ(ComboItem(), static_cast<int>(theApp.m_sewers.size()) - 1);
}

TEST_F(ProfileInteraction, ZoomWindowAndPanMoveTheViewAsComputed) {
  Press(ID_VIEW_LUPA);
  EXPECT_EQ(View().m_zoomWindowMode, 1);
  EXPECT_EQ(widget->CursorShape(), ProfileCursor::ZoomWindow);
  const QSize client = Viewport()->size();
  QTest::mouseClick(Viewport(), Qt::LeftButton, {}, QPoint(100, 120));
  EXPECT_EQ(View().m_zoomWindowMode, 2);
  Move(QPoint(300, 270));
  EXPECT_TRUE(widget->ZoomBand()->isVisible());
  EXPECT_EQ(widget->ZoomBand()->geometry(), QRect(QPoint(100, 120), QPoint(300, 270)));
  QTest::mouseClick(Viewport(), Qt::LeftButton, {}, QPoint(300, 270));
  EXPECT_EQ(View().m_zoomWindowMode, 0);
  EXPECT_FALSE(widget->ZoomBand()->isVisible());
  const double zoom = std::min(client.width() / 200.0, client.height() / 150.0);
  EXPECT_DOUBLE_EQ(theApp.m_zoom, zoom);
  EXPECT_EQ(Scroll(), QPoint(static_cast<int>(100 * zoom), static_cast<int>(120 * zoom)));

  // Pan: the first click takes hold, the view follows the mouse, the next click lets go.
  Press(ID_VIEW_POSUN);
  const QPoint before = Scroll();
  QTest::mouseClick(Viewport(), Qt::LeftButton, {}, QPoint(400, 300));
  Move(QPoint(340, 280));
  EXPECT_EQ(Scroll(), before + QPoint(60, 20));
  QTest::mouseClick(Viewport(), Qt::LeftButton, {}, QPoint(340, 280));
  EXPECT_EQ(View().m_panMode, 1);
  Move(QPoint(300, 200));
  EXPECT_EQ(Scroll(), before + QPoint(60, 20));
  // Esc ends the mode.
  QTest::keyClick(widget, Qt::Key_Escape);
  EXPECT_EQ(View().m_panMode, 0);

  // At zoom 1 the middle button pans sideways only (a narrow window scrolls at zoom 1).
  Press(ID_VIEW_LUPA_1);
  frame->resize(700, 800);
  QApplication::processEvents();
  ASSERT_GT(widget->horizontalScrollBar()->maximum(), 50);
  widget->verticalScrollBar()->setValue(0);
  const QPoint flat = Scroll();
  QTest::mousePress(Viewport(), Qt::MiddleButton, {}, QPoint(500, 300));
  Move(QPoint(450, 250), Qt::MiddleButton);

  QTest::mouseRelease(Viewport(), Qt::MiddleButton, {}, QPoint(450, 250));
  EXPECT_EQ(Scroll(), QPoint(flat.x() + 50, 0));
  EXPECT_EQ(View().m_panMode, 0);
}

TEST_F(ProfileInteraction, TheWheelZoomsAboutTheCursor) {
  auto wheel = [&](int delta, QPoint at, Qt::KeyboardModifiers modifiers = {}) {
    QWheelEvent event(at, Viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(Viewport(), &event);
  };
  wheel(120, QPoint(300, 200));
  EXPECT_DOUBLE_EQ(theApp.m_zoom, 1.2);
  // The paper point under the cursor stays under it.
  EXPECT_EQ(Scroll(), QPoint(static_cast<int>(300 / 1.0 * 1.2 - 300), static_cast<int>(200 / 1.0 * 1.2 - 200)));
  // Down from 1.1: the 1x command, nothing else.
  theApp.m_zoom = 1.1;
  wheel(-120, QPoint(300, 200));
  EXPECT_EQ(theApp.m_zoom, 1.0);
  // Up from 11.9: 12.
  theApp.m_zoom = 11.9;
  wheel(120, QPoint(10, 10));
  EXPECT_DOUBLE_EQ(theApp.m_zoom, 12.0);
  // Shift scrolls sideways instead.
  const QPoint at = Scroll();
  wheel(-120, QPoint(10, 10), Qt::ShiftModifier);
  EXPECT_DOUBLE_EQ(theApp.m_zoom, 12.0);
  EXPECT_GT(Scroll().x(), at.x());
  EXPECT_EQ(Scroll().y(), at.y());
}

TEST_F(ProfileInteraction, AClickOnAStationingLabelSelectsItsRowInTheRoutePanel) {
  CTrasaFormView* panel = OpenRoutePanel();
  ASSERT_NE(panel, nullptr);
  CMyListCtrl* list = panel->ListControl();
  const auto rowOf = [&](const char* station) {
    for (int r = 0; r < list->rowCount(); ++r)
      if (list->GetItemText(r, TRASA_COL_STATION) == station) return r;
    return -1;
  };
  frame->activateWindow();
  for (double station : {40.0, 10.0}) {
    const QPoint p = LabelPoint(station);
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, p);
    EXPECT_EQ(theApp.m_selectStation, station);
    EXPECT_EQ(list->m_currentRow, rowOf(platform::FormatFixed(station, 3).c_str())) << station;
  }
  // Between the labels: nothing.
  const int current = list->m_currentRow;
  QTest::mouseClick(Viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(list->m_currentRow, current);
}

TEST_F(ProfileInteraction, ADoubleClickOpensThePanelsOfWhatLiesAtItsStation) {
  // A2 at 30 m is a manhole and a route point: the route panel opens (the other panels of the
  // list are not in the program yet) and selects the station once the timer fires.
  const QPoint p = LabelPoint(30.0);
  QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, p);
  auto* panel = dynamic_cast<CTrasaFormView*>(theApp.m_pRoutePanel);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(View().m_dblClickPending);
  EXPECT_TRUE(widget->IsTimerActive(kTimerSelectRows.id));
  testing_support::SettlePanel(panel);
  ASSERT_GT(panel->ListControl()->rowCount(), 0);
  widget->FireTimer(kTimerSelectRows.id);
  EXPECT_FALSE(View().m_dblClickPending);
  const CMyListCtrl* list = panel->ListControl();
  ASSERT_GE(list->m_currentRow, 0);
  EXPECT_EQ(list->GetItemText(list->m_currentRow, TRASA_COL_STATION), "30.000");
}

TEST_F(ProfileInteraction, SpinnersStepTheSharedManholeInEverySewer) {
  Press(ID_CHECK_POSUN_DNA);
  ASSERT_TRUE(View().m_bottomShiftMode);
  EXPECT_TRUE(frame->QueryCommand(ID_CHECK_POSUN_DNA).checked);
  // The trunk's manholes A1, A2 (with an inflow level: two spinners) and A3.
  ASSERT_EQ(widget->SpinnerCount(), 4);
  const auto& spinners = View().m_spinners;
  int a2Outflow = -1, a2Inflow = -1;
  for (std::size_t i = 0; i < spinners.size(); ++i) {
    if (spinners[i].point != fixtures::kA2) continue;
    (spinners[i].side == 1 ? a2Outflow : a2Inflow) = static_cast<int>(i);
  }
  ASSERT_GE(a2Outflow, 0);
  ASSERT_GE(a2Inflow, 0);
  // Left of the manhole the outflow, right of it the inflow.
  EXPECT_LT(widget->Spinners()[a2Outflow]->geometry().right(), widget->Spinners()[a2Inflow]->geometry().left());

  const double trunk = theApp.m_sewers[0].points->at(fixtures::kA2).outflowLevel;
  const double branch = theApp.m_sewers[1].points->at(0).outflowLevel;
  QTest::mouseClick(widget->Spinners()[a2Outflow]->UpButton(), Qt::LeftButton);
  EXPECT_NEAR(theApp.m_sewers[0].points->at(fixtures::kA2).outflowLevel, trunk + 0.001, 1e-9);
  EXPECT_NEAR(theApp.m_sewers[1].points->at(0).outflowLevel, branch + 0.001, 1e-9);
  EXPECT_TRUE(doc->IsModified());
  // Shift: the large step, down.
  QTest::mouseClick(widget->Spinners()[a2Outflow]->DownButton(), Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_NEAR(theApp.m_sewers[0].points->at(fixtures::kA2).outflowLevel, trunk + 0.001 - 0.050, 1e-9);
  // The inflow spinner steps only the inflow level.
  const double inflow = theApp.m_sewers[0].points->at(fixtures::kA2).inflowLevel;
  QTest::mouseClick(widget->Spinners()[a2Inflow]->UpButton(), Qt::LeftButton);
  EXPECT_NEAR(theApp.m_sewers[0].points->at(fixtures::kA2).inflowLevel, inflow + 0.001, 1e-9);
  EXPECT_NEAR(theApp.m_sewers[0].points->at(fixtures::kA2).outflowLevel, trunk + 0.001 - 0.050, 1e-9);

  // A point inserted before A2 without the profile knowing: the spinner steps nothing and the
  // spinners are made again for the points as they are.
  auto extra = fixtures::Manhole("X", 15, 278.15);
  theApp.m_sewers[0].points->insert(theApp.m_sewers[0].points->begin() + 1, extra);
  const double a2 = theApp.m_sewers[0].points->at(2).outflowLevel;
  QTest::mouseClick(widget->Spinners()[a2Outflow]->UpButton(), Qt::LeftButton);
  EXPECT_EQ(theApp.m_sewers[0].points->at(1).outflowLevel, 278.15);
  EXPECT_EQ(theApp.m_sewers[0].points->at(2).outflowLevel, a2);
  CZelvarDoc::RefreshAllPanels(nullptr);
  EXPECT_EQ(widget->SpinnerCount(), 5);

  // A branch hanging on its first manhole shows no spinner there.
  theApp.SelectSewer(fixtures::kBranchB);
  EXPECT_EQ(widget->SpinnerCount(), 1);
  EXPECT_EQ(View().m_spinners[0].point, 1);
  Press(ID_CHECK_POSUN_DNA);
  EXPECT_EQ(widget->SpinnerCount(), 0);
}

// A run of steps of one spinner is one undo step of its own: "Zpět" takes the run back whole and
// nothing else with it; the next "Zpět" takes back the edit before it.
TEST_F(ProfileInteraction, ARunOfSpinnerStepsIsOneUndoStep) {
  EXPECT_EQ(MainRibbonDesc().Find(ID_CHECK_POSUN_DNA)->tooltip,
            "Zapíná posun dna šachet (velkým krokem s klávesou Shift)");
  auto a2 = [] { return theApp.m_sewers[0].points->at(fixtures::kA2).outflowLevel; };
  auto name = [] { return platform::FixedTextUtf8(theApp.m_sewers[1].name); };
  doc->SaveUndoStep();  // the sample network is the state undo comes back to
  // An edit of another sewer, with its undo step.
  const std::string before = name();
  platform::SetFixedText(theApp.m_sewers[1].name, "B2");
  CZelvarDoc::ModelChanged(nullptr);
  Press(ID_CHECK_POSUN_DNA);
  const auto& spinners = View().m_spinners;
  int outflow = -1, inflow = -1;
  for (std::size_t i = 0; i < spinners.size(); ++i)
    if (spinners[i].point == fixtures::kA2) (spinners[i].side == 1 ? outflow : inflow) = static_cast<int>(i);
  ASSERT_GE(outflow, 0);
  ASSERT_GE(inflow, 0);
  const double level = a2();
  for (int i = 0; i < 4; ++i) QTest::mouseClick(widget->Spinners()[outflow]->UpButton(), Qt::LeftButton);
  EXPECT_NEAR(a2(), level + 0.004, 1e-9);
  Press(ID_BUTTON_ZPET);
  EXPECT_EQ(a2(), level);
  EXPECT_EQ(name(), "B2");
  Press(ID_BUTTON_VPRED);
  EXPECT_NEAR(a2(), level + 0.004, 1e-9);
  // After a redo a new run begins; so it does on another spinner.
  QTest::mouseClick(widget->Spinners()[outflow]->UpButton(), Qt::LeftButton);
  const double inflowLevel = theApp.m_sewers[0].points->at(fixtures::kA2).inflowLevel;
  QTest::mouseClick(widget->Spinners()[inflow]->UpButton(), Qt::LeftButton);
  QTest::mouseClick(widget->Spinners()[inflow]->UpButton(), Qt::LeftButton);
  Press(ID_BUTTON_ZPET);
  EXPECT_EQ(theApp.m_sewers[0].points->at(fixtures::kA2).inflowLevel, inflowLevel);
  EXPECT_NEAR(a2(), level + 0.005, 1e-9);
  Press(ID_BUTTON_ZPET);
  EXPECT_NEAR(a2(), level + 0.004, 1e-9);
  Press(ID_BUTTON_ZPET);
  EXPECT_EQ(a2(), level);
  EXPECT_EQ(name(), "B2");
  Press(ID_BUTTON_ZPET);
  EXPECT_EQ(name(), before);
}

TEST_F(ProfileInteraction, TheTitleShowsTheProjectsFileName) {
  auto title = [&] { return frame->windowTitle().toStdString(); };
  widget->FireTimer(kTimerTitle.id);
  EXPECT_EQ(title(), "Nepojmenovaný - zelvar (Stoka: A)");
  const std::string path = docs / "síť.zvr5";
  host.files.push_back(path);
  Press(ID_FILE_SAVE_AS);
  EXPECT_EQ(title(), "síť.zvr5 - zelvar (Stoka: A)");
  Press(ID_FILE_NEW);
  EXPECT_EQ(title(), "Nepojmenovaný - zelvar (Stoka: ?)");
  host.files.push_back(path);
  Press(ID_FILE_OPEN);
  EXPECT_EQ(title(), "síť.zvr5 - zelvar (Stoka: A)");
  // Save of the opened file keeps its name; a save under a new name takes that one.
  Press(ID_FILE_SAVE);
  EXPECT_EQ(title(), "síť.zvr5 - zelvar (Stoka: A)");
  theApp.SelectSewer(fixtures::kBranchB);
  widget->FireTimer(kTimerTitle.id);
  EXPECT_EQ(title(), "síť.zvr5 - zelvar (Stoka: B)");
}

// ---------------------------------------------------------------- the measuring tool

TEST_F(ProfileInteraction, MeasuringWithTheToolsButtonsAndTheMouse) {
  Press(ID_BUTTON_MERENI);
  auto* tool = dynamic_cast<CMereni*>(theApp.m_pMereni);
  ASSERT_NE(tool, nullptr);
  MereniDialog* dialog = WindowOf(tool, &MereniDialog::tool);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  // A second press brings the same tool up.
  Press(ID_BUTTON_MERENI);
  EXPECT_EQ(theApp.m_pMereni, tool);

  // Snapping on, then the outflow levels of A1 and A2 picked a few pixels off.
  QTest::mouseClick(dialog->SnapCheck(), Qt::LeftButton, {}, QPoint(5, dialog->SnapCheck()->height() / 2));
  ASSERT_TRUE(tool->m_snap);
  ASSERT_FALSE(tool->m_snapPoints.empty());
  auto pick = [&](const char* button, double station, double level) {
    QTest::mouseClick(dialog->Button(button), Qt::LeftButton);
    EXPECT_EQ(widget->CursorShape(), ProfileCursor::MeasurePick);
    const SKLADBA_BODU_MERENI p = View().ProfileToDevicePoint(station, level);
    const QPoint scroll = Scroll();
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, QPoint(p.x - scroll.x() + 2, p.y - scroll.y() - 2));
  };
  pick("pickFirst", 0, 278.00);
  pick("pickSecond", 30, 278.30);
  EXPECT_EQ(dialog->DxEdit()->text(), "30.000");
  EXPECT_EQ(dialog->DyEdit()->text(), "0.300");
  EXPECT_EQ(dialog->LEdit()->text(), "30.001");

  // The list: shown, a row added, a note typed into its cell, the row deleted by "[X]".
  EXPECT_FALSE(dialog->ListPart()->isVisible());
  QTest::mouseClick(dialog->ListButton(), Qt::LeftButton);
  EXPECT_TRUE(dialog->ListPart()->isVisible());
  EXPECT_EQ(dialog->ListButton()->text(), QString::fromUtf8("Sbalit seznam"));
  QTest::mouseClick(dialog->Button("add"), Qt::LeftButton);
  CMyListCtrl* list = dialog->ListControl();
  ASSERT_EQ(list->rowCount(), 1);
  EXPECT_EQ(list->GetItemText(0, 0), "30.000");
  EXPECT_EQ(list->GetItemText(0, 4), "[X]");
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->CellRect(0, 3).center());
  CInPlaceEditor* editor = testing_support::ShownInPlaceEditor();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(testing_support::FocusedControl(), QStringLiteral("sachta A2"));
  QTest::keyClick(testing_support::FocusedControl(), Qt::Key_Return);
  EXPECT_EQ(tool->m_rows.at(0).note, "sachta A2");
  EXPECT_EQ(list->GetItemText(0, 3), "sachta A2");

  // Closing an unsaved list asks; No keeps the tool.
  host.answers.push_back(platform::IDNO);
  dialog->close();
  EXPECT_EQ(theApp.m_pMereni, tool);
  EXPECT_TRUE(dialog->isVisible());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->CellRect(0, 4).center());
  EXPECT_EQ(list->rowCount(), 0);
  host.answers.push_back(platform::IDYES);
  dialog->close();
  EXPECT_EQ(theApp.m_pMereni, nullptr);
  EXPECT_EQ(View().m_pickState1, 0);
  EXPECT_EQ(theApp.m_windowState.m_measureListShown, 1);
  QApplication::processEvents();
}

TEST_F(ProfileInteraction, TheLogWindowOpensWithARunAndCanBeClearedAndDismissed) {
  theApp.m_programParams.m_checkSharedManholes = 1;
  widget->FireTimer(kTimerSharedManholes.id);
  auto* log = dynamic_cast<CAgentDlg*>(theApp.m_pAgentDlg);
  ASSERT_NE(log, nullptr);
  AgentLogDialog* dialog = WindowOf(log, &AgentLogDialog::log);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("Automatické úpravy dat"));
  const QString text = dialog->Edit()->toPlainText();
  EXPECT_TRUE(text.startsWith(QString::fromUtf8("V síti došlo k úpravě těchto dat:\n_________________________\n\n")));
  EXPECT_TRUE(text.contains("B / A2         \todtok\t278.600 -> 278.300")) << text.toStdString();
  EXPECT_TRUE(doc->IsModified());

  // What the user types stays when the next run appends.
  dialog->Edit()->setFocus();
  dialog->Edit()->moveCursor(QTextCursor::End);
  QTest::keyClicks(dialog->Edit(), QStringLiteral("poznamka"));
  theApp.m_sewers[1].points->at(0).diameter = 800;
  widget->FireTimer(kTimerSharedManholes.id);
  EXPECT_TRUE(dialog->Edit()->toPlainText().contains(QString::fromUtf8("poznamkaB / A2         \tprůměr\t800 -> 1000")));

  // "Smazat historii": the header only.
  QTest::mouseClick(dialog->ClearButton(), Qt::LeftButton);
  EXPECT_EQ(dialog->Edit()->toPlainText(), QString::fromUtf8("V síti došlo k úpravě těchto dat:\n_________________________\n\n"));
  // Ctrl+F12 and Ctrl+F11 with the keys in the log: one sewer each way.
  const int sewer = ComboItem();
  const int sewers = frame->Ribbon()->Combo(ID_COMBO_SEZNAM_STOK)->count();
  QTest::keyClick(dialog->Edit(), Qt::Key_F12, Qt::ControlModifier);
  EXPECT_EQ(ComboItem(), (sewer + 1) % sewers);
  QTest::keyClick(dialog->Edit(), Qt::Key_F11, Qt::ControlModifier);
  EXPECT_EQ(ComboItem(), sewer);
  // Esc closes it for good: nothing new, nothing shown.
  QTest::keyClick(dialog->Edit(), Qt::Key_Escape);
  EXPECT_EQ(theApp.m_pAgentDlg, nullptr);
  QApplication::processEvents();
  widget->FireTimer(kTimerSharedManholes.id);
  EXPECT_EQ(theApp.m_pAgentDlg, nullptr);
  // A new change opens it again with the header and the new line only.
  theApp.m_sewers[2].points->at(0).outflowLevel = 279.5;
  widget->FireTimer(kTimerSharedManholes.id);
  auto* again = dynamic_cast<CAgentDlg*>(theApp.m_pAgentDlg);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->m_text, CAgentDlg::Header() + "C / A3         \todtok\t279.500 -> 278.940\r\n");
  // A new project clears it.
  Press(ID_FILE_NEW);
  EXPECT_EQ(again->m_text, CAgentDlg::Header());
}

// The log opens from the run on its timer, while the user may be typing elsewhere: the window
// being worked in keeps the keys.
TEST_F(ProfileInteraction, TheLogWindowLeavesTheKeysWhereTheUserTypes) {
  CTrasaFormView* panel = OpenRoutePanel();
  ASSERT_NE(panel, nullptr);
  QWidget* w = panel->window();
  w->raise();
  w->activateWindow();
  QApplication::setActiveWindow(w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  theApp.m_programParams.m_checkSharedManholes = 1;
  widget->FireTimer(kTimerSharedManholes.id);
  ASSERT_NE(theApp.m_pAgentDlg, nullptr);
  AgentLogDialog* dialog = WindowOf(dynamic_cast<CAgentDlg*>(theApp.m_pAgentDlg), &AgentLogDialog::log);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), w);
}
