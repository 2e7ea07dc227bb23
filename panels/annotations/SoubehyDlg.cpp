/*
 * Edits one parallel run of the selected sewer as a list of text rows and writes it back on OK.
 * OnInitDialog copies the run's vertices into m_rows, keeping the original point beside its texts;
 * adding, cell edits, the fill and the import change m_rows alone, and WriteRun turns the rows
 * into vertices again. The in-place editor's state lives in theApp and is shared with the panels,
 * so it is saved at the opening and put back by RestorePanels however the dialog ends.
 */
#include "panels/annotations/SoubehyDlg.h"

#include <algorithm>
#include <cstring>

#include "app/Messages.h"
#include "app/NumberRanges.h"
#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "panels/annotations/VzDlg.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"
#include "tools/ProfileEdits.h"
#include "tools/SlouceniVyberStoky.h"

namespace {

// The nine positions of the level mark.
constexpr platform::NumberRange kMarkRange{0.0, 8.0, true, ""};
// The lines of the reference line radios, for the interpolation.
constexpr char16_t kLineLetters[] = {u'T', u'H', u'U', u'P'};

// These patterns match the extensions ReadParallelRunFile takes; a new kind of source has to be
// added in both places.
const char* const kImportFilter =
    "Soubory lum5 (*.lum5)|*.lum5|Soubory zvr5 (*.zvr5)|*.zvr5|Soubory qex (*.qex5lum)|*.qex5lum|"
    "Soubory qex (*.qex5zvr)|*.qex5zvr||";

// Rows hold stations and levels as texts of three decimals, and two rows count as the same station
// when these texts are equal: 12.3 and 12.3004 both give "12.300".
std::string Fixed3(double value) { return platform::FormatFixed(value, 3); }
// A DN of 0 is shown as an empty cell.
std::string DnText(int32_t dn) { return dn == 0 ? std::string() : platform::StrFormat("%d", dn); }
std::string MarkText(int32_t mark) { return platform::StrFormat("%d", mark); }

// A cell's number as the list holds it (its texts were read when they were typed).
double NumberOf(const std::string& text) {
  double value = 0.0;
  return ParseTypedNumber(text, value) ? value : 0.0;
}
int IntegerOf(const std::string& text) {
  int value = 0;
  return ParseTypedInteger(text, value) ? value : 0;
}

// A sign after any leading spaces makes a level relative: "-1.50" is measured from the reference
// line, "245.30" is an altitude. A negative number typed as a level is therefore taken as an
// offset.
bool IsRelative(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first != std::string::npos && (text[first] == '+' || text[first] == '-');
}

// A typed level at a station: an altitude, or relative to reference line `line`. False after the
// message when it is empty, no number, the line has no level there, or it comes to 0 (which would
// end the run at this point).
bool ReadLevel(const std::string& text, double station, int line, double& level) {
  if (platform::Trim(text).empty()) {
    platform::AfxMessageBox("Není zadaná kóta");
    return false;
  }
  double value = 0.0;
  if (!ReadTypedNumber(text, value, ranges::kLevel)) return false;
  // The offset in `value` is turned into an altitude in place: with the line at 250.00, "-1.50"
  // becomes 248.50. The check for 0 has to follow, since it concerns the resulting altitude.
  if (IsRelative(text) && !theApp.AddReferenceLevel(nullptr, station, value, line)) return false;
  if (value == 0.0) {
    platform::AfxMessageBox("Kóta 0.000 by souběh v tomto bodě ukončila.\nZadejte kótu bodu.");
    return false;
  }
  level = value;
  return true;
}

// A typed station; false after the message when it is empty or no station.
bool ReadStation(const std::string& text, double& station) {
  if (platform::Trim(text).empty()) {
    platform::AfxMessageBox("Není zadané staničení");
    return false;
  }
  return ReadTypedNumber(text, station, ranges::kStation);
}

// The station of the last point of the sewer that has one; false for a sewer without.
bool LastPointStation(const SKLADBA_STOKY_SCHEMA& sewer, double& station) {
  // Searches from the end and steps over points without a station, so the result is the last
  // placed point even when unplaced ones follow it. On false, `station` is left as it was.
  if (!sewer.points) return false;
  for (auto p = sewer.points->rbegin(); p != sewer.points->rend(); ++p) {
    if (p->station == kNoStation) continue;
    station = p->station;
    return true;
  }
  return false;
}

// The stations of the fill: `from`, the breaks of the line strictly between, `to`; at most 100.
std::vector<double> FillStations(const SKLADBA_STOKY_SCHEMA& sewer, int line, double from, double to) {
  // The sewer's lists are used without a null check, so the caller tests HasLists first. With
  // breaks at 0, 10, 25, 40 and 60, a fill from 10 to 50 gives 10, 25, 40, 50; the strict
  // comparison keeps a break at either end from appearing twice. Breaks come in the order of their
  // list, without sorting.
  std::vector<double> stations{from};
  const auto add = [&](double s) {
    if (stations.size() < static_cast<std::size_t>(CSoubehyDlg::kMaxRows) && from < s && s < to)
      stations.push_back(s);
  };
  // The pipe bottom bends at the sewer's objects, the other three lines at the route points.
  if (line == 3) {
    for (const SKLADBA_SACHTA& p : *sewer.points)
      if (p.station != kNoStation) add(p.station);
  } else {
    for (const SKLADBA_TRASA& r : *sewer.route) {
      const double level = line == 0 ? r.terrain : line == 1 ? r.htu : r.ut;
      // A level of 0 means the line has no level at this route point, so it is no break of that
      // line.
      if (level != 0.0) add(r.station);
    }
  }
  // Once `from` and the breaks make up 100 stations, `to` is left out.
  if (stations.size() < static_cast<std::size_t>(CSoubehyDlg::kMaxRows)) stations.push_back(to);
  return stations;
}

// The choice of one sewer or pipeline of a source file.
int ChooseSourceSewer(const std::vector<std::string>& names) {
  CSlouceniVyberStoky choice;
  choice.m_names = names;
  return DoModal(choice) ? choice.m_chosen : -1;
}

}  // namespace

