/*
 * Edits the horizontal dimensions of a sewer, each between two stations at a height in
 * millimetres. The base panel drives the list through the columns and hooks given here. A position
 * cell opens CVodorovneKotyDlg, whose every step is sent to the panel as a message, and
 * PositionStepped adds it to the record. New records go to the end, and AfterAdd moves the eye to
 * the start station.
 */
#include "panels/annotations/VodorovneKotyForm.h"

#include "panels/annotations/SvisleKotyForm.h"

namespace {

using namespace annotation_columns;
using R = SKLADBA_KOTA_V;

AnnotationPanelTraits HorizontalDimensionTraits() {
  AnnotationPanelTraits t;
  t.slot = SLOT_KOTY_V;
  t.placement = &WindowState::m_placeVodorovneKoty;
  t.catalogue = "koty.txt";
  t.catalogueCombo = IDC_VODOROVNE_TEXT;
  t.eyeSwitch = true;
  t.add = ADD_AT_END;
  t.keyControl = IDC_VODOROVNE_FROM;
  return t;
}

}  // namespace

// The text and the record take the same change separately: with "100" in the edit, a step of -1
// leaves "99" there and sends -1 with the row. With no live owner window only the text changes.
bool CVodorovneKotyDlg::OnStep(int steps) {
  int position = 0;
  if (!ReadTypedInteger(m_position, position)) return false;
  m_position = platform::StrFormat("%d", position + steps);
  if (platform::IsWindow(m_owner))
    platform::SendMessage(m_owner, UWM_HDIM_SPIN, static_cast<std::uint32_t>(steps), m_row);
  return true;
}

void InstallHorizontalDimensionCells() {
  // Index 8 must match the detail kind given to the position column in the constructor. The steps
  // have already reached the record by message, so nothing is copied back here.
  theApp.m_cellDetailDialogs[8] = [](CellDetailIo& io) {
    CVodorovneKotyDlg dialog;
    dialog.m_position = theApp.m_editText;
    dialog.m_row = theApp.m_editRow;
    dialog.m_owner = io.owner;
    return DoModal(dialog);
  };
}

CVodorovneKotyForm::CVodorovneKotyForm()
    : CAnnotationListPanel(HorizontalDimensionTraits(), &SKLADBA_STOKY_SCHEMA::hdims, nullptr,
                           {Number(&R::stationFrom, false), Number(&R::stationTo, false),
                            Integer(&R::verticalPosition, false, CELL_SPECIAL, 8), Text(&R::text),
                            TextSizeColumn(&R::font), Flag(&R::tableMark), Delete<R>(), Eye<R>()}) {}

bool CVodorovneKotyForm::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                                   std::intptr_t& result) {
  result = 0;
  if (message == UWM_HDIM_SPIN) {
    // The step was sent as an unsigned 32-bit value, so 0xFFFFFFFF becomes -1 again.
    PositionStepped(static_cast<int32_t>(static_cast<std::uint32_t>(wParam)), static_cast<int>(lParam));
    return true;
  }
  // The list is not selected from the profile's station.
  if (message == UWM_SELECT_STATION_ROW) return true;
  return CAnnotationListPanel::OnMessage(message, wParam, lParam, result);
}

void CVodorovneKotyForm::PositionStepped(int millimetres, int row) {
  R* record = RecordAt(row);
  if (!record || millimetres == 0) return;
  // A change is added here, unlike the vertical levels, which arrive as whole values.
  record->verticalPosition += millimetres;
  FieldStepped(row, 0);
}

bool CVodorovneKotyForm::BuildNewRecord(R& record) {
  if (platform::Trim(m_from).empty()) {
    platform::MessageBox("Není zadané staničení od");
    return false;
  }
  if (platform::Trim(m_to).empty()) {
    platform::MessageBox("Není zadané staničení do");
    return false;
  }
  double from = 0.0, to = 0.0;
  int position = 0;
  if (!ReadTypedNumber(m_from, from) || !ReadTypedNumber(m_to, to) || !ReadTypedInteger(m_position, position))
    return false;
  record.stationFrom = from;
  record.stationTo = to;
  record.verticalPosition = position;
  record.font = DimensionTextSize(m_size);
  record.tableMark = m_flag ? u'X' : 0;
  platform::SetFixedText(record.text, m_text);
  // Kept as a number for AfterAdd, which then needs no input text.
  m_addedFrom = from;
  return true;
}

void CVodorovneKotyForm::ClearInputs() {
  m_from.clear();
  m_to.clear();
  m_position.clear();
  m_text.clear();
  m_size = "N";
  m_flag = false;
}

void CVodorovneKotyForm::AfterAdd() { FollowWithEye(m_addedFrom); }

void CVodorovneKotyForm::OnSetSizeForAll() {
  SetForAll([this](R& r) { r.font = DimensionTextSize(m_size); });
}

void CVodorovneKotyForm::OnSetFlagForAll() {
  SetForAll([this](R& r) { r.tableMark = m_flag ? u'X' : 0; });
}
