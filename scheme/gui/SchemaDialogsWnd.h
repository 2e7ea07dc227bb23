// The windows of the scheme's dialogs: "Parametry" (modal) and the two modeless, top-most name
// dialogs "Název stoky" and "Název šachty, nádrže, přípojky". Each exchanges its controls with
// its logic (scheme/SchemaDialogs.h).
#pragma once

#include <QDialog>

#include "platform/Window.h"
#include "scheme/SchemaDialogs.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;

class SchemaParamDlg final : public QDialog {
  Q_OBJECT
 public:
  SchemaParamDlg(CSchemaParam& data, QWidget* parent = nullptr);
  QLineEdit* CellHeight() const { return height_; }
  QLineEdit* CellWidth() const { return width_; }
  // Checks 1123 close after choice, 1124 names at the cursor, 1129 no optimisation, 1130
  // horizontal orientation.
  QCheckBox* Check(int id) const;
  QPushButton* SaveButton() const { return save_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

 public slots:
  void accept() override;

 private:
  // The controls into the members; false (with the framework's message, the edit focused) when
  // an edit holds no whole number.
  bool Exchange();
  CSchemaParam& data_;
  QLineEdit* height_;
  QLineEdit* width_;
  QCheckBox* close_;
  QCheckBox* names_;
  QCheckBox* noOptimisation_;
  QCheckBox* horizontal_;
  QPushButton* save_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

// The common shape of the two name dialogs: a modeless top-most dialog without a parent, OK that
// leaves it open, "Zruš" and the close box that tell the view.
class SchemaNameDlg : public QDialog, public platform::Window {
  Q_OBJECT
 public:
  QLineEdit* NameEdit() const { return name_; }
  QButtonGroup* Radios() const { return radios_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }
  void DestroyWindow() override;
  // The view brings a dialog back after a refused answer.
  void BringToTop() override;

 protected:
  SchemaNameDlg(const QString& title, const QString& group, const QStringList& radios, QWidget* centreOn);
  // Filled in by the concrete dialog after its own controls.
  void Finish(QWidget* centreOn);
  virtual void OnOk() = 0;
  virtual void OnCancelled() = 0;
  void reject() override;
  void closeEvent(QCloseEvent* event) override;
  QLineEdit* name_;
  QButtonGroup* radios_;
  QPushButton* ok_;
  QPushButton* cancel_;
  class QVBoxLayout* body_;
  bool ending_ = false;
};

class SchemaNazevStokyDlg final : public SchemaNameDlg {
  Q_OBJECT
 public:
  explicit SchemaNazevStokyDlg(QWidget* centreOn = nullptr);

 private:
  void OnOk() override;
  void OnCancelled() override;
  CSchemaNazevStoky logic_;
};

class SchemaNazevSachtyDlg final : public SchemaNameDlg {
  Q_OBJECT
 public:
  explicit SchemaNazevSachtyDlg(QWidget* centreOn = nullptr);
  QLineEdit* StationEdit() const { return station_; }

 private:
  void OnOk() override;
  void OnCancelled() override;
  CSchemaNazevSachty logic_;
  QLineEdit* station_;
};
