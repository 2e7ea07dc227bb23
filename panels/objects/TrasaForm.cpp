// The route panel: the merged route, the entry row, the editing of the cells, the deletion of a
// row and the write-back of the rows into the sewer's lists.
#include "panels/objects/TrasaForm.h"

#include <algorithm>

#include "app/Messages.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"

namespace {

const char* const kMsgNoStationEntered = "Není zadané staničení";
const char* const kMsgRowExists = "Řádek s tímto staničením již v seznamu existuje.\nZvětšete (zmenšete) staničení o 1 mm.";
const char* const kMsgUtNotAltitude = "Pro odměřování hloubky od linie UT musí být tato linie zadána nadmořskou výškou.";
const char* const kMsgHtuNotAltitude = "Pro odměřování hloubky od linie HTU musí být tato linie zadána nadmořskou výškou.";
const char* const kMsgRowNeedsStation = "Nejdříve je potřeba zadat na tomto řádku staničení.";
const char* const kMsgTwoManholes = "Ve schématu musí zůstat alespoň 2 šachty";
const char* const kMsgSewerOnManhole = "Na šachtě %s je napojená stoka.\nTento příkaz nelze provést.";
const char* const kMsgCannotRemove = "Nejde smazat šachta s napojenou stokou.";
const char* const kLineEntryHelp =
    "Linie může být přerušovaná.\nNa začátku každého úseku je třeba zavést symbol Z,\na na konci úseku symbol K.\n\n"
    "Linii je možné zadat:\n1) \tNadmořskou výškou:\n   \tZadáte běžné číslo např. ve tvaru 280,3.\n2) \tHloubkou pod "
    "zvolenou linií:\n   \tČíslo musí začínat znaménkem mínus, např. -0,2.\n3)  \tVýškou nad zvolenou linií:\n   "
    "\tČíslo musí začínat znaménkem plus, např. +0,2.\n";

std::string Fixed3(double value) { return platform::StrFormat("%.3f", value); }

// A mark of 0 gives an empty text rather than a text holding a zero character.
std::string MarkText(char16_t mark) { return mark ? platform::Utf16ToUtf8(std::u16string(1, mark)) : std::string(); }

// A typed number: "," is a decimal comma, an empty text is 0.
double Number(const std::string& text) { return platform::AtoF(platform::CommaToPoint(text)); }

// A level typed as a height above ("+") or a depth below ("-") another line.
bool IsRelative(const std::string& text) {
  const std::string t = platform::Trim(text);
  return !t.empty() && (t[0] == '+' || t[0] == '-');
}

// The first character of a text in upper case; 0 for an empty text.
char16_t FirstCharUpper(const std::string& text) {
  const std::u16string u = platform::Utf8ToUtf16(platform::ToUpper(text));
  return u.empty() ? 0 : u[0];
}

// A name as it fits a record: at most 159 characters.
void SetName(SKLADBA_SACHTA& point, const std::string& name) {
  std::u16string u = platform::Utf8ToUtf16(name);
  if (u.size() > 159) u.resize(159);
  platform::SetFixedText(point.name, std::u16string_view(u));
}


// The fields of a shared manhole's record that stay each sewer's own when the manhole's common
// data are copied between the sewers that hold it: the station, the levels of its own pipes,
// the reach ending there (DN, material) and the angle of its own pipe.
void KeepOwnFields(SKLADBA_SACHTA& target, const SKLADBA_SACHTA& own) {
  target.station = own.station;
  target.outflowLevel = own.outflowLevel;
  target.inflowLevel = own.inflowLevel;
  target.dn = own.dn;
  std::copy(std::begin(own.material), std::end(own.material), std::begin(target.material));
  std::copy(std::begin(own.angle), std::end(own.angle), std::begin(target.angle));
}

// Whether a route point at an object's station carries anything: a level, a section mark or
// setting-out coordinates.
bool RouteCarriesData(const SKLADBA_TRASA& r) {
  // 0.0 stands for "not entered" throughout the panel. The vertical level mark is left out of the
  // test because BuildMergedRows sets it to 0 for an object's row anyway.
  return r.terrain != 0.0 || r.htu != 0.0 || r.ut != 0.0 || r.htuMark != 0 || r.utMark != 0 || r.y != 0.0 ||
         r.x != 0.0 || r.z != 0.0;
}

// The array is a local static, built on the first call, so creators can be registered during
// static initialisation in any order of the source files.
std::array<CTrasaForm::PointDialogCreator, 3>& PointDialogCreators() {
  static std::array<CTrasaForm::PointDialogCreator, 3> creators;
  return creators;
}

}  // namespace

// ApplyRowEdit looks only at the first character of the chosen item: S, N or P, and anything else
// means no object. The first letters must stay as they are; the words after them are free to
// change.
const std::vector<std::string> CTrasaForm::kKindItems = {"S            Šachta", "N            Nádrž",
                                                         "P            Přípojka", "             Nic"};
const std::vector<std::string> CTrasaForm::kMarkItems = {"Z", "K", ""};
const std::vector<std::string> CTrasaForm::kFlagItems = {"X", ""};

// A kind outside 0 to 2 is ignored. A kind whose creator is empty counts as having no dialog,
// which also disables its detail button in UpdateButtons.
void CTrasaForm::SetPointDialogCreator(int kind, PointDialogCreator create) {
  if (kind >= 0 && kind < 3) PointDialogCreators()[static_cast<std::size_t>(kind)] = std::move(create);
}

bool CTrasaForm::HasPointDialog(int kind) {
  return kind >= 0 && kind < 3 && PointDialogCreators()[static_cast<std::size_t>(kind)] != nullptr;
}

