/*
 * Keeps a list of measured distances and moves it between the tool's window, the profile view,
 * ".mer5" files and spreadsheets. A pick button sends a message to the view; the view's answer
 * comes back through OnMessage to OnPicked, which turns the two points into three texts, and OnAdd
 * copies those into a row. Adding, deleting or editing a note sets m_modified, a successful save
 * or export clears it, and closing asks while it is set. Note editing runs through the shared edit
 * fields of theApp, which OnListClick fills and CommitCell reads back.
 */
#include "profile/Mereni.h"

#include <cmath>

#include "app/Archive.h"
#include "app/Messages.h"
#include "app/PanelFramework.h"
#include "app/Xls.h"
#include "app/ZelvarApp.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"
#include "profile/ProfileView.h"

namespace {

const char* const kFilter = "Soubory měření (*.mer5)|*.mer5||";
const char* const kUnsavedQuestion = "Seznam není uložený.\nPřejete si skutečně zavřít panel?";

// Column of the note and of the delete mark.
constexpr int kNoteColumn = 3;
constexpr int kDeleteColumn = 4;
// The smallest row of a file: four empty wide strings (FF FE FF 00 each).
constexpr std::size_t kSmallestRowBytes = 4 * 4;

std::string Value(double v) { return platform::FormatFixed(v, 3); }

std::string MeasurePattern() {
  return platform::JoinPath(platform::FixedTextUtf8(theApp.m_programParams.m_projectFolder), "*.mer5");
}

// The file dialog of a measurement list, started in the project folder with every panel out of
// the way; the chosen path, or empty.
std::string ChooseMeasureFile(bool open) {
  platform::FileDialogRequest request;
  request.open = open;
  request.filter = kFilter;
  request.defaultExtension = "mer5";
  request.initialPath = MeasurePattern();
  const auto chosen = theApp.WithPanelsHidden([&] { return platform::host().FileDialog(request); });
  return chosen ? *chosen : std::string();
}

// Null once the view's window is gone, so callers test the result before they use the view.
CZelvarView* View() { return platform::IsWindow(theApp.m_pView) ? theApp.m_pProfileView : nullptr; }

}  // namespace

// ---------------------------------------------------------------- the file

std::string WriteMeasureFile(const std::vector<MeasureRow>& rows) {
  CArchive ar(CArchive::store);
  ar.WriteInt32(static_cast<int32_t>(rows.size()));
  // The order dX, dY, L, note must stay the same as in ReadMeasureFile, because the file holds no
  // field names.
  for (const MeasureRow& row : rows)
    for (const std::string* text : {&row.dx, &row.dy, &row.l, &row.note})
      WriteArchiveString(ar, platform::Utf8ToUtf16(*text));
  return ar.TakeBytes();
}

bool ReadMeasureFile(std::string_view bytes, std::vector<MeasureRow>& rows, std::string& why) {
  CArchive ar(std::string(bytes), {});
  int32_t count = 0;
  if (!ar.ReadInt32(count)) {
    why = "soubor je kratší než počet řádků";
    return false;
  }
  // Tested before the cast to size_t below: there -1 would become a huge number and be reported as
  // too many rows.
  if (count < 0) {
    why = "záporný počet řádků";
    return false;
  }
  // A count the file cannot hold is refused before anything is reserved for it.
  if (static_cast<std::size_t>(count) > ar.Remaining() / kSmallestRowBytes) {
    why = "počet řádků je větší, než kolik jich soubor obsahuje";
    return false;
  }
  // The count is now bounded by the file's size. A file of 36 bytes leaves 32 after the count, 32
  // / 16 = 2, so at most two rows are allocated here whatever the count claimed.
  std::vector<MeasureRow> read(static_cast<std::size_t>(count));
  for (MeasureRow& row : read) {
    for (std::string* text : {&row.dx, &row.dy, &row.l, &row.note}) {
      std::u16string wide;
      if (!ReadArchiveString(ar, wide)) {
        why = "text řádku je delší než zbytek souboru";
        return false;
      }
      *text = platform::Utf16ToUtf8(wide);
    }
  }
  if (ar.Remaining() != 0) {
    why = "za posledním řádkem následují další data";
    return false;
  }
  // The rows were read into a local list and are swapped in only here, which is how every failure
  // above leaves the caller's list untouched.
  rows.swap(read);
  return true;
}

