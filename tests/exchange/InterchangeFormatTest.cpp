// The interchange file: what the writer writes, line by line; that the reader reads back every
// field the file carries; and every damaged file refused with a message naming its line.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "app/Catalogue.h"
#include "exchange/InterchangeFormat.h"
#include "platform/Text.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHost.h"

using namespace fixtures;

namespace {

// Splits the bytes with the module's own decoder, so the byte-order mark and the line ends need
// separate checks on the raw bytes.
std::vector<std::string> LinesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  TextLinesOfBytes(bytes, lines);
  return lines;
}

// A refusal is recorded as a failure but does not stop the test; the result is then empty, because
// the writer leaves its output alone when it refuses.
std::string Written(const SKLADBA_STOKY_SCHEMA& sewer) {
  std::string bytes, error;
  EXPECT_TRUE(FormatInterchange(sewer, bytes, error)) << error;
  return bytes;
}

// The bytes of a file of these lines.
std::string FileOf(const std::vector<std::string>& lines) { return UnicodeTextBytes(lines); }

// The lines of an empty sewer "S": the header and fourteen counts of 0.
std::vector<std::string> EmptySewerLines() {
  // The header is element 0 and the count of section n is element n, as long as the sections
  // before it are empty. Messages count from 1, so element n is line n + 1 there.
  std::vector<std::string> lines{"S;0;"};
  lines.insert(lines.end(), 14, "0");
  return lines;
}

// Reads a value at a byte offset, independent of the member names. memcpy avoids the alignment and
// aliasing rules that a pointer cast would break.
template <class T>
T ReadAt(const void* record, std::size_t offset) {
  T v;
  std::memcpy(&v, static_cast<const char*>(record) + offset, sizeof v);
  return v;
}

// Reads up to the first zero or to the end of the field. The offset is in bytes but the length in
// 16-bit units, hence the step of 2 * k.
std::string TextAt(const void* record, std::size_t offset, std::size_t units) {
  std::u16string s;
  for (std::size_t k = 0; k < units; ++k) {
    const auto c = ReadAt<char16_t>(record, offset + 2 * k);
    if (c == 0) break;
    s.push_back(c);
  }
  return platform::Utf16ToUtf8(s);
}

// A file holding one row (its fields given) in the section, every other section empty.
InterchangeContent ReadRow(int section, const std::vector<std::string>& fields,
                           InterchangeKind kind = InterchangeKind::Sewer) {
  std::vector<std::string> lines = EmptySewerLines();
  // A water main file has no objects section, so its count line goes. The route section lies
  // before it and keeps its place; a section behind it would move up by one line.
  if (kind == InterchangeKind::WaterMain) lines.erase(lines.begin() + 2);
  std::string row;
  // The last field is closed by a semicolon too; text left behind the last one is refused by the
  // reader.
  for (const std::string& f : fields) row += f + ";";
  // The count goes in first and the row directly below it, so for section 2 the count is element 2
  // and the row element 3.
  lines[static_cast<std::size_t>(section)] = "1";
  lines.insert(lines.begin() + section + 1, row);
  InterchangeContent read;
  std::string error;
  EXPECT_TRUE(ParseInterchange(FileOf(lines), kind, read, error)) << error;
  return read;
}

