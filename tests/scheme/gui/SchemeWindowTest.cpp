// The scheme window in the running program, offscreen, as a user works it: opened by "Schéma"
// in the main ribbon on the sample network, the ribbon and toolbar of the stored orientation,
// the settings dialog that turns the scheme, the mouse over the sewers with their names in the
// status bar, clicks that choose the sewer and the object (and the profile follows), the frame
// minimising after a choice, the sewer combo of the scheme's ribbon, the name dialogs, closing
// and opening again at the stored place, a large network scrolled by the scroll bars.
// Screenshots go to the test output.
#include <QPainter>
#include <QScrollBar>

#include "SchemeWindowSupport.h"
#include "scheme/KontrolaSchema.h"
#include "scheme/gui/QtSchemeDevice.h"
#include "support/SchemeDevices.h"

namespace {

using namespace fixtures;

using scheme_window_test::SchemeWindow;

TEST_F(SchemeWindow, OpensInTheStoredOrientationAndTurnsWithTheSettings) {
  theApp.m_programParams.m_schemeHorizontal = 0;
  SchemaFrame* scheme = Open();
  ASSERT_NE(scheme, nullptr);
  EXPECT_EQ(scheme->windowTitle(), "Schéma");
  EXPECT_EQ(theApp.m_pSchemeView, &scheme->View()->view());
  // Ribbon 319: no "Přidat stoku rovně" anywhere; the vertical toolbar.
  EXPECT_EQ(scheme->Ribbon()->Button(ID_BUTTON_PRIDAT_STOKU_R), nullptr);
  EXPECT_NE(scheme->Ribbon()->Label(ID_BUTTON_SEZNAM_V), nullptr);
  EXPECT_FALSE(scheme->ToolBarH()->isVisible());
  EXPECT_TRUE(scheme->ToolBarV()->isVisible());
  EXPECT_EQ(scheme->ToolBarV()->ResourceId(), 1319);
  EXPECT_EQ(scheme->ToolBarV()->Action(ID_BUTTON_PRIDAT_STOKU_R), nullptr);
  // Adding a sewer waits for a chosen manhole; renaming the chosen sewer, the export and the
  // settings work.
  scheme->UpdateCommandUI();
  EXPECT_FALSE(scheme->Ribbon()->Button(ID_BUTTON_PRIDAT_STOKU_L)->isEnabled());
  EXPECT_TRUE(scheme->Ribbon()->Button(ID_BUTTON_ZMENIT_NAZEV_STOKY)->isEnabled());
  EXPECT_TRUE(scheme->Ribbon()->Button(ID_BUTTON_EXPORT_SCHEMA_DWG)->isEnabled());
  // The trunk runs down column 0... of the vertical layout.
  EXPECT_EQ(SchemePlaceOf(theApp.m_sewers[0], 1).row, 1);

  // "Parametry": "Schéma orientovat vodorovně" ticked, OK.
  const bool shown = testing_support::WhenModalDialogShows<SchemaParamDlg>(
      [&] { testing_support::PressRibbonButton(scheme->Ribbon(), ID_BUTTON_PARAM_SCHEMA); },
      [](SchemaParamDlg* dlg) {
        EXPECT_EQ(dlg->CellHeight()->text(), "32");
        QCheckBox* horizontal = dlg->Check(1130);
        QTest::mouseClick(horizontal, Qt::LeftButton, Qt::NoModifier, QPoint(5, horizontal->height() / 2));
        QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
      });
  ASSERT_TRUE(shown);
  QApplication::processEvents();
  EXPECT_EQ(theApp.m_programParams.m_schemeHorizontal, 1);
  EXPECT_NE(scheme->Ribbon()->Button(ID_BUTTON_PRIDAT_STOKU_R), nullptr);
  EXPECT_TRUE(scheme->ToolBarH()->isVisible());
  EXPECT_FALSE(scheme->ToolBarV()->isVisible());
  EXPECT_EQ(SchemePlaceOf(theApp.m_sewers[0], 1).column, 1);
  EXPECT_EQ(SchemePlaceOf(theApp.m_sewers[0], 1).row, 1);
  EXPECT_TRUE(host.messages.empty()) << testing::PrintToString(host.MessageTexts());
}

TEST_F(SchemeWindow, TheParametersRefuseACellSizeTheSettingsDoNotKeep) {
  SchemaFrame* scheme = Open();
  ASSERT_NE(scheme, nullptr);
  const bool shown = testing_support::WhenModalDialogShows<SchemaParamDlg>(
      [&] { testing_support::PressRibbonButton(scheme->Ribbon(), ID_BUTTON_PARAM_SCHEMA); },
      [](SchemaParamDlg* dlg) {
        for (const char* typed : {"0", "1001", ""}) {
          dlg->CellHeight()->selectAll();
          QTest::keyClicks(dlg->CellHeight(), typed);
          QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
          EXPECT_TRUE(dlg->isVisible()) << typed;
        }
        QTest::mouseClick(dlg->CancelButton(), Qt::LeftButton);
      });
  ASSERT_TRUE(shown);
  EXPECT_EQ(theApp.m_programParams.m_schemeCellHeight, 32);
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>(3, "Zadejte celé číslo od 1 do 1000 px."));
}

