// The application object: owns the network model, the configuration blocks, the layer table,
// the legend texts, the program folder and the registry of the floating panels and modeless
// dialogs. Every part of the program reaches it through the one global instance `theApp`.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ConfigBlocks.h"
#include "app/Model.h"
#include "app/PanelFramework.h"
#include "platform/SharedBlock.h"
#include "platform/Window.h"

class CZelvarDoc;
class CListCtrl;

// The 22 panel slots, in registry order.
enum PanelSlot {
  SLOT_SCHEMA, SLOT_TRASA, SLOT_INTERPOLACE, SLOT_SACHTY, SLOT_STOKY, SLOT_SOUBEHY, SLOT_KATASTRY,
  SLOT_PARCELY, SLOT_POVRCHY, SLOT_KRIZENI, SLOT_PRIPOJKY, SLOT_CHRANICKY, SLOT_NADRZE, SLOT_MATERIAL,
  SLOT_ULOZENI, SLOT_PRUTOKY, SLOT_KOTY_V, SLOT_KOTY_S, SLOT_POPISY, SLOT_SACHTY_INFO, SLOT_ZP_POVRCH,
  SLOT_OPRAVA_XYZ,
  PANEL_SLOT_COUNT
};

// What start-up tells the program to do next.
enum class StartResult { Continue, Exit };

class CZelvarApp {
 public:
  CZelvarApp();
  ~CZelvarApp();
  CZelvarApp(const CZelvarApp&) = delete;
  CZelvarApp& operator=(const CZelvarApp&) = delete;

  // ---- the model
  SewerArray m_sewers;

  // ---- configuration
  ProgramParams m_programParams;                   // "program.cfg"
  DrawingParams m_drawingDefaults;                 // given to every new sewer ("profil.cfg")
  WindowState m_windowState;                       // "okna.cfg"
  std::array<LayerRow, kLayerCount> m_layers{};
  std::vector<std::string> m_legendTexts;
  std::string m_programFolder;                     // without a trailing separator
  std::string m_programName = "zelvar";
  std::string m_sitePlanExe;

  // ---- windows: the panel slots (null while the panel is closed) and the registry
  platform::Window* m_pSchemeView = nullptr;
  platform::Window* m_pRoutePanel = nullptr;
  platform::Window* m_pInterpolacePanel = nullptr;
  platform::Window* m_pSachtyPanel = nullptr;
  platform::Window* m_pStokyPanel = nullptr;
  platform::Window* m_pSoubehyPanel = nullptr;
  platform::Window* m_pKatastryPanel = nullptr;
  platform::Window* m_pParcelyPanel = nullptr;
  platform::Window* m_pPovrchyPanel = nullptr;
  platform::Window* m_pKrizeniPanel = nullptr;
  platform::Window* m_pPripojkyPanel = nullptr;
  platform::Window* m_pChranickyPanel = nullptr;
  platform::Window* m_pNadrzePanel = nullptr;
  platform::Window* m_pMaterialPanel = nullptr;
  platform::Window* m_pUlozeniPanel = nullptr;
  platform::Window* m_pPrutokyPanel = nullptr;
  platform::Window* m_pKotyVPanel = nullptr;
  platform::Window* m_pKotySPanel = nullptr;
  platform::Window* m_pPopisyPanel = nullptr;
  platform::Window* m_pSachtyInfoPanel = nullptr;
  platform::Window* m_pZpPovrchPanel = nullptr;
  platform::Window* m_pOpravaXyzPanel = nullptr;
  platform::Window* m_pProjectDlg = nullptr;
  platform::Window* m_pAgentDlg = nullptr;
  platform::Window* m_pMereni = nullptr;
  std::vector<platform::Window**> m_panels;        // the 22 panel slots once registered
  std::vector<platform::Window**> m_dialogs;       // the 3 dialog slots once registered
  // The windows each open hide of ShowAllPanels minimised, innermost last.
  std::vector<std::vector<platform::Window*>> m_hiddenPanels;

  platform::Window* m_pView = nullptr;             // the profile view
  platform::Window* m_pMainFrame = nullptr;        // the main window
  platform::Window* m_pSchemeFrame = nullptr;
  CZelvarDoc* m_pDocument = nullptr;               // the one document

