// The flows panel: its rows and warnings, which cells open by the reach's switch, the commits,
// the next-cell rule, flows and roughness for all reaches or a stretch, the roughness presets and
// the spreadsheet export read back by independent readers.
#include "PointPanelSupport.h"


namespace {

using namespace point_test;
using fixtures::HouseConnection;
using fixtures::RoutePoint;
using testing_support::TempFolder;

class FlowsPanel : public PointPanelTest<CPrutokyForm, &CZelvarApp::m_pPrutokyPanel, PRUTOKY_COLUMN_COUNT> {
 protected:
  void SetUp() override {
    PointPanelTest::SetUp();
    // A1 (0) - A2 (10) - A3 (50) - house connection P (60) - a point of another kind (70) - A4 (100).
    // The pipe rises 1 % from A1 to A3 and 2 % from A3 to A4.
    auto other = fixtures::Manhole("X", 70);
    other.kind = 5;
    other.actualFlow = 7;
    auto a3 = FlowManhole("A3", 50, 250.3, 300, 1.0, 30);
    a3.capacityFlow = 25;
    a3.capacityVelocity = 1.2;
    platform::SetFixedText(a3.material, "PVC");
    auto a4 = FlowManhole("A4", 100, 251.3, 300, 1.0, 5);
    a4.capacityFlow = 50;
    SewerArray sewers;
    sewers.push_back(Sewer("A", {RoutePoint(0, 253), RoutePoint(100, 254)},
                           {FlowManhole("A1", 0, 249.8, 300, 1.0), FlowManhole("A2", 10, 249.9, 300, 1.0), a3,
                            HouseConnection("P", 60, 100, 1, 150), other, a4}));
    Use(std::move(sewers));
  }
};

TEST_F(FlowsPanel, RowsAndWarnings) {
  EXPECT_EQ(Column(PRUTOKY_COL_NAME), (std::vector<std::string>{"A1", "A2", "A3", "P", "A4"}));
  EXPECT_EQ(Column(PRUTOKY_COL_FLOW), (std::vector<std::string>{"", "", "30.000", "", "5.000"}));
  EXPECT_EQ(Cell(2, PRUTOKY_COL_CAPACITY_FLOW), "25.000");
  EXPECT_EQ(Cell(2, PRUTOKY_COL_ROUGHNESS), "1.000");
  // 30 l/s through a reach that carries 25.
  EXPECT_EQ(host.warning, "Skutečný průtok je větší než kapacitní. ");
  Points()[2].actualVelocity = 5.5;
  panel.OnUpdate();
  EXPECT_EQ(host.warning, "Skutečný průtok je větší než kapacitní. \nJe překročena limitní rychlost (5.0 m/sec).");
  // A reach whose computation is off is left out of both.
  Points()[2].noAutoFlow = u'X';
  panel.OnUpdate();
  EXPECT_EQ(host.warning, "");
  EXPECT_EQ(Cell(2, PRUTOKY_COL_NO_AUTO), "X");
}

TEST_F(FlowsPanel, TheSwitchDecidesWhichCellsOpen) {
  const int edit = EDITOR_EDIT, spec = EDITOR_SPEC, none = -1;
  EXPECT_EQ(EditorOnClick(1, PRUTOKY_COL_CAPACITY_FLOW), none);
  EXPECT_EQ(EditorOnClick(1, PRUTOKY_COL_VELOCITY), none);
  EXPECT_EQ(EditorOnClick(1, PRUTOKY_COL_FLOW), edit);
  EXPECT_EQ(EditorOnClick(1, PRUTOKY_COL_ROUGHNESS), spec);
  EXPECT_EQ(theApp.m_editKind, 9);
  EXPECT_EQ(EditorOnClick(1, PRUTOKY_COL_NO_AUTO), EDITOR_COMBO_DD);
  EXPECT_EQ(EapStrArray, (std::vector<std::string>{"X", ""}));
  EXPECT_EQ(EditorOnClick(1, PRUTOKY_COL_NAME), none);
  Type(1, PRUTOKY_COL_NO_AUTO, "X");
  EXPECT_EQ(Points()[1].noAutoFlow, u'X');
  EXPECT_EQ(EditorOnClick(1, PRUTOKY_COL_CAPACITY_FLOW), edit);
  EXPECT_EQ(EditorOnClick(1, PRUTOKY_COL_CAPACITY_VELOCITY), edit);
  EXPECT_EQ(EditorOnClick(1, PRUTOKY_COL_ROUGHNESS), none);
  EXPECT_EQ(EditorOnClick(4, PRUTOKY_COL_EYE), none);
  EXPECT_EQ(view.shownStations, std::vector<double>{100.0});
}

TEST_F(FlowsPanel, ValuesTypedIntoCells) {
  Type(1, PRUTOKY_COL_FLOW, "12,5");
  EXPECT_EQ(Points()[1].actualFlow, 12.5);
  EXPECT_EQ(Cell(1, PRUTOKY_COL_FLOW), "12.500");
  EXPECT_EQ(UndoSteps(), 1);
  EXPECT_TRUE(doc->IsModified());
  // The profile computes again first: the panel is filled anew like every other one.
  EXPECT_EQ(view.Count(UWM_VIEW_REBUILD), 1);
  EXPECT_GE(host.window.Count(UWM_REFRESH_PANEL), 1);
  // An empty cell is 0.
  Type(1, PRUTOKY_COL_ROUGHNESS, "0,5");
  EXPECT_EQ(Points()[1].roughness, 0.5);
  Type(2, PRUTOKY_COL_FLOW, "");
  EXPECT_EQ(Points()[2].actualFlow, 0.0);
  EXPECT_EQ(Cell(2, PRUTOKY_COL_FLOW), "");
  EXPECT_EQ(UndoSteps(), 3);
  // What reads as no number, or as no flow, is refused; the value and the undo ring stay.
  for (const char* text : {"abc", "12abc", "inf", "1e999", "+-5", "1e308", "-1"}) {
    Type(1, PRUTOKY_COL_FLOW, text);
    EXPECT_EQ(Points()[1].actualFlow, 12.5) << text;
    EXPECT_FALSE(panel.m_moveOn) << text;
  }
  EXPECT_EQ(hostMessages.messages.size(), 7u);
  EXPECT_EQ(hostMessages.messages.back().text, "„-1“ není v povoleném rozsahu od 0 do 100000 l/s.");
  Type(1, PRUTOKY_COL_ROUGHNESS, "-0,5");
  EXPECT_EQ(Points()[1].roughness, 0.5);
  EXPECT_EQ(hostMessages.messages.back().text, "„-0,5“ není v povoleném rozsahu od 0 do 100 mm.");
  EXPECT_EQ(UndoSteps(), 3);
  // The same text as the cell shows: nothing happens, and Enter moves on again.
  panel.m_mode = PANEL_MOVE_BY_ROWS;
  Type(1, PRUTOKY_COL_FLOW, "12.500");
  EXPECT_EQ(UndoSteps(), 3);
  EXPECT_EQ(theApp.m_editColumn, PRUTOKY_COL_ROUGHNESS);
}

TEST_F(FlowsPanel, NextCellFollowsTheEditedRowsSwitch) {
  struct Case {
    bool manual;
    int mode, row, column, toRow, toColumn;
  } cases[] = {
      {false, PANEL_MOVE_BY_ROWS, 1, PRUTOKY_COL_FLOW, 1, PRUTOKY_COL_ROUGHNESS},
      {false, PANEL_MOVE_BY_ROWS, 1, PRUTOKY_COL_TEXT, 2, PRUTOKY_COL_FLOW},
      {false, PANEL_MOVE_BY_ROWS, 4, PRUTOKY_COL_TEXT, 0, PRUTOKY_COL_FLOW},
      {false, PANEL_MOVE_BY_COLUMNS, 4, PRUTOKY_COL_FLOW, 0, PRUTOKY_COL_ROUGHNESS},
      {false, PANEL_MOVE_BY_COLUMNS, 1, PRUTOKY_COL_ROUGHNESS, 2, PRUTOKY_COL_ROUGHNESS},
      {true, PANEL_MOVE_BY_ROWS, 1, PRUTOKY_COL_VELOCITY, 1, PRUTOKY_COL_ROUGHNESS},
      {true, PANEL_MOVE_BY_ROWS, 1, PRUTOKY_COL_TEXT, 2, PRUTOKY_COL_CAPACITY_FLOW},
      {true, PANEL_MOVE_BY_COLUMNS, 4, PRUTOKY_COL_TEXT, 0, PRUTOKY_COL_CAPACITY_FLOW},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.manual << " " << c.mode << " " << c.row << "/" << c.column);
    for (auto& p : Points()) p.noAutoFlow = c.manual ? u'X' : 0;
    panel.OnUpdate();
    panel.m_mode = c.mode;
    panel.OnListClick(c.row, c.row, c.column);
    theApp.m_editText = Cell(c.row, c.column);  // unchanged: only the move
    shownEditors.clear();
    platform::SendMessage(&host.window, UWM_CELL_COMMIT_NEXT);
    EXPECT_EQ(theApp.m_editRow, c.toRow);
    EXPECT_EQ(theApp.m_editColumn, c.toColumn);
    // The target's editor, whatever the target row's switch.
    const int expected = c.toColumn == PRUTOKY_COL_ROUGHNESS ? EDITOR_SPEC
                         : c.toColumn >= PRUTOKY_COL_NO_AUTO ? EDITOR_COMBO_DD
                                                             : EDITOR_EDIT;
    EXPECT_EQ(LastEditor(), expected);
  }
  panel.m_mode = PANEL_MOVE_NONE;
  Type(1, PRUTOKY_COL_FLOW, "3");
  EXPECT_EQ(theApp.m_editColumn, PRUTOKY_COL_FLOW);
}

