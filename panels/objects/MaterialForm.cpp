/*
 * Shows the pipe that ends at each listed manhole or tank and writes typed values back into those
 * points. The catalogue lines loaded here serve both the entry combos and the cell editors, which
 * get their choices through the shared EapStrArray. An edit opened by OnCellClick comes back as
 * text to ApplyCellEdit, where CommitPointCell runs the code that checks and stores it. Bulk
 * changes hand a small setter to ForAllListed or ForRange, with typed numbers checked before a
 * point is touched. The export builds its rows from the sewer again instead of reusing the list's
 * texts.
 */
#include "panels/objects/MaterialForm.h"

#include <cmath>

#include "app/Catalogue.h"
#include "app/Xls.h"
#include "app/ZelvarApp.h"
#include "app/PanelFramework.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"

namespace {

// A text cut to 159 characters, as the point's text fields take it.
template <std::size_t N>
void SetText159(char16_t (&field)[N], const std::string& text) {
  // The text is converted before it is cut, so the limit counts UTF-16 units and not UTF-8 bytes:
  // "číslo" takes 5 units but 7 bytes.
  std::u16string u = platform::Utf8ToUtf16(text);
  if (u.size() > 159) u.resize(159);
  platform::SetFixedText(field, std::u16string_view(u));
}

// 0 stands for "not given" and leaves the cell empty; 300 gives "300".
std::string IntText(int value) { return value == 0 ? std::string() : platform::StrFormat("%d", value); }

}  // namespace

const std::vector<std::string> CMaterialForm::kLabelStyleItems = {"popis DN", "popis D", "jen číslo", "nic"};

PanelPlacement* CMaterialForm::Placement() { return &theApp.m_windowState.m_placeMaterial; }

// Name, station and slope-length are only displayed here, and the eye acts on the click itself in
// OnCellClick, so none of them is in this list.
std::vector<int> CMaterialForm::EditableColumns() const {
  return {MATERIAL_COL_SLOPE_FLAG, MATERIAL_COL_DN, MATERIAL_COL_WALL, MATERIAL_COL_MATERIAL, MATERIAL_COL_MATERIAL_FLAG};
}

void CMaterialForm::FillChoiceLists() { ReloadCatalogues(); }

void CMaterialForm::ReloadCatalogues() {
  // A missing file is reported by each loader; the lists keep what they held.
  std::vector<std::string> lines;
  // The lines are read into a local list first, and the member and its combo change only after a
  // successful load. Without a window only the member is filled.
  if (LoadCatalogueLines(platform::JoinPath(theApp.m_programFolder, "material.txt"), lines)) {
    m_materialLines = lines;
    if (m_pointHost) m_pointHost->SetComboItems(IDC_MATERIAL_MATERIAL, m_materialLines);
  }
  if (LoadCatalogueLines(platform::JoinPath(theApp.m_programFolder, "dn.txt"), lines)) {
    m_dnLines = lines;
    if (m_pointHost) m_pointHost->SetComboItems(IDC_MATERIAL_DN, m_dnLines);
  }
}

void CMaterialForm::OnUpdate() {
  CPointListPanel::OnUpdate();
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (m_host && theApp.GetSelectedSewerQuiet(sewer, s)) {
    m_labelStyle = sewer.drawing.m_diameterLabelStyle;
    // A stored style outside the four items of kLabelStyleItems is shown as 0. The sewer keeps its
    // own value until OnDnLabelStyleChosen writes the member back.
    if (m_labelStyle < 0 || m_labelStyle > 3) m_labelStyle = 0;
    m_host->UpdateData(false);
  }
}

// The lookups step back by 0.001 so that they fall into the reach ending at the point, not the one
// beginning there: a point at 125.000 is looked up at 124.999. A slope of -0.5 over a length of 42
// gives "5.0-42.00"; a part that is not found stays empty, and the dash remains.
std::string CMaterialForm::SlopeLengthText(int sewerIndex, double station) {
  if (station == kNoStation) return {};
  double slope = 0.0, length = 0.0;
  const bool slopeFound = theApp.GetPipeSlopeAt(sewerIndex, station - 0.001, slope);
  const bool lengthFound = theApp.GetSectionLength(sewerIndex, station - 0.001, length);
  const std::string slopeText = slopeFound ? platform::StrFormat("%.1f", std::fabs(slope) * 10.0) : std::string();
  const std::string lengthText = lengthFound ? platform::StrFormat("%.2f", length) : std::string();
  return slopeText + "-" + lengthText;
}

