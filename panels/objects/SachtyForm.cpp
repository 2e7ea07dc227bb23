/*
 * Runs the manholes panel: lists the manholes of the selected sewer, edits them cell by cell and
 * adds, deletes and renames them. m_rowPoints, filled by FillRows, ties a list row to its index
 * among the sewer's points, and every row action goes through it. A click passes the checks of
 * OnCellClick and opens an editor, whose text CommitCell later parses, writes to the model and
 * shows. Data of a manhole shared by joined sewers is written through SharedPoints to each of its
 * records. The entry row's members supply both new manholes and the values set for all.
 */
#include "panels/objects/SachtyForm.h"

#include <algorithm>
#include <cstring>

#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"
#include "panels/objects/ManholeFields.h"
#include "panels/objects/PointListPanel.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"
#include "tools/PrejmenovaniSachet.h"

namespace {

const char* const kMsgFirstManhole = "Parametry první šachty zadejte na rodičovské stoce.";
const char* const kMsgInflowWithoutOutflow =
    "Niveletu vtoku nelze zadat, pokud není zadána niveleta odtoku.\nNiveleta vtoku se zadává pouze na spádišťových "
    "šachtách.";
const char* const kMsgBadStation = "Chybně zadané staničení %s na šachtě %s";
const char* const kMsgSewerOnManhole = "Na této šachtě je napojená stoka.\nPříkaz nelze provést.";
const char* const kMsgNoStation = "Není zadané staničení.";
const char* const kMsgStationTaken = "Na staničení %s již existuje objekt.\nZvětšete (zmenšete) staničení o 1 mm.";
const char* const kMsgStreetInlet = "Uliční vpusť by měla být vkládána pouze na konec stoky.\nChcete skutečně pokračovat?";

std::string Fixed3(double v) { return platform::StrFormat("%.3f", v); }
// Zero is displayed as an empty cell here and in LevelText, so a zero and a missing value look the
// same in the list.
std::string IntOrEmpty(int v) { return v ? platform::StrFormat("%d", v) : std::string(); }
std::string LevelText(double v) { return v != 0.0 ? Fixed3(v) : std::string(); }


}  // namespace

// The width comes from widthBase and not from the number, so all names of one renaming get equal
// padding. With a base of 99 the number 7 gives "07", with 100 it gives "007"; five digits are the
// widest padding. The width is a minimum, so a longer number is not cut.
std::string GroupRenamingName(const std::string& prefix, int number, const std::string& suffix, bool leadingZeros,
                              int widthBase) {
  const char* format = "%d";
  if (leadingZeros) format = widthBase < 100 ? "%02d" : widthBase < 1000 ? "%03d" : widthBase < 10000 ? "%04d" : "%05d";
  return prefix + platform::StrFormat(format, number) + suffix;
}

// Single letters, unlike the "HTU" and "UT" of the manhole dialog; both end as the one character
// kept in the record.
const std::vector<std::string> CSachtyForm::kReferenceItems = {"T", "H", "U"};
const std::vector<std::string> CSachtyForm::kCoverItems = {"P", "M", ""};

CSachtyForm::CSachtyForm() {
  m_entryElevationPosition = "0";
  m_entrySumpPosition = "0";
}

PanelPlacement* CSachtyForm::Placement() { return &theApp.m_windowState.m_placeSachty; }

std::vector<int> CSachtyForm::EditableColumns() const {
  std::vector<int> columns;
  // The loop relies on the editable columns lying side by side in the enum, from the name to the
  // symbol. A column put between them becomes editable too.
  for (int c = SACHTY_COL_NAME; c <= SACHTY_COL_SYMBOL; ++c) columns.push_back(c);
  return columns;
}

void CSachtyForm::FillChoiceLists() {
  m_diameterLines = manhole::LoadCatalogue(manhole::kDiameterCatalogue);
  m_typeLines = manhole::LoadCatalogue(manhole::kTypeCatalogue);
  m_symbolLines = manhole::LoadCatalogue(manhole::kSymbolCatalogue);
}

void CSachtyForm::OnCatalogueSaved() {
  // What the entry row holds stays; only the diameters come again.
  if (m_host) m_host->UpdateData(true);
  m_diameterLines = manhole::LoadCatalogue(manhole::kDiameterCatalogue);
  if (m_host) m_host->UpdateData(false);
}

