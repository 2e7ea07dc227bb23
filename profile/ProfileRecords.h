// The working records of the profile view: paper geometry in millimetres of the drawing sheet
// (x to the right from the sheet's left edge, y upward from its bottom edge), texts and cell
// contents. They live in the view's working arrays, are rebuilt with every profile and are
// never stored, so their texts are plain UTF-8 strings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/LevelQueries.h"
#include "app/Model.h"
#include "app/ZelvarApp.h"

// One straight segment.
struct SKLADBA_USECKY {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// One point.
struct SKLADBA_BODU_2D {
  double x = 0, y = 0;
};

// A rectangle of paper millimetres.
struct SKLADBA_DBL_RECT {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// One band (row) of the table that runs along the profile.
struct SKLADBA_RADKU_TABULKY {
  SKLADBA_BODU_2D frame[4];                  // lower left, lower right, upper right, upper left
  CArray<SKLADBA_USECKY> lines;              // vertical cell separators
  CArray<SKLADBA_BODU_2D> anchors;           // one text anchor per cell
  std::vector<std::string> texts;            // one text per cell
  CArray<uint16_t> footnoteFlags;            // non-zero: the text goes to the table of explanations
  CArray<double> textHeights;                // mm, per cell
  CArray<double> widthFactors;               // per cell
  int32_t enabled = 0;                       // the sewer's switch of this band
  CArray<double> lengths;                    // cell lengths of the bands that print them (m)
};

// One datum-plane segment.
struct SKLADBA_ROVINY {
  double levelBefore = 0;                    // level before the step (the level itself for the first)
  double level = 0;                          // level of this segment
  double station = 0;                        // in force from here to the next segment's station
  double labelX = 0, labelY = 0;             // place of its level label
  std::string label;
};

// One hectometre mark.
struct SKLADBA_HEKTOMETRU {
  double cx = 0, cy = 0;                     // circle centre
  double radius = 0;
  double tx = 0, ty = 0;                     // text point
  std::string text;                          // kilometres, "%.1f"
};

// One stationing label.
struct SKLADBA_STANICENI {
  double station = 0;
  double tickX1 = 0, tickY1 = 0;             // on the base line
  double tickX2 = 0, tickY2 = 0;             // the label's x, 1.5h below the base line
  double textX = 0, textY = 0;               // foot of the vertical text
  std::string text;
  int32_t code = -1;                         // -1 ordinary, 'R' a datum step
  int32_t planeIndex = -1;                   // the step's index in m_datumPlanes
  SKLADBA_BODU_2D rect[4];                   // area the vertical text covers
};

// One column of level texts.
struct SKLADBA_KOTY {
  int32_t type = 0;                          // manhole type of manhole columns
  int32_t kind = -1;                         // 'O', 'V', 'M', 'N', 'T', 'S', 'K', 'R', -1
  double station = 0;
  SKLADBA_USECKY lowerLeader;
  SKLADBA_USECKY strokes[8];
  SKLADBA_BODU_2D upperLeader[3];
  double level = 0;                          // the object's own level ('O', 'V', 'M', 'N')
  double parallelLevel = 0;                  // level of a parallel run; 0 = none
  std::string texts[8];
  SKLADBA_BODU_2D anchors[8];
  int32_t switches[8] = {};
};

// One legend entry.
struct SKLADBA_LEGENDY {
  double x = 0, y = 0;
  std::string text;
};

// One line-type legend entry with its sample line.
struct SKLADBA_LEGENDY_TYPU_CAR {
  double x = 0, y = 0;
  std::string text;
  SKLADBA_USECKY sample;
  int32_t layer = 0;
  bool hasSample = false;
};

// The vertical caption drawn in place of the legend.
struct SideCaption {
  double x = 0, y = 0;
  std::string text;
};

// One drawn manhole.
struct _SKLADBA_SACHTY_ {
  SKLADBA_BODU_2D outline[4];
  SKLADBA_BODU_2D leftFill[4];
  SKLADBA_BODU_2D rightFill[4];
  SKLADBA_BODU_2D plate[4];
  SKLADBA_BODU_2D grate[3][4];
  char16_t cover = 0;                        // 'P' plate, 'M' grate
  int32_t pointIndex = 0;
};

// One pipe reach or sleeve reach.
struct SKLADBA_POTRUBI {
  SKLADBA_BODU_2D crown[2];
  SKLADBA_BODU_2D invert[2];
  int32_t dn = 0;
  SKLADBA_BODU_2D upperWall[4];
  SKLADBA_BODU_2D lowerWall[4];
  double wall = 0;                           // m; 0 = no wall drawn
};

// Working entry of the pipe and sleeve builds.
struct SKLADBA_ZDROJE_POTRUBI {
  double station = 0;
  double level = 0;
  double datum = 0;
  double diameter = 0;                       // m, sleeves only
  bool levelFound = false;
  bool datumFound = false;
  int32_t sleeve = -1;
};

// One row of the table of explanations.
struct SKLADBA_TABULKY_VYSVETLIVEK {
  double numberX = 0, numberY = 0;
  double textX = 0, textY = 0;
  std::string number;
  std::string text;
};

// One row of the table of crossings (appended by the crossings' build).
struct SKLADBA_TAB_KR {
  SKLADBA_BODU_2D anchors[4];
  std::string texts[4];                      // number, second and third column, description
};

// One manhole name label.
struct _SKLADBA_OZNACENI_SACHTY_ {
  double x = 0, y = 0;                       // left end and base line of the text
  std::string text;
};

// One protection zone of a crossing (paper mm after the build).
struct SKLADBA_OCHR_PASMO {
  double left = 0, zoneTop = 0, right = 0, bodyTop = 0;
  double left2 = 0, bodyBottom = 0, right2 = 0, zoneBottom = 0;
  double datum = 0;
};

// One sewer of the choice of the DWG export of several sewers.
struct SKLADBA_DWG_VSE {
  int32_t sewer = 0;
  uint8_t selected = 0;
  uint8_t nameRepeats = 0;
};

// Stations of the working records for the heap sort of the model (HeapSortByStation).
inline double StationOf(const SKLADBA_STANICENI& r) { return r.station; }
inline double StationOf(const SKLADBA_KOTY& r) { return r.station; }
inline double StationOf(const SKLADBA_ZDROJE_POTRUBI& r) { return r.station; }

// A working pair of the level lines: station and level (m).
struct StationLevel {
  double station = 0;
  double level = 0;
};
inline double StationOf(const StationLevel& r) { return r.station; }

// ---------------------------------------------------------------- elevation marks and figures

// An elevation mark: a small triangle on its anchor, a stem and (kinds 0 to 3) a shelf, with a
// horizontal (kinds 0 to 3) or vertical (kinds 4 to 7) text. Kinds 0, 2, 5, 6 stand to the right
// of the anchor, 1, 3, 4, 7 to the left; 0, 1, 6, 7 rise, 2 to 5 fall.
struct SKLADBA_VP {
  int32_t kind = -1;
  SKLADBA_BODU_2D points[10];                // point 0 is the anchor
  int32_t count = 0;                         // points used: 8 (kinds 0 to 3), 7 (4 to 7), 0 none
  SKLADBA_BODU_2D textPlace1;
  std::string text1;
  SKLADBA_BODU_2D textPlace2;
  std::string text2;                         // laid out, drawn by its owner (parallel runs)
};

// A small height dimension in millimetres beside a manhole or a house connection.
struct DimensionFigure {
  SKLADBA_BODU_2D points[15];
  SKLADBA_BODU_2D textPlace;
  std::string text;                          // the height, "%d" mm
};

// ---------------------------------------------------------------- objects and crossings

// One object above the terrain: a house connection, a DP/UV symbol of a manhole, a crossing or a
// sleeve, with its vertical label on a leader rising from the terrain.
struct _SKLADBA_OBJEKTY_ {
  double datumLeft = 0, datumRight = 0;
  double station = 0;
  double topLevel = 0;                       // the highest of T, UT and HTU at the station
  double level = 0;                          // outflow level of a connection, level of a crossing
  std::string label;
  int32_t kind = -1;                         // 0..5 symbol kinds, 'K' crossing, 'N' sleeve
  SKLADBA_USECKY crossingMark[2];
  int32_t shape = 0;                         // shape code of a crossing, 0..7
  SKLADBA_BODU_2D rectangle[5];              // shapes 1 to 3, closed
  double ellipseX = 0, ellipseY = 0, ellipseRx = 0, ellipseRy = 0;  // shape 0
  SKLADBA_USECKY cross[2];                   // shape 4
  SKLADBA_VP mark;
  SKLADBA_BODU_2D bar[4];                    // shape 7, solid order
  int32_t markPresent = 0;
  double crossingLevel = 0;
  int32_t inCrossingTable = 0;
  int32_t markKind = 0;                      // 0..7, 8: the level stands in the label
  double circleX = 0, circleY = 0, circleR = 0;
  SKLADBA_BODU_2D fills[2][4];               // solid order
  SKLADBA_BODU_2D square[5];
  SKLADBA_BODU_2D halfFill[4];
  SKLADBA_BODU_2D leader[3];
  SKLADBA_BODU_2D labelLine[2];
  int32_t labelLinePresent = 0;
  SKLADBA_BODU_2D labelPlace;
  SKLADBA_BODU_2D levelLine[2];
  int32_t levelLinePresent = 0;
  int32_t stacked = 0;                       // stands on its left neighbour
  double foot = 0;                           // lower end of the label
};
inline double StationOf(const _SKLADBA_OBJEKTY_& r) { return r.station; }

// ---------------------------------------------------------------- tanks and house connections

// One tank in section; quads in solid order.
struct _SKLADBA_NADRZE_ {
  SKLADBA_BODU_2D leftWall[4], rightWall[4], bottomSlab[4], roofSlab[4];
  SKLADBA_BODU_2D firstShaft[2][4], secondShaft[2][4];
  int32_t roofPresent = 0, firstShaftPresent = 0, secondShaftPresent = 0;
  SKLADBA_VP marks[4];                       // left wall head, right wall head, left bottom, right bottom
  int32_t markPresent[4] = {};
};

// One house connection: the cross-section of its pipe and its height dimension.
struct _SKLADBA_PRIPOJKY_ {
  int32_t ellipsePresent = 0;
  double ellipseX = 0, ellipseY = 0, ellipseRx = 0, ellipseRy = 0;
  DimensionFigure figure;
  int32_t figurePresent = 0;
};

// ---------------------------------------------------------------- directional routing

// One arrow of a routing sketch: four segments through five points, and its name.
struct RoutingArrow {
  double x[5] = {}, y[5] = {};
  double textX = 0, textY = 0;
  std::string text;
  double textAngle = 0;                      // degrees
};

// The plan sketch at a manhole or tank: its symbol, the outflow and the inflows.
struct SKLADBA_SMEROVE_VEDENI_SACHET {
  RoutingArrow inflows[5];
  RoutingArrow outflow;
  double circleX = 0, circleY = 0, circleR = 0;
  SKLADBA_BODU_2D square[5];
  int32_t symbol = 0;                        // 'K' circle, 'C' square, 0 none
};

// The arrow of a house connection entering a short piece of the main pipe.
struct SKLADBA_SMEROVE_VEDENI_PRIPOJEK {
  double x = 0, textRowY = 0;
  RoutingArrow arrow;
  SKLADBA_BODU_2D baseLine[2];
};

// ---------------------------------------------------------------- parallel runs

// One pipe piece of a parallel run.
struct SKLADBA_POTRUBI_SOUBEHU {
  SKLADBA_BODU_2D topStart, topEnd, bottomStart, bottomEnd;
};

struct SKLADBA_SOUBEHU_VIEW {
  std::vector<SKLADBA_VP> labels;
  std::vector<SKLADBA_POTRUBI_SOUBEHU> pieces;
  double nameX = 0, nameY = 0;
  std::string name;
};

// ---------------------------------------------------------------- dimensions and free labels

struct SKLADBA_KOTY_S_VIEW {
  SKLADBA_BODU_2D points[12];
  double textX = 0, textY = 0;
  std::string text;
  SKLADBA_USECKY leader;
  char16_t font = 0;                         // 'N' low text, otherwise tall
};

struct SKLADBA_KOTY_V_VIEW {
  SKLADBA_BODU_2D points[12];
  double labelX = 0, labelY = 0;
  std::string label;
  double firstX = 0, firstY = 0;
  std::string firstText;
  double secondX = 0, secondY = 0;
  std::string secondText;
  char16_t font = 0;
};

struct SKLADBA_VOLNEHO_POPISU {
  SKLADBA_VP mark;
  int32_t hasMark = 0;
  std::string text;
  double x = 0, y = 0;                       // foot of the plain vertical text
};

// ---------------------------------------------------------------- junctions and level marks

// The ellipse of another sewer's pipe entering a manhole.
struct SKLADBA_ELIPSY {
  double station = 0;
  double invert = 0;
  int32_t dn = 0;
  int32_t diameter = 0;                      // of the manhole, mm
  double angle = 0;                          // degrees
  double x = 0, y = 0, rx = 0, ry = 0;
  double datum = 0;
};

// A level mark at a manhole: an elevation mark (positions 1 to 8) or a dimension figure (9 to 12).
struct SKLADBA_KOTY_KALOJEMU {
  int32_t position = 0;
  DimensionFigure figure;
  SKLADBA_VP mark;
};

// ---------------------------------------------------------------- surface reinstatement

struct SKLADBA_ZP_POVRCH_PRAC {
  std::vector<SKLADBA_BODU_2D> outline;
  double textX = 0, textY = 0;
  std::string text;
  std::vector<SKLADBA_BODU_2D> region;
  double spacing = 0;
  double angle = 0;
  int32_t lineType = -1;                     // hatch choice - 1; -1 no hatch
  std::vector<std::vector<SKLADBA_BODU_2D>> hatchLines;  // pairs of points: the segments of a line
};
