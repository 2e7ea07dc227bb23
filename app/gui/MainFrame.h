// The main window: the ribbon, the horizontal and the vertical toolbar, the status bar with its
// four panes, and the client area where the profile view sits. It opens and toggles the
// top-most frames of the data panels and of the scheme, cascades them, makes them follow it
// when it is minimised and restored, and runs the handful of global commands of the program.
// Commands go first to the profile view, then to this window, then to the application; a
// command nobody handles is shown disabled.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QUrl>
#include <array>
#include <functional>
#include <memory>

#include "app/CommandIds.h"
#include "app/MainFrameLogic.h"
#include "platform/Commands.h"
#include "platform/Window.h"

class CPanelView;
class QLabel;
class QStackedWidget;
class RibbonAdapter;
namespace platform {
class CommandToolBar;
class MinimizeFollower;
class RibbonBar;
}  // namespace platform

class CMainFrame final : public QMainWindow, public platform::Window {
  Q_OBJECT
 public:
  CMainFrame();
  ~CMainFrame() override;

  // ---- the client area: the profile view takes it (until then it is empty, and the view's
  // commands are disabled).
  void SetView(QWidget* view);
  QWidget* View() const;

  // ---- commands
  // This window's own commands; other subsystems may add theirs (the profile edits, the
  // measuring tool).
  platform::CommandMap& Commands() { return m_commands; }
  void RunCommand(CommandId id);
  platform::CmdUI QueryCommand(CommandId id);
  // Brings every button's enabled and checked state up to date (also done on a timer).
  void UpdateCommandUI();

  // ---- windows of other subsystems that this window's commands open; null: the command is
  // disabled.
  std::function<platform::Window*()> m_createProjectDlg;  // "Údaje o projektu"
  std::function<void()> m_runManholeAssemblies;           // "Sestavy šachet" (modal)
  std::function<void()> m_emergencyExclusivity;           // "Nouzové odebrání exkluzivity"
  std::function<void()> m_updateCheck;                    // "Aktualizace"
  // The framework's save question before the window closes: false cancels the close. Without
  // it the window closes.
  std::function<bool()> m_saveModified;
  // Opens a link through the desktop (the web page, the mail, the list of changes).
  std::function<void(const QUrl&)> m_openUrl;

  // ---- panels
  std::array<unsigned char, kPanelFlagCount> m_panelShown{};
  void TogglePanelFrame(const PanelToggle& toggle, bool shiftDown);
  // Shows a panel by its registry slot whatever its toggle's state (created, or restored and
  // brought to the top); its window, or null when the program has no such panel.
  platform::Window* OpenPanel(int slot);
  // A new top-most frame around a panel's view; the view's first update registers and places
  // it. Returns the frame.
  QWidget* CreatePanelFrame(const QString& title, CPanelView* view);
  void OnButtonKaskadaPanelu();
  void OnCheckSestavySachet();
  void OnUdajeOProjketu(bool shiftDown);
  void OnOpravaXyz();
  void OnAppAbout();

  // ---- pieces
  platform::RibbonBar* Ribbon() const { return m_ribbon; }
  platform::CommandToolBar* ToolBarH() const { return m_toolBarH; }
  platform::CommandToolBar* ToolBarV() const { return m_toolBarV; }
  // The status panes: 0 message, 1 Caps Lock, 2 Num Lock, 3 Scroll Lock.
  QLabel* StatusPane(int index) const;
  void SetMessageText(const QString& text);
  void SetBuildLabel();
  // The main window goes to its rectangle of the window block, moved onto the screen; on the
  // first start (the default rectangle) it opens maximised.
  void PlaceFromWindowBlock();

  // platform::Window: WM_COMMAND runs a command; the site-plan replies.
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
  void SetCaption(const std::string& text) override;
  void ShowMinimized() override;
  void ShowRestored() override;
  void BringToTop() override;

 signals:
  // The window has closed (the program ends).
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void AddOwnCommands();
  bool PanelExists(int slot) const;
  bool ShiftDown() const;
  void OpenLink(const std::string& address);

  platform::CommandMap m_commands;
  platform::RibbonBar* m_ribbon = nullptr;
  std::unique_ptr<RibbonAdapter> m_ribbonAdapter;
  platform::CommandToolBar* m_toolBarH = nullptr;
  platform::CommandToolBar* m_toolBarV = nullptr;
  QStackedWidget* m_client = nullptr;
  QWidget* m_emptyClient = nullptr;
  QPointer<QWidget> m_view;
  std::array<QLabel*, 4> m_panes{};
  std::vector<std::string> m_shownRecent;
  bool m_keyboardCz = true;
  bool m_firstStartMaximised = false;
};