  int32_t m_holdsExclusivity = 0;
  int32_t m_reloadConfigOnNew = 0;
  int m_drawingSheetPage = 0;
  int m_programSheetPage = 0;
  int m_frameOverhang = 0;
  int m_taskbarHidden = 0;
  const double m_pi = 3.141592653589793;

  // ---- exchange members of the in-place editors and row dialogs
  CListCtrl* m_editList = nullptr;
  int32_t m_editRow = 0;
  int32_t m_editColumn = 0;
  int32_t m_editKind = 0;
  int32_t m_editWideDrop = 0;
  platform::Window* m_editOwner = nullptr;
  std::string m_editText;
  long m_editComboSel = -1;
  bool m_editActive = false;
  bool m_editContinue = false;
  int32_t m_dialogPoint = -1;
  double m_dialogStation = 0.0;
  std::string m_dialogTitle;
  double m_selectStation = 0.0;
  double m_showStation = 0.0;
  platform::Window* m_angleRequester = nullptr;
  platform::Window* m_pointRequester = nullptr;

  // ---- start-up and exit
  // Binds the drawing library at start-up (installed by the profile view's module).
  std::function<void()> m_bindDrawingLibrary;
  // The start-up steps that need no window, in order: program folder, site-plan path,
  // configuration files, layers, legend, drawing library, working folder, "/upd".
  StartResult StartUp(const std::vector<std::string>& arguments);
  // The exit: frees the model, destroys the registered panels and dialogs, writes "okna.cfg".
  void ExitInstance();

  void GetProgramFolder();
  void GetSitePlanProgramPath();
  void EnsureWorkingFolder();
  // Writes the build stamp "zelvar.upd" into the program folder.
  bool WriteUpdateStamp();
  static std::string BuildStamp();

  // ---- configuration files
  void LoadConfig();
  void LoadWindowConfig();
  bool SaveConfig();
  bool SaveWindowConfig();
  void InitLayerNames();
  // Colour and line type of the 50 layers from the program block into the layer table (colour 0
  // becomes 7); part of LoadConfig.
  void TakeLayerSettings();
  void NormalizeLayerColours();
  // Every setting as without configuration files: the defaults of the program, drawing and window
  // blocks and the layer table made from them (a clean start for tests and fuzz targets).
  void UseDefaultSettings();
  void LoadLegendTexts();
  std::string ConfigPath(const char* name) const;

  // ---- the panel registry
  void RegisterPanels();
  // The idiom around a dialog: false minimises every registered panel and dialog that is not
  // minimised already and remembers them; true restores the ones its matching false minimised
  // (pairs nest), then brings `front` to the top. A panel the user had minimised stays so.
  void ShowAllPanels(bool show, platform::Window* front = nullptr);
  // Minimises every registered panel and dialog for good (the one-panel option): no restore of
  // the idiom brings them back.
  void MinimizeAllPanels();
  // The panels following the main window: it ends the open hide as ShowAllPanels(true) does, but
  // restores every registered panel and dialog, also the ones minimised by hand.
  void RestoreAllPanels();
  void DisableAllPanels();
  void EnableAllPanels();
  // Calls f(window) for every registered panel (then dialog) that exists.
  void ForEachPanel(const std::function<void(platform::Window*)>& f, bool includeDialogs = true);
  // The modal idiom: the panels get out of the way around a dialog.
  template <class F>
  auto WithPanelsHidden(F&& dialog) {
    ShowAllPanels(false);
    struct Restore { CZelvarApp* app; ~Restore() { app->ShowAllPanels(true); } } restore{this};
    return dialog();
  }

