/*
 * Keeps the list of crossings, whose level may be typed as a height or as an offset from a profile
 * line. The chosen depth line, m_depthLine, is shared by the level cells, the add and the changes
 * for all, and is loaded and saved with the window state. Shape and protection zone are chosen
 * from descriptive lines, but only their leading number is stored. A new record is built from the
 * input row after its numbers have been read, while the export computes the profile values afresh
 * at each crossing's station.
 */
#include "panels/annotations/KrizeniForm.h"

#include <algorithm>

#include "app/Catalogue.h"
#include "app/LevelInput.h"
#include "app/Xls.h"
#include "panels/annotations/VzDlg.h"

namespace {

using namespace annotation_columns;
using R = SKLADBA_KRIZENI;

// The line letter of a depth line.
char LineLetter(int depthLine) {
  // The index is clamped, so a number outside 0 to 3 takes the nearest end: -1 gives T and 7 gives
  // P.
  static const char kLetters[] = {'T', 'H', 'U', 'P'};
  return kLetters[std::clamp(depthLine, 0, 3)];
}

// A whole number that a text begins with ("2      rámový tvar", "1500 plynovod"): "%d", or
// empty for 0 with `emptyWhenZero`.
AnnotationColumn<R> LeadingInteger(int32_t R::*m, bool emptyWhenZero, AnnotationCell cell) {
  auto show = [m, emptyWhenZero](const R& r) {
    return emptyWhenZero && r.*m == 0 ? std::string() : platform::StrFormat("%d", r.*m);
  };
  // The writer uses the same display function as the reader, so a chosen "1500 plynovod" is stored
  // as 1500 and the cell then shows "1500". A text without a readable number returns false before
  // the record changes.
  return {cell, show, [m, show](R& r, std::string& text) {
            int v = 0;
            if (!ReadLeadingInteger(text, v)) return false;
            r.*m = v;
            text = show(r);
            return true;
          }};
}

AnnotationPanelTraits CrossingTraits() {
  AnnotationPanelTraits t;
  t.slot = SLOT_KRIZENI;
  t.placement = &WindowState::m_placeKrizeni;
  t.catalogue = "krizeni.txt";
  t.catalogueCombo = IDC_KRIZENI_TEXT;
  t.eyeSwitch = true;
  t.clipboard = true;
  t.emptyKeyMessage = "Není zadané staničení";
  return t;
}

}  // namespace

const std::vector<std::string>& CKrizeniForm::ShapeItems() {
  static const std::vector<std::string> items = [] {
    const char* names[] = {"obecné kruhové potrubí",     "rámový tvar (kóta v ose)",  "rámový tvar (kóta vlevo)",
                           "rámový tvar (kóta vpravo)",  "kabel (průměr do 100 mm)",  "kóta nebo tvar není znám",
                           "jiný objekt na trase",       "nadzemní vedení"};
    std::vector<std::string> out;
    // The number in front is what ReadLeadingInteger takes back as the stored shape, so a name's
    // position is its code and reordering the names would change the meaning of existing records.
    for (int i = 0; i < 8; ++i) out.push_back(platform::StrFormat("%d", i) + std::string(17, ' ') + names[i]);
    return out;
  }();
  return items;
}

// This runs while the base class is being initialised, before the panel's own members are
// constructed. It may therefore only keep the pointer and take addresses; the members are read
// later, when a cell is edited or its choices are shown.
std::vector<AnnotationColumn<R>> CKrizeniForm::MakeColumns(CKrizeniForm* self) {
  auto shape = LeadingInteger(&R::shape, false, CELL_FLAG);
  shape.items = ShapeItems();
  // The level: through the level reading of the program, at the crossing's station and against
  // the panel's depth line.
  AnnotationColumn<R> level{CELL_EDIT, [](const R& r) { return platform::FixedTextUtf8(r.level); },
                            [self](R& r, std::string& text) {
                              // The text is interpreted and may be rewritten against the record's
                              // own station, so the station must already be set.
                              theApp.ParseDimensionInput(r.station, text, self->m_depthLine);
                              platform::SetFixedText(r.level, text);
                              // Reading the field back makes the cell show what the fixed-length
                              // field really holds.
                              text = platform::FixedTextUtf8(r.level);
                              return true;
                            }};
  auto prefix = Text(&R::diameterPrefix, CELL_CHOICE);
  prefix.lines = &self->m_prefixLines;
  auto zone = LeadingInteger(&R::protectionZone, true, CELL_FLAG);
  zone.lines = &self->m_zoneLines;
  return {shape, Station(&R::station), level, Integer(&R::dn, true), Integer(&R::height, true), prefix,
          Integer(&R::markPosition, false, CELL_SPECIAL, 5), Text(&R::text), Flag(&R::tableMark, CELL_FLAG_LIST),
          Flag(&R::noVerticalDims, CELL_FLAG_LIST), zone, Delete<R>(), Eye<R>()};
}