TEST_F(FlowsPanel, FlowsAndRoughnessForAllAndForAStretch) {
  panel.m_flow = "";
  panel.OnSetFlowForAll();
  for (int i : {0, 1, 2, 3, 5}) EXPECT_EQ(Points()[static_cast<std::size_t>(i)].actualFlow, 0.0) << i;
  EXPECT_EQ(Points()[4].actualFlow, 7.0);  // not a manhole, tank or connection
  EXPECT_EQ(Column(PRUTOKY_COL_FLOW), std::vector<std::string>(5, ""));
  EXPECT_EQ(UndoSteps(), 1);
  panel.m_flow = "x";
  panel.OnSetFlowForAll();
  EXPECT_EQ(UndoSteps(), 1);
  EXPECT_EQ(hostMessages.messages.size(), 1u);

  // From the manhole at 10 to the one at 100: 10.001 up to and including 100, the house
  // connection too.
  panel.m_flow = "4,5";
  ModalRunner<COdSachtyKSachte>::run = PickRange(1, 3);
  panel.OnSetFlowForRange();
  EXPECT_EQ(host.frameShown, (std::vector<bool>{false, true}));
  std::vector<double> flows;
  for (const auto& p : Points()) flows.push_back(p.actualFlow);
  EXPECT_EQ(flows, (std::vector<double>{0, 0, 4.5, 4.5, 7, 4.5}));
  EXPECT_EQ(UndoSteps(), 2);
  // A stretch that holds no point still takes its step; a cancelled dialog changes nothing.
  panel.m_roughness = "2";
  ModalRunner<COdSachtyKSachte>::run = PickRange(1, 1);
  panel.OnSetRoughnessForRange();
  EXPECT_EQ(UndoSteps(), 3);
  ModalRunner<COdSachtyKSachte>::run = nullptr;
  panel.OnSetRoughnessForRange();
  EXPECT_EQ(UndoSteps(), 3);
  panel.m_roughness = "0,25";
  panel.OnSetRoughnessForAll();
  EXPECT_EQ(Points()[3].roughness, 0.25);
  panel.m_noAutoForAll = true;
  panel.OnSetNoAutoForAll();
  panel.m_textForAll = true;
  panel.OnSetTextToTableForAll();
  EXPECT_EQ(Points()[5].noAutoFlow, u'X');
  EXPECT_EQ(Points()[5].flowNote, u'X');
  EXPECT_EQ(Points()[4].noAutoFlow, 0);
  EXPECT_EQ(UndoSteps(), 6);
}

