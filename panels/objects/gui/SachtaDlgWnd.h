// The window of the manhole dialog "Šachta %s" (panels/objects/SachtaDlg): one field per column
// of the manholes panel under the same heads, the "..." of the levels and of the dimension
// positions, "Hloubku uvažovat", the help buttons, "txt", OK and "Zruš".
#pragma once

#include "panels/objects/SachtaDlg.h"
#include "panels/objects/gui/PointDlgWnd.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Form identifiers of the dialog's controls.
enum SachtaDlgControl : int {
  IDC_SACHTADLG_TYPE = 1013, IDC_SACHTADLG_SYMBOL = 1014, IDC_SACHTADLG_DIAMETER = 1015, IDC_SACHTADLG_COVER = 1017,
  IDC_SACHTADLG_COVER_LEVEL = 1019, IDC_SACHTADLG_REFERENCE = 1021, IDC_SACHTADLG_SUMP_DEPTH = 1024,
  IDC_SACHTADLG_TXT = 1027, IDC_SACHTADLG_HELP_OUTFLOW = 1028, IDC_SACHTADLG_HELP_INFLOW = 1029,
  IDC_SACHTADLG_HELP_COVER = 1031, IDC_SACHTADLG_SUMP_POSITION = 1034, IDC_SACHTADLG_ELEVATION_POSITION = 1035,
  IDC_SACHTADLG_OUTFLOW = 1068, IDC_SACHTADLG_INFLOW = 1069, IDC_SACHTADLG_INFLOW_SLOPE = 1113,
  IDC_SACHTADLG_OUTFLOW_SLOPE = 1114, IDC_SACHTADLG_PICK_SUMP = 1162, IDC_SACHTADLG_PICK_ELEVATION = 1163,
  IDC_SACHTADLG_REF_T = 1300, IDC_SACHTADLG_OK = 1, IDC_SACHTADLG_CANCEL = 2
};

class CSachtaDlgWnd final : public CPointDlgWnd {
  Q_OBJECT
 public:
  // The dialog opens at once over the route panel with the fields of EapStrArray.
  explicit CSachtaDlgWnd(QWidget* parent = nullptr);
  CSachtaDlg& Dialog() { return m_dlg; }

  // PointDlgHost
  void UpdateData(bool save) override;

 protected:
  void OnCancel() override { m_dlg.OnCancel(); }
  void OnCatalogueSaved() override { m_dlg.OnCatalogueSaved(); }

 private:
  CSachtaDlg m_dlg;
  QComboBox *m_type, *m_reference, *m_diameter, *m_cover, *m_symbol;
  QLineEdit *m_outflow, *m_inflow, *m_coverLevel, *m_elevation, *m_sumpDepth, *m_sumpPosition;
  QRadioButton* m_levelReference[4];
};

// The route panel's "[...]" of a manhole opens this window.
void InstallManholeDialogWindow();