CKrizeniForm::CKrizeniForm()
    : CAnnotationListPanel(CrossingTraits(), &SKLADBA_STOKY_SCHEMA::crossings, &R::station, MakeColumns(this)) {
  m_shape = ShapeItems().front();
}

void CKrizeniForm::FillChoiceLists() {
  CAnnotationListPanel::FillChoiceLists();
  // The prefix and zone columns point at these two vectors, so they are refilled in place. That
  // happens even without a panel host, since the columns need them as well as the combos.
  m_prefixLines.clear();
  m_zoneLines.clear();
  LoadCatalogueLines(platform::JoinPath(theApp.m_programFolder, kPrefixCatalogue), m_prefixLines);
  LoadCatalogueLines(platform::JoinPath(theApp.m_programFolder, kZoneCatalogue), m_zoneLines);
  if (!m_panelHost) return;
  m_panelHost->SetComboItems(IDC_KRIZENI_PREFIX, m_prefixLines);
  m_panelHost->SetComboItems(IDC_KRIZENI_ZONE, m_zoneLines);
  m_panelHost->SetComboItems(IDC_KRIZENI_SHAPE, ShapeItems());
}

void CKrizeniForm::LoadState() {
  CAnnotationListPanel::LoadState();
  // The saved option is clamped because it selects one of four line letters.
  m_depthLine = std::clamp(static_cast<int>(theApp.m_windowState.m_optionKrizeni), 0, 3);
}

void CKrizeniForm::SaveState() {
  CAnnotationListPanel::SaveState();
  theApp.m_windowState.m_optionKrizeni = m_depthLine;
}

bool CKrizeniForm::BuildNewRecord(R& record) {
  int shape = 0, dn = 0, height = 0, zone = 0;
  // All four numbers must be readable before the record is touched. The shape and zone inputs may
  // carry a description behind the number, while DN and height are read as plain integers.
  if (!ReadLeadingInteger(m_shape, shape) || !ReadTypedInteger(m_dn, dn) || !ReadTypedInteger(m_height, height) ||
      !ReadLeadingInteger(m_zone, zone))
    return false;
  // A copy is parsed, so the input keeps what was typed if the add does not go through. The caller
  // must have filled in record.station, which the parsing uses.
  std::string level = m_level;
  theApp.ParseDimensionInput(record.station, level, m_depthLine);
  platform::SetFixedText(record.level, level);
  record.shape = shape;
  record.dn = dn;
  record.height = height;
  record.markPosition = m_markPosition;
  platform::SetFixedText(record.text, m_text);
  platform::SetFixedText(record.diameterPrefix, m_prefix);
  record.tableMark = m_flag ? u'X' : 0;
  record.noVerticalDims = m_noDims ? u'X' : 0;
  record.protectionZone = zone;
  return true;
}

// The diameter prefix and the depth line are not cleared, so they carry over to the next crossing.
// The shape goes back to the first item rather than to an empty text, because BuildNewRecord needs
// its leading number.
void CKrizeniForm::ClearInputs() {
  m_stationInput.clear();
  m_level.clear();
  m_dn.clear();
  m_height.clear();
  m_text.clear();
  m_zone.clear();
  m_shape = ShapeItems().front();
  m_markPosition = 0;
  m_flag = false;
  m_noDims = false;
}

std::string CKrizeniForm::LevelForAll(const std::string& input, int depthLine) {
  std::string text = platform::CommaToPoint(platform::ToUpper(input));
  if (text.find_first_of("+-") == std::string::npos) return text;
  if (text.empty() || std::string("THUP").find(text.front()) == std::string::npos) return LineLetter(depthLine) + text;
  return text;
}

