// The merged route: route points and points of a sewer in one table by station, the distances
// between objects, the junction row of a joined sewer and the texts of the thirteen columns.
#include "RoutePanelSupport.h"

using namespace route_test;
using fixtures::HouseConnection;
using fixtures::Manhole;
using fixtures::RoutePoint;
using fixtures::Tank;

namespace {

// Each test builds a small model of sewers and loads it with Use, which fills the route panel. It
// then checks the result on two levels: the texts in host.list, as the user sees them, and
// panel.m_rows, which ties each row back to its route point and object. Row order follows station,
// and an object and a route point at one station share a row. Some tests change the model or the
// list afterwards and have the panel rebuild through OnUpdate or UWM_REFRESH_PANEL.
class MergedRoute : public RoutePanelTest {};

TEST_F(MergedRoute, RoutePointAtAManholesStationSharesItsRow) {
  auto r25 = RoutePoint(25.0, 250.0, 249.5, 249.8, u'Z', u'K');
  r25.vdimMark = 88;  // merged into an object row it is shown marked all the same
  auto r30 = RoutePoint(30.0, 251.0);
  r30.vdimMark = 88;
  SewerArray model{Sewer("A", {RoutePoint(0.0, 249.0), r25, RoutePoint(25.001, 250.5), r30},
                         {Manhole("S1", 0.0), Manhole("S2", 25.0)})};
  Use(std::move(model));
  // Four route points and two manholes give four rows, because the pairs at 0 and at 25 each
  // collapse into one.
  ASSERT_EQ(host.list.rows.size(), 4u);
  EXPECT_EQ(host.list.rows[1], (Texts{"S2", "S", "25.000", "[...]", "250.000", "249.500", "Z", "249.800", "K", "25.000",
                                      "X", "[vyjmout]", "<O>"}));
  // A route point 1 mm further has its own row, right after the manhole.
  EXPECT_EQ(host.list.rows[2], (Texts{"", "", "25.001", "", "250.500", "", "", "", "", "", "X", "[vyjmout]", "<O>"}));
  // A route-only row shows its own flag: not marked.
  EXPECT_EQ(host.list.rows[3][TRASA_COL_VLEVEL], "");
  // The indexes lead from a row back to the sewer's own arrays. A merged row carries both; a row
  // with no object has pointIndex -1 and kind 3.
  const auto& rows = panel.m_rows;
  EXPECT_EQ(rows[1].pointIndex, 1);
  EXPECT_EQ(rows[1].routeIndex, 1);
  EXPECT_EQ(rows[1].kind, KIND_MANHOLE);
  EXPECT_EQ(rows[2].pointIndex, -1);
  EXPECT_EQ(rows[2].routeIndex, 2);
  EXPECT_EQ(rows[2].kind, 3);
}

TEST_F(MergedRoute, DistancesRunFromManholeToManhole) {
  struct Case {
    const char* name;
    std::vector<SKLADBA_SACHTA> points;
    // One text per row in station order, so a row that shows no distance still needs its empty
    // entry.
    Texts distances;
  } cases[] = {
      {"house connection between two manholes",
       {Manhole("S1", 0.0), HouseConnection("P1", 5.0), Manhole("S2", 10.0)},
       {"", "", "10.000"}},
      {"from the far end of a tank",
       {Manhole("S1", 50.0), Tank("N1", 100.0, 0, 0, 2.0, 3.0, 1.0), Manhole("S2", 150.0)},
       {"", "50.000", "44.000"}},
      {"a manhole without a station starts and ends nothing",
       {Manhole("S0", kNoStation), Manhole("S1", 0.0), Manhole("S2", 12.5)},
       {"", "", "12.500"}},
      {"a house connection before the first manhole starts a distance",
       {HouseConnection("P1", 2.0), Manhole("S1", 10.0), Manhole("S2", 10.0)},
       {"", "8.000", ""}},
  };
  // A distance is the row's station minus the end of the previous manhole or tank. The tank at 100
  // is 2 + 3 + 1 = 6 m long, so S2 at 150 shows 150 - 106 = 44. A connection between manholes is
  // passed over, while one ahead of the first manhole counts as a start: 10 - 2 = 8. A zero
  // distance shows empty.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Use({Sewer("A", {}, c.points)});
    EXPECT_EQ(Column(host.list, TRASA_COL_DISTANCE), c.distances);
  }
}

TEST_F(MergedRoute, TankRowWithRoutePointsBetween) {
  auto tank = Tank("N1", 100.0, 0, 0, 2.0, 3.0, 1.0);
  auto s2 = Manhole("S2", 150.0);
  s2.distanceMark = u'X';
  Use({Sewer("A", {RoutePoint(100.0, 250.0), RoutePoint(120.0, 251.0), RoutePoint(150.0, 252.0)}, {tank, s2})});
  EXPECT_EQ(Column(host.list, TRASA_COL_STATION), (Texts{"100.000", "120.000", "150.000"}));
  // The route-only row at 120 neither shows a distance nor restarts it: S2 still measures 150 -
  // 106 = 44 from the tank's far end. The distance mark follows the number after a space.
  EXPECT_EQ(Column(host.list, TRASA_COL_DISTANCE), (Texts{"", "", "44.000 X"}));
  EXPECT_EQ(Column(host.list, TRASA_COL_KIND), (Texts{"N", "", "S"}));
}

