/*
 * Fills and edits the list of house connections of the selected sewer, taken from the points that
 * pass Listed. FillRows writes the rows and keeps in m_rowPoints the point index behind each row,
 * and clicks, edits, deletes and copies find their point again through RowPoint. An in-place
 * editor leaves its text in theApp.m_editText, from where CommitCell checks it and writes it to
 * the model; EditNextCell then opens the following cell. The entry row goes through AddConnection,
 * and a paste fills the entry row and takes the same way. The list is refilled from the model, so
 * ModelChanged has to come after the writing.
 */
#include "panels/objects/PripojkyForm.h"

#include <algorithm>
#include <functional>

#include "app/Messages.h"
#include "app/PanelFramework.h"
#include "app/Xls.h"
#include "app/ZelvarApp.h"
#include "panels/annotations/PositionPickers.h"
#include "panels/objects/ManholeFields.h"
#include "panels/objects/PointListPanel.h"
#include "panels/objects/PripojkaDlg.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"

namespace {

const char* const kMsgNoStation = "Není zadané staničení.";
const char* const kMsgFirstSewerStart =
    "Na první stoce, prvním staničení není možné umístit přípojku.\nZde musí být umístěna šachta.";
// The station goes in as text already rounded to millimetres, so the message names the very value
// that was compared with the other points.
const char* const kMsgStationTaken = "Na staničení %s již existuje objekt.\nZvětšete (zmenšete) staničení o 1 mm.";
const char* const kMsgSewerOnConnection = "Na této přípojce je napojená stoka.\nPříkaz nelze provést.";
// Both placeholders are %s, so the format has to be filled with strings, the station first and the
// connection second.
const char* const kMsgBadStation = "Chybně zadané staničení %s na přípojce %s";
const char* const kInflowHelp =
    "Kótu zaústění přípojky do potrubí lze zadat dvěma způsoby:\n\n1) Buď výškou zaústění nade dnem potrubí [mm], "
    "potom se bude zaústění svisle pohybovat se změnami spádu potrubí.\n\n2) Nebo kótou zaústění [m.n.m.], potom "
    "nebude kóta zaústění přípojky na dodatečné změny spádu cílového potrubí reagovat.";
const char* const kAngleHelp =
    "Směrový úhel se na tomto panelu zadává pouze pro přípojky na potrubí (šipka nad / pod čárkou).\n\nSměrový úhel "
    "pro přípojky do šachty (šipka nad / pod kroužkem) je potřeba zadat na panelu Stoky.";

std::string Fixed3(double v) { return platform::StrFormat("%.3f", v); }
std::string Int(int v) { return platform::StrFormat("%d", v); }
// Zero stands for a value not entered and gives an empty cell: 0 gives "", 150 gives "150".
std::string IntOrEmpty(int v) { return v ? Int(v) : std::string(); }



// Whether the panel lists a point: a house connection, or a manhole a connection enters.
bool Listed(const SKLADBA_SACHTA& p) { return p.kind == KIND_CONNECTION || (p.kind == KIND_MANHOLE && p.symbol >= 1); }

// The connection type of a row: a connection's own, a manhole's connection type less one.
int ConnectionType(const SKLADBA_SACHTA& p) { return p.kind == KIND_MANHOLE ? p.symbol - 1 : p.connectionType; }



// The connection that enters a manhole, taken away: the manhole stays.
void ClearManholeConnection(SKLADBA_SACHTA& p) {
  // With symbol 0 the manhole no longer passes Listed, so its row is gone at the next filling. The
  // manhole's name and station are not touched.
  p.symbol = 0;
  platform::SetFixedText(p.symbolText, "");
  p.connectionSwitch = 0;
  p.dimensionPosition = 0;
  p.inflowHeight = 0;
  p.connectionDn = 0;
  p.connectionInflowLevel = 0.0;
}

// Both ends count as inside: in a segment from 10.0 to 20.0 the stations 10.0 and 20.0 belong to
// it. An empty list of segments gives false, and the export then leaves the level's cell empty.
bool InSegment(const CArray<CZelvarApp::SKLADBA_ZK_USEKU>& segments, double station) {
  return std::any_of(segments.begin(), segments.end(),
                     [&](const auto& z) { return z.start <= station && station <= z.end; });
}

}  // namespace

