// The two pickers of where a dimension of an object is drawn in the profile, each a small modal
// dialog of position buttons that ends as soon as one is clicked: "Poloha kóty" with four
// positions and "Přidat kótu do svislého popisu" (CKotyDlg, the inflow level of a house
// connection), and "Poloha kóty" with twelve positions and "Nekótovat" (CKotaKalojemuDlg, the
// sump level and the elevation of a manhole, the angle label of a sewer). They only return a
// number; the caller stores it. Their windows are panels/annotations/gui/PositionPickersDlg.
#pragma once

#include "platform/Window.h"

class CKotyDlg {
 public:
  static constexpr int kCount = 5;  // 0 to 3 the four positions, 4 "Přidat kótu do svislého popisu"
  int m_position = 0;
  // A position button clicked: it becomes the position (the dialog then ends with OK).
  void OnPosition(int position);
};

class CKotaKalojemuDlg {
 public:
  static constexpr int kCount = 13;  // 0 "Nekótovat", 1 to 12 the twelve positions
  // The position marked at the opening; -1 or any value outside 0 to 12 marks none.
  int m_position = -1;
  platform::Window* m_owner = nullptr;  // the window the dialog is centred on
  void OnPosition(int position);
  bool IsMarked(int position) const { return position == m_position; }
};

// The pickers run modally with the current position marked: the position picked; false when
// cancelled (the position left as it was). The second is centred on `owner`.
bool PickConnectionLevelPosition(int& position);
bool PickDimensionPosition(int& position, platform::Window* owner);

// The pickers as the detail dialogs of the cells' "..." editors: kind 6 (house connections),
// kind 10 (manholes, opened with no position marked) and kind 14 (sewers). Installed once by
// the program; the dialogs themselves run through their ModalRunner.
void InstallPositionPickerCells();