void CKrizeniForm::OnSetForAll(KrizeniForAll field) {
  if (!m_host || !m_host->UpdateData(true)) return;
  int number = 0;
  // Only the number about to be used is checked, so an unreadable height does not stop DN from
  // being set.
  if ((field == KRIZENI_ALL_DN && !ReadTypedInteger(m_dn, number)) ||
      (field == KRIZENI_ALL_HEIGHT && !ReadTypedInteger(m_height, number)))
    return;
  const std::string level = LevelForAll(m_level, m_depthLine);
  SetForAll([&](R& r) {
    switch (field) {
      case KRIZENI_ALL_FLAG: r.tableMark = m_flag ? u'X' : 0; break;
      case KRIZENI_ALL_NO_DIMS: r.noVerticalDims = m_noDims ? u'X' : 0; break;
      case KRIZENI_ALL_PREFIX: platform::SetFixedText(r.diameterPrefix, m_prefix); break;
      case KRIZENI_ALL_LEVEL: platform::SetFixedText(r.level, level); break;
      case KRIZENI_ALL_DN: r.dn = number; break;
      case KRIZENI_ALL_HEIGHT: r.height = number; break;
      case KRIZENI_ALL_MARK: r.markPosition = m_markPosition; break;
      case KRIZENI_ALL_REBASE:
        if (r.level[1] == u'+' || r.level[1] == u'-') r.level[0] = static_cast<char16_t>(LineLetter(m_depthLine));
        break;
    }
  });
}

void CKrizeniForm::OnPickMark() {
  // Typed inputs are loaded before the picker opens, so that writing the row back at the end does
  // not lose them.
  if (!m_host || !m_host->UpdateData(true)) return;
  CVzDlg picker;
  picker.m_position = m_markPosition;
  picker.m_owner = Self();
  m_host->ShowFrame(false);
  if (DoModal(picker)) m_markPosition = picker.m_position;
  // The frame is shown again whether the picker was accepted or cancelled.
  m_host->ShowFrame(true);
  m_host->UpdateData(false);
}

void CKrizeniForm::OnLevelHelp() { platform::MessageBox(GetLevelInputHelp()); }

void CKrizeniForm::OnSizeHelp() {
  platform::MessageBox(
      "Rozměry křížení lze zadávat:\n\n1) \tPro kruhové průřezy pouze rozměr DN (A).\n\n2) \tPro obdélníkové průřezy "
      "rozměry A a B.");
}

void CKrizeniForm::OnExportXls() {
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  // The selection is looked up once for the whole export. When it fails, s is not a usable index,
  // so the model calls below test this flag first.
  const bool selected = theApp.GetSelectedSewerQuiet(sewer, s);
  // A line's level at a station, where the line has one (HTU and UT only inside their stretches).
  const auto lineLevel = [&](char16_t line, double station) -> ExportCell {
    const CArray<CZelvarApp::SKLADBA_ZK_USEKU>* stretches =
        line == u'H' ? &theApp.m_htuSegments : line == u'U' ? &theApp.m_utSegments : nullptr;
    // The terrain line has no stretches, so its pointer is null and it is interpolated at every
    // station.
    if (stretches) {
      const auto inside = std::find_if(stretches->begin(), stretches->end(),
                                       [&](const auto& z) { return z.start <= station && station <= z.end; });
      if (inside == stretches->end()) return {};
    }
    double level = 0.0;
    if (!selected || !theApp.InterpolateLevel(s, line, station, level)) return {};
    return level;
  };
  // The eleven cells of a row follow the eleven header numbers, so a column must be added to both.
  // A profile value that is not found stays an empty cell, which keeps it apart from a real 0.
  Export({150, 151, 152, 153, 154, 155, 156, 157, 158, 159, 160}, [&](const R& r) {
    ExportRow row{r.station, lineLevel(u'T', r.station), lineLevel(u'H', r.station), lineLevel(u'U', r.station)};
    double invert = 0.0;
    int dn = 0;
    row.push_back(selected && theApp.GetPipeInvertLevelAt(s, r.station, invert) ? ExportCell(invert) : ExportCell());
    row.push_back(selected && theApp.GetPipeDnAt(s, r.station, dn) ? ExportCell(static_cast<double>(dn)) : ExportCell());
    double level = 0.0;
    // The stored level may be an offset such as "T+1.50", so it is resolved to a height here. One
    // that cannot be resolved is written as 0, not as an empty cell.
    if (!selected || !theApp.ParseLevelInput(r.station, r.level, s, level)) level = 0.0;
    row.push_back(level);
    row.push_back(static_cast<double>(r.dn));
    row.push_back(static_cast<double>(r.height));
    row.push_back(platform::FixedTextUtf8(r.text));
    row.push_back(r.protectionZone != 0 ? ExportCell(static_cast<double>(r.protectionZone)) : ExportCell());
    return row;
  });
}
