// The bedding files of the earthwork program: groups, number lines, the lookup of a value for a
// diameter (exact, interpolated, extrapolated) and the refusal of files that would give a
// meaningless thickness. The files are built here from the format the reader knows.
#include <gtest/gtest.h>

#include <cmath>

#include "app/Catalogue.h"
#include "panels/objects/Kub.h"
#include "platform/Format.h"
#include "platform/Text.h"
#include "support/ScriptedHost.h"

namespace {

using testing_support::ScriptedHost;
using testing_support::TempFolder;

class BeddingFile : public ::testing::Test {
 protected:
  // A bedding file of these lines (UTF-16 with its mark, as the earthwork program writes them).
  std::string File(const std::vector<std::string>& lines, const std::string& name = "1-1-1.ul5") {
    const std::string path = folder / name;
    testing_support::WriteFileBytes(path, UnicodeTextBytes(lines));
    return path;
  }
  // The usual file: three diameters, every layer.
  std::string Standard(const std::string& podsyp = "0,1;0,1;0,15;") {
    return File({"[typ]", "Pískové lože tl. 100 mm; obsyp", "[DN]", "100;150;200;", "[Ts]", "10;12;15;", "[podsyp]", podsyp,
                 "[drenáž-polštář]", "0,05;0,05;0,05;", "[deska]", "0;0;0,2;"});
  }
  double Lookup(const std::string& path, double dn, const char* group, int& status) {
    return CKub::LookupGroupValue(path, "[DN]", dn, group, status);
  }

  TempFolder folder;
  ScriptedHost host;
};

TEST_F(BeddingFile, ExactInterpolatedAndExtrapolatedValues) {
  const std::string path = Standard();
  struct Case {
    double dn;
    double value;
    int status;
  } cases[] = {
      {150, 0.1, CKub::kExact},
      {175, 0.125, CKub::kInterpolated},
      {80, 0.1, CKub::kInterpolated},  // below the first key: along the first two entries
      {200, 0.15, CKub::kExact},
  };
  for (const auto& c : cases) {
    int status = -1;
    EXPECT_NEAR(Lookup(path, c.dn, "[podsyp]", status), c.value, 1e-12) << c.dn;
    EXPECT_EQ(status, c.status) << c.dn;
  }
  EXPECT_TRUE(host.messages.empty());
  int status = -1;
  EXPECT_EQ(Lookup(path, 250, "[podsyp]", status), 0.0);
  EXPECT_EQ(status, CKub::kFailed);
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"V souboru\n" + path +
                                                          "\nchybí pro rozměr 250\nve skupinách [DN]-[podsyp] "
                                                          "údaje\nvýpočet nemůže pokračovat"});
}

TEST_F(BeddingFile, NumberLinesAndGroupHeaders) {
  std::vector<double> entries;
  // The text after the last ";" is one more entry of 0: an unclosed number is lost.
  ASSERT_TRUE(CKub::ReadEntries("100;150;200", false, entries));
  EXPECT_EQ(entries, (std::vector<double>{100, 150, 0}));
  ASSERT_TRUE(CKub::ReadEntries("0,1;;0,25 m;", true, entries));
  EXPECT_EQ(entries, (std::vector<double>{0.1, 0.0, 0.25, 0.0}));
  ASSERT_TRUE(CKub::ReadEntries("100,5;", false, entries));  // the DN line takes no comma
  EXPECT_EQ(entries, (std::vector<double>{100, 0}));
  // 49 numbers and the closing entry fit; one more does not.
  std::string line;
  for (int i = 0; i < 49; ++i) line += "1;";
  EXPECT_TRUE(CKub::ReadEntries(line, false, entries));
  EXPECT_FALSE(CKub::ReadEntries(line + "1;", false, entries));

  const std::vector<std::string> lines = {"x", "  [Ts]  ", "1;", "[deska]"};
  EXPECT_EQ(CKub::FindGroupHeader(lines, "[Ts]"), 1);
  EXPECT_EQ(CKub::FindGroupHeader(lines, "[deska]"), -1);  // the last line has no value line
  EXPECT_EQ(CKub::FindGroupHeader(lines, "[ts]"), -1);
}