  // ---- the model
  void SelectSewer(int index);
  void InitSewerRecord(SKLADBA_STOKY_SCHEMA& record);
  static void CreateSewerSubArrays(SKLADBA_STOKY_SCHEMA& record);
  static void FreeSewerSubArrays(SKLADBA_STOKY_SCHEMA& record);
  bool GetSelectedSewer(const SewerArray& sewers, SKLADBA_STOKY_SCHEMA& out, int& index);
  bool GetSelectedSewer(SKLADBA_STOKY_SCHEMA& out, int& index) { return GetSelectedSewer(m_sewers, out, index); }
  static bool GetSelectedSewerQuiet(const SewerArray& sewers, SKLADBA_STOKY_SCHEMA& out, int& index);
  bool GetSelectedSewerQuiet(SKLADBA_STOKY_SCHEMA& out, int& index) { return GetSelectedSewerQuiet(m_sewers, out, index); }
  static bool GetSelectedObject(const SewerArray& sewers, SKLADBA_STOKY_SCHEMA& out, int& point);
  // Stores an edited copy back at its index.
  void SetSewer(int index, const SKLADBA_STOKY_SCHEMA& record);
  bool IsPointStationFree(int pointIndex, double station);

  // Asks whether to save a modified document; Yes saves it through the main window.
  void AskSaveDocument();
  // File New that leaves the main window where it is; the panels step aside only when the
  // save question comes. False when the user kept the open project.
  bool NewDocumentKeepPanels();

  // Frees every sewer's lists and empties the model.
  void ClearModel();

  // ---- sewer tree services, adding, splitting and mirroring sewers (SewerTree.cpp, SewerEdit.cpp)
  // A junction is a pair (sewer index, point index): the point of a sewer on which other sewers
  // hang. Every walk along parent links is bounded by the number of sewers and checks every index.

  // A house connection entering a manhole (for the manhole-assembly exports).
  struct SKLADBA_ZAVISLE_PRIPOJKY {
    double inflowLevel = 0.0;
    int32_t dn = 0;
    double angle = 0.0;            // degrees
    char16_t material[160] = {};   // left empty
    double slope = 0.0;            // left 0
  };
  using ManholeDependencyLists = std::vector<CArray<SKLADBA_ZAVISLOST>>;

  // The parent links of a sewer. An index outside the array shows "Chyba ve schematu 1" and
  // gives false; the root (-1) and a damaged link (a parent that is not a sewer of the array or a
  // point it does not have) give false quietly. The outputs are the record's values whenever the
  // index is valid.
  static bool GetParentLinks(const SewerArray& sewers, int sewer, int& parentSewer, int& parentPoint);
  static bool FindSewerByParent(const SewerArray& sewers, int parentSewer, int parentPoint, int& found);
  static bool FindNextSewerByParent(const SewerArray& sewers, int parentSewer, int parentPoint, int after, int& found);
  static bool FindPrevSewerByParent(const SewerArray& sewers, int parentSewer, int parentPoint, int before, int& found);
  static bool FindPrevSewerOnSameSide(const SewerArray& sewers, int parentSewer, int parentPoint, int before,
                                      char16_t side, int& found);
  static bool CollectChildSewers(const SewerArray& sewers, int parentSewer, int parentPoint, std::vector<int>& out);
  static bool CollectChildSewersOnSide(const SewerArray& sewers, int parentSewer, int parentPoint,
                                       std::vector<int>& out, char16_t side);
  static void CollectSewersAtPoint(const SewerArray& sewers, int parentSewer, int parentPoint, std::vector<int>& out);
  // Whether the sewer hangs on the junction directly or further down; side 0 any, 'L' or 'P':
  // the branch that leaves the junction must join from that side.
  static bool HangsBelowJunction(const SewerArray& sewers, int sewer, int junctionSewer, int junctionPoint,
                                 char16_t side = 0);
  static int CollectSewersBelowJunction(const SewerArray& sewers, int junctionSewer, int junctionPoint,
                                        std::vector<int>& out, char16_t side = 0);
  platform::Window* GetActiveDrawingView() const;

  // The points that are one physical manhole: point p of sewer s first (or the parent's point
  // when p is the first point of a joined sewer), then the first points of the sewers joined there.
  static void CollectSewersAtManhole(const SewerArray& sewers, int point, int sewer, CArray<SKLADBA_ZAVISLOST>& out);
  static void BuildManholeDependencyLists(const SewerArray& sewers, ManholeDependencyLists& out, int sewer);
  static void FreeManholeDependencyLists(ManholeDependencyLists& lists);
  // The house connections entering point p of sewer s (the list is emptied first).
  void CollectManholeConnections(int point, int sewer, CArray<SKLADBA_ZAVISLE_PRIPOJKY>& out);

