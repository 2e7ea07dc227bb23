/*
 * Turns the input of the scheme window into changes of the selection in theApp.m_sewers or into
 * commands. Mouse, keys, timers, ribbon commands and messages arrive here; editing goes on to
 * m_editing, the rest is answered in place, and what concerns the window is asked of m_host, which
 * may be null. OnUpdate lays the scheme out and notes the model's counts, which the watch timer
 * compares to catch changes nobody announced. Hit testing reads the boxes of that layout, so a
 * changed model needs OnUpdate before the mouse finds the right objects.
 */
#include "scheme/SchemaView.h"

#include <algorithm>

#include "app/Messages.h"
#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "exchange/ImportOperations.h"
#include "exchange/ManholeExports.h"
#include "exchange/QexExchange.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"
#include "profile/DwgLibrary.h"
#include "scheme/SchemaDialogs.h"
#include "scheme/SchemeLayout.h"
#include "scheme/SchemeRibbon.h"

namespace {

// The Windows virtual key code of Shift (VK_SHIFT).
constexpr int kKeyShift = 0x10;

// The box is left, top, right, bottom and half open: {0, 0, 10, 10} holds (0, 9) but not (10, 9),
// so a point on the edge shared by two neighbours belongs to one of them only.
bool Holds(const int32_t box[4], int x, int y) { return x >= box[0] && x < box[2] && y >= box[1] && y < box[3]; }
bool Holds(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

}  // namespace

// Both coordinates have to be set; a cell with a column but no row still counts as unplaced.
bool IsSchemeCellPlaced(const SchemePlace& o) { return o.column != kSchemeUnplaced && o.row != kSchemeUnplaced; }

CSchemaView::CSchemaView() {
  m_hoverObjectRec = ZeroRecord<SKLADBA_SACHTA>();
  AddEditingCommands();
  AddOldVersionCommands(m_commands, m_oldVersions);
  m_commands.Add(ID_BUTTON_EXPORT_SACHET, [] { OnButtonExportSachet(); });
  // The callback captures the view and looks at m_host when it runs, so a host set after
  // construction is used as well.
  m_oldVersions.m_setWaitCursor = [this](bool on) {
    if (m_host) m_host->SetWaitCursor(on);
  };
}

// Repeats the unregistering of OnDestroy for a view deleted without it. The comparison keeps a
// view that registered later from being dropped by the end of an older one.
CSchemaView::~CSchemaView() {
  if (theApp.m_pSchemeView == this) theApp.m_pSchemeView = nullptr;
}

// Only sizes are counted, and a sewer without a point array adds none: three sewers with 4, 0 and
// no points give 3 and 4. A rename or a changed station leaves both numbers as they were, so such
// a change needs an explicit refresh.
void CSchemaView::CountModel(int64_t& sewers, int64_t& objects) {
  sewers = static_cast<int64_t>(theApp.m_sewers.size());
  objects = 0;
  for (const auto& s : theApp.m_sewers) objects += s.points ? static_cast<int64_t>(s.points->size()) : 0;
}

// ---------------------------------------------------------------- lifecycle

void CSchemaView::OnInitialUpdate() {
  OnUpdate();
  m_closeAfterChoice = theApp.m_programParams.m_schemeCloseAfterChoice;
  theApp.m_pSchemeView = this;
  // The scheme ribbon is expanded exactly when the main ribbon's flag says so.
  if (CRibbonBar* ribbon = theApp.m_pSchemeRibbon) {
    const bool expanded = theApp.m_windowState.m_menuExpanded != 0;
    // Equal values mean a mismatch: wanted expanded (true) while minimized (true), or wanted
    // collapsed (false) while not minimized (false). Only then is the ribbon toggled.
    if (expanded == ribbon->IsMinimized()) ribbon->ToggleMinimized();
  }
  RebuildRibbon();
  theApp.FillSewerCombos();
  if (m_host) {
    m_host->SetCursor(0);
    // The watch timer runs as long as the view does; the 20 ms one places the frame once, after
    // this call has returned, and is stopped at its first tick.
    m_host->SetTimer(kSchemeTimerWatch, 200, true);
    m_host->SetTimer(kSchemeTimerPlace, 20, false);
  }
}

void CSchemaView::OnUpdate() {
  if (m_host) m_host->SetWaitCursor(true);
  theApp.LayoutScheme();
  // The scroll area reaches the furthest right and bottom edge of the sewer boxes, at least 100 by
  // 100. Boxes ending at (80, 240) and (300, 60) give 300 by 240. The boxes have to be current,
  // hence the layout first.
  int width = 100, height = 100;
  for (const auto& s : theApp.m_sewers) {
    width = std::max(width, s.schemeBox[2]);
    height = std::max(height, s.schemeBox[3]);
  }
  if (m_host) {
    m_host->SetScrollSizes(width, height);
    m_host->Invalidate();
  }
  // Noting the counts here keeps the watch timer from refreshing a second time for a change
  // already shown.
  CountModel(m_knownSewerCount, m_knownObjectCount);
  theApp.FillSewerCombos();
  if (m_host) m_host->SetWaitCursor(false);
}

void CSchemaView::RebuildRibbon() {
  if (m_host) m_host->ShowRibbon(theApp.m_programParams.m_schemeHorizontal != 0);
}

void CSchemaView::OnDestroy() {
  if (theApp.m_pSchemeView == this) theApp.m_pSchemeView = nullptr;
  // The name dialogs are modeless and report to this view, so they must not outlive it. Going
  // through pointers to the members lets the loop clear both.
  for (platform::Window** dialog : {&m_pSewerNameDlg, &m_pObjectNameDlg}) {
    if (platform::IsWindow(*dialog)) (*dialog)->DestroyWindow();
    *dialog = nullptr;
  }
  if (m_host) m_host->KillTimer(kSchemeTimerWatch);
}

void CSchemaView::OnTimer(int id) {
  if (!m_host) return;
  switch (id) {
    case kSchemeTimerClose:
      // One tick is enough, so the timer stops first. Whether the frame goes is decided only now:
      // anything that set m_closeAfterChoice to 0 since the click, such as a double click, keeps
      // the window open.
      m_host->KillTimer(kSchemeTimerClose);
      // Shift held across the half second keeps the frame (the key does not repeat here, so
      // its state is asked).
      if (m_closeAfterChoice == 1 && !m_shiftDown && !m_host->ShiftHeld()) m_host->MinimizeFrame();
      break;
    case kSchemeTimerWatch:
      // Edits in the panels, imports and undo reach the scheme without a message.
      CountModel(m_sewerCount, m_objectCount);
      if (m_sewerCount != m_knownSewerCount || m_objectCount != m_knownObjectCount) {
        // The timer rests during the refresh, so a long layout is not followed at once by a tick
        // that fell due meanwhile; the next one comes 200 ms after the refresh ends.
        m_host->KillTimer(kSchemeTimerWatch);
        OnUpdate();
        m_host->SetTimer(kSchemeTimerWatch, 200, true);
      }
      break;
    case kSchemeTimerPlace: {
      // Placing happens once; a further tick would pull the frame back after the user has moved
      // it.
      m_host->KillTimer(kSchemeTimerPlace);
      RECT rect = theApp.m_windowState.m_schemeFrameRect;
      // The first time (the default rectangle) it stands below the main window's ribbon.
      if (WindowState::IsFirstStartRect(&WindowState::m_schemeFrameRect, rect)) theApp.PlaceNewPanelFrame(rect);
      else theApp.PlacePanelFrame(rect);
      m_host->MoveFrame(rect);
      break;
    }
    default: break;
  }
}

// ---------------------------------------------------------------- picking

void CSchemaView::HitTest(int x, int y) {
  // The result is left in the hover members, -1 meaning nothing hit. The first sewer whose box
  // holds the point wins and ends the search even when none of its objects is hit, so where boxes
  // overlap the lower index is found. The copied records are not cleared on a miss: read them only
  // when the matching index is not negative.
  m_hoverSewer = m_hoverObject = -1;
  for (std::size_t i = 0; i < theApp.m_sewers.size(); ++i) {
    const SKLADBA_STOKY_SCHEMA& s = theApp.m_sewers[i];
    if (!Holds(s.schemeBox, x, y)) continue;
    m_hoverSewer = static_cast<int32_t>(i);
    m_hoverBox = {s.schemeBox[0], s.schemeBox[1], s.schemeBox[2], s.schemeBox[3]};
    m_hoverSewerRec = s;
    if (s.points)
      for (std::size_t k = 0; k < s.points->size(); ++k)
        if (Holds(SchemePlaceOf(s, k).rect, x, y)) {
          m_hoverObject = static_cast<int32_t>(k);
          m_hoverObjectRec = (*s.points)[k];
          break;
        }
    break;
  }
}

void CSchemaView::OnMouseMove(int x, int y) {
  m_lastPointX = x;
  m_lastPointY = y;
  HitTest(x, y);
  // In move mode the mouse is the editing's: only its cursor follows.
  if (m_editing.OnMoveModeMouseMove(m_hoverSewer, m_hoverObject)) return;
  // Only the same object twice running counts as unchanged. Over a bare sewer or empty space this
  // is false, so each move there repaints.
  const bool same = m_hoverObject >= 0 && m_hoverSewer == m_previousHoverSewer && m_hoverObject == m_previousHoverObject;
  m_previousHoverSewer = m_hoverSewer;
  m_previousHoverObject = m_hoverObject;
  if (!m_host) return;
  if (!same) m_host->Invalidate();
  if (m_hoverSewer >= 0 && m_hoverObject >= 0)
    m_statusText = platform::FixedTextUtf8(m_hoverSewerRec.name) + " / " + platform::FixedTextUtf8(m_hoverObjectRec.name);
  else if (m_hoverSewer >= 0)
    m_statusText = platform::FixedTextUtf8(m_hoverSewerRec.name);
  else
    m_statusText = "Připraven";
  m_host->SetStatusText(m_statusText, false);
}

void CSchemaView::OnLButtonDown(int x, int y) {
  // Outside move mode the press does nothing; the selection is made on release.
  if (!m_editing.IsMoveModeOn()) return;
  HitTest(x, y);
  m_editing.OnMoveModeButtonDown(m_hoverSewer, m_hoverObject);
}

void CSchemaView::OnLButtonUp(int x, int y) {
  // Asked before anything else, so that the release ending a drag does not also go through the
  // selection code below and select what lies under the cursor.
  if (m_editing.IsDragging()) {
    // The end of a drag of the move mode: the target is what lies under the release.
    m_lastPointX = x;
    m_lastPointY = y;
    HitTest(x, y);
    m_editing.OnMoveModeButtonUp(m_hoverSewer, m_hoverObject);
    return;
  }
  SewerArray& sewers = theApp.m_sewers;
  // The earlier selection has to be read before the next loop clears the flags.
  int old = -1;
  for (std::size_t i = 0; i < sewers.size(); ++i)
    if (sewers[i].selected) old = static_cast<int>(i);
  int hit = -1;
  // The loop runs to the end even after a hit, because every other sewer must lose its flag and
  // its selected object. The test of `hit` lets only the first matching box be selected, the same
  // choice HitTest makes.
  for (std::size_t i = 0; i < sewers.size(); ++i) {
    SKLADBA_STOKY_SCHEMA& s = sewers[i];
    s.selected = 0;
    s.selectedPoint = -1;
    if (hit >= 0 || !Holds(s.schemeBox, x, y)) continue;
    hit = static_cast<int>(i);
    s.selected = 1;
    if (s.points)
      for (std::size_t k = 0; k < s.points->size(); ++k)
        if (Holds(SchemePlaceOf(s, k).rect, x, y)) {
          s.selectedPoint = static_cast<int32_t>(k);
          break;
        }
  }
  if (hit >= 0) {
    if (m_host) m_host->Invalidate();
    theApp.FillSewerCombos();
    // Only a change of sewer concerns the other panels and starts the closing. Choosing another
    // object of the same sewer repaints the scheme, updates the combos and leaves the window open.
    if (hit != old) {
      CZelvarDoc::RefreshAllPanels(this);
      platform::SendMessage(theApp.m_pView, UWM_VIEW_RESET_SPINNERS);
      if (platform::IsWindow(theApp.m_pMereni)) platform::SendMessage(theApp.m_pMereni, UWM_MEASURE_RESET);
      m_closeAfterChoice = 1;
    } else {
      m_closeAfterChoice = 0;
    }
  } else {
    // Empty space keeps the sewer and drops the object.
    if (old >= 0) sewers[static_cast<std::size_t>(old)].selected = 1;
    m_closeAfterChoice = 0;
  }
  // Started even when m_closeAfterChoice is 0, since the tick checks it. The half second leaves
  // time for a double click to cancel the closing.
  if (theApp.m_programParams.m_schemeCloseAfterChoice && m_host) m_host->SetTimer(kSchemeTimerClose, 500, false);
}

void CSchemaView::OnLButtonDblClk(int x, int y, bool shift) {
  // Cancels the closing that the first click may have started; otherwise the window could minimize
  // while the name dialog opens.
  m_closeAfterChoice = 0;
  // Both renames act on the selection made by the preceding click, not on the point given here.
  // Without Shift the point only decides whether a sewer's box was hit at all.
  if (shift) {
    OnCommand(ID_BUTTON_ZMENIT_NAZEV_SACHTY);
    return;
  }
  for (const auto& s : theApp.m_sewers)
    if (Holds(s.schemeBox, x, y)) {
      OnCommand(ID_BUTTON_ZMENIT_NAZEV_STOKY);
      return;
    }
}

void CSchemaView::OnKeyDown(int key, bool shift) {
  if (key == kKeyShift) {
    m_shiftDown = true;
    m_closeAfterChoice = 0;
    return;
  }
  // A command of 0 means the key has no accelerator.
  if (const CommandId command = SchemeAcceleratorCommand(key, shift)) OnCommand(command);
}

void CSchemaView::OnKeyUp(int key) {
  if (key == kKeyShift) {
    m_shiftDown = false;
    // A closing timer still running when Shift is released can therefore minimize the frame again.
    m_closeAfterChoice = 1;
  }
}

void CSchemaView::FlashStatusBar(const std::string& text, bool flash, int /*milliseconds*/) {
  // The red pane stays until the next mouse move; the window keeps answering meanwhile.
  if (m_host) m_host->SetStatusText(text, flash);
}

// ---------------------------------------------------------------- commands

bool CSchemaView::OnCommand(platform::CommandId id) {
  switch (id) {
    case ID_BUTTON_EXPORT_SCHEMA_DWG:
      // Commands also come from accelerators, double clicks and WM_COMMAND, past the disabled
      // state of a ribbon button, so the condition is tested again. True is returned even when
      // nothing runs: it says the command is known here, not that it was carried out.
      if (!theApp.m_sewers.empty()) OnButtonExportSchemaDwg();
      return true;
    case ID_BUTTON_PARAM_SCHEMA: OnButtonParamSchema(); return true;
    case ID_BUTTON_EXPORT_QEX: {
      // The update handler is asked through a local CmdUI, so the rule for enabling the export
      // stands in one place.
      platform::CmdUI ui;
      OnUpdateButtonExportQex(ui);
      if (ui.enabled) OnButtonExportQex();
      return true;
    }
    case ID_BUTTON_IMPORT_QEX: {
      platform::CmdUI ui;
      OnUpdateImport(ui);
      if (ui.enabled) OnButtonImportQex();
      return true;
    }
    case ID_COMBO_SEZNAM_STOK: {
      CComboBox* combo = theApp.m_pSchemeRibbon ? theApp.m_pSchemeRibbon->SewerCombo() : nullptr;
      const int item = combo ? combo->GetCurSel() : -1;
      // The item data carries the sewer's index in the model; the position in the list is not
      // relied on to match it.
      if (item >= 0) OnComboSeznamStok(static_cast<int>(combo->GetItemData(item)));
      return true;
    }
    default: return m_commands.OnCommand(id);
  }
}

bool CSchemaView::OnUpdateCommand(platform::CmdUI& ui) {
  switch (ui.id) {
    case ID_BUTTON_EXPORT_SCHEMA_DWG: ui.Enable(!theApp.m_sewers.empty()); return true;
    case ID_BUTTON_EXPORT_QEX: OnUpdateButtonExportQex(ui); return true;
    case ID_BUTTON_IMPORT_QEX: OnUpdateImport(ui); return true;
    case ID_BUTTON_PARAM_SCHEMA:
    case ID_COMBO_SEZNAM_STOK: ui.Enable(true); return true;
    default: return m_commands.OnUpdateCommand(ui);
  }
}

void CSchemaView::OnButtonExportSchemaDwg() {
  if (!ChooseDwgTarget(m_dwgPath)) return;
  if (m_host) m_host->SetWaitCursor(true);
  DrawScheme(nullptr);
  if (m_host) m_host->SetWaitCursor(false);
}

void CSchemaView::OnButtonParamSchema() {
  CSchemaParam dialog;
  dialog.FromSettings();
  // Without a host or after a cancelled dialog the settings stay untouched.
  if (!m_host || !m_host->RunSchemaParam(dialog)) return;
  dialog.ToSettings();
  m_closeAfterChoice = dialog.m_closeAfterChoice;
  // The new settings can alter the layout as well as the ribbon's direction, so both are rebuilt.
  OnUpdate();
  RebuildRibbon();
  theApp.FillSewerCombos();
}

void CSchemaView::OnUpdateImport(platform::CmdUI& ui) { ui.Enable(CanImportIntoSelectedSewer(theApp.m_sewers)); }

void CSchemaView::OnUpdateButtonExportQex(platform::CmdUI& ui) {
  SKLADBA_STOKY_SCHEMA sewer;
  int index = -1;
  // The order matters: `points` may be followed only once a selected sewer has been found. One
  // with a single object leaves the export disabled, two are enough.
  ui.Enable(CZelvarApp::GetSelectedSewerQuiet(theApp.m_sewers, sewer, index) && sewer.points->size() >= 2);
}

bool CSchemaView::ChooseQexPath(bool open) {
  // An asterisk shows that the path is still the pattern set here and no file has been chosen yet,
  // so it is built again from the current project folder. A chosen path is kept and offered next
  // time, to export and import alike.
  if (m_qexPath.empty() || m_qexPath.find('*') != std::string::npos)
    m_qexPath = platform::JoinPath(platform::FixedTextUtf8(theApp.m_programParams.m_projectFolder), "*.qex5zvr");
  platform::FileDialogRequest request;
  request.open = open;
  request.defaultExtension = "qex5zvr";
  request.initialPath = m_qexPath;
  request.filter = open ? "Soubory qex (*.qex5zvr)|*.qex5zvr|Soubory qex (*.qex5lum)|*.qex5lum||"
                        : "Soubory qex (*.qex5zvr)|*.qex5zvr||";
  request.overwritePrompt = true;
  const auto chosen = theApp.WithPanelsHidden([&] { return platform::host().FileDialog(request); });
  // A cancelled dialog leaves the remembered path as it was.
  if (!chosen) return false;
  m_qexPath = *chosen;
  return true;
}

void CSchemaView::OnButtonExportQex() {
  if (ChooseQexPath(false)) ExportSelectedSewer(m_qexPath);
}

void CSchemaView::OnButtonImportQex() {
  if (!ChooseQexPath(true)) return;
  if (m_host) m_host->SetWaitCursor(true);
  // The import calls back when it needs the depth line. The wait cursor is taken off before the
  // question, `line` carries the answer back, and false (also without a host) tells the import
  // there is none.
  const bool changed = ImportIntoSelectedSewer(m_qexPath, [this](int& line) {
    if (m_host) m_host->SetWaitCursor(false);
    return m_host && m_host->AskDepthLine(line);
  });
  if (m_host) m_host->SetWaitCursor(false);
  // An import that changed nothing leaves no empty undo step and refreshes no window.
  if (!changed) return;
  if (theApp.m_pDocument) theApp.m_pDocument->SaveUndoStep();
  OnUpdate();
  CZelvarDoc::RefreshAllPanels(this);
}

void CSchemaView::OnComboSeznamStok(int sewerIndex) {
  theApp.SelectSewer(sewerIndex);
  theApp.FillSewerCombos();
  if (platform::IsWindow(theApp.m_pMereni)) platform::SendMessage(theApp.m_pMereni, UWM_MEASURE_RESET);
  if (m_host) m_host->Invalidate();
}

// ---------------------------------------------------------------- messages and the frame

std::intptr_t CSchemaView::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t /*lParam*/) {
  switch (message) {
    case UWM_REFRESH_PANEL: OnUpdate(); return 0;
    case UWM_IMPORT_OLD_VERSION: m_oldVersions.OnImportOldVersion(static_cast<int>(wParam)); return 0;
    // Here only the selection is new, so the combos and a repaint do; a full layout is left to
    // UWM_REFRESH_PANEL.
    case UWM_SCHEME_SEWER_SELECTED:
      theApp.FillSewerCombos();
      if (m_host) m_host->Invalidate();
      return 0;
    case WM_COMMAND: return OnCommand(wParam) ? 1 : 0;
    case UWM_SEWER_NAME_OK: m_editing.OnSewerNameConfirmed(); return 0;
    case UWM_MANHOLE_NAME_OK: m_editing.OnManholeNameConfirmed(); return 0;
    case UWM_SEWER_NAME_CLOSED: m_editing.OnSewerNameClosed(); return 0;
    case UWM_MANHOLE_NAME_CLOSED: m_editing.OnManholeNameClosed(); return 0;
    default: return 0;
  }
}

