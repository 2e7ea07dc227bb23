// The stored records of the network model. Each is a plain fixed-size structure whose bytes are
// its image in the project file: little-endian, 32-bit ints, IEEE doubles, texts as zero-
// terminated UTF-16 in fixed arrays, switches as 16-bit characters ('X' set, 0 not set).
// Unused and reserved bytes are zero in a new record and kept as read otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "app/ConfigBlocks.h"

// A station that is not entered.
constexpr double kNoStation = -999999.999;

// Kinds of a point (SKLADBA_SACHTA::kind).
enum PointKind : int32_t { KIND_MANHOLE = 0, KIND_TANK = 1, KIND_CONNECTION = 2 };

// One route point: stationing, the three terrain lines, setting-out coordinates.
struct SKLADBA_TRASA {
  double station;
  double terrain;        // T; 0 = none here
  double htu;            // rough grading; 0 = none
  double ut;             // finished terrain; 0 = none
  char16_t htuMark;      // 'Z' an HTU stretch starts here, 'K' it ends here
  char16_t utMark;       // 'Z' / 'K' for UT
  uint8_t pad36[4];
  double y;              // setting-out coordinates: first plan coordinate; 0 = none
  double x;              // second plan coordinate
  double z;              // height
  int32_t vdimMark;      // nonzero: marked in the route panel's column "svislá kóta"
  uint8_t reserved68[380];
};
static_assert(sizeof(SKLADBA_TRASA) == 448);
static_assert(offsetof(SKLADBA_TRASA, station) == 0);
static_assert(offsetof(SKLADBA_TRASA, terrain) == 8);
static_assert(offsetof(SKLADBA_TRASA, htu) == 16);
static_assert(offsetof(SKLADBA_TRASA, ut) == 24);
static_assert(offsetof(SKLADBA_TRASA, htuMark) == 32);
static_assert(offsetof(SKLADBA_TRASA, utMark) == 34);
static_assert(offsetof(SKLADBA_TRASA, y) == 40);
static_assert(offsetof(SKLADBA_TRASA, x) == 48);
static_assert(offsetof(SKLADBA_TRASA, z) == 56);
static_assert(offsetof(SKLADBA_TRASA, vdimMark) == 64);
static_assert(offsetof(SKLADBA_TRASA, reserved68) == 68);