  // Removes a sewer and its lists; parent indexes above it move down by one. Sewers still hanging
  // on it are not moved onto another sewer: they lose their parent (links -1, -1). False for an
  // invalid index.
  static bool RemoveSewer(SewerArray& sewers, int index);
  // The branch of a sewer: every other sewer that hangs below one of its points from `firstPoint`
  // on, directly or further down, in ascending index.
  static void CollectBranch(const SewerArray& sewers, int sewer, std::vector<int>& out, int firstPoint = 0);
  // Removes a sewer (not the root) of the model together with the branch below its own points,
  // and selects its parent (sewer 0 when it had no valid parent). The sewers joined at its first
  // point, the parent's manhole where it joins, stay and hang on that manhole of the parent.
  // False, with the model unchanged, for the root or an invalid index.
  bool DeleteSewerBranch(int sewer);
  // Removes a sewer (not the root) of the model and selects its parent (sewer 0 when it had no
  // valid parent). False, with the model unchanged, for the root or an invalid index.
  bool DeleteSewerSelectParent(int index);
  // Removes the selected point of the selected sewer; only the links into that sewer behind the
  // point move down. False, with nothing changed, when there is nothing to remove or a sewer still
  // hangs on the point.
  bool DeleteSelectedObject(SewerArray& sewers);
  // After a point of sewer s moved in its sorted list from index o to n: the sewers hanging on s
  // follow their points.
  void FixChildLinksAfterMove(int oldIndex, int newIndex, int sewer);
  // One step of the walk towards the outlet; the caller calls until false.
  bool StepTowardsOutlet(CArray<SKLADBA_ZDP>& walk);

  // 1 when a point may be placed at the station on the selected sewer (not beyond the junction of
  // a straight continuation); 0 with the message otherwise.
  int CheckManholeAgainstConnection(platform::Window* owner, double station);
  // Setting-out coordinates at a station from the route points (-1: the selected sewer).
  bool InterpolateRouteCoordinates(int sewer, double station, double& y, double& x, double& z);
  static bool CanMirrorSewer(const SewerArray& sewers, int sewer);
  // Turns the sewer end for end (its lists, in place). The sewers hanging on it get their points
  // mirrored and their parent points renumbered to the mirrored order.
  void MirrorSewer(SKLADBA_STOKY_SCHEMA& record);
  // The same about a given axis: every station s becomes length - s.
  void MirrorSewerAbout(SKLADBA_STOKY_SCHEMA& record, double length);

  // ---- pick lists, hydraulic warning flags, name lists (PickLists.cpp, NameLists.cpp)

  // One entry of the sewer pick list.
  struct SKLADBA_SEZNAMU_STOK {
    std::u16string name;
    std::u16string letters;
    std::u16string digits;
    int32_t number = 0;
    int32_t index = 0;
  };
  // One entry of the setting-out check list.
  struct SKLADBA_STOKY_OPRAVA_XYZ {
    char16_t kindText[40] = {};    // "šachta", "trasa" or "křížení"
    char16_t name[160] = {};
    char16_t mark[10] = {};        // "***" when it disagrees with the previous entry
    double station = 0.0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    int32_t index = 0;             // in its own list
    int32_t kind = 0;              // 0 point, 1 route point, 2 crossing
  };
  // The check entries of one sewer.
  struct SKLADBA_OPRAVA_XYZ {
    int32_t sewer = 0;
    char16_t name[160] = {};
    CArray<SKLADBA_STOKY_OPRAVA_XYZ> entries;
  };

  // The sewers in their natural order: letters of the name, then the number in it, then index.
  std::vector<SKLADBA_SEZNAMU_STOK> SortedSewerList(bool onlyWithRoute) const;
  // Fills a list: addItem(name, sewer index) for each sewer in that order.
  void BuildSewerList(const std::function<void(const std::string& name, int sewer)>& addItem,
                      bool onlyWithRoute) const;
  void BuildXyzCheckList(CArray<SKLADBA_OPRAVA_XYZ>& groups) const;
  static void MarkXyzMismatches(CArray<SKLADBA_STOKY_OPRAVA_XYZ>& entries);
  static bool HasNoXyzMismatch(const CArray<SKLADBA_OPRAVA_XYZ>& groups);