TEST_F(SchemeWindow, TheMouseNamesAndChoosesSewersAndObjects) {
  SchemaFrame* scheme = Open();
  ASSERT_NE(scheme, nullptr);
  const double trunkEnd = theApp.m_pProfileView->m_xMax;
  // Over D1 (column 4, row 0): its names in the status bar.
  MoveTo(scheme, QPoint(144, 16));
  EXPECT_EQ(scheme->StatusPane(0)->text(), "D / D1");
  MoveTo(scheme, QPoint(66, 100));   // in B's box, on no object
  EXPECT_EQ(scheme->StatusPane(0)->text(), "B");
  MoveTo(scheme, QPoint(400, 300));
  EXPECT_EQ(scheme->StatusPane(0)->text(), "Připraven");
  Save(scheme->View()->RenderSheet(), "scheme-fixture.png");

  // A click on D1 chooses D and D1; the profile shows D.
  Click(scheme, QPoint(144, 16));
  EXPECT_EQ(Selected(), kSideD);
  EXPECT_EQ(theApp.m_sewers[kSideD].selectedPoint, 1);
  EXPECT_EQ(theApp.m_pProfileView->m_xMax, 20.0);
  EXPECT_NE(theApp.m_pProfileView->m_xMax, trunkEnd);
  EXPECT_EQ(scheme->Ribbon()->Combo(ID_COMBO_SEZNAM_STOK)->currentText(), "► D");
  EXPECT_EQ(frame->Ribbon()->Combo(ID_COMBO_SEZNAM_STOK)->currentText(), "► D");
  // Between E's objects in its box: E, no object.
  Click(scheme, QPoint(100, 68));
  EXPECT_EQ(Selected(), kGrandchildE);
  EXPECT_EQ(theApp.m_sewers[kGrandchildE].selectedPoint, -1);
  // The trunk's A2, then empty space: the trunk stays chosen without an object.
  Click(scheme, QPoint(48, 48));
  EXPECT_EQ(Selected(), kTrunkA);
  EXPECT_EQ(theApp.m_sewers[kTrunkA].selectedPoint, 1);
  Click(scheme, QPoint(400, 300));
  EXPECT_EQ(Selected(), kTrunkA);
  EXPECT_EQ(theApp.m_sewers[kTrunkA].selectedPoint, -1);
  EXPECT_EQ(theApp.m_pProfileView->m_xMax, trunkEnd);

  // The window as the user sees it, with D chosen and the cursor over D1.
  Click(scheme, QPoint(144, 16));
  MoveTo(scheme, QPoint(144, 16));
  const QImage shot = scheme->grab().toImage();
  Save(shot, "scheme-window.png");
  EXPECT_GT(shot.width(), 300);
  EXPECT_TRUE(host.messages.empty()) << testing::PrintToString(host.MessageTexts());
}

TEST_F(SchemeWindow, AChoiceMinimisesTheFrameUnlessShiftIsHeld) {
  theApp.m_programParams.m_schemeCloseAfterChoice = 1;
  SchemaFrame* scheme = Open();
  ASSERT_NE(scheme, nullptr);
  // Another sewer with Shift held: the frame stays.
  QTest::keyPress(scheme->View(), Qt::Key_Shift);
  Click(scheme, QPoint(144, 16), Qt::ShiftModifier);
  // The choice starts the half-second close timer; on a slow run it may have run already.
  if (scheme->View()->IsTimerActive(kSchemeTimerClose)) scheme->View()->FireTimer(kSchemeTimerClose);
  QApplication::processEvents();
  EXPECT_FALSE(scheme->isMinimized());
  QTest::keyRelease(scheme->View(), Qt::Key_Shift);
  // Another sewer: after half a second the frame is minimised.
  Click(scheme, QPoint(80, 112));
  EXPECT_EQ(Selected(), kBranchB);
  if (scheme->View()->IsTimerActive(kSchemeTimerClose)) scheme->View()->FireTimer(kSchemeTimerClose);
  EXPECT_TRUE(QTest::qWaitFor([&] { return scheme->isMinimized(); }, testing_support::kEventWait));
  // "Schéma" brings it back.
  testing_support::PressRibbonButton(frame->Ribbon(), ID_CHECK_SCHEMA);
  testing_support::PressRibbonButton(frame->Ribbon(), ID_CHECK_SCHEMA);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !scheme->isMinimized(); }, testing_support::kEventWait));
}

