// The window of "Sloučit stoky" (tools/SewerJoin): the list of the pairs that can be joined and the
// joined sewer's name. The logic decides; the window shows the list and forwards the choice.
#pragma once

#include <QDialog>

class CMainFrame;
class CSpojitStoky;
class QLineEdit;
class QListWidget;
class QPushButton;

class CSpojitStokyDlg final : public QDialog {
  Q_OBJECT
 public:
  CSpojitStokyDlg(CSpojitStoky& data, QWidget* parent = nullptr);

  QListWidget* PairList() const { return m_pairs; }
  QLineEdit* NameEdit() const { return m_name; }
  QPushButton* OkButton() const { return m_ok; }

  void accept() override;

 private:
  CSpojitStoky& m_data;
  QListWidget* m_pairs;
  QLineEdit* m_name;
  QPushButton* m_ok;
};

// The dialog as the runner of its logic, and the command on the main window's ribbon.
void InstallSewerJoinWindow(CMainFrame& frame);