TEST(InterchangeFormat, EveryColumnOfAnObjectRowAtItsOffset) {
  std::vector<std::string> f(56);
  // Field k holds k + 100, so a value names the column it came from: 103 at offset 336 can only be
  // field 3. The fields set below need a text, a fraction or a character code.
  for (std::size_t k = 0; k < f.size(); ++k) f[k] = std::to_string(k + 100);
  f[0] = "1";
  f[1] = "Šachta Š1";
  f[2] = " 123.456";             // leading blanks skipped
  f[4] = "280.5";
  f[5] = "280";
  f[7] = "80";                   // 'P'
  f[8] = "281.30";
  f[9] = "84";                   // 'T'
  f[10] = "45.0";
  f[13] = "štěrkopísek";
  // The field has 240 units, one of which is needed for the closing zero, so 239 characters is the
  // longest text that fits.
  f[17] = std::string(239, 'm'); // as long as its field allows
  f[41] = "88";                  // 'X'
  f[49] = "symbol";
  const SKLADBA_SACHTA p = ReadRow(kSectionPoints, f).lists.points->at(0);

  EXPECT_EQ(ReadAt<int32_t>(&p, 0), 1);
  EXPECT_EQ(TextAt(&p, 4, 160), "Šachta Š1");
  EXPECT_EQ(ReadAt<double>(&p, 328), 123.456);
  EXPECT_EQ(ReadAt<int32_t>(&p, 336), 103);
  EXPECT_EQ(ReadAt<double>(&p, 344), 280.5);
  EXPECT_EQ(ReadAt<double>(&p, 352), 280.0);
  EXPECT_EQ(ReadAt<int32_t>(&p, 360), 106);
  EXPECT_EQ(ReadAt<char16_t>(&p, 364), u'P');
  EXPECT_EQ(TextAt(&p, 366, 20), "281.30");
  EXPECT_EQ(ReadAt<char16_t>(&p, 406), u'T');
  EXPECT_EQ(TextAt(&p, 408, 20), "45.0");
  EXPECT_EQ(ReadAt<int32_t>(&p, 448), 111);
  EXPECT_EQ(ReadAt<double>(&p, 800), 112.0);
  EXPECT_EQ(TextAt(&p, 808, 240), "štěrkopísek");
  EXPECT_EQ(TextAt(&p, 1288, 80), "114");
  EXPECT_EQ(ReadAt<char16_t>(&p, 1448), 115);
  EXPECT_EQ(ReadAt<int32_t>(&p, 1452), 116);
  EXPECT_EQ(TextAt(&p, 1456, 240), std::string(239, 'm'));
  // Unit 239 is the last of the field and must still be the zero that ends the text.
  EXPECT_EQ(ReadAt<char16_t>(&p, 1456 + 2 * 239), 0);
  // Fields 18 to 20 are 16-bit values and fields 21 to 23 below are 32-bit ones, hence the
  // different offset steps.
  const std::size_t u16At[] = {1936, 1938, 1940};
  for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(ReadAt<char16_t>(&p, u16At[k]), 118 + k);
  const std::size_t i32At[] = {1944, 1948, 1952};
  for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(ReadAt<int32_t>(&p, i32At[k]), static_cast<int32_t>(121 + k));
  // Fields 24 to 32: A to I; 33 and 34: J and K; 35: the width.
  const std::size_t f64At[] = {1960, 1968, 1976, 1984, 1992, 2000, 2008, 2016, 2024, 2040, 2048, 2032,
                               2064, 2072, 2080, 2088, 2096};
  for (std::size_t k = 0; k < 17; ++k) EXPECT_EQ(ReadAt<double>(&p, f64At[k]), 124.0 + k) << f64At[k];
  EXPECT_EQ(ReadAt<char16_t>(&p, 2104), u'X');
  EXPECT_EQ(ReadAt<char16_t>(&p, 2106), 142);
  EXPECT_EQ(ReadAt<char16_t>(&p, 2108), 143);
  const std::size_t intsAt[] = {2112, 2116, 2120, 2124};
  for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(ReadAt<int32_t>(&p, intsAt[k]), static_cast<int32_t>(144 + k));
  // Fields 48 and 49 return to the front part of the record, so the column order cannot be derived
  // from the member order.
  EXPECT_EQ(ReadAt<int32_t>(&p, 452), 148);
  EXPECT_EQ(TextAt(&p, 456, 160), "symbol");
  const std::size_t lastAt[] = {2128, 2136, 2144, 2152, 2160};
  for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(ReadAt<double>(&p, lastAt[k]), 150.0 + k);
  EXPECT_EQ(ReadAt<int32_t>(&p, 2228), 155);
  EXPECT_EQ(p.schemeColumn, 0) << "named by no column: zero";
}

