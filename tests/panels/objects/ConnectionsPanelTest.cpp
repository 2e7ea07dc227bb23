// The house connections panel without windows: the rows (connections and the manholes a
// connection enters), the rule of every cell, the object shared with a joined sewer, the add with
// its messages, delete, "pro vše", copy and paste, the direction angle from the site-plan program,
// and the spreadsheet export read back by the independent readers.
#include "PointPanelSupport.h"

#include "app/Catalogue.h"
#include "app/Xls.h"
#include "panels/annotations/PositionPickers.h"
#include "panels/objects/PripojkyForm.h"
#include "support/SitePlanStandIn.h"

using namespace route_test;
using fixtures::HouseConnection;
using fixtures::Manhole;
using fixtures::RoutePoint;
using testing_support::TempFolder;

namespace {

class ConnectionsPanel
    : public PanelFixture<CPripojkyForm, RecordingHost<ObjectPanelHost>, &CZelvarApp::m_pPripojkyPanel> {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    host.list.columns = PRIPOJKY_COLUMN_COUNT;
    catalogues = std::make_unique<fixtures::CatalogueScope>(folder.path());
    panel.OnInitialUpdate();
  }
  void TearDown() override {
    ModalRunner<CKotyDlg>::run = nullptr;
    theApp.m_findSitePlanWindow = nullptr;
    theApp.m_startSitePlanProcess = nullptr;
    theApp.m_angleRequester = nullptr;
    catalogues.reset();
    PanelFixture::TearDown();
  }
  // A: route 0 (T 280), 50 (T 285); S1 at 0 (279.0), P1 at 10 (height 200, type 1, DN 150), S2 at
  // 20 (278.8 / 278.9) with a connection "UV" of type 2 into it, P2 at 30, S3 at 50 (278.5).
  // D hangs on P1 (a side sewer starting at the connection).
  void UseNetwork() {
    auto s2 = Manhole("S2", 20.0, 278.8, 278.9);
    s2.symbol = 3;
    platform::SetFixedText(s2.symbolText, "UV");
    auto p2 = HouseConnection("P2", 30.0, 0, 0, 125);
    p2.connectionInflowLevel = 280.2;
    p2.inflowHeight = 150;  // a level entered wins: no height shown
    SewerArray model{Sewer("A", {RoutePoint(0.0, 280.0), RoutePoint(50.0, 285.0)},
                           {Manhole("S1", 0.0, 279.0), HouseConnection("P1", 10.0, 200, 1, 150), s2, p2,
                            Manhole("S3", 50.0, 278.5)}),
                     Sewer("D", {}, {HouseConnection("P1", 0.0, 200, 1, 150), Manhole("D1", 20.0, 279.5)}, 0, 1)};
    model[1].joinSide = u'P';
    Use(std::move(model));
  }
  std::vector<std::string> Row(int r) const { return host.list.rows.at(static_cast<std::size_t>(r)); }
  // A sewer's points, as bytes: what "nothing changed" compares.
  std::vector<std::string> PointBytes(int sewer = 0) {
    std::vector<std::string> out;
    for (const auto& p : Points(sewer)) out.emplace_back(reinterpret_cast<const char*>(&p), sizeof p);
    return out;
  }

  TempFolder folder;
  std::unique_ptr<fixtures::CatalogueScope> catalogues;
};

TEST_F(ConnectionsPanel, RowsOfConnectionsAndOfManholesAConnectionEnters) {
  UseNetwork();
  ASSERT_EQ(host.list.rows.size(), 3u);
  EXPECT_EQ(panel.m_rowPoints, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Row(0), (Texts{"1", "10.000", "278.900", "150", "200", "", "0", "P1", "", "", "[vyjmout]", "<O>"}));
  // The manhole: its connection type less one, the connection's name, "***" for no angle.
  EXPECT_EQ(Row(1), (Texts{"2", "20.000", "278.800", "", "", "", "0", "UV", "", "***", "[vyjmout]", "<O>"}));
  EXPECT_EQ(Row(2), (Texts{"0", "30.000", "278.767", "125", "", "280.200", "0", "P2", "", "", "[vyjmout]", "<O>"}));
  // Without a pipe level there: "?".
  Points()[0].outflowLevel = 0.0;
  panel.OnUpdate();
  EXPECT_EQ(Cell(0, PRIPOJKY_COL_INVERT), "?");
}

