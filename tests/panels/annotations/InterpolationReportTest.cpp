// The interpolation report: which rows it has (route points giving way to points, the second row
// of a point whose inflow differs), the fixed-width text, the text file read back by Python's
// codecs and by iconv, and the spreadsheet read back by the independent readers, Czech included.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/ZelvarDoc.h"
#include "panels/annotations/InterpolaceForm.h"
#include "panels/objects/PointPanelSupport.h"

namespace {

using fixtures::RoutePoint;
using testing_support::TempFolder;

class InterpolationReport : public ::testing::Test {
 protected:
  void SetUp() override {
    theApp.m_windowState.SetDefaults();
    platform::SetHost(&host);
    doc = std::make_unique<CZelvarDoc>();
    theApp.m_pDocument = doc.get();
    theApp.m_legendTexts = {"Bod", "Staničení", "Terén", "HTU", "UT", "Dno", "Sklon", "Hloubka", "Lože"};
    // Route points at 0, 10, 20 and twice at 25; manholes at 0, 20 (its inflow 0.05 m higher) and
    // 30 with a long name.
    auto a2 = fixtures::ReachManhole("A2", 20, 250.0, 250.05, 300, 0, 0.1, "");
    SewerArray sewers;
    sewers.push_back(point_test::Sewer(
        "Hlavní",
        {RoutePoint(0, 253), RoutePoint(10, 253.5), RoutePoint(20, 254), RoutePoint(25, 254), RoutePoint(25.0004, 254),
         RoutePoint(30, 254)},
        {fixtures::ReachManhole("A1", 0, 249.8, 0, 300, 0, 0.1, ""), a2,
         fixtures::ReachManhole("Šachta-123456", 30, 250.2, 0, 300, 0, 0.1, "")}));
    fixtures::UseAsOpened(scope, std::move(sewers), 0, *doc);
    form.OnUpdate();
  }
  void TearDown() override {
    theApp.m_legendTexts.clear();
    theApp.m_pDocument = nullptr;
    doc.reset();
    scope.reset();
    platform::SetHost(nullptr);
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = form.m_text.find("\r\n"); end != std::string::npos; end = form.m_text.find("\r\n", start)) {
      lines.push_back(form.m_text.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }

  testing_support::ScriptedHost host;
  std::unique_ptr<CZelvarDoc> doc;
  std::unique_ptr<fixtures::ModelScope> scope;
  CInterpolaceForm form;
  TempFolder folder;
};

TEST_F(InterpolationReport, RowsAndText) {
  std::vector<double> stations;
  std::vector<std::string> names;
  for (const auto& r : form.m_rows) {
    stations.push_back(r.station);
    names.push_back(r.name);
  }
  // The route points at 0 and 20 give way to the manholes, both at 25 go; A2 has an inflow row.
  EXPECT_EQ(stations, (std::vector<double>{0, 10, 20, 20.0002, 30}));
  EXPECT_EQ(names, (std::vector<std::string>{"A1", "", "A2", "A2", "Šachta-123456"}));
  EXPECT_EQ(form.m_rows[1].kind, 'T');
  EXPECT_DOUBLE_EQ(form.m_rows[1].terrain, 253.5);
  EXPECT_DOUBLE_EQ(form.m_rows[2].invert, 250.0);
  EXPECT_DOUBLE_EQ(form.m_rows[3].invert, 250.05);

  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 3u + 5u);
  EXPECT_EQ(lines[0], "Bod        Staničení     Terén       HTU        UT       Dno     Sklon   Hloubka      Lože");
  EXPECT_EQ(lines[1], std::string(90, '_'));
  EXPECT_EQ(lines[2], "");
  // A route point's row: no name, two decimals for the station, "-" for what is not there.
  EXPECT_EQ(lines[4].substr(0, 40), "               10.00   253.500         -");
  // The name cut to nine characters; both rows of A2 print the same station.
  EXPECT_EQ(lines[7].substr(0, 21), "Šachta-12      30.00");
  EXPECT_EQ(lines[5].substr(0, 20), lines[6].substr(0, 20));
  for (const auto& line : lines) {
    if (!line.empty() && line[0] != '_' && line.rfind("Bod", 0) != 0) {
      EXPECT_EQ(platform::Utf8ToUtf16(line).size(), 90u) << line;
    }
  }
}

TEST_F(InterpolationReport, TheTextFileReadsBackWithCodecsAndIconv) {
  const std::string path = folder / "interpolace.txt";
  host.files = {path};
  ASSERT_TRUE(form.OnSaveTxt());
  const std::string bytes = testing_support::ReadFileBytes(path);
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  // Every line ends with CR LF in UTF-16.
  EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string("\r\0\n\0", 4));
  int status = -1;
  const std::string viaCodecs = testing_support::Capture(
      "/usr/bin/python3 -c \"import codecs,sys; sys.stdout.buffer.write(codecs.open(sys.argv[1], 'r', 'utf-16').read()"
      ".encode('utf-8'))\" '" + path + "'",
      &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(viaCodecs, form.m_text);
  const std::string viaIconv = testing_support::Capture("iconv -f UTF-16 -t UTF-8 '" + path + "'", &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(viaIconv, form.m_text);
  // The second save proposes the first file.
  host.files = {};
  EXPECT_FALSE(form.OnSaveTxt());
  ASSERT_FALSE(host.fileRequests.empty());
  EXPECT_EQ(host.fileRequests.back().initialPath, path);
}

// A sheet read back by `reader`: the header, the names and the values (to 1e-9: LibreOffice gives
// 15 digits), in the rows `rows` only when given.
void ExpectReport(const std::string& path, const char* reader, const std::vector<SKLADBA_INTER>& rows,
                  const std::vector<std::size_t>& only = {}) {
  const auto read = testing_support::ReadSheet(reader, path);
  ZELVAR_REQUIRE_READER(read.available, reader);
  ASSERT_TRUE(read.clean) << reader << ": " << read.messages;
  ASSERT_EQ(read.rows.size(), rows.size() + 1) << reader;
  for (std::size_t r = 0; r < read.rows.size(); ++r) {
    if (!only.empty() && std::find(only.begin(), only.end(), r) == only.end()) continue;
    ASSERT_EQ(read.rows[r].size(), 9u) << reader;
    if (r == 0) {
      EXPECT_EQ(read.rows[0], theApp.m_legendTexts) << reader;
      continue;
    }
    const SKLADBA_INTER& e = rows[r - 1];
    EXPECT_EQ(read.rows[r][0], e.name) << reader << " row " << r;
    const double values[] = {e.station, e.terrain, e.htu, e.ut, e.invert, e.slope, e.depth, e.bedding};
    for (std::size_t c = 0; c < 8; ++c) {
      double v = 0.0;
      ASSERT_TRUE(platform::ParseDouble(read.rows[r][c + 1], v)) << reader << " " << read.rows[r][c + 1];
      EXPECT_NEAR(v, values[c], 1e-9) << reader << " row " << r << " column " << c + 1;
    }
  }
}

TEST_F(InterpolationReport, TheSpreadsheetReadsBack) {
  const std::string xls = folder / "interpolace.xls", slk = folder / "interpolace.slk";
  host.files = {xls, slk};
  ASSERT_TRUE(form.OnSaveXls());
  ASSERT_TRUE(form.OnSaveXls());
  for (const char* reader : {"xlrd", "libreoffice"}) ExpectReport(xls, reader, form.m_rows);
  // SYLK names no code page: the rows without Czech letters are compared, the Czech in the bytes.
  for (const char* reader : {"gnumeric", "libreoffice"}) ExpectReport(slk, reader, form.m_rows, {1, 2, 3, 4});
  const std::string bytes = testing_support::ReadFileBytes(slk);
  EXPECT_NE(bytes.find("K\"\x8A" "achta-123456\""), std::string::npos);
  EXPECT_NE(bytes.find("K\"Stani\xE8" "en\xED\""), std::string::npos);
}

}  // namespace
