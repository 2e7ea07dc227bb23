// CZelvarView: the profile view's logic. It computes the longitudinal profile of one sewer into
// its working arrays (RebuildProfile) and draws them through its drawing device (DrawProfile),
// on the screen (a ScreenDevice) or into the drawing library (no device). It also holds the
// view's commands, what its timers do, its scroll sizes and the DWG exports. The window that
// shows it (profile/gui/ProfileViewWidget) owns the timers, the scroll bars and the painting
// and stays thin; it talks to the logic through ProfileViewHost.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/CommandIds.h"
#include "app/Model.h"
#include "platform/Commands.h"
#include "platform/Window.h"
#include "profile/DwgLibrary.h"
#include "profile/Entity.h"
#include "profile/ProfileRecords.h"
#include "profile/ShownElements.h"

// Timers of the view: identifier, period, repeating.
struct ProfileTimer {
  int id;
  int milliseconds;
  bool repeating;
};
constexpr ProfileTimer kTimerAutosave{0, 60000, true};
constexpr ProfileTimer kTimerScrollSizes{1, 20, false};
constexpr ProfileTimer kTimerSharedManholes{2, 1000, true};
constexpr ProfileTimer kTimerUpdateCheck{3, 200, false};
constexpr ProfileTimer kTimerTitle{5, 200, true};
constexpr ProfileTimer kTimerSelectRows{6, 800, false};
constexpr ProfileTimer kTimerStatus{7, 500, false};
constexpr ProfileTimer kTimerPlacement{8, 100, false};
constexpr ProfileTimer kTimerEditors{9, 200, false};

class CZelvarDoc;
class CDwgVse;
class CMereni;

// The view's mouse cursors.
enum class ProfileCursor { Arrow, ZoomWindow, Pan, StationLabel, MeasurePick };

// A rectangle of pixels (client or device), right and bottom exclusive.
struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const PixelRect&) const = default;
};

// A point picked for the measuring tool: its device pixels (client point + scroll position),
// its place on paper (mm) and the station and level it stands for.
struct SKLADBA_BODU_MERENI {
  int32_t x = 0, y = 0;
  double paperX = 0.0, paperY = 0.0;
  double station = 0.0, level = 0.0;
};

// One manhole-bottom spinner: the drawn manhole it stands beside (its control id is 1224 + that
// index), the level it steps, its place in client pixels, and the sewer, point and station it
// was made for (a step checks that the point is still there).
struct SKLADBA_SPINNERU {
  int id = 0;
  int side = 1;                  // 1 outflow level, 0 inflow level
  PixelRect rect;
  int sewer = -1;
  int point = -1;
  double station = 0.0;
};
constexpr int kSpinnerFirstId = 1224;

// The spinners are shown (a copy for the main window's commands).
extern bool g_spinnerMode;

// What the logic asks of the window that shows it.
class ProfileViewHost {
 public:
  virtual ~ProfileViewHost() = default;
  // The client area in pixels; false while there is no window.
  virtual bool GetClientSize(int& width, int& height) = 0;
  virtual void Invalidate() = 0;
  virtual void SetScrollSizes(int width, int height) = 0;
  virtual void GetScrollPosition(int& x, int& y) = 0;
  virtual void ScrollTo(int x, int y) = 0;
  virtual void SetTimer(const ProfileTimer& timer) = 0;
  virtual void KillTimer(int id) = 0;
  virtual void SetWaitCursor(bool on) = 0;
  // Runs the dialog "Výkresy všech stok (dwg)" modally; true on OK.
  virtual bool RunDwgVseDialog(CDwgVse& dialog) = 0;
  // The mouse: the cursor over the view, the rubber band of the window zoom (client pixels).
  virtual void SetCursorShape(ProfileCursor) {}
  virtual void ShowZoomBand(const PixelRect&, bool /*visible*/) {}
  // The manhole-bottom spinners as they are to stand now (an empty list: none).
  virtual void ShowSpinners(const std::vector<SKLADBA_SPINNERU>&) {}
};