TEST_F(ConnectionsPanel, EveryCellsRule) {
  struct Case {
    int row, column;
    const char* text;
    std::function<bool(const SKLADBA_SACHTA&)> stored;
  } cases[] = {
      {0, PRIPOJKY_COL_TYPE, "3                 přípojka uliční vpusti",
       [](const SKLADBA_SACHTA& p) { return p.connectionType == 3; }},
      {1, PRIPOJKY_COL_TYPE, "0                 splašková přípojka", [](const SKLADBA_SACHTA& p) { return p.symbol == 1; }},
      {0, PRIPOJKY_COL_DN, "200", [](const SKLADBA_SACHTA& p) { return p.connectionDn == 200; }},
      // A height clears the level, a level clears the height.
      {2, PRIPOJKY_COL_HEIGHT, "120",
       [](const SKLADBA_SACHTA& p) { return p.inflowHeight == 120 && p.connectionInflowLevel == 0.0; }},
      {0, PRIPOJKY_COL_LEVEL, "279,05",
       [](const SKLADBA_SACHTA& p) { return p.connectionInflowLevel == 279.05 && p.inflowHeight == 0; }},
      {0, PRIPOJKY_COL_POSITION, "4", [](const SKLADBA_SACHTA& p) { return p.dimensionPosition == 4; }},
      {0, PRIPOJKY_COL_NAME, "čp. 12", [](const SKLADBA_SACHTA& p) { return fixtures::NameOf(p) == "čp. 12"; }},
      {1, PRIPOJKY_COL_NAME, "UVL",
       [](const SKLADBA_SACHTA& p) { return platform::FixedTextUtf8(p.symbolText) == "UVL" && fixtures::NameOf(p) == "S2"; }},
      {0, PRIPOJKY_COL_TABLE, "X", [](const SKLADBA_SACHTA& p) { return p.connectionSwitch == u'X'; }},
      {0, PRIPOJKY_COL_ANGLE, "45,25", [](const SKLADBA_SACHTA& p) { return p.directionAngle == 45.2; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.column) + " " + c.text);
    UseNetwork();
    panel.m_mode = PANEL_MOVE_NONE;
    Type(c.row, c.column, c.text);
    EXPECT_TRUE(hostMessages.messages.empty()) << hostMessages.messages.front().text;
    EXPECT_TRUE(c.stored(Points()[static_cast<std::size_t>(panel.m_rowPoints[static_cast<std::size_t>(c.row)])]));
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_TRUE(doc->IsModified());
  }
  // Refusals: the old value stays, no undo step, the editor on the cell again.
  struct Refusal {
    int column;
    const char* text;
    std::string message;
  } refusals[] = {
      {PRIPOJKY_COL_STATION, "20", "Chybně zadané staničení 20 na přípojce P1"},
      {PRIPOJKY_COL_STATION, "60", "Chybně zadané staničení 60 na přípojce P1"},
      {PRIPOJKY_COL_DN, "DN150", "„DN150“ není číslo."},
      {PRIPOJKY_COL_HEIGHT, "12abc", "„12abc“ není číslo."},
      {PRIPOJKY_COL_LEVEL, "abc", "„abc“ není číslo."},
      {PRIPOJKY_COL_ANGLE, "1e999", "„1e999“ není v povoleném rozsahu od -360 do 360°."},
      {PRIPOJKY_COL_ANGLE, "+-5", "„+-5“ není číslo."},
      // A DN is a whole number of millimetres like every other number cell, and no pipe's is negative.
      {PRIPOJKY_COL_DN, "1 000", "„1 000“ není číslo."},
      {PRIPOJKY_COL_DN, "12 abc", "„12 abc“ není číslo."},
      {PRIPOJKY_COL_DN, "5-", "„5-“ není číslo."},
      {PRIPOJKY_COL_DN, "-150", "„-150“ není v povoleném rozsahu od 0 do 10000 mm."},
      {PRIPOJKY_COL_LEVEL, "1e300", "„1e300“ není v povoleném rozsahu od -1000 do 10000 m."},
      {PRIPOJKY_COL_STATION, "1e15", "„1e15“ není v povoleném rozsahu od -100000 do 100000 m."},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.text);
    UseNetwork();
    const SKLADBA_SACHTA before = Points()[1];
    Type(0, r.column, r.text);
    EXPECT_EQ(hostMessages.MessageTexts(), Texts{r.message});
    EXPECT_EQ(std::memcmp(&before, &Points()[1], sizeof before), 0);
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_FALSE(panel.m_moveOn);
    EXPECT_EQ(theApp.m_editColumn, r.column);
  }
}