// One point of a sewer: a manhole, a tank or a house connection. The pipe reach between two
// consecutive points is described by the later one (the higher station).
struct SKLADBA_SACHTA {
  int32_t kind;                  // PointKind
  char16_t name[160];
  uint8_t pad324[4];
  double station;                // kNoStation = not entered
  int32_t type;                  // line of the manhole-type catalogue
  uint8_t pad340[4];
  double outflowLevel;           // pipe bottom of the reach towards lower stations; 0 = none
  double inflowLevel;            // pipe bottom of the reach from higher stations (drop manholes); 0 = none
  int32_t diameter;              // mm
  char16_t cover;                // 'P' lid, 'M' grate, 0 none
  char16_t coverLevel[20];       // as entered
  char16_t elevationLine;        // 'T', 'H' or 'U'
  char16_t angle[20];            // direction angle at the manhole, degrees, as text
  int32_t sumpDepth;             // mm
  int32_t symbol;                // 0 none, 1 "DP", 2 "DPL", 3 "DPP", 4 "UV", 5 "UVL", 6 "UVP"
  char16_t symbolText[160];
  uint8_t reserved776[4];
  char16_t distanceMark;         // 'X': distance from the previous manhole into its band
  char16_t ellipseFlags[5];      // 'X': the profile draws the pipe of joining group j (of the manhole's joining list)
  int32_t sumpLevelValue;        // position of the sump level mark (0 none, 1 to 12)
  int32_t elevationValue;        // position of the cover level mark (0 none, 1 to 12)
  double beddingThickness;       // m
  char16_t bedding[240];
  char16_t text[80];             // a second text of the point (bedding type), carried by the interchange file
  char16_t beddingNote;
  uint8_t pad1450[2];
  int32_t dn;                    // mm, of the reach ending here
  char16_t material[240];
  char16_t profileNote;
  char16_t slopeNote;
  char16_t tankTableMark;
  uint8_t pad1942[2];
  int32_t tankType;              // 0..3
  int32_t generateRoof;
  int32_t inletExtension;
  uint8_t pad1956[4];
  double tankA, tankB, tankC, tankD, tankE, tankF, tankG, tankH, tankI;
  double tankWidth;              // "šířka / průměr [m]"
  double tankJ, tankK;
  char16_t tankLengthMark;       // 'X': the tank's own length into the distances band's table
  uint8_t pad2058[6];
  double capacityFlow;           // l/s, computed
  double capacityVelocity;       // m/s, computed
  double actualFlow;             // l/s, entered
  double actualVelocity;         // m/s, computed
  double roughness;              // mm
  char16_t noAutoFlow;           // 'X': capacity and velocities entered by hand
  char16_t flowNote;
  char16_t connectionSwitch;
  uint8_t pad2110[2];
  int32_t dimensionPosition;     // "poloha kóty" of a connection
  int32_t inflowHeight;          // mm above the pipe bottom
  int32_t connectionType;
  int32_t connectionDn;          // mm
  double connectionInflowLevel;  // "kóta zaústění"; 0 = derived
  double directionAngle;         // degrees; 0 = by type
  double y;                      // setting-out coordinates: first plan coordinate; 0 = none
  double x;                      // second plan coordinate
  double z;                      // height
  int32_t schemeColumn;
  int32_t schemeRow;
  int32_t schemeCell[4];
  int32_t manholeValue;          // passed through the manhole dialog unchanged
  int32_t levelMarkPositions[4]; // tank level marks: lid L, lid R, bottom L, bottom R (dialog value - 1)
  uint8_t reserved2212[16];
  int32_t pipeWall;              // mm; outside 0..1000 reset to 0 when a project is read
  int32_t indexes[5];            // level mark positions of joining groups 0..4 (0..12); a larger value is reset to 0 when a project is read
  uint8_t reserved2252[332];
};
static_assert(sizeof(SKLADBA_SACHTA) == 2584);
static_assert(offsetof(SKLADBA_SACHTA, kind) == 0);
static_assert(offsetof(SKLADBA_SACHTA, name) == 4);
static_assert(offsetof(SKLADBA_SACHTA, pad324) == 324);
static_assert(offsetof(SKLADBA_SACHTA, station) == 328);
static_assert(offsetof(SKLADBA_SACHTA, type) == 336);
static_assert(offsetof(SKLADBA_SACHTA, outflowLevel) == 344);
static_assert(offsetof(SKLADBA_SACHTA, inflowLevel) == 352);
static_assert(offsetof(SKLADBA_SACHTA, diameter) == 360);
static_assert(offsetof(SKLADBA_SACHTA, cover) == 364);
static_assert(offsetof(SKLADBA_SACHTA, coverLevel) == 366);
static_assert(offsetof(SKLADBA_SACHTA, elevationLine) == 406);
static_assert(offsetof(SKLADBA_SACHTA, angle) == 408);
static_assert(offsetof(SKLADBA_SACHTA, sumpDepth) == 448);
static_assert(offsetof(SKLADBA_SACHTA, symbol) == 452);
static_assert(offsetof(SKLADBA_SACHTA, symbolText) == 456);
static_assert(offsetof(SKLADBA_SACHTA, reserved776) == 776);
static_assert(offsetof(SKLADBA_SACHTA, distanceMark) == 780);
static_assert(offsetof(SKLADBA_SACHTA, ellipseFlags) == 782);
static_assert(offsetof(SKLADBA_SACHTA, sumpLevelValue) == 792);
static_assert(offsetof(SKLADBA_SACHTA, elevationValue) == 796);
static_assert(offsetof(SKLADBA_SACHTA, beddingThickness) == 800);
static_assert(offsetof(SKLADBA_SACHTA, bedding) == 808);
static_assert(offsetof(SKLADBA_SACHTA, text) == 1288);
static_assert(offsetof(SKLADBA_SACHTA, beddingNote) == 1448);
static_assert(offsetof(SKLADBA_SACHTA, dn) == 1452);
static_assert(offsetof(SKLADBA_SACHTA, material) == 1456);
static_assert(offsetof(SKLADBA_SACHTA, profileNote) == 1936);
static_assert(offsetof(SKLADBA_SACHTA, slopeNote) == 1938);
static_assert(offsetof(SKLADBA_SACHTA, tankTableMark) == 1940);
static_assert(offsetof(SKLADBA_SACHTA, tankType) == 1944);
static_assert(offsetof(SKLADBA_SACHTA, generateRoof) == 1948);
static_assert(offsetof(SKLADBA_SACHTA, inletExtension) == 1952);
static_assert(offsetof(SKLADBA_SACHTA, tankA) == 1960);
static_assert(offsetof(SKLADBA_SACHTA, tankB) == 1968);
static_assert(offsetof(SKLADBA_SACHTA, tankC) == 1976);
static_assert(offsetof(SKLADBA_SACHTA, tankD) == 1984);
static_assert(offsetof(SKLADBA_SACHTA, tankE) == 1992);
static_assert(offsetof(SKLADBA_SACHTA, tankF) == 2000);
static_assert(offsetof(SKLADBA_SACHTA, tankG) == 2008);
static_assert(offsetof(SKLADBA_SACHTA, tankH) == 2016);
static_assert(offsetof(SKLADBA_SACHTA, tankI) == 2024);
static_assert(offsetof(SKLADBA_SACHTA, tankWidth) == 2032);
static_assert(offsetof(SKLADBA_SACHTA, tankJ) == 2040);
static_assert(offsetof(SKLADBA_SACHTA, tankK) == 2048);
static_assert(offsetof(SKLADBA_SACHTA, tankLengthMark) == 2056);
static_assert(offsetof(SKLADBA_SACHTA, pad2058) == 2058);
static_assert(offsetof(SKLADBA_SACHTA, capacityFlow) == 2064);
static_assert(offsetof(SKLADBA_SACHTA, capacityVelocity) == 2072);
static_assert(offsetof(SKLADBA_SACHTA, actualFlow) == 2080);
static_assert(offsetof(SKLADBA_SACHTA, actualVelocity) == 2088);
static_assert(offsetof(SKLADBA_SACHTA, roughness) == 2096);
static_assert(offsetof(SKLADBA_SACHTA, noAutoFlow) == 2104);
static_assert(offsetof(SKLADBA_SACHTA, flowNote) == 2106);
static_assert(offsetof(SKLADBA_SACHTA, connectionSwitch) == 2108);
static_assert(offsetof(SKLADBA_SACHTA, dimensionPosition) == 2112);
static_assert(offsetof(SKLADBA_SACHTA, inflowHeight) == 2116);
static_assert(offsetof(SKLADBA_SACHTA, connectionType) == 2120);
static_assert(offsetof(SKLADBA_SACHTA, connectionDn) == 2124);
static_assert(offsetof(SKLADBA_SACHTA, connectionInflowLevel) == 2128);
static_assert(offsetof(SKLADBA_SACHTA, directionAngle) == 2136);
static_assert(offsetof(SKLADBA_SACHTA, y) == 2144);
static_assert(offsetof(SKLADBA_SACHTA, x) == 2152);
static_assert(offsetof(SKLADBA_SACHTA, z) == 2160);
static_assert(offsetof(SKLADBA_SACHTA, schemeColumn) == 2168);
static_assert(offsetof(SKLADBA_SACHTA, schemeRow) == 2172);
static_assert(offsetof(SKLADBA_SACHTA, schemeCell) == 2176);
static_assert(offsetof(SKLADBA_SACHTA, manholeValue) == 2192);
static_assert(offsetof(SKLADBA_SACHTA, levelMarkPositions) == 2196);
static_assert(offsetof(SKLADBA_SACHTA, reserved2212) == 2212);
static_assert(offsetof(SKLADBA_SACHTA, pipeWall) == 2228);
static_assert(offsetof(SKLADBA_SACHTA, indexes) == 2232);
static_assert(offsetof(SKLADBA_SACHTA, reserved2252) == 2252);