// ---------------------------------------------------------------- lifecycle

CMereni::~CMereni() {
  // Clears the shared pointers also when the object goes without OnDestroy. The comparison keeps a
  // pointer that meanwhile belongs to another object.
  if (theApp.m_pMereni == this) theApp.m_pMereni = nullptr;
  if (theApp.m_editOwner == this) theApp.m_editOwner = nullptr;
}

void CMereni::OnInitDialog() {
  theApp.m_pMereni = this;
  const RECT& stored = theApp.m_windowState.m_rectMereni;
  // Must come before ApplyListState, which overwrites the stored rectangle with the window's
  // current one; without the move the remembered corner would be lost before the placing timer
  // reads it. An empty stored rectangle leaves the window where it is.
  if (m_host && stored.right > stored.left && stored.bottom > stored.top) m_host->MoveWindowTo(stored.left, stored.top);
  m_listShown = theApp.m_windowState.m_measureListShown != 0;
  ApplyListState();
  StartPlacing();
}

void CMereni::OnTimer(int id) { PlaceOnTimer(id, theApp.m_windowState.m_rectMereni); }

bool CMereni::OnClose() {
  if (m_modified && platform::MessageBox(kUnsavedQuestion, "Dotaz", platform::MB_YESNO | platform::MB_ICONQUESTION) ==
                        platform::IDNO)
    return false;
  m_modified = false;
  OnDestroy(false);
  return true;
}

void CMereni::OnDestroy(bool askFirst) {
  if (m_destroyed) return;
  // Set before the question and before the message to the view, so that a second call arriving
  // during either of them returns at once.
  m_destroyed = true;
  bool keepState = true;
  // The answer No does not stop the closing here; it only leaves the stored position and list
  // state as they were.
  if (askFirst && m_modified)
    keepState = platform::MessageBox(kUnsavedQuestion, "Dotaz", platform::MB_YESNO | platform::MB_ICONQUESTION) !=
                platform::IDNO;
  if (keepState) {
    StoreRect(theApp.m_windowState.m_rectMereni);
    theApp.m_windowState.m_measureListShown = m_listShown ? 1 : 0;
  }
  // The view forgets its picks, and nobody may reach the tool once its window is gone.
  if (platform::IsWindow(theApp.m_pView)) platform::SendMessage(theApp.m_pView, UWM_MEASURE_END);
  if (theApp.m_pMereni == this) theApp.m_pMereni = nullptr;
  if (theApp.m_editOwner == this) theApp.m_editOwner = nullptr;
  m_snap = false;
  m_snapPoints.clear();
  // Comes last, because StoreRect above still has to ask the window for its rectangle.
  if (m_host) m_host->DestroyWindowNow();
}

// ---------------------------------------------------------------- buttons

void CMereni::OnPickFirst() {
  if (m_host) m_host->UpdateData(true);
  // The first parameter tells the view whether the pick should snap to the construction points.
  platform::SendMessage(theApp.m_pView, UWM_MEASURE_PICK_FIRST, m_snap ? 1 : 0);
}

void CMereni::OnPickSecond() { platform::SendMessage(theApp.m_pView, UWM_MEASURE_PICK_SECOND, m_snap ? 1 : 0); }

void CMereni::OnToggleList() {
  m_listShown = !m_listShown;
  ApplyListState();
}

void CMereni::ApplyListState() {
  if (!m_host) return;
  m_host->ShowListPart(m_listShown);
  // Showing or hiding the list part changes the window's size, so the stored rectangle is taken
  // anew.
  theApp.m_windowState.m_rectMereni = m_host->WindowRect();
}

void CMereni::OnSnap(bool on) {
  m_snap = on;
  // The points are built once, when snapping is switched on, and are not followed up afterwards;
  // UWM_MEASURE_RESET drops them and switches snapping off.
  if (on) BuildSnapPoints();
  else m_snapPoints.clear();
  RepaintView();
}

void CMereni::RepaintView() {
  if (CZelvarView* view = View()) view->OnViewRegen();
}

