// The manholes panel without windows: the rows and the junction row of a joined sewer, the rule
// of every cell (and what it refuses), the manhole shared by joined sewers, the delete, the entry
// row's add with all its messages, "pro vše", and the group renaming with its number patterns.
#include "RoutePanelSupport.h"

#include "app/PanelFramework.h"
#include "panels/objects/ManholeFields.h"
#include "panels/objects/SachtyForm.h"
#include "tools/PrejmenovaniSachet.h"

using namespace route_test;
using fixtures::HouseConnection;
using fixtures::Manhole;
using fixtures::RoutePoint;

namespace {

class ManholesPanel
    : public PanelFixture<CSachtyForm, RecordingHost<ObjectPanelHost>, &CZelvarApp::m_pSachtyPanel> {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    host.list.columns = SACHTY_COLUMN_COUNT;
    catalogues = std::make_unique<fixtures::CatalogueScope>(folder.path());
    panel.OnInitialUpdate();
  }
  void TearDown() override {
    ModalRunner<CPrejmenovaniSachet>::run = nullptr;
    theApp.m_createEditor = nullptr;
    catalogues.reset();
    PanelFixture::TearDown();
  }
  // A: route 0 (T 280), 40 (T 284); S1 at 0, S2 at 20 (B hangs on it, from the left), P1 a house
  // connection at 25, S3 at 40. B: its first point is S2, then B1 at 30.
  void UseNetwork() {
    auto s2 = Manhole("S2", 20.0, 279.2, 279.3);
    s2.dn = 300;
    auto b0 = Manhole("S2", 0.0, 279.6);
    b0.dn = 250;
    SewerArray model{Sewer("A", {RoutePoint(0.0, 280.0), RoutePoint(40.0, 284.0)},
                           {Manhole("S1", 0.0, 279.0), s2, HouseConnection("P1", 25.0), Manhole("S3", 40.0, 279.4)}),
                     Sewer("B", {RoutePoint(0.0, 282.0), RoutePoint(30.0, 283.0)}, {b0, Manhole("B1", 30.0, 280.0)}, 0,
                           1)};
    model[1].joinSide = u'L';
    Use(std::move(model));
  }
  std::vector<std::string> Row(int r) const { return host.list.rows.at(static_cast<std::size_t>(r)); }
  // The user clicks a cell and, when its editor opens, types the text and presses Enter; false
  // when no editor opened (the click was refused).
  bool Edit(int row, int column, const std::string& text) {
    int opened = 0;
    theApp.m_createEditor = [&opened](int) -> platform::Window* {
      ++opened;
      return nullptr;
    };
    panel.OnListClick(row, row, column);
    theApp.m_createEditor = nullptr;
    if (opened == 0) return false;
    theApp.m_editText = text;
    platform::SendMessage(&host.window, UWM_CELL_COMMIT_NEXT);
    return true;
  }
  // Every point of every sewer, as bytes: what "nothing changed" compares.
  std::vector<std::string> ModelBytes() {
    std::vector<std::string> out;
    for (const auto& sewer : theApp.m_sewers)
      for (const auto& p : *sewer.points) out.emplace_back(reinterpret_cast<const char*>(&p), sizeof p);
    return out;
  }

  testing_support::TempFolder folder;
  std::unique_ptr<fixtures::CatalogueScope> catalogues;
};