// What the view asks of the main window: the first pane of its status bar and its title.
class ProfileFrameServices {
 public:
  virtual ~ProfileFrameServices() = default;
  // A hydraulic warning: shown on a red pane, held at least 500 ms (by a timer: the window
  // never stops answering) before a following "Připraven" replaces it.
  virtual void ShowStatusWarning(const std::string& text) = 0;
  // "Připraven" on the pane's normal background.
  virtual void ShowStatusReady(const std::string& text) = 0;
  virtual std::string WindowTitle() = 0;
  virtual void SetWindowTitle(const std::string& title) = 0;
};

// Services of other parts of the program the view calls when they are present.
struct ProfileViewHooks {
  std::function<void()> save;                   // the view's Save command (autosave)
  std::function<void()> syncSharedManholes;     // once a second while the option is on (default: the view's own)
  std::function<void()> updateCheck;            // the update dialog at start
  std::function<void()> placeMainWindow;        // main window moved to its (placed) rectangle
  std::function<void()> showMainWindow;         // main window shown at its stored rectangle
  std::function<void()> createEditors;          // the in-place editors (default: the application's)
  std::function<void()> measureMaximisedFrame;  // frame overhang and taskbar at start
  std::function<void()> startConsistencyCheck;  // after a rebuild (the check runs once at a time)
  std::function<void()> newDocument;            // no sewer selected at the first update
  // A data panel opened (or restored and brought to the top) by its registry slot; its window
  // or null when the program has no such panel.
  std::function<platform::Window*(int slot)> openPanel;
  // The dialog of a parallel run at one of its rows (run index, row index), modal.
  std::function<void(int run, int row)> runParallelRunDialog;
  // The log window of the automatic adjustments, created or restored; null when there is none.
  std::function<platform::Window*()> openAgentLog;
};

class CZelvarView : public platform::Window, public platform::CommandTarget {
 public:
  CZelvarView();
  ~CZelvarView() override;

  void SetHost(ProfileViewHost* host);
  void SetFrameServices(ProfileFrameServices* frame) { m_frame = frame; }
  ProfileViewHooks hooks;

  // ---- window lifecycle
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
  void OnInitialUpdate();
  void OnDraw(ScreenDevice* dc);
  void OnTimer(int id);
  void OnSize();
  void OnDestroy();
  // Scroll thumb dragged (true) / released (false): the fixed legend hides while dragging.
  void OnThumbTrack(bool tracking);

  // ---- commands (the main window asks the view first)
  // Runs one of the view's commands; false when the command is not the view's.
  bool OnCommand(platform::CommandId id) override;
  // The state of a command's buttons; false when the command is not the view's.
  bool OnUpdateCommand(platform::CmdUI& ui) override;
  void OnZoom(double zoom);
  void OnViewLupa();
  void OnViewPosun();
  void OnViewRegen();
  void OnCheckPevnaLegenda();
  void OnCheckOchrannaPasma();
  void OnCheckKlavesnice();
  void OnButtonOdskokRoviny();
  void OnButtonRozptylLinii();
  void OnComboSeznamStok(int sewerIndex);
  void OnDwg();
  void OnDwgVse();

  // Ctrl+F12 / Ctrl+F11: the next or previous sewer of the ribbon's combo, wrapping round.
  void StepSewer(int step);

  // ---- mouse, keys and measuring picks (client pixels of the view)
  void OnMouseMove(int x, int y);
  void OnLButtonDown(int x, int y);
  void OnLButtonUp(int x, int y);
  void OnLButtonDblClk(int x, int y);
  void OnMButtonDown(int x, int y);
  void OnMButtonUp();
  // A wheel turn at a client point (delta in eighths of a degree, 120 a notch): zoom about it.
  bool OnMouseWheel(int delta, int x, int y);
  // Esc: window zoom, panning and the measuring picks end.
  void OnEscape();
  void OnMeasurePickFirst();
  void OnMeasurePickSecond();
  void OnMeasureEnd();
  // The stationing label under a paper point.
  bool HitTestStation(double x, double y, int& index) const;
  // A device point (client point + scroll position) on paper and in the profile.
  SKLADBA_BODU_MERENI DeviceToProfilePoint(int deviceX, int deviceY);
  // A station and level on paper and in device pixels.
  SKLADBA_BODU_MERENI ProfileToDevicePoint(double station, double level);
  // The picked point moves onto the first snap point whose square holds it; false when none.
  bool SnapPick(SKLADBA_BODU_MERENI& point);
  void DrawPickMarker(ScreenDevice* dc, const SKLADBA_BODU_MERENI& point);
  void DrawSnapSquares(ScreenDevice* dc);
  // The cursor the mouse should show at a client point.
  ProfileCursor CursorAt(int x, int y);
  // The station a click selects in the panels: the label's station to the nearest centimetre.
  static double ClickStation(double labelStation);

