// The manhole information panel on the sample network: a row per manhole with the values the
// model gives there (levels computed where they are not entered, HTU and UT only inside their
// stretches, the cover level against its reference line), the junction manhole of a joined
// sewer taken from the parent's record, the sewers meeting at each manhole, nothing written back,
// and the spreadsheet export read back by independent readers.
#include "PointPanelSupport.h"

#include "panels/objects/SachtyInfoForm.h"
#include "support/ModelRoundTrip.h"

namespace {

using namespace point_test;
using fixtures::kA2;
using fixtures::kA3;
using fixtures::kBranchB;
using fixtures::kTrunkA;
using testing_support::TempFolder;

class ManholeInfoPanel : public PointPanelTest<CSachtyInfoForm, &CZelvarApp::m_pSachtyInfoPanel, INFO_COLUMN_COUNT> {
 protected:
  void SetUp() override {
    PointPanelTest::SetUp();
    // The stretches of HTU and UT as the profile of the trunk found them.
    theApp.m_htuSegments = {{10, 20}};
    theApp.m_utSegments = {{30, 50}};
    Use(fixtures::SampleNetwork());
    panel.OnInitialUpdate();
  }
  void TearDown() override {
    theApp.m_htuSegments.clear();
    theApp.m_utSegments.clear();
    theApp.m_legendTexts.clear();
    PointPanelTest::TearDown();
  }
  std::vector<std::string> Row(int r) const { return host.list.rows.at(static_cast<std::size_t>(r)); }
  static std::vector<std::string> Cells(std::initializer_list<const char*> first) {
    std::vector<std::string> out(INFO_COLUMN_COUNT);
    std::size_t c = 0;
    for (const char* t : first) out[c++] = t;
    return out;
  }
};

TEST_F(ManholeInfoPanel, ARowPerManholeWithWhatTheModelGivesThere) {
  // Manholes only: the tank and the two house connections have no row.
  EXPECT_EQ(panel.RowPoints(), (std::vector<int>{0, 1, 5}));
  // A1: the pipe 1 mm after it for the inflow; the cover at the terrain; HTU and UT outside
  // their stretches.
  EXPECT_EQ(Row(0), Cells({"A1", "0.000", "280.000", "", "", "278.000", "278.000", "280.000", "0", "1000", "P", ""}));
  // A2 lies in the UT stretch; B meets there.
  EXPECT_EQ(Row(1), Cells({"A2", "30.000", "283.000", "", "283.300", "278.300", "278.400", "283.000", "0", "1000", "P",
                           "", "B", ""}));
  // A3: no pipe after the trunk's last manhole; C continues it.
  EXPECT_EQ(Row(2), Cells({"A3", "80.000", "288.000", "", "", "278.940", "", "288.000", "0", "1000", "P", "", "C", ""}));
}

TEST_F(ManholeInfoPanel, LevelsAndCoverRules) {
  auto& a2 = Points(kTrunkA)[kA2];
  struct Case {
    const char* coverText;
    char16_t line;
    const char* cover;
  };
  for (const Case& c : std::vector<Case>{{"+1,2", u'T', "284.200"},
                                         {"245,30", u'T', "245.300"},
                                         {"-0.5", u'U', "282.800"},
                                         {"", u'U', "283.300"},
                                         {"+1", u'H', "284.000"}}) {
    platform::SetFixedText(a2.coverLevel, c.coverText);
    a2.elevationLine = c.line;
    panel.OnUpdate();
    EXPECT_EQ(Cell(1, INFO_COL_COVER), c.cover) << c.coverText;
  }
  // Without entered levels the pipe 1 mm before and after the station.
  a2.outflowLevel = 0.0;
  a2.inflowLevel = 0.0;
  a2.cover = 0;
  panel.OnUpdate();
  double before = 0, after = 0;
  ASSERT_TRUE(theApp.GetPipeInvertLevelAt(kTrunkA, 29.999, before));
  ASSERT_TRUE(theApp.GetPipeInvertLevelAt(kTrunkA, 30.001, after));
  EXPECT_EQ(Cell(1, INFO_COL_OUTFLOW), platform::StrFormat("%.3f", before));
  EXPECT_EQ(Cell(1, INFO_COL_INFLOW), platform::StrFormat("%.3f", after));
  EXPECT_EQ(Cell(1, INFO_COL_COVER_KIND), "") << "no cover";
  // HTU shows inside its stretch only, even where the line has a value.
  theApp.m_htuSegments = {{0, 30}};
  panel.OnUpdate();
  EXPECT_EQ(Cell(0, INFO_COL_HTU), "280.000");
  EXPECT_EQ(Cell(1, INFO_COL_HTU), "283.000");
  EXPECT_EQ(Cell(2, INFO_COL_HTU), "");
  // A manhole of type 4 has its row but no sewers; the next keeps its own.
  a2.type = 4;
  panel.OnUpdate();
  EXPECT_EQ(Cell(1, INFO_COL_SEWER1), "");
  EXPECT_EQ(Cell(2, INFO_COL_SEWER1), "C");
}

TEST_F(ManholeInfoPanel, TheJunctionManholeOfAJoinedSewerIsTheParents) {
  auto& junction = Points(kBranchB)[0];
  junction.sumpDepth = 150;
  junction.diameter = 800;
  platform::SetFixedText(junction.name, "own");
  platform::SetFixedText(junction.angle, "10.0");
  platform::SetFixedText(Points(kTrunkA)[kA2].angle, "45.0");
  Points(kTrunkA)[kA2].sumpDepth = 300;
  scope->Select(kBranchB);
  panel.OnUpdate();
  // Name, sump, diameter and cover from the trunk's A2; its own outflow is entered, so the
  // trunk's A2 outflow shows. Then the trunk's angle and B itself with its own.
  EXPECT_EQ(Row(0), Cells({"A2", "0.000", "283.000", "", "", "278.300", "278.600", "283.000", "300", "1000", "P",
                           "45.0", "B", "10.0"}));
  // The trunk's record without an outflow level: the trunk's pipe there.
  Points(kTrunkA)[kA2].outflowLevel = 0.0;
  panel.OnUpdate();
  double level = 0;
  ASSERT_TRUE(theApp.GetPipeInvertLevelAt(kTrunkA, 30.0, level));
  EXPECT_EQ(Cell(0, INFO_COL_OUTFLOW), platform::StrFormat("%.3f", level));
  EXPECT_EQ(Cell(1, INFO_COL_NAME), "B1");
}

TEST_F(ManholeInfoPanel, NothingTypedIsTaken) {
  const std::string model = testing_support::ModelImageBytes(theApp.m_sewers);
  EXPECT_EQ(EditorOnClick(1, INFO_COL_OUTFLOW), EDITOR_EDIT);
  theApp.m_editText = "1.000";
  platform::SendMessage(&host.window, UWM_CELL_COMMIT);
  EXPECT_EQ(EditorOnClick(1, INFO_COL_NAME), EDITOR_EDIT);
  theApp.m_editText = "Z";
  platform::SendMessage(&host.window, UWM_CELL_COMMIT_NEXT);
  EXPECT_EQ(shownEditors.size(), 1u) << "the editor does not move on";
  EXPECT_TRUE(testing_support::ModelImageBytes(theApp.m_sewers) == model);
  EXPECT_EQ(UndoSteps(), 0);
  panel.OnUpdate();
  EXPECT_EQ(Cell(1, INFO_COL_OUTFLOW), "278.300");
  // It follows no station of the profile.
  theApp.m_selectStation = 30.0;
  host.list.current = 0;
  platform::SendMessage(&host.window, UWM_SELECT_STATION_ROW);
  EXPECT_EQ(host.list.current, 0);
}

TEST_F(ManholeInfoPanel, ExportReadsBack) {
  theApp.m_legendTexts.assign(120, "");
  for (int line = 100; line < 120; ++line) theApp.m_legendTexts[static_cast<std::size_t>(line)] = "H" + std::to_string(line);
  theApp.m_legendTexts[100] = "Šachta";
  Points(kTrunkA)[kA3].sumpDepth = 250;
  panel.OnUpdate();
  TempFolder out;
  hostMessages.files = {out / "info.xls", out / "info.slk"};
  panel.OnExportXls();
  panel.OnExportXls();
  std::vector<std::vector<std::string>> expected(4, std::vector<std::string>(INFO_COLUMN_COUNT));
  for (int c = 0; c < INFO_COLUMN_COUNT; ++c) expected[0][static_cast<std::size_t>(c)] = theApp.m_legendTexts[static_cast<std::size_t>(100 + c)];
  // Numbers that are 0 are left out (the station never); the sewer names are texts.
  const std::vector<std::vector<const char*>> data = {
      {"A1", "0", "280", "", "", "278", "278", "280", "", "1000", "P"},
      {"A2", "30", "283", "", "283.3", "278.3", "278.4", "283", "", "1000", "P", "", "B"},
      {"A3", "80", "288", "", "", "278.94", "", "288", "250", "1000", "P", "", "C"}};
  for (std::size_t r = 0; r < data.size(); ++r)
    for (std::size_t c = 0; c < data[r].size(); ++c) expected[r + 1][c] = data[r][c];
  ExpectReadBack(out / "info.xls", {"xlrd", "libreoffice"}, expected);
  // SYLK names no code page: the Czech heading is checked in the bytes, the readers do the rest.
  const std::string bytes = testing_support::ReadFileBytes(out / "info.slk");
  EXPECT_NE(bytes.find("C;Y1;X1;K\"\x8A" "achta\"\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("C;Y2;X2;K0.000000\r\n"), std::string::npos) << "the station is always written";
  ExpectReadBack(out / "info.slk", {"gnumeric", "libreoffice"}, expected, {1, 2, 3});
}

}  // namespace
