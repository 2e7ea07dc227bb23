/*
 * Runs the common life of a list panel: it loads and places the window, fills the list from the
 * selected sewer, and takes cell edits back to the model. A click stores the cell in theApp and
 * opens an editor; the editor answers with a commit message, which leads to ApplyCellEdit of the
 * derived panel. m_cellApplied keeps one text from being applied twice, and m_moveOn tells whether
 * Enter may go on to the next cell. The helpers at the end change points of the model and keep the
 * indices that other sewers hold into them in step.
 */
#include "panels/objects/ObjectPanel.h"

#include <algorithm>
#include <numeric>

#include "app/Messages.h"
#include "app/Xls.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "panels/objects/PointListPanel.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"

const char* const kEyeHelpText =
    "Při zatlačeném přepínači oko <O>\nse bude zorné pole výkresu přesouvat\npo vložení nového řádku na vkládané "
    "staničení.\n\nPři stisknutí symbolického tlačítka <O>\nv posledním sloupci seznamu dojde\nk přesunu zorného "
    "pole výkresu na\nna staničení odpovídajícího řádku.";

platform::Window* CObjectPanel::Self() const { return m_host ? m_host->PanelWindow() : nullptr; }

CListCtrl& CObjectPanel::List() const { return m_host->List(); }

// ---------------------------------------------------------------- lifecycle

void CObjectPanel::OnInitialUpdate() {
  if (!m_host) return;
  // The block runs once, while the timers below are started on every call.
  if (m_firstInit) {
    m_firstInit = false;
    m_layoutReady = true;
    FillChoiceLists();
    PanelPlacement* placement = Placement();
    m_mode = placement ? placement->option : 0;
    // A stored option outside the known modes falls back to moving by rows.
    if (m_mode < PANEL_MOVE_BY_ROWS || m_mode > PANEL_MOVE_NONE) m_mode = PANEL_MOVE_BY_ROWS;
    LoadState();
    // The members go into the controls only after LoadState has set them.
    m_host->UpdateData(false);
    m_host->LayOut();
  }
  // Placing fires after 20 ms and filling after 200 ms, so the frame normally has its size before
  // the rows are built. Both timers stop themselves in OnTimer; the button timer repeats until
  // OnDestroy.
  m_host->SetTimer(kPanelTimerFill, 200);
  m_host->SetTimer(kPanelTimerPlace, 20);
  if (ButtonTimerPeriod() > 0) m_host->SetTimer(kPanelTimerButtons, ButtonTimerPeriod());
}

void CObjectPanel::OnTimer(int id) {
  if (!m_host) return;
  switch (id) {
    case kPanelTimerFill:
      m_host->KillTimer(kPanelTimerFill);
      OnUpdate();
      break;
    case kPanelTimerButtons:
      UpdateButtons();
      break;
    case kPanelTimerPlace: {
      m_host->KillTimer(kPanelTimerPlace);
      PanelPlacement* placement = Placement();
      // A stored rectangle counts only with a positive width and height; an all-zero one gives the
      // panel the place of a new frame.
      const bool stored = placement && placement->rect.right > placement->rect.left &&
                          placement->rect.bottom > placement->rect.top;
      RECT rect = stored ? placement->rect : m_host->FrameRect();
      m_host->FitFrameToForm(rect);
      if (stored) theApp.PlacePanelFrame(rect);
      else theApp.PlaceNewPanelFrame(rect);
      m_host->MoveFrame(rect);
      break;
    }
    default: break;
  }
}

void CObjectPanel::OnDestroy() {
  if (!m_host) return;
  // When a control holds something that cannot be read, neither the mode nor the state is saved,
  // and the earlier values remain.
  if (m_host->UpdateData(true)) {
    if (PanelPlacement* placement = Placement()) placement->option = m_mode;
    SaveState();
  }
  CloseOwnWindows();
  m_host->KillTimer(kPanelTimerButtons);
}

bool CObjectPanel::OnMessage(std::uint32_t message, std::uintptr_t, std::intptr_t, std::intptr_t& result) {
  result = 0;
  switch (message) {
    case UWM_REFRESH_PANEL: OnUpdate(); return true;
    case UWM_CELL_COMMIT: OnCellCommit(); return true;
    case UWM_CELL_COMMIT_NEXT: OnCellCommitNext(); return true;
    case UWM_SELECT_STATION_ROW: OnSelectStationRow(); return true;
    case UWM_CATALOGUE_SAVED: OnCatalogueSaved(); return true;
    default: return false;
  }
}