platform::Window* CTrasaForm::CreatePointDialog(int kind) {
  return HasPointDialog(kind) ? PointDialogCreators()[static_cast<std::size_t>(kind)]() : nullptr;
}

CTrasaForm::CTrasaForm() {
  m_template = ZeroRecord<SKLADBA_SACHTA>();
  m_template.diameter = 1000;
  m_template.cover = u'P';
  m_template.elevationLine = u'T';
}

CTrasaForm::~CTrasaForm() = default;

// Two pointers to the same host: one keeps the wider interface of this panel, the other serves the
// base class. Both have to be set together.
void CTrasaForm::SetHost(TrasaFormHost* host) {
  m_trasaHost = host;
  CObjectPanel::SetHost(host);
}

// The first three messages report that a point dialog has closed, with its result in wParam. What
// is not handled here goes on to the base class.
bool CTrasaForm::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam, std::intptr_t& result) {
  result = 0;
  switch (message) {
    case UWM_MANHOLE_DLG_DONE: OnManholeDlgClosed(static_cast<int>(wParam)); return true;
    case UWM_TANK_DLG_DONE: OnTankDlgClosed(static_cast<int>(wParam)); return true;
    case UWM_CONNECTION_DLG_DONE: OnConnectionDlgClosed(static_cast<int>(wParam)); return true;
    case UWM_ROUTE_PANEL_ONSCREEN: OnKeepFrameOnScreen(); return true;
    default: return CObjectPanel::OnMessage(message, wParam, lParam, result);
  }
}

PanelPlacement* CTrasaForm::Placement() { return &theApp.m_windowState.m_placeTrasa; }

// EditNextCell walks the columns in this order, so the order matters and not just the membership.
// The detail, delete and eye columns are missing because they act on a click and have no editor.
std::vector<int> CTrasaForm::EditableColumns() const {
  return {TRASA_COL_NAME, TRASA_COL_KIND,     TRASA_COL_STATION, TRASA_COL_T,        TRASA_COL_HTU,
          TRASA_COL_HTU_MARK, TRASA_COL_UT, TRASA_COL_UT_MARK, TRASA_COL_DISTANCE, TRASA_COL_VLEVEL};
}

void CTrasaForm::LoadState() {
  const WindowState& w = theApp.m_windowState;
  // Stored values are brought to 0 or 1. For the two depth references 0 means the terrain and 1
  // the other line: UT when HTU is typed, HTU when UT is typed.
  m_eye = w.m_eyeColumn != 0 ? 1 : 0;
  m_depthRefHtu = w.m_optionTrasa[0] == 1 ? 1 : 0;
  m_depthRefUt = w.m_optionTrasa[1] == 1 ? 1 : 0;
}

void CTrasaForm::SaveState() {
  WindowState& w = theApp.m_windowState;
  w.m_eyeColumn = m_eye;
  w.m_optionTrasa[0] = m_depthRefHtu;
  w.m_optionTrasa[1] = m_depthRefUt;
}

// ---------------------------------------------------------------- the merged route

bool CTrasaForm::RowHasPoint(const SKLADBA_SLOUCENA_TRASA& row) {
  // Either sign is enough: a row just made by OnAddRow has a kind but no index yet, and
  // StoreMergedRows must still write its point.
  return row.pointIndex >= 0 || (row.kind >= KIND_MANHOLE && row.kind <= KIND_CONNECTION);
}

