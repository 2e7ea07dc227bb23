/*
 * Lists the setting-out coordinates of the network's records and writes points picked in the
 * site-plan program into them. FillList builds m_groups and the first row of each group; row
 * lookup, clicks and export take their entries from that snapshot. A click on the point cell
 * stores a request, hides the panels and messages the other program, whose answer comes back as a
 * window message with its fields in EapStrArray. OnSitePlanPoint then takes the request, checks
 * the three numbers, finds the record again and only then writes, so a refused answer leaves the
 * model as it was.
 */
#include "panels/annotations/OpravaXyzForm.h"

#include <cmath>

#include "app/Messages.h"
#include "app/PanelFramework.h"
#include "app/Xls.h"
#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"

namespace {

// A coordinate's cell: empty when not entered.
std::string CoordinateText(double value) { return value == 0.0 ? std::string() : platform::StrFormat("%.3f", value); }

// Keeps the rule of CoordinateText that 0.0 means not entered, but passes the number itself,
// without rounding to three decimals.
ExportCell CoordinateCell(double value) { return value == 0.0 ? ExportCell{} : ExportCell{value}; }

// The index of the record a request was for in its list: still at its index with its station, or
// the one record of the list at that station after the list changed; -1 when there is none.
template <class R>
int FindRequested(const ListRef<R>& list, const XyzPointRequest& request) {
  if (!list) return -1;
  // Stations are compared exactly, as the request holds a copy of the listed value. The old index
  // is tried first, so a record that has not moved is found even when another one shares its
  // station.
  if (ValidIndex(request.index, list->size()) && (*list)[static_cast<std::size_t>(request.index)].station == request.station)
    return request.index;
  // Example: a request for index 2 at 15.0, after a record was inserted before it, finds another
  // station at 2 and the searched one at 3.
  int found = -1;
  for (std::size_t i = 0; i < list->size(); ++i) {
    if ((*list)[i].station != request.station) continue;
    if (found >= 0) return -1;  // two records there: which one was asked for cannot be told
    found = static_cast<int>(i);
  }
  return found;
}

// The first value goes into y and the second into x, so callers pass the answer's fields in the
// order they came.
template <class R>
void SetCoordinates(R& record, double first, double second, double height) {
  record.y = first;
  record.x = second;
  record.z = height;
}

}  // namespace

PanelPlacement* COpravaXYZForm::Placement() {
  m_placement.rect = theApp.m_windowState.m_rectOpravaXyz;
  return &m_placement;
}

bool COpravaXYZForm::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                               std::intptr_t& result) {
  result = 0;
  switch (message) {
    case UWM_SITEPLAN_POINT_READY: OnSitePlanPoint(); return true;
    // The panel lists every sewer: a station of the profile names no row of it.
    case UWM_SELECT_STATION_ROW: return true;
    default: return CObjectPanel::OnMessage(message, wParam, lParam, result);
  }
}

// ---------------------------------------------------------------- the list

void COpravaXYZForm::FillList() {
  theApp.BuildXyzCheckList(m_groups);
  m_groupRows.clear();
  int rows = 0;
  for (const auto& group : m_groups) {
    // A running sum of the group sizes: groups of 3, 0 and 2 entries start at rows 0, 3 and 3,
    // with 5 rows in all. It must be complete before FillRows, which reads its first row from
    // here.
    m_groupRows.push_back(rows);
    rows += static_cast<int>(group.entries.size());
  }
  m_host->SetRowCount(rows);
  for (const auto& group : m_groups) FillRows(theApp.m_sewers[static_cast<std::size_t>(group.sewer)], group.sewer);
}

// The sewer index also picks the group, so m_groups must hold one group per sewer in model order.
// The texts come from the group, hence the unnamed first parameter.
void COpravaXYZForm::FillRows(const SKLADBA_STOKY_SCHEMA&, int sewerIndex) {
  if (!ValidIndex(sewerIndex, m_groups.size())) return;
  const auto& group = m_groups[static_cast<std::size_t>(sewerIndex)];
  const std::string name = platform::FixedTextUtf8(group.name);
  CListCtrl& list = List();
  int row = m_groupRows[static_cast<std::size_t>(sewerIndex)];
  for (const auto& e : group.entries) {
    // The order must follow OpravaXyzColumn, as the position in the array is the column number.
    const std::string cells[XYZ_COLUMN_COUNT] = {
        name, platform::FixedTextUtf8(e.kindText), platform::FixedTextUtf8(e.name), platform::StrFormat("%.3f", e.station),
        CoordinateText(e.x), CoordinateText(e.y), CoordinateText(e.z), platform::FixedTextUtf8(e.mark), "[bod]",
        platform::StrFormat("%d", group.sewer), platform::StrFormat("%d", e.index), platform::StrFormat("%d", e.kind)};
    for (int c = 0; c < XYZ_COLUMN_COUNT; ++c) list.SetItemText(row, c, cells[c]);
    ++row;
  }
}