void CSachtyForm::LoadState() {
  const WindowState& w = theApp.m_windowState;
  // The same window-state field is read and stored by the manhole dialog, so a choice made there
  // is what this panel loads next. The clamp keeps a stored value within the four choices.
  m_levelReference = std::clamp(w.m_optionSachta, 0, 3);
  m_eye = w.m_eyeColumn != 0 ? 1 : 0;
}

void CSachtyForm::SaveState() {
  WindowState& w = theApp.m_windowState;
  w.m_optionSachta = m_levelReference;
  w.m_eyeColumn = m_eye;
}

// ---------------------------------------------------------------- the list

int CSachtyForm::RowPoint(int row) const { return PointOfListRow(m_rowPoints, row); }

void CSachtyForm::FillRows(const SKLADBA_STOKY_SCHEMA& sewer, int sewerIndex) {
  // Only manholes get rows, so a row number is not a point index. Points of other kinds in between
  // leave gaps in the indexes, and m_rowPoints records the right one for each row.
  if (!StartPointRows(sewer, [](const SKLADBA_SACHTA& p) { return p.kind == KIND_MANHOLE; }, m_rowPoints)) return;
  const auto& points = *sewer.points;
  CListCtrl& list = List();
  for (std::size_t r = 0; r < m_rowPoints.size(); ++r) {
    const int k = m_rowPoints[r];
    const SKLADBA_SACHTA& own = points[static_cast<std::size_t>(k)];
    // The junction of a joined sewer shows its parent's manhole, with its own station, inflow
    // and symbol.
    const SKLADBA_SACHTA* shown = &own;
    // For a junction the parent's outflow is taken. When the parent has none, the pipe's invert
    // level at the parent's station stands in, and if that cannot be found the level is zero and
    // the cell empty.
    double outflow = own.outflowLevel;
    int ps = -1, pp = -1;
    if (const SKLADBA_SACHTA* parent = CObjectPanel::JunctionParent(sewerIndex, k, ps, pp)) {
      shown = parent;
      outflow = parent->outflowLevel;
      if (outflow == 0.0 && !theApp.GetPipeInvertLevelAt(ps, parent->station, outflow)) outflow = 0.0;
    }
    const int row = static_cast<int>(r);
    list.SetItemText(row, SACHTY_COL_NAME, platform::FixedTextUtf8(shown->name));
    // A manhole without a station gets an empty cell, which is what UpdateButtons looks for.
    list.SetItemText(row, SACHTY_COL_STATION, own.station != kNoStation ? Fixed3(own.station) : "");
    list.SetItemText(row, SACHTY_COL_TYPE, platform::StrFormat("%d", shown->type));
    // The sewer's own level decides whether anything is shown, the parent's decides the number.
    // With 250.000 on the junction and 250.120 on the parent the cell reads "250.120"; with zero
    // on the junction it stays empty.
    list.SetItemText(row, SACHTY_COL_OUTFLOW, own.outflowLevel != 0.0 ? LevelText(outflow) : "");
    list.SetItemText(row, SACHTY_COL_INFLOW, LevelText(own.inflowLevel));
    list.SetItemText(row, SACHTY_COL_COVER_LEVEL, platform::FixedTextUtf8(shown->coverLevel));
    list.SetItemText(row, SACHTY_COL_REFERENCE, manhole::CharText(shown->elevationLine));
    list.SetItemText(row, SACHTY_COL_ELEVATION_POS, IntOrEmpty(shown->elevationValue));
    list.SetItemText(row, SACHTY_COL_SUMP_DEPTH, IntOrEmpty(shown->sumpDepth));
    list.SetItemText(row, SACHTY_COL_SUMP_POS, IntOrEmpty(shown->sumpLevelValue));
    list.SetItemText(row, SACHTY_COL_DIAMETER, IntOrEmpty(shown->diameter));
    // As with the outflow, the junction's own cover decides whether the cell is filled and the
    // shown manhole supplies the letter.
    list.SetItemText(row, SACHTY_COL_COVER, own.cover ? manhole::CharText(shown->cover) : "");
    list.SetItemText(row, SACHTY_COL_SYMBOL, manhole::SymbolName(own.symbol));
    list.SetItemText(row, SACHTY_COL_DELETE, "[vyjmout]");
    list.SetItemText(row, SACHTY_COL_EYE, "<O>");
  }
}