// The same check for the 53 columns of a water main point, whose record is laid out differently
// from a sewer's route point.
TEST(InterchangeFormat, EveryColumnOfAWaterMainRowAtItsOffset) {
  std::vector<std::string> f(53);
  // Field k holds k + 1, its column number counted from 1, so the value 47 at offset 1780 is the
  // 47th column.
  for (std::size_t k = 0; k < f.size(); ++k) f[k] = std::to_string(k + 1);
  f[2] = "řad 1";
  f[3] = "12.5";
  f[7] = "90";                   // 'Z'
  f[8] = "75";                   // 'K'
  // Too large for 32 bits, so a reader that narrowed the value would be caught here.
  f[11] = "12345678901";         // a 64-bit integer
  f[13] = "text 408";
  f[14] = "text 888";
  f[17] = "litina";
  f[43] = "t1696";
  f[45] = "t1738";
  SKLADBA_TRASA_LUM5 p = ReadRow(kSectionRoute, f, InterchangeKind::WaterMain).mainPoints.at(0);

  EXPECT_EQ(ReadAt<char16_t>(&p, 0), 1);
  EXPECT_EQ(ReadAt<double>(&p, 8), 2.0);
  EXPECT_EQ(TextAt(&p, 16, 160), "řad 1");
  EXPECT_EQ(ReadAt<double>(&p, 336), 12.5);
  EXPECT_EQ(ReadAt<double>(&p, 344), 5.0);
  EXPECT_EQ(ReadAt<double>(&p, 352), 6.0);
  EXPECT_EQ(ReadAt<double>(&p, 360), 7.0);
  EXPECT_EQ(ReadAt<char16_t>(&p, 368), u'Z');
  EXPECT_EQ(ReadAt<char16_t>(&p, 370), u'K');
  EXPECT_EQ(ReadAt<double>(&p, 376), 10.0);
  EXPECT_EQ(ReadAt<double>(&p, 384), 11.0);
  EXPECT_EQ(ReadAt<int64_t>(&p, 392), 12345678901LL);
  EXPECT_EQ(ReadAt<double>(&p, 400), 13.0);
  EXPECT_EQ(TextAt(&p, 408, 240), "text 408");
  EXPECT_EQ(TextAt(&p, 888, 80), "text 888");
  EXPECT_EQ(ReadAt<char16_t>(&p, 1048), 16);
  EXPECT_EQ(ReadAt<int32_t>(&p, 1052), 17);
  EXPECT_EQ(TextAt(&p, 1056, 240), "litina");
  EXPECT_EQ(ReadAt<char16_t>(&p, 1536), 19);
  EXPECT_EQ(ReadAt<char16_t>(&p, 1538), 20);
  for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(ReadAt<double>(&p, 1544 + 8 * k), 21.0 + k);
  EXPECT_EQ(ReadAt<char16_t>(&p, 1576), 25);
  EXPECT_EQ(ReadAt<char16_t>(&p, 1578), 26);
  for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(ReadAt<int32_t>(&p, 1580 + 4 * k), static_cast<int32_t>(27 + k));
  for (std::size_t k = 0; k < 12; ++k) EXPECT_EQ(ReadAt<double>(&p, 1592 + 8 * k), 30.0 + k);
  EXPECT_EQ(ReadAt<int32_t>(&p, 1688), 42);
  EXPECT_EQ(ReadAt<int32_t>(&p, 1692), 43);
  EXPECT_EQ(TextAt(&p, 1696, 20), "t1696");
  EXPECT_EQ(ReadAt<char16_t>(&p, 1736), 45);
  EXPECT_EQ(TextAt(&p, 1738, 20), "t1738");
  EXPECT_EQ(ReadAt<int32_t>(&p, 1780), 47);
  EXPECT_EQ(ReadAt<char16_t>(&p, 1784), 48);
  EXPECT_EQ(ReadAt<char16_t>(&p, 1786), 49);
  EXPECT_EQ(ReadAt<double>(&p, 1792), 50.0);
  EXPECT_EQ(ReadAt<double>(&p, 1800), 51.0);
  EXPECT_EQ(ReadAt<double>(&p, 1808), 52.0);
  EXPECT_EQ(ReadAt<int32_t>(&p, 1836), 53);
  // The members no column fills are zero.
  EXPECT_EQ(ReadAt<uint8_t>(&p, 2), 0);
  // Raw bytes that no column reaches, checked because leftover memory here would make two readings
  // of one file differ.
  EXPECT_EQ(ReadAt<uint8_t>(&p, 1816), 0);
  EXPECT_EQ(ReadAt<uint8_t>(&p, 2199), 0);

  // Both ends of the 64-bit range must come back exactly. A detour through double would fail,
  // since it holds whole numbers exactly only up to 2^53. An empty field reads as 0.
  struct Wide { const char* text; int64_t value; };
  for (const Wide& w : {Wide{"9223372036854775807", INT64_MAX}, Wide{"-9223372036854775808", INT64_MIN},
                        Wide{"-42", -42}, Wide{"", 0}}) {
    f[11] = w.text;
    p = ReadRow(kSectionRoute, f, InterchangeKind::WaterMain).mainPoints.at(0);
    EXPECT_EQ(p.value392, w.value) << w.text;
  }
}

