// The profile view as a window: lifecycle, timers, scroll sizes, commands and messages.
#include "profile/ProfileView.h"

#include <algorithm>
#include <cmath>

#include "app/Messages.h"
#include "app/PanelFramework.h"
#include "app/ProjectFile.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/Text.h"
#include "profile/ProfileQueries.h"

namespace {

// Counts UTF-16 units rather than bytes, so an accented letter that takes two bytes in UTF-8, such
// as "š", counts as one when column widths are worked out.
std::size_t Length(const std::string& utf8) { return platform::Utf8ToUtf16(utf8).size(); }

}  // namespace

CZelvarView::CZelvarView() {
  // The lambda reads m_host when it is called, not here. The entity can therefore be built before
  // SetHost and gets false while no host is set.
  m_entity.SetClientSource([this](int& width, int& height) { return m_host && m_host->GetClientSize(width, height); });
}

CZelvarView::~CZelvarView() {
  if (theApp.m_pView == this) theApp.m_pView = nullptr;
  if (theApp.m_pProfileView == this) theApp.m_pProfileView = nullptr;
}

void CZelvarView::SetHost(ProfileViewHost* host) { m_host = host; }

void CZelvarView::Invalidate() {
  if (m_host) m_host->Invalidate();
}

std::intptr_t CZelvarView::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  switch (message) {
    case UWM_VIEW_REBUILD:
      // The cast to a signed type brings back -1, which the sender can only pass as an all-ones
      // wParam. OnViewRebuild gives that value a meaning of its own.
      return OnViewRebuild(static_cast<std::intptr_t>(wParam), lParam);
    case UWM_VIEW_SHOW_STATION:
      OnShowStation();
      return 0;
    case UWM_VIEW_RESET_SPINNERS:
      ResetBottomSpinners();
      return 0;
    case UWM_MEASURE_PICK_FIRST:
      OnMeasurePickFirst();
      return 0;
    case UWM_MEASURE_PICK_SECOND:
      OnMeasurePickSecond();
      return 0;
    case UWM_MEASURE_END:
      OnMeasureEnd();
      return 0;
    case WM_COMMAND:
      return OnCommand(wParam) ? 1 : 0;
    case UWM_NEXT_SEWER:
      StepSewer(+1);
      return 0;
    case UWM_PREV_SEWER:
      StepSewer(-1);
      return 0;
    default:
      return 0;
  }
}

// Moves through the combo's items, not the sewer indexes, so the order is that of the pick list.
// With 5 items, item 4 and +1 gives 5, which wraps to 0; item 0 and -1 gives -1, which wraps to 4.
// An empty or absent combo ends the call before GetCurSel is used.
void CZelvarView::StepSewer(int step) {
  CComboBox* combo = theApp.m_pMainRibbon ? theApp.m_pMainRibbon->SewerCombo() : nullptr;
  const int count = combo ? combo->GetCount() : 0;
  if (count == 0) return;
  int item = combo->GetCurSel() + step;
  if (item >= count) item = 0;
  if (item < 0) item = count - 1;
  const auto sewer = static_cast<int>(combo->GetItemData(item));
  // The item's data is an index into m_sewers and is checked against the present list before
  // anything is selected.
  if (sewer < 0 || sewer >= static_cast<int>(theApp.m_sewers.size())) return;
  theApp.SelectSewer(sewer);
  theApp.FillSewerCombos();
  // The measuring tool is reset only after the new sewer is selected, and only while its window
  // exists.
  if (platform::IsWindow(theApp.m_pMereni)) platform::SendMessage(theApp.m_pMereni, UWM_MEASURE_RESET);
}

// ---------------------------------------------------------------- lifecycle