  // ---- manhole-bottom spinners
  void OnCheckPosunDna();
  void CreateBottomSpinners();
  void DestroyBottomSpinners();
  void PlaceBottomSpinners();
  // Destroyed and made again for the profile as it is now (when the mode is on).
  void ResetBottomSpinners();
  // One step of a spinner (its index in m_spinners) up (delta > 0) or down.
  void StepManholeBottom(int spinner, int delta);
  std::vector<SKLADBA_SPINNERU> m_spinners;
  // The run of spinner steps that the newest undo step holds: the document and its undo serial
  // after the last step, and the spinner's sewer, point and side.
  struct SpinnerRun {
    const CZelvarDoc* doc = nullptr;
    std::uint64_t serial = 0;
    int sewer = -1, point = -1, side = -1;
    bool operator==(const SpinnerRun&) const = default;
  };
  SpinnerRun m_spinnerRun;

  // ---- shared-manhole synchronisation (timer 2)
  void SyncSharedManholes();
  // What the junction checks of the last run found (not logged again while it holds).
  std::vector<std::string> m_reportedFindings;

  // ---- the window's title: the project's file name, the program, the selected sewer
  void UpdateTitle();
  // A project was made new or opened: the view starts over as at its first update.
  void OnDocumentChanged();

  // ---- project-file commands (New, Open, Save also as the autosave, Save As)
  void OnFileNew();
  void OnFileOpen();
  void OnFileSave();
  void OnFileSaveAs();
  // Initial name of the open dialog: "*.zvr5" in the folder last opened from.
  std::string m_openPattern;
  bool OnUpdateDwg() const;
  bool OnUpdateDwgVse() const;
  bool IsFixedLegendChecked() const;
  bool IsProtectionZonesChecked() const;

  std::intptr_t OnViewRebuild(std::intptr_t sewer, std::intptr_t second);
  void OnShowStation();
  void UpdateScrollSizes();
  double ComputeLegendWidth() const;

  // ---- the rebuild and the drawing
  int RebuildProfile(int index);
  void DrawProfile(ScreenDevice* dc, bool begin, bool end, bool legend, bool extra);

  // Extent, scales, datum planes.
  bool ComputeExtent(const SKLADBA_STOKY_SCHEMA& sewer, double& first, double& last) const;
  void BuildGradingStretches(const SKLADBA_STOKY_SCHEMA& sewer);
  void BuildDatumPlanesOnTerrain(const SKLADBA_STOKY_SCHEMA& sewer);
  void BuildDatumPlanesOnHtu(const SKLADBA_STOKY_SCHEMA& sewer);
  void BuildDatumPlanesOnUt(const SKLADBA_STOKY_SCHEMA& sewer);
  bool FindDatumPlane(double station, double& left, double& right) const;

  // Hydraulics.
  static double ComputePartFullFlow(double ratio);
  // Full-bore velocity (m/s) of a pipe of bore D (m), slope S (per cent), roughness k (mm);
  // 0 when the values give no meaningful result.
  static double FullBoreVelocity(double slopePercent, double diameter, double roughness);
  void ComputeHydraulics(SKLADBA_STOKY_SCHEMA& sewer, int index);
  void ShowSewerWarnings();
  // The status text of the selected sewer; empty when nothing applies.
  static std::string SewerWarningText(const SKLADBA_STOKY_SCHEMA& sewer, int index);

