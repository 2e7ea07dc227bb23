// CSchemaView: the scheme window's view as logic. It lays the network out on every update
// (CZelvarApp::LayoutScheme), draws it on the screen or as a 2D DWG drawing (DrawScheme), tells
// which sewer and object lie under the cursor (HitTest), moves the program's choice of sewer and
// object on a click, watches the model for changes made elsewhere, and runs the scheme ribbon's
// commands. The window that shows it (scheme/gui/SchemaViewWidget inside SchemaFrame) owns the
// timers, the scroll bars, the painting and the dialogs, and answers through SchemaViewHost.
//
// The view is the scheme's registered panel (the application's slot m_pSchemeView, set by the
// first update and cleared on destruction): it receives UWM_REFRESH_PANEL and
// UWM_SCHEME_SEWER_SELECTED, and the registry minimises and restores its frame with the panels.
//
// The editing commands of the scheme (adding, removing, renaming and moving sewers and objects)
// are CSchemaEditing's (scheme/SchemaEditing): the view owns it, runs its commands and the name
// dialogs' answers, and hands it the mouse while its move mode is on. The 3D drawing (m_dwg3d)
// is added to m_commands by the view's window, which runs its dialog.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/CommandIds.h"
#include "app/ConfigBlocks.h"
#include "app/Model.h"
#include "exchange/OldVersionImport.h"
#include "platform/Commands.h"
#include "platform/Window.h"
#include "scheme/Dwg3D.h"
#include "scheme/SchemaEditing.h"
#include "scheme/SchemeDevice.h"

class CSchemaParam;

// Timers of the view.
constexpr int kSchemeTimerClose = 0;     // once, 500 ms after a choice: the frame minimises
constexpr int kSchemeTimerWatch = 1;     // every 200 ms: the model's counts
constexpr int kSchemeTimerPlace = 2;     // once, 20 ms after the start: the frame to its rectangle

// What the view asks of its window and frame.
class SchemaViewHost {
 public:
  virtual ~SchemaViewHost() = default;
  virtual void Invalidate() = 0;
  virtual void SetScrollSizes(int width, int height) = 0;
  virtual void GetScrollPosition(int& x, int& y) = 0;
  virtual void SetTimer(int id, int milliseconds, bool repeating) = 0;
  virtual void KillTimer(int id) = 0;
  virtual void SetWaitCursor(bool on) = 0;
  // The frame's status pane 0: a text on the pane's own background or on red.
  virtual void SetStatusText(const std::string& text, bool red) = 0;
  // The frame: minimised, restored and raised, its rectangle on the screen.
  virtual void MinimizeFrame() = 0;
  virtual void RestoreFrame() = 0;
  virtual bool IsFrameMinimized() = 0;
  virtual void MoveFrame(const RECT& rect) = 0;
  // The ribbon of the orientation (318 horizontal, 319 vertical) and its toolbar shown, the
  // other toolbar hidden.
  virtual void ShowRibbon(bool horizontal) = 0;
  // The settings dialog, modal; true on OK.
  virtual bool RunSchemaParam(CSchemaParam& dialog) = 0;
  // The cursor of m_cursors[index]: 0 the arrow, 1 to 3 the scheme's cursors.
  virtual void SetCursor(int index) = 0;
  // The Shift key is held down now.
  virtual bool ShiftHeld() = 0;
  // The modeless name dialogs (the editing commands open them and keep them in
  // m_pSewerNameDlg / m_pObjectNameDlg); the view ends them on UWM_*_NAME_CLOSED.
  virtual platform::Window* OpenSewerNameDialog() = 0;
  virtual platform::Window* OpenObjectNameDialog() = 0;
  // The question "Hloubku uvažovat k linii" of an import with depths: the line chosen (0 T,
  // 1 HTU, 2 UT, proposed 0); false on "Zruš".
  virtual bool AskDepthLine(int& line) = 0;
};

class CSchemaView : public platform::Window, public platform::CommandTarget, private SchemaEditingHost {
 public:
  CSchemaView();
  ~CSchemaView() override;

  void SetHost(SchemaViewHost* host) { m_host = host; }
  SchemaViewHost* Host() const { return m_host; }

  // ---- lifecycle
  void OnInitialUpdate();
  // Lays out, sets the scroll sizes and the known counts, refills the sewer combos.
  void OnUpdate();
  // The ribbon and the toolbar of the orientation.
  void RebuildRibbon();
  void OnDestroy();
  void OnTimer(int id);

  // ---- drawing: with a device the screen picture, without one the DWG drawing to m_dwgPath.
  // False only when a DWG drawing failed (it has been reported).
  bool DrawScheme(SchemeDevice* dc);
  // The 3D drawing of "Export dwg 3D": its target and its blocks (its command is added by the
  // view's window, which runs the drawing's dialog).
  CSchemaDwg3D m_dwg3d;

