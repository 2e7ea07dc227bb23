// The window of the elevation-mark picker ("Poloha výškopisné značky"): eight pictures of a mark
// around a ninth button in the middle, push-like; a click ends it with OK and that position, the
// close box cancels. Its logic is CVzDlg (panels/annotations/VzDlg).
#pragma once

#include <QDialog>
#include <vector>

class CVzDlg;
class QPushButton;

class CVzDlgWnd final : public QDialog {
  Q_OBJECT
 public:
  explicit CVzDlgWnd(CVzDlg& data, QWidget* parent = nullptr);
  QPushButton* PositionButton(int position) const { return m_buttons[static_cast<std::size_t>(position)]; }

 private:
  CVzDlg& m_data;
  std::vector<QPushButton*> m_buttons;
};

// The window as the runner of CVzDlg, and the picker as the detail dialog of the cells.
void InstallElevationMarkPickerWindow();
