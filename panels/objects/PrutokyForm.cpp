/*
 * Shows the capacity, flow, velocity and roughness stored at the points of the selected sewer and
 * lets the user change them. The switch noAutoFlow of a point decides which of its cells open:
 * with it set the computed values are typed by hand, without it the roughness can be chosen. A
 * cell's text goes through ApplyCellEdit into the model, and ModelChanged brings the recomputed
 * values back into the list. The set-all and range buttons write one value to many points through
 * ForAllListed and ForRange. The roughness presets serve both the list cell, by way of
 * InstallRoughnessCell, and the entry field.
 */
#include "panels/objects/PrutokyForm.h"

#include <algorithm>

#include "app/Xls.h"
#include "app/ZelvarApp.h"
#include "app/PanelFramework.h"
#include "platform/Format.h"
#include "platform/Text.h"

namespace {

// The roughness presets' cell kind.
constexpr int kRoughnessDialogKind = 9;

// Zero is shown as an empty cell, other values with three decimals: 0.04 gives "0.040".
std::string ValueText(double value) { return value == 0.0 ? std::string() : platform::StrFormat("%.3f", value); }

// The reach's values in the order of the columns 2 to 6.
double* ValueOfColumn(SKLADBA_SACHTA& p, int column) {
  // The pointer leads into the point itself, so ApplyCellEdit can both ask whether a column is
  // numeric and write through it. For the name, station, flag and eye columns it is null.
  switch (column) {
    case PRUTOKY_COL_CAPACITY_FLOW: return &p.capacityFlow;
    case PRUTOKY_COL_CAPACITY_VELOCITY: return &p.capacityVelocity;
    case PRUTOKY_COL_FLOW: return &p.actualFlow;
    case PRUTOKY_COL_VELOCITY: return &p.actualVelocity;
    case PRUTOKY_COL_ROUGHNESS: return &p.roughness;
    default: return nullptr;
  }
}

// What each of those columns may hold.
const platform::NumberRange& RangeOfColumn(int column) {
  // ApplyCellEdit asks for a range only after ValueOfColumn has found a field, so the default case
  // stands for the two flow columns.
  switch (column) {
    case PRUTOKY_COL_CAPACITY_VELOCITY:
    case PRUTOKY_COL_VELOCITY: return ranges::kVelocity;
    case PRUTOKY_COL_ROUGHNESS: return ranges::kRoughness;
    default: return ranges::kFlow;
  }
}

}  // namespace

// ---------------------------------------------------------------- roughness presets

const std::vector<CDrsnostDlg::Preset> CDrsnostDlg::kPresets = {
    {1101, "PVC rovné kanalizační potrubí K=0.04", 0.04},
    {1102, "PVC rovné kanalizační potrubí s domovními přípojkami K=0.067", 0.067},
    {1103, "PVC normální kanalizační řád se vzdálenostmi šachet 45,1-50 m K=0.125", 0.125},
    {1104, "Kamenina, beton přímá trať bez přípojek, šachet a vtoků K=0.5", 0.5},
    {1105, "Kamenina, beton přímá trať s přípojkami a šachtami, pravidelně čištěná K=0.75", 0.75},
    {1106, "Kamenina, beton lámaná trať s přípojkami a šachtami, pravidelně čištěná K=1.5", 1.5},
    {1107, "Součinitel pro posouzení stávající odpadní sítě z různých materiálů K=2.25", 2.25},
};

void CDrsnostDlg::OnPreset(int button) {
  // A button that is not among the presets leaves m_roughness as it was.
  for (const auto& preset : kPresets)
    if (preset.button == button) m_roughness = preset.roughness;
}

void InstallRoughnessCell() {
  // The index has to equal kRoughnessDialogKind, which ShowColumnEditor puts into m_editKind for a
  // roughness cell. A cancelled dialog returns false and leaves io.number unwritten.
  theApp.m_cellDetailDialogs[9] = [](CellDetailIo& io) {
    CDrsnostDlg dialog;
    if (!DoModal(dialog)) return false;
    io.number = dialog.m_roughness;
    return true;
  };
}