// Works in three passes: one row per point, then the route points sorted in among them by station,
// then the distances. Each row keeps the indices of its point and route point, -1 for none, by
// which the edits find their way back to the lists. An invalid sewer index gives no rows.
CArray<SKLADBA_SLOUCENA_TRASA> CTrasaForm::BuildMergedRows(const SewerArray& sewers, int sewerIndex) {
  CArray<SKLADBA_SLOUCENA_TRASA> rows;
  if (!ValidIndex(sewerIndex, sewers.size())) return rows;
  const SKLADBA_STOKY_SCHEMA& sewer = sewers[static_cast<std::size_t>(sewerIndex)];
  const auto empty = [] {
    SKLADBA_SLOUCENA_TRASA r;
    r.route = ZeroRecord<SKLADBA_TRASA>();
    r.point = ZeroRecord<SKLADBA_SACHTA>();
    r.station = 0.0;
    r.distance = 0.0;
    r.pointIndex = -1;
    r.routeIndex = -1;
    r.kind = kKindNone;
    return r;
  };

  // Object rows, in point order.
  if (sewer.points) {
    const auto& points = *sewer.points;
    for (std::size_t k = 0; k < points.size(); ++k) {
      SKLADBA_SLOUCENA_TRASA row = empty();
      const SKLADBA_SACHTA& own = points[k];
      row.point = own;
      if (k == 0 && sewerIndex >= 1) {
        // The junction: the parent's point under its name, with this sewer's station, levels
        // and pipe. A sewer whose links name no point of another sewer shows its own point.
        const int ps = sewer.parentSewer, pp = sewer.parentPoint;
        if (ValidIndex(ps, sewers.size()) && ps != sewerIndex && sewers[static_cast<std::size_t>(ps)].points &&
            ValidIndex(pp, sewers[static_cast<std::size_t>(ps)].points->size())) {
          row.point = (*sewers[static_cast<std::size_t>(ps)].points)[static_cast<std::size_t>(pp)];
          KeepOwnFields(row.point, own);
        }
      }
      row.station = own.station;
      row.pointIndex = static_cast<int32_t>(k);
      row.kind = own.kind;
      rows.push_back(row);
    }
  }

  // Route rows, merged by station.
  if (sewer.route) {
    const auto& route = *sewer.route;
    // Each route point goes before the first row with a greater station, or joins a row of exactly
    // the same one. Objects at 0 and 50 with route points at 0, 20 and 60 give the rows 0, 20, 50
    // and 60, the first holding both. This relies on the rows being in station order already.
    for (std::size_t i = 0; i < route.size(); ++i) {
      const SKLADBA_TRASA& r = route[i];
      bool placed = false;
      for (std::size_t j = 0; j < rows.size(); ++j) {
        if (rows[j].station > r.station) {
          SKLADBA_SLOUCENA_TRASA row = empty();
          row.route = r;
          row.station = r.station;
          row.routeIndex = static_cast<int32_t>(i);
          rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(j), row);
          placed = true;
          break;
        }
        if (rows[j].station == r.station) {
          rows[j].route = r;
          rows[j].route.vdimMark = 0;  // an object always carries the vertical level mark
          rows[j].routeIndex = static_cast<int32_t>(i);
          placed = true;
          break;
        }
      }
      if (!placed) {
        SKLADBA_SLOUCENA_TRASA row = empty();
        row.route = r;
        row.station = r.station;
        row.routeIndex = static_cast<int32_t>(i);
        rows.push_back(row);
      }
    }
  }

  // Distances from the previous manhole or tank (or a house connection before the first one).
  for (auto& row : rows) row.distance = 0.0;
  // Goes from object to object: the distance is written at the next manhole or tank, and the walk
  // goes on from there. House connections in between are stepped over. With manholes at 0 and 30
  // and a connection at 12, the row at 30 gets 30 and the connection none.
  for (std::size_t r = 0; r < rows.size();) {
    const auto& from = rows[r];
    if (from.pointIndex < 0 || from.point.station == kNoStation) {
      ++r;
      continue;
    }
    std::size_t j = r + 1;
    for (; j < rows.size(); ++j) {
      const auto& to = rows[j];
      if (to.pointIndex >= 0 && to.point.station != kNoStation && (to.kind == KIND_MANHOLE || to.kind == KIND_TANK))
        break;
    }
    if (j >= rows.size()) {
      ++r;
      continue;
    }
    double d = rows[j].point.station - from.point.station;
    // After a tank the distance is shortened by three of its dimensions. A tank at 10 whose E, F
    // and G add up to 6, followed by a manhole at 40, gives 40 - 10 - 6 = 24.
    if (from.kind == KIND_TANK) d -= from.point.tankE + from.point.tankF + from.point.tankG;
    if (from.kind == KIND_MANHOLE || from.kind == KIND_CONNECTION || from.kind == KIND_TANK) rows[j].distance = d;
    r = j;
  }
  return rows;
}

std::array<std::string, TRASA_COLUMN_COUNT> CTrasaForm::RowTexts(const SKLADBA_SLOUCENA_TRASA& row) {
  std::array<std::string, TRASA_COLUMN_COUNT> t;
  const bool object = row.kind >= KIND_MANHOLE && row.kind <= KIND_CONNECTION;
  if (RowHasPoint(row)) t[TRASA_COL_NAME] = platform::FixedTextUtf8(row.point.name);
  if (object) t[TRASA_COL_KIND] = row.kind == KIND_MANHOLE ? "S" : row.kind == KIND_TANK ? "N" : "P";
  if (row.station != kNoStation) t[TRASA_COL_STATION] = Fixed3(row.station);
  if (object) t[TRASA_COL_DETAIL] = "[...]";
  // A level of exactly 0.0 counts as not entered and leaves the cell empty; the same holds for
  // HTU, UT and the distance.
  if (row.route.terrain != 0.0) t[TRASA_COL_T] = Fixed3(row.route.terrain);
  if (row.route.htu != 0.0) t[TRASA_COL_HTU] = Fixed3(row.route.htu);
  t[TRASA_COL_HTU_MARK] = MarkText(row.route.htuMark);
  if (row.route.ut != 0.0) t[TRASA_COL_UT] = Fixed3(row.route.ut);
  t[TRASA_COL_UT_MARK] = MarkText(row.route.utMark);
  if (row.distance != 0.0)
    t[TRASA_COL_DISTANCE] = row.point.distanceMark ? platform::StrFormat("%.3f X", row.distance) : Fixed3(row.distance);
  // The flag works the other way round: 0 means the vertical level mark is on and shows "X", any
  // other value means it is off.
  if (row.route.vdimMark == 0) t[TRASA_COL_VLEVEL] = "X";
  t[TRASA_COL_DELETE] = "[vyjmout]";
  t[TRASA_COL_EYE] = "<O>";
  return t;
}

void CTrasaForm::OnUpdate() {
  // The old rows go before the base class runs, so no outdated index stays behind if the panel
  // ends up with nothing to fill.
  m_rows.clear();
  CObjectPanel::OnUpdate();
}

void CTrasaForm::FillRows(const SKLADBA_STOKY_SCHEMA&, int sewerIndex) {
  m_rows = BuildMergedRows(theApp.m_sewers, sewerIndex);
  m_host->SetRowCount(static_cast<int>(m_rows.size()));
  CListCtrl& list = List();
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    const auto texts = RowTexts(m_rows[i]);
    for (int c = 0; c < TRASA_COLUMN_COUNT; ++c)
      list.SetItemText(static_cast<int>(i), c, texts[static_cast<std::size_t>(c)]);
  }
}

// ---------------------------------------------------------------- write-back