// False also when no sewer is selected, in that case without a message. For a junction with a
// parent manhole m_moveOn is cleared along with the message; CommitCell sets it again at its
// start.
bool CSachtyForm::CheckFirstManholeEditable(int row) {
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewer(sewer, s)) return false;
  // Only a junction whose link names the parent's manhole shows (and so is edited on) the parent.
  int ps = -1, pp = -1;
  if (CObjectPanel::JunctionParent(s, RowPoint(row), ps, pp)) {
    platform::MessageBox(kMsgFirstManhole);
    m_moveOn = false;
    return false;
  }
  return true;
}

bool CSachtyForm::CheckInflowAllowed(int row) {
  // Judged by the text in the list and not by the record, so the outflow cell must be up to date
  // when this runs.
  if (!List().GetItemText(row, SACHTY_COL_OUTFLOW).empty()) return true;
  platform::MessageBox(kMsgInflowWithoutOutflow);
  m_moveOn = false;
  return false;
}

// The choices in EapStrArray, the edit kind and the wide-drop switch are globals, so they are set
// before the call that opens the editor. The levels use kind 3 and the dimension positions kind
// 10.
void CSachtyForm::ShowColumnEditor(int row, int column) {
  (void)row;
  switch (column) {
    case SACHTY_COL_NAME:
    case SACHTY_COL_STATION:
    case SACHTY_COL_COVER_LEVEL:
    case SACHTY_COL_SUMP_DEPTH:
      theApp.ShowEditAtPlace();
      break;
    case SACHTY_COL_TYPE:
      EapStrArray = m_typeLines;
      theApp.m_editWideDrop = 1;
      theApp.ShowComboDlAtPlace();
      break;
    case SACHTY_COL_OUTFLOW:
    case SACHTY_COL_INFLOW:
      theApp.m_editKind = 3;
      theApp.ShowSpecAtPlace();
      break;
    case SACHTY_COL_REFERENCE:
      EapStrArray = kReferenceItems;
      theApp.ShowComboDlAtPlace();
      break;
    case SACHTY_COL_ELEVATION_POS:
    case SACHTY_COL_SUMP_POS:
      theApp.m_editKind = 10;
      theApp.ShowSpecAtPlace();
      break;
    case SACHTY_COL_DIAMETER:
      EapStrArray = m_diameterLines;
      theApp.ShowComboDdAtPlace();
      break;
    case SACHTY_COL_COVER:
      EapStrArray = kCoverItems;
      theApp.ShowComboDlAtPlace();
      break;
    case SACHTY_COL_SYMBOL:
      EapStrArray = m_symbolLines;
      theApp.m_editWideDrop = 1;
      theApp.ShowComboDlAtPlace();
      break;
    default: break;
  }
}

void CSachtyForm::OnCellClick(int row, int column) {
  theApp.m_dialogPoint = RowPoint(row);
  // Cleared on every click because ShowColumnEditor sets it only for the type and the symbol;
  // without this the next combo would inherit the wide list.
  theApp.m_editWideDrop = 0;
  switch (column) {
    case SACHTY_COL_TYPE:
    case SACHTY_COL_OUTFLOW:
    case SACHTY_COL_COVER_LEVEL:
    case SACHTY_COL_REFERENCE:
    case SACHTY_COL_ELEVATION_POS:
    case SACHTY_COL_SUMP_DEPTH:
    case SACHTY_COL_DIAMETER:
      if (CheckFirstManholeEditable(row)) ShowColumnEditor(row, column);
      break;
    case SACHTY_COL_INFLOW:
      if (CheckInflowAllowed(row)) ShowColumnEditor(row, column);
      break;
    case SACHTY_COL_DELETE: DeleteRow(row); break;
    case SACHTY_COL_EYE: ShowRowInView(row); break;
    // The name, station, cover and symbol arrive here and open their editor without the check for
    // a parent's manhole.
    default: ShowColumnEditor(row, column); break;
  }
}

void CSachtyForm::EditNextCell(int row, int column) {
  // The cell moved to gets its column's editor after the same checks as a click: the data of a
  // joined sewer's first manhole stay its parent's, an inflow needs an outflow.
  CObjectPanel::EditNextCell(row, column);
}

