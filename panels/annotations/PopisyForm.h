// The labels panel ("Popisy, volné texty"): free texts of the selected sewer's profile, each at a
// station, with a level and the position of its elevation mark (picked in "Poloha výškopisné
// značky", CVzDlg). A level is an altitude, a depth or height against one of the profile's lines
// (T, HTU, UT, pipe bottom; the one chosen in "Hloubku uvažovat" when the text names none) that
// follows the line, or with "=" an altitude interpolated on that line. Several labels may share
// a station: an add puts a label after those of its station, a station cell onto a taken station
// is passed over in silence. No clipboard and no export.
//
// The logic; panels/annotations/gui/PopisyFormView is its window.
#pragma once

#include "panels/annotations/AnnotationPanel.h"

enum PopisyColumn : int {
  POPISY_COL_STATION, POPISY_COL_LEVEL, POPISY_COL_MARK, POPISY_COL_TEXT, POPISY_COL_FLAG, POPISY_COL_DELETE,
  POPISY_COL_EYE, POPISY_COLUMN_COUNT
};

enum PopisyControl : int {
  IDC_POPISY_TXT = 1027, IDC_POPISY_FLAG_ALL = 1028, IDC_POPISY_LEVEL_HELP = 1030, IDC_POPISY_EYE_HELP = 1031,
  IDC_POPISY_ADD = 1036, IDC_POPISY_STATION = 1037, IDC_POPISY_MARK_PICK = 1038, IDC_POPISY_TEXT = 1050,
  IDC_POPISY_FLAG = 1051, IDC_POPISY_LEVEL = 1060, IDC_POPISY_MARK = 1063, IDC_POPISY_EYE = 1150,
  IDC_POPISY_LINE_T = 1300, IDC_POPISY_LINE_HTU = 1301, IDC_POPISY_LINE_UT = 1302, IDC_POPISY_LINE_PIPE = 1306
};

class CPopisyForm : public CAnnotationListPanel<SKLADBA_POPIS> {
 public:
  // The detail dialog kind of the mark cell's "...".
  static constexpr int kMarkKind = 4;

  CPopisyForm();

  void OnSetFlagForAll();
  // "..." beside the mark position input: the picker, the panel's frame hidden meanwhile.
  void OnPickMarkPosition();
  // "?" beside "Hloubku uvažovat".
  static void OnLevelHelp();

  // ---- the input row
  std::string m_level;          // 1060
  std::string m_mark = "0";     // 1063, a whole number 0 to 8
  std::string m_text;           // 1050
  bool m_flag = false;          // 1051 pressed: "X"
  // "Hloubku uvažovat": 0 T, 1 HTU, 2 UT, 3 pipe bottom; T at every opening.
  int m_referenceLine = 0;

 protected:
  bool BuildNewRecord(SKLADBA_POPIS& record) override;
  void ClearInputs() override;
  // The heap sort of the labels: labels of one station may change their order.
  void SortRecords(CArray<SKLADBA_POPIS>& records) override { HeapSortByStation(records); }
};