void CTrasaForm::StoreMergedRows(SKLADBA_STOKY_SCHEMA& sewer) {
  // Rebuilds both lists from m_rows, so the rows must hold the complete route and points when this
  // is called. The callers pass a local copy of the schema and rely on its `route` and `points`
  // leading to the model's own lists.
  if (!sewer.route || !sewer.points) return;
  auto& route = *sewer.route;
  auto& points = *sewer.points;
  route.clear();
  points.clear();
  // The indices in the rows are renewed while the lists grow. In a joined sewer the first row
  // carries the parent's data with this sewer's own fields, so its first point takes over the
  // parent's common data here.
  for (auto& row : m_rows) {
    const bool hasPoint = RowHasPoint(row);
    // A route point at an object's station goes only when it carries nothing (no level, no
    // section mark, no coordinates): a mark typed before the levels stays.
    if (!hasPoint || RouteCarriesData(row.route)) {
      row.route.station = row.station;
      route.push_back(row.route);
      row.routeIndex = static_cast<int32_t>(route.size() - 1);
    } else {
      row.routeIndex = -1;
    }
    if (hasPoint) {
      points.push_back(row.point);
      row.pointIndex = static_cast<int32_t>(points.size() - 1);
    }
  }
}

// Has to run before the point is inserted, since it searches the list as it was. The first point
// with a greater station gives the index the new one will take: with points at 0, 30 and 60, a new
// one at 40 gets index 2. A point added at the end moves no other, so no link changes.
void CTrasaForm::ShiftChildLinksForInsert(double station) {
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewer(sewer, s) || !sewer.points) return;
  const auto& points = *sewer.points;
  int first = -1;
  for (std::size_t k = 0; k < points.size(); ++k)
    if (points[k].station > station) {
      first = static_cast<int>(k);
      break;
    }
  if (first >= 0) LinksAfterInsert(s, first);
}

// ---------------------------------------------------------------- the entry row

void CTrasaForm::OnNameEdited() {
  // The name drives the kind: a first name makes the entry a manhole, while a kind chosen earlier
  // is kept. Emptying the name takes the kind away, whichever it was.
  if (!m_entryName.empty() && m_entryKind == kKindNone) m_entryKind = KIND_MANHOLE;
  else if (m_entryName.empty()) m_entryKind = kKindNone;
}

void CTrasaForm::OnLineEntryHelp() { platform::MessageBox(kLineEntryHelp); }

// Everything that can refuse the row comes before the first change to the model: the station, the
// numbers, the check against connections, the relative levels and the duplicate station. From the
// insertion on, the steps depend on their order: links, rows, lists, sorting, and the refresh of
// the view last.
void CTrasaForm::OnAddRow() {
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewer(sewer, s)) return;
  if (!m_host || !m_host->UpdateData(true)) return;
  if (platform::Trim(m_entryStation).empty()) {
    platform::MessageBox(kMsgNoStationEntered);
    return;
  }
  // Each typed number must read as one; a refused text stays in its field for mending.
  double station = 0.0, terrain = 0.0, htu = 0.0, ut = 0.0;
  if (!ReadTypedNumber(m_entryStation, station, ranges::kStation) ||
      !ReadTypedNumber(m_entryT, terrain, ranges::kLevel) || !ReadTypedNumber(m_entryHtu, htu, ranges::kLevel) ||
      !ReadTypedNumber(m_entryUt, ut, ranges::kLevel))
    return;
  const int kind = m_entryKind >= KIND_MANHOLE && m_entryKind <= kKindNone ? m_entryKind : kKindNone;
  const bool object = kind != kKindNone;
  if (object && !theApp.CheckManholeAgainstConnection(Self(), station)) return;
  const char16_t htuMark = FirstCharUpper(m_entryHtuMark);
  const char16_t utMark = FirstCharUpper(m_entryUtMark);

  // A level typed as a depth becomes an altitude: below the terrain typed in the row, or below
  // the other line typed in the row (which must then be an altitude), or below the line of the
  // model at the station. False when the row is not to be added.
  const bool tEmpty = platform::Trim(m_entryT).empty();
  // The line codes are 0 for the terrain, 1 for HTU and 2 for UT. With a terrain of 280,5 typed in
  // the row and "-0,2" as HTU, `level` comes in as -0.2 and leaves as 280.3. An entry without a
  // sign passes unchanged.
  auto toAltitude = [&](const std::string& entry, int depthRef, double& level, const std::string& otherEntry,
                        double other, const char* otherNotAltitude, int otherLine) {
    if (!IsRelative(entry)) return true;
    if (depthRef == 0) {
      if (tEmpty) return theApp.AddReferenceLevel(Self(), station, level, 0);
      level += terrain;
      return true;
    }
    if (platform::Trim(otherEntry).empty()) return theApp.AddReferenceLevel(Self(), station, level, otherLine);
    if (IsRelative(otherEntry)) {
      platform::MessageBox(otherNotAltitude);
      return false;
    }
    level += other;
    return true;
  };
  // HTU is converted first, but the test of the other line looks at its typed text. UT measured
  // from HTU is thus refused whenever HTU was typed with a sign, even though its altitude is known
  // by then.
  if (!toAltitude(m_entryHtu, m_depthRefHtu, htu, m_entryUt, ut, kMsgUtNotAltitude, 2)) return;
  if (!toAltitude(m_entryUt, m_depthRefUt, ut, m_entryHtu, htu, kMsgHtuNotAltitude, 1)) return;

  std::size_t position = m_rows.size();
  // Stations are compared exactly. As the rows are in station order, an equal station turns up
  // before a greater one, so the search can stop at the first greater one; with none the row goes
  // to the end.
  for (std::size_t j = 0; j < m_rows.size(); ++j) {
    if (m_rows[j].station == station) {
      platform::MessageBox(kMsgRowExists);
      return;
    }
    if (m_rows[j].station > station) {
      position = j;
      break;
    }
  }

  SKLADBA_SLOUCENA_TRASA row;
  row.route = ZeroRecord<SKLADBA_TRASA>();
  row.route.station = station;
  row.route.terrain = terrain;
  row.route.htu = htu;
  row.route.ut = ut;
  row.route.htuMark = htuMark;
  row.route.utMark = utMark;
  row.route.vdimMark = m_verticalLevel ? 0 : 88;
  row.point = ZeroRecord<SKLADBA_SACHTA>();
  if (object) {
    // The template brings what the detail dialog left there. Kind, name, station and distance mark
    // are then set from the entry row and win over it.
    row.point = m_template;
    row.point.kind = kind;
    SetName(row.point, m_entryName);
    row.point.station = station;
    row.point.distanceMark = m_tableDistance ? u'X' : 0;
  }
  row.station = station;
  row.distance = 0.0;
  row.pointIndex = -1;
  row.routeIndex = -1;
  row.kind = kind;

  const bool inserted = position < m_rows.size();
  // Must come before StoreMergedRows, because the search for the index needs the list without the
  // new point. A route point alone shifts no point, so only an object gets here.
  if (inserted && object) ShiftChildLinksForInsert(station);
  m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(position), row);
  StoreMergedRows(sewer);
  // Points of the list that had no station came first in the rows; the list stays sorted.
  if (object) SortPointsKeepingLinks(s);

  // The entry row is ready for the next one.
  m_entryName.clear();
  m_entryStation.clear();
  m_entryT.clear();
  m_entryHtu.clear();
  m_entryUt.clear();
  // Diameter, cover and elevation line carry over to the next object, so a run of similar manholes
  // needs them entered once. The rest of the template starts from zero.
  const SKLADBA_SACHTA kept = m_template;
  m_template = ZeroRecord<SKLADBA_SACHTA>();
  m_template.diameter = kept.diameter;
  m_template.cover = kept.cover;
  m_template.elevationLine = kept.elevationLine;
  m_tableDistance = false;
  m_entryHtuMark.clear();
  m_entryUtMark.clear();
  m_entryKind = kKindNone;
  m_host->UpdateData(false);
  m_host->SetControlFocus(IDC_TRASA_STATION);

  m_host->SetRowCount(0);
  ModelChanged(nullptr);
  // The row is looked up by its station again, as its place from before the refresh need not hold
  // any more.
  const int shown = FindRowExact(station);
  if (shown >= 0) {
    List().SetCurrentRow(shown);
    List().Invalidate();
    List().EnsureVisible(shown);
  }
  if (m_eye) ShowStationInView(station);
}