// ---------------------------------------------------------------- the panel

void CPrutokyForm::SetHost(PrutokyFormHost* host) {
  // The same host is kept twice: here with its own type, for ShowWarning, and in the base class
  // for the common work. Both have to be set together.
  m_prutokyHost = host;
  CPointListPanel::SetHost(host);
}

PanelPlacement* CPrutokyForm::Placement() { return &theApp.m_windowState.m_placePrutoky; }

std::vector<int> CPrutokyForm::EditableColumns() const {
  // The columns for a row whose values are computed; EditNextCell takes a longer list when
  // noAutoFlow is set.
  return {PRUTOKY_COL_FLOW, PRUTOKY_COL_ROUGHNESS, PRUTOKY_COL_NO_AUTO, PRUTOKY_COL_TEXT};
}

std::string CPrutokyForm::WarningText(const SKLADBA_STOKY_SCHEMA& sewer, int sewerIndex) {
  bool overloaded = false, tooFast = false, counterSlope = false;
  theApp.CheckSewerHydraulics(sewer, sewerIndex, overloaded, tooFast, counterSlope);
  const std::string over = "Skutečný průtok je větší než kapacitní. ";
  const std::string fast =
      platform::StrFormat("Je překročena limitní rychlost (%.1f m/sec).", theApp.m_programParams.m_limitVelocity);
  // With both faults found the two sentences stand on two lines. With neither the result is empty,
  // and showing it clears the label.
  if (overloaded && tooFast) return over + "\n" + fast;
  if (overloaded) return over;
  if (tooFast) return fast;
  return {};
}

void CPrutokyForm::OnUpdate() {
  if (m_host) {
    SKLADBA_STOKY_SCHEMA sewer;
    int s = -1;
    // Without a sewer the label keeps what it showed (the fill reports the missing sewer).
    if (theApp.GetSelectedSewerQuiet(sewer, s) && sewer.points) {
      // The warning is worked out on each update, from the points as they are now, so it follows
      // an edit as soon as the panel is updated.
      m_warning = WarningText(sewer, s);
      if (m_prutokyHost) m_prutokyHost->ShowWarning(m_warning);
    }
  }
  CPointListPanel::OnUpdate();
}

std::vector<std::string> CPrutokyForm::RowTexts(const SKLADBA_STOKY_SCHEMA& sewer, int, int point) {
  const SKLADBA_SACHTA& p = (*sewer.points)[static_cast<std::size_t>(point)];
  // The place in this list is the column: the name and the station first, then the five values in
  // columns 2 to 6 as in ValueOfColumn, then the two flags and the eye. A changed order has to be
  // changed there too.
  return {platform::FixedTextUtf8(p.name),
          p.station == kNoStation ? std::string() : platform::StrFormat("%.3f", p.station),
          ValueText(p.capacityFlow),
          ValueText(p.capacityVelocity),
          ValueText(p.actualFlow),
          ValueText(p.actualVelocity),
          ValueText(p.roughness),
          FlagText(p.noAutoFlow),
          FlagText(p.flowNote),
          "<O>"};
}

void CPrutokyForm::ShowColumnEditor(int column) {
  switch (column) {
    case PRUTOKY_COL_CAPACITY_FLOW:
    case PRUTOKY_COL_CAPACITY_VELOCITY:
    case PRUTOKY_COL_FLOW:
    case PRUTOKY_COL_VELOCITY: theApp.ShowEditAtPlace(); break;
    case PRUTOKY_COL_ROUGHNESS:
      // The kind picks the dialog installed for the cell, so it is set before the cell is shown.
      theApp.m_editKind = kRoughnessDialogKind;
      theApp.ShowSpecAtPlace();
      break;
    case PRUTOKY_COL_NO_AUTO:
    case PRUTOKY_COL_TEXT:
      EapStrArray = kFlagItems;
      theApp.ShowComboDdAtPlace();
      break;
    default: break;
  }
}

