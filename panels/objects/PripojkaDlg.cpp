/*
 * Edits one house connection in a modeless dialog. OnInitDialog takes the station, title and point
 * index from theApp and the eight field texts from EapStrArray; OnOK checks them and writes them
 * either into the existing point or, when the point index is negative, back into EapStrArray for
 * the caller. Both ways out go through Close, which tells the route panel the result. Because the
 * model can change while the dialog is open, the sewer and the point are checked again before
 * writing.
 */
#include "panels/objects/PripojkaDlg.h"

#include "app/Catalogue.h"
#include "app/Messages.h"
#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"
#include "panels/annotations/PositionPickers.h"
#include "panels/objects/ManholeFields.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"

namespace {

// In order: type, DN, height, label position, name, table flag, level, angle. OnInitDialog reads
// and OnOK writes the array in this order, so the two must change together.
constexpr std::size_t kConnectionFields = 8;
const char* const kMsgDamagedList = "Poškozený seznam EapStrArray";
const char* const kMsgPointGone = "Přípojka %s už na stoce není, změny nelze uložit.";

std::string Int(int v) { return platform::StrFormat("%d", v); }

}  // namespace

void CPripojkaDlg::LoadCatalogues(bool types) {
  m_nameLines = manhole::LoadCatalogue(connection::kNameCatalogue);
  m_dnLines = manhole::LoadCatalogue(connection::kDnCatalogue);
  if (types) m_typeLines = manhole::LoadCatalogue(connection::kTypeCatalogue);
}

void CPripojkaDlg::OnInitDialog() {
  m_station = theApp.m_dialogStation;
  m_title = theApp.m_dialogTitle;
  m_sewer = manhole::SelectedSewerNow();
  m_caption = platform::StrFormat("Přípojka %s", m_title.c_str());
  LoadCatalogues(true);
  // With a wrong field count no index below may be read; m_exchanged is then not set here and the
  // controls just show the members as they are.
  if (EapStrArray.size() != kConnectionFields) {
    platform::MessageBox(kMsgDamagedList);
    if (m_host) m_host->UpdateData(false);
    return;
  }
  const auto& f = EapStrArray;
  m_type = platform::AtoI(f[0]);
  // A zero DN, height or level means not entered and shows as an empty box: "0" becomes "", while
  // "200" stays "200".
  m_dn = platform::AtoI(f[1]) != 0 ? f[1] : std::string();
  m_height = platform::AtoI(f[2]) != 0 ? f[2] : std::string();
  m_labelPosition = Int(platform::AtoI(f[3]));
  m_name = f[4];
  m_tableFlag = platform::AtoI(f[5]) != 0;
  m_level = platform::AtoF(platform::CommaToPoint(f[6])) != 0.0 ? f[6] : std::string();
  m_angle = f[7];
  m_point = theApp.m_dialogPoint;
  m_exchanged = true;

  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (theApp.GetSelectedSewer(sewer, s) && sewer.points) {
    // The point's own station is preferred; the dialog's station serves when the index names no
    // point, as for a new connection. Without a pipe level there, the field shows "?".
    double station = m_station;
    if (m_point >= 0 && static_cast<std::size_t>(m_point) < sewer.points->size())
      station = (*sewer.points)[static_cast<std::size_t>(m_point)].station;
    double invert = 0.0;
    m_invertLevel = theApp.GetPipeInvertLevelAt(s, station, invert) ? platform::StrFormat("%.3f", invert) : "?";
  }
  if (m_host) m_host->UpdateData(false);
}