TEST_F(ConnectionsPanel, StationsResortAndTheSideSewerKeepsItsConnection) {
  UseNetwork();
  Type(0, PRIPOJKY_COL_STATION, "25,5");
  EXPECT_EQ(Names(), (Texts{"S1", "S2", "P1", "P2", "S3"}));
  EXPECT_EQ(S(1).parentPoint, 2);
  EXPECT_EQ(Points()[2].station, 25.5);
  // Cleared: not entered, without a check.
  Type(1, PRIPOJKY_COL_STATION, "");
  EXPECT_EQ(Points()[2].station, kNoStation);
  // The DN of the connection D starts at goes to D's first point too; its name stays D's own.
  UseNetwork();
  Type(0, PRIPOJKY_COL_DN, "200");
  Type(0, PRIPOJKY_COL_NAME, "P1a");
  EXPECT_EQ(Points(1)[0].connectionDn, 200);
  EXPECT_EQ(fixtures::NameOf(Points(1)[0]), "P1");
}

// D starts at the connection P1: what is typed on D's first row and is the connection's own goes
// to A's P1 too; D's level, name and station, and A's pipe there, stay as they were.
TEST_F(ConnectionsPanel, EditsOnTheSideSewersFirstRowLeaveTheParentsPipeAlone) {
  UseNetwork();
  Points(0)[1].dn = 300;
  platform::SetFixedText(Points(0)[1].material, "PVC");
  const SKLADBA_SACHTA parentBefore = Points(0)[1];
  scope->Select(1);
  panel.OnUpdate();
  ASSERT_EQ(panel.m_rowPoints, (std::vector<int>{0}));
  panel.m_mode = PANEL_MOVE_NONE;
  Type(0, PRIPOJKY_COL_DN, "200");
  Type(0, PRIPOJKY_COL_HEIGHT, "180");
  Type(0, PRIPOJKY_COL_LEVEL, "279,4");
  Type(0, PRIPOJKY_COL_NAME, "P1d");
  Type(0, PRIPOJKY_COL_TABLE, "X");
  Type(0, PRIPOJKY_COL_TYPE, "3                 přípojka uliční vpusti");
  EXPECT_TRUE(hostMessages.messages.empty()) << hostMessages.messages.front().text;
  EXPECT_EQ(UndoSteps(), 6);
  SKLADBA_SACHTA parentExpected = parentBefore;
  parentExpected.connectionDn = 200;
  parentExpected.inflowHeight = 180;
  parentExpected.connectionSwitch = u'X';
  parentExpected.connectionType = 3;
  EXPECT_EQ(std::memcmp(&Points(0)[1], &parentExpected, sizeof parentExpected), 0);
  EXPECT_EQ(Points(0)[1].connectionInflowLevel, 0.0);
  EXPECT_EQ(fixtures::NameOf(Points(0)[1]), "P1");
  EXPECT_EQ(Points(0)[1].station, 10.0);
  const SKLADBA_SACHTA& own = Points(1)[0];
  EXPECT_EQ(own.connectionDn, 200);
  EXPECT_EQ(own.connectionInflowLevel, 279.4);
  EXPECT_EQ(own.inflowHeight, 0);  // its level wins
  EXPECT_EQ(fixtures::NameOf(own), "P1d");
  EXPECT_EQ(own.connectionType, 3);
  EXPECT_EQ(own.station, 0.0);
  EXPECT_EQ(own.dn, 0);
  EXPECT_EQ(platform::FixedTextUtf8(own.material), "");
}

