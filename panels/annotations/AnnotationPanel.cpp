/*
 * Carries the parts of an annotation panel that do not depend on its record type: window state,
 * catalogue, cell editors and the end of a change. The record template in the header picks the row
 * and column, then calls down here to open an editor, read the station input or finish a change.
 * The panel's traits decide which steps apply to it.
 */
#include "panels/annotations/AnnotationPanel.h"

#include "app/Catalogue.h"
#include "app/ZelvarDoc.h"
#include "platform/Host.h"

PanelPlacement* CAnnotationPanel::Placement() {
  return m_traits.placement ? &(theApp.m_windowState.*m_traits.placement) : nullptr;
}

void CAnnotationPanel::LoadState() {
  // Any nonzero stored value counts as on, so m_eye is only 0 or 1 after loading.
  if (m_traits.eyeSwitch) m_eye = theApp.m_windowState.m_eyeColumn != 0 ? 1 : 0;
}

void CAnnotationPanel::SaveState() {
  // The panel closed last decides for all that have the switch.
  if (m_traits.eyeSwitch) theApp.m_windowState.m_eyeColumn = m_eye;
}

std::string CAnnotationPanel::CataloguePath() const {
  return m_traits.catalogue ? platform::JoinPath(theApp.m_programFolder, m_traits.catalogue) : std::string();
}

void CAnnotationPanel::LoadCatalogue() {
  if (!m_traits.catalogue) return;
  // A missing catalogue leaves the panel without one (after the reader's message).
  m_catalogueLines.clear();
  LoadCatalogueLines(CataloguePath(), m_catalogueLines);
  if (m_panelHost && m_traits.catalogueCombo) m_panelHost->SetComboItems(m_traits.catalogueCombo, m_catalogueLines);
}

void CAnnotationPanel::OnUpdate() {
  // Cleared before the refill, because RecordAt takes one off the row while it is set: row 1 would
  // still mean record 0 in a table without the pasted row.
  m_pasting = false;
  CObjectPanel::OnUpdate();
}

bool CAnnotationPanel::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                                 std::intptr_t& result) {
  result = 0;
  if (message == UWM_CELL_CANCEL) {
    OnCellCancel();
    return true;
  }
  // A list without stations has no row of a station to select.
  if (message == UWM_SELECT_STATION_ROW && StationColumn() < 0) return true;
  return CObjectPanel::OnMessage(message, wParam, lParam, result);
}

void CAnnotationPanel::ShowCellEditor(AnnotationCell cell, const std::vector<std::string>& items, int detailKind) {
  switch (cell) {
    case CELL_STATION:
    case CELL_EDIT: theApp.ShowEditAtPlace(); break;
    case CELL_CATALOGUE:
      EapStrArray = m_catalogueLines;
      theApp.ShowComboDdAtPlace();
      break;
    case CELL_FLAG:
      EapStrArray = items;
      theApp.ShowComboDdAtPlace();
      break;
    case CELL_FLAG_LIST:
    case CELL_CHOICE:
      EapStrArray = items;
      theApp.ShowComboDlAtPlace();
      break;
    case CELL_SPECIAL:
      theApp.m_editKind = detailKind;
      theApp.ShowSpecAtPlace();
      break;
    default: break;
  }
}

bool CAnnotationPanel::ReadStationInput(double& station) {
  // Blank input gets the panel's own message; OnAdd then stops before touching the list.
  if (platform::Trim(m_stationInput).empty()) {
    platform::MessageBox(m_traits.emptyKeyMessage);
    return false;
  }
  return ReadTypedNumber(m_stationInput, station);
}

void CAnnotationPanel::ListChanged(int currentRow) {
  // Comes before the range check: a record added as row 5 of five rows (0 to 4) fits only once the
  // table shows six. DeleteRow passes -1, which selects nothing.
  ModelChanged(nullptr);
  if (!m_host) return;
  CListCtrl& list = List();
  if (currentRow >= 0 && currentRow < list.GetItemCount()) {
    list.SetCurrentRow(currentRow);
    list.EnsureVisible(currentRow);
  }
}

void CAnnotationPanel::FollowWithEye(double station) {
  if (m_traits.eyeSwitch && m_eye) ShowStationInView(station);
}
