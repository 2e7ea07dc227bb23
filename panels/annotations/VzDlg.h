// The elevation-mark picker ("Poloha výškopisné značky"): where the level of a label, a crossing
// or a tank's roof or floor is marked, one of eight pictures (positions 0 to 7) or the ninth
// button (8): "Přidat kótu do svislého popisu", or in the tank dialog "Nekreslit značku" (no
// mark). A click ends it with that position; the caller stores it. Its window is
// panels/annotations/gui/VzDlgWnd; it runs through DoModal.
#pragma once

#include "platform/Window.h"

class CVzDlg {
 public:
  static constexpr int kCount = 9;
  // The position checked at the opening; a value outside 0 to 8 checks none.
  int m_position = 0;
  platform::Window* m_owner = nullptr;  // the window the picker is centred on
  // The tank dialog's caption of the ninth button.
  bool m_alternativeCaption = false;

  void OnPosition(int position);
  const char* NinthCaption() const {
    return m_alternativeCaption ? "Nekreslit\nznačku" : "Přidat kótu do svislého popisu";
  }
};

// The picker run modally with `position` checked and centred on `owner`: the position picked;
// false when it was closed without a choice (the position left as it was).
bool PickElevationMarkPosition(int& position, platform::Window* owner);

// The picker as the detail dialog of the cells' "...": the mark of a label (kind 4) and of a
// crossing (kind 5).
void InstallElevationMarkPickerCells();
