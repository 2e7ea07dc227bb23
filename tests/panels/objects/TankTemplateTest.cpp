// Tank templates: the ".ndr5" file as written byte by byte, read back, the older ".ndr4", and
// the files that are no template.
#include <gtest/gtest.h>

#include "app/Catalogue.h"
#include "panels/objects/TankTemplate.h"
#include "platform/Text.h"

namespace {

// Checks the tank template readers and the writer against exact file contents. Both formats hold
// one value per line: type, roof switch, then twelve dimensions, and the newer one adds four
// marks, so it has 18 lines where the older has 14. The expected bytes are built here
// independently of the writer, so a write and a read that err in the same way still fail.
// Dimensions stay text throughout, which lets "1,5", "0.5" and an empty value come back unchanged.
TankTemplate Sample() {
  TankTemplate t;
  t.type = 2;
  t.roof = 1;
  t.dimensions = {"2", "1,5", "1", "2", "1", "4", "1", "0.5", "0.8", "3", "", "0.6"};
  t.marks = {0, 3, 8, 7};
  return t;
}

// Puts the low byte of each unit first and adds no byte-order mark, so the caller has to prepend
// FF FE. For example, u'2' (0x0032) becomes the bytes 32 00.
std::string Utf16(const std::u16string& text) {
  std::string bytes;
  for (char16_t u : text) {
    bytes.push_back(static_cast<char>(u & 0xFF));
    bytes.push_back(static_cast<char>(u >> 8));
  }
  return bytes;
}

TEST(TankTemplateFile, WrittenAsTheFormSaysAndReadBack) {
  const std::string bytes = WriteTankTemplate5(Sample());
  // The empty eleventh dimension still takes a line of its own, seen as the doubled \r\n after
  // "3"; dropping it would shift 0.6 and the marks up by one.
  EXPECT_EQ(bytes, "\xFF\xFE" + Utf16(u"2\r\n1\r\n2\r\n1,5\r\n1\r\n2\r\n1\r\n4\r\n1\r\n0.5\r\n0.8\r\n3\r\n\r\n0.6\r\n"
                                      u"0\r\n3\r\n8\r\n7\r\n"));
  TankTemplate read;
  std::string reason;
  ASSERT_TRUE(ReadTankTemplate5(bytes, read, reason)) << reason;
  EXPECT_EQ(read.type, 2);
  EXPECT_EQ(read.roof, 1);
  EXPECT_EQ(read.dimensions, Sample().dimensions);
  EXPECT_EQ(read.marks, Sample().marks);
}

TEST(TankTemplateFile, AMarkLineWithoutAPositionDrawsNoMark) {
  for (const char* line : {"12", "-1", "", "x", "9"}) {
    // Two leading values and twelve dimensions put the tested text at index 15, the second mark.
    std::vector<std::string> lines = {"0", "0", "2", "1", "1", "2", "1", "4", "1", "", "", "3", "", "", "0", line, "5", "8"};
    TankTemplate read;
    std::string reason;
    ASSERT_TRUE(ReadTankTemplate5(UnicodeTextBytes(lines), read, reason)) << line;
    // 8 stands for no mark: out-of-range numbers, empty text and letters all become 8, while the
    // neighbouring 0 and 5 are kept and the read still succeeds.
    EXPECT_EQ(read.marks, (std::array<int, 4>{0, 8, 5, 8})) << line;
  }
}

TEST(TankTemplateFile, OlderTemplatesHaveNoMarks) {
  const std::string bytes = platform::Utf8ToCp1250("3\r\n0\r\n2\r\n1\r\n1\r\n2\r\n1\r\n4\r\n1\r\n0,5\r\n0,8\r\n3\r\n0\r\n0\r\n");
  TankTemplate read;
  // Filled beforehand so that the final check proves the reader resets the marks to 8 itself.
  read.marks = {1, 2, 3, 4};
  std::string reason;
  ASSERT_TRUE(ReadTankTemplate4(bytes, read, reason)) << reason;
  EXPECT_EQ(read.type, 3);
  EXPECT_EQ(read.roof, 0);
  EXPECT_EQ(read.dimensions[TankTemplate::H], "0,5");
  EXPECT_EQ(read.dimensions[TankTemplate::K], "0");
  EXPECT_EQ(read.marks, (std::array<int, 4>{8, 8, 8, 8}));
}

// What is no whole template is refused, and the template read into stays as it was.
TEST(TankTemplateFile, WhatIsNoTemplateIsRefused) {
  // The defaults are a valid type and roof, so a case spoils just the one thing it names.
  auto lines = [](std::size_t count, const char* type = "1", const char* roof = "0") {
    std::vector<std::string> out = {type, roof};
    while (out.size() < count) out.push_back("1");
    return out;
  };
  struct Case {
    const char* what;
    std::string bytes;
    bool unicode;
    const char* reason;
  } cases[] = {
      {"17 lines", UnicodeTextBytes(lines(17)), true, "soubor má jen 17 řádků z 18"},
      {"no byte-order mark", UnicodeTextBytes(lines(18)).substr(2), true, "chybí značka pořadí bajtů (soubor není v Unicode)"},
      {"an 8-bit file", platform::Utf8ToCp1250("1\r\n0\r\n"), true, "chybí značka pořadí bajtů (soubor není v Unicode)"},
      {"an empty file", "", true, "chybí značka pořadí bajtů (soubor není v Unicode)"},
      {"type 4", UnicodeTextBytes(lines(18, "4")), true, "neplatný typ nádrže"},
      {"type -1", UnicodeTextBytes(lines(18, "-1")), true, "neplatný typ nádrže"},
      {"a type that is no number", UnicodeTextBytes(lines(18, "1a")), true, "neplatný typ nádrže"},
      {"roof switch 2", UnicodeTextBytes(lines(18, "1", "2")), true, "neplatný přepínač stropu"},
      {"13 lines of an older one", platform::Utf8ToCp1250("1\r\n0\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n"),
       false, "soubor má jen 13 řádků z 14"},
      {"an older one of type 7", platform::Utf8ToCp1250("7\r\n0\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n"),
       false, "neplatný typ nádrže"},
  };
  for (const auto& c : cases) {
    // Starts from a filled template, because a partial overwrite by a failed read would not show
    // in an empty one.
    TankTemplate read = Sample();
    std::string reason;
    const bool ok = c.unicode ? ReadTankTemplate5(c.bytes, read, reason) : ReadTankTemplate4(c.bytes, read, reason);
    EXPECT_FALSE(ok) << c.what;
    EXPECT_EQ(reason, c.reason) << c.what;
    EXPECT_EQ(read.dimensions, Sample().dimensions) << c.what;
    EXPECT_EQ(read.marks, Sample().marks) << c.what;
  }
}

}  // namespace
