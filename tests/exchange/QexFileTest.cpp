// Reading the lines, counts and route rows of an interchange file: UTF-16 with its byte-order
// mark, CR LF or LF line ends, fields each followed by ";", leading numbers with a decimal point,
// and a count that promises more rows than the file holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/QexFile.h"
#include "platform/Text.h"
#include "support/ScriptedHost.h"

namespace {

using testing_support::TempFolder;

std::string Utf16File(const std::string& utf8) {
  std::string bytes = "\xFF\xFE";
  for (char16_t c : platform::Utf8ToUtf16(utf8)) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

}  // namespace

TEST(QexFile, LinesCountsAndFields) {
  CQexLines lines(Utf16File("Stoka č. 1;76;\r\n2\n 3x\r\n-4\r\n\r\nan;b;c\r\n;;"));
  EXPECT_EQ(lines.Next(), "Stoka č. 1;76;") << "the byte-order mark is not part of the first line";
  EXPECT_EQ(lines.NextCount(), 2) << "a line that ends with LF alone";
  EXPECT_EQ(lines.NextCount(), 3) << "the leading number";
  EXPECT_EQ(lines.NextCount(), 0) << "less than 1";
  EXPECT_EQ(lines.NextCount(), 0) << "an empty line";
  const auto row = lines.NextRow();
  ASSERT_EQ(row.size(), 100u);
  EXPECT_EQ(row[0], "an");
  EXPECT_EQ(row[1], "b");
  EXPECT_EQ(row[2], "") << "the text after the last separator is not taken";
  EXPECT_FALSE(lines.AtEnd());
  EXPECT_EQ(lines.NextRow()[1], "");
  EXPECT_TRUE(lines.AtEnd());
  EXPECT_EQ(lines.Next(), "") << "after the end every line is empty";
  EXPECT_EQ(lines.NextCount(), 0);
}

TEST(QexFile, RouteRows) {
  const auto r = QexRoutePoint(
      {"12.350", "281.250", "280,5", "", "90", "75", "1000.125", "500.250", "281.000"});
  EXPECT_EQ(r.station, 12.35);
  EXPECT_EQ(r.terrain, 281.25);
  EXPECT_EQ(r.htu, 280.0) << "the decimal separator is the point only";
  EXPECT_EQ(r.ut, 0.0);
  EXPECT_EQ(r.htuMark, u'Z');
  EXPECT_EQ(r.utMark, u'K');
  EXPECT_EQ(r.y, 1000.125);
  EXPECT_EQ(r.x, 500.25);
  EXPECT_EQ(r.z, 281.0);
  EXPECT_EQ(r.vdimMark, 0);
  // A number no level can be reads as none.
  const auto odd = QexRoutePoint({"1e999", "nan", "-inf"});
  EXPECT_EQ(odd.station, 0.0);
  EXPECT_EQ(odd.terrain, 0.0);
  EXPECT_EQ(odd.htu, 0.0);
}

TEST(QexFile, TheRouteSectionOfAFile) {
  TempFolder folder;
  const std::string path = folder / "a.qex5zvr";
  testing_support::WriteFileBytes(
      path, Utf16File("A;0;\r\n3\r\n0.000;280.000;0.000;0.000;0;0;0.000;0.000;0.000;\r\n"
                      "10.000;281.000;0.000;0.000;0;0;0.000;0.000;0.000;\r\n"));
  CArray<SKLADBA_TRASA> rows;
  ASSERT_TRUE(ReadQexRoute(path, rows));
  // The count promises three rows; the file holds two, and no empty third is made up.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].station, 10.0);
  EXPECT_EQ(rows[1].terrain, 281.0);
  EXPECT_FALSE(ReadQexRoute(folder / "missing.qex5zvr", rows));
  EXPECT_TRUE(rows.empty());
}
