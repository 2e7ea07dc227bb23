/*
 * Edits the vertical dimensions of a sewer: a station, two levels, a type, a text and its size.
 * Columns and traits go to the base panel, which calls back for new records and messages. A level
 * changes by two paths: the level dialog of a cell sends absolute values by message, which
 * LevelStepped writes into the record, while OnPickLevels changes only the input texts.
 */
#include "panels/annotations/SvisleKotyForm.h"

#include "panels/annotations/KotySDlg.h"

namespace {

using namespace annotation_columns;
using R = SKLADBA_KOTA_S;

AnnotationPanelTraits VerticalDimensionTraits() {
  AnnotationPanelTraits t;
  t.slot = SLOT_KOTY_S;
  t.placement = &WindowState::m_placeSvisleKoty;
  t.catalogue = "koty.txt";
  t.catalogueCombo = IDC_SVISLE_TEXT;
  t.eyeSwitch = true;
  return t;
}

}  // namespace

// Static, because it runs while the base class is still being constructed: `self` is only captured
// here and first used when a cell is clicked. The columns must stand in the order of
// SvisleKotyColumn.
std::vector<AnnotationColumn<R>> CSvisleKotyForm::MakeColumns(CSvisleKotyForm* self) {
  // A level cell opens the level dialog with the row's station and levels, the row and which.
  const auto level = [self](double R::*m, int which) {
    auto c = Number(m, false);
    c.cell = CELL_SPECIAL;
    c.detailKind = 12;
    c.action = [self, which](int row) {
      CListCtrl& list = self->List();
      // The order of the five strings is a contract with the level dialog: station, upper, lower,
      // row, then 0 for the upper or 1 for the lower level.
      EapStrArray = {list.GetItemText(row, SVISLE_COL_STATION), list.GetItemText(row, SVISLE_COL_UPPER),
                     list.GetItemText(row, SVISLE_COL_LOWER), platform::StrFormat("%d", row),
                     platform::StrFormat("%d", which)};
    };
    return c;
  };
  return {Station(&R::station), level(&R::upperLevel, 0), level(&R::lowerLevel, 1),
          Integer(&R::type, false, CELL_SPECIAL, 13), Text(&R::text), TextSizeColumn(&R::font), Flag(&R::tableMark),
          Delete<R>(), Eye<R>()};
}

CSvisleKotyForm::CSvisleKotyForm()
    : CAnnotationListPanel(VerticalDimensionTraits(), &SKLADBA_STOKY_SCHEMA::vdims, &R::station, MakeColumns(this)) {}

bool CSvisleKotyForm::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                                std::intptr_t& result) {
  if (message == UWM_VDIM_SET_UPPER || message == UWM_VDIM_SET_LOWER) {
    result = 0;
    // The casts through 32 bits bring back the sign of a negative level, whatever the width of
    // wParam.
    LevelStepped(message == UWM_VDIM_SET_UPPER ? 0 : 1, static_cast<int32_t>(static_cast<std::uint32_t>(wParam)),
                 static_cast<int>(lParam));
    return true;
  }
  // The list is not selected from the profile's station.
  if (message == UWM_SELECT_STATION_ROW) return true;
  return CAnnotationListPanel::OnMessage(message, wParam, lParam, result);
}

// The value is the new level itself, not a change: 231457 stores 231.457. A row without a record
// is ignored, and a repeated value returns before FieldStepped, so it counts as no step.
void CSvisleKotyForm::LevelStepped(int which, int32_t millimetres, int row) {
  R* record = RecordAt(row);
  if (!record) return;
  double& level = which == 0 ? record->upperLevel : record->lowerLevel;
  const double metres = millimetres * 0.001;
  if (level == metres) return;
  level = metres;
  FieldStepped(row, which);
}

bool CSvisleKotyForm::BuildNewRecord(R& record) {
  if (platform::Trim(m_upper).empty() || platform::Trim(m_lower).empty()) {
    platform::MessageBox("Není zadaná niveleta.");
    return false;
  }
  double upper = 0.0, lower = 0.0;
  int type = 0;
  // All three are read into locals first, so a bad text leaves the record's fields untouched.
  if (!ReadTypedNumber(m_upper, upper) || !ReadTypedNumber(m_lower, lower) || !ReadTypedInteger(m_type, type))
    return false;
  record.upperLevel = upper;
  record.lowerLevel = lower;
  record.type = type;
  record.font = DimensionTextSize(m_size);
  record.tableMark = m_flag ? u'X' : 0;
  platform::SetFixedText(record.text, m_text);
  return true;
}

void CSvisleKotyForm::ClearInputs() {
  m_stationInput.clear();
  m_upper.clear();
  m_lower.clear();
  m_text.clear();
  m_type.clear();
  m_size = "N";
  m_flag = false;
}

void CSvisleKotyForm::OnSetSizeForAll() {
  SetForAll([this](R& r) { r.font = DimensionTextSize(m_size); });
}

void CSvisleKotyForm::OnSetFlagForAll() {
  SetForAll([this](R& r) { r.tableMark = m_flag ? u'X' : 0; });
}

void CSvisleKotyForm::OnSetTypeForAll() {
  if (!m_host || !m_host->UpdateData(true)) return;
  // Read once before the loop, so a text that is no whole number changes no row.
  int type = 0;
  if (!ReadTypedInteger(m_type, type)) return;
  SetForAll([type](R& r) { r.type = type; });
}

void CSvisleKotyForm::OnPickLevels() {
  if (!m_host || !m_host->UpdateData(true)) return;
  double station = 0.0;
  if (!ReadTypedNumber(m_stationInput, station)) return;
  // The dialog works on copies of the two texts, so leaving it without OK keeps what was typed.
  // The frame comes back on both paths.
  CKotySPolohaDlg dialog;
  dialog.m_upper = m_upper;
  dialog.m_lower = m_lower;
  dialog.m_station = station;
  dialog.m_owner = Self();
  m_host->ShowFrame(false);
  if (DoModal(dialog)) {
    m_upper = dialog.m_upper;
    m_lower = dialog.m_lower;
  }
  m_host->ShowFrame(true);
  m_host->UpdateData(false);
}

void CSvisleKotyForm::OnPickType() {
  if (!m_host || !m_host->UpdateData(true)) return;
  CKotySTypDlg picker;
  picker.m_type = DimensionTypeOf(m_type);
  picker.m_owner = Self();
  m_host->ShowFrame(false);
  if (DoModal(picker)) m_type = platform::StrFormat("%d", picker.m_type);
  m_host->ShowFrame(true);
  m_host->UpdateData(false);
}
