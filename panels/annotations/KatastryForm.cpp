/*
 * Edits three station lists of one record type with a single panel class, the differences being
 * held in a StationBand. The band chooses the list, the catalogue, the window placement and the
 * export header when the panel is built, and later decides whether an add is announced. The
 * route-end button's caption also serves as storage: UpdateButtons writes it and
 * OnAddLastRouteStation reads it back as the station input.
 */
#include "panels/annotations/KatastryForm.h"

#include <algorithm>

namespace {

using namespace annotation_columns;
using R = SKLADBA_KATASTR;

AnnotationPanelTraits BandTraits(const StationBand& band) {
  AnnotationPanelTraits t;
  t.slot = band.slot;
  t.placement = band.placement;
  t.catalogue = band.catalogue;
  t.catalogueCombo = IDC_KATASTRY_TEXT;
  t.clipboard = true;
  return t;
}

}  // namespace

const StationBand kCadastreBand{SLOT_KATASTRY, &WindowState::m_placeKatastry, &SKLADBA_STOKY_SCHEMA::cadastres,
                                "katastry.txt", "katastr", 28, false};
const StationBand kParcelBand{SLOT_PARCELY, &WindowState::m_placeParcely, &SKLADBA_STOKY_SCHEMA::parcels,
                              "parcely.txt", "parcelní číslo", 29, false};
const StationBand kSurfaceBand{SLOT_POVRCHY, &WindowState::m_placePovrchy, &SKLADBA_STOKY_SCHEMA::surfaces,
                               "povrchy.txt", "povrch", 30, true};

// The base is built before m_band, so it takes its settings from the parameter. m_band is a
// reference, so the band must outlive the panel, as the three constants above do.
CKatastryForm::CKatastryForm(const StationBand& band)
    : CAnnotationListPanel(BandTraits(band), band.list, &R::station,
                           {Station(&R::station), Text(&R::text), Flag(&R::tableMark), Delete<R>(), Eye<R>()}),
      m_band(band) {}

std::string CKatastryForm::RouteEndText(const SKLADBA_STOKY_SCHEMA& sewer) {
  // Taking the last entry as the farthest relies on the list being in station order. With a last
  // route point at 120.5 and a last object at 118 the text is "120.500".
  const double route = sewer.route && !sewer.route->empty() ? sewer.route->back().station : 0.0;
  const double point = sewer.points && !sewer.points->empty() ? sewer.points->back().station : 0.0;
  return platform::StrFormat("%.3f", std::max(route, point));
}

void CKatastryForm::UpdateButtons() {
  auto* captions = dynamic_cast<ButtonCaptionHost*>(m_host);
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!captions || !theApp.GetSelectedSewerQuiet(sewer, s)) return;
  const std::string text = RouteEndText(sewer);
  // This runs on a timer every 200 ms, so the caption is set only when it has changed.
  if (captions->ButtonCaption(IDC_KATASTRY_ROUTE_END) != text) captions->SetButtonCaption(IDC_KATASTRY_ROUTE_END, text);
}

void CKatastryForm::OnAddLastRouteStation() {
  auto* captions = dynamic_cast<ButtonCaptionHost*>(m_host);
  // The window's inputs are loaded first, because UpdateData(false) below writes the whole row
  // back and would otherwise overwrite what was just typed.
  if (!captions || !m_host->UpdateData(true)) return;
  m_stationInput = captions->ButtonCaption(IDC_KATASTRY_ROUTE_END);
  m_host->UpdateData(false);
}

bool CKatastryForm::BuildNewRecord(R& record) {
  platform::SetFixedText(record.text, m_text);
  record.tableMark = m_flag ? u'X' : 0;
  return true;
}

void CKatastryForm::ClearInputs() {
  m_stationInput.clear();
  m_text.clear();
  m_flag = false;
}

void CKatastryForm::AfterAdd() {
  // The reinstatement panel may not be open, hence the window test before the message.
  if (m_band.tellsReinstatement && platform::IsWindow(theApp.m_pZpPovrchPanel))
    platform::SendMessage(theApp.m_pZpPovrchPanel, UWM_SURFACES_CHANGED, 0, 0);
}

void CKatastryForm::OnSetFlagForAll() {
  SetForAll([this](R& r) { r.tableMark = m_flag ? u'X' : 0; });
}

void CKatastryForm::OnExportXls() {
  Export({56, m_band.exportLegendLine},
         [](const R& r) { return ExportRow{r.station, platform::FixedTextUtf8(r.text)}; });
}