// ---------------------------------------------------------------- the list

void CObjectPanel::OnUpdate() {
  // The list is emptied before filling, so it stays empty when no sewer is selected. The current
  // row is restored by index, not by content: row 7 of a list that now has 5 rows becomes -1.
  if (!m_host) return;
  CListCtrl& list = List();
  const int current = list.GetCurrentRow();
  const int top = list.GetTopIndex();
  m_host->SetRowCount(0);
  FillList();
  const int count = list.GetItemCount();
  list.SetCurrentRow(current < count ? current : -1);
  list.Invalidate();
  // The same rows shown as before: the row `top` at the top (as far as the list allows).
  if (count >= 2 && top > 0) {
    const int page = std::max(1, list.GetCountPerPage());
    // The first call brings the last row of the old page into view, the second the old top row.
    // With top 10, a page of 5 and 30 rows, row 14 comes to the bottom and row 10 is at the top
    // again. With only 12 rows left, both calls are held to the last row at most.
    list.EnsureVisible(std::min(count - 1, top + page - 1));
    list.EnsureVisible(std::min(count - 1, top));
  }
}

void CObjectPanel::FillList() {
  SKLADBA_STOKY_SCHEMA sewer;
  int index = -1;
  if (theApp.GetSelectedSewer(sewer, index)) FillRows(sewer, index);
}

void CObjectPanel::OnListClick(int hitRow, int row, int column) {
  if (!m_host) return;
  CListCtrl& list = List();
  list.SetCurrentRow(hitRow);
  list.Invalidate();
  // The cell is stored before the checks, so a click outside the rows also replaces the previous
  // edit cell and a later commit cannot land there.
  SetEditCell(row, column);
  SKLADBA_STOKY_SCHEMA sewer;
  int index = -1;
  if (ClickNeedsSelectedSewer() && !theApp.GetSelectedSewer(sewer, index)) return;
  if (row < 0 || column < 0 || row >= list.GetItemCount()) return;
  OnCellClick(row, column);
}

void CObjectPanel::OnSelectStationRow() {
  if (!m_host) return;
  ListSelectRowByValue(List(), StationColumn(), theApp.m_selectStation);
}

void CObjectPanel::ShowRowInView(int row) {
  if (!m_host || row < 0 || row >= List().GetItemCount()) return;
  // The station is read from the text of the row, so the view goes to the value as shown in the
  // list.
  ShowStationInView(platform::AtoF(platform::CommaToPoint(List().GetItemText(row, StationColumn()))));
}

bool CObjectPanel::RunExport(const std::function<void(CXls& file, bool biff)>& write) {
  const std::string folder = platform::FixedTextUtf8(theApp.m_programParams.m_projectFolder);
  return CXls::RunExport(folder, Self(), write);
}

void CObjectPanel::OnEyeHelp() { platform::MessageBox(kEyeHelpText, "Informace", platform::MB_OK | platform::MB_ICONINFORMATION); }

// ---------------------------------------------------------------- editing

void CObjectPanel::SetEditCell(int row, int column) {
  theApp.m_editList = m_host ? &m_host->List() : nullptr;
  theApp.m_editOwner = Self();
  theApp.m_editRow = row;
  theApp.m_editColumn = column;
  theApp.m_editWideDrop = 0;
  // A new edit cell has nothing applied yet; without this reset its first commit would be dropped.
  m_cellApplied = false;
}

// The row and column in theApp stay as they are, so the editor opens on the same cell again.
void CObjectPanel::ReshowEditor(int editorKind) {
  theApp.m_editList = m_host ? &m_host->List() : nullptr;
  theApp.m_editOwner = Self();
  // The text typed again on this cell is applied again.
  m_cellApplied = false;
  theApp.ShowInPlaceEditor(editorKind);
}

// The result is false in every case, so a reader can end with "|| RefuseCell()": the editor
// reopens only when the reading failed, and the caller sees the failure.
bool CObjectPanel::RefuseCell(int editorKind) {
  m_moveOn = false;
  ReshowEditor(editorKind);
  return false;
}