  // The three hydraulic warnings of a sewer (all cleared first).
  void CheckSewerHydraulics(const SKLADBA_STOKY_SCHEMA& record, int sewer, bool& overloaded, bool& tooFast,
                            bool& counterSlope);

  // ---- level and depth queries, level input (LevelQueries.cpp, LevelInput.cpp)
  // Every query: (sewer index, or -1 for the selected sewer; station; out value) -> success.

  // A stretch of the HTU or UT line (from a 'Z' mark to the next 'K' mark).
  struct SKLADBA_ZK_USEKU {
    double start = 0.0;
    double end = 0.0;
  };
  // The stretches of the selected sewer, rebuilt by the profile view.
  CArray<SKLADBA_ZK_USEKU> m_htuSegments;
  CArray<SKLADBA_ZK_USEKU> m_utSegments;

  // Level of line 'T', 'H' (HTU), 'U' (UT) or 'P' (pipe bottom); 0.0 after a failure.
  bool InterpolateLevel(int sewer, char16_t line, double station, double& level);
  // Where a run of queries of one terrain or grading line ('T', 'H', 'U') has got to.
  struct LineLevelScan {
    const void* route = nullptr;
    char16_t line = 0;
    double station = 0.0;  // the last station asked for
    std::size_t next = 0;  // the first route point a scan of a station not below it must look at
    bool htu = false, ut = false;  // the stretch flags before that point
  };
  // The same level, for stations asked for in rising order (of any order, as fast as one query):
  // each scan goes on from where the ones before it no longer matter.
  bool InterpolateLevel(int sewer, char16_t line, double station, double& level, LineLevelScan& scan);
  bool GetPipeInvertLevelAt(int sewer, double station, double& level);
  bool GetPipeSlopeAt(int sewer, double station, double& slopePercent);
  bool GetSectionLength(int sewer, double station, double& length);
  bool GetTrenchDepthAt(int sewer, double station, double& depth);
  bool GetPipeBottomDepthAt(int sewer, double station, double& depth);
  bool GetPipeDnAt(int sewer, double station, int& dn);
  bool GetPipeWallThicknessAt(int sewer, double station, double& metres);
  bool GetBeddingThicknessAt(int sewer, double station, double& metres);
  bool GetPipeMaterialAt(int sewer, double station, std::string& material);
  // The name of the manhole (or tank) that ends the reach holding the station.
  bool GetManholeNameAt(int sewer, double station, std::string& name);
  bool GetSleeveDnAt(int sewer, double station, int& dn);
  // The entry in force at the station (sewer index only, no -1).
  bool GetCadastreEntryAt(int sewer, double station, SKLADBA_KATASTR& entry) const;
  bool GetParcelEntryAt(int sewer, double station, SKLADBA_KATASTR& entry) const;
  bool GetSurfaceEntryAt(int sewer, double station, SKLADBA_KATASTR& entry) const;

  // A typed level relative to a line (code 0 T, 1 HTU, 2 UT, 3 pipe bottom / cover) on the
  // selected sewer: the line's level is added to the value; failures are reported.
  bool AddReferenceLevel(platform::Window* owner, double station, double& value, int lineCode);
  bool AddReferenceLevelPipe(platform::Window* owner, double station, double& value, int lineCode);
  bool ParseManholeLevelInput(platform::Window* owner, double station, double& value, int lineCode);

  // Normalises a typed level in place: "280.300", "U-1.800", or with "=" an interpolated altitude.
  void ParseDimensionInput(double station, std::string& text, int lineRadio);
  // The altitude of a stored level text at a station of a sewer. A floating level whose line
  // cannot be interpolated there is a failure.
  bool ParseLevelInput(double station, std::u16string_view text, int sewer, double& altitude);
  bool ParseLevelInput(double station, std::string_view utf8, int sewer, double& altitude);
  template <std::size_t N>
  bool ParseLevelInput(double station, const char16_t (&text)[N], int sewer, double& altitude) {
    std::size_t length = 0;  // up to the terminating zero, never past the array
    while (length < N && text[length] != 0) ++length;
    return ParseLevelInput(station, std::u16string_view(text, length), sewer, altitude);
  }
  // Fills EapStrArray with the 21 tank fields of a point of the selected sewer.
  void PackTankForDialog(int point);

