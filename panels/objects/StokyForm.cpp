/*
 * Shows and edits, for each manhole or tank of the selected sewer, the sewers that meet there,
 * four columns to a sewer. Rows keep sewer and point indices rather than pointers, and small
 * lookup helpers turn them into model records at the moment of use. Names and angles belong to the
 * records of the meeting sewers, while ellipse flags and marks sit in the selected sewer's own
 * record, indexed by group. Edits go straight into the model and are then announced with
 * ModelChanged, so the cached rows must match the model's current indices.
 */
#include "panels/objects/StokyForm.h"

#include <algorithm>
#include <cmath>

#include "app/PanelFramework.h"
#include "platform/Format.h"
#include "platform/Text.h"

namespace {


// Gives null for an unknown sewer, a sewer without a point list or an unknown point, which callers
// test for. The pointer leads into the model's own vector, so it must not be kept across a change
// that adds or removes points.
SKLADBA_SACHTA* Record(int sewer, int point) {
  if (!ValidIndex(sewer, theApp.m_sewers.size())) return nullptr;
  auto& s = theApp.m_sewers[static_cast<std::size_t>(sewer)];
  if (!s.points || !ValidIndex(point, s.points->size())) return nullptr;
  return &(*s.points)[static_cast<std::size_t>(point)];
}

// 0 (or an empty cell) stores no angle.
std::string AngleText(double value) { return value == 0.0 ? std::string() : platform::StrFormat("%.1f", value); }

}  // namespace

PanelPlacement* CStokyForm::Placement() { return &theApp.m_windowState.m_placeStoky; }

// These are the first group's columns; EditNextCell keeps to the same limit.
std::vector<int> CStokyForm::EditableColumns() const {
  return {STOKY_COL_NAME, STOKY_COL_ANGLE, STOKY_COL_ELLIPSE, STOKY_COL_MARK};
}

void CStokyForm::FillChoiceLists() { m_flagItems = {"X", ""}; }

std::vector<CStokyForm::Row> CStokyForm::BuildRows(int sewerIndex) {
  std::vector<Row> rows;
  if (!ValidIndex(sewerIndex, theApp.m_sewers.size())) return rows;
  const auto& sewer = theApp.m_sewers[static_cast<std::size_t>(sewerIndex)];
  if (!sewer.points) return rows;
  // The points of the dependency lists: every manhole and tank that is not of type 4.
  for (std::size_t i = 0; i < sewer.points->size(); ++i) {
    const SKLADBA_SACHTA& p = (*sewer.points)[i];
    if (p.kind == KIND_CONNECTION || p.type == 4) continue;
    Row row;
    // Skipped points make row numbers and point indices differ: manhole, connection, manhole gives
    // two rows with points 0 and 2.
    row.point = static_cast<int>(i);
    CZelvarApp::CollectSewersAtManhole(theApp.m_sewers, row.point, sewerIndex, row.entries);
    rows.push_back(std::move(row));
  }
  return rows;
}

// The record of this manhole in the group-th sewer meeting there; null when fewer sewers meet.
SKLADBA_SACHTA* CStokyForm::EntryRecord(const Row& row, int group) {
  if (!ValidIndex(group, row.entries.size())) return nullptr;
  const SKLADBA_ZAVISLOST& e = row.entries[static_cast<std::size_t>(group)];
  return Record(e.sewer, e.point);
}

SKLADBA_STOKY_SCHEMA* CStokyForm::EntrySewer(const Row& row, int group) {
  if (!ValidIndex(group, row.entries.size())) return nullptr;
  const int sewer = row.entries[static_cast<std::size_t>(group)].sewer;
  return ValidIndex(sewer, theApp.m_sewers.size()) ? &theApp.m_sewers[static_cast<std::size_t>(sewer)] : nullptr;
}

// Goes by the row's point and not through the entries, so it works even when no sewer was
// collected for the row.
SKLADBA_SACHTA* CStokyForm::OwnRecord(const Row& row, int sewerIndex) { return Record(sewerIndex, row.point); }