void CSachtyForm::UpdateButtons() {
  if (!m_host) return;
  // One row without a station is enough to disable adding. An empty list leaves it enabled, so the
  // first manhole can be entered.
  bool allStations = true;
  for (int r = 0; r < List().GetItemCount(); ++r)
    if (List().GetItemText(r, SACHTY_COL_STATION).empty()) allStations = false;
  m_host->EnableControl(IDC_SACHTY_ADD, allStations);
}

// ---------------------------------------------------------------- deleting

void CSachtyForm::DeleteRow(int row) {
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewer(sewer, s)) return;
  // The row is translated to a point index for the model, while the row number itself goes along
  // for the list. The message is the one for a manhole where another sewer is joined.
  RemovePointOfRow(s, RowPoint(row), row, kMsgSewerOnManhole);
}

// ---------------------------------------------------------------- editing a cell

bool CSachtyForm::CommitCell(int r, int c) {
  // Goes in three stages: the text is parsed into number, integer or text, then written to the
  // targets, then shown in the list. A value that is refused returns in the first stage, so the
  // model is untouched. False also means that the cell already held this value.
  m_moveOn = true;
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewer(sewer, s) || !sewer.points) return false;
  if (!m_host || !m_host->UpdateData(true)) return false;
  const int p = RowPoint(r);
  SKLADBA_SACHTA* own = ModelPoint(s, p);
  if (!own || r >= List().GetItemCount()) return false;
  const std::string t = theApp.m_editText;
  const std::string cell = List().GetItemText(r, c);
  // The type is compared as a number, because the combo delivers a whole catalogue line while the
  // cell shows only its number: "2" equals a line beginning with 2. An empty cell is excluded, or
  // choosing type 0 there would count as no change.
  if (c == SACHTY_COL_TYPE ? platform::AtoI(cell) == platform::AtoI(t) && !cell.empty() : cell == t) return false;

  // The value, read and checked before anything is written.
  double number = 0.0;
  int integer = 0;
  std::string text = t;
  switch (c) {
    case SACHTY_COL_STATION:
      if (!ReadStationCell(t, p, kMsgBadStation, number, text)) return false;
      break;
    case SACHTY_COL_TYPE:
    case SACHTY_COL_DIAMETER:
      // Only the leading number of the chosen line is used. The diameter is held to its range, the
      // type to the default one.
      if (!CellLeadingInteger(t, integer, c == SACHTY_COL_DIAMETER ? ranges::kDiameter : platform::NumberRange{}))
        return false;
      // Type 0 is a valid choice and shown as "0", whereas a zero diameter leaves the cell empty.
      text = c == SACHTY_COL_TYPE ? platform::StrFormat("%d", integer) : IntOrEmpty(integer);
      break;
    case SACHTY_COL_OUTFLOW:
    case SACHTY_COL_INFLOW: {
      // A negative number is a depth below the line of "Hloubku uvažovat" at the point's station.
      if (!manhole::ReadManholeLevel(t, m_levelReference, own->station, platform::FixedTextUtf8(own->coverLevel),
                                     number, true))
        return RefuseCell();
      text = LevelText(number);
      break;
    }
    case SACHTY_COL_COVER_LEVEL: {
      // Kept as typed: an altitude, a height against its line, or nothing.
      double check = 0.0;
      if (!CellNumber(t, check, ranges::kLevel)) return false;
      break;
    }
    case SACHTY_COL_ELEVATION_POS:
    case SACHTY_COL_SUMP_DEPTH:
    case SACHTY_COL_SUMP_POS:
      if (!CellInteger(t, integer, c == SACHTY_COL_SUMP_DEPTH ? ranges::kHeightMm : ranges::kMarkPosition))
        return false;
      text = IntOrEmpty(integer);
      break;
    case SACHTY_COL_REFERENCE:
    case SACHTY_COL_COVER:
      // Only the first character is stored, so the cell is given the same single character.
      text = manhole::CharText(manhole::FirstChar(t));
      break;
    case SACHTY_COL_SYMBOL:
      integer = manhole::SymbolOfText(t);
      text = manhole::SymbolName(integer);
      break;
    default: break;
  }

  // The station and the inflow level stay the sewer's own; the outflow level and the manhole's
  // other data go to every sewer that holds it.
  std::vector<SKLADBA_SACHTA*> targets{own};
  // For a shared column the list with the single own record is replaced by the manhole's records
  // in all sewers that hold it.
  if (c != SACHTY_COL_STATION && c != SACHTY_COL_INFLOW) targets = SharedPoints(s, p);
  for (SKLADBA_SACHTA* q : targets) {
    switch (c) {
      case SACHTY_COL_NAME: platform::SetFixedText(q->name, t); break;
      case SACHTY_COL_STATION: q->station = number; break;
      case SACHTY_COL_TYPE: q->type = integer; break;
      case SACHTY_COL_OUTFLOW: q->outflowLevel = number; break;
      case SACHTY_COL_INFLOW: q->inflowLevel = number; break;
      case SACHTY_COL_COVER_LEVEL: manhole::SetCoverLevel(*q, t); break;
      case SACHTY_COL_REFERENCE: q->elevationLine = manhole::FirstChar(t); break;
      case SACHTY_COL_ELEVATION_POS: q->elevationValue = integer; break;
      case SACHTY_COL_SUMP_DEPTH: q->sumpDepth = integer; break;
      case SACHTY_COL_SUMP_POS: q->sumpLevelValue = integer; break;
      case SACHTY_COL_DIAMETER: q->diameter = integer; break;
      case SACHTY_COL_COVER: q->cover = manhole::FirstChar(t); break;
      case SACHTY_COL_SYMBOL: q->symbol = integer; break;
      default: break;
    }
  }
  // A new station can move the point among the others, so the rows and their indexes are no longer
  // valid and StationEntered takes over the rest. When the value is kNoStation the code goes on
  // below and only the cell is set.
  if (c == SACHTY_COL_STATION && number != kNoStation) {
    // The list is filled again in the new order.
    StationEntered(s, p, m_rowPoints);
    return true;
  }
  List().SetItemText(r, c, c == SACHTY_COL_NAME || c == SACHTY_COL_COVER_LEVEL ? t : text);
  // Passes this panel, whose cell has just been set by hand; the changes that touch more than one
  // cell pass nullptr instead.
  ModelChanged(Self());
  return true;
}

