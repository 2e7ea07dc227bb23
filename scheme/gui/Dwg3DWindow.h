// The window of the dialog "3D výkres sítě (dwg)" over its logic CDwg3D, and the Qt side of the
// 3D drawing command: the dialog run modally over a parent window, with the wait cursor while
// the drawing is written.
#pragma once

#include <QDialog>

#include "scheme/Dwg3D.h"

class CDwg3D;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class Dwg3DDialogWindow : public QDialog {
  Q_OBJECT

 public:
  Dwg3DDialogWindow(CDwg3D& data, QWidget* parent = nullptr);

  QLineEdit* pathEdit() const { return path_; }
  QListWidget* sewerList() const { return list_; }
  QPushButton* okButton() const { return ok_; }
  // Content switch i in the order of CDwg3D::m_contents.
  QCheckBox* contentCheck(int i) const { return contents_[i]; }

 public slots:
  void accept() override;
  void reject() override;

 private slots:
  void Browse();
  void UpdateOk();
  void CheckAll(bool checked);
  void ShiftToZero();

 private:
  // The controls into the logic's members, and back.
  void ReadControls();
  void ShowMembers();

  CDwg3D& data_;
  QLineEdit* path_;
  QListWidget* list_;
  QCheckBox* contents_[9];
  QCheckBox* names_;
  QCheckBox* withStation_;
  QCheckBox* levels_;
  QCheckBox* pipeLabels_;
  QCheckBox* slopes_;
  QCheckBox* inclined_;
  QLineEdit *x_, *y_, *z_, *dx_, *dy_, *dz_, *du_;
  QRadioButton* wire_;
  QRadioButton* faces_;
  QPushButton* ok_;
};

// Runs the options dialog for the 3D drawing command over `parent`.
class QtDwg3DHost final : public CSchemaDwg3D::Host {
 public:
  explicit QtDwg3DHost(QWidget* parent) : parent_(parent) {}
  bool RunDwg3DDialog(CDwg3D& dialog) override;
  void SetWaitCursor(bool on) override;

 private:
  QWidget* parent_;
};
