// The log window "Automatické úpravy dat": one growing text in which the shared-manhole
// synchronisation tells what it changed or found. The user can read, scroll, edit and clear the
// text ("Smazat historii") and close the window; a new project clears it. The window keeps its
// place in the window block.
//
// This is the logic; its window (profile/gui/AgentLogDialog) owns it and answers through
// AgentLogHost. Ctrl+F11 / Ctrl+F12 reach the profile view from it as from every window.
#pragma once

#include <cstdint>
#include <string>

#include "app/ConfigBlocks.h"
#include "platform/Window.h"

// What the log asks of its window.
class AgentLogHost {
 public:
  virtual ~AgentLogHost() = default;
  // The text of the edit control (what the user sees, with the user's own edits).
  virtual bool GetEditText(std::string& text) = 0;
  virtual void SetEditText(const std::string& text) = 0;
  virtual void SetTimer(int id, int milliseconds) = 0;
  virtual void KillTimer(int id) = 0;
  virtual RECT WindowRect() = 0;
  virtual void MoveWindowTo(int left, int top) = 0;
  virtual void MinimizeWindow() = 0;
  // Shown normally (also when it was minimised or hidden).
  virtual void RestoreWindow() = 0;
  virtual void RaiseWindow() = 0;
  virtual bool IsWindowMinimized() const = 0;
  // The window is destroyed (after the logic has let it go): later, once the handler running
  // in it has returned, or at once when the call comes from outside it.
  virtual void DestroyWindowNow(bool deferred) = 0;
};

// The command of the button "Smazat historii".
constexpr std::uintptr_t kAgentClearHistoryCommand = 1128;
// The timer that moves the window onto the screen once after it appeared.
constexpr int kAgentTimerPlace = 2;

class CAgentDlg : public platform::Window {
 public:
  CAgentDlg() = default;
  ~CAgentDlg() override;

  void SetHost(AgentLogHost* host) { m_host = host; }

  // The header every log starts with.
  static std::string Header();
  // Above this many characters a log starts again from its header.
  static constexpr std::size_t kMaxLength = 0x7FFFFFF5;

  void OnInitDialog();
  void OnTimer(int id);
  // Appends a run's lines to the text (the user's edits kept).
  void OnAppendLog(const std::string& text);
  // Back to the header (a new project, "Smazat historii").
  void OnClearLog();
  // The close box, Esc: the window is destroyed, not hidden.
  void OnClose();
  void OnDestroy(bool deferred = true);

  // The last line of the text that ends with a line break, at most 160 characters: the run does
  // not repeat a warning that stands there.
  std::string LastCompleteLine();

  // UWM_AGENT_APPEND (wParam: const std::string*), UWM_AGENT_CLEAR, WM_COMMAND 1128.
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;

  // platform::Window
  void ShowMinimized() override;
  void ShowRestored() override;
  void BringToTop() override;
  bool IsMinimized() const override;
  void DestroyWindow() override;

  std::string m_text;
  bool m_initialised = false;

 private:
  AgentLogHost* m_host = nullptr;
  bool m_destroyed = false;
};