// ---------------------------------------------------------------- the list

int CTrasaForm::FindRowExact(double station) const {
  // Exact comparison is enough where the station sought is the very number stored in the list.
  // Stations that differ by less than the three decimals shown count as different.
  for (std::size_t i = 0; i < m_rows.size(); ++i)
    if (m_rows[i].station == station) return static_cast<int>(i);
  return -1;
}

int CTrasaForm::CountManholesAndTanks() const {
  int n = 0;
  // Each comparison adds 1 or 0. House connections are not counted, so they do not help to reach
  // the two manholes or tanks a sewer must keep.
  for (const auto& row : m_rows) n += row.kind == KIND_MANHOLE || row.kind == KIND_TANK;
  return n;
}

bool CTrasaForm::CheckRowHasStation(int row) {
  // Goes by the text shown in the list, not by m_rows. A row out of range gets the same message as
  // one without a station.
  if (row < 0 || row >= List().GetItemCount() || List().GetItemText(row, TRASA_COL_STATION).empty()) {
    platform::MessageBox(kMsgRowNeedsStation);
    return false;
  }
  return true;
}

void CTrasaForm::FillDistanceChoices(int row, int column) {
  m_distanceChoices.clear();
  // The cell may read "12.500" or "12.500 X"; both choices are built anew from its number. An
  // empty cell gives no choices, as there is no distance to mark.
  const double d = Number(List().GetItemText(row, column));
  if (d != 0.0) {
    m_distanceChoices.push_back(Fixed3(d));
    m_distanceChoices.push_back(Fixed3(d) + " X");
  }
}

void CTrasaForm::ShowColumnEditor(int row, int column) {
  switch (column) {
    case TRASA_COL_NAME:
    case TRASA_COL_STATION:
    case TRASA_COL_T:
    case TRASA_COL_HTU:
    case TRASA_COL_UT:
      theApp.ShowEditAtPlace();
      break;
    case TRASA_COL_KIND:
      EapStrArray = kKindItems;
      theApp.m_editWideDrop = 1;
      theApp.ShowComboDlAtPlace();
      break;
    case TRASA_COL_HTU_MARK:
    case TRASA_COL_UT_MARK:
      EapStrArray = kMarkItems;
      theApp.ShowComboDlAtPlace();
      break;
    case TRASA_COL_DISTANCE:
      FillDistanceChoices(row, column);
      EapStrArray = m_distanceChoices;
      theApp.ShowComboDlAtPlace();
      break;
    case TRASA_COL_VLEVEL:
      // The mark is stored in the route point, so a row without one gets no editor for this
      // column.
      if (!ValidIndex(row, m_rows.size()) || m_rows[static_cast<std::size_t>(row)].routeIndex < 0) return;
      EapStrArray = kFlagItems;
      theApp.ShowComboDdAtPlace();
      break;
    default: break;
  }
}

