/*
 * Builds the main window and runs the program's commands. Ribbon, toolbars, shortcuts and
 * WM_COMMAND messages end in RunCommand, which checks with QueryCommand that the command is
 * enabled and routes it through the view, this window's commands and the application's.
 * UpdateCommandUI puts the same query to the ribbon and toolbars, after a command and on a 200 ms
 * timer. Panels live in slots of theApp while their check marks live in m_panelShown, and the
 * query brings the two back into step. The constructor enters the window, its ribbon adapter and a
 * placement callback in theApp, and the destructor withdraws them.
 */
#include "app/gui/MainFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>

#include "app/Messages.h"
#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"
#include "app/gui/AboutDlg.h"
#include "app/gui/PanelClasses.h"
#include "app/gui/PanelView.h"
#include "app/gui/QtConvert.h"
#include "app/gui/RibbonAdapter.h"
#include "app/gui/SewerHotKeyFilter.h"
#include "platform/Host.h"
#include "platform/gui/CommandToolBar.h"
#include "platform/gui/PanelFrame.h"
#include "platform/gui/QtHost.h"
#include "platform/gui/Ribbon.h"
#include "resources/gui/Icons.h"

using platform::Q;

namespace {

platform::IconProvider Icons() {
  return [](CommandId id, int size) { return resources::CommandIcon(id, size); };
}

}  // namespace

