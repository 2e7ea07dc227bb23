// Spreadsheet exports: the fixed BIFF2 prologue, label and number cells, SYLK lines, the
// Windows-1250 conversion, and the files read back by readers we did not write (xlrd for BIFF2,
// Gnumeric's ssconvert for SYLK).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <cstdlib>

#include "app/Xls.h"
#include "app/ZelvarApp.h"
#include "platform/Host.h"
#include "support/Readers.h"
#include "support/ScriptedHost.h"

using testing_support::ReadFileBytes;
using testing_support::ScriptedHost;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

unsigned U16(const std::string& b, std::size_t at) {
  return static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8);
}

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  for (unsigned char c : bytes) s += std::string{digits[c >> 4], digits[c & 15], ' '};
  return s;
}

}  // namespace

TEST(Xls, PrologueHasItsRecordsWhereTheLayoutSaysAndDeclaresWindows1250) {
  const std::string p = CXls::BiffPrologue();
  ASSERT_EQ(p.size(), 657u);
  struct At { std::size_t offset; unsigned type; unsigned length; };
  const At table[] = {{0, 0x0009, 4},   {8, 0x020B, 12},  {24, 0x0042, 2},  {30, 0x000D, 2},  {36, 0x000C, 2},
                      {42, 0x000F, 2},  {48, 0x0011, 2},  {54, 0x0010, 8},  {66, 0x000E, 2},  {72, 0x0022, 2},
                      {78, 0x002A, 2},  {84, 0x002B, 2},  {90, 0x0025, 2},  {96, 0x0031, 13}, {113, 0x0045, 2},
                      {119, 0x0031, 13}, {136, 0x0045, 2}, {142, 0x0031, 13}, {159, 0x0045, 2}, {165, 0x0031, 13},
                      {182, 0x0045, 2}, {188, 0x0014, 0}, {192, 0x0015, 0}, {196, 0x0026, 8}, {208, 0x0027, 8},
                      {220, 0x0028, 8}, {232, 0x0029, 8}, {244, 0x0040, 2}, {250, 0x001F, 2}, {256, 0x001E, 8},
                      {637, 0x0019, 2}, {643, 0x0043, 4}, {651, 0x0055, 2}};
  for (const auto& a : table) {
    EXPECT_EQ(U16(p, a.offset), a.type) << "record at " << a.offset;
    EXPECT_EQ(U16(p, a.offset + 2), a.length) << "record at " << a.offset;
  }
  EXPECT_EQ(U16(p, 28), 1250u);  // the code page of the texts we write
  EXPECT_EQ(Hex(p.substr(58, 8)), "FC A9 F1 D2 4D 62 50 3F ");
  EXPECT_EQ(Hex(p.substr(200, 8)), "5B 34 AE C9 64 32 E9 3F ");
  EXPECT_EQ(Hex(p.substr(224, 8)), "8A 1D 3C FC FD 7E EF 3F ");
  EXPECT_EQ(p.substr(105, 8), "Arial CE");
  // The 24 FORMAT records run from 256 to 637; the sixth is the crowns format.
  std::size_t at = 256;
  int formats = 0;
  while (at < 637) {
    ASSERT_EQ(U16(p, at), 0x001Eu);
    if (++formats == 6) {
      EXPECT_EQ(Hex(p.substr(at + 4, 6)), "19 23 2C 23 23 30 ");
    }
    at += 4 + U16(p, at + 2);
  }
  EXPECT_EQ(at, 637u);
  EXPECT_EQ(formats, 24);
}

TEST(Xls, DimensionsBlock) {
  const std::string d = CXls::BiffDimensions();
  ASSERT_EQ(d.size(), 114u);
  EXPECT_EQ(Hex(d.substr(0, 12)), "00 00 08 00 00 00 06 00 00 00 05 00 ");
  for (int row = 0; row < 6; ++row) {
    const std::string r = d.substr(12 + 17 * row, 17);
    EXPECT_EQ(U16(r, 0), 0x0008u);
    EXPECT_EQ(U16(r, 2), 13u);
    EXPECT_EQ(U16(r, 4), static_cast<unsigned>(row));
    EXPECT_EQ(static_cast<unsigned char>(r[15]), row == 0 ? 0x55 : row == 1 ? 0x5A : 0x41);
  }
}

