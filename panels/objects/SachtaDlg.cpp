/*
 * Holds the manhole dialog's fields as typed text between its window and the model. OnInitDialog
 * fills them from the shared EapStrArray and remembers the sewer, point index and station it was
 * opened for. The buttons then change single members, each time pulling the controls in first and
 * pushing the members back after. OnOK parses everything into locals and only then writes, either
 * into the sewer's point or back into EapStrArray when the index is -1. OK and cancel both end in
 * Close, which stores the level reference, destroys the window and tells the route panel.
 */
#include "panels/objects/SachtaDlg.h"

#include <algorithm>

#include "app/Messages.h"
#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"
#include "panels/objects/ManholeFields.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"

namespace {

// The slots are, in order: type, outflow, inflow, cover level, reference line, sump depth,
// diameter, cover, symbol, carried value, sump position, elevation position. OnInitDialog reads
// and OnOK writes them by place, so a change of order must be made in both.
constexpr std::size_t kManholeFields = 12;
const char* const kMsgDamagedList = "Poškozený seznam EapStrArray";
const char* const kMsgInflowWithoutOutflow =
    "Niveletu vtoku nelze zadat, pokud není zadána niveleta odtoku.\nNiveleta vtoku se zadává pouze na spádišťových "
    "šachtách.";
const char* const kMsgPointGone = "Šachta %s už na stoce není, změny nelze uložit.";

std::string Int(int v) { return platform::StrFormat("%d", v); }

// The first line of a list that begins with a text; the text itself when none does.
std::string FirstLineBeginningWith(const std::vector<std::string>& lines, const std::string& text) {
  // A prefix test, so an empty text matches the first line; callers that want empty to stay empty
  // must test for it beforehand.
  for (const auto& line : lines)
    if (line.rfind(text, 0) == 0) return line;
  return text;
}

}  // namespace

const std::vector<std::string> CSachtaDlg::kReferenceLines = {"T", "HTU", "UT"};
const std::vector<std::string> CSachtaDlg::kCoverItems = {"P", "M", ""};

void CSachtaDlg::OnInitDialog() {
  m_station = theApp.m_dialogStation;
  m_name = theApp.m_dialogTitle;
  m_sewer = manhole::SelectedSewerNow();
  m_caption = platform::StrFormat("Šachta %s", m_name.c_str());
  m_diameterLines = manhole::LoadCatalogue(manhole::kDiameterCatalogue);
  m_typeLines = manhole::LoadCatalogue(manhole::kTypeCatalogue);
  m_symbolLines = manhole::LoadCatalogue(manhole::kSymbolCatalogue);
  // The return comes before the point index is taken, so m_point stays -1 and m_exchanged stays
  // false.
  if (EapStrArray.size() != kManholeFields) {
    platform::MessageBox(kMsgDamagedList);
    if (m_host) m_host->UpdateData(false);
    return;
  }
  const auto& f = EapStrArray;
  m_type = platform::AtoI(f[0]);
  m_outflow = f[1];
  m_inflow = f[2];
  m_coverLevel = f[3];
  // "H" selects "HTU", "U" "UT", an empty text the first line.
  m_referenceLine = FirstLineBeginningWith(kReferenceLines, f[4]);
  if (m_referenceLine.empty()) m_referenceLine = "T";
  m_sumpDepth = Int(platform::AtoI(f[5]));
  m_diameter = f[6].empty() ? std::string() : FirstLineBeginningWith(m_diameterLines, f[6]);
  // An empty cover kind selects the empty item, not the first one that "begins" with nothing.
  m_cover = f[7].empty() ? std::string() : FirstLineBeginningWith(kCoverItems, f[7]);
  m_symbol = platform::AtoI(f[8]);
  m_carried = platform::AtoI(f[9]);
  m_sumpPosition = Int(platform::AtoI(f[10]));
  m_elevationPosition = Int(platform::AtoI(f[11]));
  m_point = theApp.m_dialogPoint;
  m_levelReference = std::clamp(theApp.m_windowState.m_optionSachta, 0, 3);
  m_exchanged = true;
  if (m_host) m_host->UpdateData(false);
}