TEST_F(SchemeWindow, TheSewerComboOfTheSchemeChoosesTheSewer) {
  SchemaFrame* scheme = Open();
  ASSERT_NE(scheme, nullptr);
  QComboBox* combo = scheme->Ribbon()->Combo(ID_COMBO_SEZNAM_STOK);
  ASSERT_NE(combo, nullptr);
  const int c = combo->findText("C");
  ASSERT_GE(c, 0);
  combo->setFocus();
  while (combo->currentIndex() != c) QTest::keyClick(combo, combo->currentIndex() < c ? Qt::Key_Down : Qt::Key_Up);
  QApplication::processEvents();
  EXPECT_EQ(Selected(), kContinuationC);
  EXPECT_EQ(theApp.m_pProfileView->m_xMax, 50.0);
}

// Ctrl+F12 and Ctrl+F11 step one sewer per key press with the keys in the scheme too.
TEST_F(SchemeWindow, OneCtrlF12StepsOneSewerWithTheFocusInTheScheme) {
  SchemaFrame* scheme = Open();
  ASSERT_NE(scheme, nullptr);
  QComboBox* combo = frame->Ribbon()->Combo(ID_COMBO_SEZNAM_STOK);
  ASSERT_NE(combo, nullptr);
  ASSERT_GT(combo->count(), 2);
  const int before = combo->currentIndex();
  QWidget* view = Viewport(scheme);
  view->setFocus();
  QTest::keyClick(view, Qt::Key_F12, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(combo->currentIndex(), (before + 1) % combo->count());
  QTest::keyClick(view, Qt::Key_F11, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(combo->currentIndex(), before);
}

TEST_F(SchemeWindow, TheNameDialogsAnswerTheView) {
  SchemaFrame* scheme = Open();
  ASSERT_NE(scheme, nullptr);
  CSchemaView& view = scheme->View()->view();
  theApp.m_schemeName = "Š7";
  theApp.m_pSchemeObjectType = 1;
  theApp.m_schemeStation = 3.5;
  view.m_pObjectNameDlg = scheme->View()->OpenObjectNameDialog();
  auto* dlg = dynamic_cast<SchemaNazevSachtyDlg*>(view.m_pObjectNameDlg);
  ASSERT_NE(dlg, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg));
  EXPECT_EQ(dlg->NameEdit()->text(), "Š7");
  EXPECT_EQ(dlg->StationEdit()->text(), "3.500");
  EXPECT_TRUE(dlg->Radios()->button(1301)->isChecked());
  // A station no sewer has, or no number, is refused with its message and answers nothing.
  for (const char* typed : {"1e15", "12abc"}) {
    dlg->StationEdit()->selectAll();
    QTest::keyClicks(dlg->StationEdit(), typed);
    QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
    EXPECT_EQ(theApp.m_schemeStation, 3.5) << typed;
  }
  EXPECT_EQ(host.MessageTexts(), (std::vector<std::string>{"„1e15“ není v povoleném rozsahu od -100000 do 100000 m.",
                                                           "„12abc“ není číslo."}));
  host.Clear();
  dlg->StationEdit()->selectAll();
  QTest::keyClicks(dlg->StationEdit(), "12,5");
  // OK answers the view (no command asked: the view takes nothing).
  QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
  EXPECT_EQ(theApp.m_schemeStation, 12.5);
  EXPECT_TRUE(platform::IsWindow(view.m_pObjectNameDlg));   // OK leaves it open
  QTest::mouseClick(dlg->CancelButton(), Qt::LeftButton);
  EXPECT_EQ(view.m_pObjectNameDlg, nullptr);

  // The sewer-name dialog: the side by the radio.
  theApp.m_pSchemeSide = u'L';
  view.m_pSewerNameDlg = scheme->View()->OpenSewerNameDialog();
  auto* sewerDlg = dynamic_cast<SchemaNazevStokyDlg*>(view.m_pSewerNameDlg);
  ASSERT_NE(sewerDlg, nullptr);
  EXPECT_TRUE(sewerDlg->Radios()->button(1301)->isChecked());
  QTest::mouseClick(sewerDlg->Radios()->button(1302), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  QTest::mouseClick(sewerDlg->OkButton(), Qt::LeftButton);
  EXPECT_EQ(theApp.m_pSchemeSide, u'P');
  // Closing the frame with a dialog open ends the dialog.
  scheme->close();
  QApplication::processEvents();
  EXPECT_EQ(theApp.m_pSchemeView, nullptr);
  EXPECT_EQ(theApp.m_pSchemeFrame, nullptr);
}

TEST_F(SchemeWindow, SaveThenCancelKeepsTheSettingsAndTheFrameComesBackWhereItWas) {
  SchemaFrame* scheme = Open();
  ASSERT_NE(scheme, nullptr);
  const bool shown = testing_support::WhenModalDialogShows<SchemaParamDlg>(
      [&] { testing_support::PressRibbonButton(scheme->Ribbon(), ID_BUTTON_PARAM_SCHEMA); },
      [](SchemaParamDlg* dlg) {
        dlg->CellWidth()->selectAll();
        QTest::keyClicks(dlg->CellWidth(), "48");
        QTest::mouseClick(dlg->SaveButton(), Qt::LeftButton);
        QTest::mouseClick(dlg->CancelButton(), Qt::LeftButton);
      });
  ASSERT_TRUE(shown);
  EXPECT_EQ(theApp.m_programParams.m_schemeCellWidth, 48);
  // The configuration file holds it (cell width at +2212).
  const std::string config = testing_support::ReadFileBytes(folder / "program.cfg");
  ASSERT_EQ(config.size(), 4240u);
  int32_t width = 0;
  std::memcpy(&width, config.data() + 2212, 4);
  EXPECT_EQ(width, 48);
  // The picture changes at the next update.
  platform::SendMessage(theApp.m_pSchemeView, UWM_REFRESH_PANEL);
  EXPECT_EQ(SchemePlaceOf(theApp.m_sewers[0], 1).rect.left, 48 + 24 - 8);

  // Closed and opened again: at the stored rectangle.
  scheme->move(120, 90);
  QApplication::processEvents();
  const QRect before = scheme->frameGeometry();
  scheme->close();
  QApplication::processEvents();
  SchemaFrame* again = Open();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->frameGeometry().topLeft(), before.topLeft());
}

TEST_F(SchemeWindow, TheBackgroundCheckWarnsAfterAChangeInTheRunningProgram) {
  // A sewer that loses its parent's manhole, as a damaged file would bring it: after the profile's
  // rebuild the check runs in the background and its warning comes through the event loop.
  SewerArray network = SampleNetwork();
  network[kSideD].parentPoint = 9;
  theApp.m_programParams.m_schemeHorizontal = 1;
  UseModel(std::move(network));
  ASSERT_TRUE(QTest::qWaitFor([&] { return host.messages.size() >= 2; }, testing_support::kEventWait));
  // The layout of the check finds no copy of D's junction for the merged trunk (C continues it),
  // then the tests report D.
  EXPECT_EQ(host.MessageTexts(),
            (std::vector<std::string>{"Chyba hledání náhradního napojení L, P",
                                      "Chyba na panelu Schéma:\nTyto stoky (\"název\" - index) ztratily na rodičovské "
                                      "stoce\nrodičovskou šachtu.\nObnovte platný stav pomocí kroků zpět.\nPošlete nám "
                                      "soubor k analýze.\n\n\"D\"-(3), "}));
  EXPECT_EQ(host.messages.back().caption, "Varování");
  // With the scheme closed the check laid the scheme out into the model: D unplaced, nothing
  // lies above the trunk, B1 is two rows below it.
  EXPECT_TRUE(QTest::qWaitFor([&] { return g_pCheckThread == nullptr; }, testing_support::kEventWait));
  EXPECT_EQ(SchemePlaceOf(theApp.m_sewers[kTrunkA], 1).row, 0);
  EXPECT_EQ(SchemePlaceOf(theApp.m_sewers[kBranchB], 1).row, 2);
  EXPECT_EQ(theApp.m_sewers[kSideD].schemeRow, kSchemeUnplaced);
}

int Inked(const QImage& image) {
  int inked = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) inked += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
  return inked;
}