// ---------------------------------------------------------------- the entry row

void CSachtyForm::OnAddManhole() {
  // All checks and the question to the user come before the insertion, so each early return leaves
  // the sewer and the typed entry row as they were.
  if (!m_host || !m_host->UpdateData(true)) return;
  if (platform::Trim(m_entryStation).empty()) {
    platform::MessageBox(kMsgNoStation);
    return;
  }
  // Tested on the texts, before the levels are converted, so it holds for relative levels as well
  // as altitudes.
  if (platform::Trim(m_entryOutflow).empty() && !platform::Trim(m_entryInflow).empty()) {
    platform::MessageBox(kMsgInflowWithoutOutflow);
    return;
  }
  const std::string coverText = platform::CommaToPoint(m_entryCoverLevel);
  double station = 0.0, cover = 0.0;
  int sumpDepth = 0, sumpPosition = 0, elevationPosition = 0, diameter = 0;
  if (!ReadTypedNumber(m_entryStation, station, ranges::kStation) ||
      !ReadTypedNumber(m_entryCoverLevel, cover, ranges::kLevel) ||
      !ReadTypedInteger(m_entrySumpDepth, sumpDepth, ranges::kHeightMm) ||
      !ReadTypedInteger(m_entrySumpPosition, sumpPosition, ranges::kMarkPosition) ||
      !ReadTypedInteger(m_entryElevationPosition, elevationPosition, ranges::kMarkPosition) ||
      !ReadLeadingInteger(m_entryDiameter, diameter, ranges::kDiameter))
    return;
  if (!theApp.CheckManholeAgainstConnection(Self(), station)) return;
  double outflow = 0.0, inflow = 0.0;
  // The levels are read only after the station, because a level given as a depth is converted at
  // that station.
  if (!manhole::ReadManholeLevel(m_entryOutflow, m_levelReference, station, coverText, outflow) ||
      !manhole::ReadManholeLevel(m_entryInflow, m_levelReference, station, coverText, inflow))
    return;
  // The station as it will be stored: to the millimetre.
  const std::string stationText = Fixed3(station);
  // From here on the rounded value is used: 12.34567 becomes 12.346. The search for the place, the
  // test for an occupied station and the stored record therefore all work with the same number.
  station = platform::AtoF(stationText);

  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewer(sewer, s) || !sewer.points) return;
  auto& points = *sewer.points;
  std::size_t position = 0;
  bool taken = false;
  if (!FindInsertPlace(points, station, position, taken)) return;
  if (taken) {
    platform::MessageBox(platform::StrFormat(kMsgStationTaken, stationText.c_str()));
    return;
  }
  // True when the manhole goes before an existing point, false when it is appended at the end.
  // Both the question for types 2 and 3 and the repair of the links depend on it.
  const bool inserted = position < points.size();
  if (inserted && (m_entryType == 2 || m_entryType == 3) &&
      platform::MessageBox(kMsgStreetInlet, "Dotaz", platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
    return;

  // The record starts with all its bytes zero, so the fields not set below have a defined value.
  auto point = ZeroRecord<SKLADBA_SACHTA>();
  point.kind = KIND_MANHOLE;
  platform::SetFixedText(point.name, m_entryName);
  point.station = station;
  point.type = m_entryType;
  point.outflowLevel = outflow;
  point.inflowLevel = inflow;
  manhole::SetCoverLevel(point, coverText);
  point.elevationLine = manhole::FirstChar(m_entryReference);
  point.sumpDepth = sumpDepth;
  point.cover = manhole::FirstChar(m_entryCover);
  point.diameter = diameter;
  const int32_t minusOne = -1;
  // The four bytes of the integer -1 are copied into the reserved area, since it has no integer
  // member to assign to.
  std::memcpy(point.reserved776, &minusOne, sizeof minusOne);
  point.sumpLevelValue = sumpPosition;
  point.elevationValue = elevationPosition;
  point.symbol = m_entrySymbol;
  points.insert(points.begin() + static_cast<std::ptrdiff_t>(position), point);
  // An insertion raises the index of each later point by one, so what was point 4 becomes point 5
  // and links between sewers must follow. Appending shifts no index and needs no repair.
  if (inserted) LinksAfterInsert(s, static_cast<int>(position));

  // The entry row is ready for the next manhole; its line, diameter, cover and symbol stay.
  m_entryName.clear();
  m_entryStation.clear();
  m_entryCoverLevel.clear();
  m_entryOutflow.clear();
  m_entryInflow.clear();
  m_entrySumpDepth.clear();
  m_entryType = 0;
  m_entrySumpPosition = "0";
  m_entryElevationPosition = "0";
  m_host->UpdateData(false);
  ModelChanged(nullptr);
  // Comes after ModelChanged, so the view is moved when the new manhole is already part of the
  // model.
  if (m_eye) ShowStationInView(station);
}

void CSachtyForm::OnTypeCloseUp() {
  if (!m_host || !m_host->UpdateData(true)) return;
  // Reading the controls first keeps the rest of the entry row, and the push below then shows the
  // emptied diameter.
  if (m_entryType == manhole::kTypeWithoutDiameter) m_entryDiameter.clear();
  m_host->UpdateData(false);
}

// The slope needs a point to start from, so an empty station is refused. Both texts must parse
// before either is rewritten in three decimals, and the computed level comes back through the
// reference. The panel's frame is hidden only while the level is being determined.
void CSachtyForm::EntryLevelBySlope(std::string& level) {
  if (!m_host || !m_host->UpdateData(true)) return;
  if (platform::Trim(m_entryStation).empty()) {
    platform::MessageBox(kMsgNoStation);
    return;
  }
  double station = 0.0, value = 0.0;
  if (!ReadTypedNumber(m_entryStation, station, ranges::kStation) || !ReadTypedNumber(level, value, ranges::kLevel))
    return;
  m_entryStation = Fixed3(station);
  level = value != 0.0 ? Fixed3(value) : std::string();
  m_host->ShowFrame(false);
  manhole::LevelBySlope(level, m_entryStation, m_entryName, Self());
  m_host->ShowFrame(true);
  m_host->UpdateData(false);
}

// minimiseAll chooses whether all panels or just this one make way for the picking; the same flag
// must choose how they come back. The position text changes only when the pick succeeds, but the
// panels are restored in either case.
void CSachtyForm::EntryPosition(std::string& position, bool minimiseAll) {
  if (!m_host || !m_host->UpdateData(true)) return;
  int value = 0;
  if (!ReadTypedInteger(position, value, ranges::kMarkPosition)) return;
  if (minimiseAll) theApp.ShowAllPanels(false);
  else m_host->ShowFrame(false);
  if (manhole::PickMarkPosition(value, Self())) position = platform::StrFormat("%d", value);
  if (minimiseAll) theApp.ShowAllPanels(true, Self());
  else m_host->ShowFrame(true);
  m_host->UpdateData(false);
}

// ---------------------------------------------------------------- "pro vše"

void CSachtyForm::OnSetForAll(SachtyAllField field) {
  if (!m_host || !m_host->UpdateData(true)) return;
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewer(sewer, s) || !sewer.points) return;
  int integer = 0;
  // Only the field being spread is checked, so an unreadable text elsewhere in the entry row does
  // not block the action. The type, cover and reference line need no parsing.
  if (field == ALL_DIAMETER && !ReadLeadingInteger(m_entryDiameter, integer, ranges::kDiameter)) return;
  if (field == ALL_SUMP_DEPTH && !ReadTypedInteger(m_entrySumpDepth, integer, ranges::kHeightMm)) return;
  double check = 0.0;
  if (field == ALL_COVER_LEVEL && !ReadTypedNumber(m_entryCoverLevel, check, ranges::kLevel)) return;
  bool changed = false;
  for (int i = 0; i < static_cast<int>(sewer.points->size()); ++i) {
    for (SKLADBA_SACHTA* q : SharedPoints(s, i)) {
      // The loop visits the sewer's points of every kind, so the filter is applied to each shared
      // record just before it is written.
      if (q->kind != KIND_MANHOLE) continue;
      // A copy of the whole record lets one byte comparison serve all six fields, without a
      // separate test for each.
      const SKLADBA_SACHTA before = *q;
      switch (field) {
        // A negative entry, such as a combo without a selection gives, is stored as type 0.
        case ALL_TYPE: q->type = std::max(0, m_entryType); break;
        case ALL_DIAMETER: q->diameter = integer; break;
        case ALL_COVER: q->cover = manhole::FirstChar(m_entryCover); break;
        case ALL_COVER_LEVEL: manhole::SetCoverLevel(*q, m_entryCoverLevel); break;
        case ALL_REFERENCE: q->elevationLine = manhole::FirstChar(m_entryReference, u'T'); break;
        case ALL_SUMP_DEPTH: q->sumpDepth = integer; break;
      }
      changed = changed || std::memcmp(&before, q, sizeof before) != 0;
    }
  }
  // A sewer without manholes, or one whose manholes have the value already, changes nothing and
  // takes no undo step.
  if (changed) ModelChanged(nullptr);
}

