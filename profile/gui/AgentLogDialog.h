// The window of the log of automatic adjustments ("Automatické úpravy dat"): a modeless
// top-most dialog with the button "Smazat historii" and the editable log text. The log's logic
// (profile/AgentLog) decides; this window shows it. The close box and Esc destroy the window.
#pragma once

#include "profile/AgentLog.h"
#include "profile/gui/FloatingDialog.h"

class QPlainTextEdit;
class QPushButton;

class AgentLogDialog final : public FloatingDialog<AgentLogHost> {
  Q_OBJECT
 public:
  AgentLogDialog();
  ~AgentLogDialog() override;

  // Creates the window (it registers itself as theApp.m_pAgentDlg) and shows it.
  static AgentLogDialog* Open();

  CAgentDlg& log() { return log_; }
  QPlainTextEdit* Edit() const { return edit_; }
  QPushButton* ClearButton() const { return clear_; }

  // AgentLogHost
  bool GetEditText(std::string& text) override;
  void SetEditText(const std::string& text) override;

 protected:
  void OnFloatingTimer(int id) override { log_.OnTimer(id); }
  void reject() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  CAgentDlg log_;
  QPlainTextEdit* edit_;
  QPushButton* clear_;
};