CMainFrame::CMainFrame() {
  setObjectName("mainFrame");
  setWindowIcon(resources::ProgramIcon());
  setWindowTitle(QString::fromUtf8("Nepojmenovaný - zelvar"));

  // The ribbon.
  m_ribbon = new platform::RibbonBar(MainRibbonDesc(), Icons(), this);
  setMenuWidget(m_ribbon);
  m_ribbonAdapter = std::make_unique<RibbonAdapter>(m_ribbon);
  // theApp holds a bare pointer, while this window owns the adapter; the destructor clears the
  // pointer before the adapter is destroyed.
  theApp.m_pMainRibbon = m_ribbonAdapter.get();
  connect(m_ribbon, &platform::RibbonBar::commandTriggered, this, [this](CommandId id) { RunCommand(id); });

  // Both toolbars in the size of the window block.
  const int size = ToolbarSizeIndex(theApp.m_windowState.m_toolbarSize);
  const auto caption = [](CommandId id) { return CommandCaption(id); };
  const ToolbarSpec h = HorizontalToolbar(size), v = VerticalToolbar(size);
  m_toolBarH = new platform::CommandToolBar(QString::fromUtf8("Vodorovný nástrojový panel"), h.resourceId, h.buttons,
                                            h.iconSize, Icons(), caption, this);
  m_toolBarV = new platform::CommandToolBar(QString::fromUtf8("Svislý nástrojový panel"), v.resourceId, v.buttons,
                                            v.iconSize, Icons(), caption, this);
  m_toolBarH->setAllowedAreas(Qt::AllToolBarAreas);
  m_toolBarV->setOrientation(Qt::Vertical);
  addToolBar(Qt::TopToolBarArea, m_toolBarH);
  addToolBar(Qt::LeftToolBarArea, m_toolBarV);
  for (auto* bar : {m_toolBarH, m_toolBarV})
    connect(bar, &platform::CommandToolBar::commandTriggered, this, [this](CommandId id) { RunCommand(id); });

  // The status bar: the message pane, then Caps Lock, Num Lock and Scroll Lock.
  m_panes[0] = new QLabel(QString::fromUtf8("Připraven"), this);
  statusBar()->addWidget(m_panes[0], 1);
  const char* indicators[] = {"CAP", "NUM", "SCRL"};
  for (int i = 0; i < 3; ++i) {
    // Pane 0 is the message, so the indicators are shifted by one: "CAP" is pane 1 and "SCRL" pane
    // 3. They start disabled, which draws them grey.
    m_panes[static_cast<std::size_t>(i + 1)] = new QLabel(QString::fromLatin1(indicators[i]), this);
    m_panes[static_cast<std::size_t>(i + 1)]->setEnabled(false);
    statusBar()->addPermanentWidget(m_panes[static_cast<std::size_t>(i + 1)]);
  }

  // The client area: empty until the profile view takes it.
  m_client = new QStackedWidget(this);
  m_emptyClient = new QWidget(m_client);
  m_emptyClient->setObjectName("emptyClient");
  // A plain child widget does not paint its palette's window colour unless it fills its
  // background.
  m_emptyClient->setAutoFillBackground(true);
  QPalette pal = m_emptyClient->palette();
  pal.setColor(QPalette::Window, QColor(180, 180, 180));
  m_emptyClient->setPalette(pal);
  m_client->addWidget(m_emptyClient);
  setCentralWidget(m_client);

  // Keys of the main window.
  const std::pair<QKeySequence, CommandId> keys[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_N), ID_FILE_NEW},
      {QKeySequence(Qt::CTRL | Qt::Key_O), ID_FILE_OPEN},
      {QKeySequence(Qt::CTRL | Qt::Key_S), ID_FILE_SAVE},
      {QKeySequence(Qt::CTRL | Qt::Key_R), ID_VIEW_REGEN},
  };
  for (const auto& [key, id] : keys) {
    auto* s = new QShortcut(key, this);
    // A lambda cannot capture a structured binding before C++20, hence the named copy.
    const CommandId command = id;
    connect(s, &QShortcut::activated, this, [this, command] { RunCommand(command); });
  }
  // Ctrl+F11 and Ctrl+F12 step through the sewers wherever the focus is.
  new SewerHotKeyFilter(this);

  // The panels follow this window when it is minimised and restored.
  new platform::MinimizeFollower(this, [] { theApp.ShowAllPanels(false); }, [] { theApp.RestoreAllPanels(); });

  m_openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
  // The commands must be registered before the first UpdateCommandUI below, which already queries
  // them.
  AddOwnCommands();

  // The program folder, for the programs of the same maker that look for this one.
  platform::host().WriteSetting("Cesta/Cesta", theApp.m_programFolder);
  theApp.m_pMainFrame = this;
  // A panel opened for the first time stands over the client area, clear of the ribbon (also
  // of its commands a minimised ribbon unfolds) and of the toolbars.
  theApp.m_firstPanelOrigin = [this](int& left, int& top) {
    // Hidden or minimised, the window has no useful place on the screen, so left and top stay
    // untouched and the caller gets false.
    if (!isVisible() || isMinimized()) return false;
    const QPoint client = m_client->mapToGlobal(QPoint(0, 0));
    left = client.x();
    top = client.y();
    // A minimised ribbon hides its page stack, so the height the stack would unfold to is added.
    // With the client area at y 80 and pages 95 high, top becomes 175.
    if (auto* pages = m_ribbon->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly); pages && !pages->isVisible())
      top += pages->sizeHint().height();
    return true;
  };
  SetBuildLabel();

  // The buttons follow the state of the program.
  auto* timer = new QTimer(this);
  // The timer catches changes that came from no command here, such as a panel that was closed. The
  // direct call below spares the buttons the first 200 ms without a state.
  connect(timer, &QTimer::timeout, this, &CMainFrame::UpdateCommandUI);
  timer->start(200);
  UpdateCommandUI();
}

CMainFrame::~CMainFrame() {
  // The pointers are compared first, so that a main window registered in the meantime keeps its
  // entries. The placement callback captures this window and must not outlive it.
  if (theApp.m_pMainFrame == this) {
    theApp.m_pMainFrame = nullptr;
    theApp.m_firstPanelOrigin = nullptr;
  }
  if (theApp.m_pMainRibbon == m_ribbonAdapter.get()) theApp.m_pMainRibbon = nullptr;
}

// ---------------------------------------------------------------- client area

void CMainFrame::SetView(QWidget* view) {
  // removeWidget does not delete the old view: it leaves the stack's pages but keeps the stack as
  // its parent. The empty page stays in the stack, so there is something to show when `view` is
  // null.
  if (m_view) m_client->removeWidget(m_view);
  m_view = view;
  if (view) {
    m_client->addWidget(view);
    m_client->setCurrentWidget(view);
  } else {
    m_client->setCurrentWidget(m_emptyClient);
  }
}

QWidget* CMainFrame::View() const { return m_view; }

// ---------------------------------------------------------------- commands