void CMereni::OnAdd() {
  // The fields are read into the members first, so the new row holds what the window shows at this
  // moment. Its note starts empty.
  if (m_host) m_host->UpdateData(true);
  m_rows.push_back({m_dx, m_dy, m_l, {}});
  m_modified = true;
  if (m_host) m_host->ShowRows();
}

void CMereni::OnPicked() {
  CZelvarView* view = View();
  if (!view) return;
  // Absolute differences, so the order of the two picks does not matter. Stations 10 and 13 with
  // levels 204 and 200 give "3.000", "4.000" and L = sqrt(16 + 9) = "5.000". L comes from the
  // unrounded differences.
  const double dx = std::fabs(view->m_measureFirst.station - view->m_measureSecond.station);
  const double dy = std::fabs(view->m_measureFirst.level - view->m_measureSecond.level);
  m_dx = Value(dx);
  m_dy = Value(dy);
  m_l = Value(std::sqrt(dy * dy + dx * dx));
  if (m_host) m_host->UpdateData(false);
}

std::intptr_t CMereni::OnMessage(std::uint32_t message, std::uintptr_t, std::intptr_t) {
  switch (message) {
    case UWM_MEASURE_PICKED:
      OnPicked();
      return 0;
    case UWM_MEASURE_RESET:
      // The snap points belonged to the sewer that was selected.
      m_snap = false;
      m_snapPoints.clear();
      if (m_host) m_host->SetSnapCheck(false);
      RepaintView();
      return 0;
    case UWM_CELL_COMMIT_NEXT:
    case UWM_CELL_COMMIT:
      CommitCell();
      return 0;
    default:
      return 0;
  }
}

void CMereni::OnListClick(int row, int column) {
  if (row < 0 || static_cast<std::size_t>(row) >= m_rows.size()) return;
  m_clickedRow = row;
  CListCtrl* list = m_host ? m_host->List() : nullptr;
  if (list) {
    list->SetCurrentRow(row);
    list->Invalidate();
  }
  // The edit fields must be complete before ShowEditAtPlace, since CommitCell later finds the row
  // and column only through them. They are set for a click in any column.
  theApp.m_editList = list;
  theApp.m_editOwner = this;
  theApp.m_editRow = row;
  theApp.m_editColumn = column;
  if (column == kNoteColumn) {
    theApp.m_editText = m_rows[static_cast<std::size_t>(row)].note;
    theApp.ShowEditAtPlace();
  } else if (column == kDeleteColumn) {
    // Later rows move up by one, so the clicked index is dropped. m_editColumn now names the
    // delete column, which makes CommitCell ignore a commit that arrives for the old row index.
    m_rows.erase(m_rows.begin() + row);
    m_modified = true;
    m_clickedRow = -1;
    if (m_host) m_host->ShowRows();
  }
}

void CMereni::CommitCell() {
  const int row = theApp.m_editRow;
  // The list may have become shorter since the click, so the row is checked again before it is
  // used as an index.
  if (theApp.m_editColumn != kNoteColumn || row < 0 || static_cast<std::size_t>(row) >= m_rows.size()) return;
  std::string& note = m_rows[static_cast<std::size_t>(row)].note;
  // A note typed and left by a click elsewhere counts as a change too: the close question
  // must not let it go unsaved.
  if (note != theApp.m_editText) m_modified = true;
  note = theApp.m_editText;
  if (CListCtrl* list = m_host ? m_host->List() : nullptr)
    if (row < list->GetItemCount()) list->SetItemText(row, kNoteColumn, note);
}

// ---------------------------------------------------------------- snap points