// Pins the file down as text. The round-trip test cannot do this, because a writer and a reader
// that share a mistake would still agree with each other.
TEST(InterchangeFormat, TheWrittenLinesOfASmallSewer) {
  SKLADBA_STOKY_SCHEMA s = Sewer("Stoka A", 0, 1, u'L');
  *s.route = {RoutePoint(0, 280, 0, 0, u'Z'), RoutePoint(12.5, 281.25), RoutePoint(40, 282, 0, 281.5, 0, u'K')};
  *s.points = {Manhole("Š1", 0, 278), Manhole("Š2", kNoStation)};
  const std::string bytes = Written(s);
  ASSERT_GE(bytes.size(), 2u);
  // The byte-order mark of little-endian UTF-16, checked on the bytes because the decoded lines no
  // longer show it.
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  // CR LF takes four bytes in UTF-16. The length is passed to the string because the literal
  // contains zero bytes, at the first of which it would otherwise end.
  EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string("\r\0\n\0", 4)) << "every line ends with CR LF";
  const auto lines = LinesOf(bytes);
  // Header, route count, three route points, object count, two objects, and the counts of the
  // twelve remaining sections: 20 lines.
  ASSERT_EQ(lines.size(), 1u + 1 + 3 + 1 + 2 + 12);
  // The header carries the name and the join side as a character code, 76 for 'L'. The links to
  // parent sewer 0 and object 1 are not written.
  EXPECT_EQ(lines[0], "Stoka A;76;");
  EXPECT_EQ(lines[1], "3");
  // The marks are written as character codes, 90 for 'Z' and 75 for 'K' two lines on, and 0 where
  // there is none.
  EXPECT_EQ(lines[2], "0.000;280.000;0.000;0.000;90;0;0.000;0.000;0.000;");
  EXPECT_EQ(lines[4], "40.000;282.000;0.000;281.500;0;75;0.000;0.000;0.000;");
  EXPECT_EQ(lines[5], "2");
  EXPECT_TRUE(lines[6].starts_with("0;Š1;0.000;0;278.000;0.000;1000;80;;84;")) << lines[6];
  // A missing station goes into the file as this number and not as an empty field.
  EXPECT_TRUE(lines[7].starts_with("0;Š2;-999999.999;")) << lines[7];
  for (std::size_t i = 8; i < lines.size(); ++i) EXPECT_EQ(lines[i], "0") << i;
  // As many semicolons as fields, 9 for a route point and 56 for an object, since the last field
  // is closed as well.
  for (std::size_t i : {2u, 6u}) {
    const std::size_t n = static_cast<std::size_t>(std::count(lines[i].begin(), lines[i].end(), ';'));
    EXPECT_EQ(n, i == 2 ? 9u : 56u);
  }
}

TEST(InterchangeFormat, ParallelRunsAreWrittenUpToTheirFirstZeroLevel) {
  SKLADBA_STOKY_SCHEMA s = Sewer("S");
  // The third vertex has level 0 and ends the run. The fourth has a level again but lies behind
  // the gap, so it must not be written.
  s.parallels->push_back(ParallelRun("plyn", {{0, 280, 1, 100}, {10, 281, 2, 100}, {20, 0, 0, 0}, {30, 282, 0, 0}}));
  SKLADBA_SOUBEH full = ParallelRun("voda", {});
  // With all vertices above level 0 there is no end mark, and the run must stop at the size of its
  // array.
  for (int k = 0; k < SKLADBA_SOUBEH::kMaxVertices; ++k) full.vertices[k].level = 100.0 + k;
  s.parallels->push_back(full);
  const auto lines = LinesOf(Written(s));
  // The route and object counts are elements 1 and 2, so the parallel runs start at element 3. A
  // run has a row of its own, then its own vertex count, then the vertices.
  EXPECT_EQ(lines[3], "2");
  EXPECT_EQ(lines[4], "plyn;0;88;");
  EXPECT_EQ(lines[5], "2") << "the rows from the first level 0 on are not in use";
  // The fixture gives the mark position 1 before DN 100; the file has them the other way round.
  EXPECT_EQ(lines[6], "0.000;280.000;100;1;0.000;0.000;0.000;") << "DN before the mark position";
  EXPECT_EQ(lines[8], "voda;0;88;");
  EXPECT_EQ(lines[9], "100");

  InterchangeContent read;
  std::string error;
  ASSERT_TRUE(ParseInterchange(FileOf(lines), InterchangeKind::Sewer, read, error)) << error;
  ASSERT_EQ(read.lists.parallels->size(), 2u);
  // Reading back gives two vertices for the first run; its array behind them is zero, so the point
  // at station 30 is gone.
  EXPECT_EQ((*read.lists.parallels)[0].VertexCount(), 2);
  EXPECT_EQ((*read.lists.parallels)[0].vertices[3].station, 0.0) << "the rows after the gap are lost";
  EXPECT_EQ((*read.lists.parallels)[1].VertexCount(), 100);
}

