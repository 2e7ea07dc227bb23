/*
 * Runs the two position pickers modally and hands back the number chosen, a click being clamped to
 * the buttons its picker has. The caller's variable is written after an OK, so a cancel leaves it
 * unchanged. The cell editors reach the same functions through theApp's table of detail dialogs,
 * indexed by the cell's kind.
 */
#include "panels/annotations/PositionPickers.h"

#include <algorithm>

#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"

void CKotyDlg::OnPosition(int position) { m_position = std::clamp(position, 0, kCount - 1); }

void CKotaKalojemuDlg::OnPosition(int position) { m_position = std::clamp(position, 0, kCount - 1); }

bool PickConnectionLevelPosition(int& position) {
  CKotyDlg dlg;
  // A stored value outside the picker's buttons marks none of them.
  dlg.m_position = position;
  if (!DoModal(dlg)) return false;
  position = dlg.m_position;
  return true;
}

bool PickDimensionPosition(int& position, platform::Window* owner) {
  CKotaKalojemuDlg dlg;
  dlg.m_position = position;
  dlg.m_owner = owner;
  if (!DoModal(dlg)) return false;
  position = dlg.m_position;
  return true;
}

void InstallPositionPickerCells() {
  theApp.m_cellDetailDialogs[6] = [](CellDetailIo& io) { return PickConnectionLevelPosition(io.position); };
  const auto kotaKalojemu = [](CellDetailIo& io) { return PickDimensionPosition(io.position, io.owner); };
  theApp.m_cellDetailDialogs[10] = kotaKalojemu;
  theApp.m_cellDetailDialogs[14] = kotaKalojemu;
}