void CMainFrame::RunCommand(CommandId id) {
  // The view takes part while it is a live window that is also a CommandTarget; otherwise the
  // first entry of the route is null.
  auto* view = dynamic_cast<platform::CommandTarget*>(platform::IsWindow(theApp.m_pView) ? theApp.m_pView : nullptr);
  // Only a command whose button is enabled runs (a key may ask for a disabled one).
  if (!QueryCommand(id).enabled) return;
  // The targets and their order must match those in QueryCommand, or the target that reported the
  // command enabled might not be the one that runs it.
  platform::RouteCommand({view, &m_commands, &theApp.m_commands}, id);
  UpdateCommandUI();
}

platform::CmdUI CMainFrame::QueryCommand(CommandId id) {
  auto* view = dynamic_cast<platform::CommandTarget*>(platform::IsWindow(theApp.m_pView) ? theApp.m_pView : nullptr);
  // The answer comes from the same chain that RunCommand uses, so a button's look and the effect
  // of its key agree.
  return platform::QueryCommand({view, &m_commands, &theApp.m_commands}, id);
}

void CMainFrame::UpdateCommandUI() {
  // The timer comes here five times a second, so the list goes to the ribbon just when it differs
  // from the one shown last.
  if (m_shownRecent != theApp.m_recentFiles.Paths()) {
    m_shownRecent = theApp.m_recentFiles.Paths();
    m_ribbon->SetRecentFiles(m_shownRecent);
  }
  const platform::CommandQuery query = [this](CommandId id) { return QueryCommand(id); };
  m_ribbon->UpdateCommands(query);
  m_toolBarH->UpdateCommands(query);
  m_toolBarV->UpdateCommands(query);
}

bool CMainFrame::PanelExists(int slot) const { return platform::IsWindow(theApp.PanelSlotRef(slot)); }

// Qt reports the modifiers as of the last input event, which for a click on a button is the Shift
// held with that click.
bool CMainFrame::ShiftDown() const { return QApplication::keyboardModifiers() & Qt::ShiftModifier; }