void CTrasaForm::OnCellClick(int row, int column) {
  switch (column) {
    case TRASA_COL_DETAIL: OpenRowDetail(row); break;
    case TRASA_COL_T:
    case TRASA_COL_HTU:
    case TRASA_COL_UT:
    case TRASA_COL_HTU_MARK:
    case TRASA_COL_UT_MARK:
      // These values live in a route point, which cannot exist without a station. The name, kind
      // and station columns go through the default branch unchecked, so that a missing station can
      // still be typed.
      if (CheckRowHasStation(row)) ShowColumnEditor(row, column);
      break;
    case TRASA_COL_DELETE: DeleteRow(row); break;
    case TRASA_COL_EYE: ShowRowInView(row); break;
    default: ShowColumnEditor(row, column); break;
  }
}

// Moves in one of two ways. By rows it goes right through the editable columns and from the last
// one to the name in the next row, from the last row back to the first. Otherwise it goes down the
// column and from the last row to the top of the next column: with three rows, T in row 2 is
// followed by HTU in row 0.
void CTrasaForm::EditNextCell(int row, int column) {
  const int n = List().GetItemCount();
  if (n <= 0 || m_mode == PANEL_MOVE_NONE) return;
  const std::vector<int> sequence = EditableColumns();
  const auto at = std::find(sequence.begin(), sequence.end(), column);
  if (at == sequence.end()) return;
  const int nextColumn = at + 1 == sequence.end() ? sequence.front() : *(at + 1);
  // Relies on the order of the column numbers: the columns that need a station have to follow T.
  const bool needsStation = column >= TRASA_COL_T;  // from T on, the target row must have one
  int targetRow = row, targetColumn = nextColumn, checked = -1;
  if (m_mode == PANEL_MOVE_BY_ROWS) {
    if (column == TRASA_COL_VLEVEL) {
      targetRow = row + 1 < n ? row + 1 : 0;
      targetColumn = TRASA_COL_NAME;
      checked = targetRow;
    } else if (needsStation) {
      checked = row;
    }
  } else if (row < n - 1) {
    targetRow = row + 1;
    targetColumn = column;
    if (needsStation) checked = column == TRASA_COL_DISTANCE ? row : row + 1;
  } else {
    targetRow = 0;
    if (needsStation) checked = column == TRASA_COL_UT_MARK ? row : 0;
  }
  if (!ValidIndex(targetRow, static_cast<std::size_t>(n))) return;
  // A missing station stops the move before the edit cell changes, with the message from
  // CheckRowHasStation.
  if (checked >= 0 && !CheckRowHasStation(checked)) return;
  SetEditCell(targetRow, targetColumn);
  theApp.m_editContinue = true;
  ShowColumnEditor(targetRow, targetColumn);
}

// ---------------------------------------------------------------- deleting a row

void CTrasaForm::DeleteRow(int r) {
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewer(sewer, s) || !ValidIndex(r, m_rows.size())) return;
  // A copy, because the row is erased below while its point index is still needed for the links.
  const SKLADBA_SLOUCENA_TRASA row = m_rows[static_cast<std::size_t>(r)];
  // Exactly two left is already too few to delete one; a house connection or a plain route row may
  // go at any count.
  if ((row.kind == KIND_MANHOLE || row.kind == KIND_TANK) && CountManholesAndTanks() <= 2) {
    platform::MessageBox(kMsgTwoManholes);
    return;
  }
  if (RowHasPoint(row) && row.pointIndex >= 0) {
    // A sewer joined at this point would lose its parent, so the deletion is refused and the
    // message names the manhole.
    int hanging = -1;
    if (CZelvarApp::FindSewerByParent(theApp.m_sewers, s, row.pointIndex, hanging)) {
      platform::MessageBox(platform::StrFormat(kMsgSewerOnManhole, platform::FixedTextUtf8(row.point.name).c_str()));
      return;
    }
  }
  m_rows.erase(m_rows.begin() + r);
  // The index is the one the point had before the removal. Sewers joined further along have links
  // counted from that list and must follow the shift.
  if (row.pointIndex >= 0) LinksAfterRemoval(s, row.pointIndex);
  StoreMergedRows(sewer);
  ModelChanged(nullptr);
  // Shows the row before the deleted one: after row 5 it is row 4, after row 0 the new row 0. An
  // empty list gives -1 and nothing is scrolled.
  const int shown = std::min(std::max(r - 1, 0), List().GetItemCount() - 1);
  if (shown >= 0) List().EnsureVisible(shown);
}

// ---------------------------------------------------------------- editing a cell


int CTrasaForm::EnsureRoutePoint(SKLADBA_SLOUCENA_TRASA& row, SKLADBA_STOKY_SCHEMA& sewer) {
  // Gives the index of the row's route point and adds an empty one at its station when there is
  // none. Adding shifts the points behind it, so the indices kept in the other rows are valid
  // again only once the rows are rebuilt.
  auto& route = *sewer.route;
  if (ValidIndex(row.routeIndex, route.size())) return row.routeIndex;
  auto added = ZeroRecord<SKLADBA_TRASA>();
  added.station = row.station;
  route.push_back(added);
  std::stable_sort(route.begin(), route.end(),
                   [](const SKLADBA_TRASA& a, const SKLADBA_TRASA& b) { return a.station < b.station; });
  // Sorting may have moved the new point from the end, so its index is found again by station.
  const int q = FindRoutePointIndexByStation(sewer, row.station);
  row.route = added;
  row.routeIndex = q;
  return q;
}