TEST(Xls, Windows1250Conversion) {
  struct Case { std::u16string text; std::string bytes; };
  const Case cases[] = {
      {u"Kč", "\x4B\xE8"},
      {u"\u2030", "\x89"},
      {u"Šachta", "\x8A\x61\x63\x68\x74\x61"},
      {u"\u0151", "\xF5"},           // ő is in Windows-1250
      {u"\u20AC", "\x80"},           // so is the euro sign
      {u"\u2192", "?"},              // an arrow is not
      {u"\u0100", "?"},              // never a zero byte for a character the code page lacks
      {u"\U0001F600", "??"},         // two units, two marks
  };
  for (const auto& c : cases) {
    char out[16];
    const int n = WideToCp1250(c.text, out, static_cast<int>(c.text.size()));
    EXPECT_EQ(std::string(out, static_cast<std::size_t>(n + 1)), c.bytes);
    EXPECT_EQ(out[n + 1], 0);
  }
  char out[4];
  EXPECT_EQ(WideToCp1250(u"", out, 0), -1);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(WideToCp1250(u"abcdef", out, 3), 2);
  EXPECT_STREQ(out, "abc");
}

class XlsExport : public ::testing::Test {
 protected:
  // The texts of the SYLK test: quotes, semicolons and line breaks as a panel may hold them.
  static constexpr const char* kSylkTexts[] = {"a\"b", "\"x\"", "\"", "a;b", "a;", ";a", "a\"\"b",
                                               "line 1\r\nline 2", "12", "=1+1", "x\ry\nz"};
  // Writes the same small table through both formats, as a panel does.
  bool Export(const std::string& name) {
    host.files.push_back(folder / name);
    return CXls::RunExport(folder.path(), nullptr, [](CXls& xls, bool biff) {
      const char* header[] = {"staničení", "název šachty", "kóta dna", "poznámka"};
      if (biff) {
        xls.WriteBiffPrologue();
        xls.WriteBiffDimensions();
        for (int c = 0; c < 4; ++c) xls.WriteBiffLabel(header[c], 0, c);
        xls.WriteBiffNumber(12.5, 1, 0);
        xls.WriteBiffLabel("Š1 \"vstupní\"; ŽĎŤŇ", 1, 1);
        xls.WriteBiffNumber(245.125, 1, 2);
        xls.WriteBiffLabel(std::string(300, 'x'), 1, 3);
        xls.WriteBiffEof();
      } else {
        xls.WriteSylkHeader();
        xls.WriteSylkText("staničení", 1, 1);
        xls.WriteSylkNumber(12.5, 1, 2);
        int column = 1;
        for (const char* text : kSylkTexts) xls.WriteSylkText(text, 2, column++);
        xls.WriteSylkEnd();
      }
    });
  }
  TempFolder folder;
  ScriptedHost host;
};

TEST_F(XlsExport, BiffFileReadsBackInXlrdAndLibreOffice) {
  ASSERT_TRUE(Export("vystup.xls"));
  ASSERT_EQ(host.fileRequests.size(), 1u);
  EXPECT_EQ(host.fileRequests[0].initialPath, folder.path() + "/*.xls");
  EXPECT_FALSE(host.fileRequests[0].open);
  const std::string bytes = ReadFileBytes(folder / "vystup.xls");
  EXPECT_EQ(bytes.substr(0, 657), CXls::BiffPrologue());
  EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string("\x0A\x00\x00\x00", 4));
  const std::vector<std::vector<std::string>> expected = {
      {"staničení", "název šachty", "kóta dna", "poznámka"},
      {"12.5", "Š1 \"vstupní\"; ŽĎŤŇ", "245.125", std::string(255, 'x')},
  };
  // (Gnumeric takes a BIFF2 file's texts as Windows-1252 whatever its code page record says; it
  // reads the SYLK files below.)
  for (const char* reader : {"xlrd", "libreoffice"}) {
    const auto read = testing_support::ReadSheet(reader, folder / "vystup.xls");
    ZELVAR_REQUIRE_READER(read.available, reader);
    ASSERT_TRUE(read.clean) << reader << ": " << read.messages;
    EXPECT_EQ(read.rows, expected) << reader;
  }
}

