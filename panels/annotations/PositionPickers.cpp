#include "panels/annotations/PositionPickers.h"

#include <algorithm>

#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"

void CKotyDlg::OnPosition(int position) { m_position = std::clamp(position, 0, kCount - 1); }

void CKotaKalojemuDlg::OnPosition(int position) { m_position = std::clamp(position, 0, kCount - 1); }

void InstallPositionPickerCells() {
  theApp.m_cellDetailDialogs[6] = [](CellDetailIo& io) {
    CKotyDlg dlg;
    // A stored value outside the picker's buttons marks none of them.
    dlg.m_position = io.position;
    if (!DoModal(dlg)) return false;
    io.position = dlg.m_position;
    return true;
  };
  const auto kotaKalojemu = [](CellDetailIo& io) {
    CKotaKalojemuDlg dlg;
    dlg.m_position = io.position;
    dlg.m_owner = io.owner;
    if (!DoModal(dlg)) return false;
    io.position = dlg.m_position;
    return true;
  };
  theApp.m_cellDetailDialogs[10] = kotaKalojemu;
  theApp.m_cellDetailDialogs[14] = kotaKalojemu;
}