bool CObjectPanel::CellNumber(const std::string& text, double& value, const platform::NumberRange& range,
                              double whenEmpty) {
  return ReadTypedNumber(text, value, range, whenEmpty) || RefuseCell();
}

bool CObjectPanel::CellInteger(const std::string& text, int& value, const platform::NumberRange& range,
                               int whenEmpty) {
  return ReadTypedInteger(text, value, range, whenEmpty) || RefuseCell();
}

bool CObjectPanel::CellLeadingInteger(const std::string& text, int& value, const platform::NumberRange& range,
                                      int whenEmpty) {
  return ReadLeadingInteger(text, value, range, whenEmpty) || RefuseCell();
}

void CObjectPanel::OnCellCommit() {
  if (m_cellApplied) return;
  // Set before the call, because a refusal inside ApplyCellEdit clears the flag again through
  // ReshowEditor. Set afterwards, it would stay true and the corrected text would be ignored.
  m_cellApplied = true;
  ApplyCellEdit(theApp.m_editRow, theApp.m_editColumn);
}

void CObjectPanel::OnCellCommitNext() {
  // The commit on the focus loss may have applied the text already; the editors of this
  // program send only this message on Enter.
  if (!m_cellApplied) ApplyCellEdit(theApp.m_editRow, theApp.m_editColumn);
  m_cellApplied = false;
  // A refused text has cleared m_moveOn, so the edit stays on its cell.
  if (m_mode == PANEL_MOVE_NONE || !m_moveOn) return;
  EditNextCell(theApp.m_editRow, theApp.m_editColumn);
}

void CObjectPanel::EditNextCell(int row, int column) {
  const int moveMode = m_mode == PANEL_MOVE_BY_ROWS ? MOVE_BY_ROWS : m_mode == PANEL_MOVE_BY_COLUMNS ? MOVE_BY_COLUMNS : MOVE_NONE;
  const auto next = NextCell(moveMode, {row, column}, List().GetItemCount(), EditableColumns());
  if (!next) return;
  // The next cell must be in theApp before OnCellClick, which opens the editor at that place just
  // as a mouse click does.
  SetEditCell(next->row, next->column);
  theApp.m_editContinue = true;
  OnCellClick(next->row, next->column);
}

// ---------------------------------------------------------------- helpers

bool CObjectPanel::StartPointRows(const SKLADBA_STOKY_SCHEMA& sewer,
                                  const std::function<bool(const SKLADBA_SACHTA&)>& listed, std::vector<int>& rowPoints) {
  // rowPoints maps a row to its point index: with points manhole, tank, manhole, tank and a filter
  // for tanks it becomes {1, 3}. The row count is set to match even when nothing is listed; false
  // means the sewer has no point array.
  rowPoints.clear();
  if (!sewer.points) return false;
  const auto& points = *sewer.points;
  for (std::size_t k = 0; k < points.size(); ++k)
    if (listed(points[k])) rowPoints.push_back(static_cast<int>(k));
  m_host->SetRowCount(static_cast<int>(rowPoints.size()));
  return true;
}

void CObjectPanel::ModelChanged(platform::Window* sender) { CZelvarDoc::ModelChanged(sender); }

void CObjectPanel::ShowStationInView(double station) {
  // The message carries no parameters, so the station has to be stored before it is sent.
  theApp.m_showStation = station;
  if (platform::IsWindow(theApp.m_pView)) platform::SendMessage(theApp.m_pView, UWM_VIEW_SHOW_STATION, 0, 0);
}

// For use after a point was inserted at `position`. An insert at 2 turns a link to point 2 into 3
// and leaves a link to 1 alone, so each sewer stays attached to the same point.
void CObjectPanel::LinksAfterInsert(int sewerIndex, int position) {
  if (!ValidIndex(sewerIndex, theApp.m_sewers.size())) return;
  for (auto& record : theApp.m_sewers)
    if (record.parentSewer == sewerIndex && record.parentPoint >= position) ++record.parentPoint;
  auto& own = theApp.m_sewers[static_cast<std::size_t>(sewerIndex)];
  if (own.selectedPoint >= position) ++own.selectedPoint;
}