TEST_F(XlsExport, SylkTextsReadBackExactlyInGnumericAndLibreOffice) {
  ASSERT_TRUE(Export("vystup.slk"));
  const std::string bytes = ReadFileBytes(folder / "vystup.slk");
  EXPECT_EQ(bytes.rfind("ID;PZELVAR-MORVEK\r\n", 0), 0u);
  EXPECT_EQ(bytes.back(), 'E');
  EXPECT_NE(bytes.find("C;Y1;X2;K12.500000\r\n"), std::string::npos);
  // ';' doubled, a double quote as it stands, a line break as a blank; Windows-1250 bytes.
  EXPECT_NE(bytes.find("C;Y2;X1;K\"a\"b\"\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("C;Y2;X4;K\"a;;b\"\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("C;Y1;X1;K\"stani\xE8" "en\xED\"\r\n"), std::string::npos);
  // Both readers see every text exactly as written. (SYLK names no code page: Gnumeric takes its
  // bytes as Latin-1 and LibreOffice in the locale's encoding, so Czech letters are checked in the
  // bytes above and in the BIFF2 test.)
  std::vector<std::string> texts;
  for (const char* text : kSylkTexts) texts.push_back(text);
  texts[7] = "line 1 line 2";
  texts[10] = "x y z";
  for (const char* reader : {"gnumeric", "libreoffice"}) {
    const auto read = testing_support::ReadSheet(reader, folder / "vystup.slk");
    ZELVAR_REQUIRE_READER(read.available, reader);
    ASSERT_TRUE(read.clean) << reader << ": " << read.messages;
    ASSERT_EQ(read.rows.size(), 2u) << reader;
    EXPECT_EQ(read.rows[0][1], "12.5") << reader;
    EXPECT_EQ(read.rows[1], texts) << reader;
  }
}

TEST_F(XlsExport, FormatFollowsTheNameInAnyCase) {
  const std::string biff("\x09\x00\x04\x00", 4);
  for (const char* name : {"vystup.XLS", "vystup.Xls", "vystup.xls", "data.xls.slk"}) {
    ASSERT_TRUE(Export(name));
    EXPECT_EQ(ReadFileBytes(folder / name).substr(0, 4), biff) << name;
  }
  for (const char* name : {"data.slk", "xls.txt"}) {
    ASSERT_TRUE(Export(name));
    EXPECT_EQ(ReadFileBytes(folder / name).rfind("ID;P", 0), 0u) << name;
  }
}

TEST_F(XlsExport, CancelledOrUncreatableFile) {
  EXPECT_FALSE(CXls::RunExport(folder.path(), nullptr, [](CXls&, bool) { FAIL() << "nothing to write"; }));
  EXPECT_TRUE(host.messages.empty());
  host.files.push_back(folder / "missing/vystup.xls");
  EXPECT_FALSE(CXls::RunExport(folder.path(), nullptr, [](CXls&, bool) { FAIL() << "nothing to write"; }));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "Chyba otvírání souboru " + folder / "missing/vystup.xls");
}

TEST_F(XlsExport, AReadOnlyFileIsRefusedAndALinkIsWrittenThrough) {
  WriteFileBytes(folder / "zamceny.xls", "puvodni");
  ::chmod((folder / "zamceny.xls").c_str(), 0444);
  host.files.push_back(folder / "zamceny.xls");
  EXPECT_FALSE(CXls::RunExport(folder.path(), nullptr, [](CXls&, bool) { FAIL() << "nothing to write"; }));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "Chyba otvírání souboru " + folder / "zamceny.xls");
  EXPECT_EQ(ReadFileBytes(folder / "zamceny.xls"), "puvodni");

  std::filesystem::create_directory(folder / "sdilene");
  std::filesystem::create_symlink("sdilene/vystup.slk", folder / "vystup.slk");
  ASSERT_TRUE(Export("vystup.slk"));
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "vystup.slk"));
  EXPECT_EQ(ReadFileBytes(folder / "sdilene/vystup.slk").rfind("ID;P", 0), 0u);
}
