// The stored records: images built by hand at the documented offsets read into the right
// members, and the members land at the documented offsets.
#include <gtest/gtest.h>

#include "RecordsTestSupport.h"
#include "app/Records.h"
#include "platform/Text.h"

using records_test::GetF64;
using records_test::GetI32;
using records_test::GetU16;
using records_test::Image;

namespace {

// The expected values are plain literals without padding, so the field goes through
// platform::FixedText with its capacity first, and the result is copied into an owning string that
// EXPECT_EQ can compare and print.
std::u16string Txt(const char16_t* units, std::size_t n) { return std::u16string(platform::FixedText(units, n)); }
// Deduces the capacity from the member's declared array size, so a check never passes a length by
// hand and stays right if the member is resized. The two-argument call then picks the pointer
// overload above.
template <std::size_t N>
std::u16string Txt(const char16_t (&units)[N]) { return Txt(units, N); }

TEST(RecordsLayout, RoutePointFromHandBuiltImage) {
  // The image is filled by absolute offset, so the order of the calls carries no meaning. The two
  // marks at 32 and 34 end at 36; the next value goes to 40 because a double is kept on an 8-byte
  // boundary, and the four bytes between are padding.
  const auto r = Image(448)
                     .F64(0, 12.5).F64(8, 281.25).F64(16, 280.5).F64(24, 280.75)
                     .U16(32, 'Z').U16(34, 'K')
                     .F64(40, -742000.5).F64(48, -1045000.25).F64(56, 279.125)
                     .I32(64, 1)
                     .As<SKLADBA_TRASA>();
  // Exact comparison of doubles is right here and in the other layout tests: the bits are stored
  // and read back with no arithmetic between, so even a value such as 0.15 that has no exact
  // binary form must match.
  EXPECT_EQ(r.station, 12.5);
  EXPECT_EQ(r.terrain, 281.25);
  EXPECT_EQ(r.htu, 280.5);
  EXPECT_EQ(r.ut, 280.75);
  EXPECT_EQ(r.htuMark, u'Z');
  EXPECT_EQ(r.utMark, u'K');
  EXPECT_EQ(r.y, -742000.5);
  EXPECT_EQ(r.x, -1045000.25);
  EXPECT_EQ(r.z, 279.125);
  EXPECT_EQ(r.vdimMark, 1);
}

TEST(RecordsLayout, PointFromHandBuiltImage) {
  Image img(2584);
  // The gaps between offsets bound the text members. The cover level starts at 366 and the next
  // mark at 406, which leaves 40 bytes, or 20 UTF-16 units; the material runs from 1456 to at most
  // 1936, or 240 units. Lengthening one of these members shifts what follows it and the checks
  // below fail.
  img.I32(0, KIND_CONNECTION).Text(4, u"Š12").F64(328, 45.125).I32(336, 3).F64(344, 270.5).F64(352, 271.25)
      .I32(360, 1200).U16(364, 'M').Text(366, u"T+0.10").U16(406, 'H').Text(408, u"135.5").I32(448, 300)
      .I32(452, 5).Text(456, u"symbol").U16(780, 'X').I32(792, 7).I32(796, 8).F64(800, 0.15)
      .Text(808, u"lože").Text(1288, u"druh").U16(1448, 'X').I32(1452, 300).Text(1456, u"PVC KG")
      .U16(1936, 'X').U16(1938, 'X').U16(1940, 'X').I32(1944, 2).I32(1948, 1).I32(1952, 3);
  // Nine different values, so two exchanged members or a wrong stride cannot pass unnoticed.
  const double tank[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  // Consecutive doubles from 1960: the last one, i = 8, lies at 2024 and ends at 2032, exactly
  // where the tank width written next begins.
  for (int i = 0; i < 9; ++i) img.F64(1960 + 8 * i, tank[i]);
  // Two ranges are deliberately passed over: 2056 to 2063, and 2212 to 2227 after the fourth level
  // mark position. Nothing below asserts what they hold, but the members after them pin their
  // size.
  img.F64(2032, 2.5).F64(2040, 10).F64(2048, 11)
      .F64(2064, 55.5).F64(2072, 1.25).F64(2080, 12.5).F64(2088, 0.75).F64(2096, 0.4)
      .U16(2104, 'X').U16(2106, 'X').U16(2108, 'X').I32(2112, 4).I32(2116, 150).I32(2120, 2).I32(2124, 150)
      .F64(2128, 271.5).F64(2136, 90.0).F64(2144, -740000.0).F64(2152, -1040000.0).F64(2160, 272.0)
      .I32(2168, 3).I32(2172, 4).I32(2176, 10).I32(2180, 20).I32(2184, 30).I32(2188, 40).I32(2192, 77)
      .I32(2196, 0).I32(2200, 1).I32(2204, 2).I32(2208, 8).I32(2228, 12)
      .I32(2232, 1).I32(2236, 2).I32(2240, 3).I32(2244, 4).I32(2248, 12);
  const auto p = img.As<SKLADBA_SACHTA>();
  EXPECT_EQ(p.kind, KIND_CONNECTION);
  EXPECT_EQ(Txt(p.name), u"Š12");
  EXPECT_EQ(p.station, 45.125);
  EXPECT_EQ(p.type, 3);
  EXPECT_EQ(p.outflowLevel, 270.5);
  EXPECT_EQ(p.inflowLevel, 271.25);
  EXPECT_EQ(p.diameter, 1200);
  EXPECT_EQ(p.cover, u'M');
  EXPECT_EQ(Txt(p.coverLevel), u"T+0.10");
  EXPECT_EQ(p.elevationLine, u'H');
  EXPECT_EQ(Txt(p.angle), u"135.5");
  EXPECT_EQ(p.sumpDepth, 300);
  EXPECT_EQ(p.symbol, 5);
  EXPECT_EQ(Txt(p.symbolText), u"symbol");
  EXPECT_EQ(p.distanceMark, u'X');
  EXPECT_EQ(p.sumpLevelValue, 7);
  EXPECT_EQ(p.elevationValue, 8);
  EXPECT_EQ(p.beddingThickness, 0.15);
  EXPECT_EQ(Txt(p.bedding), u"lože");
  EXPECT_EQ(Txt(p.text), u"druh");
  EXPECT_EQ(p.beddingNote, u'X');
  EXPECT_EQ(p.dn, 300);
  EXPECT_EQ(Txt(p.material), u"PVC KG");
  EXPECT_EQ(p.profileNote, u'X');
  EXPECT_EQ(p.slopeNote, u'X');
  EXPECT_EQ(p.tankTableMark, u'X');
  EXPECT_EQ(p.tankType, 2);
  EXPECT_EQ(p.generateRoof, 1);
  EXPECT_EQ(p.inletExtension, 3);
  // The nine dimensions are separate members, not an array, so they are gathered in offset order
  // to be compared in a loop. The index streamed after the check names the failing one.
  const double got[] = {p.tankA, p.tankB, p.tankC, p.tankD, p.tankE, p.tankF, p.tankG, p.tankH, p.tankI};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(got[i], tank[i]) << i;
  EXPECT_EQ(p.tankWidth, 2.5);
  EXPECT_EQ(p.tankJ, 10);
  EXPECT_EQ(p.tankK, 11);
  EXPECT_EQ(p.capacityFlow, 55.5);
  EXPECT_EQ(p.capacityVelocity, 1.25);
  EXPECT_EQ(p.actualFlow, 12.5);
  EXPECT_EQ(p.actualVelocity, 0.75);
  EXPECT_EQ(p.roughness, 0.4);
  EXPECT_EQ(p.noAutoFlow, u'X');
  EXPECT_EQ(p.flowNote, u'X');
  EXPECT_EQ(p.connectionSwitch, u'X');
  EXPECT_EQ(p.dimensionPosition, 4);
  EXPECT_EQ(p.inflowHeight, 150);
  EXPECT_EQ(p.connectionType, 2);
  EXPECT_EQ(p.connectionDn, 150);
  EXPECT_EQ(p.connectionInflowLevel, 271.5);
  EXPECT_EQ(p.directionAngle, 90.0);
  EXPECT_EQ(p.y, -740000.0);
  EXPECT_EQ(p.x, -1040000.0);
  EXPECT_EQ(p.z, 272.0);
  EXPECT_EQ(p.schemeColumn, 3);
  EXPECT_EQ(p.schemeRow, 4);
  // First and last element are enough to fix an array's start and stride: element 0 at 2176 and
  // element 3 at 2176 + 3 * 4 = 2188.
  EXPECT_EQ(p.schemeCell[0], 10);
  EXPECT_EQ(p.schemeCell[3], 40);
  EXPECT_EQ(p.manholeValue, 77);
  EXPECT_EQ(p.levelMarkPositions[1], 1);
  EXPECT_EQ(p.levelMarkPositions[3], 8);
  EXPECT_EQ(p.pipeWall, 12);
  EXPECT_EQ(p.indexes[0], 1);
  EXPECT_EQ(p.indexes[4], 12);
}

TEST(RecordsLayout, CadastreFromHandBuiltImage) {
  // The text may take the 320 bytes from 8 up to the flag at 328, which is 160 units. The flag
  // ends at 330 and the reserve of doubles starts on the next multiple of 8, 336.
  const auto r = Image(744).F64(0, 50.0).Text(8, u"Kněževes").U16(328, 'X')
                     .F64(336, 1.5).F64(344, 2.5).F64(352, 3.5).As<SKLADBA_KATASTR>();
  EXPECT_EQ(r.station, 50.0);
  EXPECT_EQ(Txt(r.text), u"Kněževes");
  EXPECT_EQ(r.tableMark, u'X');
  EXPECT_EQ(r.reserve[0], 1.5);
  EXPECT_EQ(r.reserve[2], 3.5);
}

TEST(RecordsLayout, CrossingFromHandBuiltImage) {
  // Two 16-bit flags stand side by side at 368 and 370, so the integer at 372 follows without
  // padding. The short texts at 8 and 416 each have 40 bytes before the next member, room for 20
  // units.
  const auto r = Image(800).F64(0, 33.3).Text(8, u"H-1.800").Text(48, u"plynovod").U16(368, 'X').U16(370, 'X')
                     .I32(372, 150).I32(376, 80).I32(380, 5).I32(384, 4)
                     .F64(392, 11.0).F64(400, 22.0).F64(408, 33.0).Text(416, u"DN").I32(456, 1000)
                     .As<SKLADBA_KRIZENI>();
  EXPECT_EQ(r.station, 33.3);
  EXPECT_EQ(Txt(r.level), u"H-1.800");
  EXPECT_EQ(Txt(r.text), u"plynovod");
  EXPECT_EQ(r.tableMark, u'X');
  EXPECT_EQ(r.noVerticalDims, u'X');
  EXPECT_EQ(r.dn, 150);
  EXPECT_EQ(r.height, 80);
  EXPECT_EQ(r.markPosition, 5);
  EXPECT_EQ(r.shape, 4);
  EXPECT_EQ(r.y, 11.0);
  EXPECT_EQ(r.x, 22.0);
  EXPECT_EQ(r.z, 33.0);
  EXPECT_EQ(Txt(r.diameterPrefix), u"DN");
  EXPECT_EQ(r.protectionZone, 1000);
}

TEST(RecordsLayout, SleeveFromHandBuiltImage) {
  // The integer at 8 is followed by four bytes of padding before the double at 16. The kind and
  // the table flag get different letters because they are neighbours of the same type, and equal
  // values would hide an exchange.
  const auto r = Image(760).F64(0, 5.0).I32(8, 400).F64(16, 12.5).Text(24, u"ocel").U16(344, 'P').U16(346, 'X')
                     .F64(352, 7.0).F64(360, 8.0).F64(368, 9.0).As<SKLADBA_CHRANICKA>();
  EXPECT_EQ(r.station, 5.0);
  EXPECT_EQ(r.dn, 400);
  EXPECT_EQ(r.length, 12.5);
  EXPECT_EQ(Txt(r.text), u"ocel");
  EXPECT_EQ(r.kind, u'P');
  EXPECT_EQ(r.tableMark, u'X');
  EXPECT_EQ(r.reserve[0], 7.0);
  EXPECT_EQ(r.reserve[2], 9.0);
}

// Table flag first, text size second: the layout the dimension panels and the interchange
// file use.
TEST(RecordsLayout, HorizontalDimensionTableFlagThenTextSize) {
  // The text starts at 20, directly after the integer at 16, since 16-bit characters need only
  // 2-byte alignment; 20 + 320 gives the flag at 340. 'X' and 'V' differ so that swapping the two
  // neighbouring marks fails the test.
  const auto r = Image(752).F64(0, 10.0).F64(8, 20.0).I32(16, 100).Text(20, u"L = 10 m").U16(340, 'X').U16(342, 'V')
                     .F64(344, 1.0).F64(352, 2.0).F64(360, 3.0).As<SKLADBA_KOTA_V>();
  EXPECT_EQ(r.stationFrom, 10.0);
  EXPECT_EQ(r.stationTo, 20.0);
  EXPECT_EQ(r.verticalPosition, 100);
  EXPECT_EQ(Txt(r.text), u"L = 10 m");
  EXPECT_EQ(r.tableMark, u'X');
  EXPECT_EQ(r.font, u'V');
  EXPECT_EQ(r.reserve[1], 2.0);
}

TEST(RecordsLayout, VerticalDimensionTableFlagThenTextSize) {
  // Same order of marks as in the horizontal dimension but four bytes further on, at 344 and 346,
  // because three doubles precede the text. The type comes after the reserve, at 352 + 3 * 8 =
  // 376.
  const auto r = Image(744).F64(0, 15.0).F64(8, 282.5).F64(16, 279.0).Text(24, u"hloubka").U16(344, 'X')
                     .U16(346, 'N').F64(352, 4.0).F64(360, 5.0).F64(368, 6.0).I32(376, 5).As<SKLADBA_KOTA_S>();
  EXPECT_EQ(r.station, 15.0);
  EXPECT_EQ(r.upperLevel, 282.5);
  EXPECT_EQ(r.lowerLevel, 279.0);
  EXPECT_EQ(Txt(r.text), u"hloubka");
  EXPECT_EQ(r.tableMark, u'X');
  EXPECT_EQ(r.font, u'N');
  EXPECT_EQ(r.reserve[2], 6.0);
  EXPECT_EQ(r.type, 5);
}

TEST(RecordsLayout, LabelFromHandBuiltImage) {
  // Bytes 376 to 383, between the mark position and the reserve, are neither written nor checked;
  // the reserve starts at 384, not at the first aligned offset after the integer.
  const auto r = Image(792).F64(0, 8.0).Text(8, u"280.300").Text(48, u"vpust").U16(368, 'X').I32(372, 6)
                     .F64(384, 1.0).F64(392, 2.0).F64(400, 3.0).As<SKLADBA_POPIS>();
  EXPECT_EQ(r.station, 8.0);
  EXPECT_EQ(Txt(r.level), u"280.300");
  EXPECT_EQ(Txt(r.text), u"vpust");
  EXPECT_EQ(r.tableMark, u'X');
  EXPECT_EQ(r.markPosition, 6);
  EXPECT_EQ(r.reserve[0], 1.0);
}

TEST(RecordsLayout, ReinstatementFromHandBuiltImage) {
  // The start line is a letter stored in a 32-bit integer, unlike the 16-bit marks elsewhere,
  // which is why it is written with I32 and the text begins at 36. The middle reserve value at 392
  // is left out; elements 0 and 2 already fix the stride.
  const auto r = Image(792).F64(0, 1.0).F64(8, 9.0).F64(16, 0.3).F64(24, 0.4).I32(32, 'H').Text(36, u"asfalt")
                     .U16(356, 'X').I32(360, 7).F64(368, 45.0).F64(376, 2.5).F64(384, 1.0).F64(400, 3.0)
                     .As<SKLADBA_ZP_POVRCH>();
  EXPECT_EQ(r.stationFrom, 1.0);
  EXPECT_EQ(r.stationTo, 9.0);
  EXPECT_EQ(r.thicknessStart, 0.3);
  EXPECT_EQ(r.thicknessEnd, 0.4);
  EXPECT_EQ(r.startLine, 'H');
  EXPECT_EQ(Txt(r.text), u"asfalt");
  EXPECT_EQ(r.tableMark, u'X');
  EXPECT_EQ(r.hatch, 7);
  EXPECT_EQ(r.hatchAngle, 45.0);
  EXPECT_EQ(r.hatchDensity, 2.5);
  EXPECT_EQ(r.reserve[0], 1.0);
  EXPECT_EQ(r.reserve[2], 3.0);
}

// The show flag is a 16-bit character at +11528, the reserve runs from +11530.
TEST(RecordsLayout, ParallelRunFromHandBuiltImage) {
  Image img(11920);
  // The integer at 11530 is not aligned to 4 and only serves to lay down four distinct bytes. In
  // little-endian order the lowest comes first, so the reserve's first byte must be 0x04. The
  // vertices fill 328 + 100 * 112 = 11528 bytes up to the show flag.
  img.Text(0, u"vodovod").U16(320, 'X').U16(11528, 'X').I32(11530, 0x01020304);
  for (int i = 0; i < 3; ++i) {
    // Each vertex takes 112 bytes, of which the first 48 are written here. Row 2 starts at 328 +
    // 224 = 552, so its last extra value lies at 592.
    const std::size_t row = 328 + 112 * static_cast<std::size_t>(i);
    img.F64(row, 10.0 * i).F64(row + 8, 280.0 + i).I32(row + 16, i).I32(row + 20, 100 + i)
        .F64(row + 24, 1.0 * i).F64(row + 32, 2.0 * i).F64(row + 40, 3.0 * i);
  }
  const auto r = img.As<SKLADBA_SOUBEH>();
  EXPECT_EQ(Txt(r.name), u"vodovod");
  EXPECT_EQ(r.tableMark, u'X');
  EXPECT_EQ(r.show, u'X');
  EXPECT_EQ(r.reserved11530[0], 0x04);
  EXPECT_EQ(r.vertices[2].station, 20.0);
  EXPECT_EQ(r.vertices[2].level, 282.0);
  EXPECT_EQ(r.vertices[2].markPosition, 2);
  EXPECT_EQ(r.vertices[2].dn, 102);
  EXPECT_EQ(r.vertices[2].extra[0], 2.0);
  EXPECT_EQ(r.vertices[2].extra[2], 6.0);
  // Levels 280, 281 and 282 count; the fourth vertex was never written, so the result 3 depends on
  // its level reading as 0 in the image.
  EXPECT_EQ(r.VertexCount(), 3);
}

TEST(RecordsLayout, ReserveFromHandBuiltImage) {
  Image img(744);
  // The members are packed without gaps: text from 16 to 336, eight doubles to 400, five integers
  // to 420, then the second text. The second text is written before the numbers, so a number array
  // running too far would overwrite it.
  img.F64(0, 12.0).F64(8, 13.0).Text(16, u"a").Text(420, u"b");
  for (int i = 0; i < 8; ++i) img.F64(336 + 8 * static_cast<std::size_t>(i), i + 0.5);
  for (int i = 0; i < 5; ++i) img.I32(400 + 4 * static_cast<std::size_t>(i), 10 + i);
  const auto r = img.As<SKLADBA_ZALOHA>();
  EXPECT_EQ(r.value0, 12.0);
  EXPECT_EQ(r.value1, 13.0);
  EXPECT_EQ(Txt(r.text1), u"a");
  EXPECT_EQ(r.values[7], 7.5);
  EXPECT_EQ(r.ints[4], 14);
  EXPECT_EQ(Txt(r.text2), u"b");
}

TEST(RecordsLayout, SewerImageFieldsAtTheirOffsets) {
  // The check goes the opposite way from the tests above: members are set by name and the raw
  // bytes are then read at fixed offsets.
  auto s = ZeroRecord<SKLADBA_STOKY_SCHEMA_64>();
  s.parentSewer = 3;
  s.parentPoint = 4;
  s.drawing.m_scaleH = 500;
  s.heading.tallFont[0] = 1;
  s.heading.tallFont[2] = 1;
  s.heading.x = 120;
  s.heading.y = 230;
  platform::SetFixedText(s.heading.lines[1], "řádek 2");
  s.reserve1.numeric[0] = 0xAB;
  platform::SetFixedText(s.reserve1.text, "r1");
  s.selectedPoint = 5;
  s.selected = 1;
  platform::SetFixedText(s.name, "A1");
  s.schemeColumn = -999999;
  s.schemeRow = 7;
  s.schemeBox[3] = 99;
  s.joinSide = u'L';
  s.exclude3d = 1;
  platform::SetFixedText(s.reserve2.text, "r2");
  const std::string b = records_test::BytesOf(s);
  EXPECT_EQ(GetI32(b, 0), 3);
  EXPECT_EQ(GetI32(b, 4), 4);
  // The drawing settings are embedded at 8 and the horizontal scale lies 4 bytes into them.
  EXPECT_EQ(GetI32(b, 8 + 4), 500);
  EXPECT_EQ(GetI32(b, 560), 1);
  EXPECT_EQ(GetI32(b, 568), 1);
  EXPECT_EQ(GetI32(b, 572), 120);
  EXPECT_EQ(GetI32(b, 576), 230);
  // The text was given as a narrow string, yet the record must hold one 16-bit unit for this
  // letter, not the bytes of a multibyte encoding.
  EXPECT_EQ(GetU16(b, 900), u'ř');
  // A plain char may be signed, in which case 0xAB would compare as -85; the cast keeps it at 171.
  EXPECT_EQ(static_cast<unsigned char>(b[2040]), 0xAB);
  EXPECT_EQ(GetU16(b, 2100), u'r');
  EXPECT_EQ(GetI32(b, 2424), 5);
  EXPECT_EQ(GetI32(b, 2428), 1);
  EXPECT_EQ(GetU16(b, 2432), u'A');
  EXPECT_EQ(GetI32(b, 2752), -999999);
  EXPECT_EQ(GetI32(b, 2756), 7);
  // Element 3 at 2772 puts the start of the box at 2760, directly behind the scheme row at 2756.
  EXPECT_EQ(GetI32(b, 2772), 99);
  EXPECT_EQ(GetU16(b, 2776), u'L');
  EXPECT_EQ(GetI32(b, 2780), 1);
  EXPECT_EQ(GetU16(b, 2844), u'r');
}

// ---------------------------------------------------------------- sorts and searches

template <class T>
std::vector<double> Stations(const CArray<T>& list) {
  // Keeps list order and reads the key through StationOf, so one helper serves the different
  // record types compared below.
  std::vector<double> out;
  for (const auto& r : list) out.push_back(StationOf(r));
  return out;
}

CArray<SKLADBA_KATASTR> Cadastres(std::initializer_list<double> stations) {
  CArray<SKLADBA_KATASTR> list;
  int n = 0;
  for (double s : stations) {
    auto r = ZeroRecord<SKLADBA_KATASTR>();
    r.station = s;
    r.reserve[0] = n++;  // tells equal stations apart
    list.push_back(r);
  }
  return list;
}

TEST(RecordsSort, HeapSortOrdersByStation) {
  struct Case {
    std::vector<double> in;
    std::vector<double> out;
  };
  // Covers the empty list, a single record, and a fully reversed run. kNoStation gets no special
  // treatment: it sorts as an ordinary number, and the expected order requires it to be below -1.
  const Case cases[] = {
      {{}, {}},
      {{5}, {5}},
      {{3, 1, 2}, {1, 2, 3}},
      {{10, kNoStation, 0, 5.5, -1}, {kNoStation, -1, 0, 5.5, 10}},
      {{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const auto& c : cases) {
    CArray<SKLADBA_TRASA> list;
    for (double s : c.in) {
      auto r = ZeroRecord<SKLADBA_TRASA>();
      r.station = s;
      list.push_back(r);
    }
    SortRoutePoints(list);
    EXPECT_EQ(Stations(list), c.out);
  }
}

TEST(RecordsSort, HeapSortExchangesTwoEqualStations) {
  // The tags in reserve[0] start as 0, 1 and must come out as 1, 0. The sort is not stable, and
  // the exact exchange is pinned here: replacing it with a stable sort would fail this test
  // although the stations would still be in order.
  auto list = Cadastres({4.0, 4.0});
  SortStationRecords744(list);
  EXPECT_EQ(list[0].reserve[0], 1);
  EXPECT_EQ(list[1].reserve[0], 0);
}

TEST(RecordsSort, EveryStationListSorts) {
  CArray<SKLADBA_SACHTA> points(3, ZeroRecord<SKLADBA_SACHTA>());
  points[0].station = 30;
  points[1].station = 10;
  points[2].station = 20;
  // The lists go through different entry points: manholes have their own, crossings use
  // SortByStation, and SortStationRecords744 takes both cadastre records and vertical dimensions,
  // whose images are both 744 bytes.
  SortManholes(points);
  EXPECT_EQ(Stations(points), (std::vector<double>{10, 20, 30}));

  CArray<SKLADBA_KRIZENI> crossings(2, ZeroRecord<SKLADBA_KRIZENI>());
  crossings[0].station = 2;
  crossings[1].station = 1;
  SortByStation(crossings);
  EXPECT_EQ(Stations(crossings), (std::vector<double>{1, 2}));

  CArray<SKLADBA_KOTA_S> vdims(2, ZeroRecord<SKLADBA_KOTA_S>());
  vdims[0].station = 2;
  vdims[1].station = 1;
  SortStationRecords744(vdims);
  EXPECT_EQ(Stations(vdims), (std::vector<double>{1, 2}));
}

TEST(RecordsSort, ReinstatementSortKeepsEqualStartsInOrder) {
  CArray<SKLADBA_ZP_POVRCH> list;
  const double starts[] = {5, 1, 5, 0, 5, 1};
  for (int i = 0; i < 6; ++i) {
    auto r = ZeroRecord<SKLADBA_ZP_POVRCH>();
    r.stationFrom = starts[i];
    // The hatch number carries the original position, since equal start stations could not be told
    // apart otherwise.
    r.hatch = i;
    list.push_back(r);
  }
  SortByStartStation(list);
  std::vector<int> order;
  for (const auto& r : list) order.push_back(r.hatch);
  // Start 0 comes from position 3, the two starts of 1 from 1 and 5, the three starts of 5 from 0,
  // 2 and 4. Within each group the positions rise, which is what makes this sort stable.
  EXPECT_EQ(order, (std::vector<int>{3, 1, 5, 0, 2, 4}));
}

TEST(RecordsSearch, BinarySearchIsExact) {
  SKLADBA_STOKY_SCHEMA sewer;
  // Comes before the loop because points and route are reached through pointers there.
  CZelvarApp::CreateSewerSubArrays(sewer);
  // Stations are appended in ascending order, as a binary search needs; nothing sorts them here.
  for (double s : {0.0, 10.0, 20.5, 30.0}) {
    auto p = ZeroRecord<SKLADBA_SACHTA>();
    p.station = s;
    sewer.points->push_back(p);
    auto r = ZeroRecord<SKLADBA_TRASA>();
    r.station = s;
    sewer.route->push_back(r);
  }
  EXPECT_EQ(FindManholeIndexByStation(sewer, 20.5), 2);
  // No tolerance is applied: a difference of 0.0001 is already a miss and gives -1, not the
  // nearest record.
  EXPECT_EQ(FindManholeIndexByStation(sewer, 20.5001), -1);
  EXPECT_EQ(FindManholeIndexByStation(sewer, 0.0), 0);
  EXPECT_EQ(FindManholeIndexByStation(sewer, 30.0), 3);
  EXPECT_EQ(FindRoutePointIndexByStation(sewer, 10.0), 1);
  EXPECT_EQ(FindRoutePointIndexByStation(sewer, -1.0), -1);
  sewer.points->clear();
  EXPECT_EQ(FindManholeIndexByStation(sewer, 0.0), -1);
}

TEST(RecordsSearch, RowByStationAndPlaceOfANewRecord) {
  const auto list = Cadastres({1.0, 2.0, 2.0, 4.0});
  EXPECT_EQ(FindRowByStation(list, 2.0), 1);
  // The third argument is a row already known, which is not returned again: with row 1 given, the
  // second 2.0 at row 2 is found. The only 4.0 is at row 3, so passing 3 gives -1.
  EXPECT_EQ(FindRowByStation(list, 2.0, 1), 2);
  EXPECT_EQ(FindRowByStation(list, 3.0), -1);
  EXPECT_EQ(FindRowByStation(list, 4.0, 3), -1);

  struct Case {
    double station;
    int place;
    bool equal;
  };
  // The place is the first row whose station is not below the one sought. For 3.0 that is row 3,
  // in front of 4.0; for 2.0 it is row 1, the first of the equal pair; for 9.0 it is 4, the list
  // size, meaning append.
  const Case cases[] = {{0.5, 0, false}, {1.0, 0, true}, {3.0, 3, false}, {2.0, 1, true}, {9.0, 4, false}};
  for (const auto& c : cases) {
    // Starts as true so that the cases expecting false prove the function sets the flag itself.
    bool equal = true;
    EXPECT_EQ(FindStationPlace(list, c.station, equal), c.place) << c.station;
    EXPECT_EQ(equal, c.equal) << c.station;
  }
  bool equal = true;
  EXPECT_EQ(FindStationPlace(CArray<SKLADBA_KATASTR>{}, 1.0, equal), 0);
  EXPECT_FALSE(equal);
  // Labels sharing a station: the new one comes after those of its station.
  EXPECT_EQ(FindPlaceAfterStation(list, 2.0), 3);
  // With no equal station the result is simply the insertion place, here 0; after the last station
  // it equals the list size, so callers must accept an index one past the end.
  EXPECT_EQ(FindPlaceAfterStation(list, 0.0), 0);
  EXPECT_EQ(FindPlaceAfterStation(list, 4.0), 4);
}

TEST(RecordsSearch, ParallelRunVerticesInUse) {
  auto run = ZeroRecord<SKLADBA_SOUBEH>();
  EXPECT_EQ(run.VertexCount(), 0);
  // Six vertices get a level so that two of them, 4 and 5, still hold one after the terminator and
  // would show up in the count if it skipped zeros.
  for (int i = 0; i < 6; ++i) run.vertices[i].level = 280.0;
  run.vertices[3].level = 0.0;  // the fourth ends the polyline, whatever follows
  EXPECT_EQ(run.VertexCount(), 3);
  run.vertices[1].level = -2.0;  // a level below 0 is a level like any other: only 0 ends the run
  EXPECT_EQ(run.VertexCount(), 3);
  // A full run has no zero level to end it, so the count must stop at the array's 100 vertices.
  for (auto& v : run.vertices) v.level = 1.0;
  EXPECT_EQ(run.VertexCount(), 100);
}

}  // namespace
