/*
 * Edits stretches of surface layers along a sewer: start and end station, a thickness at each end,
 * the line the layer begins on, a text and a hatch. Column objects convert between record and cell
 * text, and the base panel calls them. Start and end are kept from coinciding in three places:
 * BuildNewRecord refuses such a stretch, while EndStation and ApplyCellEdit shift the typed value
 * by a millimetre. The sewer's surfaces are offered as a list, from which OnTakeSurface fills the
 * inputs.
 */
#include "panels/annotations/ZpPovrchForm.h"

#include <cmath>

namespace {

using namespace annotation_columns;
using R = SKLADBA_ZP_POVRCH;

// Start and end closer than this are one station.
constexpr double kSameStation = 0.001;

AnnotationPanelTraits ReinstatementTraits() {
  AnnotationPanelTraits t;
  t.slot = SLOT_ZP_POVRCH;
  t.placement = &WindowState::m_placeZpPovrch;
  t.catalogue = "zp_povrch.txt";
  t.catalogueCombo = IDC_ZP_TEXT;
  t.eyeSwitch = true;
  t.add = ADD_AFTER_EQUAL;
  t.keyControl = IDC_ZP_FROM;
  return t;
}

// A number shown with `format`, empty for 0.
AnnotationColumn<R> Shown(double R::*m, const char* format) {
  AnnotationColumn<R> c;
  // Only an exact 0 shows as empty; 0.0004 with "%.3f" still shows "0.000".
  c.show = [m, format](const R& r) { return r.*m == 0.0 ? std::string() : platform::StrFormat(format, r.*m); };
  c.store = [m, show = c.show](R& r, std::string& text) {
    double v = 0.0;
    if (!ReadTypedNumber(text, v)) return false;
    r.*m = v;
    // The cell text is made anew from the record, so a typed 1.5 shows as "1.500" while the record
    // keeps the number as read.
    text = show(r);
    return true;
  };
  return c;
}

// The end station: one closer than a millimetre to the start is moved a millimetre past it.
AnnotationColumn<R> EndStation() {
  auto c = Shown(&R::stationTo, "%.3f");
  c.store = [show = c.show](R& r, std::string& text) {
    double v = 0.0;
    if (!ReadTypedNumber(text, v)) return false;
    // With the start at 10.000, a typed 10.000 is stored as 10.001, while 10.5 is stored as it is.
    r.stationTo = std::fabs(v - r.stationFrom) < kSameStation ? v + kSameStation : v;
    text = show(r);
    return true;
  };
  return c;
}

// The line the layer begins on: 'T', 'H' or 'U'; an empty choice changes nothing.
AnnotationColumn<R> LineColumn() {
  AnnotationColumn<R> c;
  c.cell = CELL_CHOICE;
  // Only codes 1 to 127 are shown, since the code is cast to a single char of the text; 0 shows as
  // empty.
  c.show = [](const R& r) { return r.startLine > 0 && r.startLine < 128 ? std::string(1, static_cast<char>(r.startLine)) : std::string(); };
  c.store = [show = c.show](R& r, std::string& text) {
    if (!text.empty()) r.startLine = static_cast<unsigned char>(text[0]);
    text = show(r);
    return true;
  };
  c.items = {"T", "H", "U"};
  return c;
}

// The hatch pattern: the item of its index.
AnnotationColumn<R> HatchColumn() {
  AnnotationColumn<R> c;
  c.cell = CELL_CHOICE;
  c.items = CZpPovrchForm::HatchItems();
  c.show = [](const R& r) {
    const auto& items = CZpPovrchForm::HatchItems();
    // An index outside the list shows as empty and stays in the record until an item is chosen.
    return ValidIndex(r.hatch, items.size()) ? items[static_cast<std::size_t>(r.hatch)] : std::string();
  };
  c.store = [show = c.show](R& r, std::string& text) {
    const auto& items = CZpPovrchForm::HatchItems();
    const auto it = std::find(items.begin(), items.end(), text);
    // A text that matches no item leaves the index alone, and the cell returns to the stored
    // pattern.
    if (it != items.end()) r.hatch = static_cast<int32_t>(it - items.begin());
    text = show(r);
    return true;
  };
  return c;
}

}  // namespace