void CMereni::BuildSnapPoints() {
  m_snapPoints.clear();
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  // Without a selected sewer the result is an empty list. HasLists has to be tested before the
  // loops below dereference the sewer's lists.
  if (!theApp.GetSelectedSewerQuiet(sewer, s) || !sewer.HasLists()) return;
  auto add = [&](double station, double level) {
    SKLADBA_MAGNETU_MERENI m;
    m.station = station;
    m.level = level;
    m_snapPoints.push_back(m);
  };
  // Adds the point of one level line at a station, or nothing where that line cannot be
  // interpolated.
  auto line = [&](char16_t which, double station) {
    double level = 0.0;
    if (theApp.InterpolateLevel(s, which, station, level)) add(station, level);
  };
  auto terrainLines = [&](double station) {
    for (char16_t which : {u'T', u'H', u'U'}) line(which, station);
  };
  // A level text at a station: its altitude, else the terrain there; none when both are 0.
  auto textOrTerrain = [&](double station, const auto& text) {
    double level = 0.0;
    // A text that cannot be parsed is treated like a level of 0, and both lead to the terrain
    // level in the next step.
    if (!theApp.ParseLevelInput(station, text, s, level)) level = 0.0;
    if (level == 0.0 && !theApp.InterpolateLevel(s, u'T', station, level)) level = 0.0;
    if (level != 0.0) add(station, level);
  };

  for (const SKLADBA_TRASA& r : *sewer.route) terrainLines(r.station);
  for (const SKLADBA_SACHTA& p : *sewer.points) {
    terrainLines(p.station);
    if (p.outflowLevel != 0.0) add(p.station, p.outflowLevel);
    if (p.inflowLevel != 0.0) add(p.station, p.inflowLevel);
    double cover = 0.0;
    if (theApp.ParseLevelInput(p.station, p.coverLevel, s, cover) && cover != 0.0) add(p.station, cover);
    // The lower of the two levels counts, with an inflow of 0 taken as not given. Outflow 201.50
    // and inflow 201.20 give 201.20; a sumpDepth of 500 then puts the point at 201.20 - 0.5 =
    // 200.70.
    double bottom = p.outflowLevel;
    if (p.inflowLevel > 0.0 && p.inflowLevel < p.outflowLevel) bottom = p.inflowLevel;
    // With no level from the point itself, the 'P' line at its station is used; if that gives none
    // either, no bottom point is added.
    if (bottom == 0.0 && !theApp.InterpolateLevel(s, u'P', p.station, bottom)) bottom = 0.0;
    if (bottom != 0.0) add(p.station, bottom - p.sumpDepth * 0.001);
  }
  for (const auto* list : {sewer.cadastres.get(), sewer.parcels.get(), sewer.surfaces.get()})
    for (const SKLADBA_KATASTR& e : *list) line(u'T', e.station);
  for (const SKLADBA_KRIZENI& c : *sewer.crossings) textOrTerrain(c.station, c.level);
  for (const SKLADBA_CHRANICKA& c : *sewer.sleeves) {
    // A sleeve gives two points, on the terrain above its start and above its end.
    line(u'T', c.station);
    line(u'T', c.station + c.length);
  }
  // The fallback to 100 keeps the divisor below finite and positive. At scale 100 it is 1000 / 100
  // = 10, so a verticalPosition of 55 becomes the level 5.5, used for both ends of the dimension.
  const double scale = sewer.drawing.m_scaleV > 0 ? sewer.drawing.m_scaleV : 100;
  for (const SKLADBA_KOTA_V& d : *sewer.hdims) {
    const double value = d.verticalPosition / (1000.0 / scale);
    add(d.stationFrom, value);
    add(d.stationTo, value);
  }
  for (const SKLADBA_SOUBEH& run : *sewer.parallels)
    for (int i = 0; i < run.VertexCount(); ++i) add(run.vertices[i].station, run.vertices[i].level);
  for (const SKLADBA_POPIS& l : *sewer.labels) textOrTerrain(l.station, l.level);
  for (const SKLADBA_ZP_POVRCH& z : *sewer.reinstatements) {
    line(u'T', z.stationFrom);
    line(u'T', z.stationTo);
  }
}

// ---------------------------------------------------------------- the list's files

bool CMereni::SaveTo(const std::string& path) {
  switch (platform::WriteFileSafely(path, WriteMeasureFile(m_rows))) {
    case platform::WriteResult::Written:
      // Cleared only after a complete write; after a refused or failed one the close question
      // still comes.
      m_modified = false;
      return true;
    case platform::WriteResult::ReadOnly:
      platform::MessageBox(platform::StrFormat("Soubor %s je pouze pro čtení, seznam měření do něj nelze uložit.",
                                               path.c_str()),
                           {}, platform::MB_ICONWARNING);
      return false;
    default:
      platform::MessageBox(platform::StrFormat("Seznam měření se nepodařilo uložit do souboru %s.\nPředchozí obsah "
                                               "souboru zůstal beze změny.",
                                               path.c_str()),
                           {}, platform::MB_ICONWARNING);
      return false;
  }
}

