// The tools below the route panel's list: the grade line at a constant depth, the vertical
// level mark of every row, the station search, and the frame brought back onto the screen.
#include <cmath>

#include "app/Messages.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "tools/NiveletaEkvidistantou.h"
#include "panels/objects/TrasaForm.h"
#include "platform/Format.h"

namespace {

// A decimal comma becomes a point before parsing, so "12,5" reads as 12.5.
double Number(const std::string& text) { return platform::AtoF(platform::CommaToPoint(text)); }

}  // namespace

// The frame is shown and the panels enabled again before the result is tested, so a cancelled
// dialog restores them too. All three numbers must be read successfully before any route point
// changes.
void CTrasaForm::OnGradeLineEquidistant() {
  if (!m_trasaHost) return;
  CNiveletaEkvidistantou dialog;
  m_trasaHost->ShowFrame(false);
  theApp.DisableAllPanels();
  const bool ok = m_trasaHost->RunGradeLineDialog(dialog);
  theApp.EnableAllPanels();
  m_trasaHost->ShowFrame(true);
  if (!ok) return;
  double from = 0.0, to = 0.0, depth = 0.0;
  if (!ReadTypedNumber(dialog.m_from, from, ranges::kStation) || !ReadTypedNumber(dialog.m_to, to, ranges::kStation) ||
      !ReadTypedNumber(dialog.m_depth, depth, ranges::kDepth))
    return;
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewer(sewer, s) || !sewer.route) return;
  // Changes go through this reference; the local sewer struct is not stored back here.
  auto& route = *sewer.route;
  const std::size_t n = route.size();
  const bool toHtu = dialog.m_targetLine == 0;
  bool inside = false;
  for (std::size_t i = 0; i < n; ++i) {
    // Work is done on a copy, written back only for stations within from..to, both ends included.
    // Points outside the range still pass through the switch, because a section opened before
    // `from` must count as open inside it.
    SKLADBA_TRASA r = route[i];
    const bool takes = from <= r.station && r.station <= to;
    switch (dialog.m_depthLine) {
      case 0:  // from the terrain
        // With terrain 250.00 and depth 1.50 the target becomes 248.50; a point whose terrain is
        // not above zero keeps its height.
        if (takes && r.terrain > 0.0) (toHtu ? r.htu : r.ut) = r.terrain - depth;
        if (takes && i == 0) (toHtu ? r.htuMark : r.utMark) = u'Z';
        if (takes && i == n - 1) (toHtu ? r.htuMark : r.utMark) = u'K';
        break;
      case 1:  // from HTU, inside its sections
        // The start mark is tested before the calculation and the end mark after it, so both end
        // points of a section are included.
        if (r.htuMark == u'Z') inside = true;
        if (takes && inside && r.htu > 0.0) {
          if (toHtu) {
            r.htu -= depth;
          } else {
            r.ut = r.htu - depth;
            // Copying the mark gives the UT section the same ends as the HTU section it is derived
            // from.
            r.utMark = r.htuMark;
          }
        }
        if (r.htuMark == u'K') inside = false;
        break;
      case 2:  // from UT, inside its sections
        if (r.utMark == u'Z') inside = true;
        if (takes && inside && r.ut > 0.0) {
          if (toHtu) {
            r.htu = r.ut - depth;
            r.htuMark = r.utMark;
          } else {
            r.ut -= depth;
          }
        }
        if (r.utMark == u'K') inside = false;
        break;
      default: break;
    }
    if (takes) route[i] = r;
  }
  ModelChanged(nullptr);
}

void CTrasaForm::OnSetAllRows() {
  // UpdateData brings the button's state into m_verticalLevel, which the loop reads.
  if (!m_host || !m_host->UpdateData(true)) return;
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewer(sewer, s) || !sewer.route) return;
  auto& route = *sewer.route;
  // vdimMark is inverted: 0 carries the mark, 1 suppresses it. Rows without a route point have
  // index -1 and are skipped.
  for (const auto& row : m_rows) {
    if (row.routeIndex < 0 || static_cast<std::size_t>(row.routeIndex) >= route.size()) continue;
    // Objects always carry the mark; route points take the button's state.
    route[static_cast<std::size_t>(row.routeIndex)].vdimMark = RowHasPoint(row) || m_verticalLevel ? 0 : 1;
  }
  if (theApp.m_pDocument) theApp.m_pDocument->SaveUndoStep();
  OnUpdate();
  if (platform::IsWindow(theApp.m_pView))
    platform::SendMessage(theApp.m_pView, UWM_VIEW_REBUILD, static_cast<std::uintptr_t>(-1), 0);
}

// Binary search, so rows must ascend by station. On a miss the bounds have crossed: `high` is the
// last row below the station, `low` the first above, and either may lie outside the list. With
// stations 0, 10, 30 and a search for 12, it ends with high = 1 and low = 2.
bool CTrasaForm::FindRowByStation(const CArray<SKLADBA_SLOUCENA_TRASA>& rows, double station, int& low, int& middle,
                                  int& high) {
  low = 0;
  high = static_cast<int>(rows.size()) - 1;
  middle = 0;
  while (low <= high) {
    middle = (low + high) / 2;
    const double m = rows[static_cast<std::size_t>(middle)].station;
    if (std::fabs(m - station) < 0.0001) return true;
    if (station > m) low = middle + 1;
    else high = middle - 1;
  }
  return false;
}

void CTrasaForm::OnFindStation() {
  if (!m_host) return;
  const double s = Number(m_searchText);
  SKLADBA_STOKY_SCHEMA sewer;
  int index = -1;
  if (!theApp.GetSelectedSewer(sewer, index)) return;
  CListCtrl& list = List();
  const auto stationOfRow = [&](int row) {
    // Zero stands in for a neighbour outside the list. Searching 50 past a last row at 30 compares
    // distances 50 and 20, and picks 30.
    if (row < 0 || row >= list.GetItemCount()) return 0.0;
    return Number(list.GetItemText(row, TRASA_COL_STATION));
  };
  int low = 0, middle = 0, high = 0;
  double target = 0.0;
  if (FindRowByStation(m_rows, s, low, middle, high)) {
    target = stationOfRow(middle);
  } else {
    const double lower = stationOfRow(high), upper = stationOfRow(low);
    // A tie goes to the lower row.
    target = std::fabs(upper - s) < std::fabs(s - lower) ? upper : lower;
  }
  ShowStationInView(target);
  theApp.m_selectStation = target;
  ListSelectRowByValue(list, TRASA_COL_STATION, target);
}

void CTrasaForm::OnSearchTextChanged() {
  OnFindStation();
  // Focus goes back to the search box so that typing can continue.
  if (m_host) m_host->SetControlFocus(IDC_TRASA_SEARCH);
}

void CTrasaForm::OnKeepFrameOnScreen() {
  if (!m_host) return;
  // A reference into the window state, so both assignments below update the remembered placement.
  RECT& stored = theApp.m_windowState.m_placeTrasa.rect;
  stored = m_host->FrameRect();
  if (!theApp.m_screenGeometry) return;
  const RECT screen = theApp.m_screenGeometry().virtualScreen;
  // Overhanging any one edge is enough to move the frame to the top left corner at 875 by 507.
  if (stored.left >= screen.left && stored.top >= screen.top && stored.right <= screen.right &&
      stored.bottom <= screen.bottom)
    return;
  stored = {screen.left, screen.top, screen.left + 875, screen.top + 507};
  m_host->MoveFrame(stored);
}