std::vector<std::string> CMaterialForm::RowTexts(const SKLADBA_STOKY_SCHEMA& sewer, int sewerIndex, int point) {
  const SKLADBA_SACHTA& p = (*sewer.points)[static_cast<std::size_t>(point)];
  // The first row ends no reach.
  const bool first = m_rowPoints.empty() || m_rowPoints.front() == point;
  // The nine texts must keep the order of MaterialColumn, because the clicks and edits address the
  // cells by those numbers.
  return {platform::FixedTextUtf8(p.name),
          p.station == kNoStation ? std::string() : platform::StrFormat("%.3f", p.station),
          first ? std::string() : SlopeLengthText(sewerIndex, p.station),
          FlagText(p.slopeNote),
          IntText(p.dn),
          IntText(p.pipeWall),
          platform::FixedTextUtf8(p.material),
          FlagText(p.profileNote),
          "<O>"};
}

void CMaterialForm::OnCellClick(int row, int column) {
  theApp.m_editWideDrop = 0;
  switch (column) {
    case MATERIAL_COL_SLOPE_FLAG:
    case MATERIAL_COL_MATERIAL_FLAG:
      // The choices have to be in EapStrArray before the drop-down editor is opened; the DN and
      // material columns do the same with their catalogue lines.
      EapStrArray = kFlagItems;
      theApp.ShowComboDdAtPlace();
      break;
    case MATERIAL_COL_DN:
      EapStrArray = m_dnLines;
      theApp.ShowComboDdAtPlace();
      break;
    case MATERIAL_COL_WALL: theApp.ShowEditAtPlace(); break;
    case MATERIAL_COL_MATERIAL:
      EapStrArray = m_materialLines;
      theApp.ShowComboDdAtPlace();
      break;
    case MATERIAL_COL_EYE: ShowRowInView(row); break;
    default: break;
  }
}

bool CMaterialForm::ApplyCellEdit(int row, int column) {
  m_moveOn = true;
  // The lambda changes the point only after its text was accepted, and puts the normalised form
  // into `shown`, so a typed 0 in the DN or wall column becomes an empty cell.
  const bool stored = CommitPointCell(row, column, [&](SKLADBA_SACHTA& p, std::string& shown) {
    const std::string& text = theApp.m_editText;
    switch (column) {
      case MATERIAL_COL_SLOPE_FLAG:
        p.slopeNote = FlagOf(text);
        shown = FlagText(p.slopeNote);
        return true;
      case MATERIAL_COL_MATERIAL_FLAG:
        p.profileNote = FlagOf(text);
        shown = FlagText(p.profileNote);
        return true;
      case MATERIAL_COL_DN:
      case MATERIAL_COL_WALL: {
        int value = 0;
        // RefuseCell runs only when ReadTypedInteger has failed, and it is told that the editor
        // was the drop-down combo. The wall has a plain edit and goes through CellInteger instead.
        // Both use a local value, so a refused text leaves the point's number as it was.
        if (column == MATERIAL_COL_DN ? !(ReadTypedInteger(text, value, ranges::kDiameter) || RefuseCell(EDITOR_COMBO_DD))
                                      : !CellInteger(text, value, ranges::kPipeWall))
          return false;
        (column == MATERIAL_COL_DN ? p.dn : p.pipeWall) = value;
        shown = IntText(value);
        return true;
      }
      case MATERIAL_COL_MATERIAL:
        SetText159(p.material, text);
        return true;
      default: return false;
    }
  });
  return stored;
}

// ---------------------------------------------------------------- set-all and ranges

bool CMaterialForm::EntryDn(int& dn) const { return ReadTypedInteger(m_dnText, dn, ranges::kDiameter); }

void CMaterialForm::OnDnForAll() {
  int dn = 0;
  // UpdateData has to come first, since EntryDn reads m_dnText, the member behind the combo. A
  // refused DN ends here, before a point is changed.
  if (!m_host || !m_host->UpdateData(true) || !EntryDn(dn)) return;
  ForAllListed([dn](SKLADBA_SACHTA& p) { p.dn = dn; });
}

void CMaterialForm::OnDnForRange() {
  int dn = 0;
  // The setter holds `dn` by reference because the second lambda fills it only while ForRange is
  // running; a copy taken here would still be 0.
  ForRange([&dn](SKLADBA_SACHTA& p) { p.dn = dn; }, [&] { return EntryDn(dn); });
}

