/*
 * Runs the elevation-mark picker modally, writes the caller's position only after a choice, and
 * installs that call for cell detail kinds 4 and 5.
 */
#include "panels/annotations/VzDlg.h"

#include <algorithm>

#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"

// Keeps the index within the nine buttons: 9 becomes 8.
void CVzDlg::OnPosition(int position) { m_position = std::clamp(position, 0, kCount - 1); }

bool PickElevationMarkPosition(int& position, platform::Window* owner) {
  CVzDlg picker;
  picker.m_position = position;
  picker.m_owner = owner;
  if (!DoModal(picker)) return false;
  position = picker.m_position;
  return true;
}

void InstallElevationMarkPickerCells() {
  const auto pick = [](CellDetailIo& io) { return PickElevationMarkPosition(io.position, io.owner); };
  theApp.m_cellDetailDialogs[4] = pick;
  theApp.m_cellDetailDialogs[5] = pick;
}