  // Bands.
  void BuildStretchBand(SKLADBA_RADKU_TABULKY& band, int slot, double x0, double& y, int index);
  void BuildStationBand(SKLADBA_RADKU_TABULKY& band, int slot, double x0, double& y, int index);
  bool TextOverflowsCell(const SKLADBA_RADKU_TABULKY& band, std::size_t i) const;
  void FitBandTexts(SKLADBA_RADKU_TABULKY& band);
  // The marked cells' footnotes numbered, then the texts fitted to their cells.
  void FinishBand(SKLADBA_RADKU_TABULKY& band);

  // Hectometre row, stationing labels, datum-plane labels.
  void BuildHectometreRow(double x0, double& y);
  void BuildStationLabels(double x0, double yb, const SKLADBA_STOKY_SCHEMA& sewer);
  void PlaceDatumPlaneTexts(double x0, double base);

  // Lines, level texts, legend.
  void BuildTerrainLine(double x0, double y0, int index);
  void BuildHtuLine(double x0, double y0, int index);
  void BuildUtLine(double x0, double y0, int index);
  void BuildLevelTexts(double x0, double base, double yb, int index);
  void BuildLegend(const DrawingParams& drawing, double& bottom, double yb);
  void BuildLineTypeLegend(const SKLADBA_STOKY_SCHEMA& sewer, double y);

  // Element families.
  void BuildManholeLabels(const SKLADBA_STOKY_SCHEMA& sewer, double x0, double y, double& blockHeight);
  void BuildManholes(const SKLADBA_STOKY_SCHEMA& sewer, int index, double x0, double y0);
  void BuildPipes(const SKLADBA_STOKY_SCHEMA& sewer, int index, double x0, double y0);
  void BuildSleeves(const SKLADBA_STOKY_SCHEMA& sewer, int index, double x0, double y0);
  void BuildProtectionZones(const SKLADBA_STOKY_SCHEMA& sewer, int index, double x0, double y0);
  std::vector<double> CollectLevelStations(const CArray<SKLADBA_SACHTA>& points, double from, double to) const;
  // Tanks and house connections, built in the manholes' pass over the points.
  void BuildTank(int index, const SKLADBA_SACHTA& point, double x0, double y0);
  void BuildConnection(const SKLADBA_STOKY_SCHEMA& sewer, int index, std::size_t pointIndex, double x0, double y0);
  // Objects, crossings and sleeves above the terrain; topLimit is the lower edge of the station bands.
  void BuildObjects(const SKLADBA_STOKY_SCHEMA& sewer, int index, double x0, double y0, double topLimit);
  static void SortObjects(CArray<_SKLADBA_OBJEKTY_>& objects);
  // Fills the points and text places of a mark whose texts are set; kinds outside 0..7 leave it.
  void BuildLeaderLabel(SKLADBA_VP& mark, int kind, double x, double y) const;
  // A height dimension of kind 0..3 standing on (x, y), `height` mm high.
  void BuildDimensionFigure(DimensionFigure& figure, int kind, double x, double y, int height) const;
  // Routing sketches below the manhole labels (labelStart: the lower edge of the station bands).
  void BuildManholeRouting(const SKLADBA_STOKY_SCHEMA& sewer, int index, double x0, double labelStart,
                           double labelBlockHeight);
  void BuildConnectionRouting(const SKLADBA_STOKY_SCHEMA& sewer, double x0, double labelStart,
                              double labelBlockHeight);
  void BuildParallelRuns(const SKLADBA_STOKY_SCHEMA& sewer, double x0, double y0);
  void BuildHorizontalDimensions(const SKLADBA_STOKY_SCHEMA& sewer, double x0);
  void BuildVerticalDimensions(const SKLADBA_STOKY_SCHEMA& sewer, double x0, double y0);
  void BuildFreeLabels(const SKLADBA_STOKY_SCHEMA& sewer, int index, double x0, double y0);
  void BuildSurfaceReinstatement(const SKLADBA_STOKY_SCHEMA& sewer, int index, double x0, double y0);
  static void BuildHatchLines(SKLADBA_ZP_POVRCH_PRAC& stretch);
  void BuildJunctionEllipses(const SKLADBA_STOKY_SCHEMA& sewer, int index, double x0, double y0);
  void BuildSumpDimensions(const SKLADBA_STOKY_SCHEMA& sewer, int index, double x0, double y0);
  void BuildInflowDimensions(const SKLADBA_STOKY_SCHEMA& sewer, int index, double x0, double y0);
  void BuildConnectionLevelDimensions(const SKLADBA_STOKY_SCHEMA& sewer, int index, double x0, double y0);