// The choices of the table column. CommitCell stores the empty one as 0 and the other as the
// character X.
const std::vector<std::string> CPripojkyForm::kFlagItems = {"X", ""};

// The copy buffer starts as a zeroed record; m_hasCopy, not its content, tells whether there is
// something to paste.
CPripojkyForm::CPripojkyForm() { m_copied = ZeroRecord<SKLADBA_SACHTA>(); }

bool CPripojkyForm::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                              std::intptr_t& result) {
  // The angle's arrival is handled here and reported with result 0 and true. Other messages have
  // to go on to CObjectPanel, or the panel's common handling would not get them.
  if (message == UWM_SITEPLAN_ANGLE_READY) {
    result = 0;
    OnDirectionAngleReceived();
    return true;
  }
  return CObjectPanel::OnMessage(message, wParam, lParam, result);
}

PanelPlacement* CPripojkyForm::Placement() { return &theApp.m_windowState.m_placePripojky; }

// The columns EditNextCell may step to. The invert level is left out because it is looked up on
// the pipe, and the last two columns only react to a click.
std::vector<int> CPripojkyForm::EditableColumns() const {
  return {PRIPOJKY_COL_TYPE,     PRIPOJKY_COL_STATION, PRIPOJKY_COL_DN,    PRIPOJKY_COL_HEIGHT, PRIPOJKY_COL_LEVEL,
          PRIPOJKY_COL_POSITION, PRIPOJKY_COL_NAME,    PRIPOJKY_COL_TABLE, PRIPOJKY_COL_ANGLE};
}

void CPripojkyForm::FillChoiceLists() {
  // ExportRows uses a connection's type as an index into m_typeLines, so the lines have to stay in
  // the order of the types.
  m_nameLines = manhole::LoadCatalogue(connection::kNameCatalogue);
  m_dnLines = manhole::LoadCatalogue(connection::kDnCatalogue);
  m_typeLines = manhole::LoadCatalogue(connection::kTypeCatalogue);
}

void CPripojkyForm::OnCatalogueSaved() {
  // The typed fields are fetched into the members first, because UpdateData(false) at the end
  // writes the members back and would otherwise replace fresh typing with older values. The type
  // catalogue is not read again here.
  if (m_host) m_host->UpdateData(true);
  m_nameLines = manhole::LoadCatalogue(connection::kNameCatalogue);
  m_dnLines = manhole::LoadCatalogue(connection::kDnCatalogue);
  if (m_host) m_host->UpdateData(false);
}

// A stored value other than 0 becomes 1, so m_eye is 0 or 1 after loading.
void CPripojkyForm::LoadState() { m_eye = theApp.m_windowState.m_eyeColumn != 0 ? 1 : 0; }

void CPripojkyForm::SaveState() { theApp.m_windowState.m_eyeColumn = m_eye; }

void CPripojkyForm::OnInflowHelp() { platform::MessageBox(kInflowHelp, "Informace", platform::MB_OK); }

void CPripojkyForm::OnAngleHelp() { platform::MessageBox(kAngleHelp, "Informace", platform::MB_OK); }

// ---------------------------------------------------------------- the list

int CPripojkyForm::RowPoint(int row) const { return PointOfListRow(m_rowPoints, row); }