bool CPripojkaDlg::OnOK() {
  if (m_host) {
    m_host->CloseCatalogues();
    m_host->UpdateData(true);
  }
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewer(sewer, s) || !sewer.points || !manhole::StillSelected(m_sewer, m_caption)) return false;
  // Every typed number must read as one before anything is written.
  double angle = 0.0, level = 0.0;
  int dn = 0, height = 0, labelPosition = 0;
  // The numbers go into locals and the first refusal ends the chain, so the dialog stays open with
  // nothing stored.
  if (!ReadTypedInteger(m_dn, dn, ranges::kDiameter) || !ReadTypedInteger(m_height, height, ranges::kHeightMm) ||
      !ReadTypedInteger(m_labelPosition, labelPosition, ranges::kConnectionMarkPosition) ||
      !ReadTypedNumber(m_level, level, ranges::kLevel) || !ReadTypedNumber(m_angle, angle, ranges::kAngle))
    return false;
  // The angle is stored as rounded here, since the text is read back below: 45.26 becomes "45.3"
  // and then 45.3.
  m_angle = platform::StrFormat("%.1f", angle);
  m_level = platform::CommaToPoint(m_level);
  auto& points = *sewer.points;
  if (m_point >= 0) {
    // The connection edited, found again by its station when the list changed meanwhile.
    int point = m_point;
    // An index alone could name another point after an insertion or removal, so the station must
    // match too; otherwise the point is searched by the station the dialog opened with.
    if (point >= static_cast<int>(points.size()) || points[static_cast<std::size_t>(point)].station != m_station)
      point = FindManholeIndexByStation(sewer, m_station);
    if (point < 0) {
      platform::MessageBox(platform::StrFormat(kMsgPointGone, m_title.c_str()));
      return false;
    }
    SKLADBA_SACHTA& p = points[static_cast<std::size_t>(point)];
    p.connectionType = m_type;
    p.connectionDn = dn;
    p.inflowHeight = height;
    p.connectionInflowLevel = level;
    p.dimensionPosition = labelPosition;
    platform::SetFixedText(p.name, m_name);
    p.connectionSwitch = m_tableFlag ? u'X' : 0;
    p.directionAngle = platform::AtoF(m_angle);
  } else {
    // A new connection has no point yet, so its values travel back as texts; result 1 tells the
    // route panel that the dialog was confirmed.
    EapStrArray = {Int(m_type), m_dn,    m_height, Int(labelPosition), m_name, Int(m_tableFlag ? 1 : 0),
                   m_level,     m_angle};
  }
  Close(1);
  return true;
}

void CPripojkaDlg::OnCancel() {
  if (m_host) m_host->CloseCatalogues();
  Close(2);
}

// The result is 1 for OK and 2 for cancel. The window is asked to go before the route panel gets
// the message.
void CPripojkaDlg::Close(int result) {
  if (m_host) m_host->DestroyDialog();
  platform::SendMessage(theApp.m_pRoutePanel, UWM_CONNECTION_DLG_DONE, static_cast<std::uintptr_t>(result), 0);
}

void CPripojkaDlg::OnPickLabelPosition() {
  if (m_host) m_host->UpdateData(true);
  int position = 0;
  // An unreadable position returns before the dialog is hidden, so it never stays hidden.
  if (!ReadTypedInteger(m_labelPosition, position, ranges::kConnectionMarkPosition)) return;
  if (m_host) m_host->ShowDialog(false);
  if (PickConnectionLevelPosition(position)) m_labelPosition = Int(position);
  if (m_host) {
    m_host->ShowDialog(true);
    m_host->UpdateData(false);
  }
}

// Height and level exclude each other: entering one box empties the other. The controls are read
// first, or writing the members back would wipe what was typed elsewhere.
void CPripojkaDlg::OnHeightFocus() {
  if (m_host) m_host->UpdateData(true);
  m_level.clear();
  if (m_host) m_host->UpdateData(false);
}

void CPripojkaDlg::OnLevelFocus() {
  if (m_host) m_host->UpdateData(true);
  m_height.clear();
  if (m_host) m_host->UpdateData(false);
}

void CPripojkaDlg::OnEditNames() {
  if (m_host) m_host->OpenCatalogue(connection::kNameCatalogue);
}

void CPripojkaDlg::OnEditDns() {
  if (m_host) m_host->OpenCatalogue(connection::kDnCatalogue);
}

void CPripojkaDlg::OnCatalogueSaved() {
  if (m_host) m_host->UpdateData(true);
  // Only names and DNs are loaded again, the two catalogues this dialog opens for editing; the
  // type lines stay as first loaded.
  LoadCatalogues(false);
  if (m_host) m_host->UpdateData(false);
}