const CStokyForm::Row* CStokyForm::RowAt(int row) const {
  return ValidIndex(row, m_rows.size()) ? &m_rows[static_cast<std::size_t>(row)] : nullptr;
}

void CStokyForm::FillRows(const SKLADBA_STOKY_SCHEMA&, int sewerIndex) {
  // Rows come from the application's sewers and not from the sewer passed in, because the clearing
  // at the end of the loop has to reach the model itself.
  m_rows = BuildRows(sewerIndex);
  m_host->SetRowCount(static_cast<int>(m_rows.size()));
  CListCtrl& list = List();
  for (std::size_t r = 0; r < m_rows.size(); ++r) {
    const Row& row = m_rows[r];
    SKLADBA_SACHTA* own = OwnRecord(row, sewerIndex);
    if (!own) continue;
    const int shown = std::min<int>(kStokyGroups, static_cast<int>(row.entries.size()));
    for (int j = 0; j < shown; ++j) {
      const SKLADBA_SACHTA* e = EntryRecord(row, j);
      const SKLADBA_STOKY_SCHEMA* sewer = EntrySewer(row, j);
      if (!e || !sewer) continue;
      const int at = 4 * j;
      const int rowIndex = static_cast<int>(r);
      // Group 0 shows the manhole's name, the later groups the name of the sewer; ApplyCellEdit
      // makes the same distinction when it stores a name.
      list.SetItemText(rowIndex, at + STOKY_COL_NAME, platform::FixedTextUtf8(j == 0 ? e->name : sewer->name));
      list.SetItemText(rowIndex, at + STOKY_COL_ANGLE, platform::FixedTextUtf8(e->angle));
      list.SetItemText(rowIndex, at + STOKY_COL_ELLIPSE, own->ellipseFlags[j] == u'X' ? "X" : "");
      list.SetItemText(rowIndex, at + STOKY_COL_MARK, own->indexes[j] > 0 ? platform::StrFormat("%d", own->indexes[j]) : "");
    }
    // Values left from sewers that no longer meet here go (no undo step of their own).
    for (int g = std::max(shown, 1); g < kStokyGroups; ++g) {
      // With two sewers shown, groups 2 and up are emptied. With none shown the loop still starts
      // at 1, so group 0 keeps its values.
      own->ellipseFlags[g] = 0;
      own->indexes[g] = 0;
    }
  }
}

void CStokyForm::OnCellClick(int row, int column) {
  const Row* r = RowAt(row);
  if (!r) return;
  // Column 9 is group 2, remainder 1; the remainder picks the kind of field in each group.
  const int group = column / 4;
  const bool hasSewer = static_cast<int>(r->entries.size()) > group;
  theApp.m_editWideDrop = 0;
  switch (column % 4) {
    case STOKY_COL_NAME:
      if (hasSewer) theApp.ShowEditAtPlace();
      break;
    case STOKY_COL_ANGLE:
      if (!hasSewer) break;
      // The kind is set before the editor is opened, as is the choice list for the combo below.
      theApp.m_editKind = kAngleKind;
      theApp.ShowSpecAtPlace();
      break;
    case STOKY_COL_ELLIPSE:
      if (!hasSewer) break;
      EapStrArray = m_flagItems;
      theApp.ShowComboDdAtPlace();
      break;
    case STOKY_COL_MARK:
      theApp.m_editKind = kMarkKind;
      theApp.ShowSpecAtPlace();
      break;
    default: break;
  }
}