void CPripojkyForm::FillRows(const SKLADBA_STOKY_SCHEMA& sewer, int sewerIndex) {
  // Row r of the list stands for the point m_rowPoints[r]. When StartPointRows returns false, no
  // cell is written.
  if (!StartPointRows(sewer, Listed, m_rowPoints)) return;
  const auto& points = *sewer.points;
  CListCtrl& list = List();
  for (std::size_t r = 0; r < m_rowPoints.size(); ++r) {
    const SKLADBA_SACHTA& p = points[static_cast<std::size_t>(m_rowPoints[r])];
    const bool manhole = p.kind == KIND_MANHOLE;
    const int row = static_cast<int>(r);
    double invert = 0.0;
    // Without a station there is no place on the pipe to ask about. This case and a failed lookup
    // both show "?".
    const bool hasInvert = p.station != kNoStation && theApp.GetPipeInvertLevelAt(sewerIndex, p.station, invert);
    list.SetItemText(row, PRIPOJKY_COL_TYPE, Int(ConnectionType(p)));
    list.SetItemText(row, PRIPOJKY_COL_STATION, p.station != kNoStation ? Fixed3(p.station) : "");
    list.SetItemText(row, PRIPOJKY_COL_INVERT, hasInvert ? Fixed3(invert) : "?");
    list.SetItemText(row, PRIPOJKY_COL_DN, IntOrEmpty(p.connectionDn));
    // A level entered wins over a height entered: the height is not shown.
    list.SetItemText(row, PRIPOJKY_COL_HEIGHT, p.connectionInflowLevel != 0.0 ? "" : IntOrEmpty(p.inflowHeight));
    list.SetItemText(row, PRIPOJKY_COL_LEVEL, p.connectionInflowLevel != 0.0 ? Fixed3(p.connectionInflowLevel) : "");
    // The position is shown even when it is 0, unlike the DN and the height, where 0 gives an
    // empty cell.
    list.SetItemText(row, PRIPOJKY_COL_POSITION, Int(p.dimensionPosition));
    list.SetItemText(row, PRIPOJKY_COL_NAME, platform::FixedTextUtf8(manhole ? p.symbolText : p.name));
    list.SetItemText(row, PRIPOJKY_COL_TABLE, p.connectionSwitch == u'X' ? "X" : "");
    list.SetItemText(row, PRIPOJKY_COL_ANGLE,
                     p.directionAngle != 0.0 ? platform::StrFormat("%.1f", p.directionAngle) : manhole ? "***" : "");
    list.SetItemText(row, PRIPOJKY_COL_DELETE, "[vyjmout]");
    list.SetItemText(row, PRIPOJKY_COL_EYE, "<O>");
  }
}

// The choice list and the editor's settings are shared with other cells and panels, so a column
// has to set them before its editor is shown; otherwise the editor would offer what another cell
// left there.
void CPripojkyForm::ShowColumnEditor(int row, int column) {
  switch (column) {
    case PRIPOJKY_COL_TYPE:
      theApp.m_editWideDrop = 1;
      EapStrArray = m_typeLines;
      theApp.ShowComboDlAtPlace();
      break;
    case PRIPOJKY_COL_STATION:
    case PRIPOJKY_COL_HEIGHT:
    case PRIPOJKY_COL_LEVEL:
      theApp.ShowEditAtPlace();
      break;
    case PRIPOJKY_COL_DN:
      theApp.m_editWideDrop = 0;
      EapStrArray = m_dnLines;
      theApp.ShowComboDdAtPlace();
      break;
    case PRIPOJKY_COL_POSITION:
      theApp.m_editKind = 6;
      theApp.ShowSpecAtPlace();
      break;
    case PRIPOJKY_COL_NAME:
      EapStrArray = m_nameLines;
      theApp.ShowComboDdAtPlace();
      break;
    case PRIPOJKY_COL_TABLE:
      EapStrArray = kFlagItems;
      theApp.ShowComboDlAtPlace();
      break;
    case PRIPOJKY_COL_ANGLE: {
      // The angle of a connection on the pipe may come from the site-plan program; a manhole's
      // connection angle is entered on the sewers panel.
      SKLADBA_STOKY_SCHEMA sewer;
      int s = -1;
      if (!theApp.GetSelectedSewer(sewer, s)) return;
      // The kind is looked up in the model, because the row number alone does not tell a
      // connection from a manhole. For a manhole, or a row with no point behind it, no editor
      // opens.
      const SKLADBA_SACHTA* p = ModelPoint(s, RowPoint(row));
      if (!p || p->kind != KIND_CONNECTION) return;
      theApp.m_editKind = 11;
      theApp.ShowSpecAtPlace();
      break;
    }
    default: break;
  }
}

