// The materials panel: its rows with the slope and length of each reach, the cells, DN,
// material and wall thickness for all reaches or a stretch, the DN label style, the catalogues
// and the spreadsheet export read back by independent readers.
#include "PointPanelSupport.h"

#include "app/Catalogue.h"
#include "panels/objects/MaterialForm.h"

namespace {

using namespace point_test;
using fixtures::HouseConnection;
using fixtures::ReachManhole;
using fixtures::RoutePoint;
using testing_support::TempFolder;

class MaterialsPanel : public PointPanelTest<CMaterialForm, &CZelvarApp::m_pMaterialPanel, MATERIAL_COLUMN_COUNT> {
 protected:
  void SetUp() override {
    theApp.m_programFolder = program.path();
    testing_support::WriteFileBytes(program / "dn.txt", "250\r\n300\r\n400\r\n");
    testing_support::WriteFileBytes(program / "material.txt", UnicodeTextBytes({"PVC", "kamenina"}));
    PointPanelTest::SetUp();
    // A1 (0) - house connection (20) - A2 (40) - tank N (60, 6 m long) - A3 (100): 1 % up to A2, then 0.5 %.
    auto tank = fixtures::Tank("N", 60, 250.2, 250.25, 2, 3, 1);
    tank.dn = 400;
    platform::SetFixedText(tank.material, "beton");
    auto a2 = ReachManhole("A2", 40, 250.0, 0, 300, 20, 0.15, "PVC");
    platform::SetFixedText(a2.bedding, "pískové lože");
    auto surface = ZeroRecord<SKLADBA_KATASTR>();
    surface.station = 70;
    platform::SetFixedText(surface.text, "asfalt");
    SewerArray sewers;
    sewers.push_back(Sewer("A", {RoutePoint(0, 253), RoutePoint(100, 254)},
                           {ReachManhole("A1", 0, 249.6, 0, 300, 0, 0, ""), HouseConnection("P", 20, 100, 1, 150), a2, tank,
                            ReachManhole("A3", 100, 250.42, 0, 300, 0, 0, "kamenina")}));
    sewers[0].surfaces->push_back(surface);
    Use(std::move(sewers));
    panel.OnInitialUpdate();
  }
  void TearDown() override {
    PointPanelTest::TearDown();
    theApp.m_programFolder.clear();
    theApp.m_legendTexts.clear();
  }
  TempFolder program;
};

TEST_F(MaterialsPanel, RowsOfManholesAndTanksWithTheirReaches) {
  EXPECT_EQ(Column(MATERIAL_COL_NAME), (std::vector<std::string>{"A1", "A2", "N", "A3"}));
  // The first row ends no reach; the tank's reach is A2 - N, A3's the one after the tank.
  EXPECT_EQ(Column(MATERIAL_COL_SLOPE_LENGTH), (std::vector<std::string>{"", "10.0-40.00", "10.0-20.00", "5.0-40.00"}));
  EXPECT_EQ(Column(MATERIAL_COL_DN), (std::vector<std::string>{"300", "300", "400", "300"}));
  EXPECT_EQ(Column(MATERIAL_COL_WALL), (std::vector<std::string>{"", "20", "", ""}));
  EXPECT_EQ(Column(MATERIAL_COL_MATERIAL), (std::vector<std::string>{"", "PVC", "beton", "kamenina"}));
  // The catalogues came into the combos and the cells' choices.
  EXPECT_EQ(host.combos[IDC_MATERIAL_DN], (std::vector<std::string>{"250", "300", "400"}));
  EXPECT_EQ(EditorOnClick(1, MATERIAL_COL_MATERIAL), EDITOR_COMBO_DD);
  EXPECT_EQ(EapStrArray, (std::vector<std::string>{"PVC", "kamenina"}));
  EXPECT_EQ(EditorOnClick(1, MATERIAL_COL_WALL), EDITOR_EDIT);
  EXPECT_EQ(EditorOnClick(1, MATERIAL_COL_SLOPE_LENGTH), -1);
  // A point without a station has no slope and length.
  Points()[2].station = kNoStation;
  panel.OnUpdate();
  EXPECT_EQ(Cell(1, MATERIAL_COL_SLOPE_LENGTH), "");
}

TEST_F(MaterialsPanel, Cells) {
  Type(1, MATERIAL_COL_DN, "250");
  EXPECT_EQ(Points()[2].dn, 250);
  Type(1, MATERIAL_COL_WALL, "18");
  EXPECT_EQ(Points()[2].pipeWall, 18);
  Type(1, MATERIAL_COL_MATERIAL, std::string(200, 'm'));
  EXPECT_EQ(fixtures::NameOf(Points()[2]), "A2");
  EXPECT_EQ(platform::FixedTextUtf8(Points()[2].material), std::string(159, 'm'));
  EXPECT_EQ(Cell(1, MATERIAL_COL_MATERIAL), std::string(200, 'm'));
  Type(1, MATERIAL_COL_MATERIAL_FLAG, "X");
  Type(1, MATERIAL_COL_SLOPE_FLAG, "X");
  EXPECT_EQ(Points()[2].profileNote, u'X');
  EXPECT_EQ(Points()[2].slopeNote, u'X');
  EXPECT_EQ(UndoSteps(), 5);
  // Letters are no DN, nor decimals a wall: refused, the value stays, no step.
  Type(1, MATERIAL_COL_DN, "DN");
  Type(1, MATERIAL_COL_WALL, "2,5");
  EXPECT_EQ(Points()[2].dn, 250);
  EXPECT_EQ(Points()[2].pipeWall, 18);
  EXPECT_EQ(hostMessages.messages.size(), 2u);
  Type(1, MATERIAL_COL_DN, "250");  // the text the cell shows
  EXPECT_EQ(UndoSteps(), 5);
  // An empty DN cell is none.
  Type(1, MATERIAL_COL_DN, "");
  EXPECT_EQ(Points()[2].dn, 0);
  EXPECT_EQ(Cell(1, MATERIAL_COL_DN), "");
  // By rows over the columns 3 to 7.
  panel.m_mode = PANEL_MOVE_BY_ROWS;
  Type(3, MATERIAL_COL_MATERIAL_FLAG, "");
  EXPECT_EQ(theApp.m_editRow, 0);
  EXPECT_EQ(theApp.m_editColumn, MATERIAL_COL_SLOPE_FLAG);
}

TEST_F(MaterialsPanel, WhatTheCellsTakeSurvivesSaveAndOpenAndTheRestIsRefused) {
  struct Case {
    int column;
    const char* text;
    int value;              // accepted: what the reach holds, also after Save and Open
    const char* message;    // refused
  } cases[] = {
      {MATERIAL_COL_WALL, "0", 0, nullptr},
      {MATERIAL_COL_WALL, "1000", 1000, nullptr},
      {MATERIAL_COL_WALL, "1001", 0, "„1001“ není v povoleném rozsahu od 0 do 1000 mm."},
      {MATERIAL_COL_WALL, "100000", 0, "„100000“ není v povoleném rozsahu od 0 do 1000 mm."},
      {MATERIAL_COL_WALL, "-5", 0, "„-5“ není v povoleném rozsahu od 0 do 1000 mm."},
      {MATERIAL_COL_WALL, "+-5", 0, "„+-5“ není číslo."},
      {MATERIAL_COL_DN, "10000", 10000, nullptr},
      {MATERIAL_COL_DN, "-300", 0, "„-300“ není v povoleném rozsahu od 0 do 10000 mm."},
      {MATERIAL_COL_DN, "1 000", 0, "„1 000“ není číslo."},
      {MATERIAL_COL_DN, "12 abc", 0, "„12 abc“ není číslo."},
      {MATERIAL_COL_DN, "5-", 0, "„5-“ není číslo."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    hostMessages.Clear();
    Type(1, c.column, c.text);
    const auto held = [&] { return c.column == MATERIAL_COL_WALL ? Points()[2].pipeWall : Points()[2].dn; };
    if (c.message) {
      EXPECT_EQ(hostMessages.MessageTexts(), std::vector<std::string>{c.message});
      EXPECT_EQ(held(), c.column == MATERIAL_COL_WALL ? 20 : 300);
      continue;
    }
    EXPECT_TRUE(hostMessages.messages.empty());
    EXPECT_EQ(held(), c.value);
    ASSERT_TRUE(SaveAndOpen());
    EXPECT_EQ(held(), c.value);
    EXPECT_EQ(Cell(1, c.column), c.value == 0 ? "" : std::to_string(c.value));
    // Back as the fixture had it for the next case.
    Points()[2].pipeWall = 20;
    Points()[2].dn = 300;
    panel.OnUpdate();
  }
}

TEST_F(MaterialsPanel, ForAllAndForAStretch) {
  panel.m_dnText = "400";
  panel.OnDnForAll();
  for (int i : {0, 2, 3, 4}) EXPECT_EQ(Points()[static_cast<std::size_t>(i)].dn, 400) << i;
  EXPECT_EQ(Points()[1].dn, 0);  // house connections are never changed
  panel.m_materialText = "sklolaminát";
  ModalRunner<COdSachtyKSachte>::run = PickRange(0, 1);  // A1 to A2: the reach that ends at A2
  panel.OnMaterialForRange();
  EXPECT_EQ(platform::FixedTextUtf8(Points()[2].material), "sklolaminát");
  EXPECT_EQ(platform::FixedTextUtf8(Points()[0].material), "");
  EXPECT_EQ(platform::FixedTextUtf8(Points()[3].material), "beton");
  panel.m_dnText = "350";
  ModalRunner<COdSachtyKSachte>::run = PickRange(1, 3);
  panel.OnDnForRange();
  EXPECT_EQ(Points()[2].dn, 400);
  EXPECT_EQ(Points()[3].dn, 350);
  EXPECT_EQ(Points()[4].dn, 350);
  panel.m_wallText = "25";
  panel.OnWallForAll();
  EXPECT_EQ(Points()[4].pipeWall, 25);
  panel.m_materialFlagForAll = true;
  panel.OnMaterialFlagForAll();
  panel.m_slopeFlagForAll = true;
  panel.OnSlopeFlagForAll();
  EXPECT_EQ(Points()[0].profileNote, u'X');
  EXPECT_EQ(Points()[1].slopeNote, 0);
  EXPECT_EQ(UndoSteps(), 6);
  // A wall thickness or DN that is no integer changes nothing.
  panel.m_wallText = "2.5";
  panel.OnWallForAll();
  panel.m_dnText = "";
  panel.OnDnForAll();  // empty: none
  EXPECT_EQ(Points()[4].pipeWall, 25);
  EXPECT_EQ(Points()[4].dn, 0);
  EXPECT_EQ(UndoSteps(), 7);
}

TEST_F(MaterialsPanel, DnLabelStyleOfTheSewer) {
  EXPECT_EQ(panel.m_labelStyle, 0);
  panel.m_labelStyle = 1;
  panel.OnDnLabelStyleChosen();
  EXPECT_EQ(S(0).drawing.m_diameterLabelStyle, 1);
  EXPECT_EQ(UndoSteps(), 1);
  // Closed without a change: a step all the same.
  panel.OnDnLabelStyleChosen();
  EXPECT_EQ(UndoSteps(), 2);
  EXPECT_EQ(view.Count(UWM_VIEW_REBUILD), 2);
}

TEST_F(MaterialsPanel, CataloguesReloadAndMissingOnes) {
  testing_support::WriteFileBytes(program / "dn.txt", "150\r\n");
  platform::SendMessage(&host.window, UWM_CATALOGUE_SAVED);
  EXPECT_EQ(panel.m_dnLines, std::vector<std::string>{"150"});
  std::remove((program / "material.txt").c_str());
  std::remove((program / "dn.txt").c_str());
  panel.ReloadCatalogues();
  EXPECT_EQ(hostMessages.MessageTexts(), (std::vector<std::string>{"Nenalezl jsem " + program / "material.txt",
                                                                   "Nenalezl jsem " + program / "dn.txt"}));
  EXPECT_EQ(panel.m_materialLines, (std::vector<std::string>{"PVC", "kamenina"}));
}

TEST_F(MaterialsPanel, ExportReadsBack) {
  theApp.m_legendTexts.assign(150, "");
  const std::pair<std::size_t, const char*> captions[] = {{90, "Šachta"}, {56, "Staničení"}, {63, "Materiál"},
                                                          {59, "DN"},     {140, "Stěna"},    {66, "Sklon"},
                                                          {60, "Délka"},  {64, "Lože"},      {65, "Uložení"},
                                                          {30, "Povrch"}, {2, "Kryt"}};
  for (const auto& [line, text] : captions) theApp.m_legendTexts[line] = text;
  TempFolder out;
  hostMessages.files = {out / "material.xls", out / "material.slk"};
  panel.OnExportXls();
  panel.OnExportXls();
  std::vector<std::vector<std::string>> expected = {
      {"Šachta", "Staničení", "Materiál", "DN", "Stěna", "Sklon", "Délka", "Lože", "Uložení", "Povrch"},
      {"A1", "0", "", "300", "", "", "", "0", "", "asfalt"},
      {"A2", "40", "PVC", "300", "20", "10", "40", "0.15", "pískové lože", "asfalt"},
      {"N", "60", "beton", "400", "", "10", "20", "0", "", "asfalt"},
      {"A3", "100", "kamenina", "300", "", "5", "40", "0", "", ""},
  };
  ExpectReadBack(out / "material.xls", {"xlrd", "libreoffice"}, expected);
  // The last column's heading is another legend line in SYLK; SYLK names no code page, so its
  // Czech letters are checked in the bytes and the readers compare the rest.
  const std::string bytes = testing_support::ReadFileBytes(out / "material.slk");
  EXPECT_NE(bytes.find("C;Y1;X10;K\"Kryt\"\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("C;Y3;X9;K\"p\xEDskov\xE9 lo\x9E" "e\"\r\n"), std::string::npos);
  ExpectReadBack(out / "material.slk", {"gnumeric", "libreoffice"}, expected, {1, 3, 4});
}

}  // namespace