// A side sewer whose link names no point of its parent (a damaged file): its first point is its
// own, and nothing reaches through the link to a point of the parent.
TEST_F(ConnectionsPanel, ASideSewerWhoseLinkNamesNoPointKeepsToItsOwnPoints) {
  for (int parentPoint : {-1, 5, 99}) {
    SCOPED_TRACE(parentPoint);
    UseNetwork();
    Points(1).push_back(Manhole("D2", 30.0, 279.0));
    S(1).parentPoint = parentPoint;
    const auto trunk = PointBytes(0);
    scope->Select(1);
    panel.OnUpdate();
    panel.m_mode = PANEL_MOVE_NONE;
    Type(0, PRIPOJKY_COL_DN, "200");
    Type(0, PRIPOJKY_COL_HEIGHT, "90");
    Type(0, PRIPOJKY_COL_TYPE, "2");
    EXPECT_TRUE(hostMessages.messages.empty()) << hostMessages.messages.front().text;
    EXPECT_EQ(Points(1)[0].connectionDn, 200);
    EXPECT_EQ(Points(1)[0].inflowHeight, 90);
    EXPECT_EQ(Points(1)[0].connectionType, 2);
    EXPECT_TRUE(PointBytes(0) == trunk);
    // From the parent, its P1 is its own connection only.
    scope->Select(0);
    panel.OnUpdate();
    Type(0, PRIPOJKY_COL_DN, "100");
    EXPECT_EQ(Points(0)[1].connectionDn, 100);
    EXPECT_EQ(Points(1)[0].connectionDn, 200);
    // The row deletes the sewer's own point; the parent's points and the link stay as they were.
    const auto trunkNow = PointBytes(0);
    scope->Select(1);
    panel.OnUpdate();
    panel.OnListClick(0, 0, PRIPOJKY_COL_DELETE);
    EXPECT_TRUE(hostMessages.messages.empty()) << hostMessages.messages.front().text;
    EXPECT_EQ(Names(1), (Texts{"D1", "D2"}));
    EXPECT_EQ(S(1).parentPoint, parentPoint);
    EXPECT_TRUE(PointBytes(0) == trunkNow);
    EXPECT_EQ(UndoSteps(), 5);
  }
  // A sewer that starts at the manhole S2 with its connection: deleting that connection on the
  // sewer's first row takes it from the manhole in both sewers while the link is sound, and from
  // the sewer's own point only when the link names no point.
  for (int parentPoint : {2, -1, 5}) {
    SCOPED_TRACE(parentPoint);
    UseNetwork();
    const SKLADBA_SACHTA s2 = Points(0)[2];
    theApp.m_sewers.push_back(Sewer("E", {}, {s2, Manhole("E1", 20.0, 279.5)}, 0, parentPoint));
    scope->Select(2);
    panel.OnUpdate();
    ASSERT_EQ(host.list.rows.size(), 1u);
    EXPECT_EQ(Row(0)[PRIPOJKY_COL_NAME], "UV");
    panel.OnListClick(0, 0, PRIPOJKY_COL_DELETE);
    EXPECT_TRUE(hostMessages.messages.empty()) << hostMessages.messages.front().text;
    EXPECT_EQ(Points(2)[0].symbol, 0);
    EXPECT_EQ(Points(2).size(), 2u);
    EXPECT_EQ(Points(0)[2].symbol, parentPoint == 2 ? 0 : 3);
    EXPECT_EQ(platform::FixedTextUtf8(Points(0)[2].symbolText), parentPoint == 2 ? "" : "UV");
    EXPECT_EQ(Names(0), (Texts{"S1", "P1", "S2", "P2", "S3"}));
    EXPECT_EQ(UndoSteps(), 1);
  }
}

