// The three configuration blocks, each written whole as a raw little-endian image:
// the program parameters "program.cfg" (4240 bytes, also the last item of a project file),
// the drawing parameters "profil.cfg" (552 bytes, also each sewer's drawing block) and the
// window block "okna.cfg" (832 bytes). Integers are 32-bit, "bool" fields are 32-bit 0/1.
#pragma once

#include <cstddef>
#include <cstdint>

struct RECT {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};
static_assert(sizeof(RECT) == 16);

// A panel frame's rectangle and the one option the panel keeps behind it.
struct PanelPlacement {
  RECT rect;
  int32_t option = 0;
};
static_assert(sizeof(PanelPlacement) == 20);

// Program parameters ("program.cfg"), held by the application object as m_programParams.
struct ProgramParams {
  double m_tallTextHeight;          // "Vysoké písmo", mm on paper
  double m_lowTextHeight;           // "Nízké písmo"
  double m_textWidthFactor;         // "Zúžení písma"
  char16_t m_fontFile[80];          // ".shx" file or TrueType face + ".ttf"
  int32_t m_schemeCellHeight;       // pixels
  int32_t m_twoLinePipeFromDn;      // pipes drawn with two lines from this DN up
  int32_t m_angleAfterManholeName;
  int32_t m_crossingAllLines;       // 0 the pipe line only, 1 all lines
  int32_t m_dwgMonochrome;
  int32_t m_background;             // 0 white, 1 grey, 2 black
  int32_t m_layerColours[50];
  int32_t m_layerLineTypes[50];     // 0..8
  char16_t m_projectFolder[772];
  int32_t m_sheetFormat;            // 0 A4 portrait, 1 A3 portrait, 2 other
  int32_t m_sheetHeight;            // mm
  int32_t m_backupCopy;
  int32_t m_autosaveMinutes;        // 0 = no autosave
  int32_t m_bottomStepSmall;        // mm
  int32_t m_bottomStepLarge;        // mm, with Shift
  int32_t m_labelMainSewer;
  int32_t m_schemeCloseAfterChoice;
  int32_t m_singlePanel;
  int32_t m_schemeNamesAtCursor;
  int32_t m_placeConnections;
  int32_t m_checkSharedManholes;
  double m_limitVelocity;           // m/s
  int32_t m_slopeDecimals;          // 0: 0,1 per mille, 1: 0,01 per mille
  int32_t m_schemeCellWidth;
  int32_t m_schemeNoOptimisation;
  int32_t m_checkForUpdate;
  int32_t m_labelCadastre;
  int32_t m_labelSurfaces;
  int32_t m_labelParcels;
  int32_t m_editAdjustApplied;      // set to -1 whenever the page "Úprava" is applied
  int32_t m_stationPrecisionDm;     // 0 cm, 1 dm
  int32_t m_schemeHorizontal;
  char16_t m_legendFile[772];
  double m_text3dHeight;
  double m_shift3dX;
  double m_shift3dY;
  double m_shift3dZ;
  double m_rotation3d;              // degrees
  int32_t m_pickTargetSize;         // pixels
  int32_t m_thickWall;              // 0 thin, 1 thick
  int32_t m_slopeUnit;              // 0 per cent, 1 per mille
  int32_t m_hideConnections;
  int32_t m_textOverlapMode;        // 0 leave, 1 spread in height, 2 narrow the font
  int32_t m_headingDefaultX;
  int32_t m_headingDefaultY;
  uint8_t m_programReserved[4240 - 3860];

