// The window of the house connection dialog "Přípojka %s" (panels/objects/PripojkaDlg): the
// fields of a row of the house connections panel under the same heads, the pipe invert level,
// the "..." of the label position, the two "txt" buttons, OK and "Zruš".
#pragma once

#include "panels/objects/PripojkaDlg.h"
#include "panels/objects/gui/PointDlgWnd.h"

class QComboBox;
class QLineEdit;
class QPushButton;

enum PripojkaDlgControl : int {
  IDC_PRIPOJKADLG_TYPE = 1013, IDC_PRIPOJKADLG_INVERT = 1121, IDC_PRIPOJKADLG_DN = 1055,
  IDC_PRIPOJKADLG_HEIGHT = 1066, IDC_PRIPOJKADLG_POSITION = 1067, IDC_PRIPOJKADLG_PICK_POSITION = 1112,
  IDC_PRIPOJKADLG_NAME = 1050, IDC_PRIPOJKADLG_TABLE = 1051, IDC_PRIPOJKADLG_LEVEL = 1068,
  IDC_PRIPOJKADLG_ANGLE = 1069, IDC_PRIPOJKADLG_TXT_NAMES = 1027, IDC_PRIPOJKADLG_TXT_DN = 1029,
  IDC_PRIPOJKADLG_OK = 1, IDC_PRIPOJKADLG_CANCEL = 2
};

class CPripojkaDlgWnd final : public CPointDlgWnd {
  Q_OBJECT
 public:
  explicit CPripojkaDlgWnd(QWidget* parent = nullptr);
  CPripojkaDlg& Dialog() { return m_dlg; }

  void UpdateData(bool save) override;

 protected:
  void OnCancel() override { m_dlg.OnCancel(); }
  void OnCatalogueSaved() override { m_dlg.OnCatalogueSaved(); }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CPripojkaDlg m_dlg;
  QComboBox *m_type, *m_dn, *m_name;
  QLineEdit *m_invert, *m_height, *m_position, *m_level, *m_angle;
  QPushButton* m_table;
};

void InstallConnectionDialogWindow();
