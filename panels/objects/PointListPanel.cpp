/*
 * Fills a list with the points a panel accepts through Lists, and keeps each row's point index in
 * m_rowPoints so that a later click or edit finds its way back to the model. Changes come by cell,
 * by stretch or for all listed points, and each ends in a single ModelChanged after the last
 * write. Row indices are checked again at each use, since the model can change after a fill.
 * MovePointToStationPlace stands apart and keeps links and selection right when a point changes
 * its place.
 */
#include "panels/objects/PointListPanel.h"

#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "tools/OdSachtyKSachte.h"

const std::vector<std::string> CPointListPanel::kFlagItems = {"X", ""};

void CPointListPanel::SetHost(PointPanelHost* host) {
  m_pointHost = host;
  CObjectPanel::SetHost(host);
}

int CPointListPanel::PointOfRow(int row) const { return PointOfListRow(m_rowPoints, row); }

void CPointListPanel::FillRows(const SKLADBA_STOKY_SCHEMA& sewer, int sewerIndex) {
  if (!StartPointRows(sewer, [this](const SKLADBA_SACHTA& p) { return Lists(p); }, m_rowPoints)) return;
  CListCtrl& list = List();
  for (std::size_t r = 0; r < m_rowPoints.size(); ++r) {
    const auto texts = RowTexts(sewer, sewerIndex, m_rowPoints[r]);
    for (std::size_t c = 0; c < texts.size(); ++c) list.SetItemText(static_cast<int>(r), static_cast<int>(c), texts[c]);
  }
}

// The sewer is a local copy, but its points are reached through a pointer, so the result is the
// model's own record and writing to it changes the model. It holds only until the point list is
// changed.
SKLADBA_SACHTA* CPointListPanel::RowPoint(int row, int* sewerIndex) {
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewer(sewer, s) || !sewer.points) return nullptr;
  const int point = PointOfRow(row);
  if (point < 0 || static_cast<std::size_t>(point) >= sewer.points->size()) return nullptr;
  SKLADBA_SACHTA& p = (*sewer.points)[static_cast<std::size_t>(point)];
  // The row must still stand for a point the panel lists.
  if (!Lists(p)) return nullptr;
  if (sewerIndex) *sewerIndex = s;
  return &p;
}

bool CPointListPanel::CellUnchanged(int row, int column) const {
  return row >= 0 && row < List().GetItemCount() && List().GetItemText(row, column) == theApp.m_editText;
}

// The controls are read first because `change` may use the panel's members, which would otherwise
// hold old values.
bool CPointListPanel::ForAllListed(const std::function<void(SKLADBA_SACHTA&)>& change) {
  if (!m_host || !m_host->UpdateData(true)) return false;
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewer(sewer, s) || !sewer.points) return false;
  for (auto& p : *sewer.points)
    if (Lists(p)) change(p);
  ModelChanged(nullptr);
  return true;
}

bool CPointListPanel::ChooseRange(double& from, double& to) {
  if (!m_host) return false;
  COdSachtyKSachte range;
  range.m_centre = Self();
  m_host->ShowFrame(false);
  const bool ok = DoModal(range);
  m_host->ShowFrame(true);
  // The controls are read only after the dialog was confirmed, so a cancelled choice leaves the
  // panel's members alone.
  if (!ok || !m_host->UpdateData(true)) return false;
  // The dialog's texts are its own "%.3f"; a stretch that was not chosen changes nothing.
  return platform::ParseDouble(platform::CommaToPoint(range.m_fromStation), from) &&
         platform::ParseDouble(platform::CommaToPoint(range.m_toStation), to);
}

// With points at 10, 20 and 30 and the stretch 10 to 30, the points at 20 and 30 change; the one
// at 10 does not, as its reach ends where the stretch begins.
bool CPointListPanel::ForRange(const std::function<void(SKLADBA_SACHTA&)>& change, const std::function<bool()>& prepare) {
  double from = 0.0, to = 0.0;
  if (!ChooseRange(from, to)) return false;
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewer(sewer, s) || !sewer.points) return false;
  // Runs before the first point is touched, so a refusal here leaves the model unchanged and makes
  // no undo step.
  if (prepare && !prepare()) return false;
  for (auto& p : *sewer.points)
    if (Lists(p) && InRange(p, from, to)) change(p);
  ModelChanged(nullptr);
  return true;
}

bool CPointListPanel::CommitPointCell(int row, int column,
                                      const std::function<bool(SKLADBA_SACHTA&, std::string& shown)>& change) {
  if (CellUnchanged(row, column)) return false;
  SKLADBA_SACHTA* point = RowPoint(row);
  if (!point) return false;
  // `change` works on a copy, so one that refuses halfway leaves the model's record whole. `shown`
  // starts as the typed text and may be replaced by a normalised form.
  SKLADBA_SACHTA edited = *point;
  std::string shown = theApp.m_editText;
  if (!change(edited, shown)) return false;
  *point = edited;
  List().SetItemText(row, column, shown);
  ModelChanged(Self());
  return true;
}

int MovePointToStationPlace(int sewerIndex, int point) {
  if (sewerIndex < 0 || static_cast<std::size_t>(sewerIndex) >= theApp.m_sewers.size()) return point;
  auto& sewer = theApp.m_sewers[static_cast<std::size_t>(sewerIndex)];
  if (!sewer.points || point < 0 || static_cast<std::size_t>(point) >= sewer.points->size()) return point;
  auto& points = *sewer.points;
  // Copied by value because the erase below would leave a reference pointing at another point.
  const SKLADBA_SACHTA moved = points[static_cast<std::size_t>(point)];
  if (moved.station == kNoStation) return point;
  points.erase(points.begin() + point);
  // After the last point with an entered station below it; points without one keep their places.
  std::size_t place = 0;
  // The place is counted in the list without the moved point. Stations 0, 10, 20, 30 with the
  // second changed to 25 leave 0, 20, 30, so place is 2 and the result 0, 20, 25, 30. A point with
  // an equal station does not count as below.
  for (std::size_t i = 0; i < points.size(); ++i)
    if (points[i].station != kNoStation && points[i].station < moved.station) place = i + 1;
  points.insert(points.begin() + static_cast<std::ptrdiff_t>(place), moved);
  const int target = static_cast<int>(place);
  theApp.FixChildLinksAfterMove(point, target, sewerIndex);
  int& selected = sewer.selectedPoint;
  // The choice stays on the same point, not the same index. In a move from 1 to 2, a selected 2
  // becomes 1, as the points between the two places shift by one.
  if (selected == point) selected = target;
  else if (point < target && selected > point && selected <= target) --selected;
  else if (target < point && selected >= target && selected < point) ++selected;
  return target;
}