// The counterpart for a removed point: after removing point 3, a link to point 5 becomes 4.
// RemovePointOfRow refuses a point that a sewer hangs on, so there no parent link names the
// removed point itself.
void CObjectPanel::LinksAfterRemoval(int sewerIndex, int point) {
  if (!ValidIndex(sewerIndex, theApp.m_sewers.size())) return;
  auto& own = theApp.m_sewers[static_cast<std::size_t>(sewerIndex)];
  if (own.selectedPoint >= point) --own.selectedPoint;
  for (auto& record : theApp.m_sewers)
    if (record.parentSewer == sewerIndex && record.parentPoint >= point) --record.parentPoint;
}

void CObjectPanel::SortPointsKeepingLinks(int sewerIndex) {
  if (!ValidIndex(sewerIndex, theApp.m_sewers.size())) return;
  auto& sewer = theApp.m_sewers[static_cast<std::size_t>(sewerIndex)];
  if (!sewer.points) return;
  auto& points = *sewer.points;
  std::vector<int> order(points.size());
  std::iota(order.begin(), order.end(), 0);
  // The sort works on indices and is stable, so points with equal stations keep their order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return points[static_cast<std::size_t>(a)].station < points[static_cast<std::size_t>(b)].station;
  });
  bool moved = false;
  std::vector<int> newIndex(points.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    // newIndex is the inverse of order, from old place to new. Stations 10, 20, 0 give order {2,
    // 0, 1} and newIndex {1, 2, 0}: a link to point 0 must now say 1.
    newIndex[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
    moved = moved || order[i] != static_cast<int>(i);
  }
  // With the order unchanged, the array is not replaced and the links need no change.
  if (!moved) return;
  CArray<SKLADBA_SACHTA> sorted;
  sorted.reserve(points.size());
  for (int k : order) sorted.push_back(points[static_cast<std::size_t>(k)]);
  points = std::move(sorted);
  // Each link is translated once from its old index, and one outside the array is left as it is.
  for (auto& record : theApp.m_sewers)
    if (record.parentSewer == sewerIndex && ValidIndex(record.parentPoint, newIndex.size()))
      record.parentPoint = newIndex[static_cast<std::size_t>(record.parentPoint)];
  if (ValidIndex(sewer.selectedPoint, newIndex.size()))
    sewer.selectedPoint = newIndex[static_cast<std::size_t>(sewer.selectedPoint)];
}

// ---------------------------------------------------------------- points of the model

SKLADBA_SACHTA* CObjectPanel::ModelPoint(int sewerIndex, int point) {
  if (!ValidIndex(sewerIndex, theApp.m_sewers.size())) return nullptr;
  auto& sewer = theApp.m_sewers[static_cast<std::size_t>(sewerIndex)];
  if (!sewer.points || !ValidIndex(point, sewer.points->size())) return nullptr;
  return &(*sewer.points)[static_cast<std::size_t>(point)];
}

// Only the first point of a sewer can sit on a parent's point, and sewer 0 is not looked up at
// all. The two indices are meaningful only when the result is not null.
SKLADBA_SACHTA* CObjectPanel::JunctionParent(int sewerIndex, int point, int& parentSewer, int& parentPoint) {
  if (point != 0 || sewerIndex == 0 ||
      !CZelvarApp::GetParentLinks(theApp.m_sewers, sewerIndex, parentSewer, parentPoint))
    return nullptr;
  return ModelPoint(parentSewer, parentPoint);
}

std::vector<SKLADBA_SACHTA*> CObjectPanel::SharedPoints(int sewerIndex, int point) {
  CArray<SKLADBA_ZAVISLOST> sharing;
  CZelvarApp::CollectSewersAtManhole(theApp.m_sewers, point, sewerIndex, sharing);
  std::vector<SKLADBA_SACHTA*> out;
  // A link of the list that names no point of the model is passed over.
  for (const auto& z : sharing)
    if (SKLADBA_SACHTA* p = ModelPoint(z.sewer, z.point)) out.push_back(p);
  return out;
}