TEST_F(FlowsPanel, RoughnessPresets) {
  ASSERT_EQ(CDrsnostDlg::kPresets.size(), 7u);
  ModalRunner<CDrsnostDlg>::run = [](CDrsnostDlg& d) {
    d.OnPreset(1104);
    return true;
  };
  panel.OnPickRoughness();
  EXPECT_EQ(panel.m_roughness, "0.500");
  EXPECT_EQ(host.frameShown, (std::vector<bool>{false, true}));
  ModalRunner<CDrsnostDlg>::run = [](CDrsnostDlg&) { return false; };
  panel.OnPickRoughness();
  EXPECT_EQ(panel.m_roughness, "0.500");
  EXPECT_EQ(UndoSteps(), 0);  // nothing is stored until "vše" or "od-do"
}

class FlowsExport : public FlowsPanel {
 protected:
  void SetUp() override {
    FlowsPanel::SetUp();
    theApp.m_legendTexts.assign(200, "");
    const char* captions[] = {"Staničení", "Materiál", "DN", "Sklon", "Qkap", "vkap", "Q", "v"};
    const std::size_t lines[] = {56, 63, 59, 66, 67, 68, 69, 70};
    for (std::size_t i = 0; i < 8; ++i) theApp.m_legendTexts[lines[i]] = captions[i];
  }
  void TearDown() override {
    theApp.m_legendTexts.clear();
    FlowsPanel::TearDown();
  }
  TempFolder folder;
};