void CZelvarView::OnInitialUpdate() {
  // Runs at the first update and again from OnDocumentChanged. The block under m_firstUpdate holds
  // what must happen once per view; what follows it resets the extent, scales and zoom for
  // whatever project is now loaded.
  SKLADBA_STOKY_SCHEMA selected;
  int index = -1;
  if (!theApp.GetSelectedSewerQuiet(selected, index) && hooks.newDocument) hooks.newDocument();
  if (m_host) m_host->SetScrollSizes(100, 100);
  if (m_firstUpdate) {
    m_firstUpdate = false;
    theApp.m_pView = this;
    theApp.m_pProfileView = this;
    if (hooks.showMainWindow) hooks.showMainWindow();
    if (m_host) {
      // The scroll-size timer is left out because it is started below on each pass, not just the
      // first.
      for (const ProfileTimer& t : {kTimerAutosave, kTimerSharedManholes, kTimerUpdateCheck, kTimerTitle, kTimerStatus,
                                    kTimerPlacement, kTimerEditors})
        m_host->SetTimer(t);
    }
    // The ribbon as the user left it.
    if (theApp.m_pMainRibbon && theApp.m_pMainRibbon->IsMinimized() == (theApp.m_windowState.m_menuExpanded != 0))
      theApp.m_pMainRibbon->ToggleMinimized();
    theApp.FillSewerCombos();
    m_protectionZonesShown = theApp.m_windowState.m_showProtectionZones != 0;
  }
  // A one-shot timer: its tick, case 1 of OnTimer, computes the real scroll sizes that replace the
  // provisional 100 by 100.
  if (m_host) m_host->SetTimer(kTimerScrollSizes);
  theApp.m_zoom = 1.0;
  m_xMin = m_xMax = 0.0;
  m_kx = m_ky = 1.0;
  m_tableRight = 0.0;
  // -1 stands for the selected sewer. The rebuild must come before ResetBottomSpinners, because
  // the spinners stand beside the manholes it produces.
  RebuildProfile(-1);
  ResetBottomSpinners();
  m_fixedLegendShown = theApp.m_windowState.m_fixedLegend != 0;
}

void CZelvarView::OnDocumentChanged() {
  // Findings already reported belong to the previous project. Without clearing them, an identical
  // finding in the new one would count as known and not be logged.
  m_reportedFindings.clear();
  OnInitialUpdate();
  UpdateTitle();
}

void CZelvarView::OnDraw(ScreenDevice* dc) {
  DrawProfile(dc, true, true, true, true);
  // With no device the profile goes into the drawing library, so the pick markers and snap
  // squares, which are screen aids, are left out of it.
  if (!dc) return;
  if (m_pickState1 == 2) DrawPickMarker(dc, m_measureFirst);
  if (m_pickState2 == 2) DrawPickMarker(dc, m_measureSecond);
  DrawSnapSquares(dc);
}

void CZelvarView::OnTimer(int id) {
  switch (id) {
    case 0:
      // While a file dialog is open the tick neither saves nor counts, so the autosave waits until
      // the dialog has closed.
      if (m_fileDialogOpen) break;
      // The timer fires once a minute and the counter starts at 0. With a setting of 5, five ticks
      // raise it to 5 and the sixth saves. It then restarts at 1, because the saving tick counts
      // as the first of the next round, and later saves come every 5 ticks. A setting of 0 turns
      // saving off, though the counter still runs.
      if (theApp.m_programParams.m_autosaveMinutes != 0 && m_autosaveTicks >= theApp.m_programParams.m_autosaveMinutes) {
        if (hooks.save) hooks.save();
        else OnFileSave();
        m_autosaveTicks = 1;
      } else {
        ++m_autosaveTicks;
      }
      break;
    case 1:
      UpdateScrollSizes();
      if (hooks.measureMaximisedFrame) hooks.measureMaximisedFrame();
      break;
    case 2:
      if (!theApp.m_programParams.m_checkSharedManholes) break;
      if (hooks.syncSharedManholes) hooks.syncSharedManholes();
      else SyncSharedManholes();
      break;
    case 3:
      if (theApp.m_programParams.m_checkForUpdate && hooks.updateCheck) hooks.updateCheck();
      break;
    case 5:
      UpdateTitle();
      break;
    // Ends the short wait for a double click: the open panels are told to select the station's row
    // and the pending flag is dropped. Entries of m_openedPanels that are no longer windows are
    // skipped.
    case 6:
      for (platform::Window* panel : m_openedPanels)
        if (platform::IsWindow(panel)) platform::SendMessage(panel, UWM_SELECT_STATION_ROW);
      m_dblClickPending = false;
      break;
    case 7:
      ShowSewerWarnings();
      break;
    case 8:
      theApp.PlacePanelFrame(theApp.m_windowState.m_mainWindowRect);
      if (hooks.placeMainWindow) hooks.placeMainWindow();
      break;
    case 9:
      if (hooks.createEditors) hooks.createEditors();
      else theApp.CreateInPlaceEditors();
      break;
    default:
      break;
  }
}