const std::vector<std::string>& CZpPovrchForm::HatchItems() {
  // Records store the index into this list, so moving or inserting an item changes the hatch of
  // existing records; new ones belong at the end.
  static const std::vector<std::string> items = {
      "nic",
      "————————————————————————————————————————",
      "—— —— · —— —— · —— —— · —— —— · —— —— · ",
      "—— - —— - —— - —— - —— - —— - —— - —— - ",
      "—— · —— · —— · —— · —— · —— · —— · —— · ",
      "—— —— —— —— —— —— —— —— —— —— —— —— —— —",
      "—— · · —— · · —— · · —— · · —— · · —— · ",
      ". . . . . . . . . . . . . . . . . . . . ",
      "— — — — — — — — — — — — — — — — — — — — ",
      "—— - - —— - - —— - - —— - - —— - - —— - ",
  };
  return items;
}

const std::vector<std::string>& CZpPovrchForm::LineInputItems() {
  // The order must match the letters "THU" in BuildNewRecord, where the index chosen here picks
  // the stored letter.
  static const std::vector<std::string> items = {"T", "HTU", "UT"};
  return items;
}

CZpPovrchForm::CZpPovrchForm()
    : CAnnotationListPanel(ReinstatementTraits(), &SKLADBA_STOKY_SCHEMA::reinstatements, &R::stationFrom,
                           {Station(&R::stationFrom), Shown(&R::thicknessStart, "%.3f"), EndStation(),
                            Shown(&R::thicknessEnd, "%.3f"), LineColumn(), Text(&R::text), Flag(&R::tableMark, CELL_FLAG_LIST),
                            HatchColumn(), Shown(&R::hatchAngle, "%.1f"), Shown(&R::hatchDensity, "%.1f"), Delete<R>(),
                            Eye<R>()}) {}

bool CZpPovrchForm::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                              std::intptr_t& result) {
  if (message == UWM_SURFACES_CHANGED) {
    result = 0;
    FillSurfaceOffer();
    return true;
  }
  if (message == UWM_SELECT_STATION_ROW && m_host) {
    // A stretch that ends at the station, and one that starts there (which wins).
    result = 0;
    ListSelectRowByValue(List(), ZP_COL_TO, theApp.m_selectStation);
    ListSelectRowByValue(List(), ZP_COL_FROM, theApp.m_selectStation);
    return true;
  }
  return CAnnotationListPanel::OnMessage(message, wParam, lParam, result);
}

void CZpPovrchForm::OnUpdate() {
  CAnnotationListPanel::OnUpdate();
  FillSurfaceOffer();
}

void CZpPovrchForm::FillSurfaceOffer() {
  // Emptied first, so without a selected sewer or its surfaces the combo is given an empty list
  // and no old entries stay.
  m_offer.clear();
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (theApp.GetSelectedSewerQuiet(sewer, s) && sewer.surfaces)
    for (const SKLADBA_KATASTR& e : *sewer.surfaces)
      m_offer.push_back(platform::StrFormat("%.3f - %s", e.station, platform::FixedTextUtf8(e.text).c_str()));
  if (m_panelHost) m_panelHost->SetComboItems(IDC_ZP_SURFACES, m_offer);
}

// `entry` is the index in the offer, which follows the order of the sewer's surfaces; one out of
// range does nothing.
void CZpPovrchForm::OnTakeSurface(int entry) {
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!m_host || !theApp.GetSelectedSewerQuiet(sewer, s) || !sewer.surfaces) return;
  const auto& surfaces = *sewer.surfaces;
  // The inputs are read into the members first, because UpdateData(false) below writes them all
  // back and would otherwise lose what was typed in the others.
  if (!ValidIndex(entry, surfaces.size()) || !m_host->UpdateData(true)) return;
  const std::size_t i = static_cast<std::size_t>(entry);
  // A surface holds only its end, so it starts where the one before it ends, and the first at 0.
  // With ends at 12.5 and 30, entry 1 gives "12.500" to "30.000".
  m_stationInput = platform::StrFormat("%.3f", i == 0 ? 0.0 : surfaces[i - 1].station);
  m_to = platform::StrFormat("%.3f", surfaces[i].station);
  m_text = platform::FixedTextUtf8(surfaces[i].text);
  m_host->UpdateData(false);
}

