// The window of the sewer choice ("Výběr stoky"): a list of the names on top of every window; a
// click chooses and closes with OK, the arrow keys move in the list and Enter closes with the
// current entry, Esc cancels. Its logic
// is CSlouceniVyberStoky (tools/SlouceniVyberStoky).
#pragma once

#include <QDialog>

class CSlouceniVyberStoky;
class QListWidget;

class CSlouceniVyberStokyDlg final : public QDialog {
  Q_OBJECT
 public:
  explicit CSlouceniVyberStokyDlg(CSlouceniVyberStoky& data, QWidget* parent = nullptr);
  QListWidget* List() const { return m_list; }

 public slots:
  void accept() override;

 private:
  CSlouceniVyberStoky& m_data;
  QListWidget* m_list;
};

// The window as the runner of CSlouceniVyberStoky.
void InstallSewerChoiceWindow();
