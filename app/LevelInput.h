// Level input: the normaliser of typed levels (altitude, a level floating with a line, or an
// interpolated altitude), the evaluator of stored level texts (members of CZelvarApp, ZelvarApp.h),
// the help text of the syntax and the fields of the tank dialog; and the route point of the
// sibling water-main program that its interchange files carry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/Records.h"

// The help text of the level syntax ("?" of the crossings panel).
std::string GetLevelInputHelp();

// A route point of the sibling water-main program (2200 bytes): the record of its project files
// and of the rows of its interchange files. Only the fields this program reads are named by
// meaning; the rest are carried as they stand.
struct SKLADBA_TRASA_LUM5 {
  char16_t value0;               // 16-bit
  uint8_t pad2[6];
  double value8;
  char16_t text16[160];
  double station;                // 336
  double terrain;                // 344 T
  double htu;                    // 352
  double ut;                     // 360
  char16_t htuMark;              // 368 'Z' / 'K'
  char16_t utMark;               // 370
  uint8_t pad372[4];
  double pipeLevel1;             // 376 first pipe level at the point
  double pipeLevel2;             // 384 second pipe level
  int64_t value392;
  double value400;
  char16_t text408[240];
  char16_t text888[80];
  char16_t value1048;            // 16-bit
  uint8_t pad1050[2];
  int32_t dn;                    // 1052, mm
  char16_t text1056[240];
  char16_t value1536;            // 16-bit
  char16_t value1538;            // 16-bit
  uint8_t pad1540[4];
  double values1544[4];
  char16_t value1576;            // 16-bit
  char16_t value1578;            // 16-bit
  int32_t ints1580[3];
  double values1592[12];
  int32_t ints1688[2];
  char16_t text1696[20];
  char16_t value1736;            // 16-bit
  char16_t text1738[20];
  uint8_t pad1778[2];
  int32_t int1780;
  char16_t value1784;            // 16-bit
  char16_t value1786;            // 16-bit
  uint8_t pad1788[4];
  double y;                      // 1792 first plan coordinate
  double x;                      // 1800 second plan coordinate
  double z;                      // 1808 height
  uint8_t reserved1816[20];
  int32_t int1836;
  uint8_t reserved1840[360];
};
static_assert(sizeof(SKLADBA_TRASA_LUM5) == 2200);
static_assert(offsetof(SKLADBA_TRASA_LUM5, value8) == 8);
static_assert(offsetof(SKLADBA_TRASA_LUM5, text16) == 16);
static_assert(offsetof(SKLADBA_TRASA_LUM5, station) == 336);
static_assert(offsetof(SKLADBA_TRASA_LUM5, htuMark) == 368);
static_assert(offsetof(SKLADBA_TRASA_LUM5, utMark) == 370);
static_assert(offsetof(SKLADBA_TRASA_LUM5, pipeLevel1) == 376);
static_assert(offsetof(SKLADBA_TRASA_LUM5, value392) == 392);
static_assert(offsetof(SKLADBA_TRASA_LUM5, text408) == 408);
static_assert(offsetof(SKLADBA_TRASA_LUM5, text888) == 888);
static_assert(offsetof(SKLADBA_TRASA_LUM5, value1048) == 1048);
static_assert(offsetof(SKLADBA_TRASA_LUM5, dn) == 1052);
static_assert(offsetof(SKLADBA_TRASA_LUM5, text1056) == 1056);
static_assert(offsetof(SKLADBA_TRASA_LUM5, value1536) == 1536);
static_assert(offsetof(SKLADBA_TRASA_LUM5, values1544) == 1544);
static_assert(offsetof(SKLADBA_TRASA_LUM5, value1576) == 1576);
static_assert(offsetof(SKLADBA_TRASA_LUM5, ints1580) == 1580);
static_assert(offsetof(SKLADBA_TRASA_LUM5, values1592) == 1592);
static_assert(offsetof(SKLADBA_TRASA_LUM5, ints1688) == 1688);
static_assert(offsetof(SKLADBA_TRASA_LUM5, text1696) == 1696);
static_assert(offsetof(SKLADBA_TRASA_LUM5, value1736) == 1736);
static_assert(offsetof(SKLADBA_TRASA_LUM5, text1738) == 1738);
static_assert(offsetof(SKLADBA_TRASA_LUM5, int1780) == 1780);
static_assert(offsetof(SKLADBA_TRASA_LUM5, value1784) == 1784);
static_assert(offsetof(SKLADBA_TRASA_LUM5, y) == 1792);
static_assert(offsetof(SKLADBA_TRASA_LUM5, z) == 1808);
static_assert(offsetof(SKLADBA_TRASA_LUM5, int1836) == 1836);
static_assert(kIsStoredRecord<SKLADBA_TRASA_LUM5>);

// The 21 fields of a tank as texts, in the fixed order of the tank dialog: type, roof, inlet
// extension (empty for 0), the dimensions A to I and the width, the outflow and inflow levels,
// J, K, the four positions of the level marks.
std::vector<std::string> TankDialogFields(const SKLADBA_SACHTA& tank);