CSoubehyDlg::~CSoubehyDlg() { OnDestroy(); }

// ---------------------------------------------------------------- opening and closing

void CSoubehyDlg::OnInitDialog(int run, int hitRow) {
  // Marks that there is a saved state to put back; RestorePanels does nothing without it.
  m_open = true;
  m_saved = {theApp.m_editList, theApp.m_editRow, theApp.m_editColumn, theApp.m_editKind, theApp.m_editWideDrop,
             theApp.m_editOwner, theApp.m_editText, EapStrArray};
  // Clamped because m_line later indexes kLineLetters, which has four entries.
  m_line = std::clamp(theApp.m_windowState.m_optionSoubehyDlg, 0, 3);
  m_rows.clear();
  m_currentRow = -1;
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (theApp.GetSelectedSewer(sewer, s) && sewer.parallels && run >= 0 &&
      static_cast<std::size_t>(run) < sewer.parallels->size()) {
    m_run = run;
    // The points in use: those the profile draws.
    const SKLADBA_SOUBEH& record = (*sewer.parallels)[static_cast<std::size_t>(run)];
    for (int i = 0; i < record.VertexCount(); ++i) {
      const SKLADBA_SOUBEH_VRCHOL& v = record.vertices[i];
      // The vertex itself goes into the row along with its texts, so WriteRun can tell an edited
      // cell from an untouched one.
      m_rows.push_back({Fixed3(v.station), Fixed3(v.level), DnText(v.dn), MarkText(v.markPosition), true, v});
    }
    if (hitRow >= 0 && hitRow < static_cast<int>(m_rows.size())) m_currentRow = hitRow;
  }
  if (m_host) {
    m_host->UpdateData(false);
    m_host->ShowRows();
  }
  platform::SendMessage(theApp.m_pSoubehyPanel, WM_SHOWWINDOW, 0);
  theApp.DisableAllPanels();
}

bool CSoubehyDlg::OnOK() {
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  // The sewer and run are looked up again at this moment. If the run is not there, nothing is
  // written and the dialog stays open, as Close is not reached.
  if (!theApp.GetSelectedSewer(sewer, s) || !sewer.parallels || m_run < 0 ||
      static_cast<std::size_t>(m_run) >= sewer.parallels->size())
    return false;
  // The model is reported as changed when WriteRun finds a difference, so an OK without edits does
  // not count as a change.
  if (WriteRun((*sewer.parallels)[static_cast<std::size_t>(m_run)])) CZelvarDoc::ModelChanged(nullptr);
  Close(true);
  return true;
}

void CSoubehyDlg::OnCancel() { Close(false); }

void CSoubehyDlg::Close(bool ok) {
  // The controls are read first so that m_line holds the radio chosen last; it is remembered after
  // a cancel as well. The shared state is put back before the dialog is ended.
  if (m_host) m_host->UpdateData(true);
  theApp.m_windowState.m_optionSoubehyDlg = m_line;
  RestorePanels();
  if (m_host) m_host->EndDialog(ok);
}