void CPripojkyForm::OnCellClick(int row, int column) {
  switch (column) {
    case PRIPOJKY_COL_DELETE: DeleteRow(row); break;
    case PRIPOJKY_COL_EYE: ShowRowInView(row); break;
    default: ShowColumnEditor(row, column); break;
  }
}

void CPripojkyForm::EditNextCell(int row, int column) {
  const int moveMode = m_mode == PANEL_MOVE_BY_ROWS ? MOVE_BY_ROWS : m_mode == PANEL_MOVE_BY_COLUMNS ? MOVE_BY_COLUMNS : MOVE_NONE;
  // The walk goes by rows or by columns as m_mode says, through the columns of EditableColumns.
  // When NextCell finds no further cell the editing simply ends.
  const auto next = NextCell(moveMode, {row, column}, List().GetItemCount(), EditableColumns());
  if (!next) return;
  SetEditCell(next->row, next->column);
  theApp.m_editContinue = true;
  // Moving on, the angle cell is a plain edit box on every row (no site-plan request).
  if (next->column == PRIPOJKY_COL_ANGLE) theApp.ShowEditAtPlace();
  else ShowColumnEditor(next->row, next->column);
}

// ---------------------------------------------------------------- deleting

void CPripojkyForm::DeleteRow(int row) {
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  // The sewer is a local copy, but its points lead to the model itself, so what is written through
  // them lasts after the method returns.
  if (!theApp.GetSelectedSewer(sewer, s) || !sewer.points) return;
  const int p = RowPoint(row);
  auto& points = *sewer.points;
  if (!ValidIndex(p, points.size())) return;
  // A connection's own point is removed as a whole, and RemovePointOfRow gets the message for a
  // connection that a sewer is joined to. Clearing the fields, as below, is for manholes.
  if (points[static_cast<std::size_t>(p)].kind != KIND_MANHOLE) {
    RemovePointOfRow(s, p, row, kMsgSewerOnConnection);
    return;
  }
  // A connection into a manhole goes; the manhole that carried it stays, in every sewer that
  // holds it.
  for (SKLADBA_SACHTA* q : SharedPoints(s, p)) ClearManholeConnection(*q);
  // Called once after the loop, so the deletion is a single undo step however many sewers share
  // the manhole.
  ModelChanged(nullptr);
}

// ---------------------------------------------------------------- editing a cell