  // All zero, then the defaults.
  void SetDefaults();
  // The checks that follow every reading of the file (and a missing file); every text ends inside
  // its field afterwards.
  void ApplyChecks();
};
static_assert(sizeof(ProgramParams) == 4240);
static_assert(offsetof(ProgramParams, m_fontFile) == 24);
static_assert(offsetof(ProgramParams, m_schemeCellHeight) == 184);
static_assert(offsetof(ProgramParams, m_background) == 204);
static_assert(offsetof(ProgramParams, m_layerColours) == 208);
static_assert(offsetof(ProgramParams, m_layerLineTypes) == 408);
static_assert(offsetof(ProgramParams, m_projectFolder) == 608);
static_assert(offsetof(ProgramParams, m_sheetFormat) == 2152);
static_assert(offsetof(ProgramParams, m_checkSharedManholes) == 2196);
static_assert(offsetof(ProgramParams, m_limitVelocity) == 2200);
static_assert(offsetof(ProgramParams, m_slopeDecimals) == 2208);
static_assert(offsetof(ProgramParams, m_editAdjustApplied) == 2236);
static_assert(offsetof(ProgramParams, m_schemeHorizontal) == 2244);
static_assert(offsetof(ProgramParams, m_legendFile) == 2248);
static_assert(offsetof(ProgramParams, m_text3dHeight) == 3792);
static_assert(offsetof(ProgramParams, m_rotation3d) == 3824);
static_assert(offsetof(ProgramParams, m_pickTargetSize) == 3832);
static_assert(offsetof(ProgramParams, m_headingDefaultY) == 3856);

// Drawing parameters ("profil.cfg"; the same layout is each sewer's drawing block).
struct DrawingParams {
  int32_t m_trenchDepthRef;         // 0 terrain, 1 rough grading, 2 finished terrain, 3 lowest line
  int32_t m_scaleH;                 // horizontal scale 1 : n
  int32_t m_scaleV;                 // vertical scale 1 : n
  int32_t m_datumStep;              // "Odskok"
  int32_t m_lineSpread;             // "Rozptyl"
  int32_t m_bandEnabled[10];
  int32_t m_rowEnabled[10];
  int32_t m_pipeDepthRef;           // 10 terrain, 11 rough grading, 12 finished terrain, 13 lowest line
  int32_t m_diameterLabelStyle;     // 0 "popis DN", 1 "popis D", 2 "jen číslo", 3 "nic"
  uint8_t m_drawingReserved[552 - 108];

  void SetDefaults();
};
static_assert(sizeof(DrawingParams) == 552);
static_assert(offsetof(DrawingParams, m_bandEnabled) == 20);
static_assert(offsetof(DrawingParams, m_rowEnabled) == 60);
static_assert(offsetof(DrawingParams, m_pipeDepthRef) == 100);
static_assert(offsetof(DrawingParams, m_diameterLabelStyle) == 104);

// Indexes of the band and row switches.
enum BandIndex { BAND_KATASTRY, BAND_PARCELY, BAND_POVRCH, BAND_VZDALENOSTI, BAND_PROFIL, BAND_SKLON,
                 BAND_ULOZENI, BAND_KAPACITNI, BAND_SKUTECNY };
enum RowIndex { ROW_HTU, ROW_UT, ROW_HLOUBKA_VYKOPU, ROW_KOTA_VYKOPU, ROW_HLOUBKA_DNA, ROW_KOTA_DNA,
                ROW_TEREN, ROW_SOUBEH };

// Window block ("okna.cfg"): frame rectangles and panel options; the application object's
// m_windowState.
struct WindowState {
  RECT m_mainWindowRect;
  RECT m_schemeFrameRect;
  PanelPlacement m_placeSachty;      // its option is also read by the sewers panel
  PanelPlacement m_placeTrasa;
  PanelPlacement m_placeStoky;
  PanelPlacement m_placeKatastry;
  PanelPlacement m_placeParcely;
  PanelPlacement m_placePovrchy;
  PanelPlacement m_placeSoubehy;
  PanelPlacement m_placeKrizeni;
  PanelPlacement m_placePripojky;
  PanelPlacement m_placeChranicky;
  PanelPlacement m_placeNadrze;
  PanelPlacement m_placeMaterial;
  PanelPlacement m_placeUlozeni;
  PanelPlacement m_placePrutoky;
  PanelPlacement m_placeVodorovneKoty;
  PanelPlacement m_placePopisy;
  PanelPlacement m_placeZpPovrch;
  RECT m_rectInterpolace;
  RECT m_rectProjekt;
  RECT m_rectAgent;
  RECT m_rectSachtyInfo;
  int32_t m_dwgGap;                  // "Můstky mezi výkresy [mm]"
  int32_t m_dwgOneFile;              // 0 separate files, 1 one file
  int32_t m_optionKrizeni;
  int32_t m_optionNadrzDlg;
  int32_t m_optionSachta;
  int32_t m_optionSoubehyDlg;
  int32_t m_optionTrasa[2];
  int32_t m_eyeColumn;
  int32_t m_fixedLegend;
  int32_t m_exclusiveMode;
  int32_t m_menuExpanded;
  int32_t m_toolbarSize;             // 0 "1x", 1 "2x", 2 "3x"
  RECT m_rectOpravaXyz;
  int32_t m_dwg3dContents[9];
  int32_t m_option3d;
  int32_t m_measureListShown;
  RECT m_rectMereni;
  int32_t m_splitShiftToZero;
  PanelPlacement m_placeSvisleKoty;
  int32_t m_dwgLegendEach;
  int32_t m_minSlopeSet;
  int32_t m_showProtectionZones;
  int32_t m_options3dMore[6];
  uint8_t m_windowReserved[832 - 624];

