// The window of the manhole range dialog ("Staničení od šachty k šachtě"): two lists of the
// manholes and tanks, the station of the chosen one beside each, "pro vše", OK and "Zruš". Its
// logic is COdSachtyKSachte (tools/OdSachtyKSachte).
#pragma once

#include <QDialog>

class COdSachtyKSachte;
class QComboBox;
class QLineEdit;
class QPushButton;

class COdSachtyKSachteDlg final : public QDialog {
  Q_OBJECT
 public:
  explicit COdSachtyKSachteDlg(COdSachtyKSachte& data, QWidget* parent = nullptr);
  QComboBox* FromCombo() const { return m_fromCombo; }
  QComboBox* ToCombo() const { return m_toCombo; }
  QLineEdit* FromStation() const { return m_fromStation; }
  QLineEdit* ToStation() const { return m_toStation; }
  QPushButton* WholeSewerButton() const { return m_whole; }
  QPushButton* OkButton() const { return m_ok; }

 private:
  void Show();
  COdSachtyKSachte& m_data;
  QComboBox* m_fromCombo;
  QComboBox* m_toCombo;
  QLineEdit* m_fromStation;
  QLineEdit* m_toStation;
  QPushButton* m_whole;
  QPushButton* m_ok;
};

// The window as the runner of COdSachtyKSachte.
void InstallRangeDialogWindow();