TEST(InterchangeFormat, TheTankWidthIsColumn36) {
  SKLADBA_STOKY_SCHEMA s = Sewer("S");
  SKLADBA_SACHTA tank = Tank("N", 10, 0, 0, 1, 2, 3);
  tank.tankI = 9.0;
  tank.tankWidth = 2.5;
  tank.tankJ = 10.0;
  tank.tankK = 11.0;
  s.points->push_back(tank);
  const auto lines = LinesOf(Written(s));
  std::vector<std::string> fields;
  std::string field;
  // Splits the row at its semicolons; exchange hands the collected field over and empties it for
  // the next one. A semicolon thus has to close the last field for it to be counted.
  for (char c : lines[3]) {
    if (c == ';') fields.push_back(std::exchange(field, {}));
    else field += c;
  }
  ASSERT_EQ(fields.size(), 56u);
  EXPECT_EQ(fields[32], "9.000");
  EXPECT_EQ(fields[33], "10.000");
  EXPECT_EQ(fields[34], "11.000");
  EXPECT_EQ(fields[35], "2.500");
}

// Writes generated sewers and reads them back, five times with different contents, so that a field
// missed by chance in one filling can show up in another.
TEST(InterchangeFormat, EveryCarriedFieldComesBack) {
  for (unsigned seed = 1; seed <= 5; ++seed) {
    // The parent links are -1 because the file does not carry them; of the sewer's own fields the
    // name and the join side return.
    SewerArray sewers{Sewer("Č-1", -1, -1, u'P')};
    FillEveryList(sewers, seed);
    InterchangeContent read;
    std::string error;
    ASSERT_TRUE(ParseInterchange(Written(sewers[0]), InterchangeKind::Sewer, read, error)) << error;
    EXPECT_EQ(read.name, u"Č-1");
    EXPECT_EQ(read.joinSide, u'P');
    // The generated records hold only what the file carries, so they come back byte for byte.
    auto same = [&](const auto& a, const auto& b, const char* what) {
      // The assertion leaves just this lambda. It keeps the loop from indexing past the shorter
      // list, while the other lists are still compared.
      ASSERT_EQ(a->size(), b->size()) << what;
      for (std::size_t i = 0; i < a->size(); ++i)
        EXPECT_EQ(std::memcmp(&(*a)[i], &(*b)[i], sizeof (*a)[i]), 0) << what << " " << i << " seed " << seed;
    };
    const SKLADBA_STOKY_SCHEMA& s = sewers[0];
    const SKLADBA_STOKY_SCHEMA& r = read.lists;
    // One call for each of the fourteen sections. A list added to the format needs a line here, or
    // its loss would go unnoticed.
    same(s.route, r.route, "route");
    same(s.points, r.points, "points");
    same(s.parallels, r.parallels, "parallels");
    same(s.cadastres, r.cadastres, "cadastres");
    same(s.parcels, r.parcels, "parcels");
    same(s.surfaces, r.surfaces, "surfaces");
    same(s.crossings, r.crossings, "crossings");
    same(s.sleeves, r.sleeves, "sleeves");
    same(s.hdims, r.hdims, "hdims");
    same(s.labels, r.labels, "labels");
    same(s.reinstatements, r.reinstatements, "reinstatements");
    same(s.vdims, r.vdims, "vdims");
    same(s.reserveA, r.reserveA, "reserveA");
    same(s.reserveB, r.reserveB, "reserveB");
  }
}

