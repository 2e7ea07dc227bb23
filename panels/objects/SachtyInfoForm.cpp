/*
 * Builds a table of the selected sewer's manholes as cell texts and hands the same table to the
 * spreadsheet export. A refresh empties the list, fetches the selected sewer and lets the row
 * filler combine the sewer's own record, the parent's record at a junction, and levels
 * interpolated from the lines and the pipe. The model is read but not written here. The export
 * takes its values back from the list's texts, so it carries what the list shows, rounding
 * included, and depends on the list having been filled first.
 */
#include "panels/objects/SachtyInfoForm.h"

#include <algorithm>

#include "app/Messages.h"
#include "app/PanelFramework.h"
#include "app/Xls.h"
#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "platform/Text.h"

namespace {

// Three decimals, in the list and therefore in the export: 231.4567 becomes "231.457".
std::string LevelText(double level) { return platform::StrFormat("%.3f", level); }

// Both ends belong to the stretch. With no stretches the answer is false, which leaves the HTU or
// UT cell blank.
bool InStretch(const CArray<CZelvarApp::SKLADBA_ZK_USEKU>& stretches, double station) {
  return std::any_of(stretches.begin(), stretches.end(),
                     [station](const auto& z) { return z.start <= station && station <= z.end; });
}

// The level of line 'T', 'H' or 'U' of a sewer at a station, as a cell's text (empty: none).
std::string LineLevel(int sewer, char16_t line, double station) {
  double level = 0.0;
  return theApp.InterpolateLevel(sewer, line, station, level) ? LevelText(level) : std::string();
}

std::string InvertLevel(int sewer, double station) {
  double level = 0.0;
  return theApp.GetPipeInvertLevelAt(sewer, station, level) ? LevelText(level) : std::string();
}

// The cover level: a level as entered, a height against the reference line ("+1.2", "-0,5"),
// or the reference line's level itself when nothing is entered.
std::string CoverLevel(int sewer, const SKLADBA_SACHTA& b) {
  // The comma has to become a point before the text is parsed. With the reference line at 250.0,
  // "-0,5" gives 249.500 and an empty text gives 250.000, while "251,2" has no sign and gives
  // 251.200 without asking for the line.
  const std::string text = platform::CommaToPoint(platform::FixedTextUtf8(b.coverLevel));
  const char16_t line = b.elevationLine ? b.elevationLine : u'T';
  double reference = 0.0;
  const bool relative = text.empty() || text[0] == '+' || text[0] == '-';
  // A missing line blanks the cell just for relative heights; an absolute level does not need the
  // line.
  if (relative && !theApp.InterpolateLevel(sewer, line, b.station, reference)) return {};
  return LevelText((text.empty() ? 0.0 : platform::AtoF(text)) + (relative ? reference : 0.0));
}

// The columns the export writes as texts; the station always as a number; the others as numbers
// that are not 0.
bool TextColumn(int c) { return c == INFO_COL_NAME || c == INFO_COL_COVER_KIND || (c >= INFO_COL_SEWER1 && c % 2 == 0); }

}  // namespace

// The rectangle is copied from the window state on each call, so the pointer leads to this panel's
// copy, not to the application's state.
PanelPlacement* CSachtyInfoForm::Placement() {
  m_placement.rect = theApp.m_windowState.m_rectSachtyInfo;
  return &m_placement;
}

bool CSachtyInfoForm::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                                std::intptr_t& result) {
  // The panel follows no station of the profile.
  if (message == UWM_SELECT_STATION_ROW) return result = 0, true;
  return CObjectPanel::OnMessage(message, wParam, lParam, result);
}

// The old rows go before the sewer is looked up, so with no sewer selected the list stays empty
// instead of showing stale manholes.
void CSachtyInfoForm::OnUpdate() {
  if (!m_host) return;
  m_host->SetRowCount(0);
  m_rowPoints.clear();
  SKLADBA_STOKY_SCHEMA sewer;
  int index = -1;
  if (theApp.GetSelectedSewer(sewer, index)) FillRows(sewer, index);
  List().SetCurrentRow(-1);
  List().Invalidate();
}