// Cadastral area, parcel number or surface kind: the entry ends a stretch that starts at the
// previous entry's station (or the start of the sewer).
struct SKLADBA_KATASTR {
  double station;
  char16_t text[160];
  char16_t tableMark;
  uint8_t pad330[6];
  double reserve[3];
  uint8_t reserved360[384];
};
static_assert(sizeof(SKLADBA_KATASTR) == 744);
static_assert(offsetof(SKLADBA_KATASTR, text) == 8);
static_assert(offsetof(SKLADBA_KATASTR, tableMark) == 328);
static_assert(offsetof(SKLADBA_KATASTR, reserve) == 336);
static_assert(offsetof(SKLADBA_KATASTR, reserved360) == 360);

// A crossing with another utility.
struct SKLADBA_KRIZENI {
  double station;
  char16_t level[20];            // absolute, or 'T'/'H'/'U'/'P' and a value relative to that line
  char16_t text[160];
  char16_t tableMark;
  char16_t noVerticalDims;
  int32_t dn;                    // DN or width, mm
  int32_t height;                // mm
  int32_t markPosition;
  int32_t shape;                 // 0..7
  uint8_t pad388[4];
  double y;                      // setting-out coordinates: first plan coordinate; 0 = none
  double x;                      // second plan coordinate
  double z;                      // height
  char16_t diameterPrefix[20];   // "DN", "D", ... (a line of "krizeni_ozn.txt")
  int32_t protectionZone;        // mm
  uint8_t reserved460[340];
};
static_assert(sizeof(SKLADBA_KRIZENI) == 800);
static_assert(offsetof(SKLADBA_KRIZENI, level) == 8);
static_assert(offsetof(SKLADBA_KRIZENI, text) == 48);
static_assert(offsetof(SKLADBA_KRIZENI, tableMark) == 368);
static_assert(offsetof(SKLADBA_KRIZENI, noVerticalDims) == 370);
static_assert(offsetof(SKLADBA_KRIZENI, dn) == 372);
static_assert(offsetof(SKLADBA_KRIZENI, height) == 376);
static_assert(offsetof(SKLADBA_KRIZENI, markPosition) == 380);
static_assert(offsetof(SKLADBA_KRIZENI, shape) == 384);
static_assert(offsetof(SKLADBA_KRIZENI, y) == 392);
static_assert(offsetof(SKLADBA_KRIZENI, x) == 400);
static_assert(offsetof(SKLADBA_KRIZENI, z) == 408);
static_assert(offsetof(SKLADBA_KRIZENI, diameterPrefix) == 416);
static_assert(offsetof(SKLADBA_KRIZENI, protectionZone) == 456);
static_assert(offsetof(SKLADBA_KRIZENI, reserved460) == 460);

