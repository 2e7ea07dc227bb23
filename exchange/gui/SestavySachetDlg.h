// The dialog "Sestavy šachet": one button per manhole-assembly file (".sachty5" for concrete
// manholes, ".sachty" for Pelvar's plastic ones), each with the link to the web application that
// reads it, and the link to the price list. The buttons run the exports of exchange/ManholeExports.
#pragma once

#include <QDialog>

class QPushButton;

class SestavySachetDlg : public QDialog {
  Q_OBJECT

 public:
  explicit SestavySachetDlg(QWidget* parent = nullptr);

  QPushButton* concreteButton() const { return concrete_; }
  QPushButton* pelvarButton() const { return pelvar_; }

 private:
  QPushButton* concrete_;
  QPushButton* pelvar_;
};