TEST_F(ManholesPanel, RowsAreTheManholesAndTheJunctionShowsItsParentsManhole) {
  UseNetwork();
  ASSERT_EQ(host.list.rows.size(), 3u);  // the house connection is not listed
  EXPECT_EQ(panel.m_rowPoints, (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(Row(1), (Texts{"S2", "20.000", "0", "279.200", "279.300", "", "T", "", "", "", "1000", "P", "",
                           "[vyjmout]", "<O>"}));
  // Sewer B: its first row shows the parent's manhole S2 with B's own station and inflow.
  Points(0)[1].type = 1;
  Points(0)[1].sumpDepth = 400;
  Points(1)[0].inflowLevel = 279.7;
  Points(1)[0].symbol = 1;
  scope->Select(1);
  panel.OnUpdate();
  EXPECT_EQ(Row(0), (Texts{"S2", "0.000", "1", "279.200", "279.700", "", "T", "", "400", "", "1000", "P", "DP",
                           "[vyjmout]", "<O>"}));
  // Without its own outflow level the junction shows no outflow, whatever the parent has.
  Points(1)[0].outflowLevel = 0.0;
  panel.OnUpdate();
  EXPECT_EQ(Cell(0, SACHTY_COL_OUTFLOW), "");
  // A parent manhole without an outflow level shows the parent's pipe there.
  Points(1)[0].outflowLevel = 279.6;
  Points(0)[1].outflowLevel = 0.0;
  Points(0)[1].inflowLevel = 0.0;
  panel.OnUpdate();
  EXPECT_EQ(Cell(0, SACHTY_COL_OUTFLOW), "279.200");  // interpolated between S1 279.0 and S3 279.4
  // A symbol outside the list of symbols (a damaged file) shows nothing.
  for (int symbol : {7, 99, -1}) {
    Points(1)[0].symbol = symbol;
    panel.OnUpdate();
    EXPECT_EQ(Cell(0, SACHTY_COL_SYMBOL), "") << symbol;
  }
  // A sewer of tanks and connections only shows no rows.
  Use({Sewer("T", {}, {fixtures::Tank("N1", 0, 0, 0, 1, 1, 1), HouseConnection("P", 10)})});
  EXPECT_TRUE(host.list.rows.empty());
}

TEST_F(ManholesPanel, EveryCellsRule) {
  struct Case {
    int column;
    const char* text;
    const char* cell;  // what the cell shows afterwards
    std::function<bool(const SKLADBA_SACHTA&)> stored;
  } cases[] = {
      {SACHTY_COL_NAME, "Š2", "Š2", [](const SKLADBA_SACHTA& p) { return fixtures::NameOf(p) == "Š2"; }},
      {SACHTY_COL_TYPE, "1 spadišťová šachta", "1", [](const SKLADBA_SACHTA& p) { return p.type == 1; }},
      {SACHTY_COL_OUTFLOW, "279,15", "279.150", [](const SKLADBA_SACHTA& p) { return p.outflowLevel == 279.15; }},
      {SACHTY_COL_OUTFLOW, "", "", [](const SKLADBA_SACHTA& p) { return p.outflowLevel == 0.0; }},
      // A depth below the terrain at 20 (282.0); a number with a plus sign is a level as it stands.
      {SACHTY_COL_OUTFLOW, "-1,8", "280.200", [](const SKLADBA_SACHTA& p) { return std::abs(p.outflowLevel - 280.2) < 1e-9; }},
      {SACHTY_COL_INFLOW, "-0,5", "281.500", [](const SKLADBA_SACHTA& p) { return std::abs(p.inflowLevel - 281.5) < 1e-9; }},
      {SACHTY_COL_OUTFLOW, "+0,5", "0.500", [](const SKLADBA_SACHTA& p) { return p.outflowLevel == 0.5; }},
      {SACHTY_COL_INFLOW, "+279,5", "279.500", [](const SKLADBA_SACHTA& p) { return p.inflowLevel == 279.5; }},
      {SACHTY_COL_COVER_LEVEL, "+0,15", "+0,15", [](const SKLADBA_SACHTA& p) { return platform::FixedTextUtf8(p.coverLevel) == "+0,15"; }},
      {SACHTY_COL_REFERENCE, "H", "H", [](const SKLADBA_SACHTA& p) { return p.elevationLine == u'H'; }},
      {SACHTY_COL_REFERENCE, "", "", [](const SKLADBA_SACHTA& p) { return p.elevationLine == 0; }},
      {SACHTY_COL_ELEVATION_POS, "7", "7", [](const SKLADBA_SACHTA& p) { return p.elevationValue == 7; }},
      {SACHTY_COL_SUMP_DEPTH, "350", "350", [](const SKLADBA_SACHTA& p) { return p.sumpDepth == 350; }},
      {SACHTY_COL_SUMP_POS, "0", "", [](const SKLADBA_SACHTA& p) { return p.sumpLevelValue == 0; }},
      {SACHTY_COL_DIAMETER, "1200", "1200", [](const SKLADBA_SACHTA& p) { return p.diameter == 1200; }},
      {SACHTY_COL_COVER, "M", "M", [](const SKLADBA_SACHTA& p) { return p.cover == u'M'; }},
      {SACHTY_COL_SYMBOL, "UVL uliční vpusť zleva", "UVL", [](const SKLADBA_SACHTA& p) { return p.symbol == 5; }},
      {SACHTY_COL_SYMBOL, "bez symbolu", "", [](const SKLADBA_SACHTA& p) { return p.symbol == 0; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.column) + " " + c.text);
    UseNetwork();
    panel.m_mode = PANEL_MOVE_NONE;
    Type(1, c.column, c.text);
    EXPECT_TRUE(hostMessages.messages.empty()) << hostMessages.messages.front().text;
    EXPECT_TRUE(c.stored(Points(0)[1]));
    EXPECT_EQ(Cell(1, c.column), c.cell);
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_TRUE(doc->IsModified());
  }
}

TEST_F(ManholesPanel, RefusedCellsKeepTheirValue) {
  struct Case {
    int column;
    const char* text;
    std::string message;
  } cases[] = {
      {SACHTY_COL_STATION, "40", "Chybně zadané staničení 40 na šachtě S2"},
      {SACHTY_COL_STATION, "45", "Chybně zadané staničení 45 na šachtě S2"},
      {SACHTY_COL_STATION, "12abc", "„12abc“ není číslo."},
      {SACHTY_COL_OUTFLOW, "abc", "„abc“ není číslo."},
      {SACHTY_COL_SUMP_DEPTH, "35,5", "„35,5“ není celé číslo."},
      {SACHTY_COL_DIAMETER, "12abc", "„12abc“ není číslo."},
      {SACHTY_COL_ELEVATION_POS, "x", "„x“ není číslo."},
      {SACHTY_COL_COVER_LEVEL, "vysoko", "„vysoko“ není číslo."},
      // The message shows the text as typed, not as read with its commas as points.
      {SACHTY_COL_OUTFLOW, "1,000.5", "„1,000.5“ není číslo."},
      {SACHTY_COL_OUTFLOW, "+-5", "„+-5“ není číslo."},
      {SACHTY_COL_DIAMETER, "1 000", "„1 000“ není číslo."},
      {SACHTY_COL_DIAMETER, "5-", "„5-“ není číslo."},
      // Values no manhole has.
      {SACHTY_COL_STATION, "1e15", "„1e15“ není v povoleném rozsahu od -100000 do 100000 m."},
      {SACHTY_COL_OUTFLOW, "1e300", "„1e300“ není v povoleném rozsahu od -1000 do 10000 m."},
      {SACHTY_COL_OUTFLOW, "-1e300", "„-1e300“ není v povoleném rozsahu od -1000 do 10000 m."},
      {SACHTY_COL_DIAMETER, "-1000", "„-1000“ není v povoleném rozsahu od 0 do 10000 mm."},
      {SACHTY_COL_SUMP_POS, "13", "„13“ není v povoleném rozsahu od 0 do 12."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    UseNetwork();
    const auto before = Row(1);
    const SKLADBA_SACHTA point = Points(0)[1];
    Type(1, c.column, c.text);
    EXPECT_EQ(hostMessages.MessageTexts(), Texts{c.message});
    EXPECT_EQ(Row(1), before);
    EXPECT_EQ(std::memcmp(&Points(0)[1], &point, sizeof point), 0);
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_FALSE(panel.m_moveOn);
    EXPECT_EQ(theApp.m_editColumn, c.column);  // the editor stays on the cell
  }
  // A depth below the cover needs the cover as an altitude.
  UseNetwork();
  panel.m_levelReference = manhole::REF_COVER;
  host.exchangeOk = true;
  Type(1, SACHTY_COL_OUTFLOW, "-1,5");
  EXPECT_EQ(hostMessages.MessageTexts(),
            Texts{"Kóta poklopu není zadána nadmořskou výškou.\nZadání hloubkou nelze provést."});
  EXPECT_EQ(Points(0)[1].outflowLevel, 279.2);
}

TEST_F(ManholesPanel, SharedManholeTakesTheCommonDataAndTheOutflowButEachSewerKeepsItsStationAndInflow) {
  UseNetwork();
  Type(1, SACHTY_COL_NAME, "S2x");
  Type(1, SACHTY_COL_DIAMETER, "1500");
  Type(1, SACHTY_COL_OUTFLOW, "279,25");
  Type(1, SACHTY_COL_INFLOW, "279,35");
  for (int s : {0, 1}) {
    const SKLADBA_SACHTA& p = Points(s)[s == 0 ? 1 : 0];
    EXPECT_EQ(fixtures::NameOf(p), "S2x");
    EXPECT_EQ(p.diameter, 1500);
    EXPECT_EQ(p.outflowLevel, 279.25) << s;
  }
  EXPECT_EQ(Points(0)[1].inflowLevel, 279.35);
  // The joined sewer's inflow and station at the manhole stay its own.
  EXPECT_EQ(Points(1)[0].inflowLevel, 0.0);
  EXPECT_EQ(Points(1)[0].station, 0.0);
  EXPECT_EQ(UndoSteps(), 4);

  // A depth is converted once, at the manhole of the edited sewer (terrain 282.0 at 20), and
  // that level goes to every sewer sharing it; emptied, the outflow goes from all of them.
  struct Case {
    const char* text;
    double level;
  } cases[] = {{"-1,8", 280.2}, {"+0,5", 0.5}, {"", 0.0}};
  panel.m_mode = PANEL_MOVE_NONE;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Type(1, SACHTY_COL_OUTFLOW, c.text);
    EXPECT_TRUE(hostMessages.messages.empty()) << hostMessages.messages.front().text;
    EXPECT_NEAR(Points(0)[1].outflowLevel, c.level, 1e-9);
    EXPECT_NEAR(Points(1)[0].outflowLevel, c.level, 1e-9);
  }
  EXPECT_EQ(UndoSteps(), 7);
}

TEST_F(ManholesPanel, EditsOnTheJunctionRowLeaveTheParentsPipesAlone) {
  UseNetwork();
  platform::SetFixedText(Points(0)[1].material, "PVC");
  platform::SetFixedText(Points(1)[0].material, "KT");
  const SKLADBA_SACHTA parentBefore = Points(0)[1];
  scope->Select(1);
  panel.OnUpdate();
  panel.m_mode = PANEL_MOVE_NONE;
  // The levels of the parent's pipes are the parent's: the outflow cell does not open here.
  EXPECT_FALSE(Edit(0, SACHTY_COL_OUTFLOW, "279,1"));
  EXPECT_EQ(hostMessages.MessageTexts(), Texts{"Parametry první šachty zadejte na rodičovské stoce."});
  hostMessages.Clear();
  // The inflow of the joined sewer's own pipe is its own.
  ASSERT_TRUE(Edit(0, SACHTY_COL_INFLOW, "279,65"));
  // The manhole's common data, typed on the junction row, go to the parent's manhole too.
  ASSERT_TRUE(Edit(0, SACHTY_COL_NAME, "S2j"));
  ASSERT_TRUE(Edit(0, SACHTY_COL_SUMP_POS, "5"));
  ASSERT_TRUE(Edit(0, SACHTY_COL_COVER, "M"));
  ASSERT_TRUE(Edit(0, SACHTY_COL_SYMBOL, "DPL šachta s lapačem vlevo"));
  EXPECT_TRUE(hostMessages.messages.empty()) << hostMessages.messages.front().text;
  EXPECT_EQ(UndoSteps(), 5);

  // The parent's record: the common data changed and nothing else (its levels, station, the DN and
  // material of the reach ending there).
  SKLADBA_SACHTA parentExpected = parentBefore;
  platform::SetFixedText(parentExpected.name, "S2j");
  parentExpected.sumpLevelValue = 5;
  parentExpected.cover = u'M';
  parentExpected.symbol = 2;
  EXPECT_EQ(std::memcmp(&Points(0)[1], &parentExpected, sizeof parentExpected), 0);
  EXPECT_EQ(Points(0)[1].outflowLevel, 279.2);
  EXPECT_EQ(Points(0)[1].inflowLevel, 279.3);
  EXPECT_EQ(Points(0)[1].dn, 300);
  EXPECT_EQ(platform::FixedTextUtf8(Points(0)[1].material), "PVC");
  // The joined sewer's record: the same common data, its own pipes.
  const SKLADBA_SACHTA& own = Points(1)[0];
  EXPECT_EQ(fixtures::NameOf(own), "S2j");
  EXPECT_EQ(own.sumpLevelValue, 5);
  EXPECT_EQ(own.cover, u'M');
  EXPECT_EQ(own.symbol, 2);
  EXPECT_EQ(own.outflowLevel, 279.6);
  EXPECT_EQ(own.inflowLevel, 279.65);
  EXPECT_EQ(own.station, 0.0);
  EXPECT_EQ(own.dn, 250);
  EXPECT_EQ(platform::FixedTextUtf8(own.material), "KT");
  // The row: the parent's outflow, its own inflow.
  panel.OnUpdate();
  EXPECT_EQ(Row(0), (Texts{"S2j", "0.000", "0", "279.200", "279.650", "", "T", "", "", "5", "1000", "M", "DPL",
                           "[vyjmout]", "<O>"}));
}

// A joined sewer whose link names no point of its parent (a damaged file): its first manhole is
// its own; nothing reaches through the link to another point.
TEST_F(ManholesPanel, AJunctionWhoseLinkNamesNoPointIsTheSewersOwnManhole) {
  for (int parentPoint : {-1, 4, 99}) {
    SCOPED_TRACE(parentPoint);
    UseNetwork();
    platform::SetFixedText(Points(1)[0].name, "B0");
    Points(1).push_back(Manhole("B2", 40.0, 280.5));
    S(1).parentPoint = parentPoint;
    std::vector<SKLADBA_SACHTA> trunk(Points(0).begin(), Points(0).end());
    const auto trunkUnchanged = [&] {
      ASSERT_EQ(Points(0).size(), trunk.size());
      for (std::size_t i = 0; i < trunk.size(); ++i)
        EXPECT_EQ(std::memcmp(&Points(0)[i], &trunk[i], sizeof trunk[i]), 0) << i;
    };
    scope->Select(1);
    panel.OnUpdate();
    ASSERT_EQ(host.list.rows.size(), 3u);
    EXPECT_EQ(Row(0), (Texts{"B0", "0.000", "0", "279.600", "", "", "T", "", "", "", "1000", "P", "", "[vyjmout]",
                             "<O>"}));
    // What the row shows is what its cells edit: the sewer's own point.
    panel.m_mode = PANEL_MOVE_NONE;
    ASSERT_TRUE(Edit(0, SACHTY_COL_NAME, "B0x"));
    ASSERT_TRUE(Edit(0, SACHTY_COL_DIAMETER, "800"));
    ASSERT_TRUE(Edit(0, SACHTY_COL_OUTFLOW, "279,55"));
    ASSERT_TRUE(Edit(0, SACHTY_COL_TYPE, "1 spadišťová šachta"));
    EXPECT_TRUE(hostMessages.messages.empty()) << hostMessages.messages.front().text;
    EXPECT_EQ(fixtures::NameOf(Points(1)[0]), "B0x");
    EXPECT_EQ(Points(1)[0].diameter, 800);
    EXPECT_EQ(Points(1)[0].outflowLevel, 279.55);
    EXPECT_EQ(Points(1)[0].type, 1);
    EXPECT_EQ(UndoSteps(), 4);
    trunkUnchanged();
    // "pro vše" and the group renaming stay on the sewer's own points too.
    panel.m_entryDiameter = "1200";
    panel.OnSetForAll(ALL_DIAMETER);
    panel.RenamePoints(0, 2, 1, "B", "", false);
    EXPECT_EQ(Names(1), (Texts{"B1", "B2", "B3"}));
    trunkUnchanged();
    // The row deletes the sewer's own point; the parent's points and the link stay as they were.
    panel.OnListClick(0, 0, SACHTY_COL_DELETE);
    EXPECT_TRUE(hostMessages.messages.empty()) << hostMessages.messages.front().text;
    EXPECT_EQ(Names(1), (Texts{"B2", "B3"}));
    EXPECT_EQ(S(1).parentPoint, parentPoint);
    trunkUnchanged();
    // On the parent, the manhole the sewer was joined at is an ordinary manhole of the parent's.
    scope->Select(0);
    panel.OnUpdate();
    Type(1, SACHTY_COL_NAME, "S2x");
    EXPECT_EQ(fixtures::NameOf(Points(0)[1]), "S2x");
    EXPECT_EQ(Names(1), (Texts{"B2", "B3"}));
  }
}

TEST_F(ManholesPanel, StationsResortAndTheJoinedSewersFollow) {
  UseNetwork();
  // S2 (B hangs on it) moves past the house connection and S3 is still last... S2 to 30.
  Type(1, SACHTY_COL_STATION, "30");
  EXPECT_EQ(Names(), (Texts{"S1", "P1", "S2", "S3"}));
  EXPECT_EQ(S(1).parentPoint, 2);
  EXPECT_EQ(theApp.m_editRow, 1);
  // A decimal comma and more than millimetres: stored to the millimetre.
  Type(1, SACHTY_COL_STATION, "12,3456");
  EXPECT_EQ(Points()[1].station, 12.346);
  EXPECT_EQ(S(1).parentPoint, 1);
  EXPECT_EQ(Cell(1, SACHTY_COL_STATION), "12.346");
  // Emptied: not entered, kept in its place; entered again: to its place.
  Type(1, SACHTY_COL_STATION, "");
  EXPECT_EQ(Points()[1].station, kNoStation);
  Points()[1].station = kNoStation;
  std::swap(Points()[0], Points()[1]);  // a point without station first in the list
  S(1).parentPoint = 0;
  panel.OnUpdate();
  Type(0, SACHTY_COL_STATION, "35");
  EXPECT_EQ(Names(), (Texts{"S1", "P1", "S2", "S3"}));
  EXPECT_EQ(PointStations()[2], 35.0);
  EXPECT_EQ(S(1).parentPoint, 2);
}

TEST_F(ManholesPanel, ClickChecks) {
  UseNetwork();
  scope->Select(1);
  panel.OnUpdate();
  // The first manhole of a joined sewer: its own data belong to the parent.
  for (int column : {SACHTY_COL_TYPE, SACHTY_COL_OUTFLOW, SACHTY_COL_COVER_LEVEL, SACHTY_COL_REFERENCE,
                     SACHTY_COL_ELEVATION_POS, SACHTY_COL_SUMP_DEPTH, SACHTY_COL_DIAMETER}) {
    hostMessages.Clear();
    panel.OnListClick(0, 0, column);
    EXPECT_EQ(hostMessages.MessageTexts(), Texts{"Parametry první šachty zadejte na rodičovské stoce."}) << column;
    EXPECT_FALSE(panel.m_moveOn);
  }
  // Its name, station, inflow, sump level position, cover kind and symbol are its own.
  hostMessages.Clear();
  for (int column : {SACHTY_COL_NAME, SACHTY_COL_STATION, SACHTY_COL_INFLOW, SACHTY_COL_SUMP_POS, SACHTY_COL_COVER,
                     SACHTY_COL_SYMBOL})
    panel.OnListClick(0, 0, column);
  EXPECT_TRUE(hostMessages.messages.empty());
  // A move into such a cell runs the same check.
  panel.m_mode = PANEL_MOVE_BY_ROWS;
  Type(0, SACHTY_COL_STATION, "0");
  // An inflow needs an outflow.
  scope->Select(0);
  Points(0)[3].outflowLevel = 0.0;
  panel.OnUpdate();
  hostMessages.Clear();
  panel.OnListClick(2, 2, SACHTY_COL_INFLOW);
  EXPECT_EQ(hostMessages.MessageTexts(),
            Texts{"Niveletu vtoku nelze zadat, pokud není zadána niveleta odtoku.\nNiveleta vtoku se zadává pouze na "
                  "spádišťových šachtách."});
}

TEST_F(ManholesPanel, Delete) {
  UseNetwork();
  // A sewer hangs on S2.
  panel.OnListClick(1, 1, SACHTY_COL_DELETE);
  EXPECT_EQ(hostMessages.MessageTexts(), Texts{"Na této šachtě je napojená stoka.\nPříkaz nelze provést."});
  EXPECT_EQ(Points().size(), 4u);
  // S1 goes without a question; B stays on S2, now point 0.
  hostMessages.Clear();
  panel.OnListClick(0, 0, SACHTY_COL_DELETE);
  EXPECT_TRUE(hostMessages.messages.empty());
  EXPECT_EQ(Names(), (Texts{"S2", "P1", "S3"}));
  EXPECT_EQ(S(1).parentPoint, 0);
  EXPECT_EQ(UndoSteps(), 1);
  // Two points stay.
  Points().erase(Points().begin() + 1);
  S(1).parentPoint = -1;
  S(1).parentSewer = -1;
  panel.OnUpdate();
  panel.OnListClick(1, 1, SACHTY_COL_DELETE);
  EXPECT_EQ(hostMessages.MessageTexts(), Texts{"Na stoce musí zůstat alespoň 2 šachty.\nTento příkaz nelze provést."});
}

TEST_F(ManholesPanel, EntryRowMessagesLeaveEverythingAsItWas) {
  const std::string beyondLine = "Zadejte niveletu nadmořskou výškou.";
  const std::string coverNotAltitude = "Kóta poklopu není zadána nadmořskou výškou.\nZadání hloubkou nelze provést.";
  struct Case {
    const char* station;
    const char* outflow;
    const char* inflow;
    int type;
    std::string message;
    int reference = manhole::REF_T;
    const char* cover = "";
    // A sewer goes straight on from the last manhole S3.
    bool straightContinuation = false;
  } cases[] = {
      {"", "", "", 0, "Není zadané staničení."},
      {"10", "", "279,5", 0,
       "Niveletu vtoku nelze zadat, pokud není zadána niveleta odtoku.\nNiveleta vtoku se zadává pouze na "
       "spádišťových šachtách."},
      {"20", "", "", 0, "Na staničení 20.000 již existuje objekt.\nZvětšete (zmenšete) staničení o 1 mm."},
      {"25,0004", "", "", 0, "Na staničení 25.000 již existuje objekt.\nZvětšete (zmenšete) staničení o 1 mm."},
      {"10", "", "", 2, "Uliční vpusť by měla být vkládána pouze na konec stoky.\nChcete skutečně pokračovat?"},
      {"10x", "", "", 0, "„10x“ není číslo."},
      // Depths where the line ends before the station (the route ends at 40).
      {"50", "-1", "", 0, "Interpolace na linii T se nezdařila.\n" + beyondLine},
      {"50", "-1", "", 0, "Interpolace na linii HTU se nezdařila.\n" + beyondLine, manhole::REF_HTU},
      {"50", "281", "-0,5", 0, "Interpolace na linii UT se nezdařila.\n" + beyondLine, manhole::REF_UT},
      // A depth below the cover needs the entry row's cover as an altitude.
      {"10", "-1,5", "", 0, coverNotAltitude, manhole::REF_COVER, ""},
      {"10", "-1,5", "", 0, coverNotAltitude, manhole::REF_COVER, "+0,2"},
      {"10", "280,5", "-1", 0, coverNotAltitude, manhole::REF_COVER, "-0,1"},
      // Beyond the last manhole a straight continuation starts at; before it there is room.
      {"45", "", "", 0, "Šachta by ležela za připojením navazující rovné stoky,\n(viz. panel Schéma).", manhole::REF_T,
       "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    UseNetwork();
    if (c.straightContinuation)
      theApp.m_sewers.push_back(Sewer("C", {}, {Manhole("S3", 0.0), Manhole("C1", 30.0)}, 0, 3));
    const auto before = ModelBytes();
    panel.m_entryName = "S9";
    panel.m_entryStation = c.station;
    panel.m_entryOutflow = c.outflow;
    panel.m_entryInflow = c.inflow;
    panel.m_entryType = c.type;
    panel.m_entryCoverLevel = c.cover;
    panel.m_levelReference = c.reference;
    hostMessages.answers.push_back(platform::IDNO);
    panel.OnAddManhole();
    EXPECT_EQ(hostMessages.MessageTexts(), Texts{c.message});
    EXPECT_EQ(Points().size(), 4u);
    EXPECT_TRUE(ModelBytes() == before);
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(panel.m_entryStation, c.station);
    EXPECT_EQ(panel.m_entryOutflow, c.outflow);
    EXPECT_EQ(panel.m_entryName, "S9");
  }
  // The same depths where the lines and the cover are there are taken.
  struct Taken {
    int reference;
    const char* cover;
    double outflow;
  } taken[] = {{manhole::REF_HTU, "", 280.0}, {manhole::REF_UT, "", 280.0}, {manhole::REF_COVER, "281,2", 279.7}};
  for (const auto& t : taken) {
    SCOPED_TRACE(t.reference);
    UseNetwork();
    panel.m_entryStation = "10";
    panel.m_entryOutflow = "-1,5";
    panel.m_entryInflow = "";
    panel.m_entryCoverLevel = t.cover;
    panel.m_levelReference = t.reference;
    Route()[0].htu = Route()[0].ut = 281.0;
    Route()[1].htu = Route()[1].ut = 283.0;
    Route()[0].htuMark = Route()[0].utMark = u'Z';
    Route()[1].htuMark = Route()[1].utMark = u'K';
    panel.OnAddManhole();
    EXPECT_TRUE(hostMessages.messages.empty()) << hostMessages.messages.front().text;
    ASSERT_EQ(Points().size(), 5u);
    EXPECT_NEAR(Points()[1].outflowLevel, t.outflow, 1e-9);
    EXPECT_EQ(UndoSteps(), 1);
  }
  // A straight continuation leaves room before the last manhole.
  UseNetwork();
  theApp.m_sewers.push_back(Sewer("C", {}, {Manhole("S3", 0.0), Manhole("C1", 30.0)}, 0, 3));
  panel.m_entryStation = "35";
  panel.m_entryOutflow = "";
  panel.m_levelReference = manhole::REF_T;
  panel.OnAddManhole();
  EXPECT_TRUE(hostMessages.messages.empty()) << hostMessages.messages.front().text;
  EXPECT_EQ(PointStations(), (std::vector<double>{0.0, 20.0, 25.0, 35.0, 40.0}));
  // A point without a station stops the add.
  UseNetwork();
  Points()[2].station = kNoStation;
  panel.m_entryStation = "50";
  panel.m_entryOutflow = "";
  panel.OnAddManhole();
  EXPECT_EQ(hostMessages.MessageTexts(),
            Texts{"Na přípojce P1 není zadané staničení.\nProgram nemůže při vkládání pokračovat."});
}

TEST_F(ManholesPanel, EntryRowAddsAManholeInItsPlace) {
  UseNetwork();
  panel.m_eye = 1;
  panel.m_entryName = "S1a";
  panel.m_entryStation = "10";
  panel.m_entryType = 1;
  panel.m_entryOutflow = "+0,25";  // above the terrain at 10 (281.0)
  panel.m_entryCoverLevel = "281,3";
  panel.m_entryReference = "U";
  panel.m_entrySumpDepth = "300";
  panel.m_entryDiameter = "800";
  panel.m_entryCover = "M";
  panel.m_entrySymbol = 2;
  panel.m_entrySumpPosition = "3";
  panel.m_entryElevationPosition = "4";
  panel.OnAddManhole();
  ASSERT_TRUE(hostMessages.messages.empty()) << hostMessages.messages.front().text;
  EXPECT_EQ(Names(), (Texts{"S1", "S1a", "S2", "P1", "S3"}));
  const SKLADBA_SACHTA& p = Points()[1];
  EXPECT_EQ(p.kind, KIND_MANHOLE);
  EXPECT_EQ(p.station, 10.0);
  EXPECT_EQ(p.type, 1);
  EXPECT_NEAR(p.outflowLevel, 281.25, 1e-9);
  EXPECT_EQ(platform::FixedTextUtf8(p.coverLevel), "281.3");
  EXPECT_EQ(p.elevationLine, u'U');
  EXPECT_EQ(p.sumpDepth, 300);
  EXPECT_EQ(p.diameter, 800);
  EXPECT_EQ(p.cover, u'M');
  EXPECT_EQ(p.symbol, 2);
  EXPECT_EQ(p.sumpLevelValue, 3);
  EXPECT_EQ(p.elevationValue, 4);
  int32_t marker = 0;
  std::memcpy(&marker, p.reserved776, sizeof marker);
  EXPECT_EQ(marker, -1);
  // B stays on S2, which moved one place on.
  EXPECT_EQ(S(1).parentPoint, 2);
  EXPECT_EQ(UndoSteps(), 1);
  EXPECT_EQ(view.shownStations, (std::vector<double>{10.0}));
  // The entry row: emptied, with its line, diameter, cover and symbol kept.
  EXPECT_EQ(panel.m_entryName, "");
  EXPECT_EQ(panel.m_entryStation, "");
  EXPECT_EQ(panel.m_entryOutflow, "");
  EXPECT_EQ(panel.m_entrySumpDepth, "");
  EXPECT_EQ(panel.m_entryType, 0);
  EXPECT_EQ(panel.m_entrySumpPosition, "0");
  EXPECT_EQ(panel.m_entryReference, "U");
  EXPECT_EQ(panel.m_entryDiameter, "800");
  EXPECT_EQ(panel.m_entryCover, "M");
  EXPECT_EQ(panel.m_entrySymbol, 2);
  // A street inlet at the end asks nothing; 1 mm beside a point is a place of its own.
  panel.m_entryStation = "40,001";
  panel.m_entryType = 3;
  panel.OnAddManhole();
  EXPECT_TRUE(hostMessages.messages.empty());
  EXPECT_EQ(PointStations().back(), 40.001);
  // The add button waits for every row to have a station.
  panel.OnTimer(kPanelTimerButtons);
  EXPECT_TRUE(host.enabled[IDC_SACHTY_ADD]);
  Points()[1].station = kNoStation;
  panel.OnUpdate();
  panel.OnTimer(kPanelTimerButtons);
  EXPECT_FALSE(host.enabled[IDC_SACHTY_ADD]);
}

TEST_F(ManholesPanel, ForAllGivesTheEntryToEveryManholeOfTheJoinedSewersToo) {
  UseNetwork();
  panel.m_entryDiameter = "1200";
  panel.OnSetForAll(ALL_DIAMETER);
  for (const auto& p : Points(0))
    EXPECT_EQ(p.diameter, p.kind == KIND_MANHOLE ? 1200 : 1000) << fixtures::NameOf(p);  // not the connection
  EXPECT_EQ(Points(1)[0].diameter, 1200);   // S2 in B
  EXPECT_EQ(Points(1)[1].diameter, 1000);   // B1 is B's own
  EXPECT_EQ(UndoSteps(), 1);
  struct Case {
    SachtyAllField field;
    std::function<void()> entry;
    std::function<bool(const SKLADBA_SACHTA&)> set;
  } cases[] = {
      {ALL_TYPE, [&] { panel.m_entryType = 3; }, [](const SKLADBA_SACHTA& p) { return p.type == 3; }},
      {ALL_COVER, [&] { panel.m_entryCover = ""; }, [](const SKLADBA_SACHTA& p) { return p.cover == 0; }},
      {ALL_COVER_LEVEL, [&] { panel.m_entryCoverLevel = "+0,1"; },
       [](const SKLADBA_SACHTA& p) { return platform::FixedTextUtf8(p.coverLevel) == "+0,1"; }},
      {ALL_REFERENCE,
       [&] {
         panel.m_entryReference = "";
         Points(0)[0].elevationLine = u'U';
       },
       [](const SKLADBA_SACHTA& p) { return p.elevationLine == u'T'; }},
      {ALL_SUMP_DEPTH, [&] { panel.m_entrySumpDepth = "250"; }, [](const SKLADBA_SACHTA& p) { return p.sumpDepth == 250; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    UseNetwork();
    c.entry();
    panel.OnSetForAll(c.field);
    for (int i : {0, 1, 3}) EXPECT_TRUE(c.set(Points(0)[static_cast<std::size_t>(i)]));
    EXPECT_TRUE(c.set(Points(1)[0]));
    EXPECT_EQ(UndoSteps(), 1);
  }
  // Nothing to change: no undo step.
  UseNetwork();
  panel.m_entryDiameter = "1000";
  panel.OnSetForAll(ALL_DIAMETER);
  EXPECT_EQ(UndoSteps(), 0);
  // A sump depth that is no whole number is refused.
  panel.m_entrySumpDepth = "2,5";
  panel.OnSetForAll(ALL_SUMP_DEPTH);
  EXPECT_EQ(hostMessages.MessageTexts(), Texts{"„2,5“ není celé číslo."});
}

TEST_F(ManholesPanel, GroupRenamingPatterns) {
  const auto names = [](int count, int first, bool zeros) {
    std::vector<std::string> out;
    for (int k = 0; k < count; ++k) out.push_back(GroupRenamingName("", first + k, "", zeros, count + first));
    return out;
  };
  EXPECT_EQ(names(5, 1, true), (Texts{"01", "02", "03", "04", "05"}));
  auto n98 = names(98, 1, true);
  EXPECT_EQ(n98.front(), "01");
  EXPECT_EQ(n98.back(), "98");
  auto n98from3 = names(98, 3, true);
  EXPECT_EQ(n98from3.front(), "003");
  EXPECT_EQ(n98from3.back(), "100");
  EXPECT_EQ(names(8, 95, true).front(), "095");  // b = 103, although 102 is the last number
  EXPECT_EQ(names(2, 1, false), (Texts{"1", "2"}));
  EXPECT_EQ(GroupRenamingName("S", 7, "a", false, 10), "S7a");
  EXPECT_EQ(GroupRenamingName("", 5, "", true, 9999), "0005");
  EXPECT_EQ(GroupRenamingName("", 5, "", true, 10000), "00005");
  EXPECT_EQ(GroupRenamingName("", 123456, "", true, 150), "123456");  // wider than its form: whole
}

TEST_F(ManholesPanel, GroupRenamingThroughItsDialog) {
  UseNetwork();
  ModalRunner<CPrejmenovaniSachet>::run = [](CPrejmenovaniSachet& d) {
    EXPECT_TRUE(d.OnInitDialog());
    EXPECT_EQ(d.m_stations, (Texts{"0.000", "20.000", "25.000", "40.000"}));
    d.m_fromIndex = 1;
    d.m_toIndex = 3;
    d.m_prefix = "Š";
    d.m_firstNumber = 7;
    d.m_leadingZeros = 1;
    return true;
  };
  panel.OnListClick(0, -1, SACHTY_COL_NAME);
  panel.RenameManholes();
  // The house connection in the stretch counts like a manhole; the joined sewer's first point
  // is renamed with its parent's manhole. b = 4 + 7 = 11: two digits.
  EXPECT_EQ(Names(0), (Texts{"S1", "Š07", "Š08", "Š09"}));
  EXPECT_EQ(Names(1), (Texts{"Š07", "B1"}));
  EXPECT_EQ(UndoSteps(), 1);
  // From B's junction point: the parent's manhole too.
  scope->Select(1);
  panel.OnUpdate();
  panel.RenamePoints(0, 0, 1, "J", "", false);
  EXPECT_EQ(fixtures::NameOf(Points(0)[1]), "J1");
  EXPECT_EQ(fixtures::NameOf(Points(1)[0]), "J1");
  // A stretch whose end lies before its start renames nothing and takes no undo step.
  const int steps = UndoSteps();
  panel.RenamePoints(1, 0, 1, "X", "", false);
  EXPECT_EQ(Names(1), (Texts{"J1", "B1"}));
  EXPECT_EQ(UndoSteps(), steps);
  // Cancelled: nothing.
  ModalRunner<CPrejmenovaniSachet>::run = [](CPrejmenovaniSachet&) { return false; };
  panel.RenameManholes();
  EXPECT_EQ(UndoSteps(), steps);
  // A name longer than its field is cut to 159 characters.
  panel.RenamePoints(1, 1, 1, std::string(200, 'a'), "", false);
  EXPECT_EQ(fixtures::NameOf(Points(1)[1]).size(), 159u);
}

TEST_F(ManholesPanel, EntryRowTypeWithoutDiameterAndTheLevelBySlope) {
  UseNetwork();
  panel.m_entryType = manhole::kTypeWithoutDiameter;
  panel.OnTypeCloseUp();
  EXPECT_EQ(panel.m_entryDiameter, "");
  panel.m_entryType = 0;
  panel.OnTypeCloseUp();
  EXPECT_EQ(panel.m_entryDiameter, "");
  // The level by slope needs a station.
  panel.m_entryStation = "";
  panel.OnOutflowBySlope();
  EXPECT_EQ(hostMessages.MessageTexts(), Texts{"Není zadané staničení."});
}

}  // namespace