// The semicolon separates fields and the line break separates rows, and neither can be escaped.
// Writing such a text would shift what follows, so the whole sewer is refused.
TEST(InterchangeFormat, ATextTheFormatCannotCarryIsRefusedByName) {
  for (const char* text : {"a;b", "první\r\ndruhý", "konec\n"}) {
    SKLADBA_STOKY_SCHEMA s = Sewer("S");
    s.labels->push_back(Label(5, "280.000", text, 8));
    // Filled beforehand to show that a refusal leaves the caller's output as it was and hands over
    // no partial file.
    std::string bytes = "untouched", error;
    EXPECT_FALSE(FormatInterchange(s, bytes, error)) << text;
    EXPECT_EQ(bytes, "untouched");
    // The message must quote the offending text in full, line breaks included, so that the user
    // can find it in the drawing.
    EXPECT_NE(error.find(std::string("\"") + text + "\""), std::string::npos) << error;
  }
  SKLADBA_STOKY_SCHEMA s = Sewer("S;1");
  std::string bytes, error;
  EXPECT_FALSE(FormatInterchange(s, bytes, error)) << "the sewer's own name too";
}

TEST(InterchangeFormat, NumbersAreReadWholeOrTheFileIsRefused) {
  auto routeRow = [](const std::string& station) {
    std::vector<std::string> lines = EmptySewerLines();
    lines[1] = "1";
    lines.insert(lines.begin() + 2, station + ";280.000;0;0;0;0;0;0;0;");
    return FileOf(lines);
  };
  InterchangeContent read;
  std::string error;
  ASSERT_TRUE(ParseInterchange(routeRow(" 12.345"), InterchangeKind::Sewer, read, error)) << error;
  EXPECT_DOUBLE_EQ(read.lists.route->at(0).station, 12.345) << "a leading blank is fine";
  // A decimal comma, plain text, a number with a rest, and two words that the C conversion
  // functions accept as numbers but that are useless as a station.
  for (const char* bad : {"12,345", "abc", "1.5x", "nan", "inf"}) {
    InterchangeContent again;
    EXPECT_FALSE(ParseInterchange(routeRow(bad), InterchangeKind::Sewer, again, error)) << bad;
    EXPECT_EQ(error, std::string("řádek 3: pole 1 \"") + bad + "\" není platné číslo");
  }
}

TEST(InterchangeFormat, DamagedFilesAreRefusedNamingTheLine) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::string error;
  };
  // An object row of exactly 56 fields: three written out and the 53 from 3 to 55 added by the
  // loop.
  const std::string object56 = [] {
    std::string row = "0;Š;10.000;";
    for (int k = 3; k < 56; ++k) row += "0;";
    return row;
  }();
  std::vector<std::string> truncated = EmptySewerLines();
  truncated.resize(9);
  std::vector<std::string> countBeyond = EmptySewerLines();
  // Twelve lines follow this count, so 20 rows cannot be there; the count is refused before a row
  // is read.
  countBeyond[2] = "20";
  std::vector<std::string> countNotNumber = EmptySewerLines();
  countNotNumber[4] = "1x";
  std::vector<std::string> negativeCount = EmptySewerLines();
  negativeCount[4] = "-1";
  std::vector<std::string> runTooLong = EmptySewerLines();
  runTooLong[3] = "1";
  runTooLong.insert(runTooLong.begin() + 4, {"plyn;0;88;", "101"});
  // 110 rows are supplied so that 101 is not more than the rest of the file. The limit of 100
  // vertices is then the one rule broken.
  runTooLong.insert(runTooLong.end(), 110, "0.000;280.000;0;0;0.000;0.000;0.000;");
  std::vector<std::string> longText = EmptySewerLines();
  longText[4] = "1";
  // 160 characters are one more than the field can hold beside its closing zero. The text is
  // refused and not cut.
  longText.insert(longText.begin() + 5, "1.000;" + std::string(160, 'x') + ";0;0;0;0;");
  std::vector<std::string> tooManyFields = EmptySewerLines();
  tooManyFields[2] = "1";
  // The 45 zeros run together into one field and the further 44 semicolons close empty ones, so
  // the row has 56 + 45 = 101 fields, one over the limit.
  tooManyFields.insert(tooManyFields.begin() + 3, object56 + std::string(45, '0') + std::string(45, ';'));
  std::vector<std::string> fewFields = EmptySewerLines();
  fewFields[2] = "1";
  fewFields.insert(fewFields.begin() + 3, "0;Š;10.000;");
  std::vector<std::string> tail = EmptySewerLines();
  tail[1] = "1";
  // Nine closed fields are a full route point; the 1.5 behind them has no semicolon and belongs to
  // no column.
  tail.insert(tail.begin() + 2, "0;0;0;0;0;0;0;0;0;1.5");
  std::vector<std::string> badChar = EmptySewerLines();
  badChar[1] = "1";
  // Field 5 is a character code in 16 bits, whose largest value is 65535. One more must be
  // refused, as cutting it to 16 bits would give 0.
  badChar.insert(badChar.begin() + 2, "0;0;0;0;65536;0;0;0;0;");

  const std::vector<Case> cases{
      {"ends early", truncated, "řádek 10: soubor zde předčasně končí"},
      {"count beyond the rest", countBeyond,
       "řádek 3: počet 20 je větší než počet řádků, které v souboru následují"},
      {"count not a number", countNotNumber, "řádek 5: počet \"1x\" není celé nezáporné číslo"},
      {"negative count", negativeCount, "řádek 5: počet \"-1\" není celé nezáporné číslo"},
      {"run of 101 rows", runTooLong, "řádek 6: počet 101 je větší než 100"},
      {"text longer than its field", longText, "řádek 6: text pole 2 je delší než 159 znaků"},
      {"more than 100 fields", tooManyFields, "řádek 4: řádek má víc než 100 polí"},
      {"too few fields", fewFields, "řádek 4: počet polí je 3, má být 56"},
      {"text after the last field", tail, "řádek 3: za posledním polem následuje \"1.5\""},
      {"character code beyond 16 bits", badChar, "řádek 3: pole 5 \"65536\" není platné číslo"},
      {"empty file", {}, "řádek 1: soubor zde předčasně končí"},
  };
  for (const Case& c : cases) {
    // A new content and message for each case, so nothing left over from the case before can
    // match.
    InterchangeContent read;
    std::string error;
    EXPECT_FALSE(ParseInterchange(FileOf(c.lines), InterchangeKind::Sewer, read, error)) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
  InterchangeContent read;
  std::string error;
  // The undamaged lines are accepted, so the refusals above come from the damage and not from the
  // file they are built on.
  EXPECT_TRUE(ParseInterchange(FileOf(EmptySewerLines()), InterchangeKind::Sewer, read, error)) << error;
  EXPECT_FALSE(ParseInterchange("S;0;\r\n", InterchangeKind::Sewer, read, error)) << "no byte-order mark";
  // One extra byte makes the length odd, which no whole number of 16-bit characters can give.
  EXPECT_FALSE(ParseInterchange(FileOf(EmptySewerLines()) + "x", InterchangeKind::Sewer, read, error))
      << "half a character at the end";
}