TEST_F(FlowsExport, BothFormatsReadBack) {
  const std::string xls = folder / "prutoky.xls", slk = folder / "prutoky.slk";
  hostMessages.files = {xls, slk};
  panel.OnExportXls();
  panel.OnExportXls();
  // Every point; the slope of the reach that ends at it (1 % up to A3, 2 % beyond).
  std::vector<std::vector<std::string>> expected = {
      {"Staničení", "Materiál", "DN", "Sklon", "Qkap", "vkap", "Q", "v"},
      {"0", "", "300", "0", "0", "0", "0", "0"},
      {"10", "", "300", "10", "0", "0", "0", "0"},
      {"50", "PVC", "300", "10", "25", "1.2", "30", "0"},
      {"60", "", "300", "20", "0", "0", "0", "0"},
      {"70", "", "300", "20", "0", "0", "7", "0"},
      {"100", "", "300", "20", "50", "0", "5", "0"},
  };
  ExpectReadBack(xls, {"xlrd", "libreoffice"}, expected);
  // SYLK names no code page: its Czech letters are checked in the bytes.
  const std::string bytes = testing_support::ReadFileBytes(slk);
  EXPECT_NE(bytes.find("C;Y1;X1;K\"Stani\xE8" "en\xED\"\r\n"), std::string::npos);
  ExpectReadBack(slk, {"gnumeric", "libreoffice"}, expected, {1, 2, 3, 4, 5, 6});
}

TEST_F(FlowsExport, AShortLegendLeavesTheHeadersEmpty) {
  theApp.m_legendTexts.assign(60, "x");
  const auto header = CPrutokyForm::ExportHeader();
  EXPECT_EQ(header, (std::vector<std::string>{"x", "", "x", "", "", "", "", ""}));
}

}  // namespace