// Everything that can be refused is tested before the first write to the point or to EapStrArray,
// so a false return leaves both as they were.
bool CSachtaDlg::OnOK() {
  if (m_host) {
    m_host->UpdateData(true);
    m_host->CloseCatalogues();
  }
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewer(sewer, s) || !sewer.points || !manhole::StillSelected(m_sewer, m_caption)) return false;
  auto& points = *sewer.points;
  // The point edited, found again by its station when the list changed meanwhile.
  int point = m_point;
  if (m_point >= 0) {
    // The index is trusted only while the point there still has the remembered station. If a point
    // was inserted ahead, point 3 is now point 4, the stations differ and the search by station
    // finds it again.
    const bool same = point < static_cast<int>(points.size()) &&
                      points[static_cast<std::size_t>(point)].station == m_station;
    if (!same) point = FindManholeIndexByStation(sewer, m_station);
    if (point < 0) {
      platform::MessageBox(platform::StrFormat(kMsgPointGone, m_name.c_str()));
      return false;
    }
  }
  const double station = point >= 0 ? points[static_cast<std::size_t>(point)].station : m_station;

  // Every typed number must read as one before anything is written.
  const std::string coverText = platform::CommaToPoint(m_coverLevel);
  double outflow = 0.0, inflow = 0.0;
  int sumpDepth = 0, sumpPosition = 0, elevationPosition = 0, diameter = 0;
  // The tests run left to right and stop at the first refusal, so at most one field is refused per
  // click. The levels need the point's station and the cover text because a relative level is
  // converted from them.
  if (!manhole::ReadManholeLevel(m_outflow, m_levelReference, station, coverText, outflow) ||
      !manhole::ReadManholeLevel(m_inflow, m_levelReference, station, coverText, inflow) ||
      !ReadTypedInteger(m_sumpDepth, sumpDepth, ranges::kHeightMm) ||
      !ReadTypedInteger(m_sumpPosition, sumpPosition, ranges::kMarkPosition) ||
      !ReadTypedInteger(m_elevationPosition, elevationPosition, ranges::kMarkPosition) ||
      !ReadLeadingInteger(m_diameter, diameter, ranges::kDiameter))
    return false;
  std::string outflowText = platform::CommaToPoint(m_outflow), inflowText = platform::CommaToPoint(m_inflow);
  // A relative level is replaced by the computed altitude with three decimals, so whoever reads
  // the text next does not convert it a second time. An absolute level keeps its typed digits,
  // with only the comma changed.
  if (manhole::IsRelativeLevel(outflowText)) outflowText = platform::StrFormat("%.3f", outflow);
  if (manhole::IsRelativeLevel(inflowText)) inflowText = platform::StrFormat("%.3f", inflow);
  // Zero stands for no level here. The test follows the conversion, so it judges the resulting
  // altitudes and not the typed text.
  if (outflow == 0.0 && inflow != 0.0) {
    platform::MessageBox(kMsgInflowWithoutOutflow);
    return false;
  }
  m_outflow = outflowText;
  m_inflow = inflowText;

  // The entry row's new point has no record yet, so its fields go back as text. The diameter goes
  // as the whole combo text, while an existing point below gets only the number read from it.
  if (point < 0) {
    EapStrArray = {Int(m_type),    outflowText,     inflowText,   coverText,    m_referenceLine,    Int(sumpDepth),
                   m_diameter,     m_cover,         Int(m_symbol), Int(m_carried), Int(sumpPosition), Int(elevationPosition)};
  } else {
    SKLADBA_SACHTA& p = points[static_cast<std::size_t>(point)];
    p.type = m_type;
    p.manholeValue = m_carried;
    p.outflowLevel = outflow;
    p.inflowLevel = inflow;
    manhole::SetCoverLevel(p, coverText);
    // The record keeps one character of the line: "HTU" is stored as H, and an empty text as T.
    p.elevationLine = manhole::FirstChar(m_referenceLine, u'T');
    p.sumpDepth = sumpDepth;
    p.cover = manhole::FirstChar(m_cover);
    p.diameter = diameter;
    p.symbol = m_symbol;
    p.sumpLevelValue = sumpPosition;
    p.elevationValue = elevationPosition;
  }
  Close(1);
  return true;
}

// The controls are still read on cancel, because Close stores the level reference from the member;
// the other members read here are not written anywhere.
void CSachtaDlg::OnCancel() {
  if (m_host) {
    m_host->CloseCatalogues();
    m_host->UpdateData(true);
  }
  Close(2);
}

// The level reference is stored before the window goes, and the message is sent last, so the route
// panel hears of the result when the dialog is already destroyed. The result is 1 for OK and 2 for
// cancel.
void CSachtaDlg::Close(int result) {
  theApp.m_windowState.m_optionSachta = m_levelReference;
  if (m_host) m_host->DestroyDialog();
  platform::SendMessage(theApp.m_pRoutePanel, UWM_MANHOLE_DLG_DONE, static_cast<std::uintptr_t>(result), 0);
}

void CSachtaDlg::OnTypeCloseUp() {
  // The members are refreshed first; otherwise the push at the end would overwrite what was typed
  // since the last exchange.
  if (m_host) m_host->UpdateData(true);
  if (m_type == manhole::kTypeWithoutDiameter) m_diameter.clear();
  if (m_host) m_host->UpdateData(false);
}

void CSachtaDlg::LevelBySlope(std::string& level) {
  if (m_host) m_host->UpdateData(true);
  double value = 0.0;
  if (!ReadTypedNumber(level, value, ranges::kLevel)) return;
  level = value == 0.0 ? std::string() : platform::StrFormat("%.3f", value);
  if (m_host) m_host->ShowDialog(false);
  manhole::LevelBySlope(level, platform::StrFormat("%.3f", m_station), m_name, theApp.m_pRoutePanel);
  if (m_host) {
    m_host->ShowDialog(true);
    m_host->UpdateData(false);
  }
}

void CSachtaDlg::PickPosition(std::string& position) {
  if (m_host) m_host->UpdateData(true);
  int value = 0;
  if (!ReadTypedInteger(position, value, ranges::kMarkPosition)) return;
  theApp.ShowAllPanels(false);
  if (manhole::PickMarkPosition(value, m_host ? m_host->DialogWindow() : nullptr)) position = Int(value);
  theApp.ShowAllPanels(true);
  // The route panel is raised first and the dialog second, so the dialog ends up above it.
  if (platform::Window* route = theApp.m_pRoutePanel) route->BringToTop();
  if (m_host) {
    if (platform::Window* self = m_host->DialogWindow()) self->BringToTop();
    m_host->UpdateData(false);
  }
}

void CSachtaDlg::OnEditCatalogue() {
  if (m_host) m_host->OpenCatalogue(manhole::kDiameterCatalogue);
}

void CSachtaDlg::OnCatalogueSaved() {
  if (m_host) m_host->UpdateData(true);
  m_diameterLines = manhole::LoadCatalogue(manhole::kDiameterCatalogue);
  if (m_host) m_host->UpdateData(false);
}