  // Tables beside the profile.
  void LayoutExplanationTable(double& x, double& y, double& tableCursor);
  void LayoutCrossingTable(double& x, double& y, double& tableCursor);

  // Drawing of each family.
  void DrawBand(ScreenDevice* dc, SKLADBA_RADKU_TABULKY& band);
  void DrawHectometresAndDatumLines(ScreenDevice* dc);
  void DrawStationLabels(ScreenDevice* dc);
  void DrawLevelTexts(ScreenDevice* dc);
  void DrawDatumPlaneTexts(ScreenDevice* dc);
  void DrawTerrainLine(ScreenDevice* dc);
  void DrawHtuLine(ScreenDevice* dc);
  void DrawUtLine(ScreenDevice* dc);
  void DrawLegend(ScreenDevice* dc);
  void DrawLineTypeLegend(ScreenDevice* dc);
  void DrawManholes(ScreenDevice* dc);
  void DrawPipes(ScreenDevice* dc);
  void DrawManholeLabels(ScreenDevice* dc);
  void DrawSleeves(ScreenDevice* dc);
  void DrawTanks(ScreenDevice* dc);
  void DrawConnections(ScreenDevice* dc);
  void DrawObjects(ScreenDevice* dc);
  void DrawLeaderLabel(ScreenDevice* dc, SKLADBA_VP& mark, int lineLayer, int textLayer);
  void DrawManholeRouting(ScreenDevice* dc);
  void DrawConnectionRouting(ScreenDevice* dc);
  void DrawParallelRuns(ScreenDevice* dc);
  void DrawHorizontalDimensions(ScreenDevice* dc);
  void DrawVerticalDimensions(ScreenDevice* dc);
  void DrawFreeLabels(ScreenDevice* dc);
  void DrawHeading(ScreenDevice* dc, bool begin, bool legend);
  void DrawSurfaceReinstatement(ScreenDevice* dc);
  void DrawJunctionEllipses(ScreenDevice* dc);
  void DrawSumpDimensions(ScreenDevice* dc);
  void DrawInflowDimensions(ScreenDevice* dc);
  void DrawConnectionLevelDimensions(ScreenDevice* dc);
  void DrawExplanationTable(ScreenDevice* dc);
  void DrawCrossingTable(ScreenDevice* dc);
  void DrawFixedLegendTitles(ScreenDevice* dc);
  void DrawProtectionZones(ScreenDevice* dc);

  // ---- DWG export of profiles
  void ExportDwgSeparateFiles();
  void ExportDwgOneFile();
  // The file name part of one sewer of the export into separate files (question marks and
  // double quotes removed, the characters a file name cannot hold replaced by '_').
  static std::string CleanDwgFileName(const std::string& sewerName);

  // ---- members shared with the other parts of the view
  bool m_firstUpdate = true;
  int m_zoomWindowMode = 0;
  int m_panMode = 0;
  int m_scrollSize[2] = {0, 0};
  double m_tablesWidth = 0.0;
  bool m_fileDialogOpen = false;
  int m_autosaveTicks = 0;
  std::string m_lastDwgPath;
  std::string m_lastDwgAllPath;
  bool m_bottomShiftMode = false;
  bool m_shiftDown = false;
  bool m_ctrlDown = false;
  bool m_keepExtent = false;
  bool m_dblClickPending = false;
  int m_hatchBlockCount = 0;
  double m_labelBlockHeight = 0.0;
  CEntity m_entity;
  // The device boxes of the elements, for repaints that draw only what the window shows.
  ShownElements m_shown;
  bool m_drawingBegun = false;
  bool m_drawingEnded = false;
  bool m_fixedLegendShown = false;
  bool m_protectionZonesShown = false;
  std::vector<platform::Window*> m_openedPanels;
  std::vector<SKLADBA_DWG_VSE> m_dwgChoice;
  int m_pickState1 = 0;
  int m_pickState2 = 0;
  SKLADBA_BODU_MERENI m_measureFirst;
  SKLADBA_BODU_MERENI m_measureSecond;
  // Window zoom: the band and its first corner; panning: the anchor (client pixels).
  PixelRect m_zoomRect;
  PixelRect m_zoomRectPrev;
  bool m_zoomRectVisible = false;
  int m_zoomCorner[2] = {0, 0};
  int m_panAnchor[2] = {0, 0};

