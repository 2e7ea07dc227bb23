// The dialog "Výkresy všech stok (dwg)": target, one file or separate files, the gap between
// profiles, the sewers to draw and the legend option. Its rules are CDwgVse's.
#pragma once

#include <QDialog>

class CDwgVse;
class QLineEdit;
class QRadioButton;
class QListWidget;
class QCheckBox;
class QPushButton;

class QBoxLayout;

// The target row of a DWG dialog added to `layout`: the path edit ("path") and its "..." button
// ("browse").
void AddDwgTargetRow(QBoxLayout* layout, QLineEdit*& path, QPushButton*& browse);

class DwgVseDialog : public QDialog {
  Q_OBJECT

 public:
  DwgVseDialog(CDwgVse& data, QWidget* parent = nullptr);

  QLineEdit* pathEdit() const { return path_; }
  QListWidget* sewerList() const { return list_; }
  QPushButton* okButton() const { return ok_; }
  QRadioButton* oneFileButton() const { return oneFile_; }
  QCheckBox* legendCheck() const { return legend_; }
  QLineEdit* gapEdit() const { return gap_; }

 public slots:
  void accept() override;

 private slots:
  void Browse();
  void UpdateOk();

 private:
  CDwgVse& data_;
  QLineEdit* path_;
  QRadioButton* separate_;
  QRadioButton* oneFile_;
  QLineEdit* gap_;
  QListWidget* list_;
  QCheckBox* legend_;
  QPushButton* ok_;
};