void CMainFrame::AddOwnCommands() {
  // The scheme and the twenty panel toggles.
  for (const auto& t : PanelToggles()) {
    // The lambdas outlive the loop, so they keep their own copy of the entry.
    const PanelToggle toggle = t;
    m_commands.Add(
        t.id, [this, toggle] { TogglePanelFrame(toggle, ShiftDown()); },
        [this, toggle](platform::CmdUI& ui) {
          auto& flag = m_panelShown[static_cast<std::size_t>(toggle.flag)];
          // The query also corrects the stored flag: whatever closed the panel, its check mark
          // goes at the next refresh. Flag and slot are separate indexes, so one must not be used
          // for the other.
          if (!PanelExists(toggle.slot)) flag = 0;
          ui.SetCheck(flag);
          // A panel that does not exist yet can still be asked for if a class is registered to
          // create it.
          ui.Enable(PanelExists(toggle.slot) || FindPanelClass(toggle.slot) != nullptr);
        });
  }
  m_commands.Add(ID_CHECK_SESTAVY_SACHET, [this] { OnCheckSestavySachet(); }, [this](platform::CmdUI& ui) {
    ui.SetCheck(m_panelShown[kAssembliesFlag]);
    ui.Enable(static_cast<bool>(m_runManholeAssemblies));
  });
  m_commands.Add(ID_BUTTON_KASKADA_PANELU, [this] { OnButtonKaskadaPanelu(); });
  m_commands.Add(ID_UDAJE_O_PROJKETU, [this] { OnUdajeOProjketu(ShiftDown()); }, [this](platform::CmdUI& ui) {
    ui.Enable(static_cast<bool>(m_createProjectDlg) || platform::IsWindow(theApp.m_pProjectDlg));
  });
  m_commands.Add(ID_OPRAVA_XYZ, [this] { OnOpravaXyz(); }, [this](platform::CmdUI& ui) {
    ui.Enable(PanelExists(SLOT_OPRAVA_XYZ) || FindPanelClass(SLOT_OPRAVA_XYZ) != nullptr);
  });
  m_commands.Add(ID_VIEW_TOOLBAR_H, [this] { m_toolBarH->setVisible(!m_toolBarH->isVisible()); },
                 [this](platform::CmdUI& ui) { ui.SetCheck(m_toolBarH->isVisible()); });
  m_commands.Add(ID_VIEW_TOOLBAR_V, [this] { m_toolBarV->setVisible(!m_toolBarV->isVisible()); },
                 [this](platform::CmdUI& ui) { ui.SetCheck(m_toolBarV->isVisible()); });
  m_commands.Add(ID_VIEW_STATUS_BAR, [this] { statusBar()->setVisible(!statusBar()->isVisible()); },
                 [this](platform::CmdUI& ui) { ui.SetCheck(statusBar()->isVisible()); });
  // The function is called without a test because RunCommand refuses the command while
  // m_updateCheck is empty. The Enable condition below is therefore a precondition of the call,
  // and the same holds for m_emergencyExclusivity.
  m_commands.Add(ID_AKTUALIZACE, [this] { m_updateCheck(); },
                 [this](platform::CmdUI& ui) { ui.Enable(static_cast<bool>(m_updateCheck)); });
  m_commands.Add(ID_NOUZOVA_EXKLUZIVITA, [this] { m_emergencyExclusivity(); },
                 [this](platform::CmdUI& ui) { ui.Enable(static_cast<bool>(m_emergencyExclusivity)); });
  m_commands.Add(ID_SYSLINK_SEZNAM_OPRAV, [this] { OpenLink(ChangeListAddress(theApp.m_programName)); });
  m_commands.Add(ID_BUTTON_WWW, [this] { OpenLink(MakerWebAddress()); });
  m_commands.Add(ID_BUTTON_EMAIL, [this] { OpenLink(MakerMailAddress()); });
  m_commands.Add(ID_APP_ABOUT, [this] { OnAppAbout(); });
  m_commands.Add(ID_APP_EXIT, [this] { close(); });
  // The recent files: only while the document can open a file.
  m_commands.AddRange(
      ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST,
      [](CommandId id) { theApp.OnFileMruFile(static_cast<int>(id - ID_FILE_MRU_FILE1)); },
      [](platform::CmdUI& ui) {
        // The distance from the first id is the index into the recent files: ID_FILE_MRU_FILE1 + 2
        // is the third path and is enabled once there are at least three.
        const auto index = static_cast<std::size_t>(ui.id - ID_FILE_MRU_FILE1);
        ui.Enable(theApp.m_openDocumentFile && index < theApp.m_recentFiles.Paths().size());
      });
}

void CMainFrame::OpenLink(const std::string& address) {
  // A failure of the desktop to open it is not reported.
  if (m_openUrl) m_openUrl(QUrl(Q(address)));
}

// ---------------------------------------------------------------- panels

void CMainFrame::TogglePanelFrame(const PanelToggle& toggle, bool shiftDown) {
  auto& flag = m_panelShown[static_cast<std::size_t>(toggle.flag)];
  const bool exists = PanelExists(toggle.slot);
  // The decision weighs the flag, the existence of the panel, the single-panel setting and Shift;
  // the code below just carries it out.
  const ToggleDecision d = DecidePanelToggle(flag, exists, theApp.m_programParams.m_singlePanel != 0, shiftDown);
  // The other panels have to go down first; after the switch this call would minimise the panel
  // just restored or created.
  if (d.minimizeAll) theApp.MinimizeAllPanels();
  platform::Window* panel = theApp.PanelSlotRef(toggle.slot);
  switch (d.action) {
    case ToggleDecision::Minimize:
      if (exists) panel->ShowMinimized();
      break;
    case ToggleDecision::Restore:
      panel->ShowRestored();
      panel->BringToTop();
      break;
    case ToggleDecision::Create: {
      const PanelClass* cls = FindPanelClass(toggle.slot);
      if (!cls) {
        // Nothing can be created for this slot, so its button must not stay checked.
        flag = 0;
        break;
      }
      if (cls->createFrame) {
        // A window with a frame of its own (the scheme): top-most like the panels, without
        // moving or sizing it; its view takes its slot in its first update.
        QWidget* own = cls->createFrame();
        if (own) {
          // Changing a window flag makes Qt hide a window that is already shown, so it is done
          // before show() and skipped when the flag is set.
          if (!(own->windowFlags() & Qt::WindowStaysOnTopHint)) own->setWindowFlag(Qt::WindowStaysOnTopHint);
          if (own->windowTitle().isEmpty()) own->setWindowTitle(cls->title);
          own->show();
        }
      } else {
        // createView may return null; CreatePanelFrame then opens nothing.
        CreatePanelFrame(cls->title, cls->createView());
      }
      break;
    }
  }
  UpdateCommandUI();
}