  // ---- the working data of the profile
  double m_xMin = 0.0, m_xMax = 0.0;
  double m_kx = 1.0, m_ky = 1.0;
  double m_xOrigin = 80.0;
  double m_tableRight = 0.0;
  double m_yCursor = 0.0;
  double m_charWidth = 0.0;
  SewerHeading m_heading{};
  SideCaption m_sideCaption;
  double m_tableCursor = 0.0;

  SKLADBA_RADKU_TABULKY m_bandFlow;        // slot 8
  SKLADBA_RADKU_TABULKY m_bandCapacity;    // slot 7
  SKLADBA_RADKU_TABULKY m_bandBedding;     // slot 6
  SKLADBA_RADKU_TABULKY m_bandSlope;       // slot 5
  SKLADBA_RADKU_TABULKY m_bandPipe;        // slot 4
  SKLADBA_RADKU_TABULKY m_bandCadastre;    // slot 0
  SKLADBA_RADKU_TABULKY m_bandParcels;     // slot 1
  SKLADBA_RADKU_TABULKY m_bandSurfaces;    // slot 2
  SKLADBA_RADKU_TABULKY m_bandDistances;   // slot 3
  SKLADBA_RADKU_TABULKY& Band(int slot);

  std::vector<std::string> m_footnotes;
  CArray<SKLADBA_TAB_KR> m_crossingRows;
  CArray<SKLADBA_ROVINY> m_datumPlanes;
  CArray<double> m_datumStepStations;
  CArray<SKLADBA_HEKTOMETRU> m_hectometres;
  CArray<SKLADBA_USECKY> m_hectometreLine;
  CArray<SKLADBA_STANICENI> m_stationLabels;
  CArray<SKLADBA_KOTY> m_levelTexts;
  CArray<SKLADBA_USECKY> m_terrainLine;
  CArray<SKLADBA_USECKY> m_htuLine;
  CArray<SKLADBA_USECKY> m_utLine;
  CArray<SKLADBA_LEGENDY> m_legend;
  CArray<SKLADBA_LEGENDY_TYPU_CAR> m_lineTypeLegend;
  CArray<_SKLADBA_SACHTY_> m_manholes;
  CArray<SKLADBA_POTRUBI> m_pipes;
  CArray<SKLADBA_POTRUBI> m_sleeves;
  CArray<SKLADBA_OCHR_PASMO> m_protectionZones;
  CArray<SKLADBA_TABULKY_VYSVETLIVEK> m_explanationRows;
  CArray<_SKLADBA_OZNACENI_SACHTY_> m_manholeLabels;
  CArray<SKLADBA_DBL_RECT> m_labelRects;
  CArray<_SKLADBA_NADRZE_> m_tanks;
  CArray<_SKLADBA_PRIPOJKY_> m_connections;
  CArray<_SKLADBA_OBJEKTY_> m_objects;
  CArray<SKLADBA_DBL_RECT> m_occupiedRects;
  CArray<SKLADBA_SMEROVE_VEDENI_SACHET> m_manholeRouting;
  CArray<SKLADBA_SMEROVE_VEDENI_PRIPOJEK> m_connectionRouting;
  CArray<SKLADBA_SOUBEHU_VIEW> m_parallelRuns;
  CArray<SKLADBA_KOTY_V_VIEW> m_horizontalDims;
  CArray<SKLADBA_KOTY_S_VIEW> m_verticalDims;
  CArray<SKLADBA_VOLNEHO_POPISU> m_freeLabels;
  CArray<SKLADBA_ZP_POVRCH_PRAC> m_reinstatement;
  CArray<SKLADBA_ELIPSY> m_ellipses;
  // Sump, inflow and cover level marks, in this order.
  CArray<SKLADBA_KOTY_KALOJEMU> m_sludgePitDims[3];