// A type line shorter than where its description begins, a type the catalogue has no line for and
// a legend shorter than the captions the export asks for: nothing is read past their ends; the
// type cell shows the stored number, the export an empty description or caption.
TEST_F(ConnectionsPanel, TypeLinesAndCaptionsTheFilesDoNotHave) {
  ASSERT_TRUE(SaveTextList(theApp.ConfigPath("typy_pripojek.txt"),
                           {"0                 splašková přípojka", "1 dešťová", "2                 "}));
  panel.m_firstInit = true;
  panel.OnInitialUpdate();
  ASSERT_EQ(panel.m_typeLines.size(), 3u);
  UseNetwork();
  const auto descriptions = [&] {
    std::vector<std::string> out;
    for (const auto& row : panel.ExportRows()) {
      const auto* text = std::get_if<std::string>(&row.at(5));
      out.push_back(text ? *text : "(not a text)");
    }
    return out;
  };
  // P1 type 1 (a short line), S2 type 2 (a line that ends where the description would begin), P2
  // type 0.
  EXPECT_EQ(descriptions(), (Texts{"", "", "splašková přípojka"}));
  // Types beyond the catalogue, and below it.
  Points()[1].connectionType = 7;
  Points()[2].symbol = 9;
  Points()[3].connectionType = -2;
  panel.OnUpdate();
  EXPECT_EQ(Column(host.list, PRIPOJKY_COL_TYPE), (Texts{"7", "8", "-2"}));
  EXPECT_EQ(descriptions(), (Texts{"", "", ""}));
  // No catalogue at all.
  panel.m_typeLines.clear();
  Points()[3].connectionType = 0;
  EXPECT_EQ(descriptions(), (Texts{"", "", ""}));

  // A legend of 25 lines: the captions from line 25 on are empty.
  theApp.m_legendTexts.clear();
  for (int i = 0; i < 25; ++i) theApp.m_legendTexts.push_back("L" + std::to_string(i));
  EXPECT_EQ(panel.ExportHeader(), (Texts{"L19", "L20", "L21", "L22", "L23", "", "L24", "", "", "", "", "", ""}));
  theApp.m_legendTexts.clear();
  EXPECT_EQ(panel.ExportHeader(), Texts(13, ""));
  // Such a table is still written whole.
  TempFolder out;
  hostMessages.files = {out / "pripojky.xls", out / "pripojky.slk"};
  panel.OnExportXls();
  panel.OnExportXls();
  for (const char* name : {"pripojky.xls", "pripojky.slk"}) {
    const std::string bytes = testing_support::ReadFileBytes(out / name);
    EXPECT_FALSE(bytes.empty()) << name;
  }
  EXPECT_EQ(testing_support::ReadFileBytes(out / "pripojky.slk").back(), 'E');
}