TEST(InterchangeFormat, AReaderStopsAfterTheSectionsItNeeds) {
  std::vector<std::string> lines = EmptySewerLines();
  lines[1] = "1";
  lines.insert(lines.begin() + 2, "5.000;281.000;0;0;0;0;0;0;0;");
  // What is left is the header, the route count, its one row and the objects' count. The
  // unreadable line then stands where the third count belongs.
  lines.resize(4);
  lines.push_back("poškozeno");
  InterchangeContent read;
  std::string error;
  // With the route as the last section wanted, the reader must return before it meets the damaged
  // line.
  EXPECT_TRUE(ParseInterchange(FileOf(lines), InterchangeKind::Sewer, read, error, kSectionRoute)) << error;
  EXPECT_EQ(read.lists.route->size(), 1u);
  // Without that limit the same file is read to its end and refused.
  EXPECT_FALSE(ParseInterchange(FileOf(lines), InterchangeKind::Sewer, read, error));
}

TEST(InterchangeFormat, AWaterMainFileHasItsOwnPointsAndNoObjects) {
  std::string point = "1;2.5;bod;12.500;281.000;280.500;281.200;90;75;279.000;278.900;123456789012;0;text;;0;150;PE;";
  // The text above holds fields 1 to 18 and k is the field number counted from 1. Fields 44 and 46
  // are texts and stay empty; the four values added afterwards make 53.
  for (int k = 19; k <= 49; ++k) point += (k == 44 || k == 46) ? ";" : "0;";
  point += "1000.500;2000.250;280.100;7;";
  // The header of this file has the name alone, without a join side.
  std::vector<std::string> lines{"vodovod;", "1", point};
  lines.insert(lines.end(), 12, "0");
  lines[2 + 1 + 12 - 1] = "1";   // the thirteenth section: the second reserve list
  std::string reserve = "5.000;0;r1;";
  // Three fields, thirteen zeros and the second text make a reserve row of 17 fields.
  for (int k = 0; k < 13; ++k) reserve += "0;";
  lines.push_back(reserve + "r2;");
  InterchangeContent read;
  std::string error;
  ASSERT_TRUE(ParseInterchange(FileOf(lines), InterchangeKind::WaterMain, read, error)) << error;
  ASSERT_EQ(read.mainPoints.size(), 1u);
  const SKLADBA_TRASA_LUM5& p = read.mainPoints[0];
  EXPECT_EQ(p.station, 12.5);
  EXPECT_EQ(p.pipeLevel1, 279.0);
  EXPECT_EQ(p.dn, 150);
  EXPECT_EQ(p.value392, 123456789012);
  EXPECT_EQ(p.int1836, 7);
  // The conversion to a sewer's route point picks the shared values; the marks arrive as the codes
  // 90 and 75 and become 'Z' and 'K'.
  const SKLADBA_TRASA r = RoutePointOf(p);
  EXPECT_EQ(r.station, 12.5);
  EXPECT_EQ(r.terrain, 281.0);
  EXPECT_EQ(r.htu, 280.5);
  EXPECT_EQ(r.ut, 281.2);
  EXPECT_EQ(r.htuMark, u'Z');
  EXPECT_EQ(r.utMark, u'K');
  EXPECT_EQ(r.y, 1000.5);
  EXPECT_EQ(r.x, 2000.25);
  EXPECT_EQ(r.z, 280.1);
  // The reader puts the points into mainPoints alone and does not fill the route list as well. A
  // caller that needs a route converts them with RoutePointOf.
  EXPECT_TRUE(read.lists.route->empty());
  EXPECT_TRUE(read.lists.points->empty());
  ASSERT_EQ(read.lists.reserveB->size(), 1u);
  EXPECT_EQ(platform::FixedTextUtf8(read.lists.reserveB->at(0).text2), "r2");
}