// Makes an object at the station of a row that has held route data only, and returns its index, or
// -1 when the row has no station or the check against connections refuses it. The row gets the new
// point, index and kind, but showing it is left to the caller.
int CTrasaForm::CreatePointFromCell(int r, int kind, SKLADBA_STOKY_SCHEMA& sewer, int s) {
  if (!CheckRowHasStation(r)) return -1;
  SKLADBA_SLOUCENA_TRASA& row = m_rows[static_cast<std::size_t>(r)];
  if (!theApp.CheckManholeAgainstConnection(Self(), row.station)) return -1;
  auto point = ZeroRecord<SKLADBA_SACHTA>();
  point.kind = kind;
  point.station = row.station;
  point.diameter = m_template.diameter;
  point.cover = m_template.cover;
  point.elevationLine = m_template.elevationLine;
  // Before the insertion, for the same reason as in OnAddRow. Both searches look for the first
  // greater station, so the shifted links and the place of the new point agree.
  ShiftChildLinksForInsert(row.station);
  auto& points = *sewer.points;
  const auto place = std::find_if(points.begin(), points.end(),
                                  [&](const SKLADBA_SACHTA& p) { return p.station > row.station; });
  points.insert(place, point);
  SortPointsKeepingLinks(s);
  // The sorting can change the place, so the index is taken from the finished list.
  const int p = FindManholeIndexByStation(sewer, row.station);
  row.point = point;
  row.pointIndex = p;
  row.kind = kind;
  return p;
}

// Writes the text of the closed editor into the model. The change is made in the row first, then
// copied into the route and point lists, then for a name or kind spread to the other sewers of the
// manhole, and last the panel is refreshed. A text equal to the cell ends it early.
bool CTrasaForm::ApplyRowEdit(int r, int c) {
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewer(sewer, s)) return false;
  if (!m_host || !m_host->UpdateData(true)) return false;
  if (!ValidIndex(r, m_rows.size()) || !sewer.route || !sewer.points) return false;
  m_moveOn = true;
  std::string t = theApp.m_editText;
  const std::string cell = List().GetItemText(r, c);
  // The list offers "S            Šachta" while the cell shows just "S", so the comparison goes by
  // the first letter; an empty text counts as a blank.
  if (c == TRASA_COL_KIND) {
    const char cellKind = cell.empty() ? ' ' : cell[0];
    const char newKind = t.empty() ? ' ' : t[0];
    if (cellKind == newKind) return false;
  } else if (cell == t) {
    return false;
  }
  SKLADBA_SLOUCENA_TRASA* row = &m_rows[static_cast<std::size_t>(r)];
  auto& points = *sewer.points;
  auto& route = *sewer.route;
  // The model changed under the open editor: nothing is written.
  if (row->pointIndex >= 0 && !ValidIndex(row->pointIndex, points.size())) return false;
  if (row->routeIndex >= 0 && !ValidIndex(row->routeIndex, route.size())) return false;

  // A new station can change the order of both lists and with it the row numbers, so it has a path
  // of its own.
  if (c == TRASA_COL_STATION) return ApplyStationEdit(r, t);

  int p = row->pointIndex, q = row->routeIndex;
  bool pointRemoved = false;
  switch (c) {
    case TRASA_COL_NAME:
      // A name typed on a plain route row makes a manhole there; an empty name has nothing to
      // make.
      if (p < 0) {
        if (t.empty()) return false;
        p = CreatePointFromCell(r, KIND_MANHOLE, sewer, s);
        if (p < 0) return false;
        row = &m_rows[static_cast<std::size_t>(r)];
        q = row->routeIndex;
      }
      SetName(row->point, t);
      break;
    case TRASA_COL_KIND: {
      const char letter = t.empty() ? ' ' : t[0];
      int kind = letter == 'S' ? KIND_MANHOLE : letter == 'N' ? KIND_TANK : letter == 'P' ? KIND_CONNECTION : kKindNone;
      // Choosing no object removes the point, which is refused while other sewers are joined
      // there, as in DeleteRow.
      if (kind == kKindNone) {
        if (p >= 0) {
          std::vector<int> hanging;
          CZelvarApp::CollectSewersAtPoint(theApp.m_sewers, s, p, hanging);
          if (!hanging.empty()) {
            platform::MessageBox(kMsgCannotRemove, "Informace", platform::MB_OK | platform::MB_ICONINFORMATION);
            return false;
          }
        }
        theApp.m_editComboSel = -1;
        theApp.m_editText.clear();
      }
      if (p < 0) {
        if (kind == kKindNone) return false;
        p = CreatePointFromCell(r, kind, sewer, s);
        if (p < 0) return false;
        row = &m_rows[static_cast<std::size_t>(r)];
        q = row->routeIndex;
        break;
      }
      const bool manholeOrTank = row->kind == KIND_MANHOLE || row->kind == KIND_TANK;
      // Changing a manhole to a tank or back keeps the count. Only a change to a connection or to
      // nothing lowers it, and that is refused when just two are left.
      if (manholeOrTank && (kind == KIND_CONNECTION || kind == kKindNone) && CountManholesAndTanks() <= 2) return false;
      if (kind == kKindNone) {
        points.erase(points.begin() + p);
        LinksAfterRemoval(s, p);
        // The point is gone from the list, and another may now stand at its old index. The flag
        // and p = -1 keep the write-back below from overwriting that one.
        pointRemoved = true;
        p = -1;
      } else {
        // The kind is held twice, in the point for the model and in the row for the panel, and
        // both must agree.
        row->point.kind = kind;
        row->kind = kind;
      }
      break;
    }
    case TRASA_COL_T:
    case TRASA_COL_HTU:
    case TRASA_COL_HTU_MARK:
    case TRASA_COL_UT:
    case TRASA_COL_UT_MARK:
    case TRASA_COL_DISTANCE:
    case TRASA_COL_VLEVEL: {
      // No route point can stand at a station that is not entered.
      if (row->station == kNoStation) return false;
      // A typed number must read as one, and a relative level must find its line, before
      // anything is added to the model.
      double level = 0.0;
      const bool levelColumn = c == TRASA_COL_T || c == TRASA_COL_HTU || c == TRASA_COL_UT;
      if (levelColumn && !CellNumber(t, level, ranges::kLevel)) return false;
      if (c == TRASA_COL_HTU || c == TRASA_COL_UT) {
        if (IsRelative(t)) {
          // The same line codes as in OnAddRow: HTU is measured from the terrain (0) or from UT
          // (2), UT from the terrain (0) or from HTU (1). A typed "-0,2" over a line at 280.5 is
          // stored as 280.3, so the model holds altitudes only.
          const int line = c == TRASA_COL_HTU ? (m_depthRefHtu == 0 ? 0 : 2) : (m_depthRefUt == 0 ? 0 : 1);
          if (!theApp.AddReferenceLevel(Self(), row->station, level, line)) return RefuseCell();
        }
      }
      q = EnsureRoutePoint(*row, sewer);
      if (q < 0) return false;
      SKLADBA_TRASA& rp = row->route;
      rp.station = row->station;
      switch (c) {
        case TRASA_COL_T: rp.terrain = level; break;
        case TRASA_COL_HTU: rp.htu = level; break;
        case TRASA_COL_UT: rp.ut = level; break;
        case TRASA_COL_HTU_MARK: rp.htuMark = FirstCharUpper(t); break;
        case TRASA_COL_UT_MARK: rp.utMark = FirstCharUpper(t); break;
        case TRASA_COL_DISTANCE:
          // Just the "X" is taken over. The number in the text is ignored, because the distance is
          // computed from the stations at each rebuild.
          row->point.distanceMark = platform::ToUpper(t).find('X') != std::string::npos ? u'X' : 0;
          break;
        case TRASA_COL_VLEVEL:
          // The mark can be switched off on a plain route row only; a row with an object keeps it
          // even when the text is empty. The value 1 stands for off.
          if (!RowHasPoint(*row) && t.empty()) {
            rp.vdimMark = 1;
            List().SetItemText(r, c, "");
          } else {
            rp.vdimMark = 0;
            List().SetItemText(r, c, "X");
          }
          break;
        default: break;
      }
      break;
    }
    default: return false;
  }

  // `row->route` is a copy, so the change reaches the model only here. After a kind has been
  // cleared the route point stays, with its levels.
  if (ValidIndex(q, route.size())) route[static_cast<std::size_t>(q)] = row->route;
  if (!pointRemoved && ValidIndex(p, points.size())) {
    points[static_cast<std::size_t>(p)] = row->point;
    if (c == TRASA_COL_NAME || c == TRASA_COL_KIND) {
      // The manhole's common data go to every sewer that holds it.
      CArray<SKLADBA_ZAVISLOST> sharing;
      CZelvarApp::CollectSewersAtManhole(theApp.m_sewers, p, s, sharing);
      for (const auto& z : sharing) {
        // The list of sharing sewers may include the point just written, which needs no copy.
        if (z.sewer == s && z.point == p) continue;
        if (!ValidIndex(z.sewer, theApp.m_sewers.size())) continue;
        auto& other = theApp.m_sewers[static_cast<std::size_t>(z.sewer)];
        if (!other.points || !ValidIndex(z.point, other.points->size())) continue;
        SKLADBA_SACHTA& target = (*other.points)[static_cast<std::size_t>(z.point)];
        // Each other sewer gets the whole edited record, but its own station, pipe levels, reach
        // and angle are put back first. Without that a manhole at 120 in one sewer and at 0 in
        // another would get the same station in both.
        SKLADBA_SACHTA copy = row->point;
        KeepOwnFields(copy, target);
        target = copy;
      }
    }
  }
  ModelChanged(nullptr);
  return true;
}

