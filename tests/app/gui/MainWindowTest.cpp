// The main window offscreen: the ribbon with every tab and caption, the toolbars and the status
// bar, the panel toggles, the cascade, following the main window, the site-plan replies, and a
// screenshot with two panels open.
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QStatusBar>
#include <QWindow>

#include "ProgramFixture.h"
#include "app/ZelvarDoc.h"
#include "app/gui/AboutDlg.h"
#include "app/gui/PanelView.h"
#include "platform/gui/CommandToolBar.h"
#include "platform/gui/PanelFrame.h"
#include "platform/gui/QtHost.h"
#include "support/SitePlanStandIn.h"

namespace {

using platform::Q;

// An empty subclass gives these tests their own suite name; googletest builds a new fixture object
// for each of them.
class MainWindow : public ProgramFixture {};

TEST_F(MainWindow, RibbonTabsPanelsAndCaptions) {
  platform::RibbonBar* ribbon = frame->Ribbon();
  // The count is asserted, not just expected, because the category indices 1 and 4 used further
  // down need it to hold.
  ASSERT_EQ(ribbon->CategoryCount(), 5);
  QStringList tabs;
  for (int i = 0; i < ribbon->CategoryCount(); ++i) tabs << ribbon->CategoryCaption(i);
  EXPECT_EQ(tabs, QStringList({"Úpravy", "Panely", "Pohled", "Pomůcky", "Pomoc"}));
  EXPECT_EQ(ribbon->PanelCaptions(0), std::vector<QString>{"Zpět / Vpřed"});
  EXPECT_EQ(ribbon->PanelCaptions(4), (std::vector<QString>{"O programu", "Aktualizace", "Kontakty"}));
  // Every caption of the description stands on its button.
  int checked = 0;
  for (const auto& category : MainRibbonDesc().categories)
    for (const auto& panel : category.panels)
      for (const auto& item : panel.items) {
        // Items without an id and plain labels have no button to compare, so they are passed over.
        // A missing button ends the test, since the next check dereferences it.
        if (!item.id || item.kind == platform::RibbonItemKind::Label) continue;
        QToolButton* b = ribbon->Button(item.id);
        ASSERT_NE(b, nullptr) << item.id;
        // A caption may be broken over two lines on the button while the description holds it with
        // a blank. text() returns a copy, so replace leaves the button itself unchanged.
        EXPECT_EQ(b->text().replace('\n', ' '), Q(item.caption)) << item.id;
        ++checked;
      }
  // Without this the loop would also pass on an empty description, having compared nothing.
  EXPECT_GT(checked, 60);
  const auto panels = ribbon->ItemCaptions(1);
  EXPECT_NE(std::find(panels.begin(), panels.end(), QString("Informace o šachtách")), panels.end());
  EXPECT_NE(std::find(panels.begin(), panels.end(), QString("Kaskáda panelů")), panels.end());
  // The application button: the file category and the recent files.
  QStringList file;
  for (auto* b : ribbon->ApplicationMenu()->FileButtons()) file << b->text();
  EXPECT_EQ(file, QStringList({"&Nový", "&Otevři...", "&Ulož", "Ulož &jako...", "Import *.zvr2 ...",
                               "Import *.zvr3 ...", "Import *.zvr4 ...", "&Konec"}));
  EXPECT_EQ(ribbon->ApplicationMenu()->RecentCaption()->text(), "Nedávné dokumenty");
  // Right of the tabs and the build label.
  ASSERT_NE(ribbon->Combo(ID_COMBO_SEZNAM_STOK), nullptr);
  EXPECT_EQ(ribbon->Combo(ID_COMBO_SEZNAM_STOK)->width(), 108);
  EXPECT_EQ(ribbon->Combo(ID_COMBO_SEZNAM_STOK)->currentText(), "► Hlavní");
  const QString build = ribbon->Label(IDC_STATIC_SESTAVENI)->text();
  // The form is month, day, year and time with single blanks between them. A one-digit day padded
  // with a second blank would not match.
  EXPECT_TRUE(QRegularExpression("^[A-Z][a-z]{2} \\d{1,2} \\d{4} \\d\\d:\\d\\d:\\d\\d$").match(build).hasMatch())
      << build.toStdString();
}

TEST_F(MainWindow, CommandsOfUnbuiltSubsystemsAreDisabled) {
  platform::RibbonBar* ribbon = frame->Ribbon();
  // No drawing library in this program folder and nothing to undo.
  for (CommandId id : {ID_DWG, ID_BUTTON_ZPET})
    EXPECT_FALSE(ribbon->Button(id)->isEnabled()) << id;
  // The profile view's commands, the project-file commands among them.
  EXPECT_TRUE(ribbon->QuickAccessButton(ID_FILE_SAVE)->isEnabled());
  // Each of these is expected, not asserted, so one disabled button does not hide the others; the
  // streamed id tells which one failed.
  for (CommandId id : {ID_CHECK_SCHEMA, ID_CHECK_TRASA, ID_CHECK_SACHTY, ID_BUTTON_KASKADA_PANELU, ID_VIEW_TOOLBAR_H,
                       ID_VIEW_STATUS_BAR, ID_BUTTON_WWW, ID_VIEW_LUPA_1, ID_PARAM_PROGRAMU, ID_PARAM_VYKRESU,
                       ID_UDAJE_O_PROJKETU, ID_NOUZOVA_EXKLUZIVITA, ID_BUTTON_MERENI, ID_AKTUALIZACE,
                       ID_POSUN_VODOROVNE, ID_POSUN_SVISLE, ID_VYPUSTIT_USEK, ID_BUTTONVYPUSTIT_LINII, ID_ZRCADLIT,
                       ID_BUTTON_NACIST_LINII, ID_SLOUCIT, ID_SKUPINOVE_PARAM_STOK, ID_CHECK_SESTAVY_SACHET,
                       ID_OPRAVA_XYZ, ID_CHECK_KRIZENI})
    EXPECT_TRUE(ribbon->Button(id)->isEnabled()) << id;
  EXPECT_TRUE(ribbon->Button(ID_VIEW_TOOLBAR_H)->isChecked());
  // The same command is also disabled on the toolbar, so the ribbon and the toolbar agree about
  // one id.
  EXPECT_FALSE(frame->ToolBarH()->Action(ID_DWG)->isEnabled());

  // A view that handles the save command makes it live; the command reaches it.
  struct View final : platform::Window, platform::CommandTarget {
    // Counts the saves that arrive by any route. Every other id is answered with false, that is,
    // as not handled here.
    int saves = 0;
    bool OnCommand(CommandId id) override {
      if (id != ID_FILE_SAVE) return false;
      ++saves;
      return true;
    }
    bool OnUpdateCommand(platform::CmdUI& ui) override { return ui.id == ID_FILE_SAVE; }
  } view;
  // The application holds a bare pointer to a local object, so it has to be set back to null
  // before the test returns.
  theApp.m_pView = &view;
  frame->UpdateCommandUI();
  EXPECT_TRUE(ribbon->QuickAccessButton(ID_FILE_SAVE)->isEnabled());
  QTest::mouseClick(ribbon->QuickAccessButton(ID_FILE_SAVE), Qt::LeftButton);
  QTest::keyClick(frame, Qt::Key_S, Qt::ControlModifier);
  // The application's save question goes through the main window to the view.
  theApp.m_pDocument->SetModifiedFlag(true);
  // The answer is queued beforehand because AskSaveDocument puts its question and goes on within
  // the same call.
  host.answers = {platform::IDYES};
  theApp.AskSaveDocument();
  // One save from the quick access button, one from Ctrl+S and one from the answer Yes: 1 + 1 + 1
  // = 3.
  EXPECT_EQ(view.saves, 3);
  theApp.m_pDocument->SetModifiedFlag(false);
  theApp.m_pView = nullptr;
}

TEST_F(MainWindow, UndoAndRedoOfTheDocument) {
  CZelvarDoc* doc = program->Document();
  // Two states are stored in all, "Hlavní" and then "Změněná". Undo steps from the second to the
  // first and redo goes back, so each change of the model is made before the SaveUndoStep that
  // records it.
  doc->SaveUndoStep();  // the model with "Hlavní" is the newest state
  platform::SetFixedText(theApp.m_sewers[0].name, "Změněná");
  doc->SaveUndoStep();
  frame->UpdateCommandUI();
  // At the newest state there is nothing to redo; the button comes alive only after the undo
  // below.
  EXPECT_FALSE(frame->Ribbon()->Button(ID_BUTTON_VPRED)->isEnabled());
  Press(ID_BUTTON_ZPET);
  EXPECT_EQ(platform::FixedTextUtf8(theApp.m_sewers[0].name), "Hlavní");
  EXPECT_TRUE(frame->Ribbon()->Button(ID_BUTTON_VPRED)->isEnabled());
  Press(ID_BUTTON_VPRED);
  EXPECT_EQ(platform::FixedTextUtf8(theApp.m_sewers[0].name), "Změněná");
}

TEST_F(MainWindow, RecentProjectOpensThroughTheDocument) {
  CZelvarDoc* doc = program->Document();
  const std::string path = folder / "projekt.zvr5";
  ASSERT_TRUE(doc->OnSaveDocument(path));
  theApp.AddToRecentFileList(path);
  // The name is changed in memory after the save, so "Hlavní" can come back only by reading the
  // file. The change bypasses the document and no modified flag is set here, and accordingly no
  // message is expected on opening.
  platform::SetFixedText(theApp.m_sewers[0].name, "Jiná");
  // The recent buttons are looked at only after this refresh, which brings the newly added path
  // into the menu.
  frame->UpdateCommandUI();
  const auto& recent = frame->Ribbon()->ApplicationMenu()->RecentButtons();
  ASSERT_EQ(recent.size(), 1u);
  ASSERT_TRUE(recent[0]->isEnabled());
  QTest::mouseClick(recent[0], Qt::LeftButton);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(platform::FixedTextUtf8(theApp.m_sewers[0].name), "Hlavní");
  EXPECT_EQ(doc->GetPathName(), path);
  // The sewer list in the ribbon has to follow the loaded model too, not only the data behind it.
  EXPECT_EQ(frame->Ribbon()->Combo(ID_COMBO_SEZNAM_STOK)->currentText(), "► Hlavní");
}

TEST_F(MainWindow, ToolbarsAndStatusBar) {
  // These ids belong to the smallest icons, 16 by 16. The large-toolbar test below expects each id
  // two higher.
  EXPECT_EQ(frame->ToolBarH()->ResourceId(), 1313);
  EXPECT_EQ(frame->ToolBarV()->ResourceId(), 1316);
  EXPECT_EQ(frame->ToolBarH()->iconSize(), QSize(16, 16));
  EXPECT_EQ(frame->ToolBarV()->orientation(), Qt::Vertical);
  EXPECT_EQ(frame->StatusPane(0)->text(), "Připraven");
  EXPECT_EQ(frame->StatusPane(1)->text(), "CAP");
  EXPECT_EQ(frame->StatusPane(2)->text(), "NUM");
  EXPECT_EQ(frame->StatusPane(3)->text(), "SCRL");
  Press(ID_VIEW_TOOLBAR_H);
  EXPECT_FALSE(frame->ToolBarH()->isVisible());
  EXPECT_FALSE(frame->Ribbon()->Button(ID_VIEW_TOOLBAR_H)->isChecked());
  Press(ID_VIEW_TOOLBAR_H);
  EXPECT_TRUE(frame->ToolBarH()->isVisible());
  Press(ID_VIEW_STATUS_BAR);
  EXPECT_FALSE(frame->statusBar()->isVisible());
  // The client area waits for the profile view.
  QWidget view;
  // SetView makes the widget visible without a call to show here.
  frame->SetView(&view);
  EXPECT_EQ(frame->View(), &view);
  EXPECT_TRUE(view.isVisible());
  // The view lives on the stack, while a Qt parent deletes its children. It is taken out of the
  // frame and left without a parent before it goes out of scope.
  frame->SetView(nullptr);
  view.setParent(nullptr);
}

// Prepares a window-state file in the program folder, so that the toolbar size comes from stored
// settings and not from a command.
class LargeToolbars : public ProgramFixture {
  void BeforeStart() override {
    WindowState w;
    // Defaults go in first so that every other field written to the file has a defined value; only
    // the toolbar size differs.
    w.SetDefaults();
    w.m_toolbarSize = 2;
    // The file is the raw image of the structure, sizeof w bytes long. A change to the layout of
    // WindowState therefore changes the file format as well.
    testing_support::WriteFileBytes(folder / "okna.cfg", std::string(reinterpret_cast<const char*>(&w), sizeof w));
  }
};

TEST_F(LargeToolbars, SizeIndexTwoGivesTheLargestSets) {
  // The index is added to the id of the smallest set: 1313 + 2 = 1315 for the horizontal bar and
  // 1316 + 2 = 1318 for the vertical one.
  EXPECT_EQ(frame->ToolBarH()->ResourceId(), 1315);
  EXPECT_EQ(frame->ToolBarV()->ResourceId(), 1318);
  EXPECT_EQ(frame->ToolBarH()->iconSize(), QSize(48, 48));
}

TEST_F(MainWindow, TogglesOpenMinimiseRestoreAndReopen) {
  Press(ID_CHECK_TRASA);
  TestPanel* route = Panel(SLOT_TRASA);
  ASSERT_NE(route, nullptr);
  QWidget* routeFrame = route->window();
  EXPECT_TRUE(routeFrame->isVisible());
  // A panel is a top-level window that stays above the others, with no Qt parent. Minimising and
  // restoring it along with the main window is thus the program's own work, not the window
  // system's.
  EXPECT_TRUE(routeFrame->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(routeFrame->parentWidget(), nullptr);
  EXPECT_EQ(routeFrame->windowTitle(), "Trasa (stoka Hlavní)");
  EXPECT_TRUE(frame->Ribbon()->Button(ID_CHECK_TRASA)->isChecked());

  Press(ID_CHECK_SACHTY);
  ASSERT_NE(Panel(SLOT_SACHTY), nullptr);
  EXPECT_EQ(Panel(SLOT_SACHTY)->window()->windowTitle(), "Šachty (stoka Hlavní)");
  EXPECT_FALSE(routeFrame->isMinimized());  // the one-panel option is off

  // Toggled off: minimised; toggled on: the same frame restored, same place, same contents.
  routeFrame->move(140, 90);
  // The marker exists only in this panel object. Finding it in the list after the restore shows
  // that the panel was not built again with fresh data.
  route->data[0][1] = "kept";
  route->Fill();
  Press(ID_CHECK_TRASA);
  EXPECT_TRUE(routeFrame->isMinimized());
  EXPECT_FALSE(frame->Ribbon()->Button(ID_CHECK_TRASA)->isChecked());
  Press(ID_CHECK_TRASA);
  EXPECT_EQ(Panel(SLOT_TRASA), route);
  EXPECT_FALSE(routeFrame->isMinimized());
  EXPECT_EQ(routeFrame->pos(), QPoint(140, 90));
  EXPECT_EQ(route->list->GetItemText(0, 1), "kept");

  // Closed by its close box: the slot empties, the toggle clears, the next press makes a new one.
  routeFrame->close();
  // The events are run so that the closing is finished before the slot is examined. From here on
  // route and routeFrame must not be used; the new panel is fetched through Panel().
  QApplication::processEvents();
  EXPECT_EQ(theApp.m_pRoutePanel, nullptr);
  // The button's checked state is not read until the command state has been refreshed from the
  // emptied slot.
  frame->UpdateCommandUI();
  EXPECT_FALSE(frame->Ribbon()->Button(ID_CHECK_TRASA)->isChecked());
  // 140 is the x of the move above: the position outlives the panel because it is kept in the
  // window state, from where the next panel takes it.
  EXPECT_EQ(theApp.m_windowState.m_placeTrasa.rect.left, 140);  // its rectangle was kept
  Press(ID_CHECK_TRASA);
  ASSERT_NE(Panel(SLOT_TRASA), nullptr);
  EXPECT_TRUE(frame->Ribbon()->Button(ID_CHECK_TRASA)->isChecked());
  // ... and it opens where the closed one stood.
  EXPECT_EQ(platform::FrameRect(Panel(SLOT_TRASA)).topLeft(), QPoint(140, 90));
}

TEST_F(MainWindow, OnePanelOptionAndShift) {
  theApp.m_programParams.m_singlePanel = 1;
  Press(ID_CHECK_TRASA);
  Press(ID_CHECK_SACHTY);
  // Opening the second panel minimised the first one, the effect of the one-panel option on a
  // press without Shift.
  EXPECT_TRUE(Panel(SLOT_TRASA)->window()->isMinimized());
  EXPECT_FALSE(Panel(SLOT_SACHTY)->window()->isMinimized());
  // "Trasa" was minimised by the option, not toggled: its flag is still set, so its press
  // now toggles it off.
  Press(ID_CHECK_TRASA, Qt::ShiftModifier);
  EXPECT_TRUE(Panel(SLOT_TRASA)->window()->isMinimized());
  EXPECT_FALSE(Panel(SLOT_SACHTY)->window()->isMinimized());
  // With Shift the others stay as they are.
  Press(ID_CHECK_TRASA, Qt::ShiftModifier);
  // Without Shift the option would minimise the two panels already open; with it all three end up
  // visible.
  Press(ID_CHECK_PRIPOJKY, Qt::ShiftModifier);
  EXPECT_FALSE(Panel(SLOT_TRASA)->window()->isMinimized());
  EXPECT_FALSE(Panel(SLOT_SACHTY)->window()->isMinimized());
  EXPECT_FALSE(Panel(SLOT_PRIPOJKY)->window()->isMinimized());
}

// A file dialog (here "Otevři..." cancelled) brings back only the panels it minimised: with the
// one-panel option the panel the option minimised stays minimised.
TEST_F(MainWindow, AFileDialogBringsBackOnlyThePanelsItMinimised) {
  theApp.m_programParams.m_singlePanel = 1;
  Press(ID_CHECK_TRASA);
  Press(ID_CHECK_SACHTY);
  ASSERT_TRUE(Panel(SLOT_TRASA)->window()->isMinimized());
  // A keyboard shortcut in Qt fires only in the active window, and the panels opened last may hold
  // the activation. The main window is therefore activated before Ctrl+O is sent.
  frame->activateWindow();
  QApplication::setActiveWindow(frame);
  // An empty optional stands for a cancelled dialog. The request count below proves that the
  // dialog was really reached, so the panel checks are not passed by a shortcut that did nothing.
  host.files.push_back(std::nullopt);
  QTest::keyClick(frame, Qt::Key_O, Qt::ControlModifier);
  QApplication::processEvents();
  ASSERT_EQ(host.fileRequests.size(), 1u);
  EXPECT_TRUE(Panel(SLOT_TRASA)->window()->isMinimized());
  EXPECT_FALSE(Panel(SLOT_SACHTY)->window()->isMinimized());
}

TEST_F(MainWindow, PanelsFollowTheMainWindow) {
  Press(ID_CHECK_TRASA);
  Press(ID_CHECK_SACHTY);
  // Unlike after a file dialog, a panel that was already minimised also comes back when the main
  // window is restored.
  Panel(SLOT_SACHTY)->window()->showMinimized();  // by hand
  frame->showMinimized();
  // The panels react to the window-state event of the main window, so the events are processed
  // before they are checked; the same holds after showNormal.
  QApplication::processEvents();
  EXPECT_TRUE(Panel(SLOT_TRASA)->window()->isMinimized());
  EXPECT_TRUE(Panel(SLOT_SACHTY)->window()->isMinimized());
  frame->showNormal();
  QApplication::processEvents();
  EXPECT_FALSE(Panel(SLOT_TRASA)->window()->isMinimized());
  EXPECT_FALSE(Panel(SLOT_SACHTY)->window()->isMinimized());
}

// A modeless dialog of the registry (the project heading dialog stands in).
class FakeDialog final : public QWidget, public platform::Window {
 public:
  FakeDialog() : QWidget(nullptr, platform::TopMostFrameFlags()) { resize(200, 120); }
  void ShowMinimized() override { platform::MinimizeFrame(this); }
  void ShowRestored() override { platform::RestoreFrame(this); }
  void BringToTop() override { platform::BringFrameToTop(this); }
  // Only hides, because the tests keep the dialog on the stack and it must not be deleted.
  void DestroyWindow() override { hide(); }
};

TEST_F(MainWindow, CascadeInRegistryOrderThenDialogs) {
  // The panels are opened in an order other than the registry's, so the positions below cannot be
  // a result of the opening order.
  Press(ID_CHECK_PRIPOJKY);
  Press(ID_CHECK_TRASA);
  Press(ID_CHECK_SACHTY);
  FakeDialog dialog;
  dialog.show();
  theApp.m_pProjectDlg = &dialog;
  Press(ID_BUTTON_KASKADA_PANELU);
  const QPoint route = platform::FrameRect(Panel(SLOT_TRASA)).topLeft();
  const QPoint manholes = platform::FrameRect(Panel(SLOT_SACHTY)).topLeft();
  const QPoint connections = platform::FrameRect(Panel(SLOT_PRIPOJKY)).topLeft();
  const QPoint project = platform::FrameRect(&dialog).topLeft();
  // Registry order: route (2), manholes (4), house connections (11), then the dialogs.
  EXPECT_EQ(route, QPoint(0, 0));
  // The step must be positive, otherwise the comparisons with its multiples would also hold with
  // all windows piled at the origin. With a step s the windows stand at (0, 0), (s, s), (2s, 2s)
  // and (3s, 3s).
  ASSERT_GT(manholes.x(), 0);
  EXPECT_EQ(manholes.x(), manholes.y());
  EXPECT_EQ(connections, manholes * 2);
  EXPECT_EQ(project, manholes * 3);
  // The dialog is a local object, so the application's pointer to it is cleared before it is
  // destroyed.
  theApp.m_pProjectDlg = nullptr;
}

TEST_F(MainWindow, ProjectHeadingAndXyzPanel) {
  // The heading dialog opens once and is restored after that; with the one-panel option the
  // panels step aside first.
  int created = 0;
  FakeDialog dialog;
  frame->m_createProjectDlg = [&] {
    ++created;
    dialog.show();
    theApp.m_pProjectDlg = &dialog;
    return &dialog;
  };
  theApp.m_programParams.m_singlePanel = 1;
  Press(ID_CHECK_TRASA);
  Press(ID_UDAJE_O_PROJKETU);
  EXPECT_TRUE(Panel(SLOT_TRASA)->window()->isMinimized());
  dialog.showMinimized();
  Press(ID_UDAJE_O_PROJKETU);
  EXPECT_EQ(created, 1);
  EXPECT_FALSE(dialog.isMinimized());
  theApp.m_pProjectDlg = nullptr;

  // Only the first entry, which makes the panel, is filled in; the frame around it and its title
  // come from the program. The scheme below is registered the other way round, with the maker of a
  // whole frame.
  RegisterPanelClass(SLOT_OPRAVA_XYZ, {[] { return new TestPanel(SLOT_OPRAVA_XYZ, &theApp.m_windowState.m_rectOpravaXyz); }, {}, {}});
  frame->UpdateCommandUI();
  Press(ID_OPRAVA_XYZ);
  ASSERT_NE(theApp.m_pOpravaXyzPanel, nullptr);
  EXPECT_EQ(Panel(SLOT_OPRAVA_XYZ)->window()->windowTitle(), "Oprava vytyčovacích souřadnic Y, X, Z");
  QWidget* xyz = Panel(SLOT_OPRAVA_XYZ)->window();
  xyz->showMinimized();
  Press(ID_OPRAVA_XYZ);  // not a toggle: restored
  EXPECT_FALSE(xyz->isMinimized());
  EXPECT_EQ(Panel(SLOT_OPRAVA_XYZ)->window(), xyz);
}

TEST_F(MainWindow, TheSchemeBringsItsOwnFrame) {
  // A QPointer turns null when its widget is deleted, so it can be checked and deleted at the end
  // even if the frame has gone by then.
  QPointer<QWidget> scheme;
  struct SchemeView final : QWidget, platform::Window {
    // The view enters itself in the application on construction and clears the entry on
    // destruction, so the pointer never outlives the widget.
    SchemeView() { theApp.m_pSchemeView = this; }
    ~SchemeView() override { theApp.m_pSchemeView = nullptr; }
    void ShowMinimized() override { platform::MinimizeFrame(this); }
    void ShowRestored() override { platform::RestoreFrame(this); }
    void BringToTop() override { platform::BringFrameToTop(this); }
    // This deletes the whole frame, and the view with it as its child, so nothing of the view may
    // be used after the call.
    void DestroyWindow() override { delete window(); }
  };
  RegisterPanelClass(SLOT_SCHEMA, {{}, [&] {
                                     auto* f = new QMainWindow;
                                     f->setCentralWidget(new SchemeView);
                                     scheme = f;
                                     return f;
                                   }, "Schéma"});
  frame->UpdateCommandUI();
  Press(ID_CHECK_SCHEMA);
  ASSERT_FALSE(scheme.isNull());
  // The maker sets neither a title nor window flags; both come from the program, the title from
  // the registration.
  EXPECT_EQ(scheme->windowTitle(), "Schéma");
  EXPECT_TRUE(scheme->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(scheme->isVisible());
  EXPECT_TRUE(frame->Ribbon()->Button(ID_CHECK_SCHEMA)->isChecked());
  Press(ID_CHECK_SCHEMA);
  EXPECT_TRUE(scheme->isMinimized());
  // The registered maker refers to the local scheme pointer, so it is withdrawn before the test
  // ends. Deleting the frame then destroys the view, which clears its own entry in the
  // application.
  UnregisterPanelClass(SLOT_SCHEMA);
  delete scheme.data();
}

TEST_F(MainWindow, ManholeAssembliesRunWithThePanelsHidden) {
  Press(ID_CHECK_TRASA);
  bool panelHidden = false, buttonChecked = false;
  // The states are recorded inside the callback, since they hold only while it runs: after the
  // press the panel is back and the button is unchecked again.
  frame->m_runManholeAssemblies = [&] {
    panelHidden = Panel(SLOT_TRASA)->window()->isMinimized();
    buttonChecked = frame->Ribbon()->Button(ID_CHECK_SESTAVY_SACHET)->isChecked();
  };
  frame->UpdateCommandUI();
  Press(ID_CHECK_SESTAVY_SACHET);
  EXPECT_TRUE(panelHidden);
  EXPECT_TRUE(buttonChecked);
  EXPECT_FALSE(Panel(SLOT_TRASA)->window()->isMinimized());
  EXPECT_FALSE(frame->Ribbon()->Button(ID_CHECK_SESTAVY_SACHET)->isChecked());
}

TEST_F(MainWindow, SitePlanRepliesGoThroughTheMainWindow) {
  Press(ID_CHECK_TRASA);
  TestPanel* route = Panel(SLOT_TRASA);
  // Both replies are addressed through these pointers. The main window receives the message and
  // passes the point on to the requester.
  theApp.m_pointRequester = route;
  theApp.m_angleRequester = route;
  theApp.m_readSitePlanBlock =
      testing_support::SitePlanBlocks({{"PrenosBodu", "12;-745000.5;-1043000.25;251.3;"}, {"PrenosUhlu", "90,5"}});
  platform::SendMessage(theApp.m_pMainFrame, UWM_SITEPLAN_POINT_READY);
  EXPECT_EQ(route->received.back(), UWM_SITEPLAN_POINT_READY);
  ASSERT_EQ(EapStrArray.size(), 100u);
  // The block is split at the semicolons: "12" is field 0, the two coordinates are 1 and 2, and
  // "251.3" is 3. The array still has 100 elements, however few fields arrive.
  EXPECT_EQ(EapStrArray[3], "251.3");
  platform::SendMessage(theApp.m_pMainFrame, UWM_SITEPLAN_ANGLE_READY);
  // The angle is taken over as text, its decimal comma unchanged.
  EXPECT_EQ(theApp.m_editText, "90,5");
  // The panel closes; a late reply calls nobody.
  route->window()->close();
  QApplication::processEvents();
  // Closing must clear both requesters, otherwise the reply sent below would go to a panel that no
  // longer exists.
  EXPECT_EQ(theApp.m_pointRequester, nullptr);
  EXPECT_EQ(theApp.m_angleRequester, nullptr);
  platform::SendMessage(theApp.m_pMainFrame, UWM_SITEPLAN_POINT_READY);
}

TEST_F(MainWindow, RecentFilesAboutAndLinks) {
  std::vector<std::string> opened;
  // Replaces the real opening, so the paths need not exist on disk and the order of the calls can
  // be checked.
  theApp.m_openDocumentFile = [&](const std::string& path) {
    opened.push_back(path);
    return true;
  };
  theApp.AddToRecentFileList("/data/projekty/stoka A.zvr5");
  theApp.AddToRecentFileList("/data/projekty/areál.zvr5");
  frame->UpdateCommandUI();
  const auto& recent = frame->Ribbon()->ApplicationMenu()->RecentButtons();
  ASSERT_EQ(recent.size(), 2u);
  // The path added last stands first, and the caption is its number as a mnemonic and the file
  // name without the folder. Button 1 is therefore "stoka A".
  EXPECT_EQ(recent[0]->text(), "&1 areál.zvr5");
  QTest::mouseClick(recent[1], Qt::LeftButton);
  EXPECT_EQ(opened, std::vector<std::string>{"/data/projekty/stoka A.zvr5"});
  // Opening the second file through the callback does not move it to the front; the list keeps its
  // order, which the removal below relies on.
  EXPECT_EQ(host.settings["Recent File List/File1"], "/data/projekty/areál.zvr5");

  // With a modified document the panels step aside while the file opens (the save question
  // comes first); with an unmodified one they stay where they are.
  Press(ID_CHECK_TRASA);
  std::vector<bool> hidden;
  theApp.m_openDocumentFile = [&](const std::string&) {
    // Read while the file is being opened, as the panel is restored afterwards. The two calls give
    // true for the modified document and false for the unmodified one.
    hidden.push_back(Panel(SLOT_TRASA)->window()->isMinimized());
    return true;
  };
  theApp.m_pDocument->SetModifiedFlag(true);
  theApp.OnFileMruFile(0);
  theApp.m_pDocument->SetModifiedFlag(false);
  theApp.OnFileMruFile(0);
  EXPECT_EQ(hidden, (std::vector<bool>{true, false}));
  EXPECT_FALSE(Panel(SLOT_TRASA)->window()->isMinimized());
  // A recent file that is gone and cannot be opened leaves the list.
  theApp.m_openDocumentFile = [](const std::string&) { return false; };
  // The index counts from zero, so 1 is "stoka A", and only "areál" is left.
  theApp.OnFileMruFile(1);
  EXPECT_EQ(theApp.m_recentFiles.Paths(), std::vector<std::string>{"/data/projekty/areál.zvr5"});

  std::vector<QUrl> links;
  // The links are collected instead of being handed to the system, so no browser or mail program
  // starts during the test.
  frame->m_openUrl = [&](const QUrl& url) { links.push_back(url); };
  Press(ID_BUTTON_WWW);
  Press(ID_BUTTON_EMAIL);
  Press(ID_SYSLINK_SEZNAM_OPRAV);
  ASSERT_EQ(links.size(), 3u);
  EXPECT_EQ(links[1].scheme(), "mailto");
  EXPECT_TRUE(links[2].toString().endsWith("update/zelvar_opravy.txt"));

  CAboutDlg about(frame);
  EXPECT_EQ(about.windowTitle(), "O programu");
  EXPECT_EQ(about.TextLabel()->text(), "Zelvar, x64");
  EXPECT_EQ(host.settings["Cesta/Cesta"], folder.path());
}

TEST_F(MainWindow, ClosingStoresTheRectangleAndCanBeCancelled) {
  Press(ID_CHECK_TRASA);
  frame->setGeometry(30, 40, 900, 650);
  bool asked = false;
  // The callback runs in the middle of closing: the panels have already stepped aside, and its
  // false stops the closing. After that the main window is still visible and the panel has been
  // restored.
  frame->m_saveModified = [&] {
    asked = true;
    EXPECT_TRUE(Panel(SLOT_TRASA)->window()->isMinimized());
    return false;  // the user cancelled
  };
  frame->close();
  EXPECT_TRUE(asked);
  EXPECT_TRUE(frame->isVisible());
  EXPECT_FALSE(Panel(SLOT_TRASA)->window()->isMinimized());
  // The rectangle is stored even though the closing was cancelled.
  const RECT r = theApp.m_windowState.m_mainWindowRect;
  EXPECT_EQ(r.left, platform::FrameRect(frame).left());
  // In a RECT the right edge lies just outside the window, so right minus left is the full width;
  // QRect::right() would be one less.
  EXPECT_EQ(r.right - r.left, platform::FrameRect(frame).width());
  // The callback refers to a local variable and refuses every closing, so it must not stay behind
  // for the end of the fixture.
  frame->m_saveModified = nullptr;
}

// Everything that is shown, composed as it stands on the screen, each window under a plain
// title bar (the offscreen screen has no window manager to draw one).
QImage ScreenShot(const std::vector<QWidget*>& windows) {
  constexpr int kBar = 22;
  QRect all;
  // Each rectangle is extended upwards by the height of the bar, so that the topmost bar fits into
  // the picture as well. Uniting with the initial null rectangle gives the other one unchanged.
  for (QWidget* w : windows) all |= platform::FrameRect(w).adjusted(0, -kBar, 0, 0);
  QImage image(all.size(), QImage::Format_ARGB32);
  image.fill(QColor(60, 90, 120));
  QPainter p(&image);
  // The windows are painted in the order given, later ones over earlier ones, so the caller lists
  // them from the bottom up.
  for (QWidget* w : windows) {
    // Screen positions become image positions. If the topmost window starts at y = 30, the picture
    // starts at 30 - 22 = 8 and that window is drawn at y = 22, just below its bar.
    const QRect r = platform::FrameRect(w).translated(-all.topLeft());
    p.fillRect(QRect(r.left(), r.top() - kBar, r.width(), kBar), QColor(70, 110, 170));
    p.setPen(Qt::white);
    p.drawText(QRect(r.left() + 6, r.top() - kBar, r.width() - 12, kBar), Qt::AlignVCenter | Qt::AlignLeft,
               w->windowTitle());
    p.drawPixmap(r.topLeft(), w->grab());
  }
  return image;
}

TEST_F(MainWindow, ScreenshotWithTwoPanels) {
  frame->setGeometry(0, 30, 1420, 860);
  Press(ID_CHECK_TRASA);
  Press(ID_CHECK_SACHTY);
  // The panels do not cover each other: the first ends at y = 250 + 270 = 520, and the bar of the
  // second begins at 570 - 22 = 548.
  Panel(SLOT_TRASA)->window()->setGeometry(700, 250, 540, 270);
  Panel(SLOT_SACHTY)->window()->setGeometry(760, 570, 540, 250);
  frame->Ribbon()->SetActiveCategory(1);
  QApplication::processEvents();
  const QImage shot = ScreenShot({frame, Panel(SLOT_TRASA)->window(), Panel(SLOT_SACHTY)->window()});
  const QString path = QDir(Q(testing_support::TestOutputFolder())).filePath("main-window-two-panels.png");
  ASSERT_TRUE(shot.save(path));
  // The picture is read back from the disk. An unreadable file gives a null image of width 0,
  // while the main window alone is 1420 wide.
  EXPECT_GT(QImage(path).width(), 1000);
}

}  // namespace
