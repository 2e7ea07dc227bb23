// "Manažer aktualizace": the window of the update check (its rules are CUpdManager's). Run()
// makes the stamp check first and shows the dialog only when an update is offered.
#pragma once

#include <QDialog>

#include "app/UpdateManager.h"

class QLabel;
class QPushButton;

class UpdManagerDlg final : public QDialog, public UpdateDialogHost {
  Q_OBJECT
 public:
  UpdManagerDlg(bool force, bool verbose, QWidget* parent = nullptr);
  CUpdManager& Logic() { return m_logic; }
  // The stamp check, then the dialog when an update is offered: IDOK after the installer
  // started, IDCANCEL otherwise.
  int Run();

  QLabel* DateLabel() const { return m_date; }
  QPushButton* DownloadButton() const { return m_download; }
  QPushButton* RunButton() const { return m_run; }
  QPushButton* CloseButton() const { return m_close; }

  void SetDateText(const std::string& text) override;
  void EnableRun(bool enable) override;
  void EnableDownload(bool enable) override;
  void MakeRunDefault() override;
  void SetWaitCursor(bool on) override;
  void EndDialog(int result) override;

 private:
  CUpdManager m_logic;
  QLabel* m_date;
  QPushButton* m_download;
  QPushButton* m_run;
  QPushButton* m_close;
  int m_result = 0;
  bool m_ended = false;
};