// A protective sleeve or a pushed casing: from station to station + length.
struct SKLADBA_CHRANICKA {
  double station;
  int32_t dn;
  uint8_t pad12[4];
  double length;
  char16_t text[160];
  char16_t kind;                 // 'C' sleeve, 'P' pushed casing
  char16_t tableMark;
  uint8_t pad348[4];
  double reserve[3];
  uint8_t reserved376[384];
};
static_assert(sizeof(SKLADBA_CHRANICKA) == 760);
static_assert(offsetof(SKLADBA_CHRANICKA, dn) == 8);
static_assert(offsetof(SKLADBA_CHRANICKA, length) == 16);
static_assert(offsetof(SKLADBA_CHRANICKA, text) == 24);
static_assert(offsetof(SKLADBA_CHRANICKA, kind) == 344);
static_assert(offsetof(SKLADBA_CHRANICKA, tableMark) == 346);
static_assert(offsetof(SKLADBA_CHRANICKA, reserve) == 352);
static_assert(offsetof(SKLADBA_CHRANICKA, reserved376) == 376);

// A horizontal dimension: a dimension line from one station to another. The list keeps the
// order in which the dimensions were added.
struct SKLADBA_KOTA_V {
  double stationFrom;
  double stationTo;
  int32_t verticalPosition;      // mm, of the dimension line
  char16_t text[160];
  char16_t tableMark;            // 'X': into the table
  char16_t font;                 // text size: 'N' low, 'V' tall
  double reserve[3];
  uint8_t reserved368[384];
};
static_assert(sizeof(SKLADBA_KOTA_V) == 752);
static_assert(offsetof(SKLADBA_KOTA_V, stationTo) == 8);
static_assert(offsetof(SKLADBA_KOTA_V, verticalPosition) == 16);
static_assert(offsetof(SKLADBA_KOTA_V, text) == 20);
static_assert(offsetof(SKLADBA_KOTA_V, tableMark) == 340);
static_assert(offsetof(SKLADBA_KOTA_V, font) == 342);
static_assert(offsetof(SKLADBA_KOTA_V, reserve) == 344);
static_assert(offsetof(SKLADBA_KOTA_V, reserved368) == 368);