void CPrutokyForm::OnCellClick(int row, int column) {
  if (column == PRUTOKY_COL_EYE) {
    ShowRowInView(row);
    return;
  }
  const SKLADBA_SACHTA* p = RowPoint(row);
  if (!p) return;
  // Any non-zero switch counts as manual.
  const bool manual = p->noAutoFlow != 0;
  switch (column) {
    case PRUTOKY_COL_CAPACITY_FLOW:
    case PRUTOKY_COL_CAPACITY_VELOCITY:
    case PRUTOKY_COL_VELOCITY:
      // Computed values are typed only where the computation is off.
      if (manual) ShowColumnEditor(column);
      break;
    case PRUTOKY_COL_ROUGHNESS:
      // The opposite case: a click opens the roughness only while the switch is off.
      if (!manual) ShowColumnEditor(column);
      break;
    case PRUTOKY_COL_FLOW:
    case PRUTOKY_COL_NO_AUTO:
    case PRUTOKY_COL_TEXT: ShowColumnEditor(column); break;
    default: break;
  }
}

bool CPrutokyForm::ApplyCellEdit(int row, int column) {
  m_moveOn = true;
  if (CellUnchanged(row, column) || !RowPoint(row)) return false;
  const std::string text = theApp.m_editText;
  double value = 0.0;
  // The value is read and checked before the point is touched, so a refused text changes nothing.
  // The flag columns have no numeric field and skip the check.
  if (ValueOfColumn(*RowPoint(row), column) && !CellNumber(text, value, RangeOfColumn(column))) return false;
  SKLADBA_SACHTA& p = *RowPoint(row);
  // A numeric column is written through its pointer, the two flag columns by name. Other columns
  // return false before ModelChanged, so they make no undo step.
  if (double* field = ValueOfColumn(p, column)) *field = value;
  else if (column == PRUTOKY_COL_NO_AUTO) p.noAutoFlow = FlagOf(text);
  else if (column == PRUTOKY_COL_TEXT) p.flowNote = FlagOf(text);
  else return false;
  // The profile computes the reaches again before the list is filled anew.
  ModelChanged(nullptr);
  return true;
}

void CPrutokyForm::EditNextCell(int row, int column) {
  const SKLADBA_SACHTA* p = RowPoint(row);
  if (!p) return;
  // The columns the edited row's switch lets the user type.
  const std::vector<int> sequence =
      p->noAutoFlow != 0
          ? std::vector<int>{PRUTOKY_COL_CAPACITY_FLOW, PRUTOKY_COL_CAPACITY_VELOCITY, PRUTOKY_COL_FLOW,
                             PRUTOKY_COL_VELOCITY, PRUTOKY_COL_ROUGHNESS, PRUTOKY_COL_NO_AUTO, PRUTOKY_COL_TEXT}
          : EditableColumns();
  // A column that is not open for this row has no place in the sequence to go on from, so the
  // editing stops.
  if (std::find(sequence.begin(), sequence.end(), column) == sequence.end()) return;
  const int moveMode = m_mode == PANEL_MOVE_BY_ROWS ? MOVE_BY_ROWS : m_mode == PANEL_MOVE_BY_COLUMNS ? MOVE_BY_COLUMNS : MOVE_NONE;
  const auto next = NextCell(moveMode, {row, column}, List().GetItemCount(), sequence);
  if (!next) return;
  SetEditCell(next->row, next->column);
  theApp.m_editContinue = true;
  // The editor opens without the test of the switch in OnCellClick, so the sequence above is what
  // limits the columns here.
  ShowColumnEditor(next->column);
}

// ---------------------------------------------------------------- set-all and ranges

void CPrutokyForm::OnSetFlowForAll() {
  double flow = 0.0;
  // The typed fields are fetched first and the number checked next; when either fails, no point is
  // changed.
  if (!m_host || !m_host->UpdateData(true) || !ReadTypedNumber(m_flow, flow, ranges::kFlow)) return;
  ForAllListed([flow](SKLADBA_SACHTA& p) { p.actualFlow = flow; });
}