bool CMereni::LoadFrom(const std::string& path) {
  std::string bytes, why;
  std::vector<MeasureRow> rows;
  if (!platform::ReadWholeFile(path, bytes)) {
    platform::MessageBox(platform::StrFormat("Soubor %s nelze otevřít.", path.c_str()), {}, platform::MB_ICONWARNING);
    return false;
  }
  if (!ReadMeasureFile(bytes, rows, why)) {
    platform::MessageBox(
        platform::StrFormat("Soubor %s není platný seznam měření (%s).\nSeznam zůstal beze změny.", path.c_str(),
                            why.c_str()),
        {}, platform::MB_ICONWARNING);
    return false;
  }
  // Reached only when the file was read and accepted as a whole, so a refused file leaves the
  // current list in place.
  m_rows.swap(rows);
  // The old index belonged to the replaced list.
  m_clickedRow = -1;
  if (m_host) m_host->ShowRows();
  return true;
}

void CMereni::OnSave() {
  const std::string path = ChooseMeasureFile(false);
  // An empty path means that no file was chosen, and nothing happens.
  if (!path.empty()) SaveTo(path);
}

void CMereni::OnLoad() {
  const std::string path = ChooseMeasureFile(true);
  if (!path.empty()) LoadFrom(path);
}

void CMereni::OnExportXls() {
  const std::string folder = platform::FixedTextUtf8(theApp.m_programParams.m_projectFolder);
  // RunExport tells the callback through biff which of the two formats to write.
  const bool written = CXls::RunExport(folder, this, [this](CXls& xls, bool biff) {
    if (biff) WriteXlsRows(xls);
    else WriteSylkRows(xls);
  });
  if (written) m_modified = false;
}

void CMereni::WriteXlsRows(CXls& xls) const { WriteRows(xls, true); }

void CMereni::WriteSylkRows(CXls& xls) const { WriteRows(xls, false); }

// The headings, then a row per measurement: the three values as numbers (read from their texts;
// a text that is no number gives 0) and the note. BIFF2 counts rows and columns from 0, SYLK
// from 1.
void CMereni::WriteRows(CXls& xls, bool biff) const {
  // Added to every row and column below, so the calls can count from 0. The first note, row 1 and
  // column 3, goes to (1, 3) in BIFF2 and to (2, 4) in SYLK.
  const int first = biff ? 0 : 1;
  auto text = [&](std::string_view t, int row, int column) {
    if (biff) xls.WriteBiffLabel(t, row + first, column + first);
    else xls.WriteSylkText(t, row + first, column + first);
  };
  auto number = [&](const std::string& t, int row, int column) {
    if (biff) xls.WriteBiffNumber(platform::AtoF(t), row + first, column + first);
    else xls.WriteSylkNumber(platform::AtoF(t), row + first, column + first);
  };
  if (biff) {
    xls.WriteBiffPrologue();
    xls.WriteBiffColWidth(0, 2, 2000);
    xls.WriteBiffColWidth(3, 3, 6000);
    xls.WriteBiffDimensions();
  } else {
    xls.WriteSylkHeader("TARVEL");
  }
  const char* headings[] = {"dX [m]", "dY [m]", "L [m]", "Poznámka"};
  for (int c = 0; c < 4; ++c) text(headings[c], 0, c);
  for (std::size_t r = 0; r < m_rows.size(); ++r) {
    // Row 0 holds the headings, so measurement r goes to row r + 1.
    const int row = static_cast<int>(r) + 1;
    number(m_rows[r].dx, row, 0);
    number(m_rows[r].dy, row, 1);
    number(m_rows[r].l, row, 2);
    text(m_rows[r].note, row, 3);
  }
  if (biff) xls.WriteBiffEof();
  else xls.WriteSylkEnd();
}

// ---------------------------------------------------------------- the window in the registry

void CMereni::DestroyWindow() { OnDestroy(true); }
void CMereni::SetCaption(const std::string& text) {
  if (m_host) m_host->SetWindowCaption(text);
}