// The case is ignored, but the extension must come last and have a dot before it, so neither a
// bare \"qex5zvr\" nor a name merely ending in those letters passes.
TEST(InterchangeFormat, ExtensionsWhateverTheirCase) {
  EXPECT_TRUE(HasExtension("/a/TRASA.QEX5LUM", "qex5lum"));
  EXPECT_TRUE(HasExtension("trasa.Qex5Zvr", "qex5zvr"));
  EXPECT_FALSE(HasExtension("trasa.qex5zvr.bak", "qex5zvr"));
  EXPECT_FALSE(HasExtension("qex5zvr", "qex5zvr"));
  EXPECT_FALSE(HasExtension("trasaqex5zvr", "qex5zvr"));
}

}  // namespace

namespace {

// Keeps the fuzz target's seeds useful: the good ones must still be read and the damaged ones
// still refused after a change of the format.
TEST(InterchangeFormat, TheSeedFilesOfTheFuzzTarget) {
  const std::string folder = testing_support::SourceFolder() + "/fuzz/corpus/interchange_file/";
  struct Case {
    const char* file;
    bool reads;
  };
  for (const Case& c : {Case{"empty_sewer.qex5zvr", true}, Case{"full_sewer.qex5zvr", true},
                        Case{"water_main.qex5lum", true}, Case{"truncated.qex5zvr", false},
                        Case{"count_beyond.qex5zvr", false}, Case{"comma_number.qex5zvr", false},
                        Case{"half_character.qex5zvr", false}}) {
    const std::string path = folder + c.file;
    // The kind follows from the file name, as a water main file read as a sewer would be short of
    // one section.
    const InterchangeKind kind = HasExtension(path, "qex5lum") ? InterchangeKind::WaterMain : InterchangeKind::Sewer;
    InterchangeContent read;
    std::string error;
    EXPECT_EQ(ReadInterchangeFile(path, kind, read, error), c.reads) << c.file << ": " << error;
    if (!c.reads) {
      // rfind from position 0 tests how the message begins; the detail behind this opening differs
      // from file to file and is left open.
      EXPECT_EQ(error.rfind("Soubor " + path + " je poškozený nebo neúplný", 0), 0u) << error;
    }
  }
  InterchangeContent read;
  std::string error;
  // A file that cannot be opened gets a message of its own, distinct from the one for damaged
  // content.
  EXPECT_FALSE(ReadInterchangeFile(folder + "missing.qex5zvr", InterchangeKind::Sewer, read, error));
  EXPECT_EQ(error, "Nemohu číst z " + folder + "missing.qex5zvr");
}

}  // namespace
