// The windows of the vertical dimensions' dialogs (panels/annotations/KotySDlg): the level dialog
// with an edit, an up and a down arrow and a snap-line combo for each of the two levels, OK and
// "Storno"; the type picker with six pictures, push-like, a click ends it with that type.
#pragma once

#include <QDialog>
#include <vector>

class CKotySPolohaDlg;
class CKotySTypDlg;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

class CKotySPolohaDlgWnd final : public QDialog {
  Q_OBJECT
 public:
  explicit CKotySPolohaDlgWnd(CKotySPolohaDlg& data, QWidget* parent = nullptr);
  QLineEdit* LevelEdit(int which) const { return m_edits[which]; }
  QToolButton* StepButton(int which, bool up) const { return m_steps[which][up ? 0 : 1]; }
  QComboBox* SnapCombo(int which) const { return m_snaps[which]; }
  QPushButton* OkButton() const { return m_ok; }

 private:
  void Step(int which, int steps);
  void Snap(int which, int line);
  void Exchange(bool save);

  CKotySPolohaDlg& m_data;
  QLineEdit* m_edits[2] = {};
  QToolButton* m_steps[2][2] = {};
  QComboBox* m_snaps[2] = {};
  QPushButton* m_ok = nullptr;
};

class CKotySTypDlgWnd final : public QDialog {
  Q_OBJECT
 public:
  explicit CKotySTypDlgWnd(CKotySTypDlg& data, QWidget* parent = nullptr);
  QPushButton* TypeButton(int type) const { return m_buttons[static_cast<std::size_t>(type)]; }

 private:
  CKotySTypDlg& m_data;
  std::vector<QPushButton*> m_buttons;
};

// The windows as the runners of the two dialogs, and the dialogs as the detail dialogs of the
// panel's cells.
void InstallVerticalDimensionDialogWindows();