TEST_F(ConnectionsPanel, AddingAConnection) {
  UseNetwork();
  panel.m_eye = 1;
  panel.m_entryName = "P0";
  panel.m_entryStation = "5";
  panel.m_entryType = 2;
  panel.m_entryDn = "150";
  panel.m_entryHeight = "100";
  panel.m_entryLevel = "";
  panel.m_entryPosition = "2";
  panel.m_entryAngle = "12,34";
  panel.m_entryTable = true;
  panel.OnAddConnection();
  ASSERT_TRUE(hostMessages.messages.empty()) << hostMessages.messages.front().text;
  EXPECT_EQ(Names(), (Texts{"S1", "P0", "P1", "S2", "P2", "S3"}));
  const SKLADBA_SACHTA& p = Points()[1];
  EXPECT_EQ(p.kind, KIND_CONNECTION);
  EXPECT_EQ(p.connectionType, 2);
  EXPECT_EQ(p.connectionDn, 150);
  EXPECT_EQ(p.inflowHeight, 100);
  EXPECT_EQ(p.dimensionPosition, 2);
  EXPECT_EQ(p.connectionSwitch, u'X');
  EXPECT_EQ(p.directionAngle, 12.3);
  EXPECT_EQ(p.cover, u'P');
  EXPECT_EQ(p.diameter, 1000);
  EXPECT_EQ(S(1).parentPoint, 2);  // D stays on P1
  EXPECT_EQ(UndoSteps(), 1);
  EXPECT_EQ(view.shownStations, (std::vector<double>{5.0}));
  EXPECT_EQ(panel.m_entryName, "");
  EXPECT_EQ(panel.m_entryPosition, "0");
  EXPECT_FALSE(panel.m_entryTable);
  // The messages; the entry row keeps what was typed.
  struct Case {
    int sewer;
    const char* station;
    std::string message;
  } cases[] = {
      {0, "", "Není zadané staničení."},
      {0, "0", "Na staničení 0.000 již existuje objekt.\nZvětšete (zmenšete) staničení o 1 mm."},
      {0, "-5", "Na první stoce, prvním staničení není možné umístit přípojku.\nZde musí být umístěna šachta."},
      {0, "10,0001", "Na staničení 10.000 již existuje objekt.\nZvětšete (zmenšete) staničení o 1 mm."},
      {0, "7x", "„7x“ není číslo."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    UseNetwork();
    panel.m_entryName = "P9";
    panel.m_entryStation = c.station;
    panel.OnAddConnection();
    EXPECT_EQ(hostMessages.MessageTexts(), Texts{c.message});
    EXPECT_EQ(Points().size(), 5u);
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_EQ(panel.m_entryStation, c.station);
  }
  // A point on the way without a station: where the connection goes cannot be known.
  struct NoStation {
    std::size_t point;
    int kind;
    std::string message;
  } noStations[] = {
      {1, KIND_CONNECTION, "Na přípojce P1 není zadané staničení.\nProgram nemůže při vkládání pokračovat."},
      {2, KIND_MANHOLE, "Na šachtě S2 není zadané staničení.\nProgram nemůže při vkládání pokračovat."},
      {3, KIND_TANK, "Na nádrži P2 není zadané staničení.\nProgram nemůže při vkládání pokračovat."},
  };
  for (const auto& c : noStations) {
    SCOPED_TRACE(c.message);
    UseNetwork();
    Points()[c.point].kind = c.kind;
    Points()[c.point].station = kNoStation;
    const auto before = PointBytes();
    panel.m_entryName = "P9";
    panel.m_entryStation = "40";
    panel.m_entryDn = "150";
    panel.OnAddConnection();
    EXPECT_EQ(hostMessages.MessageTexts(), Texts{c.message});
    EXPECT_TRUE(PointBytes() == before);
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(panel.m_entryStation, "40");
    EXPECT_EQ(panel.m_entryName, "P9");
    EXPECT_EQ(panel.m_entryDn, "150");
  }
  // 1 mm away is a place of its own; on another sewer a station before the first point is point 0.
  UseNetwork();
  panel.m_entryStation = "10,001";
  panel.OnAddConnection();
  EXPECT_EQ(Points()[2].station, 10.001);
  UseNetwork();
  scope->Select(1);
  panel.OnUpdate();
  panel.m_entryStation = "-2";
  panel.OnAddConnection();
  EXPECT_TRUE(hostMessages.messages.empty());
  EXPECT_EQ(Points(1)[0].station, -2.0);
}

TEST_F(ConnectionsPanel, DeleteAConnectionButNeverTheManholeCarryingOne) {
  UseNetwork();
  // D hangs on P1.
  panel.OnListClick(0, 0, PRIPOJKY_COL_DELETE);
  EXPECT_EQ(hostMessages.MessageTexts(), Texts{"Na této přípojce je napojená stoka.\nPříkaz nelze provést."});
  EXPECT_EQ(Points().size(), 5u);
  // The manhole row: the connection into S2 goes, S2 stays.
  hostMessages.Clear();
  panel.OnListClick(1, 1, PRIPOJKY_COL_DELETE);
  EXPECT_TRUE(hostMessages.messages.empty());
  EXPECT_EQ(Names(), (Texts{"S1", "P1", "S2", "P2", "S3"}));
  EXPECT_EQ(Points()[2].symbol, 0);
  EXPECT_EQ(platform::FixedTextUtf8(Points()[2].symbolText), "");
  EXPECT_EQ(Points()[2].outflowLevel, 278.8);
  EXPECT_EQ(host.list.rows.size(), 2u);
  EXPECT_EQ(UndoSteps(), 1);
  // A connection on the pipe goes, and the side sewer behind it keeps its point.
  panel.OnListClick(1, 1, PRIPOJKY_COL_DELETE);
  EXPECT_EQ(Names(), (Texts{"S1", "P1", "S2", "S3"}));
  EXPECT_EQ(S(1).parentPoint, 1);
  EXPECT_EQ(UndoSteps(), 2);
}

TEST_F(ConnectionsPanel, ForAllButtons) {
  UseNetwork();
  panel.m_entryDn = "100";
  panel.OnDnForAll();
  EXPECT_EQ(Points()[1].connectionDn, 100);
  EXPECT_EQ(Points()[3].connectionDn, 100);
  EXPECT_EQ(Points()[2].connectionDn, 0);  // the manhole's is left alone
  panel.m_entryTable = true;
  panel.OnTableFlagForAll();
  for (int i : {1, 2, 3}) EXPECT_EQ(Points()[static_cast<std::size_t>(i)].connectionSwitch, u'X');
  EXPECT_EQ(Points()[0].connectionSwitch, 0);
  EXPECT_EQ(UndoSteps(), 2);
  panel.OnTableFlagForAll();  // nothing left to change
  EXPECT_EQ(UndoSteps(), 2);
}

TEST_F(ConnectionsPanel, CopyAndPaste) {
  UseNetwork();
  EXPECT_FALSE(panel.CanPaste());
  host.list.current = 2;  // P2
  panel.OnCopyRows();
  EXPECT_TRUE(panel.CanPaste());
  host.list.current = 0;  // after P1
  panel.OnPasteRows();
  EXPECT_TRUE(hostMessages.messages.empty()) << hostMessages.messages.front().text;
  EXPECT_EQ(Names(), (Texts{"S1", "P1", "P2", "S2", "P2", "S3"}));
  const SKLADBA_SACHTA& pasted = Points()[2];
  EXPECT_EQ(pasted.station, 10.001);
  EXPECT_EQ(pasted.connectionDn, 125);
  EXPECT_EQ(pasted.connectionInflowLevel, 280.2);
  EXPECT_EQ(UndoSteps(), 1);
  // The station cell of the new row takes the editor.
  EXPECT_EQ(theApp.m_editRow, 1);
  EXPECT_EQ(theApp.m_editColumn, PRIPOJKY_COL_STATION);
  // A manhole row pastes as a connection with the manhole's name; pasted where a point stands
  // already, it is refused and takes no undo step.
  host.list.current = 2;  // S2
  panel.OnCopyRows();
  Points()[3].station = 20.0;
  host.list.current = 1;  // the pasted P2 at 10.001; 10.002 is free
  panel.OnPasteRows();
  EXPECT_EQ(Names()[3], "S2");
  EXPECT_EQ(Points()[3].kind, KIND_CONNECTION);
  EXPECT_EQ(UndoSteps(), 2);
  host.list.current = 0;  // 10.001 is taken now
  panel.OnPasteRows();
  EXPECT_EQ(hostMessages.MessageTexts(), Texts{"Na staničení 10.001 již existuje objekt.\nZvětšete (zmenšete) staničení o 1 mm."});
  EXPECT_EQ(UndoSteps(), 2);
}

TEST_F(ConnectionsPanel, DirectionAngleFromTheSitePlanProgram) {
  UseNetwork();
  // Not reachable: its message, nothing asked.
  panel.OnAskDirectionAngle();
  EXPECT_EQ(hostMessages.MessageTexts(), Texts{"Program Darsen 8 nenastartoval."});
  // Running: asked with (0, 80); the answer goes into the angle field.
  testing_support::SitePlanStandIn sitePlan;
  theApp.m_findSitePlanWindow = [&] { return &sitePlan; };
  panel.OnAskDirectionAngle();
  ASSERT_EQ(sitePlan.asked.size(), 1u);
  EXPECT_EQ(sitePlan.asked[0], (std::array<std::intptr_t, 3>{UWM_SITEPLAN_GET_ANGLE, 0, 80}));
  EXPECT_EQ(theApp.m_angleRequester, &host.window);
  theApp.m_readSitePlanBlock = testing_support::SitePlanBlocks({{"PrenosUhlu", "123.4"}});
  theApp.OnSitePlanAngleReady();
  EXPECT_EQ(panel.m_entryAngle, "123.4");
  // An answer after the panel went reaches nobody.
  theApp.m_angleRequester = nullptr;
  theApp.OnSitePlanAngleReady();
  theApp.m_readSitePlanBlock = nullptr;
  // The angle cell of a manhole row opens nothing; of a connection the "..." editor of kind 11.
  int shown = 0;
  theApp.m_createEditor = [&](int) -> platform::Window* { ++shown; return nullptr; };
  panel.OnListClick(1, 1, PRIPOJKY_COL_ANGLE);
  EXPECT_EQ(shown, 0);
  panel.OnListClick(0, 0, PRIPOJKY_COL_ANGLE);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(theApp.m_editKind, 11);
  theApp.m_createEditor = nullptr;
}

TEST_F(ConnectionsPanel, ExportReadsBack) {
  UseNetwork();
  theApp.m_legendTexts.assign(150, "");
  const std::pair<std::size_t, const char*> captions[] = {
      {19, "Staničení"}, {20, "Terén"}, {21, "HTU"}, {22, "UT"}, {23, "Dno"}, {80, "Typ přípojky"},
      {24, "DN potrubí"}, {81, "Šachta"}, {25, "Výška"}, {71, "Kóta zaústění"}, {26, "DN přípojky"},
      {27, "Přípojka"}, {111, "Úhel"}};
  for (const auto& [line, text] : captions) theApp.m_legendTexts[line] = text;
  theApp.m_utSegments = {{0.0, 15.0}};
  Route().assign({RoutePoint(0.0, 280.0, 0.0, 279.0, 0, u'Z'), RoutePoint(50.0, 285.0, 0.0, 284.0, 0, u'K')});
  Points()[1].directionAngle = 30.0;
  Points()[4].dn = 300;
  TempFolder out;
  hostMessages.files = {out / "pripojky.xls", out / "pripojky.slk"};
  panel.OnExportXls();
  panel.OnExportXls();
  const std::vector<std::vector<std::string>> expected = {
      {"Staničení", "Terén", "HTU", "UT", "Dno", "Typ přípojky", "DN potrubí", "Šachta", "Výška", "Kóta zaústění",
       "DN přípojky", "Přípojka", "Úhel"},
      {"10", "281", "", "280", "278.9", "dešťová přípojka", "", "S2", "200", "0", "150", "P1", "30"},
      {"20", "282", "", "", "278.8", "jednotná přípojka", "", "S2", "0", "0", "0", "S2", "0"},
      {"30", "283", "", "", "278.767", "splašková přípojka", "300", "S3", "150", "280.2", "125", "P2", "0"},
  };
  for (const char* reader : {"xlrd", "libreoffice"}) {
    const auto read = testing_support::ReadSheet(reader, out / "pripojky.xls");
    ZELVAR_REQUIRE_READER(read.available, reader);
    ASSERT_TRUE(read.clean) << reader << ": " << read.messages;
    point_test::ExpectSheet(read.rows, expected, reader);
  }
  // SYLK names no code page: the Czech texts are checked in the bytes, the rest by the readers.
  const std::string bytes = testing_support::ReadFileBytes(out / "pripojky.slk");
  EXPECT_EQ(bytes.rfind("ID;PZELVAR-MORVEK\r\n", 0), 0u);
  EXPECT_EQ(bytes.back(), 'E');
  EXPECT_NE(bytes.find("C;Y2;X6;K\"de\x9A\x9D" "ov\xE1 p\xF8\xEDpojka\"\r\n"), std::string::npos);
  for (const char* reader : {"gnumeric", "libreoffice"}) {
    const auto read = testing_support::ReadSheet(reader, out / "pripojky.slk");
    ZELVAR_REQUIRE_READER(read.available, reader);
    ASSERT_TRUE(read.clean) << reader << ": " << read.messages;
    ASSERT_EQ(read.rows.size(), expected.size()) << reader;
    for (std::size_t r = 1; r < expected.size(); ++r) {
      auto row = read.rows[r];
      auto want = expected[r];
      row[5] = want[5] = "";  // the type description: Czech
      point_test::ExpectSheet({row}, {want}, reader);
    }
  }
}

}  // namespace