// Called by a timer every 200 ms, so it has to give the same result when repeated. With a document
// the title is composed afresh; without one it starts from the title now shown.
void CZelvarView::UpdateTitle() {
  if (!m_frame) return;
  std::string title = m_frame->WindowTitle();
  if (theApp.m_pDocument) {
    // The project's file name, or "Nepojmenovaný" for a project that has none yet.
    const std::string& path = theApp.m_pDocument->GetPathName();
    title = (path.empty() ? std::string("Nepojmenovaný") : platform::FileNameOf(path)) + " - " + theApp.m_programName;
  } else {
    // The suffix of the previous call is cut off first; otherwise another " (Stoka: ...)" would be
    // appended at each tick.
    const std::size_t cut = title.find(" (Stoka: ");
    if (cut != std::string::npos) title.resize(cut);
  }
  SKLADBA_STOKY_SCHEMA sewer;
  int index = -1;
  if (theApp.GetSelectedSewerQuiet(sewer, index))
    title += platform::StrFormat(" (Stoka: %s)", platform::FixedTextUtf8(sewer.name).c_str());
  // The window is touched only when the text has really changed, which spares it a title update
  // five times a second.
  if (title != m_frame->WindowTitle()) m_frame->SetWindowTitle(title);
}

void CZelvarView::OnSize() {
  if (!theApp.m_sewers.empty()) UpdateScrollSizes();
  PlaceBottomSpinners();
}

void CZelvarView::OnDestroy() {
  if (m_host)
    for (int id : {kTimerAutosave.id, kTimerSharedManholes.id, kTimerTitle.id, kTimerStatus.id}) m_host->KillTimer(id);
  // The application pointers are cleared only if they still point to this view, so a newer view
  // that has taken them over keeps them. The destructor repeats the test for a view that goes
  // without OnDestroy.
  if (theApp.m_pView == this) theApp.m_pView = nullptr;
  if (theApp.m_pProfileView == this) theApp.m_pProfileView = nullptr;
  // The project file this instance holds exclusively is given back to the others.
  if (theApp.m_windowState.m_exclusiveMode && theApp.m_holdsExclusivity && theApp.m_pDocument &&
      !theApp.m_pDocument->GetPathName().empty())
    SetFileReadOnly(theApp.m_pDocument->GetPathName(), false);
}

void CZelvarView::OnThumbTrack(bool tracking) {
  if (tracking) {
    // Only the first message of a drag repaints; the later ones find the flag already cleared. On
    // release the flag is taken from the stored setting, which the drag leaves unchanged.
    if (m_fixedLegendShown) {
      m_fixedLegendShown = false;
      Invalidate();
    }
    return;
  }
  m_fixedLegendShown = theApp.m_windowState.m_fixedLegend != 0;
  if (m_fixedLegendShown) Invalidate();
}

// ---------------------------------------------------------------- scroll sizes