void CPrutokyForm::OnSetRoughnessForAll() {
  double roughness = 0.0;
  if (!m_host || !m_host->UpdateData(true) || !ReadTypedNumber(m_roughness, roughness, ranges::kRoughness)) return;
  ForAllListed([roughness](SKLADBA_SACHTA& p) { p.roughness = roughness; });
}

void CPrutokyForm::OnSetFlowForRange() {
  double flow = 0.0;
  // The flow is captured by reference because the second function fills it when the range is
  // taken: captured by value it would still be 0.0 in every point written.
  ForRange([&flow](SKLADBA_SACHTA& p) { p.actualFlow = flow; },
           [&] { return ReadTypedNumber(m_flow, flow, ranges::kFlow); });
}

void CPrutokyForm::OnSetRoughnessForRange() {
  double roughness = 0.0;
  // The roughness is shared by reference for the same reason as the flow above.
  ForRange([&roughness](SKLADBA_SACHTA& p) { p.roughness = roughness; },
           [&] { return ReadTypedNumber(m_roughness, roughness, ranges::kRoughness); });
}

void CPrutokyForm::OnSetNoAutoForAll() {
  // Stored as the character X or 0, the form in which OnCellClick and EditNextCell read the
  // switch.
  ForAllListed([this](SKLADBA_SACHTA& p) { p.noAutoFlow = m_noAutoForAll ? u'X' : 0; });
}

void CPrutokyForm::OnSetTextToTableForAll() {
  ForAllListed([this](SKLADBA_SACHTA& p) { p.flowNote = m_textForAll ? u'X' : 0; });
}

void CPrutokyForm::OnPickRoughness() {
  if (!m_host || !m_host->UpdateData(true)) return;
  CDrsnostDlg dialog;
  m_host->ShowFrame(false);
  const bool ok = DoModal(dialog);
  // Only the entry field is filled, 0.067 as "0.067"; the points change when a set button is used.
  // A cancelled dialog keeps the typed text.
  if (ok) m_roughness = platform::StrFormat("%.3f", dialog.m_roughness);
  m_host->ShowFrame(true);
  m_host->UpdateData(false);
}

// ---------------------------------------------------------------- export

std::vector<std::string> CPrutokyForm::ExportHeader() {
  std::vector<std::string> header;
  // Eight legend lines in the order of the eight cells of ExportRows; the two have to change
  // together.
  for (std::size_t line : {56, 63, 59, 66, 67, 68, 69, 70}) header.push_back(LegendLine(line));
  return header;
}

std::vector<ExportRow> CPrutokyForm::ExportRows() {
  std::vector<ExportRow> rows;
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewer(sewer, s) || !sewer.points) return rows;
  for (const SKLADBA_SACHTA& p : *sewer.points) {
    ExportRow row(8);
    row[0] = p.station;
    row[1] = platform::FixedTextUtf8(p.material);
    int dn = 0;
    // Where no pipe is found the cell keeps its initial value, and the later cells keep their
    // places because they are set by index.
    if (theApp.GetPipeDnAt(-1, p.station, dn)) row[2] = static_cast<double>(dn);
    // The slope of the reach that ends at the point.
    double slope = 0.0;
    // One millimetre before the point lies the reach that ends there: a point at 50.000 asks at
    // 49.999. Where no slope is found, 0 is exported.
    if (!theApp.GetPipeSlopeAt(-1, p.station - 0.001, slope)) slope = 0.0;
    // The slope is written ten times larger, so 1.25 becomes 12.5.
    row[3] = FormattedNumber("%.1f", slope * 10.0);
    // The flows get one decimal and the velocities two, fewer than the three the list shows.
    row[4] = FormattedNumber("%.1f", p.capacityFlow);
    row[5] = FormattedNumber("%.2f", p.capacityVelocity);
    row[6] = FormattedNumber("%.1f", p.actualFlow);
    row[7] = FormattedNumber("%.2f", p.actualVelocity);
    rows.push_back(std::move(row));
  }
  return rows;
}

void CPrutokyForm::OnExportXls() {
  RunExport([](CXls& file, bool biff) { WritePanelTable(file, biff, ExportHeader(), ExportRows()); });
}
