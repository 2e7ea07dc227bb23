// The window of the log of automatic adjustments ("Automatické úpravy dat"): a modeless
// top-most dialog with the button "Smazat historii" and the editable log text. The log's logic
// (profile/AgentLog) decides; this window shows it. The close box and Esc destroy the window.
#pragma once

#include <QDialog>
#include <map>

#include "profile/AgentLog.h"

class QPlainTextEdit;
class QPushButton;
class QTimer;

class AgentLogDialog final : public QDialog, public AgentLogHost {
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
  void SetTimer(int id, int milliseconds) override;
  void KillTimer(int id) override;
  RECT WindowRect() override;
  void MoveWindowTo(int left, int top) override;
  void MinimizeWindow() override;
  void RestoreWindow() override;
  void RaiseWindow() override;
  bool IsWindowMinimized() const override;
  void DestroyWindowNow(bool deferred) override;

 protected:
  void reject() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  CAgentDlg log_;
  QPlainTextEdit* edit_;
  QPushButton* clear_;
  std::map<int, QTimer*> timers_;
  bool destroying_ = false;
};
