// The windows of the parallel-run dialog ("Souběh") and of its import stretch ("Souběh Import
// QEX"): the input row over the list (station, level, DN, mark position with its "...", "přidat",
// the default button), the list of rows, "pro vše" under the DN and mark columns, the reference
// line with the offset and "od - do", "Import", OK and "Zruš". The logic is CSoubehyDlg and
// CSoubehImport (panels/annotations/SoubehyDlg).
#pragma once

#include <QDialog>

#include "app/gui/PanelHelpers.h"
#include "panels/annotations/SoubehyDlg.h"

class CMyListCtrl;
class QCheckBox;
class QLineEdit;
class QRadioButton;

// The dialog's controls by their form identifiers.
enum SoubehyDlgControl : int {
  IDC_SOUBEH_FILL = 3, IDC_SOUBEH_DN_ALL = 4, IDC_SOUBEH_MARK_ALL = 5, IDC_SOUBEH_IMPORT = 6,
  IDC_SOUBEH_ADD = 1036, IDC_SOUBEH_STATION = 1037, IDC_SOUBEH_PICK_MARK = 1038, IDC_SOUBEH_LEVEL = 1060,
  IDC_SOUBEH_DN = 1061, IDC_SOUBEH_MARK = 1063, IDC_SOUBEH_OFFSET = 1125, IDC_SOUBEH_LINE_T = 1300
};

class CSoubehyDlgWnd final : public QDialog, public SoubehyDlgHost {
  Q_OBJECT
 public:
  explicit CSoubehyDlgWnd(QWidget* parent = nullptr);
  ~CSoubehyDlgWnd() override;

  // The dialog on run `run` of the selected sewer, modal; `hitRow` its current row (-1: none).
  static void Run(int run, int hitRow);

  CSoubehyDlg& Logic() { return m_logic; }
  QWidget* Control(int id) const { return m_controls.Control(id); }
  QPushButton* Button(int id) const { return m_controls.Button(id); }
  QRadioButton* LineRadio(int line) const { return m_lines[line]; }
  CMyListCtrl* ListControl() const { return m_list; }
  QPushButton* OkButton() const { return m_ok; }
  QPushButton* CancelButton() const { return m_cancel; }

  // SoubehyDlgHost
  void UpdateData(bool save) override;
  void ShowRows() override;
  CListCtrl* List() override;
  void FocusStationInput() override;
  void EndDialog(bool ok) override;

 public slots:
  // "Zruš", Esc, the close box.
  void reject() override;

 private:
  CSoubehyDlg m_logic;
  FormControls m_controls{this};
  CMyListCtrl* m_list = nullptr;
  QRadioButton* m_lines[4] = {};
  QPushButton* m_ok = nullptr;
  QPushButton* m_cancel = nullptr;
};

class CSoubehImportWnd final : public QDialog {
  Q_OBJECT
 public:
  explicit CSoubehImportWnd(CSoubehImport& data, QWidget* parent = nullptr);
  QLineEdit* SourceStart() const { return m_start; }
  QLineEdit* Target() const { return m_target; }
  QLineEdit* SourceEnd() const { return m_end; }
  QCheckBox* Mirror() const { return m_mirror; }

 public slots:
  void accept() override;

 private:
  CSoubehImport& m_data;
  QLineEdit* m_start;
  QLineEdit* m_target;
  QLineEdit* m_end;
  QCheckBox* m_mirror;
};

// The dialog behind the parallel runs panel's "[...]" and the profile's double-click on a run, and
// the runners of its import stretch and of the choice of a source's sewer.
void InstallParallelRunDialogWindow();
