// The two dialogs of the vertical dimensions: the level dialog ("Kóta na staničení: ...") that
// steps the upper and lower level of a dimension by a millimetre or snaps one of them to a line
// of the profile at the dimension's station, and the type picker ("Typ kóty") of the six kinds of
// dimension. Opened from a cell of the panel (row >= 0), the level dialog sends every step to the
// panel at once (UWM_VDIM_SET_UPPER, UWM_VDIM_SET_LOWER: the level in whole millimetres and the
// row), so the profile follows it; opened from the input row (row -1) it only edits its texts.
// Their windows are panels/annotations/gui/KotySDlgWnd; they run through DoModal.
#pragma once

#include <string>
#include <vector>

#include "platform/Window.h"

class CKotySPolohaDlg {
 public:
  // The lines a level snaps to, in the order of the two combos.
  static const std::vector<std::string>& SnapLines();

  std::string m_upper, m_lower;  // the levels' edits ("%.3f")
  double m_station = 0.0;
  int m_row = -1;                // the panel's row; -1: no messages
  int m_which = 0;               // opened for the upper (0) or the lower (1) level
  platform::Window* m_owner = nullptr;  // the vertical dimensions panel

  std::string Title() const;
  // One spin step of the upper (0) or lower (1) level: `steps` millimetres up (negative: down)
  // from the level rounded to the nearest millimetre. False after its message when the edit holds
  // no number (nothing changes).
  bool OnStep(int which, int steps);
  // A line of SnapLines chosen for a level: the edit shows that line's level at the station; a
  // line that has none there leaves it as it is.
  void OnSnap(int which, int line);
  // OK: both levels to the panel (from a row). False after its message when an edit holds no
  // number; the dialog stays.
  bool OnOK();
  // The level of a line of SnapLines at the station on the selected sewer; false where it has
  // none.
  bool ComputeSnapLevel(int line, double& level) const;

 private:
  std::string& Edit(int which) { return which == 0 ? m_upper : m_lower; }
  void Send(int which, long millimetres) const;
};

class CKotySTypDlg {
 public:
  static constexpr int kTypes = 6;
  int m_type = 0;                // 0..5
  platform::Window* m_owner = nullptr;  // the picker is centred on it
  void OnType(int type);
};

// A type as the picker opens it: the integer value of a text, 0 outside 0 to 5.
int DimensionTypeOf(const std::string& text);

// The two dialogs as the detail dialogs of the panel's level cells (kind 12) and type cells (13).
void InstallVerticalDimensionCells();
