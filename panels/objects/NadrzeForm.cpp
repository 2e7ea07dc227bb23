/*
 * Shows the tanks of the selected sewer as rows and takes edits of their station, name and two
 * flags into the model. A click picks the editor by column; the typed text returns through
 * theApp.m_editText to ApplyCellEdit, which writes the points and then calls ModelChanged. The
 * station and the description flag go to the selected sewer's point only, while the name and the
 * length flag go to the places CollectSewersAtManhole gives for the tank. EapStrArray carries the
 * combo items as well as the tank's fields, so it is filled right before the editor that reads it
 * opens.
 */
#include "panels/objects/NadrzeForm.h"

#include "app/Messages.h"
#include "app/ZelvarApp.h"
#include "app/PanelFramework.h"
#include "platform/Format.h"
#include "platform/Text.h"

namespace {

// The tank dialog's cell kind.
constexpr int kTankDialogKind = 7;

// The limit counts UTF-16 units after the conversion, not UTF-8 bytes: "á" counts once, and a name
// of 200 such letters keeps its first 159.
void SetName(SKLADBA_SACHTA& point, const std::string& name) {
  std::u16string u = platform::Utf8ToUtf16(name);
  if (u.size() > 159) u.resize(159);
  platform::SetFixedText(point.name, std::u16string_view(u));
}

}  // namespace

bool CNadrzeForm::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam, std::intptr_t& result) {
  if (message == UWM_TANK_APPLIED) {
    OnTankApplied();
    result = 0;
    return true;
  }
  return CObjectPanel::OnMessage(message, wParam, lParam, result);
}

PanelPlacement* CNadrzeForm::Placement() { return &theApp.m_windowState.m_placeNadrze; }

std::vector<int> CNadrzeForm::EditableColumns() const {
  return {NADRZE_COL_STATION, NADRZE_COL_NAME, NADRZE_COL_TEXT, NADRZE_COL_LENGTH};
}

// The texts must stay in the order of NadrzeColumn. A tank without a station shows a blank, not
// the number that marks it as missing; a station of 12.5 shows as 12.500.
std::vector<std::string> CNadrzeForm::RowTexts(const SKLADBA_STOKY_SCHEMA& sewer, int, int point) {
  const SKLADBA_SACHTA& p = (*sewer.points)[static_cast<std::size_t>(point)];
  return {p.station == kNoStation ? std::string() : platform::StrFormat("%.3f", p.station),
          platform::FixedTextUtf8(p.name), FlagText(p.tankTableMark), FlagText(p.tankLengthMark), "<O>"};
}

void CNadrzeForm::OnCellClick(int row, int column) {
  switch (column) {
    case NADRZE_COL_STATION: theApp.ShowEditAtPlace(); break;
    case NADRZE_COL_NAME:
      // The "..." of the cell opens the tank dialog on the row's tank.
      theApp.PackTankForDialog(PointOfRow(row));
      // The kind has to be set before the editor opens, because CNadrzDlg is modal only when it is
      // 7.
      theApp.m_editKind = kTankDialogKind;
      theApp.ShowSpecAtPlace();
      break;
    case NADRZE_COL_TEXT:
    case NADRZE_COL_LENGTH:
      EapStrArray = kFlagItems;
      theApp.ShowComboDlAtPlace();
      break;
    case NADRZE_COL_EYE: ShowRowInView(row); break;
    default: break;
  }
}

bool CNadrzeForm::ApplyCellEdit(int row, int column) {
  m_moveOn = true;
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  // An unchanged cell leaves with m_moveOn still true, so Enter goes on to the next cell without
  // touching the model.
  if (!theApp.GetSelectedSewer(sewer, s) || CellUnchanged(row, column)) return false;
  const int point = PointOfRow(row);
  if (!RowPoint(row)) return false;
  const std::string text = theApp.m_editText;

  if (column == NADRZE_COL_STATION) {
    double station = kNoStation;
    // A blank text clears the station and skips the range and free-place checks.
    if (!platform::Trim(text).empty()) {
      if (!CellNumber(text, station, ranges::kStation)) return false;
      // Another point there, or an inner tank outside the sewer's first and last station.
      if (!theApp.IsPointStationFree(point, station)) {
        m_moveOn = false;
        return false;
      }
      theApp.m_editText = platform::StrFormat("%.3f", station);
    }
    (*sewer.points)[static_cast<std::size_t>(point)].station = station;
    // The returned index is the tank's place after the move; when it differs, `point` no longer
    // names this tank.
    const int moved = MovePointToStationPlace(s, point);
    List().SetItemText(row, column, theApp.m_editText);
    // A tank that moved past a neighbour changes the rows: the list is filled again.
    ModelChanged(moved == point ? Self() : nullptr);
    return true;
  }

  if (column == NADRZE_COL_TEXT) {
    (*sewer.points)[static_cast<std::size_t>(point)].tankTableMark = FlagOf(text);
    List().SetItemText(row, column, FlagText(FlagOf(text)));
    ModelChanged(Self());
    return true;
  }

  // The name and the length flag belong to the tank in every sewer that holds it.
  CArray<SKLADBA_ZAVISLOST> targets;
  CZelvarApp::CollectSewersAtManhole(theApp.m_sewers, point, s, targets);
  for (const auto& t : targets) {
    // An entry that names no existing sewer or point is passed over, so the other entries still
    // get the change.
    if (t.sewer < 0 || static_cast<std::size_t>(t.sewer) >= theApp.m_sewers.size()) continue;
    auto& points = theApp.m_sewers[static_cast<std::size_t>(t.sewer)].points;
    if (!points || t.point < 0 || static_cast<std::size_t>(t.point) >= points->size()) continue;
    SKLADBA_SACHTA& p = (*points)[static_cast<std::size_t>(t.point)];
    if (column == NADRZE_COL_NAME) SetName(p, text);
    else p.tankLengthMark = FlagOf(text);
  }
  List().SetItemText(row, column, column == NADRZE_COL_NAME ? text : FlagText(FlagOf(text)));
  // One change of the user is one undo step, however many sewers hold the tank.
  ModelChanged(Self());
  return true;
}

void CNadrzeForm::OnTextToTableForAll() {
  ForAllListed([this](SKLADBA_SACHTA& p) { p.tankTableMark = m_textForAll ? u'X' : 0; });
}

void CNadrzeForm::OnLengthToTableForAll() {
  ForAllListed([this](SKLADBA_SACHTA& p) { p.tankLengthMark = m_lengthForAll ? u'X' : 0; });
}

void CNadrzeForm::OnTankApplied() {
  // When the edited row has no tank, the packed fields stay as they are.
  const int point = PointOfRow(theApp.m_editRow);
  if (point >= 0) theApp.PackTankForDialog(point);
}