void CZelvarView::UpdateScrollSizes() {
  // The width is the profile's length on paper, plus 90 for the margins, plus the tables, all
  // times the scale. An extent of 500 with m_kx 2, no tables and a scale of 4 gives (1000 + 90) *
  // 4 = 4360 pixels. OnShowStation relies on the m_tablesWidth and m_scrollSize stored here.
  m_tablesWidth = 0.0;
  if (!m_footnotes.empty() || !m_crossingRows.empty()) m_tablesWidth = ComputeLegendWidth();
  const double s = m_entity.ComputeScale();
  const int width = platform::ClampToInt(((m_xMax - m_xMin) * m_kx + 90.0 + m_tablesWidth) * s);
  const int height = platform::ClampToInt(theApp.m_programParams.m_sheetHeight * s);
  m_scrollSize[0] = width;
  m_scrollSize[1] = height;
  if (m_host) m_host->SetScrollSizes(width, height);
}

// Finds the tables' width by walking down the rows as if laying them out, 1.5 text heights each,
// and adding a column whenever the cursor falls below 5. W collects the closed columns; m and k
// hold the longest text of the column still open, which the return statements add.
double CZelvarView::ComputeLegendWidth() const {
  const double h = theApp.m_programParams.m_lowTextHeight, c = m_charWidth;
  const double sheet = theApp.m_programParams.m_sheetHeight;
  const double top = (sheet - 5.0) - 3.0 * h;
  double y = top, W = 5.0 * h;
  double m = 0.0, k = 0.0;
  if (!m_footnotes.empty()) {
    y -= 1.5 * h;
    m = static_cast<double>(Length(Legend(54)));
    for (const auto& text : m_footnotes) {
      y -= 1.5 * h;
      m = std::max(m, static_cast<double>(Length(text)));
      // For a sheet height of 297 and h = 2, top is 286 and the heading takes y to 283. The 93rd
      // note brings it to 4, so that note still counts in the column's width and the next one
      // starts again from the top.
      if (y < 5.0) {
        y = top;
        W += (m + 5.0) * c + 25.0 * c;
        m = 0.0;
      }
    }
    y -= 1.5 * h;
  }
  if (!m_crossingRows.empty()) {
    // The crossing rows go on from the y where the footnotes ended, not from the top of a new
    // column. Their width is governed by text 3 of each row.
    y -= 1.5 * h;
    k = static_cast<double>(Length(m_crossingRows[0].texts[3]));
    for (std::size_t i = 1; i < m_crossingRows.size(); ++i) {
      y -= 1.5 * h;
      k = std::max(k, static_cast<double>(Length(m_crossingRows[i].texts[3])));
      if (y < 5.0) {
        y = top;
        W += (k + 5.0) * c + 25.0 * c;
        k = 0.0;
      }
    }
  }
  if (m_footnotes.empty() && m_crossingRows.empty()) return 0.0;
  if (m_crossingRows.empty()) return m * c * 0.8 + (5.0 * c + W);
  return k * c * 0.8 + (25.0 * c + W);
}

void CZelvarView::OnShowStation() {
  if (!m_host) return;
  const double s = theApp.m_showStation;
  // The whole sheet width expressed in station units, so that scroll width divided by it gives
  // pixels per unit. The negated test below also rejects NaN, which a plain "<= 0" would let
  // through.
  const double denominator = (m_tablesWidth + 90.0) / m_kx + (m_xMax - m_xMin);
  if (!(denominator > 0.0)) return;
  int width = 0, height = 0;
  m_host->GetClientSize(width, height);
  // Puts the station in the middle of the window. With an extent of 0 to 500, m_kx 2 and a scroll
  // width of 4360, the denominator is 545, or 8 pixels per unit. Station 250 lies at (250 + 40) *
  // 8 = 2320, and a window 1000 wide scrolls to 1820. Stations near the start would give a
  // negative position and stop at 0.
  double x = (s - m_xMin + 80.0 / m_kx) * m_scrollSize[0] / denominator - 0.5 * width;
  if (x < 0.0) x = 0.0;
  int sx = 0, sy = 0;
  m_host->GetScrollPosition(sx, sy);
  m_host->ScrollTo(platform::ClampToInt(x), sy);
}

// ---------------------------------------------------------------- commands and messages