void CSoubehyDlg::OnDestroy() { RestorePanels(); }

void CSoubehyDlg::RestorePanels() {
  // Close and the destructor both lead here. The flag makes the second call do nothing; otherwise
  // it would overwrite editor state that the panels have set since.
  if (!m_open) return;
  m_open = false;
  theApp.m_editList = m_saved.list;
  theApp.m_editRow = m_saved.row;
  theApp.m_editColumn = m_saved.column;
  theApp.m_editKind = m_saved.kind;
  theApp.m_editWideDrop = m_saved.wideDrop;
  theApp.m_editOwner = m_saved.owner;
  theApp.m_editText = m_saved.text;
  EapStrArray = m_saved.items;
  // Undoes the opening in reverse order: the panels are enabled, then the parallel-run panel is
  // shown.
  theApp.EnableAllPanels();
  platform::SendMessage(theApp.m_pSoubehyPanel, WM_SHOWWINDOW, 1);
}

bool CSoubehyDlg::WriteRun(SKLADBA_SOUBEH& run) const {
  SKLADBA_SOUBEH_VRCHOL vertices[kMaxRows];
  // The array is cleared as raw bytes because it is compared by memcmp below, and because the
  // entries after the last row need level 0, which ends the run.
  std::memset(vertices, 0, sizeof vertices);
  const std::size_t count = std::min(m_rows.size(), static_cast<std::size_t>(kMaxRows));
  for (std::size_t i = 0; i < count; ++i) {
    const ParallelRunDlgRow& row = m_rows[i];
    SKLADBA_SOUBEH_VRCHOL& v = vertices[i];
    // Starting from the stored point keeps the values that have no cell and the full precision of
    // the others. A station of 12.3456 is shown as "12.346"; as long as the cell still says so,
    // 12.3456 is written back, not 12.346.
    if (row.stored) v = row.point;
    // What the user changed is read from its cell; the rest stays as the run holds it.
    if (!row.stored || row.station != Fixed3(row.point.station)) {
      v.station = NumberOf(row.station);
      // The setting-out coordinates belong to the point where it was.
      std::fill(std::begin(v.extra), std::end(v.extra), 0.0);
    }
    if (!row.stored || row.level != Fixed3(row.point.level)) v.level = NumberOf(row.level);
    if (!row.stored || row.dn != DnText(row.point.dn)) v.dn = IntegerOf(row.dn);
    if (!row.stored || row.mark != MarkText(row.point.markPosition)) v.markPosition = IntegerOf(row.mark);
  }
  // Equal count and equal bytes mean nothing changed, and the run is left untouched.
  if (run.VertexCount() == static_cast<int>(count) &&
      std::memcmp(run.vertices, vertices, count * sizeof(SKLADBA_SOUBEH_VRCHOL)) == 0)
    return false;
  // The whole array is copied, not just `count` entries, so vertices of a formerly longer run are
  // wiped. The run's array must have room for kMaxRows.
  std::memcpy(run.vertices, vertices, sizeof vertices);
  return true;
}

// ---------------------------------------------------------------- rows

ParallelRunDlgRow CSoubehyDlg::NewRow(double station, double level) const {
  // DN and mark are taken as the raw input texts; the callers replace them with the texts of the
  // checked numbers.
  ParallelRunDlgRow row;
  row.station = Fixed3(station);
  row.level = Fixed3(level);
  row.dn = m_dnInput;
  row.mark = m_markInput;
  return row;
}

bool CSoubehyDlg::ReadDnInput(std::string& dn) const {
  int value = 0;
  if (!ReadTypedInteger(m_dnInput, value, ranges::kDiameter)) return false;
  dn = DnText(value);
  return true;
}

bool CSoubehyDlg::ReadMarkInput(int& mark) const { return ReadTypedInteger(m_markInput, mark, kMarkRange); }