// A label or elevation mark. Several labels may share a station.
struct SKLADBA_POPIS {
  double station;
  char16_t level[20];            // altitude "%.3f", or 'T'/'H'/'U'/'P', a sign and "%.3f"
  char16_t text[160];
  char16_t tableMark;
  uint8_t pad370[2];
  int32_t markPosition;          // elevation-mark position 0..8
  uint8_t reserved376[8];
  double reserve[3];
  uint8_t reserved408[384];
};
static_assert(sizeof(SKLADBA_POPIS) == 792);
static_assert(offsetof(SKLADBA_POPIS, level) == 8);
static_assert(offsetof(SKLADBA_POPIS, text) == 48);
static_assert(offsetof(SKLADBA_POPIS, tableMark) == 368);
static_assert(offsetof(SKLADBA_POPIS, markPosition) == 372);
static_assert(offsetof(SKLADBA_POPIS, reserved376) == 376);
static_assert(offsetof(SKLADBA_POPIS, reserve) == 384);
static_assert(offsetof(SKLADBA_POPIS, reserved408) == 408);

// A stretch of surface reinstatement. The list is sorted by the start station; stretches with
// equal starts keep their order.
struct SKLADBA_ZP_POVRCH {
  double stationFrom;
  double stationTo;
  double thicknessStart;         // m
  double thicknessEnd;           // m
  int32_t startLine;             // line the layer starts on, as a character code 'T', 'H', 'U'; 0 none
  char16_t text[160];
  char16_t tableMark;
  uint8_t pad358[2];
  int32_t hatch;                 // hatch pattern 0..9 (0 none)
  uint8_t pad364[4];
  double hatchAngle;             // degrees
  double hatchDensity;
  double reserve[3];
  uint8_t reserved408[384];
};
static_assert(sizeof(SKLADBA_ZP_POVRCH) == 792);
static_assert(offsetof(SKLADBA_ZP_POVRCH, stationTo) == 8);
static_assert(offsetof(SKLADBA_ZP_POVRCH, thicknessStart) == 16);
static_assert(offsetof(SKLADBA_ZP_POVRCH, thicknessEnd) == 24);
static_assert(offsetof(SKLADBA_ZP_POVRCH, startLine) == 32);
static_assert(offsetof(SKLADBA_ZP_POVRCH, text) == 36);
static_assert(offsetof(SKLADBA_ZP_POVRCH, tableMark) == 356);
static_assert(offsetof(SKLADBA_ZP_POVRCH, hatch) == 360);
static_assert(offsetof(SKLADBA_ZP_POVRCH, hatchAngle) == 368);
static_assert(offsetof(SKLADBA_ZP_POVRCH, hatchDensity) == 376);
static_assert(offsetof(SKLADBA_ZP_POVRCH, reserve) == 384);
static_assert(offsetof(SKLADBA_ZP_POVRCH, reserved408) == 408);

// A vertical dimension. A new one is inserted in station order; a later change of its station
// does not re-sort the list.
struct SKLADBA_KOTA_S {
  double station;
  double upperLevel;             // m a.s.l.
  double lowerLevel;             // m a.s.l.
  char16_t text[160];
  char16_t tableMark;            // 'X': into the table
  char16_t font;                 // text size: 'N' low, 'V' tall
  uint8_t pad348[4];
  double reserve[3];
  int32_t type;                  // dimension type 0..5
  uint8_t reserved380[364];
};
static_assert(sizeof(SKLADBA_KOTA_S) == 744);
static_assert(offsetof(SKLADBA_KOTA_S, upperLevel) == 8);
static_assert(offsetof(SKLADBA_KOTA_S, lowerLevel) == 16);
static_assert(offsetof(SKLADBA_KOTA_S, text) == 24);
static_assert(offsetof(SKLADBA_KOTA_S, tableMark) == 344);
static_assert(offsetof(SKLADBA_KOTA_S, font) == 346);
static_assert(offsetof(SKLADBA_KOTA_S, reserve) == 352);
static_assert(offsetof(SKLADBA_KOTA_S, type) == 376);
static_assert(offsetof(SKLADBA_KOTA_S, reserved380) == 380);