  // ---- project file, undo and refresh, catalogues
  // Reads (loading archive) or writes (storing archive) the fourteen lists of one sewer in
  // their fixed order, each as its count and its raw records. False when the data end early.
  static bool SerializeSewerSubArrays(SKLADBA_STOKY_SCHEMA& record, class CArchive& ar);
  // Sets the caption of every open panel frame (and of the project-heading and measuring
  // dialogs) anew with the selected sewer's name.
  void UpdatePanelCaptions();

  // ---- main frame and panel framework: in-place editors, list control, panel helpers
  // The panel slot of a PanelSlot value.
  platform::Window*& PanelSlotRef(int slot);

  // The four in-place editors, created on first use (or by CreateInPlaceEditors) through
  // m_createEditor, which the windows install. Each Show... sends the editor UWM_EDITOR_SHOW
  // over the cell of the exchange members.
  platform::Window* m_pEditAtPlace = nullptr;
  platform::Window* m_pComboDdAtPlace = nullptr;
  platform::Window* m_pComboDlAtPlace = nullptr;
  platform::Window* m_pSpecAtPlace = nullptr;
  std::function<platform::Window*(int editorKind)> m_createEditor;
  platform::Window* ShowEditAtPlace();
  platform::Window* ShowComboDdAtPlace();
  platform::Window* ShowComboDlAtPlace();
  platform::Window* ShowSpecAtPlace();
  platform::Window* ShowInPlaceEditor(int editorKind);
  void CreateInPlaceEditors();

  // The detail dialogs behind the "..." button, by cell kind (m_editKind); each subsystem
  // installs the runner of its dialog. A kind without one opens nothing.
  std::map<int, CellDetailRunner> m_cellDetailDialogs;
  // Kind 11: asks the site-plan program for an angle (true when the request went out).
  std::function<bool()> m_askSitePlanAngle;

  // The site-plan program (Darsen 8), an outside program: its main window, found running or
  // started from m_sitePlanExe and waited for (10 looks, 200 ms apart through m_sitePlanWait);
  // none after the message "Program Darsen 8 se nespustil." (started, no window) or "Program
  // Darsen 8 nenastartoval." (not started, or no display to start it on). Finding its window
  // (a started one by its class alone) and starting it go through the hooks, installed where
  // the program can reach it (and by tests); without them it is not reachable.
  platform::Window* StartSitePlanProgram();
  std::function<platform::Window*()> m_findSitePlanWindow;
  std::function<platform::Window*()> m_findStartedSitePlanWindow;
  std::function<bool(const std::string& exe, const std::string& folder)> m_startSitePlanProcess;
  std::function<void(int milliseconds)> m_sitePlanWait;
  // Asks the site-plan program for a direction angle; its answer goes to `requester` later
  // (UWM_SITEPLAN_ANGLE_READY). Nothing waits for it. False when the program is not reachable.
  bool AskSitePlanAngle(platform::Window* requester);
  bool HasCellDetailDialog(int kind) const;
  // Runs the detail dialog of the edited cell; the cell's text in and out. True when a dialog
  // ran (the editor then takes the text again).
  bool OpenCellDetailDialog(platform::Window* editor, std::string& cellText);

  // The replies of the site-plan program: the 256-byte shared block is read through
  // m_readSitePlanBlock (by its name), judged and converted (app/SitePlan.h) and handed on to the
  // requester; a block that is refused gives its message instead.
  std::function<platform::SharedBlockRead(const std::string& name)> m_readSitePlanBlock;
  std::optional<std::string> ReadSitePlanBlock(const std::string& name);
  void OnSitePlanAngleReady();
  void OnSitePlanPointReady();

  // The sewer combos of the ribbons.
  CRibbonBar* m_pMainRibbon = nullptr;
  CRibbonBar* m_pSchemeRibbon = nullptr;
  void FillSewerCombos();
  void FillSewerCombo(CComboBox& combo);

