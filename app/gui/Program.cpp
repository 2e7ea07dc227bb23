#include "app/gui/Program.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QScreen>
#include <QTimer>

#include "app/CommandIds.h"
#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "app/gui/InPlaceEditors.h"
#include "app/gui/MainFrame.h"
#include "app/gui/PanelClasses.h"
#include "app/gui/QtConvert.h"
#include "app/gui/SettingsSheetDlg.h"
#include "app/gui/UpdManagerDlg.h"
#include "exchange/OldVersionImport.h"
#include "exchange/gui/SitePlanConnection.h"
#include "exchange/gui/SestavySachetDlg.h"
#include "panels/annotations/gui/SoubehyDlgWnd.h"
#include "platform/gui/QtHttp.h"
#include "profile/gui/AgentLogDialog.h"
#include "profile/gui/MereniDialog.h"
#include "profile/gui/ProfileViewWidget.h"
#include "platform/UiThread.h"
#include "scheme/KontrolaSchema.h"

ScreenGeometry QtScreenGeometry() {
  ScreenGeometry g;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return g;
  const QRect all = screen->virtualGeometry();
  const QRect work = screen->availableVirtualGeometry();
  g.virtualScreen = ToRECT(all);
  // The strip the desktop keeps for its panel (the taskbar), when there is one on an edge.
  if (work != all) {
    g.hasTaskbar = true;
    const RECT a = g.virtualScreen, w = ToRECT(work);
    if (w.top > a.top) g.taskbar = {a.left, a.top, a.right, w.top};
    else if (w.bottom < a.bottom) g.taskbar = {a.left, w.bottom, a.right, a.bottom};
    else if (w.left > a.left) g.taskbar = {a.left, a.top, w.left, a.bottom};
    else if (w.right < a.right) g.taskbar = {w.right, a.top, a.right, a.bottom};
    else g.hasTaskbar = false;
  }
  return g;
}

QTranslator* InstallQtTranslations() {
  auto* translator = new QTranslator(qApp);
  if (!translator->load(QLocale(QLocale::Czech, QLocale::Czechia), "qt", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator)) {
    delete translator;
    return nullptr;
  }
  return translator;
}

CZelvarProgram::CZelvarProgram() = default;

CZelvarProgram::~CZelvarProgram() { Exit(); }

