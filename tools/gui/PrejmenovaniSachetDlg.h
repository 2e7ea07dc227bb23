// The window of "Skupinové přejmenování šachet" (tools/PrejmenovaniSachet).
#pragma once

#include <QDialog>

class CPrejmenovaniSachet;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// Typed values stay in the controls until accept() copies them to the logic, so cancelling drops
// them.
class CPrejmenovaniSachetDlg final : public QDialog {
  Q_OBJECT
 public:
  CPrejmenovaniSachetDlg(CPrejmenovaniSachet& data, QWidget* parent = nullptr);

  // The accessors return the live controls, which Qt deletes together with the window.
  QComboBox* FromCombo() const { return m_from; }
  QComboBox* ToCombo() const { return m_to; }
  QLineEdit* PrefixEdit() const { return m_prefix; }
  QLineEdit* FirstNumberEdit() const { return m_first; }
  QLineEdit* SuffixEdit() const { return m_suffix; }
  QCheckBox* LeadingZerosCheck() const { return m_zeros; }
  QPushButton* WholeProfileButton() const { return m_whole; }
  QPushButton* OkButton() const { return m_ok; }

  void accept() override;

 private:
  void ShowValues();

  // Held by reference, so the logic object has to outlive the window.
  CPrejmenovaniSachet& m_data;
  QComboBox *m_from, *m_to;
  QLineEdit *m_prefix, *m_first, *m_suffix;
  QCheckBox* m_zeros;
  QPushButton *m_whole, *m_ok;
};

void InstallRenameManholesWindow();