TEST_F(MergedRoute, ManholeWithoutStationShowsAnEmptyStation) {
  // S? keeps its place at the head of the list, and the route point at 0 joins S1 rather than the
  // manhole without a station.
  Use({Sewer("A", {RoutePoint(0.0, 250.0)}, {Manhole("S?", kNoStation), Manhole("S1", 0.0), Manhole("S2", 10.0)})});
  EXPECT_EQ(Column(host.list, TRASA_COL_STATION), (Texts{"", "0.000", "10.000"}));
  EXPECT_EQ(Column(host.list, TRASA_COL_NAME), (Texts{"S?", "S1", "S2"}));
}

TEST_F(MergedRoute, JoinedSewerShowsTheParentsManholeWithItsOwnStationAndLevels) {
  auto s3 = fixtures::ReachManhole("S3", 30.0, 278.3, 278.4, 300, 20, 0.1, "PVC");
  s3.type = 2;
  auto own = fixtures::ReachManhole("B0", 0.0, 278.6, 278.7, 250, 10, 0.0, "beton");
  // The last two arguments of B link it to sewer 0 and to that sewer's point 2, which is S3.
  SewerArray model{Sewer("A", {}, {Manhole("S1", 0.0), Manhole("S2", 10.0), s3}),
                   Sewer("B", {RoutePoint(0.0, 283.0)}, {own, Manhole("B1", 40.0)}, 0, 2)};
  Use(std::move(model), 1);
  ASSERT_EQ(panel.m_rows.size(), 2u);
  // The junction row is a blend: name and type come from the parent's S3, while station, levels,
  // DN and material come from B's own first point. S3's station 30 in the parent must not appear
  // here.
  const auto& junction = panel.m_rows[0].point;
  EXPECT_EQ(fixtures::NameOf(junction), "S3");
  EXPECT_EQ(junction.type, 2);
  EXPECT_EQ(junction.station, 0.0);
  EXPECT_EQ(junction.outflowLevel, 278.6);
  EXPECT_EQ(junction.inflowLevel, 278.7);
  EXPECT_EQ(junction.dn, 250);
  EXPECT_EQ(platform::FixedTextUtf8(junction.material), "beton");
  EXPECT_EQ(host.list.rows[0][TRASA_COL_NAME], "S3");
  EXPECT_EQ(host.list.rows[0][TRASA_COL_T], "283.000");
}

TEST_F(MergedRoute, JoinedSewerWithBrokenLinksStillShowsItsFirstPoint) {
  // Showing nothing would lose the point at the next write-back of the rows.
  SewerArray model{Sewer("A", {}, {Manhole("S1", 0.0), Manhole("S2", 10.0)}),
                   Sewer("B", {}, {Manhole("B0", 0.0), Manhole("B1", 40.0)}, 0, 7)};
  // Point 7 does not exist in A, which has two points, so the row falls back to B's own B0.
  Use(std::move(model), 1);
  EXPECT_EQ(Column(host.list, TRASA_COL_NAME), (Texts{"B0", "B1"}));
}

TEST_F(MergedRoute, NoSelectedSewerGivesTheMessageAndAnEmptyList) {
  Use({Sewer("A", {RoutePoint(0.0, 250.0)}, {Manhole("S1", 0.0)})});
  // Clearing the flag directly leaves the filled list in place until OnUpdate runs, so the empty
  // list below proves that old rows are dropped.
  theApp.m_sewers[0].selected = 0;
  panel.OnUpdate();
  EXPECT_TRUE(host.list.rows.empty());
  EXPECT_TRUE(panel.m_rows.empty());
  EXPECT_EQ(hostMessages.MessageTexts(), Texts{"Není selektovaná žádná stoka"});
  // A refresh after a sewer is selected fills it.
  theApp.m_sewers[0].selected = 1;
  platform::SendMessage(&host.window, UWM_REFRESH_PANEL);
  // The route point and S1 both lie at 0, hence a single row.
  EXPECT_EQ(host.list.rows.size(), 1u);
}

TEST_F(MergedRoute, RefreshKeepsTheHighlightedRowAndTheRowsShown) {
  std::vector<SKLADBA_TRASA> route;
  // Stations 0 to 290 give thirty rows, the manholes sharing the first and the last, so row 17 and
  // top row 12 still exist after the refill.
  for (int i = 0; i < 30; ++i) route.push_back(RoutePoint(10.0 * i, 250.0 + i));
  Use({Sewer("A", route, {Manhole("S1", 0.0), Manhole("S2", 290.0)})});
  host.list.current = 17;
  host.list.top = 12;
  platform::SendMessage(&host.window, UWM_REFRESH_PANEL);
  EXPECT_EQ(host.list.current, 17);
  EXPECT_EQ(host.list.top, 12);
}

TEST_F(MergedRoute, SecondRoutePointOfTheSameStationMergesIntoTheFirstsRow) {
  Use({Sewer("A", {RoutePoint(5.0, 250.0), RoutePoint(5.0, 251.0)}, {})});
  ASSERT_EQ(panel.m_rows.size(), 1u);
  // The later point wins: the row holds index 1 and shows its level 251, not the 250 of the first.
  EXPECT_EQ(panel.m_rows[0].routeIndex, 1);
  EXPECT_EQ(host.list.rows[0][TRASA_COL_T], "251.000");
}

}  // namespace