// Returns true only after the model was changed. Unknown rows, unchanged text and refused input
// leave before anything is stored.
bool CStokyForm::ApplyCellEdit(int row, int column) {
  m_moveOn = true;
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewer(sewer, s)) return false;
  const Row* r = RowAt(row);
  if (!r || column < 0 || column >= kStokyColumnCount) return false;
  const std::string& text = theApp.m_editText;
  // Leaving a cell with its text untouched must not count as a change of the model.
  if (row < List().GetItemCount() && List().GetItemText(row, column) == text) return false;
  const int group = column / 4;
  SKLADBA_SACHTA* own = OwnRecord(*r, s);
  SKLADBA_SACHTA* entry = EntryRecord(*r, group);
  if (!own) return false;
  std::string shown = text;
  switch (column % 4) {
    case STOKY_COL_NAME:
      if (group == 0) {
        // The manhole's name in every sewer that meets there.
        for (int e = 0; e < static_cast<int>(r->entries.size()); ++e)
          if (SKLADBA_SACHTA* record = EntryRecord(*r, e)) platform::SetFixedText(record->name, text);
      } else if (SKLADBA_STOKY_SCHEMA* joined = EntrySewer(*r, group)) {
        // This renames the sewer itself, not a label at this manhole, so the new name holds
        // wherever that sewer is named.
        platform::SetFixedText(joined->name, text);
      } else {
        return false;
      }
      break;
    case STOKY_COL_ANGLE: {
      double angle = 0.0;
      if (!entry) return false;
      // Refused, the "..." editor comes back on the cell.
      if (!ReadTypedNumber(text, angle, ranges::kAngle)) return RefuseCell(EDITOR_SPEC);
      // The angle is stored as text with one decimal: 12.34 becomes "12.3" and 0 an empty text.
      // Reading it back for the cell shows what the record really holds.
      platform::SetFixedText(entry->angle, AngleText(angle));
      shown = platform::FixedTextUtf8(entry->angle);
      break;
    }
    case STOKY_COL_ELLIPSE:
      // Whatever is typed, a non-empty text is stored as X.
      own->ellipseFlags[group] = text.empty() ? 0 : u'X';
      shown = text.empty() ? "" : "X";
      break;
    case STOKY_COL_MARK: {
      int position = 0;
      if (!ReadTypedInteger(text, position, ranges::kMarkPosition)) return RefuseCell(EDITOR_SPEC);
      own->indexes[group] = position;
      // Position 0 means no mark and is shown blank, as FillRows does.
      if (position == 0) shown.clear();
      break;
    }
    default: return false;
  }
  List().SetItemText(row, column, shown);
  ModelChanged(Self());
  return true;
}

void CStokyForm::EditNextCell(int row, int column) {
  if (column > STOKY_COL_MARK) return;
  CObjectPanel::EditNextCell(row, column);
}

void CStokyForm::OnSetEllipses() {
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewer(sewer, s)) return;
  bool changed = false;
  // Rows are built afresh here, so the result does not depend on what the list was last filled
  // with. Only the selected sewer's record is marked, and only for groups that have a sewer.
  for (const Row& row : BuildRows(s)) {
    SKLADBA_SACHTA* own = OwnRecord(row, s);
    if (!own) continue;
    const int groups = std::min<int>(kStokyGroups, static_cast<int>(row.entries.size()));
    for (int j = 0; j < groups; ++j) {
      // The old flag has to be compared before it is overwritten; when all were X already, no
      // change is announced.
      changed = changed || own->ellipseFlags[j] != u'X';
      own->ellipseFlags[j] = u'X';
    }
  }
  if (changed) ModelChanged(nullptr);
}

void CStokyForm::OnClearEllipses() {
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewer(sewer, s)) return;
  bool changed = false;
  // The ellipses go at these manholes in every sewer that meets there.
  for (const Row& row : BuildRows(s)) {
    for (int e = 0; e < static_cast<int>(row.entries.size()); ++e) {
      SKLADBA_SACHTA* record = EntryRecord(row, e);
      if (!record) continue;
      // The whole array is emptied, including groups without a sewer, unlike OnSetEllipses, which
      // stops at the sewers present.
      for (char16_t& flag : record->ellipseFlags) {
        changed = changed || flag != 0;
        flag = 0;
      }
    }
  }
  // No cell is written here, and nullptr is passed; ApplyCellEdit updates its own cell and passes
  // Self().
  if (changed) ModelChanged(nullptr);
}