bool CPripojkyForm::CommitCell(int r, int c) {
  // Set before the checks, so it is true for an edit that is refused or changes nothing as well.
  m_moveOn = true;
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewer(sewer, s) || !sewer.points) return false;
  const int p = RowPoint(r);
  SKLADBA_SACHTA* own = ModelPoint(s, p);
  if (!own || r >= List().GetItemCount() || c == PRIPOJKY_COL_INVERT) return false;
  const std::string t = theApp.m_editText;
  const std::string cell = List().GetItemText(r, c);
  // An unchanged cell leaves here without an undo step. The type is compared by number, because
  // the cell holds "2" while the choice gives the whole catalogue line that begins with 2.
  if (c == PRIPOJKY_COL_TYPE ? platform::AtoI(cell) == platform::AtoI(t) : cell == t) return false;
  const bool manhole = own->kind == KIND_MANHOLE;

  // The value, read and checked before anything is written.
  double number = 0.0;
  int integer = 0;
  std::string text = t;
  switch (c) {
    case PRIPOJKY_COL_STATION:
      if (!ReadStationCell(t, p, kMsgBadStation, number, text)) return false;
      break;
    case PRIPOJKY_COL_TYPE:
      // The choice is a whole catalogue line; its leading number is the type, and the text is cut
      // to that number, as FillRows shows it.
      if (!CellLeadingInteger(t, integer)) return false;
      text = Int(integer);
      break;
    case PRIPOJKY_COL_DN:
    case PRIPOJKY_COL_HEIGHT:
    case PRIPOJKY_COL_POSITION:
      // The three whole-number columns share one reading and differ in the range, so a column
      // added to these cases needs its own branch here or it gets the range of the label position.
      if (!CellInteger(t, integer, c == PRIPOJKY_COL_DN       ? ranges::kDiameter
                                   : c == PRIPOJKY_COL_HEIGHT ? ranges::kHeightMm
                                                              : ranges::kConnectionMarkPosition))
        return false;
      text = Int(integer);
      break;
    case PRIPOJKY_COL_LEVEL:
      if (!CellNumber(t, number, ranges::kLevel)) return false;
      text = Fixed3(number);
      break;
    case PRIPOJKY_COL_ANGLE:
      if (!CellNumber(t, number, ranges::kAngle)) return false;
      // Rounded to one decimal and read back, so the model holds what the cell shows: 45.26 gives
      // "45.3" and then 45.3.
      text = platform::StrFormat("%.1f", number);
      number = platform::AtoF(text);
      break;
    // Whatever text is not empty counts as the flag set.
    case PRIPOJKY_COL_TABLE: text = t.empty() ? "" : "X"; break;
    default: break;
  }
  theApp.m_editText = text;

  // The station, the level and the name are the row's own; the rest goes to the same object in
  // every sewer that holds it.
  std::vector<SKLADBA_SACHTA*> targets{own};
  if (c != PRIPOJKY_COL_STATION && c != PRIPOJKY_COL_LEVEL && c != PRIPOJKY_COL_NAME) targets = SharedPoints(s, p);
  for (SKLADBA_SACHTA* q : targets) {
    switch (c) {
      case PRIPOJKY_COL_TYPE:
        // The reverse of ConnectionType: type 0 is stored as symbol 1, type 2 as symbol 3. Without
        // the added one, type 0 would store 0 and the manhole would drop out of the list.
        if (manhole) q->symbol = integer + 1;
        else q->connectionType = integer;
        break;
      case PRIPOJKY_COL_STATION: q->station = number; break;
      case PRIPOJKY_COL_DN: q->connectionDn = integer; break;
      case PRIPOJKY_COL_HEIGHT:
        // Height and level exclude one another, and 0 means not entered. A height of 150 typed
        // over a level of 231.450 leaves 150 and 0.0, so FillRows shows the height and an empty
        // level.
        q->inflowHeight = integer;
        q->connectionInflowLevel = 0.0;
        break;
      case PRIPOJKY_COL_LEVEL:
        q->connectionInflowLevel = number;
        q->inflowHeight = 0;
        break;
      case PRIPOJKY_COL_POSITION: q->dimensionPosition = integer; break;
      case PRIPOJKY_COL_NAME: platform::SetFixedText(manhole ? q->symbolText : q->name, t); break;
      case PRIPOJKY_COL_TABLE: q->connectionSwitch = t.empty() ? 0 : u'X'; break;
      case PRIPOJKY_COL_ANGLE: q->directionAngle = number; break;
      default: break;
    }
  }
  // A new station can change the point's place among the others, so StationEntered finishes the
  // edit, with the row table at hand. A value equal to kNoStation goes on to the plain
  // ModelChanged below.
  if (c == PRIPOJKY_COL_STATION && number != kNoStation) {
    StationEntered(s, p, m_rowPoints);
    return true;
  }
  // One change, one undo step; the list is filled again (the height and the level show one
  // another's change).
  ModelChanged(nullptr);
  return true;
}

// ---------------------------------------------------------------- the entry row