// A network many windows wide, scrolled by clicks in the scroll bars: the window, which draws
// only what can show in it, shows what drawing everything at that scroll position shows (the
// chosen sewer in blue and the frame under the cursor included).
TEST_F(SchemeWindow, AScrolledWindowShowsWhatDrawingEverythingShows) {
  NetworkShape shape;
  shape.sewers = 300;
  shape.minObjects = 5;
  shape.maxObjects = 20;
  shape.straightShare = 0.0;
  shape.spread = 0.25;
  shape.seed = 7;
  UseModel(GeneratedNetwork(shape));
  SchemaFrame* scheme = Open();
  ASSERT_NE(scheme, nullptr);
  SchemaViewWidget* view = scheme->View();
  QWidget* port = Viewport(scheme);
  ASSERT_GT(view->ScrollSize().width(), 3 * port->width());
  ASSERT_GT(view->ScrollSize().height(), 3 * port->height());
  // A click on an object in the window chooses its sewer.
  int chosen = -1;
  for (std::size_t i = 1; i < theApp.m_sewers.size() && chosen < 0; ++i)
    for (std::size_t k = 0; k < theApp.m_sewers[i].points->size() && chosen < 0; ++k) {
      const SchemePlace o = SchemePlaceOf(theApp.m_sewers[i], k);
      const QPoint centre((o.rect.left + o.rect.right) / 2, (o.rect.top + o.rect.bottom) / 2);
      if (!port->rect().adjusted(0, 0, -40, -40).contains(centre)) continue;
      Click(scheme, centre);
      chosen = Selected();
    }
  ASSERT_GE(chosen, 0);
  auto pageClick = [&](QScrollBar* bar) {
    const QPoint end = bar->orientation() == Qt::Horizontal ? QPoint(bar->width() - 30, bar->height() / 2)
                                                             : QPoint(bar->width() / 2, bar->height() - 30);
    QTest::mouseClick(scheme->windowHandle(), Qt::LeftButton, Qt::NoModifier, bar->mapTo(scheme, end));
    QApplication::processEvents();
  };
  int drawn = 0;
  for (int step = 0; step < 4; ++step) {
    pageClick(view->horizontalScrollBar());
    if (step != 1) pageClick(view->verticalScrollBar());
    const int x = view->horizontalScrollBar()->value(), y = view->verticalScrollBar()->value();
    ASSERT_GT(x, 0) << step;
    const QImage shown = port->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage everything(shown.size(), QImage::Format_RGB32);
    everything.fill(Qt::white);
    {
      QPainter painter(&everything);
      painter.translate(-x, -y);
      QtSchemeDevice device(painter);
      UnboundedSchemeDevice unbounded(device);
      view->view().DrawScheme(&unbounded);
    }
    EXPECT_TRUE(shown == everything) << "scrolled to " << x << ", " << y;
    drawn += Inked(shown) > 200 ? 1 : 0;
    if (step == 3) Save(shown, "scheme-scrolled.png");
  }
  // Most of the windows show a good part of the network.
  EXPECT_GE(drawn, 3);
  // Small windows whose edge passes a pixel or two from the chosen sewer's first and last
  // symbols (drawn with the two-pixel pen) on each side.
  auto picture = [&](QPoint origin, bool bounded) {
    QImage image(24, 24, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-origin);
    QtSchemeDevice device(painter);
    UnboundedSchemeDevice unbounded(device);
    view->view().DrawScheme(bounded ? static_cast<SchemeDevice*>(&device) : &unbounded);
    painter.end();
    return image;
  };
  const SKLADBA_STOKY_SCHEMA& sewer = theApp.m_sewers[static_cast<std::size_t>(chosen)];
  for (const std::size_t k : {std::size_t{0}, sewer.points->size() - 1}) {
    const RECT r = SchemePlaceOf(sewer, k).rect;
    for (int d = -2; d <= 2; ++d)
      for (const QPoint origin : {QPoint(r.right + d, r.top), QPoint(r.left + d - 24, r.top), QPoint(r.left, r.bottom + d),
                                  QPoint(r.left, r.top + d - 24)})
        EXPECT_TRUE(picture(origin, true) == picture(origin, false)) << k << " at " << origin.x() << ", " << origin.y();
  }
  EXPECT_TRUE(host.messages.empty()) << testing::PrintToString(host.MessageTexts());
}

}  // namespace