// ---------------------------------------------------------------- group renaming

void CSachtyForm::RenameManholes() {
  CPrejmenovaniSachet dlg(Self());
  // Leaving the dialog without confirming it renames nothing.
  if (!DoModal(dlg)) return;
  RenamePoints(dlg.m_fromIndex, dlg.m_toIndex, dlg.m_firstNumber, dlg.m_prefix, dlg.m_suffix, dlg.m_leadingZeros != 0);
}

void CSachtyForm::RenamePoints(int from, int to, int firstNumber, const std::string& prefix, const std::string& suffix,
                               bool leadingZeros) {
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewer(sewer, s) || !sewer.points) return;
  const int n = static_cast<int>(sewer.points->size());
  // One more than the largest number that renaming all points could reach, used only for the
  // padding width. With 12 points and a first number of 95 it is 107, so the first name carries
  // "095". It counts all points of the sewer, so a short stretch of a long sewer may get more
  // zeros than its own numbers need.
  const int base = n + firstNumber;
  int number = firstNumber;
  bool changed = false;
  for (int i = 0; i < n; ++i) {
    // The bounds are indexes among all points, both included, and there is no test of the kind.
    // Skipped points do not use up a number: from 2 to 4 with a first number of 10 gives 10, 11
    // and 12.
    if (i < from || i > to) continue;
    const std::string name = GroupRenamingName(prefix, number, suffix, leadingZeros, base);
    // The name goes to the point in every sewer that holds it (cut to the name field).
    for (SKLADBA_SACHTA* q : SharedPoints(s, i)) {
      // The old name is copied because the field is overwritten on the next line. The comparison
      // reads the field back, so a long name that is cut to the same text as before does not count
      // as a change.
      const std::u16string before(platform::FixedText(q->name));
      platform::SetFixedText(q->name, name);
      changed = changed || before != platform::FixedText(q->name);
    }
    ++number;
  }
  // An empty stretch (to before from), or names that were those already, take no undo step.
  if (changed) ModelChanged(nullptr);
}