  void SetDefaults();
  void ApplyChecks();
  // True when the rectangle stored in `field` is still the default of a block just created (the
  // window's first start): the main window then opens maximised, the scheme below the ribbon.
  static bool IsFirstStartRect(RECT WindowState::*field, const RECT& stored);
};
static_assert(sizeof(WindowState) == 832);
static_assert(offsetof(WindowState, m_placeSachty) == 32);
static_assert(offsetof(WindowState, m_placeZpPovrch) == 352);
static_assert(offsetof(WindowState, m_rectInterpolace) == 372);
static_assert(offsetof(WindowState, m_rectSachtyInfo) == 420);
static_assert(offsetof(WindowState, m_dwgGap) == 436);
static_assert(offsetof(WindowState, m_optionTrasa) == 460);
static_assert(offsetof(WindowState, m_eyeColumn) == 468);
static_assert(offsetof(WindowState, m_toolbarSize) == 484);
static_assert(offsetof(WindowState, m_rectOpravaXyz) == 488);
static_assert(offsetof(WindowState, m_dwg3dContents) == 504);
static_assert(offsetof(WindowState, m_option3d) == 540);
static_assert(offsetof(WindowState, m_measureListShown) == 544);
static_assert(offsetof(WindowState, m_rectMereni) == 548);
static_assert(offsetof(WindowState, m_splitShiftToZero) == 564);
static_assert(offsetof(WindowState, m_placeSvisleKoty) == 568);
static_assert(offsetof(WindowState, m_dwgLegendEach) == 588);
static_assert(offsetof(WindowState, m_showProtectionZones) == 596);
static_assert(offsetof(WindowState, m_options3dMore) == 600);

// One drawing layer: colour index (AutoCAD colour index), line type 0..8, screen RGB and the
// 8-bit name (empty: the row has no layer).
struct LayerRow {
  int32_t colour = 7;
  int32_t lineType = 0;
  int32_t red = 0;
  int32_t green = 0;
  int32_t blue = 0;
  char name[81] = {};
};

// The 34 fixed layers by row number.
enum LayerIndex {
  LAYER_TEREN_L, LAYER_TEREN_T, LAYER_HTU_L, LAYER_HTU_T, LAYER_UT_L, LAYER_UT_T, LAYER_POTRUBI,
  LAYER_ROVINA_L, LAYER_ROVINA_O, LAYER_ROVINA_100, LAYER_ROVINA_K, LAYER_LEGENDA, LAYER_TABULKY_L,
  LAYER_TABULKY_T, LAYER_SACHTY_R, LAYER_SACHTY_N, LAYER_SACHTY_SPK, LAYER_SACHTY_SPS,
  LAYER_SACHTY_SPT, LAYER_KOTY, LAYER_KOTY_UT, LAYER_KOTY_N, LAYER_KOTY_L, LAYER_KOTY_S,
  LAYER_OBJEKTY_L, LAYER_OBJEKTY_T, LAYER_NADPIS_1, LAYER_NADPIS_2, LAYER_NADPIS_3, LAYER_SOUBEH_L,
  LAYER_SOUBEH_T, LAYER_KRIZENI_L, LAYER_KRIZENI_T, LAYER_OSY,
  LAYER_FIXED_COUNT
};
constexpr int kLayerCount = 50;
extern const char* const kLayerNames[LAYER_FIXED_COUNT];

// The colour indexes the program accepts, and their screen colours.
bool IsAcceptedColourIndex(int colour);
void ColourIndexToRgb(int colour, int32_t& red, int32_t& green, int32_t& blue);