void CSoubehyDlg::OnAddRow() {
  if (!m_host) return;
  m_host->UpdateData(true);
  if (m_rows.size() >= static_cast<std::size_t>(kMaxRows)) {
    platform::AfxMessageBox(platform::StrFormat("Počet řádků v seznamu je max. %d", kMaxRows));
    return;
  }
  double station = 0.0, level = 0.0;
  int mark = 0;
  std::string dn;
  // The chain stops at the first refused input, so the user gets one message at a time. The
  // station has to come first, since a relative level is measured at it.
  if (!ReadStation(m_stationInput, station) || !ReadLevel(m_levelInput, station, m_line, level) ||
      !ReadDnInput(dn) || !ReadMarkInput(mark))
    return;
  ParallelRunDlgRow row = NewRow(station, level);
  row.dn = dn;
  row.mark = MarkText(mark);
  // Before the first row of a greater station; a row of the same station takes the new cells.
  std::size_t at = 0;
  while (at < m_rows.size() && NumberOf(m_rows[at].station) <= station && m_rows[at].station != row.station) ++at;
  // With rows at 0.000, 10.000 and 20.000, station 15 stops the search at index 2 and is inserted
  // before 20.000, while station 10 stops at index 1 and overwrites that row.
  if (at < m_rows.size() && m_rows[at].station == row.station) {
    // The row's station and stored point stay, so WriteRun can still keep the setting-out
    // coordinates of that point.
    ParallelRunDlgRow& same = m_rows[at];
    same.level = row.level;
    same.dn = row.dn;
    same.mark = row.mark;
  } else {
    m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(at), row);
  }
  m_currentRow = static_cast<int>(at);
  // DN and mark keep their values for the next row.
  m_stationInput.clear();
  m_levelInput.clear();
  m_host->UpdateData(false);
  m_host->ShowRows();
  m_host->FocusStationInput();
}

void CSoubehyDlg::OnListClick(int row, int column) {
  if (!m_host || row < 0 || static_cast<std::size_t>(row) >= m_rows.size()) return;
  CListCtrl* list = m_host->List();
  // The in-place editor works on the cell described in theApp. CommitCell later reads the row,
  // column and text from there, so these must be set before the editor is shown.
  theApp.m_editList = list;
  theApp.m_editOwner = this;
  theApp.m_editRow = row;
  theApp.m_editColumn = column;
  theApp.m_editWideDrop = 0;
  m_currentRow = row;
  if (list) {
    list->SetCurrentRow(row);
    list->Invalidate();
  }
  ParallelRunDlgRow& r = m_rows[static_cast<std::size_t>(row)];
  switch (column) {
    case SOUBEH_COL_STATION:
    case SOUBEH_COL_LEVEL:
    case SOUBEH_COL_DN:
      theApp.ShowEditAtPlace();
      break;
    case SOUBEH_COL_MARK: {
      int position = IntegerOf(r.mark);
      if (!PickElevationMarkPosition(position, this)) break;
      r.mark = MarkText(position);
      theApp.m_editText = r.mark;
      m_host->ShowRows();
      break;
    }
    case SOUBEH_COL_DELETE:
      // `r` refers into m_rows and must not be used after this erase.
      m_rows.erase(m_rows.begin() + row);
      m_currentRow = -1;
      m_host->ShowRows();
      break;
    default: break;
  }
}

std::intptr_t CSoubehyDlg::OnMessage(std::uint32_t message, std::uintptr_t, std::intptr_t) {
  // Both commit messages are handled alike: the edited text is taken into its row.
  if (message == UWM_CELL_COMMIT_NEXT || message == UWM_CELL_COMMIT) CommitCell();
  return 0;
}

void CSoubehyDlg::CommitCell() {
  // The row index comes from state shared through theApp, so it is checked against the list as it
  // stands now.
  const int index = theApp.m_editRow;
  if (index < 0 || static_cast<std::size_t>(index) >= m_rows.size()) return;
  ParallelRunDlgRow& row = m_rows[static_cast<std::size_t>(index)];
  const std::string text = platform::Trim(theApp.m_editText);
  // A refused text leaves the cell as it was.
  switch (theApp.m_editColumn) {
    case SOUBEH_COL_STATION: {
      double station = 0.0;
      // An unchanged text is not read again, so leaving a cell without typing brings no message.
      if (text == row.station || !ReadStation(text, station)) break;
      row.station = Fixed3(station);
      break;
    }
    case SOUBEH_COL_LEVEL: {
      double level = 0.0;
      // The comparison matters for a negative altitude: a cell showing "-1.000", read again, would
      // be taken as an offset from the reference line. A typed offset is measured at the row's own
      // station.
      if (text == row.level || !ReadLevel(text, NumberOf(row.station), m_line, level)) break;
      row.level = Fixed3(level);
      break;
    }
    case SOUBEH_COL_DN: {
      int dn = 0;
      if (text == row.dn || !ReadTypedInteger(text, dn, ranges::kDiameter)) break;
      row.dn = DnText(dn);
      break;
    }
    default: return;
  }
  if (m_host) m_host->ShowRows();
}

void CSoubehyDlg::OnSetDnForAll() {
  if (!m_host) return;
  m_host->UpdateData(true);
  std::string dn;
  if (!ReadDnInput(dn)) return;
  // This changes the cells alone; the run gets the new DN on OK.
  for (ParallelRunDlgRow& row : m_rows) row.dn = dn;
  m_host->ShowRows();
}