// One vertex (row) of a parallel run.
struct SKLADBA_SOUBEH_VRCHOL {
  double station;
  double level;                  // m a.s.l.; 0 ends the polyline
  int32_t markPosition;          // position of the level mark 0..8
  int32_t dn;                    // mm; 0 = not entered
  double extra[3];               // setting-out coordinates: first plan, second plan, height
  uint8_t reserved48[64];
};
static_assert(sizeof(SKLADBA_SOUBEH_VRCHOL) == 112);
static_assert(offsetof(SKLADBA_SOUBEH_VRCHOL, level) == 8);
static_assert(offsetof(SKLADBA_SOUBEH_VRCHOL, markPosition) == 16);
static_assert(offsetof(SKLADBA_SOUBEH_VRCHOL, dn) == 20);
static_assert(offsetof(SKLADBA_SOUBEH_VRCHOL, extra) == 24);
static_assert(offsetof(SKLADBA_SOUBEH_VRCHOL, reserved48) == 48);

// A parallel run of another utility: a polyline of up to 100 vertices. Runs keep the order in
// which they were added; they are never sorted.
struct SKLADBA_SOUBEH {
  static constexpr int kMaxVertices = 100;

  char16_t name[160];
  char16_t tableMark;            // 'X': the name goes into the profile's notes ("popis do tabulky")
  uint8_t pad322[6];
  SKLADBA_SOUBEH_VRCHOL vertices[kMaxVertices];
  char16_t show;                 // 'X': drawn in the profile ("zobraz skryj"), 0 hidden
  uint8_t reserved11530[390];

  // The vertices in use, for every reader of the run (the profile, the interchange file, the
  // edits): the leading ones whose level is not 0 (all 100 when none is 0).
  int VertexCount() const {
    int n = 0;
    while (n < kMaxVertices && vertices[n].level != 0.0) ++n;
    return n;
  }
};
static_assert(sizeof(SKLADBA_SOUBEH) == 11920);
static_assert(offsetof(SKLADBA_SOUBEH, tableMark) == 320);
static_assert(offsetof(SKLADBA_SOUBEH, vertices) == 328);
static_assert(offsetof(SKLADBA_SOUBEH, pad322) == 322);
static_assert(offsetof(SKLADBA_SOUBEH, show) == 11528);
static_assert(offsetof(SKLADBA_SOUBEH, reserved11530) == 11530);

// Reserve record of the two reserve lists: created empty with every sewer, stored and loaded
// with it, filled only from an interchange file.
struct SKLADBA_ZALOHA {
  double value0;                 // a station: mirroring a sewer treats it as one
  double value1;
  char16_t text1[160];
  double values[8];
  int32_t ints[5];
  char16_t text2[160];
  uint8_t reserved740[4];
};
static_assert(sizeof(SKLADBA_ZALOHA) == 744);
static_assert(offsetof(SKLADBA_ZALOHA, value1) == 8);
static_assert(offsetof(SKLADBA_ZALOHA, text1) == 16);
static_assert(offsetof(SKLADBA_ZALOHA, values) == 336);
static_assert(offsetof(SKLADBA_ZALOHA, ints) == 400);
static_assert(offsetof(SKLADBA_ZALOHA, text2) == 420);
static_assert(offsetof(SKLADBA_ZALOHA, reserved740) == 740);

template <class T>
constexpr bool kIsStoredRecord = std::is_trivially_copyable_v<T> && std::is_standard_layout_v<T>;
static_assert(kIsStoredRecord<SKLADBA_TRASA> && kIsStoredRecord<SKLADBA_SACHTA> &&
              kIsStoredRecord<SKLADBA_SOUBEH> && kIsStoredRecord<SKLADBA_KATASTR> &&
              kIsStoredRecord<SKLADBA_KRIZENI> && kIsStoredRecord<SKLADBA_CHRANICKA> &&
              kIsStoredRecord<SKLADBA_KOTA_V> && kIsStoredRecord<SKLADBA_POPIS> &&
              kIsStoredRecord<SKLADBA_ZP_POVRCH> && kIsStoredRecord<SKLADBA_KOTA_S> &&
              kIsStoredRecord<SKLADBA_ZALOHA>);