void CSchemaView::ShowMinimized() {
  if (m_host) m_host->MinimizeFrame();
}

void CSchemaView::ShowRestored() {
  if (m_host) m_host->RestoreFrame();
}

void CSchemaView::BringToTop() {
  if (m_host) m_host->RestoreFrame();
}

bool CSchemaView::IsMinimized() const { return m_host && m_host->IsFrameMinimized(); }

// The callback is copied to a local because closing the frame can destroy the view, and with it
// the member, while the callback is still running.
void CSchemaView::DestroyWindow() {
  // The frame goes and the view with it: nothing of the view is touched afterwards.
  const auto close = m_closeFrame;
  if (close) close();
}

// ---------------------------------------------------------------- the editing commands

void CSchemaView::AddEditingCommands() {
  using E = CSchemaEditing;
  // Pairs a method run on m_editing with a static test that enables it. The tests need no object
  // because they read the selection from the shared model.
  const auto add = [this](platform::CommandId id, void (E::*run)(), bool (*enabled)()) {
    m_commands.Add(id, [this, run] { (m_editing.*run)(); }, [enabled](platform::CmdUI& ui) { ui.Enable(enabled()); });
  };
  add(ID_BUTTON_PRIDAT_STOKU_L, &E::OnButtonPridatStokuL, &E::OnUpdateNeedsSelectedObject);
  add(ID_BUTTON_PRIDAT_STOKU_P, &E::OnButtonPridatStokuP, &E::OnUpdateNeedsSelectedObject);
  add(ID_BUTTON_PRIDAT_STOKU_R, &E::OnButtonPridatStokuR, &E::OnUpdateButtonPridatStokuR);
  add(ID_BUTTON_ZMENIT_NAZEV_STOKY, &E::OnButtonZmenitNazevStoky, &E::OnUpdateButtonZmenitNazevStoky);
  add(ID_BUTTON_VYJMOUT_STOKU, &E::OnButtonVyjmoutStoku, &E::OnUpdateButtonVyjmoutStoku);
  add(ID_BUTTON_PRIDAT_SACHTU_PRED, &E::OnButtonPridatSachtuPred, &E::OnUpdateNeedsSelectedObject);
  add(ID_BUTTON_PRIDAT_SACHTU_ZA, &E::OnButtonPridatSachtuZa, &E::OnUpdateNeedsSelectedObject);
  add(ID_BUTTON_ZMENIT_NAZEV_SACHTY, &E::OnButtonZmenitNazevSachty, &E::OnUpdateNeedsSelectedObject);
  add(ID_BUTTON_VYJMOUT_SACHTU, &E::OnButtonVyjmoutSachtu, &E::OnUpdateButtonVyjmoutSachtu);
  // Registered apart from the others because its button also shows a check mark while the move
  // mode is on.
  m_commands.Add(ID_BUTTON_PRESUN, [this] { m_editing.OnButtonPresun(); }, [this](platform::CmdUI& ui) {
    ui.Enable(E::OnUpdateButtonPresun());
    ui.SetCheck(m_editing.IsMoveModeOn() ? 1 : 0);
  });
}

