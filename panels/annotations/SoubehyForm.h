// The parallel runs panel ("Souběhy"): the lines of other utilities that run beside the selected
// sewer for a stretch (a water main, another sewer), one row per run: its description (from the
// catalogue "soubehy.txt"), "[...]" that opens the parallel-run dialog on the run's points, and
// whether the run is drawn ("zobraz skryj") and whether its description goes into the profile's
// notes ("popis do tabulky"). Runs keep the order in which they were added: the add appends and
// no cell moves a run. No eye, no clipboard, no export, no station to select.
//
// The logic; panels/annotations/gui/SoubehyFormView is its window.
#pragma once

#include <functional>

#include "panels/annotations/AnnotationPanel.h"

enum SoubehyColumn : int {
  SOUBEHY_COL_NAME, SOUBEHY_COL_DIALOG, SOUBEHY_COL_SHOW, SOUBEHY_COL_FLAG, SOUBEHY_COL_DELETE, SOUBEHY_COLUMN_COUNT
};

enum SoubehyControl : int {
  IDC_SOUBEHY_TXT = 1027, IDC_SOUBEHY_FLAG_ALL = 1028, IDC_SOUBEHY_SHOW_ALL = 1029, IDC_SOUBEHY_ADD = 1036,
  IDC_SOUBEHY_FLAG = 1051, IDC_SOUBEHY_SHOW = 1052, IDC_SOUBEHY_NAME = 1062
};

// The parallel-run dialog of the "[...]" column, opened on run `run` of the selected sewer (the
// application's edit row holds the run too). Installed by the dialog's module; until one is, the
// column is disabled.
void InstallParallelRunDialog(std::function<void(int run)> open);
bool HasParallelRunDialog();

class CSoubehyForm : public CAnnotationListPanel<SKLADBA_SOUBEH> {
 public:
  CSoubehyForm();

  void OnSetShowForAll();
  void OnSetFlagForAll();

  // ---- the input row
  std::string m_name;        // 1062
  bool m_show = true;        // 1052 pressed: "X"
  bool m_flag = false;       // 1051 pressed: "X"

 protected:
  bool BuildNewRecord(SKLADBA_SOUBEH& record) override;
  void ClearInputs() override;
};