  // ---- picking (points in scrolled view pixels)
  void HitTest(int x, int y);
  void OnMouseMove(int x, int y);
  // The button pressed: in move mode the drag starts at the sewer and object under the cursor.
  void OnLButtonDown(int x, int y);
  void OnLButtonUp(int x, int y);
  void OnLButtonDblClk(int x, int y, bool shift);
  // Keys: Shift held keeps the frame open after a choice; the accelerators of table 132 run
  // their commands.
  void OnKeyDown(int key, bool shift);
  void OnKeyUp(int key);
  // A status message; with the flash flag on red for the given time.
  void FlashStatusBar(const std::string& text, bool flash, int milliseconds);

  // ---- commands
  bool OnCommand(platform::CommandId id) override;
  bool OnUpdateCommand(platform::CmdUI& ui) override;
  void OnButtonExportSchemaDwg();
  void OnButtonParamSchema();
  void OnComboSeznamStok(int sewerIndex);
  // The state of every import button ("Import qex", the older versions): enabled while an import
  // may fill the selected sewer.
  static void OnUpdateImport(platform::CmdUI& ui);
  // "Export qex": the selected sewer (of at least 2 objects) into an interchange file.
  void OnButtonExportQex();
  static void OnUpdateButtonExportQex(platform::CmdUI& ui);
  // "Import qex": an interchange file (a sewer or a water main) into the selected sewer, as one
  // undo step; a refused or cancelled import changes nothing.
  void OnButtonImportQex();
  // The commands other parts of the scheme add (the editing commands, the 3D drawing).
  platform::CommandMap m_commands;

  // ---- platform::Window: the messages, and the registry's operations on the frame
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
  void ShowMinimized() override;
  void ShowRestored() override;
  void BringToTop() override;
  bool IsMinimized() const override;
  // The frame closes.
  std::function<void()> m_closeFrame;
  void DestroyWindow() override;

  // ---- members (in the view's order)
  RECT m_hoverBox{};                    // box of the sewer last found under the cursor
  std::string m_statusText;             // last text of status pane 0 set by a mouse move
  SKLADBA_STOKY_SCHEMA m_hoverSewerRec; // copy of the sewer under the cursor
  SKLADBA_SACHTA m_hoverObjectRec{};    // copy of the object under the cursor
  platform::Window* m_pSewerNameDlg = nullptr;
  platform::Window* m_pObjectNameDlg = nullptr;
  std::string m_dwgPath;                // DWG target
  std::string m_qexPath;                // the last interchange file, of export and import
  int32_t m_closeAfterChoice = 0;       // 1: the last click may minimise the frame
  int32_t m_hoverSewer = -1;
  int32_t m_hoverObject = -1;
  int64_t m_knownSewerCount = 0;
  int64_t m_sewerCount = 0;
  int64_t m_knownObjectCount = 0;
  int64_t m_objectCount = 0;
  // The editing commands with what the open name dialog is for and the move mode's state.
  CSchemaEditing m_editing{this};
  // The imports of the older project versions, with the file each chose last.
  COldVersionImport m_oldVersions;
  int m_lastPointX = 0, m_lastPointY = 0;
  bool m_shiftDown = false;

 private:
  void DrawScreen(SchemeDevice* dc);
  bool DrawDwg();
  // Every sewer and the total of their objects.
  static void CountModel(int64_t& sewers, int64_t& objects);
  // The editing commands on the scheme ribbon, its accelerators and the double clicks.
  void AddEditingCommands();

  // SchemaEditingHost: the name dialogs, the layout, the hover, the status bar, the cursor.
  void OpenSewerNameDialog(bool toTop) override;
  void OpenObjectNameDialog(bool toTop) override;
  void SewerNameDialogToTop() override;
  void ObjectNameDialogToTop() override;
  void CloseSewerNameDialog() override;
  void CloseObjectNameDialog() override;
  void UpdateView() override { OnUpdate(); }
  void ForgetHover(bool object) override;
  void FlashStatusBar(const std::string& text, int milliseconds) override { FlashStatusBar(text, true, milliseconds); }
  void SetMoveCursor(int index) override;
  void OpenNameDialog(platform::Window*& dialog, bool toTop, bool objects);
  // The file dialog of the interchange commands, proposing the last file (or "*.qex5zvr" in the
  // project folder); the chosen path becomes the last one. False when cancelled.
  bool ChooseQexPath(bool open);

  SchemaViewHost* m_host = nullptr;
  int m_previousHoverSewer = -1;
  int m_previousHoverObject = -1;
};

// True when an object's cell was placed by the layout (the drawing leaves the others out).
bool IsSchemeCellPlaced(const SchemePlace& object);