bool CZpPovrchForm::BuildNewRecord(R& record) {
  double to = 0.0, thicknessStart = 0.0, thicknessEnd = 0.0, angle = 0.0, density = 0.0;
  if (!ReadTypedNumber(m_to, to) || !ReadTypedNumber(m_thicknessStart, thicknessStart) ||
      !ReadTypedNumber(m_thicknessEnd, thicknessEnd) || !ReadTypedNumber(m_angle, angle) ||
      !ReadTypedNumber(m_density, density))
    return false;
  // The start station must already be in the record when this is called. A start of 5.000 with an
  // end of 5.0004 is refused, and nothing has been written to the record yet.
  if (std::fabs(record.stationFrom - to) < kSameStation) {
    platform::MessageBox("Staničení začátku a konce nemohou být stejná.");
    return false;
  }
  record.stationTo = to;
  record.thicknessStart = thicknessStart;
  record.thicknessEnd = thicknessEnd;
  // The index is clamped before it picks the letter: 0 gives 'T', 1 'H' and 2 'U'.
  record.startLine = "THU"[std::clamp(m_line, 0, 2)];
  platform::SetFixedText(record.text, m_text);
  record.hatch = std::clamp(m_hatch, 0, static_cast<int>(HatchItems().size()) - 1);
  record.hatchAngle = angle;
  record.hatchDensity = density;
  record.tableMark = m_flag ? u'X' : 0;
  return true;
}

void CZpPovrchForm::ClearInputs() {
  // The line and the hatch pattern keep their choice for the next stretch.
  for (std::string* input : {&m_stationInput, &m_to, &m_thicknessStart, &m_thicknessEnd, &m_angle, &m_density, &m_text})
    input->clear();
  m_flag = false;
}

void CZpPovrchForm::SortRecords(CArray<R>& records) { SortByStartStation(records); }

bool CZpPovrchForm::ApplyCellEdit(int row, int column) {
  // Only a start typed by hand takes the path below; other columns and pasted values go through
  // the base.
  if (column != ZP_COL_FROM || m_pasting) return CAnnotationListPanel::ApplyCellEdit(row, column);
  // The start station: kept a millimetre before the end, the stretch to its place among equal
  // starts as the last of them, and the edit follows it.
  m_moveOn = true;
  R* record = RecordAt(row);
  CArray<R>* records = Records();
  if (!record || !records) return false;
  const std::string text = theApp.m_editText;
  // An unchanged text is not parsed, so leaving the cell as it was cannot alter the stored
  // station.
  if (text == List().GetItemText(row, column)) return true;
  double start = 0.0;
  if (!CellNumber(text, start)) return false;
  // With the end at 20.000, a typed 20.000 becomes 19.999. The test comes before the comparison
  // with the old start, so a shifted value equal to it changes nothing.
  if (std::fabs(start - record->stationTo) < kSameStation) start -= kSameStation;
  if (record->stationFrom == start) return true;
  record->stationFrom = start;
  // Sorting may put another stretch into the slot `record` points to, so the pointer must not be
  // used after this; the row is looked up again by its station.
  SortRecords(*records);
  int now = -1;
  for (std::size_t i = 0; i < records->size() && now < 0; ++i)
    if (std::fabs((*records)[i].stationFrom - start) < kSameStation) now = static_cast<int>(i);
  theApp.m_editRow = now;
  ListChanged(now);
  return true;
}

void CZpPovrchForm::OnSetFlagForAll() {
  SetForAll([this](R& r) { r.tableMark = m_flag ? u'X' : 0; });
}
