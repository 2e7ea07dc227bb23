// The window of the two grade-by-slope dialogs (tools/NiveletaSpadem): the nearest usable
// point on the left and on the right with their stations and levels, the place, the slope with
// its unit, the buttons that compute from either side, skip a reference or take the minimum slope,
// the result.
#pragma once

#include <QDialog>

class CNiveletaSpademBase;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CNiveletaSpademDlg final : public QDialog {
  Q_OBJECT
 public:
  CNiveletaSpademDlg(CNiveletaSpademBase& data, const char* title, QWidget* parent = nullptr);

  QLineEdit* SlopeEdit() const { return m_slope; }
  QLineEdit* ResultEdit() const { return m_result; }
  QLineEdit* LeftNameEdit() const { return m_leftName; }
  QLineEdit* RightNameEdit() const { return m_rightName; }
  QLineEdit* LeftLevelEdit() const { return m_leftLevel; }
  QPushButton* FromLeftButton() const { return m_fromLeft; }
  QPushButton* FromRightButton() const { return m_fromRight; }
  QPushButton* SkipLeftButton() const { return m_skipLeft; }
  QPushButton* SkipRightButton() const { return m_skipRight; }
  QPushButton* MinSlopeLeftButton() const { return m_minLeft; }
  QPushButton* MinSlopeRightButton() const { return m_minRight; }
  QRadioButton* UnitRadio(int unit) const { return m_unitRadio[unit]; }
  QPushButton* OkButton() const { return m_ok; }

  void accept() override;

 private:
  void TakeControls();
  void ShowValues();

  CNiveletaSpademBase& m_data;
  QLineEdit *m_leftName, *m_leftStation, *m_leftLevel;
  QLineEdit *m_rightName, *m_rightStation, *m_rightLevel;
  QLineEdit *m_pointName, *m_station, *m_slope, *m_result;
  QPushButton *m_fromLeft, *m_fromRight, *m_skipLeft, *m_skipRight, *m_minLeft, *m_minRight, *m_ok;
  QRadioButton* m_unitRadio[2];
  QGroupBox* m_slopeGroup;
};

// Installs the window as the runner of both dialogs (and of the minimum-slope sets they open) and
// dialog 141 as the detail dialog of the manholes panel's level cells.
void InstallGradeBySlopeWindows();