std::intptr_t CZelvarView::OnViewRebuild(std::intptr_t sewer, std::intptr_t /*second*/) {
  RebuildProfile(static_cast<int>(sewer));
  // The spinners stand beside the manholes of the profile as it is now.
  if (sewer == -1) ResetBottomSpinners();
  if (hooks.startConsistencyCheck) hooks.startConsistencyCheck();
  return 0;
}

bool CZelvarView::OnCommand(platform::CommandId id) {
  switch (id) {
    case ID_FILE_NEW: OnFileNew(); return true;
    case ID_FILE_OPEN: OnFileOpen(); return true;
    case ID_FILE_SAVE: OnFileSave(); return true;
    case ID_FILE_SAVE_AS: OnFileSaveAs(); return true;
    case ID_VIEW_LUPA_1: OnZoom(1.0); return true;
    case ID_VIEW_LUPA_2: OnZoom(2.0); return true;
    case ID_VIEW_LUPA_4: OnZoom(4.0); return true;
    case ID_VIEW_LUPA: OnViewLupa(); return true;
    case ID_VIEW_POSUN: OnViewPosun(); return true;
    case ID_VIEW_REGEN: OnViewRegen(); return true;
    case ID_CHECK_POSUN_DNA: OnCheckPosunDna(); return true;
    case ID_CHECK_PEVNA_LEGENDA: OnCheckPevnaLegenda(); return true;
    case ID_CHECK_OCHRANNA_PASMA: OnCheckOchrannaPasma(); return true;
    case ID_CHECK_KLAVESNICE_CZ:
    case ID_CHECK_KLAVESNICE_US: OnCheckKlavesnice(); return true;
    case ID_BUTTON_ODSKOK_ROVINY: OnButtonOdskokRoviny(); return true;
    case ID_BUTTON_ROZPTYL_LINII: OnButtonRozptylLinii(); return true;
    // The enabling rule is tested again because a command can arrive by a way other than its
    // button. True is returned even when nothing runs, since the command still belongs to the
    // view.
    case ID_DWG: if (OnUpdateDwg()) OnDwg(); return true;
    case ID_DWG_VSE: if (OnUpdateDwgVse()) OnDwgVse(); return true;
    case ID_COMBO_SEZNAM_STOK: {
      // The sewer of the chosen item (its data is the sewer's index).
      CComboBox* combo = theApp.m_pMainRibbon ? theApp.m_pMainRibbon->SewerCombo() : nullptr;
      const int item = combo ? combo->GetCurSel() : -1;
      if (item >= 0) OnComboSeznamStok(static_cast<int>(combo->GetItemData(item)));
      return true;
    }
    default: return false;
  }
}

bool CZelvarView::OnUpdateCommand(platform::CmdUI& ui) {
  switch (ui.id) {
    case ID_DWG: ui.Enable(OnUpdateDwg()); return true;
    case ID_DWG_VSE: ui.Enable(OnUpdateDwgVse()); return true;
    case ID_CHECK_PEVNA_LEGENDA: ui.SetCheck(IsFixedLegendChecked() ? 1 : 0); return true;
    case ID_CHECK_OCHRANNA_PASMA: ui.SetCheck(IsProtectionZonesChecked() ? 1 : 0); return true;
    case ID_CHECK_KLAVESNICE_CZ: ui.SetCheck(theApp.m_keyboardCz ? 1 : 0); return true;
    case ID_CHECK_KLAVESNICE_US: ui.SetCheck(theApp.m_keyboardCz ? 0 : 1); return true;
    case ID_CHECK_POSUN_DNA: ui.SetCheck(m_bottomShiftMode ? 1 : 0); return true;
    case ID_FILE_NEW: case ID_FILE_OPEN: case ID_FILE_SAVE: case ID_FILE_SAVE_AS:
    case ID_VIEW_LUPA_1: case ID_VIEW_LUPA_2: case ID_VIEW_LUPA_4: case ID_VIEW_LUPA: case ID_VIEW_POSUN:
    case ID_VIEW_REGEN: case ID_BUTTON_ODSKOK_ROVINY: case ID_BUTTON_ROZPTYL_LINII: case ID_COMBO_SEZNAM_STOK:
      ui.Enable(true);
      return true;
    default:
      return false;
  }
}

