// The horizontal dimensions panel ("Vodorovné kóty"): the dimension lines of the selected
// sewer's profile from one station to another, each at a height on the sheet in millimetres, with
// a text from "koty.txt" (the vertical dimensions' catalogue), its text size and the table flag.
// The list keeps the order in which the dimensions were added; stations are taken as typed. The
// position dialog ("Poloha kóty") steps a row's height by a millimetre while the profile follows;
// a run of steps of one row is one undo step.
//
// The logic; panels/annotations/gui/VodorovneKotyFormView is its window.
#pragma once

#include "panels/annotations/AnnotationPanel.h"

enum VodorovneKotyColumn : int {
  VODOROVNE_COL_FROM, VODOROVNE_COL_TO, VODOROVNE_COL_POSITION, VODOROVNE_COL_TEXT, VODOROVNE_COL_SIZE,
  VODOROVNE_COL_FLAG, VODOROVNE_COL_DELETE, VODOROVNE_COL_EYE, VODOROVNE_COLUMN_COUNT
};

enum VodorovneKotyControl : int {
  IDC_VODOROVNE_TXT = 1027, IDC_VODOROVNE_FLAG_ALL = 1028, IDC_VODOROVNE_SIZE_ALL = 1029,
  IDC_VODOROVNE_EYE_HELP = 1030, IDC_VODOROVNE_ADD = 1036, IDC_VODOROVNE_TEXT = 1050, IDC_VODOROVNE_FLAG = 1051,
  IDC_VODOROVNE_FROM = 1089, IDC_VODOROVNE_TO = 1090, IDC_VODOROVNE_POSITION = 1091, IDC_VODOROVNE_SIZE = 1092,
  IDC_VODOROVNE_EYE = 1150
};

// The position dialog ("Poloha kóty"): the row's height in millimetres, stepped by its arrows;
// every step goes to the panel at once (UWM_HDIM_SPIN: the change and the row). Its window is
// panels/annotations/gui/VodorovneKotyFormView; it runs through DoModal.
class CVodorovneKotyDlg {
 public:
  std::string m_position;        // the edit
  int m_row = -1;
  platform::Window* m_owner = nullptr;  // the horizontal dimensions panel
  // One step: `steps` millimetres up (negative: down). False after its message when the edit
  // holds no whole number (nothing changes).
  bool OnStep(int steps);
};

// The dialog as the detail dialog of the panel's position cells (kind 8).
void InstallHorizontalDimensionCells();

class CVodorovneKotyForm : public CAnnotationListPanel<SKLADBA_KOTA_V> {
 public:
  CVodorovneKotyForm();

  bool OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam, std::intptr_t& result) override;
  void OnSetSizeForAll();
  void OnSetFlagForAll();

  // ---- the input row
  std::string m_from;            // 1089
  std::string m_to;              // 1090
  std::string m_position = "100";  // 1091
  std::string m_text;            // 1050
  std::string m_size = "N";      // 1092
  bool m_flag = false;           // 1051

 protected:
  bool BuildNewRecord(SKLADBA_KOTA_V& record) override;
  void ClearInputs() override;
  void AfterAdd() override;
  // The eye's station is the start station.
  int StationColumn() const override { return VODOROVNE_COL_FROM; }

 private:
  void PositionStepped(int millimetres, int row);
  double m_addedFrom = 0.0;
};
