// The window of "Rozdělit stoku" (tools/SewerSplit): the sewer list, the list of its manholes, the
// new sewer's name and the shift to station 0. The logic decides; the window shows its lists and
// forwards the choices.
#pragma once

#include <QDialog>

class CMainFrame;
class CRozdelitStoku;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class CRozdelitStokuDlg final : public QDialog {
  Q_OBJECT
 public:
  CRozdelitStokuDlg(CRozdelitStoku& data, QWidget* parent = nullptr);

  QListWidget* SewerList() const { return m_sewers; }
  QListWidget* ManholeList() const { return m_manholes; }
  QLineEdit* NameEdit() const { return m_name; }
  QCheckBox* ShiftToZeroCheck() const { return m_shift; }
  QPushButton* OkButton() const { return m_ok; }

  void accept() override;

 private:
  void ShowManholes();
  void ShowValues();

  CRozdelitStoku& m_data;
  QListWidget *m_sewers, *m_manholes;
  QLineEdit* m_name;
  QCheckBox* m_shift;
  QPushButton* m_ok;
};

// The dialog as the runner of its logic, and the command on the main window's ribbon.
void InstallSewerSplitWindow(CMainFrame& frame);