void CZelvarView::OnZoom(double zoom) {
  theApp.m_zoom = zoom;
  UpdateScrollSizes();
  Invalidate();
  // Spinners are placed in client pixels, so they have to move once the new zoom and scroll sizes
  // are in force.
  PlaceBottomSpinners();
}

void CZelvarView::OnViewLupa() {
  m_zoomWindowMode = 1;
  // Both rectangles are emptied and the band hidden, so nothing of an earlier window zoom shows
  // before the first corner is set.
  m_zoomRect = m_zoomRectPrev = PixelRect{};
  m_zoomRectVisible = false;
  if (m_host) {
    m_host->ShowZoomBand(m_zoomRect, false);
    m_host->SetCursorShape(ProfileCursor::ZoomWindow);
  }
}

void CZelvarView::OnViewPosun() {
  m_panMode = 1;
  if (m_host) m_host->SetCursorShape(ProfileCursor::Pan);
}

void CZelvarView::OnViewRegen() { Invalidate(); }

void CZelvarView::OnCheckPevnaLegenda() {
  theApp.m_windowState.m_fixedLegend = theApp.m_windowState.m_fixedLegend ? 0 : 1;
  m_fixedLegendShown = theApp.m_windowState.m_fixedLegend != 0;
  Invalidate();
}

void CZelvarView::OnCheckOchrannaPasma() {
  theApp.m_windowState.m_showProtectionZones = theApp.m_windowState.m_showProtectionZones ? 0 : 1;
  m_protectionZonesShown = theApp.m_windowState.m_showProtectionZones != 0;
  Invalidate();
}

// Reads the stored setting, not m_fixedLegendShown, so the button stays checked while a scroll
// drag hides the legend for a moment.
bool CZelvarView::IsFixedLegendChecked() const { return theApp.m_windowState.m_fixedLegend != 0; }

bool CZelvarView::IsProtectionZonesChecked() const { return theApp.m_windowState.m_showProtectionZones != 0; }

void CZelvarView::OnCheckKlavesnice() { theApp.m_keyboardCz = !theApp.m_keyboardCz; }

// Steps one whole-number drawing parameter of the selected sewer, named by a member pointer so
// that both buttons share the code. It edits a copy, which takes effect only through SetSewer and
// must be written back before the panels refresh or the profile is rebuilt.
void CZelvarView::DatumStepCommand(int32_t DrawingParams::*field) {
  SKLADBA_STOKY_SCHEMA sewer;
  int index = -1;
  if (!theApp.GetSelectedSewer(sewer, index)) return;
  // Shift turns the step into -1. At 0 a downward step gives -1, which is raised back to 0.
  int32_t value = sewer.drawing.*field + (m_shiftDown ? -1 : 1);
  if (value < 0) value = 0;
  sewer.drawing.*field = value;
  theApp.SetSewer(index, sewer);
  if (theApp.m_pDocument) {
    theApp.m_pDocument->RefreshAllPanels(nullptr);
    theApp.m_pDocument->SetModifiedFlag();
  } else {
    // With no document there are no panels to refresh through it, so the view rebuilds its own
    // profile directly.
    RebuildProfile(-1);
  }
}

void CZelvarView::OnButtonOdskokRoviny() { DatumStepCommand(&DrawingParams::m_datumStep); }

void CZelvarView::OnButtonRozptylLinii() { DatumStepCommand(&DrawingParams::m_lineSpread); }

void CZelvarView::OnComboSeznamStok(int sewerIndex) {
  theApp.SelectSewer(sewerIndex);
  theApp.FillSewerCombos();
  if (platform::IsWindow(theApp.m_pMereni)) platform::SendMessage(theApp.m_pMereni, UWM_MEASURE_RESET);
}
