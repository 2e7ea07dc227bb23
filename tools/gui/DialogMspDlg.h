// The window of the minimum-slope sets (tools/DialogMsp): the set's name over the sorted list of
// the sets, ten rows of DN, slope and pick button, and the buttons that add, save, remove and
// empty a set.
#pragma once

#include <QDialog>

#include "tools/DialogMsp.h"

class QLineEdit;
class QListWidget;
class QPushButton;

class CDialogMspDlg final : public QDialog {
  Q_OBJECT
 public:
  explicit CDialogMspDlg(CDialogMsp& data, QWidget* parent = nullptr);

  QLineEdit* NameEdit() const { return m_name; }
  QListWidget* SetList() const { return m_list; }
  QLineEdit* DnEdit(int row) const { return m_dn[row]; }
  QLineEdit* SlopeEdit(int row) const { return m_slope[row]; }
  QPushButton* PickButton(int row) const { return m_pick[row]; }
  QPushButton* NewButton() const { return m_new; }
  QPushButton* AddButton() const { return m_add; }
  QPushButton* CutButton() const { return m_cut; }
  QPushButton* SaveButton() const { return m_save; }
  QPushButton* CloseButton() const { return m_close; }

 private:
  void TakeControls();
  void ShowValues();

  CDialogMsp& m_data;
  QLineEdit* m_name;
  QListWidget* m_list;
  QLineEdit* m_dn[CDialogMsp::kRows];
  QLineEdit* m_slope[CDialogMsp::kRows];
  QPushButton* m_pick[CDialogMsp::kRows];
  QPushButton *m_new, *m_add, *m_cut, *m_save, *m_close;
};

// Installs the window as the runner of the minimum-slope sets.
void InstallMinSlopeWindow();