platform::Window* CMainFrame::OpenPanel(int slot) {
  for (const PanelToggle& toggle : PanelToggles()) {
    if (toggle.slot != slot) continue;
    // The toggle starts from "not shown" even if the panel is open, since the caller wants to see
    // it and not to switch it off. Passing false for Shift leaves the single-panel setting in
    // force.
    m_panelShown[static_cast<std::size_t>(toggle.flag)] = 0;
    TogglePanelFrame(toggle, false);
    platform::Window* panel = theApp.PanelSlotRef(slot);
    // The slot is read again after the toggle, because the panel may have just been created. Null
    // means that the slot still holds no live window, or, below, that no toggle belongs to it.
    return platform::IsWindow(panel) ? panel : nullptr;
  }
  return nullptr;
}

QWidget* CMainFrame::CreatePanelFrame(const QString& title, CPanelView* view) {
  if (!view) return nullptr;
  auto* frame = new platform::PanelFrame(title);
  frame->setWindowIcon(resources::ProgramIcon());
  frame->setCentralWidget(view);
  // The QPointer turns null when the view is destroyed, so a frame closing later does not call
  // into a deleted view.
  QPointer<CPanelView> guard(view);
  frame->onClosing = [guard] {
    if (guard) guard->OnDestroy();
  };
  frame->adjustSize();
  frame->show();
  // The first update runs when the view already sits in its shown frame with its size set. Code
  // moved into OnInitialUpdate can count on that, code in the view's constructor cannot.
  view->OnInitialUpdate();
  return frame;
}

void CMainFrame::OnButtonKaskadaPanelu() {
  CascadeStep step;
  // The frame's border and the caption button, as the style draws them.
  step.frameWidth = step.frameHeight = std::max(1, style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth));
  step.buttonWidth = step.buttonHeight = std::max(1, style()->pixelMetric(QStyle::PM_TitleBarHeight));
  int n = 0;
  theApp.ForEachPanel([&](platform::Window* w) {
    auto* widget = dynamic_cast<QWidget*>(w);
    // A window that is no widget is skipped without using up a place, since n grows at the end. If
    // the second of three panels is skipped, the others get places 0 and 1.
    if (!widget) return;
    int left = 0, top = 0;
    CascadePosition(n, step, left, top);
    // The panel is the content of a top-level frame, and it is the frame that has to move. Its
    // size is kept.
    QWidget* frame = widget->window();
    const QRect r = platform::FrameRect(frame);
    platform::SetFrameRect(frame, QRect(left, top, r.width(), r.height()));
    // Raising the panels in the order of their places leaves each later one above those before it.
    w->BringToTop();
    ++n;
  });
}

void CMainFrame::OnCheckSestavySachet() {
  if (!m_runManholeAssemblies) return;
  theApp.ShowAllPanels(false);
  m_panelShown[kAssembliesFlag] = 1;
  // This refresh shows the button checked while the assemblies run, as RunCommand refreshes again
  // only after they have returned.
  UpdateCommandUI();
  m_runManholeAssemblies();
  theApp.ShowAllPanels(true);
  // The button follows in the refresh that RunCommand makes after this method.
  m_panelShown[kAssembliesFlag] = 0;
}

void CMainFrame::OnUdajeOProjketu(bool shiftDown) {
  // This comes before the dialog is restored or created, so that it cannot minimise the dialog it
  // is about to show. Shift keeps the other panels open.
  if (theApp.m_programParams.m_singlePanel != 0 && !shiftDown) theApp.MinimizeAllPanels();
  if (platform::IsWindow(theApp.m_pProjectDlg)) {
    theApp.m_pProjectDlg->ShowRestored();
    theApp.m_pProjectDlg->BringToTop();
    return;
  }
  if (m_createProjectDlg) m_createProjectDlg();
}