  // The sewer's drawing block of the last rebuild (scales, switches).
  DrawingParams m_drawing{};

 private:
  bool TakeSewer(int index, SKLADBA_STOKY_SCHEMA& out, bool quiet) const;
  void BuildDatumPlanes(const std::vector<std::pair<double, double>>& points, const DrawingParams& drawing);
  void BuildLevelLine(CArray<SKLADBA_USECKY>& out, char line, double x0, double y0, int index);
  void DrawSegments(ScreenDevice* dc, const CArray<SKLADBA_USECKY>& segments, int layer);
  // Draws every element of a working array by drawOne(element); a repaint only those it shows.
  template <class Array, class DrawOne>
  void DrawEach(ScreenDevice* dc, Array& elements, DrawOne&& drawOne) {
    m_shown.Draw(m_entity, dc, &elements, elements.size(), [&](std::size_t i) { drawOne(elements[i]); });
  }
  void AddFootnote(std::string& text);
  // A name longer than 7 characters goes into the table of explanations and "(n)" stands for it.
  std::string ShortName(const std::string& name);
  // The model index of the sewer being drawn (-1: the selected sewer's); -1 when there is none.
  int ResolveSewerIndex(int index) const;
  // Paper y of a level against a datum level.
  double PaperY(double y0, double level, double datum) const { return y0 + m_ky * (level - datum); }
  void DrawLevelMarks(ScreenDevice* dc, CArray<SKLADBA_KOTY_KALOJEMU>& marks);
  // One segment as a two-point polyline.
  void DrawSegment(ScreenDevice* dc, const SKLADBA_BODU_2D& a, const SKLADBA_BODU_2D& b, int layer);
  // Points as one polyline of n - 1 segments (one library polyline in a DWG drawing).
  void DrawOrthoPoints(ScreenDevice* dc, const SKLADBA_BODU_2D* points, int n, int layer);
  void DrawFigure(ScreenDevice* dc, DimensionFigure& figure);
  // Appends a level mark at a manhole (positions 1 to 12) against every datum level in force there.
  void AddManholeLevelMark(CArray<SKLADBA_KOTY_KALOJEMU>& out, int position, double station, double radius,
                           double x0, double y0, double level, double footLevel, int height);
  std::string Legend(std::size_t line) const;
  double H() const;  // small text height
  void Invalidate();
  void DatumStepCommand(int32_t DrawingParams::*field);
  void FinishZoomWindow(int x, int y);
  void ScrollKeepingPoint(double newZoom, int x, int y);
  void EndModes();
  void PickPoint(SKLADBA_BODU_MERENI& point, int& state, int x, int y);
  void PaperToDevice(double paperX, double paperY, int& deviceX, int& deviceY);
  double DatumReference(double station) const;
  PixelRect SpinnerRect(const SKLADBA_BODU_2D (&fill)[4], bool outflow, int scrollX, int scrollY);
  std::vector<SKLADBA_SPINNERU> ComputeBottomSpinners(bool quiet);
  CMereni* MeasuringTool() const;
  bool ExportHasNothing(const std::string& what);

  ProfileViewHost* m_host = nullptr;
  ProfileFrameServices* m_frame = nullptr;
};

// The dialog "Výkresy všech stok (dwg)": its data and rules; profile/gui/DwgVseDialog shows it.
class CDwgVse {
 public:
  CDwgVse(std::string path, int mode, std::string gapText, bool legendEach, std::vector<SKLADBA_DWG_VSE> choice);

  // Fills the list with the sewers that have a route, in the natural order of the sewer
  // pick list; each item remembers its own sewer and is ticked when the choice ticks that sewer.
  void OnInitDialog();
  bool OkEnabled() const { return m_path.find('*') == std::string::npos; }
  // The choice from the list, in list order: (the item's sewer, its tick).
  void OnOK();

  struct Item {
    std::string name;
    int sewer = 0;
    bool checked = false;
  };
  std::string m_path;
  int m_mode = 0;
  std::string m_gapText;
  bool m_legendEach = false;
  std::vector<SKLADBA_DWG_VSE> m_choice;
  std::vector<Item> m_items;
};
