// "Hloubku uvažovat k linii": the question of an import whose file gives depths instead of
// levels, which line the depths are measured from (0 "k linii T", 1 "k linii HTU", 2 "k linii UT").
#pragma once

#include <QDialog>

class QButtonGroup;
class QPushButton;

class BudeInterpolovatDlg final : public QDialog {
  Q_OBJECT
 public:
  // `line` is proposed (0 when out of range) and receives the choice on OK.
  BudeInterpolovatDlg(int& line, QWidget* parent = nullptr);
  QButtonGroup* Radios() const { return radios_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

 public slots:
  void accept() override;

 private:
  int& line_;
  QButtonGroup* radios_;
  QPushButton* ok_;
  QPushButton* cancel_;
};