// Relies on the points being in ascending order of station. With stations 0, 20 and 50, a new 35
// gets position 2, 20 gets position 1 with `taken` set, and 60 gets 3, the end. A point without a
// station met before the place is found breaks that order, so the search ends with a message and
// false.
bool CObjectPanel::FindInsertPlace(const CArray<SKLADBA_SACHTA>& points, double station, std::size_t& position,
                                   bool& taken) {
  position = points.size();
  taken = false;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const SKLADBA_SACHTA& q = points[i];
    if (q.station == kNoStation) {
      const char* word = q.kind == KIND_TANK ? "nádrži" : q.kind == KIND_CONNECTION ? "přípojce" : "šachtě";
      platform::MessageBox(platform::StrFormat("Na %s %s není zadané staničení.\nProgram nemůže při vkládání pokračovat.",
                                               word, platform::FixedTextUtf8(q.name).c_str()));
      return false;
    }
    if (q.station == station) {
      taken = true;
      position = i;
      return true;
    }
    if (q.station > station) {
      position = i;
      return true;
    }
  }
  return true;
}

// `refusal` is a format with two texts, the typed station and then the point's name. A blank cell
// gives kNoStation and an empty `shown`.
bool CObjectPanel::ReadStationCell(const std::string& text, int point, const char* refusal, double& station,
                                   std::string& shown) {
  if (platform::Trim(text).empty()) {
    station = kNoStation;
    shown.clear();
    return true;
  }
  // CellNumber has already reopened the editor on failure.
  if (!CellNumber(text, station, ranges::kStation)) return false;
  if (!theApp.IsPointStationFree(point, station)) {
    SKLADBA_STOKY_SCHEMA sewer;
    int s = -1;
    const SKLADBA_SACHTA* p = theApp.GetSelectedSewerQuiet(sewer, s) ? ModelPoint(s, point) : nullptr;
    platform::MessageBox(
        platform::StrFormat(refusal, text.c_str(), p ? platform::FixedTextUtf8(p->name).c_str() : ""));
    return RefuseCell();
  }
  shown = platform::StrFormat("%.3f", station);
  // The station is read back from its shown text, so the model holds what the list displays:
  // 12.3456 becomes 12.346.
  station = platform::AtoF(shown);
  return true;
}

void CObjectPanel::StationEntered(int sewerIndex, int point, const std::vector<int>& rowPoints) {
  const int now = MovePointToStationPlace(sewerIndex, point);
  ModelChanged(nullptr);
  // rowPoints is a reference read only after ModelChanged, so rows refilled meanwhile are searched
  // in their new order. A point that is not listed leaves the edit row alone.
  const auto at = std::find(rowPoints.begin(), rowPoints.end(), now);
  if (at == rowPoints.end()) return;
  const int row = static_cast<int>(at - rowPoints.begin());
  // The edit row follows the moved point, so Enter goes on from its new row and not from the one
  // it left.
  theApp.m_editRow = row;
  List().SetCurrentRow(row);
  List().EnsureVisible(row);
}

void CObjectPanel::RemovePointOfRow(int sewerIndex, int point, int row, const char* hangingMessage) {
  if (!ValidIndex(sewerIndex, theApp.m_sewers.size())) return;
  auto& sewer = theApp.m_sewers[static_cast<std::size_t>(sewerIndex)];
  if (!sewer.points || !ValidIndex(point, sewer.points->size())) return;
  // A sewer of three points may lose one, a sewer of two may not.
  if (sewer.points->size() <= 2) {
    platform::MessageBox("Na stoce musí zůstat alespoň 2 šachty.\nTento příkaz nelze provést.");
    return;
  }
  int hanging = -1;
  // The check must come before the erase, while `point` still names the point that other sewers
  // may hang on.
  if (CZelvarApp::FindSewerByParent(theApp.m_sewers, sewerIndex, point, hanging)) {
    platform::MessageBox(hangingMessage);
    return;
  }
  sewer.points->erase(sewer.points->begin() + point);
  // The indices are corrected before ModelChanged, so nobody told of the change meets links from
  // before the removal.
  LinksAfterRemoval(sewerIndex, point);
  ModelChanged(nullptr);
  // The row above the removed one is kept in view: removing row 4 shows row 3, and removing row 0
  // shows the new row 0. An empty list gives -1 and nothing is scrolled.
  const int shown = std::min(std::max(row - 1, 0), List().GetItemCount() - 1);
  if (shown >= 0) List().EnsureVisible(shown);
}