// A zeroed record.
template <class T>
T ZeroRecord() {
  static_assert(kIsStoredRecord<T>);
  T r;
  std::memset(static_cast<void*>(&r), 0, sizeof r);
  return r;
}

// Reserve block of the sewer record: numeric fields and a text, stored and copied as they stand.
struct SewerReserveBlock {
  uint8_t numeric[60];           // 32, 8, 16 and 4 bytes of numeric fields
  char16_t text[160];
  uint8_t tail[4];               // padding: zero in the stored image
};
static_assert(sizeof(SewerReserveBlock) == 384);
static_assert(offsetof(SewerReserveBlock, text) == 60);
static_assert(offsetof(SewerReserveBlock, tail) == 380);

// The heading (title block) of a sewer's drawing.
struct SewerHeading {
  int32_t tallFont[3];           // heading lines 1..3 in the tall font
  int32_t x;
  int32_t y;
  char16_t lines[3][160];
  uint8_t reserved[388];
};
static_assert(sizeof(SewerHeading) == 1368);
static_assert(offsetof(SewerHeading, x) == 12);
static_assert(offsetof(SewerHeading, y) == 16);
static_assert(offsetof(SewerHeading, lines) == 20);
static_assert(offsetof(SewerHeading, reserved) == 980);

// The stored image of one sewer (3168 bytes); in a file the list references are zero.
struct SKLADBA_STOKY_SCHEMA_64 {
  int32_t parentSewer;           // -1 for the root
  int32_t parentPoint;           // point of the parent where this sewer joins; -1 for the root
  DrawingParams drawing;
  SewerHeading heading;
  uint8_t listSlots[14 * 8];     // the list references of the record in memory
  SewerReserveBlock reserve1;
  int32_t selectedPoint;         // selected in the network scheme, -1 none
  int32_t selected;              // 1 on the selected sewer
  char16_t name[160];
  int32_t schemeColumn;          // -999999 = not placed
  int32_t schemeRow;
  int32_t schemeBox[4];
  char16_t joinSide;             // 'L', 'P' or 0 (straight on)
  uint8_t pad2778[2];
  int32_t exclude3d;
  SewerReserveBlock reserve2;
};
static_assert(sizeof(SKLADBA_STOKY_SCHEMA_64) == 3168);
static_assert(offsetof(SKLADBA_STOKY_SCHEMA_64, parentSewer) == 0);
static_assert(offsetof(SKLADBA_STOKY_SCHEMA_64, parentPoint) == 4);
static_assert(offsetof(SKLADBA_STOKY_SCHEMA_64, drawing) == 8);
static_assert(offsetof(SKLADBA_STOKY_SCHEMA_64, heading) == 560);
static_assert(offsetof(SKLADBA_STOKY_SCHEMA_64, listSlots) == 1928);
static_assert(offsetof(SKLADBA_STOKY_SCHEMA_64, reserve1) == 2040);
static_assert(offsetof(SKLADBA_STOKY_SCHEMA_64, reserve1) + offsetof(SewerReserveBlock, text) == 2100);
static_assert(offsetof(SKLADBA_STOKY_SCHEMA_64, selectedPoint) == 2424);
static_assert(offsetof(SKLADBA_STOKY_SCHEMA_64, selected) == 2428);
static_assert(offsetof(SKLADBA_STOKY_SCHEMA_64, name) == 2432);
static_assert(offsetof(SKLADBA_STOKY_SCHEMA_64, schemeColumn) == 2752);
static_assert(offsetof(SKLADBA_STOKY_SCHEMA_64, schemeRow) == 2756);
static_assert(offsetof(SKLADBA_STOKY_SCHEMA_64, schemeBox) == 2760);
static_assert(offsetof(SKLADBA_STOKY_SCHEMA_64, joinSide) == 2776);
static_assert(offsetof(SKLADBA_STOKY_SCHEMA_64, pad2778) == 2778);
static_assert(offsetof(SKLADBA_STOKY_SCHEMA_64, exclude3d) == 2780);
static_assert(offsetof(SKLADBA_STOKY_SCHEMA_64, reserve2) == 2784);
static_assert(offsetof(SKLADBA_STOKY_SCHEMA_64, reserve2) + offsetof(SewerReserveBlock, text) == 2844);
static_assert(kIsStoredRecord<SKLADBA_STOKY_SCHEMA_64>);
