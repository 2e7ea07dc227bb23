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

#include "profile/FloatingWindow.h"

// What the log asks of its window besides what every floating window does.
class AgentLogHost : public FloatingWindowHost {
 public:
  // The text of the edit control (what the user sees, with the user's own edits).
  virtual bool GetEditText(std::string& text) = 0;
  virtual void SetEditText(const std::string& text) = 0;
};

// The command of the button "Smazat historii".
constexpr std::uintptr_t kAgentClearHistoryCommand = 1128;
class CAgentDlg : public CFloatingWindow {
 public:
  CAgentDlg() = default;
  ~CAgentDlg() override;

  void SetHost(AgentLogHost* host) {
    m_host = host;
    SetFloatingHost(host);
  }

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
  void OnDestroy();

  // The last line of the text that ends with a line break, at most 160 characters: the run does
  // not repeat a warning that stands there.
  std::string LastCompleteLine();

  // UWM_AGENT_APPEND (wParam: const std::string*), UWM_AGENT_CLEAR, WM_COMMAND 1128.
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;

  // The registry destroys its dialogs (the program ends).
  void DestroyWindow() override;

  std::string m_text;
  bool m_initialised = false;

 private:
  AgentLogHost* m_host = nullptr;
  bool m_destroyed = false;
};
