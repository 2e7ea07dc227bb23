// Editing the cells of the route panel in place: names, kinds, stations (with the re-sort of the
// points and the links of the sewers hanging on them), the lines and their marks, the flags;
// the deletion of a row; the next-cell rule.
#include "RoutePanelSupport.h"

using namespace route_test;
using fixtures::HouseConnection;
using fixtures::Manhole;
using fixtures::RoutePoint;

namespace {

class CellEdit : public RoutePanelTest {
 protected:
  // A: route 0, 10, 20, 30; S1 at 0, S2 at 20, S3 at 30. B hangs on S2, C on S3.
  void UseNetwork() {
    auto s2 = fixtures::ReachManhole("S2", 20.0, 278.2, 278.25, 300, 20, 0.1, "PVC");
    auto b0 = fixtures::ReachManhole("S2", 0.0, 278.6, 278.7, 250, 10, 0.0, "beton");
    SewerArray model{Sewer("A", {RoutePoint(0.0, 250.0), RoutePoint(10.0, 251.0), RoutePoint(20.0, 252.0),
                                 RoutePoint(30.0, 253.0)},
                           {Manhole("S1", 0.0), s2, Manhole("S3", 30.0)}),
                     Sewer("B", {RoutePoint(0.0, 252.0)}, {b0, Manhole("B1", 30.0)}, 0, 1),
                     Sewer("C", {}, {Manhole("S3", 0.0), Manhole("C1", 30.0)}, 0, 2)};
    // Both join from a side: no straight continuation holds the points back.
    model[1].joinSide = u'L';
    model[2].joinSide = u'P';
    Use(std::move(model));
  }
};

TEST_F(CellEdit, NameTypedOnARouteRowCreatesAManhole) {
  UseNetwork();
  const int row = RowOf("10.000");
  Type(row, TRASA_COL_NAME, "S1a");
  EXPECT_EQ(Names(), (Texts{"S1", "S1a", "S2", "S3"}));
  EXPECT_EQ(Points()[1].kind, KIND_MANHOLE);
  EXPECT_EQ(Points()[1].diameter, 1000);
  EXPECT_EQ(Points()[1].cover, u'P');
  // The sewers hanging on the later points keep them.
  EXPECT_EQ(S(1).parentPoint, 2);
  EXPECT_EQ(S(2).parentPoint, 3);
  EXPECT_EQ(host.list.rows[static_cast<std::size_t>(row)][TRASA_COL_KIND], "S");
  EXPECT_EQ(host.list.rows[static_cast<std::size_t>(row)][TRASA_COL_DETAIL], "[...]");
  EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(CellEdit, NameOfASharedManholeGoesToEverySewerHoldingIt) {
  UseNetwork();
  Type(RowOf("20.000"), TRASA_COL_NAME, "Š2");
  EXPECT_EQ(fixtures::NameOf(Points(0)[1]), "Š2");
  const SKLADBA_SACHTA& child = Points(1)[0];
  EXPECT_EQ(fixtures::NameOf(child), "Š2");
  // Each sewer keeps its own station, levels and the reach that ends there.
  EXPECT_EQ(child.station, 0.0);
  EXPECT_EQ(child.outflowLevel, 278.6);
  EXPECT_EQ(child.inflowLevel, 278.7);
  EXPECT_EQ(child.dn, 250);
  EXPECT_EQ(Points(0)[1].outflowLevel, 278.2);
  EXPECT_EQ(Points(0)[1].dn, 300);
  EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(CellEdit, JunctionRowOfTheChildRenamesTheParentsManhole) {
  UseNetwork();
  scope->Select(1);
  panel.OnUpdate();
  ASSERT_EQ(host.list.rows[0][TRASA_COL_NAME], "S2");
  Type(0, TRASA_COL_NAME, "S2x");
  EXPECT_EQ(fixtures::NameOf(Points(0)[1]), "S2x");
  EXPECT_EQ(fixtures::NameOf(Points(1)[0]), "S2x");
  EXPECT_EQ(Points(0)[1].outflowLevel, 278.2);
  EXPECT_EQ(Points(0)[1].dn, 300);
  EXPECT_EQ(Points(0)[1].station, 20.0);
}

TEST_F(CellEdit, SameTextChangesNothing) {
  UseNetwork();
  Type(RowOf("20.000"), TRASA_COL_NAME, "S2");
  Type(RowOf("20.000"), TRASA_COL_KIND, "S            Šachta");
  Type(RowOf("10.000"), TRASA_COL_T, "251.000");
  EXPECT_EQ(UndoSteps(), 0);
  EXPECT_EQ(view.Count(UWM_VIEW_REBUILD), 0);
}

TEST_F(CellEdit, KindChanges) {
  UseNetwork();
  // A manhole with a sewer on it cannot go.
  Type(RowOf("20.000"), TRASA_COL_KIND, "             Nic");
  EXPECT_EQ(hostMessages.MessageTexts(), Texts{"Nejde smazat šachta s napojenou stokou."});
  EXPECT_EQ(hostMessages.messages[0].caption, "Informace");
  EXPECT_EQ(Points().size(), 3u);
  // A route row becomes a tank.
  hostMessages.Clear();
  Type(RowOf("10.000"), TRASA_COL_KIND, "N            Nádrž");
  EXPECT_EQ(Names(), (Texts{"S1", "", "S2", "S3"}));
  EXPECT_EQ(Points()[1].kind, KIND_TANK);
  EXPECT_EQ(S(1).parentPoint, 2);
  // The tank becomes a house connection, then nothing: its row is a route row again and the
  // links behind it move back.
  Type(RowOf("10.000"), TRASA_COL_KIND, "P            Přípojka");
  EXPECT_EQ(Points()[1].kind, KIND_CONNECTION);
  Type(RowOf("10.000"), TRASA_COL_KIND, "             Nic");
  EXPECT_EQ(Names(), (Texts{"S1", "S2", "S3"}));
  EXPECT_EQ(S(1).parentPoint, 1);
  EXPECT_EQ(S(2).parentPoint, 2);
  EXPECT_EQ(host.list.rows[static_cast<std::size_t>(RowOf("10.000"))][TRASA_COL_KIND], "");
  EXPECT_EQ(RouteStations(), (std::vector<double>{0.0, 10.0, 20.0, 30.0}));
  EXPECT_EQ(UndoSteps(), 3);
  EXPECT_TRUE(hostMessages.messages.empty());
}

TEST_F(CellEdit, OneOfTwoManholesKeepsItsKind) {
  Use({Sewer("A", {RoutePoint(0.0, 250.0)}, {Manhole("S1", 0.0), HouseConnection("P1", 5.0), Manhole("S2", 10.0)})});
  Type(0, TRASA_COL_KIND, "             Nic");
  Type(2, TRASA_COL_KIND, "P            Přípojka");
  EXPECT_EQ(Points()[0].kind, KIND_MANHOLE);
  EXPECT_EQ(Points()[2].kind, KIND_MANHOLE);
  EXPECT_TRUE(hostMessages.messages.empty());
  EXPECT_EQ(UndoSteps(), 0);
  // The house connection may change.
  Type(1, TRASA_COL_KIND, "S            Šachta");
  EXPECT_EQ(Points()[1].kind, KIND_MANHOLE);
}

TEST_F(CellEdit, StationChangeResortsAndTheChildrenFollowTheirPoints) {
  UseNetwork();
  // S2 (with B on it) moves beyond S3 (with C on it); its route point goes along.
  Type(RowOf("20.000"), TRASA_COL_STATION, "35");
  EXPECT_EQ(Names(), (Texts{"S1", "S3", "S2"}));
  EXPECT_EQ(PointStations(), (std::vector<double>{0.0, 30.0, 35.0}));
  EXPECT_EQ(RouteStations(), (std::vector<double>{0.0, 10.0, 30.0, 35.0}));
  EXPECT_EQ(S(1).parentPoint, 2);
  EXPECT_EQ(S(2).parentPoint, 1);
  // The child's own station does not move.
  EXPECT_EQ(Points(1)[0].station, 0.0);
  // The moved row is the current row and the editor's row.
  EXPECT_EQ(host.list.current, RowOf("35.000"));
  EXPECT_EQ(theApp.m_editRow, RowOf("35.000"));
  EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(CellEdit, PointGettingItsFirstStationGoesToItsPlace) {
  // S? has no station and stands last; B hangs on S2 and C on S3.
  SewerArray model{Sewer("A", {RoutePoint(0.0, 250.0), RoutePoint(30.0, 253.0)},
                         {Manhole("S1", 0.0), Manhole("S2", 20.0), Manhole("S3", 30.0), Manhole("S?", kNoStation)}),
                   Sewer("B", {}, {Manhole("S2", 0.0), Manhole("B1", 30.0)}, 0, 1),
                   Sewer("C", {}, {Manhole("S3", 0.0), Manhole("C1", 30.0)}, 0, 2)};
  Use(std::move(model));
  Type(RowOf(""), TRASA_COL_STATION, "10");
  EXPECT_EQ(Names(), (Texts{"S1", "S?", "S2", "S3"}));
  EXPECT_EQ(S(1).parentPoint, 2);
  EXPECT_EQ(S(2).parentPoint, 3);
  // The model's searches find every point again.
  for (double s : {0.0, 10.0, 20.0, 30.0}) EXPECT_GE(FindManholeIndexByStation(S(0), s), 0) << s;
}

TEST_F(CellEdit, StationOfAnotherRowOrNoneChangesNothing) {
  UseNetwork();
  for (const char* text : {"30", "30,000", ""}) {
    SCOPED_TRACE(text);
    Type(RowOf("20.000"), TRASA_COL_STATION, text);
    EXPECT_EQ(PointStations(), (std::vector<double>{0.0, 20.0, 30.0}));
  }
  EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(CellEdit, LinesMarksAndFlags) {
  UseNetwork();
  panel.m_depthRefUt = 0;
  const int r10 = RowOf("10.000");
  Type(r10, TRASA_COL_HTU, "250,6");
  Type(r10, TRASA_COL_HTU_MARK, "z");
  Type(r10, TRASA_COL_UT, "-1,2");
  Type(r10, TRASA_COL_UT_MARK, "K");
  Type(r10, TRASA_COL_VLEVEL, "");
  const SKLADBA_TRASA& r = Route()[1];
  EXPECT_EQ(r.htu, 250.6);
  EXPECT_EQ(r.htuMark, u'Z');
  EXPECT_NEAR(r.ut, 251.0 - 1.2, 1e-9);
  EXPECT_EQ(r.utMark, u'K');
  EXPECT_EQ(r.vdimMark, 1);
  EXPECT_EQ(host.list.rows[static_cast<std::size_t>(r10)][TRASA_COL_UT], "249.800");
  EXPECT_EQ(host.list.rows[static_cast<std::size_t>(r10)][TRASA_COL_VLEVEL], "");
  EXPECT_EQ(UndoSteps(), 5);
  // The distance flag of an object.
  const int r30 = RowOf("30.000");
  ASSERT_EQ(host.list.rows[static_cast<std::size_t>(r30)][TRASA_COL_DISTANCE], "10.000");
  Type(r30, TRASA_COL_DISTANCE, "10.000 X");
  EXPECT_EQ(Points()[2].distanceMark, u'X');
  EXPECT_EQ(host.list.rows[static_cast<std::size_t>(r30)][TRASA_COL_DISTANCE], "10.000 X");
}

TEST_F(CellEdit, LevelsOfAnObjectWithoutRoutePointMakeOne) {
  Use({Sewer("A", {RoutePoint(0.0, 250.0), RoutePoint(20.0, 252.0)},
             {Manhole("S1", 0.0), Manhole("S2", 10.0), Manhole("S3", 20.0)})});
  const int row = RowOf("10.000");
  Type(row, TRASA_COL_T, "251,5");
  EXPECT_EQ(RouteStations(), (std::vector<double>{0.0, 10.0, 20.0}));
  EXPECT_EQ(Route()[1].terrain, 251.5);
  // A UT typed relative to the terrain of the row.
  Type(row, TRASA_COL_UT, "-1,2");
  EXPECT_NEAR(Route()[1].ut, 250.3, 1e-9);
}

TEST_F(CellEdit, RefusedRelativeLevelStaysOnTheCell) {
  Use({Sewer("A", {RoutePoint(0.0, 250.0), RoutePoint(20.0, 252.0)}, {Manhole("S1", 0.0), Manhole("S2", 20.0)})});
  // Beyond the terrain's last point (a route row without terrain at 30).
  auto far = RoutePoint(30.0, 0.0);
  Route().push_back(far);
  panel.OnUpdate();
  panel.m_mode = PANEL_MOVE_BY_ROWS;
  Type(RowOf("30.000"), TRASA_COL_HTU, "-0,5");
  EXPECT_EQ(hostMessages.MessageTexts(), Texts{"Interpolace na linii T se nezdařila.\nZadejte niveletu nadmořskou výškou."});
  EXPECT_FALSE(panel.m_moveOn);
  // The editor stays on the cell: no move to the mark column.
  EXPECT_EQ(theApp.m_editColumn, TRASA_COL_HTU);
  EXPECT_EQ(Route()[2].htu, 0.0);
  EXPECT_EQ(UndoSteps(), 0);
  // The corrected value goes in and the editor moves on.
  hostMessages.Clear();
  Type(RowOf("30.000"), TRASA_COL_HTU, "251,9");
  EXPECT_TRUE(panel.m_moveOn);
  EXPECT_EQ(Route()[2].htu, 251.9);
  EXPECT_EQ(theApp.m_editColumn, TRASA_COL_HTU_MARK);
}

TEST_F(CellEdit, NumberCellsRefuseTextThatIsNoNumber) {
  struct Case {
    int column;
    const char* text;
    const char* message = nullptr;  // none: "„text“ není číslo."
  } cases[] = {{TRASA_COL_T, "abc"},
               {TRASA_COL_T, "12abc"},
               {TRASA_COL_HTU, "abc"},
               {TRASA_COL_HTU, "-1,2x"},
               {TRASA_COL_UT, "+-5"},
               {TRASA_COL_STATION, "12abc"},
               {TRASA_COL_STATION, "abc"},
               {TRASA_COL_STATION, "+-5"},
               // Values no sewer has: the message names the range.
               {TRASA_COL_T, "1e300", "„1e300“ není v povoleném rozsahu od -1000 do 10000 m."},
               {TRASA_COL_UT, "1e999", "„1e999“ není v povoleném rozsahu od -1000 do 10000 m."},
               {TRASA_COL_STATION, "1e15", "„1e15“ není v povoleném rozsahu od -100000 do 100000 m."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.column) + " " + c.text);
    UseNetwork();
    Route()[1].htu = 250.5;
    Route()[1].ut = 250.2;
    panel.OnUpdate();
    panel.m_mode = PANEL_MOVE_BY_ROWS;
    const int row = RowOf("10.000");
    const std::string before = host.list.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(c.column)];
    Type(row, c.column, c.text);
    EXPECT_EQ(hostMessages.MessageTexts(),
              Texts{c.message ? std::string(c.message) : std::string("„") + c.text + "“ není číslo."});
    // The old value stays, nothing is written and the editor is back on the cell.
    EXPECT_EQ(RouteStations(), (std::vector<double>{0.0, 10.0, 20.0, 30.0}));
    EXPECT_EQ(Route()[1].terrain, 251.0);
    EXPECT_EQ(Route()[1].htu, 250.5);
    EXPECT_EQ(Route()[1].ut, 250.2);
    EXPECT_EQ(host.list.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(c.column)], before);
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_FALSE(panel.m_moveOn);
    EXPECT_EQ(theApp.m_editRow, row);
    EXPECT_EQ(theApp.m_editColumn, c.column);
    // Typed again as a number, it goes in.
    hostMessages.Clear();
    Type(row, c.column, c.column == TRASA_COL_STATION ? "12,5" : "249,75");
    EXPECT_TRUE(hostMessages.messages.empty());
    EXPECT_EQ(UndoSteps(), 1);
    if (c.column == TRASA_COL_STATION) {
      EXPECT_EQ(RouteStations(), (std::vector<double>{0.0, 12.5, 20.0, 30.0}));
    }
  }
}

TEST_F(CellEdit, CommitThenEnterAppliesOnce) {
  // An editor that commits on the focus loss and then reports Enter: a relative level is not
  // applied twice.
  UseNetwork();
  const int r10 = RowOf("10.000");
  panel.OnListClick(r10, r10, TRASA_COL_UT);
  theApp.m_editText = "-1";
  platform::SendMessage(&host.window, UWM_CELL_COMMIT);
  platform::SendMessage(&host.window, UWM_CELL_COMMIT_NEXT);
  EXPECT_NEAR(Route()[1].ut, 250.0, 1e-9);
  EXPECT_EQ(UndoSteps(), 1);
  EXPECT_EQ(theApp.m_editColumn, TRASA_COL_UT_MARK);
}

TEST_F(CellEdit, ModeNoMoveKeepsTheEditorClosed) {
  UseNetwork();
  panel.m_mode = PANEL_MOVE_NONE;
  Type(RowOf("10.000"), TRASA_COL_T, "251,2");
  EXPECT_EQ(Route()[1].terrain, 251.2);
  EXPECT_EQ(theApp.m_editColumn, TRASA_COL_T);
}

// ---------------------------------------------------------------- deletion

TEST_F(CellEdit, DeletingRows) {
  UseNetwork();
  S(0).selectedPoint = 2;
  // Not the manhole with a sewer on it.
  panel.OnListClick(0, RowOf("20.000"), TRASA_COL_DELETE);
  EXPECT_EQ(hostMessages.MessageTexts(), Texts{"Na šachtě S2 je napojená stoka.\nTento příkaz nelze provést."});
  EXPECT_EQ(Points().size(), 3u);
  // A route row goes without questions.
  hostMessages.Clear();
  panel.OnListClick(0, RowOf("10.000"), TRASA_COL_DELETE);
  EXPECT_EQ(RouteStations(), (std::vector<double>{0.0, 20.0, 30.0}));
  // S1 goes with its route point; the links and the scheme's choice behind it move down.
  panel.OnListClick(0, RowOf("0.000"), TRASA_COL_DELETE);
  EXPECT_TRUE(hostMessages.messages.empty());
  EXPECT_EQ(Names(), (Texts{"S2", "S3"}));
  EXPECT_EQ(RouteStations(), (std::vector<double>{20.0, 30.0}));
  EXPECT_EQ(S(1).parentPoint, 0);
  EXPECT_EQ(S(2).parentPoint, 1);
  EXPECT_EQ(S(0).selectedPoint, 1);
  EXPECT_EQ(UndoSteps(), 2);
}

TEST_F(CellEdit, TwoManholesStayButAHouseConnectionGoes) {
  Use({Sewer("A", {}, {Manhole("S1", 0.0), HouseConnection("P1", 5.0), Manhole("S2", 10.0)})});
  panel.OnListClick(0, 0, TRASA_COL_DELETE);
  EXPECT_EQ(hostMessages.MessageTexts(), Texts{"Ve schématu musí zůstat alespoň 2 šachty"});
  panel.OnListClick(0, 1, TRASA_COL_DELETE);
  EXPECT_EQ(Names(), (Texts{"S1", "S2"}));
}

// ---------------------------------------------------------------- clicks and the next cell

TEST_F(CellEdit, ClicksNeedAStationWhereALineIsEdited) {
  Use({Sewer("A", {RoutePoint(0.0, 250.0)}, {Manhole("S?", kNoStation), Manhole("S1", 0.0), Manhole("S2", 10.0)})});
  for (int column : {TRASA_COL_T, TRASA_COL_HTU, TRASA_COL_HTU_MARK, TRASA_COL_UT, TRASA_COL_UT_MARK}) {
    hostMessages.Clear();
    panel.OnListClick(0, 0, column);
    EXPECT_EQ(hostMessages.MessageTexts(), Texts{"Nejdříve je potřeba zadat na tomto řádku staničení."}) << column;
  }
  // The station itself may be typed.
  hostMessages.Clear();
  panel.OnListClick(0, 0, TRASA_COL_STATION);
  EXPECT_TRUE(hostMessages.messages.empty());
}

TEST_F(CellEdit, ChoicesOfTheDropLists) {
  UseNetwork();
  panel.OnListClick(0, 0, TRASA_COL_KIND);
  EXPECT_EQ(EapStrArray, CTrasaForm::kKindItems);
  EXPECT_EQ(theApp.m_editWideDrop, 1);
  panel.OnListClick(0, 0, TRASA_COL_HTU_MARK);
  EXPECT_EQ(EapStrArray, (Texts{"Z", "K", ""}));
  EXPECT_EQ(theApp.m_editWideDrop, 0);
  panel.OnListClick(0, RowOf("20.000"), TRASA_COL_DISTANCE);
  EXPECT_EQ(EapStrArray, (Texts{"20.000", "20.000 X"}));
  panel.OnListClick(0, 0, TRASA_COL_DISTANCE);
  EXPECT_TRUE(EapStrArray.empty());
  panel.OnListClick(0, 0, TRASA_COL_VLEVEL);
  EXPECT_EQ(EapStrArray, (Texts{"X", ""}));
  EXPECT_EQ(theApp.m_editList, &host.list);
  EXPECT_EQ(theApp.m_editOwner, &host.window);
}

TEST_F(CellEdit, TheEyeSendsTheViewToTheRowsStation) {
  UseNetwork();
  panel.OnListClick(2, 2, TRASA_COL_EYE);
  EXPECT_EQ(view.shownStations, std::vector<double>{20.0});
  EXPECT_EQ(view.params, std::vector<std::uintptr_t>{0});
}

TEST_F(CellEdit, NextCellByRowsAndByColumns) {
  UseNetwork();  // rows 0, 10, 20, 30
  const int n = 4;
  struct Case {
    int mode, row, column;
    int toRow, toColumn;
  } cases[] = {
      {PANEL_MOVE_BY_ROWS, 1, TRASA_COL_NAME, 1, TRASA_COL_KIND},
      {PANEL_MOVE_BY_ROWS, 1, TRASA_COL_STATION, 1, TRASA_COL_T},
      {PANEL_MOVE_BY_ROWS, 1, TRASA_COL_DISTANCE, 1, TRASA_COL_VLEVEL},
      {PANEL_MOVE_BY_ROWS, 1, TRASA_COL_VLEVEL, 2, TRASA_COL_NAME},
      {PANEL_MOVE_BY_ROWS, n - 1, TRASA_COL_VLEVEL, 0, TRASA_COL_NAME},
      {PANEL_MOVE_BY_COLUMNS, 1, TRASA_COL_T, 2, TRASA_COL_T},
      {PANEL_MOVE_BY_COLUMNS, n - 1, TRASA_COL_T, 0, TRASA_COL_HTU},
      {PANEL_MOVE_BY_COLUMNS, n - 1, TRASA_COL_VLEVEL, 0, TRASA_COL_NAME},
      {PANEL_MOVE_BY_COLUMNS, n - 1, TRASA_COL_STATION, 0, TRASA_COL_T},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.row << "/" << c.column);
    panel.m_mode = c.mode;
    panel.OnListClick(c.row, c.row, c.column);
    theApp.m_editText = host.list.rows[static_cast<std::size_t>(c.row)][static_cast<std::size_t>(c.column)];
    platform::SendMessage(&host.window, UWM_CELL_COMMIT_NEXT);
    EXPECT_EQ(theApp.m_editRow, c.toRow);
    EXPECT_EQ(theApp.m_editColumn, c.toColumn);
    EXPECT_TRUE(theApp.m_editContinue);
  }
  EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(CellEdit, NextCellStopsAtARowWithoutStation) {
  Use({Sewer("A", {RoutePoint(0.0, 250.0)}, {Manhole("S?", kNoStation), Manhole("S1", 0.0), Manhole("S2", 10.0)})});
  panel.m_mode = PANEL_MOVE_BY_COLUMNS;
  // From T of the last row on to HTU of row 0, which has no station.
  Type(2, TRASA_COL_T, "251");
  EXPECT_EQ(hostMessages.MessageTexts(), Texts{"Nejdříve je potřeba zadat na tomto řádku staničení."});
  EXPECT_EQ(theApp.m_editRow, 2);
  EXPECT_EQ(theApp.m_editColumn, TRASA_COL_T);
}

}  // namespace