void CMaterialForm::OnMaterialForAll() {
  ForAllListed([this](SKLADBA_SACHTA& p) { SetText159(p.material, m_materialText); });
}

void CMaterialForm::OnMaterialForRange() {
  ForRange([this](SKLADBA_SACHTA& p) { SetText159(p.material, m_materialText); });
}

void CMaterialForm::OnWallForAll() {
  int wall = 0;
  if (!m_host || !m_host->UpdateData(true) || !ReadTypedInteger(m_wallText, wall, ranges::kPipeWall)) return;
  ForAllListed([wall](SKLADBA_SACHTA& p) { p.pipeWall = wall; });
}

void CMaterialForm::OnMaterialFlagForAll() {
  // The flag is a character field: 'X' is set and 0 is clear, so a released button removes the
  // flag from the listed points.
  ForAllListed([this](SKLADBA_SACHTA& p) { p.profileNote = m_materialFlagForAll ? u'X' : 0; });
}

void CMaterialForm::OnSlopeFlagForAll() {
  ForAllListed([this](SKLADBA_SACHTA& p) { p.slopeNote = m_slopeFlagForAll ? u'X' : 0; });
}

void CMaterialForm::OnDnLabelStyleChosen() {
  if (m_host && !m_host->UpdateData(true)) return;
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewer(sewer, s)) return;
  // `sewer` is a local copy, so the style reaches the model only through SetSewer, which must come
  // before ModelChanged announces the change.
  sewer.drawing.m_diameterLabelStyle = m_labelStyle;
  theApp.SetSewer(s, sewer);
  ModelChanged(nullptr);
}

// ---------------------------------------------------------------- export

std::vector<std::string> CMaterialForm::ExportHeader(bool biff) {
  std::vector<std::string> header;
  // These are legend line numbers in the order of row[0] to row[8] in ExportRows; the tenth
  // heading, for the surface in row[9], is added below. Moving a column means changing both
  // places.
  for (std::size_t line : {90, 56, 63, 59, 140, 66, 60, 64, 65}) header.push_back(LegendLine(line));
  header.push_back(LegendLine(biff ? 30 : 2));
  return header;
}

std::vector<ExportRow> CMaterialForm::ExportRows() const {
  std::vector<ExportRow> rows;
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewer(sewer, s) || !sewer.points) return rows;
  const char* slopeFormat = theApp.m_programParams.m_slopeDecimals == 0 ? "%.1f" : "%.2f";
  for (int point : m_rowPoints) {
    // A row index that the sewer's point list no longer covers is skipped instead of being read
    // past the end.
    if (point < 0 || static_cast<std::size_t>(point) >= sewer.points->size()) continue;
    const SKLADBA_SACHTA& p = (*sewer.points)[static_cast<std::size_t>(point)];
    // Cells that are not assigned below keep their initial state, so an unknown DN, wall, slope or
    // length is not exported as a number 0.
    ExportRow row(10);
    row[0] = platform::FixedTextUtf8(p.name);
    row[1] = p.station;
    row[2] = platform::FixedTextUtf8(p.material);
    int dn = 0;
    if (theApp.GetPipeDnAt(-1, p.station, dn)) row[3] = static_cast<double>(dn);
    if (p.pipeWall != 0) row[4] = static_cast<double>(p.pipeWall);
    if (p.station != kNoStation) {
      double slope = 0.0, length = 0.0;
      // The same step back by 0.001 and the same factor 10 as in SlopeLengthText keep the exported
      // slope in line with the list; only the number of decimals follows the program parameters.
      if (theApp.GetPipeSlopeAt(-1, p.station - 0.001, slope)) row[5] = FormattedNumber(slopeFormat, std::fabs(slope) * 10.0);
      if (theApp.GetSectionLength(-1, p.station - 0.001, length)) row[6] = FormattedNumber("%.2f", length);
    }
    row[7] = FormattedNumber("%.2f", p.beddingThickness);
    row[8] = platform::FixedTextUtf8(p.bedding);
    SKLADBA_KATASTR surface{};
    if (theApp.GetSurfaceEntryAt(s, p.station - 0.001, surface)) row[9] = platform::FixedTextUtf8(surface.text);
    rows.push_back(std::move(row));
  }
  return rows;
}

void CMaterialForm::OnExportXls() {
  // Header and rows are made inside the callback because the header depends on the format, which
  // is known only there.
  RunExport([this](CXls& file, bool biff) { WritePanelTable(file, biff, ExportHeader(biff), ExportRows()); });
}