TEST_F(BeddingFile, DescriptionAndAnEightBitFile) {
  std::string text;
  ASSERT_EQ(CKub::ReadGroupLine(Standard(), "[typ]", text), 1);
  EXPECT_EQ(text, "Pískové lože tl. 100 mm");
  // A file without the mark is Windows-1250 text.
  const std::string path = folder / "2-1-1.ul5";
  testing_support::WriteFileBytes(path, platform::Utf8ToCp1250("[typ]\r\n  Štěrkopísek \r\n[DN]\r\n100;\r\n"
                                                               "[drenáž-polštář]\r\n0,3;\r\n"));
  ASSERT_EQ(CKub::ReadGroupLine(path, "[typ]", text), 1);
  EXPECT_EQ(text, "  Štěrkopísek ");
  int status = -1;
  EXPECT_NEAR(Lookup(path, 100, "[drenáž-polštář]", status), 0.3, 1e-12);
  EXPECT_EQ(status, CKub::kExact);
}

TEST_F(BeddingFile, MissingFileAndGroup) {
  std::string text = "kept";
  const std::string missing = folder / "9-9-9.ul5";
  EXPECT_EQ(CKub::ReadGroupLine(missing, "[typ]", text), 0);
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(host.MessageTexts(), (std::vector<std::string>{"Nenalezl jsem " + missing, "Nemohu nalézt soubor\n" + missing +
                                                                                         "\nVýpočet nemůže pokračovat"}));
  host.Clear();
  const std::string path = File({"[DN]", "100;", "[Ts]"});
  EXPECT_EQ(CKub::ReadGroupLine(path, "[typ]", text), 0);
  int status = -1;
  Lookup(path, 100, "[Ts]", status);
  EXPECT_EQ(status, CKub::kFailed);
  EXPECT_EQ(host.MessageTexts(),
            (std::vector<std::string>{"V souboru\n" + path + "\nnemohu nalézt skupinu [typ]\n",
                                      "V souboru\n" + path + "\nnemohu nalézt skupinu [Ts]\nvýpočet nemůže pokračovat"}));
}

// Files that would give a thickness of 0, NaN or infinity are refused with a message.
TEST_F(BeddingFile, FilesThatGiveNoMeaningfulValueAreRefused) {
  struct Case {
    const char* what;
    std::string dn, podsyp;
    double diameter;
    const char* message;  // the part of the message that names the fault
  } cases[] = {
      {"a diameter without its value", "100;150;200;", "0,1;0,1;", 200, "má skupina [podsyp] méně údajů než skupina [DN]"},
      {"a value line that ends early", "100;150;200;", "0,1;0,1;0,15", 150, "méně údajů"},
      {"two equal first keys", "100;100;150;", "0,1;0,2;0,3;", 80, "má skupina [DN] dva stejné rozměry, pro rozměr 80 nelze"},
      {"an infinite value", "100;150;", "1e999;0,1;", 100, "má skupina [podsyp] neplatné údaje"},
      {"a value read as infinity", "100;150;", "inf;0,1;", 100, "neplatné údaje"},
      {"a value read as NaN", "100;150;", "nan;0,1;", 100, "neplatné údaje"},
      {"an infinite diameter", "1e999;150;", "0,1;0,1;", 100, "má skupina [DN] neplatné údaje"},
      {"an interpolation that overflows", "100;150;", "-1e308;1e308;", 140, "neplatné údaje"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    host.Clear();
    const std::string path = File({"[DN]", c.dn, "[podsyp]", c.podsyp});
    int status = -1;
    const double value = Lookup(path, c.diameter, "[podsyp]", status);
    EXPECT_EQ(status, CKub::kFailed);
    EXPECT_EQ(value, 0.0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].text.find(c.message), std::string::npos) << host.messages[0].text;
    EXPECT_NE(host.messages[0].text.find("výpočet nemůže pokračovat"), std::string::npos);
  }
}

TEST_F(BeddingFile, ThicknessOfTheLayers) {
  double metres = -1;
  // podsyp 0.1 + Ts 12 mm + drenáž 0.05 + deska 0 for DN 150.
  ASSERT_TRUE(CKub::BeddingThickness(Standard(), 150, metres));
  EXPECT_NEAR(metres, 0.162, 1e-12);
  // Without a podsyp the pipe's wall is no bedding: drenáž and deska only.
  ASSERT_TRUE(CKub::BeddingThickness(Standard("0;0;0;"), 200, metres));
  EXPECT_NEAR(metres, 0.25, 1e-12);
  EXPECT_TRUE(host.messages.empty());
  // A missing diameter stops at the first lookup, with its message; the out value stays.
  metres = -1;
  EXPECT_FALSE(CKub::BeddingThickness(Standard(), 300, metres));
  EXPECT_EQ(metres, -1);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].text.find("[DN]-[Ts]"), std::string::npos);
}

}  // namespace
