// The windows of the two dimension-position pickers (panels/annotations/PositionPickers): a
// modal, top-most dialog of push-like position buttons with drawn pictures; a click on a button
// ends it with OK and that position, the close box cancels.
#pragma once

#include <QDialog>
#include <vector>

class CKotyDlg;
class CKotaKalojemuDlg;
class QPushButton;

class CKotyDlgWnd final : public QDialog {
  Q_OBJECT
 public:
  explicit CKotyDlgWnd(CKotyDlg& data, QWidget* parent = nullptr);
  // The button of a position (0 to 4).
  QPushButton* PositionButton(int position) const { return m_buttons[static_cast<std::size_t>(position)]; }

 private:
  CKotyDlg& m_data;
  std::vector<QPushButton*> m_buttons;
};

class CKotaKalojemuDlgWnd final : public QDialog {
  Q_OBJECT
 public:
  explicit CKotaKalojemuDlgWnd(CKotaKalojemuDlg& data, QWidget* parent = nullptr);
  // The button of a position (0 "Nekótovat" to 12).
  QPushButton* PositionButton(int position) const { return m_buttons[static_cast<std::size_t>(position)]; }

 private:
  CKotaKalojemuDlg& m_data;
  std::vector<QPushButton*> m_buttons;
};

// Installs the windows as the runners of the two pickers and the pickers as the detail dialogs
// of the cells.
void InstallPositionPickerWindows();
