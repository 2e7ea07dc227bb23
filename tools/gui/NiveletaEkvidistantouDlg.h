// The dialog "Niveleta ekvidistantou" over its logic (tools/NiveletaEkvidistantou):
// the stretch from and to (typed, or taken from a named point), the depth, the line the depth
// is measured from and the line that receives the result.
#pragma once

#include <QDialog>

class CNiveletaEkvidistantou;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QPushButton;

class CNiveletaEkvidistantouDlg final : public QDialog {
  Q_OBJECT
 public:
  CNiveletaEkvidistantouDlg(CNiveletaEkvidistantou& data, QWidget* parent = nullptr);

  QComboBox* FromCombo() const { return m_fromCombo; }
  QComboBox* ToCombo() const { return m_toCombo; }
  QLineEdit* FromEdit() const { return m_from; }
  QLineEdit* ToEdit() const { return m_to; }
  QLineEdit* DepthEdit() const { return m_depth; }
  QRadioButton* DepthLineRadio(int line) const { return m_depthLine[line]; }
  QRadioButton* TargetLineRadio(int line) const { return m_targetLine[line]; }
  QPushButton* WholeProfileButton() const { return m_wholeProfile; }
  QPushButton* OkButton() const { return m_ok; }

  void accept() override;

 private:
  void TakeControls();
  void ShowValues();

  CNiveletaEkvidistantou& m_data;
  QComboBox* m_fromCombo;
  QComboBox* m_toCombo;
  QLineEdit* m_from;
  QLineEdit* m_to;
  QLineEdit* m_depth;
  QRadioButton* m_depthLine[3];
  QRadioButton* m_targetLine[2];
  QPushButton* m_wholeProfile;
  QPushButton* m_ok;
};