const SKLADBA_STOKY_OPRAVA_XYZ* COpravaXYZForm::EntryOfRow(int row, int& sewer) const {
  // Searched from the last group, because an empty group shares its first row with the next one.
  // With starts 0, 3, 3 and sizes 3, 0, 2, row 3 gives the third group and k = 0; from the front,
  // the empty second group would be met first. A negative row matches no group, and a row past the
  // end fails the index check.
  for (std::size_t g = m_groups.size(); g-- > 0;) {
    if (row < m_groupRows[g]) continue;
    const auto& entries = m_groups[g].entries;
    const int k = row - m_groupRows[g];
    if (!ValidIndex(k, entries.size())) return nullptr;
    sewer = m_groups[g].sewer;
    return &entries[static_cast<std::size_t>(k)];
  }
  return nullptr;
}

// ---------------------------------------------------------------- the point request

void COpravaXYZForm::OnCellClick(int row, int column) {
  if (column != XYZ_COL_POINT) return;
  int sewer = -1;
  const SKLADBA_STOKY_OPRAVA_XYZ* entry = EntryOfRow(row, sewer);
  if (!entry || !ValidIndex(sewer, theApp.m_sewers.size())) return;
  platform::Window* sitePlan = theApp.StartSitePlanProgram();
  if (!sitePlan) return;
  // Held by value, because the entry belongs to m_groups, which FillList rebuilds.
  m_request = XyzPointRequest{sewer, platform::FixedTextUtf8(theApp.m_sewers[static_cast<std::size_t>(sewer)].name),
                              entry->kind, entry->index, entry->station};
  theApp.m_pointRequester = Self();
  // The site-plan program is usable with the panels out of its way (once for requests that
  // follow one another before the answer).
  if (!m_panelsHidden) {
    theApp.ShowAllPanels(false);
    m_panelsHidden = true;
  }
  // Sent last, so that an answer arriving during the call already finds the request, the requester
  // and the hidden state in place.
  platform::SendMessage(sitePlan, UWM_SITEPLAN_GET_POINT, 0, 80);
}

void COpravaXYZForm::RestoreHiddenPanels() {
  if (!m_panelsHidden) return;
  // Cleared before the panels are shown, so a nested call returns at once.
  m_panelsHidden = false;
  theApp.ShowAllPanels(true, Self());
}