// Moves the whole row: the route point and the object take the new station together, as changing
// one alone would split the row in two at the next merge.
bool CTrasaForm::ApplyStationEdit(int r, const std::string& text) {
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewer(sewer, s)) return false;
  // An emptied station cell changes nothing (it would read as station 0).
  if (platform::Trim(text).empty()) return false;
  double station = 0.0;
  if (!CellNumber(text, station, ranges::kStation)) return false;
  // Another row at this station refuses the edit without a message, and so does the row's own
  // unchanged station.
  if (FindRowExact(station) >= 0) return false;
  const SKLADBA_SLOUCENA_TRASA row = m_rows[static_cast<std::size_t>(r)];
  const bool object = row.kind >= KIND_MANHOLE && row.kind <= KIND_CONNECTION;
  if (object && !theApp.CheckManholeAgainstConnection(Self(), station)) return false;
  auto& route = *sewer.route;
  auto& points = *sewer.points;
  if (ValidIndex(row.routeIndex, route.size())) {
    route[static_cast<std::size_t>(row.routeIndex)].station = station;
    // BuildMergedRows expects the lists in station order, so the changed point has to be moved to
    // its place.
    std::stable_sort(route.begin(), route.end(),
                     [](const SKLADBA_TRASA& a, const SKLADBA_TRASA& b) { return a.station < b.station; });
  }
  if (ValidIndex(row.pointIndex, points.size())) {
    points[static_cast<std::size_t>(row.pointIndex)].station = station;
    // The point goes to its place by station, whether it had a station before or not; the sewers
    // hanging on the points follow them.
    SortPointsKeepingLinks(s);
  }
  ModelChanged(nullptr);
  // The row may stand elsewhere after the rebuild. The current row and the row of the editor both
  // move to its new place, so that editing goes on from the row just changed.
  const int now = FindRowExact(station);
  if (now >= 0) {
    List().SetCurrentRow(now);
    theApp.m_editRow = now;
    List().EnsureVisible(now);
  }
  return true;
}