  // Window placement: the screen as the windows report it.
  std::function<ScreenGeometry()> m_screenGeometry;
  bool PlacePanelFrame(RECT& rect);
  // Where a panel without a stored rectangle opens first: the main window's left edge below its
  // ribbon (screen pixels; false while there is no main window), so that it hides none of the
  // commands that open the other panels.
  std::function<bool(int& left, int& top)> m_firstPanelOrigin;
  // A panel's first rectangle: moved, keeping its size, to that place, then into the work area.
  void PlaceNewPanelFrame(RECT& rect);

  // Commands the application handles (each subsystem adds its own); the main window asks the
  // profile view, then itself, then these.
  platform::CommandMap m_commands;
  // The recent-file list; opening one of them goes through m_openDocumentFile (the document's
  // open; false when it failed).
  RecentFileList m_recentFiles;
  std::function<bool(const std::string& path)> m_openDocumentFile;
  void AddToRecentFileList(const std::string& path);
  void OnFileMruFile(int index);

  // ---- settings sheets, project heading, exclusive use, update (SettingsSheets.cpp,
  // ProjectHeading.cpp, Exclusivity.cpp, UpdateManager.cpp)
  // Runs a settings sheet modally (installed by the windows): IDOK or IDCANCEL.
  std::function<int(class CSettingsSheet&)> m_runSettingsSheet;
  // The project folder was chosen anew: the next open dialog starts there.
  std::function<void()> m_projectFolderChanged;
  // "Parametry výkresu" and "Parametry programu".
  void OnParamVykresu();
  void OnParamProgramu();
  // Exclusive use of the open project file: its write permissions are the lock. On and Off
  // switch the option's effect on the open file (false with the message when that fails).
  bool ExclusivityOn();
  bool ExclusivityOff();
  // After every save (also a failed one): the file the document now names is locked again.
  void ReapplyExclusivity();
  // The file locked again when this instance holds it, else taken when nobody holds it.
  void HoldFileIfFree(const std::string& path);
  // Lets the open project file go before this instance saves it under another name (the lock
  // flag stays; the saved file is locked afterwards).
  void ReleaseExclusivityForSave();
  // "Nouzové odebrání exkluzivity".
  void EmergencyExclusivity();
  // "Aktualizace": with Shift the build stamp file is written (and nothing more unless Ctrl is
  // held too); with Ctrl an update is offered even when the published build is not newer.
  void OnAktualizace(bool shift, bool ctrl);
  // The update dialog; at start quiet (no message when nothing newer is published). Nothing
  // happens without an update service, except the message in verbose mode.
  void RunUpdateCheck(bool force, bool verbose);
  // Runs the update dialog modally (installed by the windows).
  std::function<void(bool force, bool verbose)> m_runUpdateDialog;

  // ---- profile view services
  // (declared below by the profile view)
  double m_zoom = 1.0;                             // magnification of the profile view, 1.0 to 12.0
  bool m_keyboardCz = true;                        // "Klávesnice Cz" / "Klávesnice Us"
  class CZelvarView* m_pProfileView = nullptr;     // the profile view's logic (m_pView as its own type)
  // Loads the drawing library from the program folder and binds its functions.
  void BindDwgLibrary();

  // ---- the network scheme (scheme/)
  // Lays the model out on the scheme's grid: grid positions and boxes of the sewers, cells and
  // squares of the objects (in the vertical orientation after the tree repair, which may remove
  // sewers); its messages are shown when it is done.
  void LayoutScheme();
  // The six spacings W, H, W/2, H/2, W/4, H/4 of the last layout.
  double m_schemeSpacing[6] = {32.0, 32.0, 16.0, 16.0, 8.0, 8.0};
  // The exchange between the scheme view and its two name dialogs.
  std::string m_schemeName;
  char16_t m_pSchemeSide = 0;            // 0, 'L' or 'P'
  int32_t m_pSchemeObjectType = 0;       // 0 manhole, 1 tank, 2 house connection
  double m_schemeStation = 0.0;
  // A layout is showing its message boxes: a layout asked for meanwhile (a timer) does nothing.
  bool m_schemeLayoutRunning = false;
};

extern CZelvarApp theApp;

// The shared string array of the row dialogs, combo editors and site-plan fields.
extern std::vector<std::string> EapStrArray;

// "," to "." before a number is converted.
std::string CommaToPoint(const std::string& text);