void COpravaXYZForm::OnSitePlanPoint() {
  if (m_panelsHidden) RestoreHiddenPanels();
  else if (platform::IsWindow(Self())) Self()->BringToTop();
  const std::optional<XyzPointRequest> request = m_request;
  // Taken before the checks below, so a refused answer uses up the request too and a repeated one
  // finds nothing to write to.
  m_request.reset();
  // An answer nobody asked for, or one without a field, changes nothing.
  if (!request || EapStrArray.empty() || platform::Trim(EapStrArray[0]).empty()) return;
  double c[3] = {};
  for (std::size_t i = 0; i < 3; ++i) {
    // A blank first field has already ended the method silently; a missing, blank or non-numeric
    // field here gives the message. Nothing is written until all three are parsed.
    if (i < EapStrArray.size() && !platform::Trim(EapStrArray[i]).empty() && ParseTypedNumber(EapStrArray[i], c[i]))
      continue;
    platform::MessageBox("Bod z programu Darsen 8 nemá tři číselné souřadnice.\nSouřadnice nebyly zapsány.");
    return;
  }

  // Both index and name must agree. A sewer that was moved or renamed meanwhile counts as gone; it
  // is not searched for by name.
  const bool sewerThere = ValidIndex(request->sewer, theApp.m_sewers.size()) &&
                          platform::FixedTextUtf8(theApp.m_sewers[static_cast<std::size_t>(request->sewer)].name) ==
                              request->sewerName;
  SKLADBA_STOKY_SCHEMA* sewer = sewerThere ? &theApp.m_sewers[static_cast<std::size_t>(request->sewer)] : nullptr;
  int index = -1;
  if (sewer) {
    switch (request->kind) {
      case XYZ_KIND_POINT: index = FindRequested(sewer->points, *request); break;
      case XYZ_KIND_ROUTE: index = FindRequested(sewer->route, *request); break;
      case XYZ_KIND_CROSSING: index = FindRequested(sewer->crossings, *request); break;
      default: break;
    }
  }
  if (index < 0) {
    platform::MessageBox(platform::StrFormat(
        "Záznam, pro který byl bod vyžádán (stoka %s, staničení %.3f), již v síti není.\nSouřadnice nebyly zapsány.",
        request->sewerName.c_str(), request->station));
    return;
  }
  const auto at = static_cast<std::size_t>(index);
  switch (request->kind) {
    case XYZ_KIND_ROUTE: SetCoordinates((*sewer->route)[at], c[0], c[1], c[2]); break;
    case XYZ_KIND_CROSSING: SetCoordinates((*sewer->crossings)[at], c[0], c[1], c[2]); break;
    // Only a point gets here, since an unknown kind left the index at -1. Route points and
    // crossings take the coordinates alone, while a point passes them on to its route and to the
    // other sewers.
    default:
      SetCoordinates((*sewer->points)[at], c[0], c[1], c[2]);
      if (sewer->route) SetRouteXyzAtStation(*sewer->route, (*sewer->points)[at].station, c[0], c[1], c[2]);
      PropagateXyzToSharedObjects(request->sewer, index, c[0], c[1], c[2]);
      break;
  }
  ModelChanged(nullptr);
}

void COpravaXYZForm::SetRouteXyzAtStation(CArray<SKLADBA_TRASA>& route, double station, double first, double second,
                                          double height) {
  for (auto& r : route)
    if (std::fabs(r.station - station) < 0.001) {
      SetCoordinates(r, first, second, height);
      return;
    }
}

void COpravaXYZForm::PropagateXyzToSharedObjects(int sewer, int point, double first, double second, double height) {
  CZelvarApp::ManholeDependencyLists lists;
  CZelvarApp::BuildManholeDependencyLists(theApp.m_sewers, lists, sewer);
  for (const auto& list : lists) {
    // Only a list headed by the changed point concerns it. The loop below starts at 1 because the
    // caller has already written the head.
    if (list.empty() || list[0].point != point || list[0].sewer != sewer) continue;
    for (std::size_t k = 1; k < list.size(); ++k) {
      SKLADBA_SACHTA* p = ModelPoint(list[k].sewer, list[k].point);
      if (!p) continue;
      SetCoordinates(*p, first, second, height);
      auto& route = theApp.m_sewers[static_cast<std::size_t>(list[k].sewer)].route;
      // Uses the station of this sewer's own point: a manhole at 120.0 in one sewer may stand at
      // 0.0 in another.
      if (route) SetRouteXyzAtStation(*route, p->station, first, second, height);
    }
  }
  // The loops above have no early return, so the lists are released on every normal path; keep it
  // so.
  CZelvarApp::FreeManholeDependencyLists(lists);
}

// ---------------------------------------------------------------- export

std::vector<std::string> COpravaXYZForm::ExportHeader() {
  std::vector<std::string> header;
  // Seven headings for the seven cells of a row in ExportRows; the two must change together.
  for (std::size_t line = 130; line <= 136; ++line) header.push_back(LegendLine(line));
  return header;
}

// Works from the groups of the last FillList, not from the model, and leaves out the mark and the
// index columns.
std::vector<ExportRow> COpravaXYZForm::ExportRows() const {
  std::vector<ExportRow> rows;
  for (const auto& group : m_groups)
    for (const auto& e : group.entries)
      rows.push_back({platform::FixedTextUtf8(group.name), platform::FixedTextUtf8(e.kindText), platform::FixedTextUtf8(e.name),
                      e.station, CoordinateCell(e.x), CoordinateCell(e.y), CoordinateCell(e.z)});
  return rows;
}

void COpravaXYZForm::OnExportXls() {
  RunExport([this](CXls& file, bool biff) { WritePanelTable(file, biff, ExportHeader(), ExportRows()); });
}