void CSachtyInfoForm::FillRows(const SKLADBA_STOKY_SCHEMA& sewer, int s) {
  if (!StartPointRows(sewer, [](const SKLADBA_SACHTA& p) { return p.kind == KIND_MANHOLE; }, m_rowPoints)) return;
  const auto& points = *sewer.points;

  // The connected sewers of every point that has a dependency list, by point.
  CZelvarApp::ManholeDependencyLists lists;
  CZelvarApp::BuildManholeDependencyLists(theApp.m_sewers, lists, s);
  // The lists are packed: the k-th one belongs to the k-th point passing the test below. Points
  // manhole, connection, manhole give 0, -1, 1. The test has to pick the same points as
  // BuildManholeDependencyLists, or manholes would show another one's sewers.
  std::vector<int> listOfPoint(points.size(), -1);
  for (std::size_t i = 0, k = 0; i < points.size() && k < lists.size(); ++i)
    if (points[i].kind != KIND_CONNECTION && points[i].type != 4) listOfPoint[i] = static_cast<int>(k++);

  CListCtrl& list = List();
  int parentSewer = -1, parentPoint = -1;
  // The parent indices are used only when this is true; the sewer at index 0 is not looked up as a
  // joined one.
  const bool joined = s > 0 && CZelvarApp::GetParentLinks(theApp.m_sewers, s, parentSewer, parentPoint);
  for (std::size_t r = 0; r < m_rowPoints.size(); ++r) {
    const int i = m_rowPoints[r];
    const SKLADBA_SACHTA& b = points[static_cast<std::size_t>(i)];
    // The first manhole of a joined sewer is its parent's junction manhole.
    const bool junction = joined && i == 0;
    // From here b is the selected sewer's record and a the one that owns the shared data; away
    // from a junction they are the same object. Station, inflow and cover level are read from b,
    // name, sump and diameter from a.
    const SKLADBA_SACHTA& a =
        junction ? (*theApp.m_sewers[static_cast<std::size_t>(parentSewer)].points)[static_cast<std::size_t>(parentPoint)] : b;
    std::vector<std::string> cells(INFO_COLUMN_COUNT);
    cells[INFO_COL_NAME] = platform::FixedTextUtf8(a.name);
    const double x = b.station;
    if (x != kNoStation) {
      cells[INFO_COL_STATION] = LevelText(x);
      cells[INFO_COL_TERRAIN] = LineLevel(s, u'T', x);
      if (InStretch(theApp.m_htuSegments, x)) cells[INFO_COL_HTU] = LineLevel(s, u'H', x);
      if (InStretch(theApp.m_utSegments, x)) cells[INFO_COL_UT] = LineLevel(s, u'U', x);
      cells[INFO_COL_COVER] = CoverLevel(s, b);
    }
    // A level of 0 means not entered, so it is computed from the pipe just before the station, and
    // the inflow just after it: at station 50 these are 49.999 and 50.001, which lets a step in
    // the pipe show as two levels.
    if (b.outflowLevel == 0.0) {
      if (x != kNoStation) cells[INFO_COL_OUTFLOW] = InvertLevel(s, x - 0.001);
    } else if (junction && a.outflowLevel == 0.0) {
      // At a junction b's entered outflow only selects this branch; the level itself is the
      // parent's, computed at the parent's station when the parent has none entered.
      if (a.station != kNoStation) cells[INFO_COL_OUTFLOW] = InvertLevel(parentSewer, a.station);
    } else {
      cells[INFO_COL_OUTFLOW] = LevelText(a.outflowLevel);
    }
    if (b.inflowLevel != 0.0) cells[INFO_COL_INFLOW] = LevelText(b.inflowLevel);
    else if (x != kNoStation) cells[INFO_COL_INFLOW] = InvertLevel(s, x + 0.001);
    cells[INFO_COL_SUMP] = platform::StrFormat("%d", a.sumpDepth);
    cells[INFO_COL_DIAMETER] = platform::StrFormat("%d", a.diameter);
    if (b.cover != 0 && a.cover != 0) cells[INFO_COL_COVER_KIND] = platform::Utf16ToUtf8(std::u16string(1, a.cover));

    if (listOfPoint[static_cast<std::size_t>(i)] >= 0) {
      const auto& entries = lists[static_cast<std::size_t>(listOfPoint[static_cast<std::size_t>(i)])];
      // Entry 0 supplies just an angle. Entries 1 to 4 fill name and angle pairs: entry 1 goes to
      // columns 12 and 13, entry 4 to 18 and 19. A skipped entry leaves its pair blank and the
      // later ones do not move up.
      for (std::size_t e = 0; e < entries.size() && e < 5; ++e) {
        const SKLADBA_ZAVISLOST& d = entries[e];
        if (d.sewer < 0 || static_cast<std::size_t>(d.sewer) >= theApp.m_sewers.size()) continue;
        const SKLADBA_STOKY_SCHEMA& other = theApp.m_sewers[static_cast<std::size_t>(d.sewer)];
        if (!other.points || d.point < 0 || static_cast<std::size_t>(d.point) >= other.points->size()) continue;
        const SKLADBA_SACHTA& p = (*other.points)[static_cast<std::size_t>(d.point)];
        if (p.kind != KIND_MANHOLE) continue;
        if (e == 0) {
          cells[INFO_COL_ANGLE] = platform::FixedTextUtf8(p.angle);
        } else {
          cells[INFO_COL_SEWER1 + 2 * (e - 1)] = platform::FixedTextUtf8(other.name);
          cells[INFO_COL_ANGLE1 + 2 * (e - 1)] = platform::FixedTextUtf8(p.angle);
        }
      }
    }
    for (int c = 0; c < INFO_COLUMN_COUNT; ++c) list.SetItemText(static_cast<int>(r), c, cells[static_cast<std::size_t>(c)]);
  }
}

void CSachtyInfoForm::OnCellClick(int, int) { theApp.ShowEditAtPlace(); }

std::vector<std::string> CSachtyInfoForm::ExportHeader() {
  std::vector<std::string> header;
  for (std::size_t line = 100; line < 100 + INFO_COLUMN_COUNT; ++line) header.push_back(LegendLine(line));
  return header;
}

std::vector<ExportRow> CSachtyInfoForm::ExportRows() const {
  std::vector<ExportRow> rows;
  if (!m_host) return rows;
  const CListCtrl& list = List();
  for (int r = 0; r < list.GetItemCount(); ++r) {
    ExportRow row(INFO_COLUMN_COUNT);
    for (int c = 0; c < INFO_COLUMN_COUNT; ++c) {
      const std::string text = list.GetItemText(r, c);
      // The test for sewer names relies on the enum's order: from INFO_COL_SEWER1 (12) on, even
      // columns are names and odd ones angles.
      if (TextColumn(c)) {
        row[static_cast<std::size_t>(c)] = text;
        continue;
      }
      const double number = platform::AtoF(text);
      // Station 0 is a real place and is written; a 0 elsewhere, such as a sump depth of "0",
      // leaves the cell as it was constructed.
      if (c == INFO_COL_STATION || number != 0.0) row[static_cast<std::size_t>(c)] = number;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

void CSachtyInfoForm::OnExportXls() {
  RunExport([this](CXls& file, bool biff) { WritePanelTable(file, biff, ExportHeader(), ExportRows()); });
}