bool CZelvarProgram::Start(const std::vector<std::string>& arguments) {
  theApp.m_bindDrawingLibrary = [] { theApp.BindDwgLibrary(); };
  if (theApp.StartUp(arguments) == StartResult::Exit) {
    m_exited = true;
    return false;
  }
  // Results of background jobs (the scheme check) come back through the event loop.
  platform::SetUiPoster([](platform::UiTask task) { QMetaObject::invokeMethod(qApp, std::move(task), Qt::QueuedConnection); });
  theApp.m_screenGeometry = QtScreenGeometry;
  theApp.m_recentFiles.Load();

  m_document = std::make_unique<CZelvarDoc>();
  CZelvarDoc* doc = m_document.get();
  // The framework's opening of a file (a recent file, the command line): the save question,
  // the file, then the recent-file list.
  theApp.m_openDocumentFile = [doc](const std::string& path) {
    if (!doc->SaveModified()) return true;  // the user kept the open project
    if (!doc->OnOpenDocument(path)) return false;
    theApp.AddToRecentFileList(path);
    theApp.FillSewerCombos();
    if (theApp.m_pProfileView) theApp.m_pProfileView->OnDocumentChanged();
    return true;
  };
  // The document's commands "Zpět" and "Vpřed".
  for (const CommandId id : {ID_BUTTON_ZPET, ID_BUTTON_VPRED})
    theApp.m_commands.Add(
        id, [doc, id] { doc->OnCommand(id); }, [doc, id](platform::CmdUI& ui) { ui.Enable(doc->IsCommandEnabled(id)); });

  // The shell command of the command line: the file given there, or a new document.
  std::string file;
  for (const auto& a : arguments)
    if (!a.empty() && a[0] != '-' && a != "/upd") file = a;
  if (!file.empty()) {
    if (!theApp.m_openDocumentFile(file)) return false;
  } else {
    doc->OnNewDocument();
  }

  m_frame = std::make_unique<CMainFrame>();
  CMainFrame* frame = m_frame.get();
  theApp.m_createEditor = [frame](int kind) { return CreateInPlaceEditor(kind, frame); };
  frame->m_saveModified = [doc] { return doc->SaveModified(); };
  RegisterProgramPanels(*frame);
  for (int version : {2, 3, 4})
    theApp.m_commands.Add(ID_FILE_ZVR_2 + static_cast<CommandId>(version - 2), [frame, version] {
      ImportOldVersionIntoNewProject(version, [frame] { frame->OpenPanel(SLOT_SCHEMA); });
    });
  frame->m_runManholeAssemblies = [frame] {
    SestavySachetDlg dialog(frame);
    dialog.exec();
  };
  // The profile view in the main window's client area, with the first status pane and the title.
  auto* view = new ProfileViewWidget;
  m_statusPane = std::make_unique<ProfileStatusPane>(frame->StatusPane(0), frame);
  view->SetFrameServices(m_statusPane.get());
  CZelvarView& logic = view->view();
  logic.hooks.placeMainWindow = [frame] { frame->PlaceFromWindowBlock(); };
  logic.hooks.showMainWindow = [frame] { frame->PlaceFromWindowBlock(); };
  logic.hooks.openAgentLog = []() -> platform::Window* { return &AgentLogDialog::Open()->log(); };
  // A double-click in the profile opens the panels of what lies at its station.
  logic.hooks.openPanel = [frame](int slot) { return frame->OpenPanel(slot); };
  // ... and on a point of a parallel run, the run's dialog at that row.
  logic.hooks.runParallelRunDialog = [](int run, int row) { CSoubehyDlgWnd::Run(run, row); };
  // After every rebuild the sewer tree is checked in the background.
  logic.hooks.startConsistencyCheck = [] { CKontrolaSchema::Start(); };
  frame->Commands().Add(ID_BUTTON_MERENI, [] { MereniDialog::Open(); });
  frame->SetView(view);
  // The settings sheets over the main window; a new project folder is where the next open
  // dialog starts.
  theApp.m_runSettingsSheet = [frame](CSettingsSheet& sheet) { return RunSettingsSheet(sheet, frame); };
  theApp.m_projectFolderChanged = [view] { view->view().m_openPattern.clear(); };
  // The update check: at start through the view's timer, on demand through "Aktualizace". An
  // installer started ends the program after the save question (answered before it starts).
  m_http = std::make_unique<platform::QtHttpClient>();
  platform::SetHttpClient(m_http.get());
  theApp.m_runUpdateDialog = [frame, doc](bool force, bool verbose) {
    UpdManagerDlg dialog(force, verbose, frame);
    dialog.Logic().m_saveModified = [doc] { return doc->SaveModified(); };
    // Once the installer runs, the question has been answered: the close does not ask again.
    // (An installer that did not start leaves the changes to be saved.)
    dialog.Logic().m_exitProgram = [frame, doc] {
      doc->SetModifiedFlag(false);
      QTimer::singleShot(0, frame, [frame] { frame->close(); });
    };
    dialog.Run();
  };
  view->view().hooks.updateCheck = [] { theApp.RunUpdateCheck(false, false); };
  // The site-plan program's answers come to the main window.
  m_sitePlan = std::make_unique<SitePlanConnection>();
  theApp.m_commands.Add(ID_PARAM_VYKRESU, [] { theApp.OnParamVykresu(); });
  theApp.m_commands.Add(ID_PARAM_PROGRAMU, [] { theApp.OnParamProgramu(); });
  frame->show();
  frame->PlaceFromWindowBlock();
  theApp.RegisterPanels();
  view->OnInitialUpdate();
  theApp.FillSewerCombos();
  logic.UpdateTitle();
  frame->UpdateCommandUI();
  return true;
}

int CZelvarProgram::Run() {
  if (!m_frame) return 0;
  QApplication::setQuitOnLastWindowClosed(false);
  QObject::connect(m_frame.get(), &CMainFrame::closed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
  return QApplication::exec();
}

void CZelvarProgram::Exit() {
  if (m_exited) return;
  m_exited = true;
  CKontrolaSchema::Shutdown();
  m_sitePlan.reset();
  platform::SetUiPoster(nullptr);
  theApp.ExitInstance();
  // The windows destroyed there go once the event loop has them back; it will not run again.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  theApp.m_commands.Remove(ID_BUTTON_ZPET);
  theApp.m_commands.Remove(ID_BUTTON_VPRED);
  theApp.m_commands.Remove(ID_PARAM_VYKRESU);
  theApp.m_commands.Remove(ID_PARAM_PROGRAMU);
  for (CommandId id : {ID_FILE_ZVR_2, ID_FILE_ZVR_3, ID_FILE_ZVR_4}) theApp.m_commands.Remove(id);
  theApp.m_runSettingsSheet = nullptr;
  theApp.m_projectFolderChanged = nullptr;
  theApp.m_runUpdateDialog = nullptr;
  if (platform::InstalledHttpClient() == m_http.get()) platform::SetHttpClient(nullptr);
  theApp.m_openDocumentFile = nullptr;
  theApp.m_createEditor = nullptr;
  theApp.m_pEditAtPlace = theApp.m_pComboDdAtPlace = theApp.m_pComboDlAtPlace = theApp.m_pSpecAtPlace = nullptr;
  theApp.m_screenGeometry = nullptr;
  m_frame.reset();
  m_statusPane.reset();
  m_document.reset();
}
