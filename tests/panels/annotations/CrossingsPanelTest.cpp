// The crossings panel's own rules: the level of an add and of a cell read against the depth line
// (an altitude, a depth that follows its line, "=" interpolated), the shape and zone taken from
// the lines of their lists, refused inputs with their messages and the old value kept, a taken
// station passed over in silence, "pro vše" of every field (a depth with a decimal comma stored
// with a point), the depth line kept in the window block, and the spreadsheet export read back by
// independent readers.
#include <gtest/gtest.h>

#include "panels/annotations/KrizeniForm.h"
#include "PanelCellTest.h"
#include "panels/objects/PointPanelSupport.h"

namespace {

using fixtures::RoutePoint;
using R = SKLADBA_KRIZENI;

class CrossingsPanel : public annotation_test::PanelCellTest<
                           point_test::PointPanelTest<CKrizeniForm, &CZelvarApp::m_pKrizeniPanel, KRIZENI_COLUMN_COUNT>> {
 protected:
  void SetUp() override {
    PanelCellTest::SetUp();
    // Terrain 253 to 254 over 100 m, HTU 252 at both ends; the pipe DN 300 from 249.8 to 250.8.
    SewerArray sewers;
    sewers.push_back(point_test::Sewer(
        "A", {RoutePoint(0, 253, 252, 0, u'Z'), RoutePoint(100, 254, 252)},
        {fixtures::ReachManhole("A1", 0, 249.8, 0, 300, 0, 0, ""), fixtures::ReachManhole("A2", 100, 250.8, 0, 300, 0, 0, "")}));
    Use(std::move(sewers));
  }
  CArray<R>& Crossings() { return *S(0).crossings; }
  std::string Level(int i) { return platform::FixedTextUtf8(Crossings().at(static_cast<std::size_t>(i)).level); }
  void Add(const std::string& station, const std::string& level, int depthLine = DEPTH_LINE_T) {
    panel.m_stationInput = station;
    panel.m_level = level;
    panel.m_depthLine = depthLine;
    panel.OnAdd();
  }
};

TEST_F(CrossingsPanel, AddReadsTheLevelAgainstTheDepthLine) {
  Add("", "280");
  EXPECT_EQ(Messages(), std::vector<std::string>{"Není zadané staničení"});
  EXPECT_TRUE(Crossings().empty());

  panel.m_shape = CKrizeniForm::ShapeItems()[2];
  panel.m_dn = "800";
  panel.m_height = "600";
  panel.m_zone = "1500   plynovod STL";
  panel.m_prefix = "DN";
  panel.m_text = "kanalizace";
  panel.m_flag = true;
  panel.m_markPosition = 3;
  Add("50", "-1,8", DEPTH_LINE_HTU);
  ASSERT_EQ(Crossings().size(), 1u);
  const R& c = Crossings()[0];
  EXPECT_EQ(Level(0), "H-1.800");
  EXPECT_EQ(c.shape, 2);
  EXPECT_EQ(c.dn, 800);
  EXPECT_EQ(c.height, 600);
  EXPECT_EQ(c.protectionZone, 1500);
  EXPECT_EQ(c.markPosition, 3);
  EXPECT_EQ(c.tableMark, u'X');
  EXPECT_EQ(c.noVerticalDims, 0);
  EXPECT_EQ(platform::FixedTextUtf8(c.diameterPrefix), "DN");
  EXPECT_EQ(Cell(0, KRIZENI_COL_SHAPE), "2");
  EXPECT_EQ(Cell(0, KRIZENI_COL_STATION), "50.000");
  EXPECT_EQ(Cell(0, KRIZENI_COL_ZONE), "1500");
  EXPECT_EQ(UndoSteps(), 1);
  // The input row is cleared but for the designation; the shape back to its first item.
  EXPECT_EQ(panel.m_shape, CKrizeniForm::ShapeItems()[0]);
  EXPECT_EQ(panel.m_zone, "");
  EXPECT_EQ(panel.m_markPosition, 0);
  EXPECT_FALSE(panel.m_flag);
  EXPECT_EQ(panel.m_prefix, "DN");

  // An empty level is the altitude 0; "=" is the altitude on the line at the station.
  Add("20", "");
  EXPECT_EQ(Level(0), "0.000");
  Add("10", "-1,8=");
  EXPECT_EQ(Level(0), "251.300");  // terrain 253.1 at 10 m
  EXPECT_EQ(Crossings().size(), 3u);

  // A size that is no whole number adds nothing; the input keeps what was typed.
  hostMessages.Clear();
  panel.m_dn = "1,5";
  Add("70", "280");
  EXPECT_EQ(Messages(), std::vector<std::string>{"„1,5“ není celé číslo."});
  EXPECT_EQ(Crossings().size(), 3u);
  EXPECT_EQ(panel.m_stationInput, "70");
  EXPECT_EQ(UndoSteps(), 3);
}

TEST_F(CrossingsPanel, CellsRefuseWhatTheyCannotStoreAndKeepTheOldValue) {
  panel.m_zone = "1000";
  Add("10", "280");
  Add("20", "281");
  undoBase = doc->m_undoFloor;
  hostMessages.Clear();
  panel.m_mode = PANEL_MOVE_NONE;

  // The level: a depth against the panel's depth line, the comma as a point.
  panel.m_depthLine = DEPTH_LINE_UT;
  Type(0, KRIZENI_COL_LEVEL, "-2,5");
  EXPECT_EQ(Level(0), "U-2.500");
  EXPECT_EQ(Cell(0, KRIZENI_COL_LEVEL), "U-2.500");
  // The shape from its item's digit, the zone from its line's number.
  Type(0, KRIZENI_COL_SHAPE, CKrizeniForm::ShapeItems()[7]);
  EXPECT_EQ(Crossings()[0].shape, 7);
  EXPECT_EQ(Cell(0, KRIZENI_COL_SHAPE), "7");
  Type(1, KRIZENI_COL_ZONE, "600 kabel NN");
  EXPECT_EQ(Crossings()[1].protectionZone, 600);
  EXPECT_EQ(Cell(1, KRIZENI_COL_ZONE), "600");
  EXPECT_EQ(UndoSteps(), 3);
  EXPECT_EQ(Messages(), std::vector<std::string>{});

  ExpectRefused(1, {{KRIZENI_COL_DN, "1,5", "„1,5“ není celé číslo."},
                    {KRIZENI_COL_HEIGHT, "abc", "„abc“ není číslo."},
                    {KRIZENI_COL_ZONE, "plyn", "„plyn“ není číslo."},
                    {KRIZENI_COL_SHAPE, "x", "„x“ není číslo."},
                    {KRIZENI_COL_STATION, "12a", "„12a“ není číslo."}});
  EXPECT_EQ(Crossings()[1].protectionZone, 600);
  EXPECT_EQ(Crossings()[1].station, 20.0);

  // A station another crossing has: passed over in silence, Enter moves on.
  hostMessages.Clear();
  panel.m_mode = PANEL_MOVE_BY_ROWS;
  Type(1, KRIZENI_COL_STATION, "10");
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  EXPECT_EQ(Crossings()[1].station, 20.0);
  EXPECT_EQ(Cell(1, KRIZENI_COL_STATION), "20.000");
  EXPECT_TRUE(panel.m_moveOn);
  EXPECT_EQ(UndoSteps(), 3);
}

TEST_F(CrossingsPanel, CopyToAll) {
  Add("10", "-1,8");
  Add("20", "280.3");
  undoBase = doc->m_undoFloor;
  EXPECT_EQ(Level(0), "T-1.800");

  // A depth typed with a comma is stored with a point, and reads as the depth it is.
  panel.m_level = "-1,5";
  panel.m_depthLine = DEPTH_LINE_T;
  panel.OnSetForAll(KRIZENI_ALL_LEVEL);
  EXPECT_EQ(Level(0), "T-1.5");
  EXPECT_EQ(Level(1), "T-1.5");
  double level = 0.0;
  ASSERT_TRUE(theApp.ParseLevelInput(10.0, Crossings()[0].level, 0, level));
  EXPECT_NEAR(level, 253.1 - 1.5, 1e-9);
  // With its letter it stays as typed; without a sign it is an altitude.
  const struct {
    const char* typed;
    int line;
    const char* stored;
  } levels[] = {{"h+0,4", DEPTH_LINE_T, "H+0.4"}, {"280,5", DEPTH_LINE_HTU, "280.5"}, {"", DEPTH_LINE_T, ""},
                {"-2", DEPTH_LINE_PIPE, "P-2"}};
  for (const auto& l : levels) {
    panel.m_level = l.typed;
    panel.m_depthLine = l.line;
    panel.OnSetForAll(KRIZENI_ALL_LEVEL);
    EXPECT_EQ(Level(1), l.stored) << l.typed;
  }
  EXPECT_EQ(UndoSteps(), 5);

  // Re-basing: the depths go to the chosen line, altitudes stay.
  platform::SetFixedText(Crossings()[0].level, "T-1.800");
  platform::SetFixedText(Crossings()[1].level, "280.300");
  panel.m_depthLine = DEPTH_LINE_UT;
  panel.OnSetForAll(KRIZENI_ALL_REBASE);
  EXPECT_EQ(Level(0), "U-1.800");
  EXPECT_EQ(Level(1), "280.300");

  panel.m_dn = "250";
  panel.OnSetForAll(KRIZENI_ALL_DN);
  panel.m_noDims = true;
  panel.OnSetForAll(KRIZENI_ALL_NO_DIMS);
  panel.m_prefix = "D";
  panel.OnSetForAll(KRIZENI_ALL_PREFIX);
  panel.m_markPosition = 8;
  panel.OnSetForAll(KRIZENI_ALL_MARK);
  for (const R& c : Crossings()) {
    EXPECT_EQ(c.dn, 250);
    EXPECT_EQ(c.noVerticalDims, u'X');
    EXPECT_EQ(platform::FixedTextUtf8(c.diameterPrefix), "D");
    EXPECT_EQ(c.markPosition, 8);
  }
  // A height that is no number writes nothing.
  const int steps = UndoSteps();
  panel.m_height = "vysoko";
  panel.OnSetForAll(KRIZENI_ALL_HEIGHT);
  EXPECT_EQ(Crossings()[0].height, 0);
  EXPECT_EQ(UndoSteps(), steps);
}

TEST_F(CrossingsPanel, DepthLineKeptInTheWindowBlockAndPasteAtTheStationColumn) {
  panel.m_depthLine = DEPTH_LINE_PIPE;
  panel.OnDestroy();
  EXPECT_EQ(theApp.m_windowState.m_optionKrizeni, DEPTH_LINE_PIPE);
  CKrizeniForm again;
  again.SetHost(&host);
  theApp.m_windowState.m_optionKrizeni = DEPTH_LINE_UT;
  again.OnInitialUpdate();
  EXPECT_EQ(again.m_depthLine, DEPTH_LINE_UT);
  panel.SetHost(&host);

  Add("10", "280");
  panel.OnCopy(0);
  panel.OnPaste();
  EXPECT_EQ(theApp.m_editRow, 0);
  EXPECT_EQ(theApp.m_editColumn, KRIZENI_COL_STATION);
  EXPECT_EQ(Cell(0, KRIZENI_COL_STATION), "");
  EXPECT_EQ(Cell(0, KRIZENI_COL_LEVEL), "280.000");
}

class CrossingsExport : public CrossingsPanel {
 protected:
  void SetUp() override {
    CrossingsPanel::SetUp();
    theApp.m_legendTexts.assign(200, "");
    const char* captions[] = {"Staničení", "Terén", "HTU", "UT", "Dno potrubí", "DN potrubí", "Kóta křížení",
                              "DN/šířka", "Výška", "Křížení", "Ochranné pásmo"};
    for (std::size_t i = 0; i < 11; ++i) theApp.m_legendTexts[150 + i] = captions[i];
    // The HTU line runs from 0 to 40 m only.
    theApp.m_htuSegments = {{0.0, 40.0}};
  }
  void TearDown() override {
    theApp.m_legendTexts.clear();
    theApp.m_htuSegments.clear();
    CrossingsPanel::TearDown();
  }
  testing_support::TempFolder folder;
};

TEST_F(CrossingsExport, BothFormatsReadBack) {
  panel.m_dn = "300";
  panel.m_zone = "1500";
  panel.m_text = "plynovod STL";
  Add("20", "-1,5");
  panel.m_text = "kabel žlutý";
  Add("60", "251,25");
  const std::string xls = folder / "krizeni.xls", slk = folder / "krizeni.slk";
  hostMessages.files = {xls, slk};
  panel.OnExportXls();
  panel.OnExportXls();
  // At 20 m: terrain 253.2, HTU 252 (inside its stretch), pipe 250.0; at 60 m no HTU cell and no
  // zone cell.
  const std::vector<std::vector<std::string>> expected = {
      {"Staničení", "Terén", "HTU", "UT", "Dno potrubí", "DN potrubí", "Kóta křížení", "DN/šířka", "Výška", "Křížení",
       "Ochranné pásmo"},
      {"20", "253.2", "252", "", "250", "300", "251.7", "300", "0", "plynovod STL", "1500"},
      {"60", "253.6", "", "", "250.4", "300", "251.25", "0", "0", "kabel žlutý", ""},
  };
  point_test::ExpectReadBack(xls, {"xlrd", "libreoffice"}, expected);
  // SYLK names no code page: the readers compare the row without Czech letters, and the Czech
  // text is checked in the bytes.
  point_test::ExpectReadBack(slk, {"gnumeric", "libreoffice"}, expected, {1});
  const std::string bytes = testing_support::ReadFileBytes(slk);
  EXPECT_NE(bytes.find("K\"kabel \x9E" "lut\xFD\""), std::string::npos);
}

}  // namespace