bool CPripojkyForm::AddConnection() {
  // The checks come first and write nothing to the model, so a refused add leaves both the model
  // and the typed fields as they were.
  if (!m_host || !m_host->UpdateData(true)) return false;
  if (platform::Trim(m_entryStation).empty()) {
    platform::MessageBox(kMsgNoStation);
    return false;
  }
  double station = 0.0, level = 0.0, angle = 0.0;
  int dn = 0, height = 0, position = 0;
  // The chain stops at the first value that is refused, and the fields after it are not read.
  if (!ReadTypedNumber(m_entryStation, station, ranges::kStation) ||
      !ReadTypedNumber(m_entryLevel, level, ranges::kLevel) || !ReadTypedNumber(m_entryAngle, angle, ranges::kAngle) ||
      !ReadTypedInteger(m_entryDn, dn, ranges::kDiameter) || !ReadTypedInteger(m_entryHeight, height, ranges::kHeightMm) ||
      !ReadTypedInteger(m_entryPosition, position, ranges::kConnectionMarkPosition))
    return false;
  // Rounding comes before the search, so the station that is compared, named in the message and
  // stored is one and the same: 12.3456 becomes 12.346. The level is rounded to three decimals
  // too, the angle to one.
  const std::string stationText = Fixed3(station);
  station = platform::AtoF(stationText);
  level = platform::AtoF(Fixed3(level));
  angle = platform::AtoF(platform::StrFormat("%.1f", angle));

  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewer(sewer, s) || !sewer.points) return false;
  auto& points = *sewer.points;
  std::size_t position0 = 0;
  bool taken = false;
  // On success position0 is the index the new point will get, and taken tells that another point
  // already stands at this station.
  if (!FindInsertPlace(points, station, position0, taken)) return false;
  // On the first sewer nothing but a manhole may stand at the beginning, so a connection that
  // would become point 0 is refused. When the station is taken, the message about that comes
  // instead.
  if (s == 0 && position0 == 0 && !taken) {
    platform::MessageBox(kMsgFirstSewerStart);
    return false;
  }
  if (taken) {
    platform::MessageBox(platform::StrFormat(kMsgStationTaken, stationText.c_str()));
    return false;
  }
  // The record starts zeroed, so the fields not set below hold 0.
  auto point = ZeroRecord<SKLADBA_SACHTA>();
  point.kind = KIND_CONNECTION;
  platform::SetFixedText(point.name, m_entryName);
  point.cover = u'P';
  point.elevationLine = u'T';
  point.diameter = 1000;
  point.station = station;
  point.connectionDn = dn;
  point.dimensionPosition = position;
  point.connectionInflowLevel = level;
  point.connectionSwitch = m_entryTable ? u'X' : 0;
  // A negative choice, such as the -1 of a combo box with nothing selected, is stored as type 0.
  point.connectionType = std::max(0, m_entryType);
  point.inflowHeight = height;
  point.directionAngle = angle;
  // Has to be worked out before the insert: afterwards the size has grown by one and the test
  // would hold for an append too.
  const bool inserted = position0 < points.size();
  points.insert(points.begin() + static_cast<std::ptrdiff_t>(position0), point);
  // An insert in the middle moves the later points up by one index: with 5 points and position0 2,
  // the points 2 to 4 become 3 to 5. An append moves none, so the links need no care then.
  if (inserted) LinksAfterInsert(s, static_cast<int>(position0));

  m_entryName.clear();
  m_entryStation.clear();
  m_entryDn.clear();
  m_entryHeight.clear();
  m_entryLevel.clear();
  m_entryAngle.clear();
  m_entryType = 0;
  m_entryPosition = "0";
  m_entryTable = false;
  m_host->UpdateData(false);
  ModelChanged(nullptr);
  // Comes after ModelChanged, when the new point is in the model, and uses the local station
  // because the entry field is already empty.
  if (m_eye) ShowStationInView(station);
  return true;
}

void CPripojkyForm::OnAddConnection() { AddConnection(); }

void CPripojkyForm::OnTableFlagForAll() {
  if (!m_host || !m_host->UpdateData(true)) return;
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewer(sewer, s) || !sewer.points) return;
  bool changed = false;
  for (auto& p : *sewer.points) {
    if (!Listed(p)) continue;
    const char16_t flag = m_entryTable ? u'X' : 0;
    // Compared before the flag is overwritten; when the rows already have this flag, no undo step
    // is made.
    changed = changed || p.connectionSwitch != flag;
    p.connectionSwitch = flag;
  }
  if (changed) ModelChanged(nullptr);
}