void CSoubehyDlg::OnSetMarkPositionForAll() {
  if (!m_host) return;
  m_host->UpdateData(true);
  int mark = 0;
  if (!ReadMarkInput(mark)) return;
  for (ParallelRunDlgRow& row : m_rows) row.mark = MarkText(mark);
  m_host->ShowRows();
}

void CSoubehyDlg::OnPickMarkPosition() {
  if (!m_host) return;
  m_host->UpdateData(true);
  // An input that is no number opens the picker at position 0.
  int position = IntegerOf(m_markInput);
  if (!PickElevationMarkPosition(position, this)) return;
  m_markInput = MarkText(position);
  m_host->UpdateData(false);
}

// ---------------------------------------------------------------- fill and import

void CSoubehyDlg::OnFillEquidistant() {
  if (!m_host) return;
  COdDoDlg range;
  range.m_parent = this;
  if (!DoModal(range)) return;
  // The controls are read after the range dialog has ended, so a cancelled range leaves the inputs
  // unread.
  m_host->UpdateData(true);
  double from = 0.0, to = 0.0, offset = 0.0;
  std::string dn;
  int mark = 0;
  // Everything that can be refused is read before m_rows is cleared, so a wrong input or a missing
  // list leaves the existing rows in place.
  if (!ReadStation(range.m_from, from) || !ReadStation(range.m_to, to) ||
      !ReadTypedNumber(m_offsetInput, offset, ranges::kLevel) || !ReadDnInput(dn) || !ReadMarkInput(mark))
    return;
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewer(sewer, s) || !sewer.HasLists()) return;
  m_rows.clear();
  m_currentRow = -1;
  for (const double station : FillStations(sewer, m_line, from, to)) {
    double level = 0.0;
    // A station where the line has no level, or where the offset brings it to 0, gets no row.
    if (!theApp.InterpolateLevel(s, kLineLetters[m_line], station, level) || level + offset == 0.0) continue;
    // With the line at 250.000 and an offset of -1.5, the row gets level 248.500; the offset is
    // added to the level interpolated at this station.
    ParallelRunDlgRow row = NewRow(station, level + offset);
    row.dn = dn;
    row.mark = MarkText(mark);
    m_rows.push_back(row);
  }
  m_host->ShowRows();
}

void CSoubehyDlg::OnImport() {
  if (!m_host) return;
  m_host->UpdateData(true);
  platform::FileDialogRequest request;
  request.open = true;
  request.filter = kImportFilter;
  request.defaultExtension = "lum5";
  request.initialPath = platform::JoinPath(platform::FixedTextUtf8(theApp.m_programParams.m_projectFolder), "*.lum5");
  const auto path = theApp.WithPanelsHidden([&] { return platform::host().FileDialog(request); });
  if (!path) return;
  // The source is read and checked before the stretch is asked; a refused source, a cancelled
  // choice or a cancelled stretch leaves the rows as they are.
  std::vector<ParallelRunImportPoint> points;
  if (!ReadParallelRunFile(*path, ChooseSourceSewer, points)) return;
  CSoubehImport stretch;
  stretch.m_owner = this;
  if (!DoModal(stretch)) return;
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewer(sewer, s)) return;
  double end = 0.0;
  // The end goes on as a pointer, so a sewer without a placed point is told apart from one that
  // ends at station 0.
  const bool hasEnd = LastPointStation(sewer, end);
  m_rows.clear();
  m_currentRow = -1;
  // The rows are marked as not stored, so WriteRun reads all their cells and sets the setting-out
  // coordinates to 0; those of the source points are not carried over.
  for (const ParallelRunRow& r : PlaceImportedPoints(points, stretch.m_range, hasEnd ? &end : nullptr))
    m_rows.push_back({Fixed3(r.station), Fixed3(r.level), DnText(r.dn), MarkText(r.markPosition), false, {}});
  m_host->ShowRows();
}

bool CSoubehImport::OnOK() {
  // The inputs are read into a local range, so a refused one returns false with m_range unchanged.
  // A source end of 0 is passed on as it is and means that no end was given.
  ParallelRunImportRange range;
  if (!ReadTypedNumber(m_sourceStart, range.sourceStart, ranges::kStation) ||
      !ReadTypedNumber(m_target, range.target, ranges::kStation) ||
      !ReadTypedNumber(m_sourceEnd, range.sourceEnd, ranges::kStation))
    return false;
  range.mirror = m_mirror;
  m_range = range;
  return true;
}