// `dialog` refers to the view's own member, so whatever opens here is what the ToTop and Close
// methods find later. Without a host it stays null, and those methods then leave the window side
// alone.
void CSchemaView::OpenNameDialog(platform::Window*& dialog, bool toTop, bool objects) {
  // An open dialog shows what the previous command put into it: it opens anew with the values
  // of this one.
  if (platform::IsWindow(dialog)) dialog->DestroyWindow();
  dialog = nullptr;
  if (m_host) dialog = objects ? m_host->OpenObjectNameDialog() : m_host->OpenSewerNameDialog();
  if (toTop && platform::IsWindow(dialog)) dialog->BringToTop();
}

void CSchemaView::OpenSewerNameDialog(bool toTop) { OpenNameDialog(m_pSewerNameDlg, toTop, false); }
void CSchemaView::OpenObjectNameDialog(bool toTop) { OpenNameDialog(m_pObjectNameDlg, toTop, true); }

void CSchemaView::SewerNameDialogToTop() {
  if (platform::IsWindow(m_pSewerNameDlg)) m_pSewerNameDlg->BringToTop();
}

void CSchemaView::ObjectNameDialogToTop() {
  if (platform::IsWindow(m_pObjectNameDlg)) m_pObjectNameDlg->BringToTop();
}

// May be called with no dialog open; then only the pointer is reset.
void CSchemaView::CloseSewerNameDialog() {
  if (platform::IsWindow(m_pSewerNameDlg)) m_pSewerNameDlg->DestroyWindow();
  m_pSewerNameDlg = nullptr;
}

void CSchemaView::CloseObjectNameDialog() {
  if (platform::IsWindow(m_pObjectNameDlg)) m_pObjectNameDlg->DestroyWindow();
  m_pObjectNameDlg = nullptr;
}

void CSchemaView::ForgetHover(bool object) {
  // A removal shifts the indexes behind it, so a remembered index could point at another sewer or
  // past the end. The next mouse move finds the hover anew.
  m_hoverSewer = -1;
  if (object) m_hoverObject = -1;
}

void CSchemaView::SetMoveCursor(int index) {
  if (m_host) m_host->SetCursor(index);
}