void CMainFrame::OnOpravaXyz() {
  platform::Window* panel = theApp.PanelSlotRef(SLOT_OPRAVA_XYZ);
  // Unlike the toggles, this command has no flag and does not minimise: used again, it brings the
  // open panel to the front.
  if (platform::IsWindow(panel)) {
    panel->ShowRestored();
    panel->BringToTop();
    return;
  }
  const PanelClass* cls = FindPanelClass(SLOT_OPRAVA_XYZ);
  if (!cls || !cls->createView) return;
  CreatePanelFrame(QString::fromUtf8("Oprava vytyčovacích souřadnic Y, X, Z"), cls->createView());
}

void CMainFrame::OnAppAbout() {
  CAboutDlg dlg(this);
  dlg.exec();
}

// ---------------------------------------------------------------- pieces

QLabel* CMainFrame::StatusPane(int index) const {
  // Valid indexes are 0 for the message and 1 to 3 for the key indicators; others give null.
  return index >= 0 && index < 4 ? m_panes[static_cast<std::size_t>(index)] : nullptr;
}

void CMainFrame::SetMessageText(const QString& text) { m_panes[0]->setText(text); }

void CMainFrame::SetBuildLabel() {
  // Both macros are filled in when this source file is compiled, so a build that does not
  // recompile it keeps the earlier date and time in the label.
  m_ribbon->SetLabelText(IDC_STATIC_SESTAVENI, Q(BuildLabelText(__DATE__, __TIME__)));
}

void CMainFrame::PlaceFromWindowBlock() {
  RECT r = theApp.m_windowState.m_mainWindowRect;
  // The first start opens maximised: a small default window would cut the ribbon off. (The
  // placement timer comes again after the rectangle was moved onto the screen.)
  if (m_firstStartMaximised || WindowState::IsFirstStartRect(&WindowState::m_mainWindowRect, r)) {
    // The flag stays set, so later calls maximise again even when the stored rectangle no longer
    // looks like that of a first start.
    m_firstStartMaximised = true;
    showMaximized();
    return;
  }
  // An empty rectangle says nothing about a place, so the window stays where it is.
  if (IsEmptyRect(r)) return;
  theApp.PlacePanelFrame(r);
  platform::SetFrameRect(this, ToQRect(r));
  // The window is restored after its frame was set, so it opens at the stored place.
  if (isMinimized()) showNormal();
}

// ---------------------------------------------------------------- messages and the frame

std::intptr_t CMainFrame::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  switch (message) {
    case WM_COMMAND:
      // wParam is the command id. A disabled command is dropped by RunCommand, and the sender gets
      // 0 in either case.
      RunCommand(wParam);
      return 0;
    case UWM_SITEPLAN_ANGLE_READY:
      // The message is just a notice: neither parameter is passed on, and theApp deals with the
      // angle, as it does with the point below.
      theApp.OnSitePlanAngleReady();
      return 0;
    case UWM_SITEPLAN_POINT_READY:
      theApp.OnSitePlanPointReady();
      return 0;
    default: return 0;
  }
}

void CMainFrame::SetCaption(const std::string& text) { setWindowTitle(Q(text)); }
void CMainFrame::ShowMinimized() { showMinimized(); }
void CMainFrame::ShowRestored() { showNormal(); }
void CMainFrame::BringToTop() {
  raise();
  activateWindow();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // A minimised window has no usable rectangle, so the one stored before is kept. The rectangle is
  // taken before the question below, so it is stored even when the window then stays open.
  if (!isMinimized()) theApp.m_windowState.m_mainWindowRect = ToRECT(platform::FrameRect(this));
  theApp.ShowAllPanels(false);
  // Without a save function there is nothing to ask and the window closes. With one, false means
  // that the document stays open.
  const bool close = !m_saveModified || m_saveModified();
  if (!close) {
    // The user kept the document open: everything comes back.
    theApp.ShowAllPanels(true);
    event->ignore();
    return;
  }
  event->accept();
  // The signal goes out inside the close event, so directly connected slots run before Qt hides
  // the window.
  emit closed();
}