void CPripojkyForm::OnDnForAll() {
  if (!m_host || !m_host->UpdateData(true)) return;
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  int dn = 0;
  if (!theApp.GetSelectedSewer(sewer, s) || !sewer.points || !ReadTypedInteger(m_entryDn, dn, ranges::kDiameter)) return;
  bool changed = false;
  for (auto& p : *sewer.points) {
    // Manholes are passed over, although the list shows the DN of their connection too. The table
    // flag above does reach them.
    if (p.kind != KIND_CONNECTION) continue;
    changed = changed || p.connectionDn != dn;
    p.connectionDn = dn;
  }
  if (changed) ModelChanged(nullptr);
}

void CPripojkyForm::OnPickLabelPosition() {
  if (!m_host || !m_host->UpdateData(true)) return;
  int position = 0;
  // The typed position is handed to the picker, so an invalid one ends here, before the frame is
  // hidden. A cancelled pick keeps the typed text, and the frame is shown again in both cases.
  if (!ReadTypedInteger(m_entryPosition, position, ranges::kConnectionMarkPosition)) return;
  m_host->ShowFrame(false);
  if (PickConnectionLevelPosition(position)) m_entryPosition = Int(position);
  m_host->ShowFrame(true);
  m_host->UpdateData(false);
}

void CPripojkyForm::OnAskDirectionAngle() { theApp.AskSitePlanAngle(Self()); }

void CPripojkyForm::OnDirectionAngleReceived() {
  if (!m_host || !m_host->UpdateData(true)) return;
  // The answer lies in the text that the cell editors use too, so it is taken over as soon as the
  // message comes. Fetching the fields first keeps the rest of the entry row through
  // UpdateData(false).
  m_entryAngle = theApp.m_editText;
  m_host->UpdateData(false);
}

// ---------------------------------------------------------------- copy and paste

bool CPripojkyForm::CanPaste() const { return m_hasCopy; }

void CPripojkyForm::OnCopyRows() {
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!m_host || !theApp.GetSelectedSewer(sewer, s)) return;
  if (const SKLADBA_SACHTA* p = ModelPoint(s, RowPoint(List().GetCurrentRow()))) {
    // A copy of the whole record, so editing or deleting the row later does not change what is
    // pasted. Without a point at the current row the earlier copy stays.
    m_copied = *p;
    m_hasCopy = true;
  }
}

void CPripojkyForm::OnPasteRows() {
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!m_host || !m_hasCopy || !theApp.GetSelectedSewer(sewer, s)) return;
  const int current = List().GetCurrentRow();
  const SKLADBA_SACHTA* at = ModelPoint(s, RowPoint(current));
  // The new station is counted from the current row, so a row without one gives nothing to paste
  // after.
  if (!at || at->station == kNoStation) return;
  const SKLADBA_SACHTA& b = m_copied;
  // A manhole row gives the connection the manhole's name.
  m_entryName = platform::FixedTextUtf8(b.name);
  // A current row at 12.500 gives "12.501". When a point already stands there, AddConnection
  // refuses and the copied values stay in the entry row.
  m_entryStation = Fixed3(at->station + 0.001);
  m_entryDn = Int(b.connectionDn);
  m_entryType = std::max(0, ConnectionType(b));
  m_entryTable = b.connectionSwitch != 0;
  m_entryHeight = Int(b.inflowHeight);
  m_entryLevel = Fixed3(b.connectionInflowLevel);
  m_entryPosition = Int(b.dimensionPosition);
  m_entryAngle = platform::StrFormat("%.1f", b.directionAngle);
  // AddConnection begins by reading the window into the members, so the copied values have to be
  // in the window first, or the old contents of the fields would replace them.
  m_host->UpdateData(false);
  // The add takes the undo step of the new connection; a refused one takes none.
  if (!AddConnection()) return;
  List().EnsureVisible(0);
  // The connection 1 mm further takes the row after the current one; its station opens at once so
  // it can be moved to its real place.
  SetEditCell(current + 1, PRIPOJKY_COL_STATION);
  theApp.ShowEditAtPlace();
}

// ---------------------------------------------------------------- the spreadsheet export

std::vector<std::string> CPripojkyForm::ExportHeader() const {
  std::vector<std::string> header;
  // Thirteen legend lines in the order of the thirteen cells ExportRows fills. A column added or
  // moved has to be changed in both places, and in the widths of WriteExport.
  for (std::size_t line : {19, 20, 21, 22, 23, 80, 24, 81, 25, 71, 26, 27, 111}) header.push_back(LegendLine(line));
  return header;
}

std::vector<ExportRow> CPripojkyForm::ExportRows() const {
  std::vector<ExportRow> rows;
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewerQuiet(sewer, s) || !sewer.points) return rows;
  // A level found at the station, as its "%.3f" text reads.
  const auto level = [](const std::function<bool(double&)>& find) -> ExportCell {
    // A level that is not found still gives a cell, an empty one, so the values after it stay
    // under their headers.
    double value = 0.0;
    if (!find(value)) return std::monostate{};
    return FormattedNumber("%.3f", value);
  };
  for (const SKLADBA_SACHTA& p : *sewer.points) {
    if (!Listed(p)) continue;
    const double x = p.station;
    int dn = 0;
    std::string manholeName;
    ExportRow row;
    row.push_back(x);
    row.push_back(level([&](double& v) { return theApp.InterpolateLevel(s, u'T', x, v); }));
    // The H and U levels count only inside their own segments; outside them the && leaves
    // InterpolateLevel uncalled and the cell stays empty.
    row.push_back(level([&](double& v) { return InSegment(theApp.m_htuSegments, x) && theApp.InterpolateLevel(s, u'H', x, v); }));
    row.push_back(level([&](double& v) { return InSegment(theApp.m_utSegments, x) && theApp.InterpolateLevel(s, u'U', x, v); }));
    row.push_back(level([&](double& v) { return theApp.GetPipeInvertLevelAt(s, x, v); }));
    // The type's description begins at the 19th character of its catalogue line.
    const int type = ConnectionType(p);
    // A type with no line in the catalogue gives an empty line and so an empty description.
    const std::u16string line = type >= 0 && static_cast<std::size_t>(type) < m_typeLines.size()
                                    ? platform::Utf8ToUtf16(m_typeLines[static_cast<std::size_t>(type)])
                                    : std::u16string();
    // Cut in UTF-16, where a Czech letter is one unit; in UTF-8 it takes two bytes and the cut
    // would fall too early. Index 18 is the 19th character, and a line of 18 or fewer gives an
    // empty text.
    row.push_back(line.size() > 18 ? platform::Utf16ToUtf8(line.substr(18)) : std::string());
    if (theApp.GetPipeDnAt(s, x, dn)) row.push_back(static_cast<double>(dn));
    else row.push_back(std::monostate{});
    if (theApp.GetManholeNameAt(s, x, manholeName)) row.push_back(manholeName);
    else row.push_back(std::monostate{});
    row.push_back(static_cast<double>(p.inflowHeight));
    row.push_back(p.connectionInflowLevel);
    row.push_back(static_cast<double>(p.connectionDn));
    row.push_back(platform::FixedTextUtf8(p.name));
    row.push_back(p.directionAngle);
    rows.push_back(std::move(row));
  }
  return rows;
}

void CPripojkyForm::WriteExport(CXls& file, bool biff, const std::vector<std::string>& header,
                                const std::vector<ExportRow>& rows) {
  WritePanelTable(file, biff, header, rows, [](CXls& f) {
    // The columns count from 0 in the order of ExportRows: 5 is the type's description, 7 the
    // manhole's name, 11 the connection's name, which get more room than the numbers.
    f.WriteBiffColWidth(0, 4, 4000);
    f.WriteBiffColWidth(5, 5, 6000);
    f.WriteBiffColWidth(6, 6, 4000);
    f.WriteBiffColWidth(7, 7, 10000);
    f.WriteBiffColWidth(8, 10, 4000);
    f.WriteBiffColWidth(11, 11, 10000);
    f.WriteBiffDimensions();
  });
}

void CPripojkyForm::OnExportXls() {
  RunExport([this](CXls& file, bool biff) { WriteExport(file, biff, ExportHeader(), ExportRows()); });
}
