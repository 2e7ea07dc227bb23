// The entry row above the list: adding route points and objects, levels typed relative to
// another line, the refusals, the links of the sewers hanging on later points, the write-back.
#include "RoutePanelSupport.h"

using namespace route_test;
using fixtures::Manhole;
using fixtures::RoutePoint;

namespace {

// Fixture for adding through the entry row: a test loads a model, fills the panel's entry fields
// directly, calls OnAddRow and then checks the model, the list, the messages and the undo steps.
class EntryRow : public RoutePanelTest {
 protected:
  // Terrain 250 at 20 and 252 at 40, manholes at 0 and 50.
  void UseSimple() {
    // The route points at 0 and 50 share their stations with the manholes, so each pair makes one
    // list row: four rows, not six.
    Use({Sewer("A", {RoutePoint(0.0, 249.0), RoutePoint(20.0, 250.0), RoutePoint(40.0, 252.0), RoutePoint(50.0, 253.0)},
               {Manhole("S1", 0.0), Manhole("S2", 50.0)})});
  }
  // Kind 3 is the choice without an object, so a call with only a station and levels adds a bare
  // route point. Section marks, depth references and the template are not touched here; a test may
  // set them before or after this call.
  void Entry(const char* station, const char* t = "", const char* htu = "", const char* ut = "", int kind = 3,
             const char* name = "") {
    panel.m_entryStation = station;
    panel.m_entryT = t;
    panel.m_entryHtu = htu;
    panel.m_entryUt = ut;
    panel.m_entryKind = kind;
    panel.m_entryName = name;
  }
  // Compares stations exactly, so 30.0 does not find 30.0005. The pointer goes into the route's
  // own storage: look it up again after an add or a reload. Null when no route point has that
  // station.
  const SKLADBA_TRASA* RouteAt(double station) {
    for (const auto& r : Route())
      if (r.station == station) return &r;
    return nullptr;
  }
};

TEST_F(EntryRow, AddsRowsInStationOrder) {
  UseSimple();
  Entry("30", "251,5");
  panel.OnAddRow();
  // Half a millimetre from the previous row is enough to count as another station, although both
  // rows print as 30.000 in the list.
  Entry("30,0005", "251,6");
  panel.OnAddRow();
  // One add with both a level and a kind writes two records: a route point at 10 and the manhole
  // S1a.
  Entry("10", "249,5", "", "", KIND_MANHOLE, "S1a");
  panel.OnAddRow();
  EXPECT_TRUE(hostMessages.messages.empty());
  EXPECT_EQ(RouteStations(), (std::vector<double>{0.0, 10.0, 20.0, 30.0, 30.0005, 40.0, 50.0}));
  EXPECT_EQ(Names(), (Texts{"S1", "S1a", "S2"}));
  EXPECT_EQ(Column(host.list, TRASA_COL_STATION),
            (Texts{"0.000", "10.000", "20.000", "30.000", "30.000", "40.000", "50.000"}));
  EXPECT_EQ(UndoSteps(), 3);
  // Every add rebuilt the profile once.
  EXPECT_EQ(view.Count(UWM_VIEW_REBUILD), 3);
  // The new row is the highlighted one.
  EXPECT_EQ(host.list.current, 1);
}

TEST_F(EntryRow, LevelsRelativeToAnotherLine) {
  struct Case {
    const char* name;
    const char* t;
    const char* htu;
    const char* ut;
    // Reference 0 measures from T for either level; 1 measures HTU from UT, and UT from HTU. It
    // matters only for a text with a sign, as "249" is taken as an altitude whatever the
    // reference.
    int htuReference, utReference;
    double expectHtu, expectUt;
  } cases[] = {
      {"HTU below the T typed", "250,4", "-0,8", "", 0, 0, 249.6, 0.0},
      {"HTU below the terrain at the station", "", "-0,8", "", 0, 0, 251.0 - 0.8, 0.0},
      {"HTU above the UT typed", "", "+0,5", "251", 1, 0, 251.5, 251.0},
      {"UT below the T typed", "250", "", "-1,2", 0, 0, 0.0, 248.8},
      {"UT above the HTU typed", "", "249", "+0,3", 0, 1, 249.0, 249.3},
      {"UT below the HTU of the station", "", "", "-0,5", 0, 1, 0.0, 251.0 - 0.5},
  };
  // With T left empty the base is interpolated: 30 is halfway between 20 and 40, so the terrain is
  // (250 + 252) / 2 = 251 and "-0,8" gives 250.2. A base found this way is not stored: in the last
  // case UT becomes 250.5 while HTU stays 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Reloaded for each case, since a row left at 30 would make the next add a duplicate.
    UseSimple();
    Entry("30", c.t, c.htu, c.ut);
    panel.m_depthRefHtu = c.htuReference;
    panel.m_depthRefUt = c.utReference;
    panel.OnAddRow();
    EXPECT_TRUE(hostMessages.messages.empty());
    const SKLADBA_TRASA* r = RouteAt(30.0);
    ASSERT_NE(r, nullptr);
    // A tolerance is needed because sums such as 250.4 - 0.8 are not exact in binary.
    EXPECT_NEAR(r->htu, c.expectHtu, 1e-9);
    EXPECT_NEAR(r->ut, c.expectUt, 1e-9);
  }
}

TEST_F(EntryRow, RefusalsLeaveTheModelAndTheUndoRingAlone) {
  struct Case {
    const char* name;
    const char* station;
    const char* htu;
    const char* ut;
    // With both levels signed, neither gives an altitude to start from, so the reference decides
    // which of the two messages appears.
    int htuReference, utReference;
    std::string message;
  } cases[] = {
      {"no station", "", "", "", 0, 0, "Není zadané staničení"},
      {"a row of that station", "20,000", "", "", 0, 0,
       "Řádek s tímto staničením již v seznamu existuje.\nZvětšete (zmenšete) staničení o 1 mm."},
      {"HTU from a UT that is relative itself", "30", "-0,5", "+0,2", 1, 0,
       "Pro odměřování hloubky od linie UT musí být tato linie zadána nadmořskou výškou."},
      {"UT from an HTU that is relative itself", "30", "-0,5", "+0,2", 0, 1,
       "Pro odměřování hloubky od linie HTU musí být tato linie zadána nadmořskou výškou."},
      {"no terrain to measure from", "70", "-1", "", 0, 0,
       "Interpolace na linii T se nezdařila.\nZadejte niveletu nadmořskou výškou."},
      {"a station that is no number", "12abc", "", "", 0, 0, "„12abc“ není číslo."},
      {"an HTU that is no number", "30", "abc", "", 0, 0, "„abc“ není číslo."},
      {"a UT that is no number", "30", "", "-1,2,", 0, 0, "„-1,2,“ není číslo."},
  };
  // The duplicate is found by value, "20,000" being equal to 20. At 70 the route has already ended
  // at 50, and the terrain is not extended past its last point. A number must use up the whole
  // text, so "12abc" is not read as 12.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UseSimple();
    Entry(c.station, "", c.htu, c.ut);
    panel.m_depthRefHtu = c.htuReference;
    panel.m_depthRefUt = c.utReference;
    panel.OnAddRow();
    EXPECT_EQ(hostMessages.MessageTexts(), Texts{c.message});
    EXPECT_EQ(RouteStations(), (std::vector<double>{0.0, 20.0, 40.0, 50.0}));
    // A refused add must not leave an undo step that would restore an unchanged model.
    EXPECT_EQ(UndoSteps(), 0);
    // The entry row keeps what was typed.
    EXPECT_EQ(panel.m_entryStation, c.station);
  }
}

TEST_F(EntryRow, PointBeyondAStraightContinuationIsRefused) {
  // The trailing 0, 1 hang C on point 1 of sewer 0, which is S2 at 50, so station 60 lies past the
  // junction.
  SewerArray model{Sewer("A", {}, {Manhole("S1", 0.0), Manhole("S2", 50.0)}),
                   Sewer("C", {}, {Manhole("S2", 0.0), Manhole("C1", 30.0)}, 0, 1)};
  Use(std::move(model));
  Entry("60", "", "", "", KIND_MANHOLE, "S3");
  panel.OnAddRow();
  EXPECT_EQ(hostMessages.MessageTexts(), Texts{"Šachta by ležela za připojením navazující rovné stoky,\n(viz. panel Schéma)."});
  EXPECT_EQ(Names(), (Texts{"S1", "S2"}));
  // A route point there is no object.
  hostMessages.Clear();
  Entry("60", "255");
  panel.OnAddRow();
  EXPECT_TRUE(hostMessages.messages.empty());
  // The model began without route points, so a size of 1 also shows that the refused manhole left
  // none behind.
  EXPECT_EQ(Route().size(), 1u);
}

TEST_F(EntryRow, ObjectBeforeAJunctionKeepsTheChildOnItsPoint) {
  SewerArray model{Sewer("A", {}, {Manhole("S1", 0.0), Manhole("S2", 20.0), Manhole("S3", 40.0)}),
                   Sewer("B", {}, {Manhole("S2", 0.0), Manhole("B1", 30.0)}, 0, 1),
                   Sewer("C", {}, {Manhole("S3", 0.0), Manhole("C1", 30.0)}, 0, 2)};
  // Links and the selection are indices into A's points. Inserting S1a at index 1 moves S2 from 1
  // to 2 and S3 from 2 to 3; unless the indices move too, B would hang on S1a.
  model[0].selectedPoint = 2;
  Use(std::move(model));
  Entry("10", "", "", "", KIND_MANHOLE, "S1a");
  panel.OnAddRow();
  EXPECT_EQ(Names(), (Texts{"S1", "S1a", "S2", "S3"}));
  EXPECT_EQ(S(1).parentPoint, 2);
  EXPECT_EQ(S(2).parentPoint, 3);
  EXPECT_EQ(S(0).selectedPoint, 3);
  // The moved links belong to the same undo step as the insertion, so one undo takes back both.
  EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(EntryRow, NewObjectTakesTheTemplateAndTheEntryRowIsReset) {
  UseSimple();
  panel.m_template.diameter = 1200;
  panel.m_template.cover = u'M';
  panel.m_template.type = 3;
  panel.m_tableDistance = true;
  panel.m_entryHtuMark = "Z";
  Entry("30", "251", "250", "", KIND_TANK, "N1");
  panel.OnAddRow();
  ASSERT_EQ(Points().size(), 3u);
  const SKLADBA_SACHTA& tank = Points()[1];
  EXPECT_EQ(fixtures::NameOf(tank), "N1");
  EXPECT_EQ(tank.kind, KIND_TANK);
  EXPECT_EQ(tank.station, 30.0);
  EXPECT_EQ(tank.diameter, 1200);
  EXPECT_EQ(tank.type, 3);
  EXPECT_EQ(tank.distanceMark, u'X');
  // The levels and their marks are kept on a route point at the tank's station, not in the tank's
  // own record.
  ASSERT_NE(RouteAt(30.0), nullptr);
  EXPECT_EQ(RouteAt(30.0)->htuMark, u'Z');
  EXPECT_EQ(RouteAt(30.0)->vdimMark, 0);
  // Ready for the next one: texts empty, kind "Nic", the template zero but for three fields.
  EXPECT_EQ(panel.m_entryName, "");
  EXPECT_EQ(panel.m_entryStation, "");
  EXPECT_EQ(panel.m_entryT, "");
  EXPECT_EQ(panel.m_entryHtu, "");
  EXPECT_EQ(panel.m_entryHtuMark, "");
  EXPECT_EQ(panel.m_entryKind, 3);
  EXPECT_FALSE(panel.m_tableDistance);
  EXPECT_EQ(panel.m_template.diameter, 1200);
  EXPECT_EQ(panel.m_template.cover, u'M');
  // The line was not set in the template above, so 'T' is written by the reset and not carried
  // over.
  EXPECT_EQ(panel.m_template.elevationLine, u'T');
  EXPECT_EQ(panel.m_template.type, 0);
  EXPECT_EQ(host.focus, IDC_TRASA_STATION);
  EXPECT_GT(host.loads, 0);
}

TEST_F(EntryRow, RoutePointWithoutTheVerticalLevelMark) {
  UseSimple();
  // The stored mark is inverted: 88, the code of 'X', means the vertical level is switched off,
  // and 0 means it is on.
  panel.m_verticalLevel = false;
  Entry("30", "251");
  panel.OnAddRow();
  ASSERT_NE(RouteAt(30.0), nullptr);
  EXPECT_EQ(RouteAt(30.0)->vdimMark, 88);
  EXPECT_EQ(host.list.rows[static_cast<std::size_t>(RowOf("30.000"))][TRASA_COL_VLEVEL], "");
}

TEST_F(EntryRow, TheEyeSendsTheViewToTheNewRow) {
  UseSimple();
  panel.m_eye = 1;
  Entry("30", "251");
  panel.OnAddRow();
  EXPECT_EQ(view.shownStations, std::vector<double>{30.0});
  EXPECT_EQ(view.params.back(), 0u);
}

TEST_F(EntryRow, WriteBackDropsOnlyEmptyRoutePointsAtObjects) {
  // At S2 (25) a route point without anything; at S3 (30) one with only a section mark, typed
  // before its levels; at 27 a route point alone, all zero.
  auto marked = RoutePoint(30.0, 0.0, 0.0, 0.0, u'Z');
  SewerArray model{Sewer("A", {RoutePoint(0.0, 250.0), RoutePoint(25.0, 0.0), RoutePoint(27.0, 0.0), marked},
                         {Manhole("S1", 0.0), Manhole("S2", 25.0), Manhole("S3", 30.0)})};
  Use(std::move(model));
  // The add at 40 has nothing to do with the empty points; it merely triggers the write-back,
  // which goes through the whole route.
  Entry("40", "252");
  panel.OnAddRow();
  // The point at 25 can go because S2 still holds that row. The one at 27 stays, as its row would
  // vanish with it.
  EXPECT_EQ(RouteStations(), (std::vector<double>{0.0, 27.0, 30.0, 40.0}));
  EXPECT_EQ(RouteAt(30.0)->htuMark, u'Z');
}

TEST_F(EntryRow, ObjectWithoutLevelsKeepsTheMarksChosenForIt) {
  UseSimple();
  // Set before Entry, which leaves marks alone. The add then clears it, and the second object
  // below depends on that to end up without a route point.
  panel.m_entryUtMark = "K";
  Entry("30", "", "", "", KIND_MANHOLE, "S1a");
  panel.OnAddRow();
  ASSERT_NE(RouteAt(30.0), nullptr);
  EXPECT_EQ(RouteAt(30.0)->utMark, u'K');
  // An object without levels and marks has no route point of its own.
  Entry("35", "", "", "", KIND_MANHOLE, "S1b");
  panel.OnAddRow();
  EXPECT_EQ(RouteAt(35.0), nullptr);
  EXPECT_EQ(Names(), (Texts{"S1", "S1a", "S1b", "S2"}));
}

TEST_F(EntryRow, TypingANameChoosesAManhole) {
  panel.m_entryName = "S7";
  panel.OnNameEdited();
  EXPECT_EQ(panel.m_entryKind, KIND_MANHOLE);
  // Typing a name replaces just the empty choice 3; a kind already picked stays. Clearing the name
  // goes back to 3 even from a tank.
  panel.m_entryKind = KIND_TANK;
  panel.OnNameEdited();
  EXPECT_EQ(panel.m_entryKind, KIND_TANK);
  panel.m_entryName.clear();
  panel.OnNameEdited();
  EXPECT_EQ(panel.m_entryKind, 3);
}

TEST_F(EntryRow, AFailedExchangeStopsTheAdd) {
  UseSimple();
  // The host reports that its fields could not be exchanged. The add has to stop before it changes
  // the model or takes an undo step, even though the entry fields hold usable values.
  host.exchangeOk = false;
  Entry("30", "251");
  panel.OnAddRow();
  EXPECT_EQ(Route().size(), 4u);
  EXPECT_EQ(UndoSteps(), 0);
}

}  // namespace

namespace {

TEST_F(EntryRow, PointsOfOtherKindsSurviveTheWriteBack) {
  auto other = Manhole("X1", 25.0);
  // Kind 5 has no text in the list's kind column. The write-back must therefore not derive the
  // kind from that empty cell, or X1 would be lost or changed by an add elsewhere.
  other.kind = 5;
  Use({Sewer("A", {RoutePoint(0.0, 250.0)}, {Manhole("S1", 0.0), other, Manhole("S2", 50.0)})});
  EXPECT_EQ(host.list.rows[1][TRASA_COL_NAME], "X1");
  EXPECT_EQ(host.list.rows[1][TRASA_COL_KIND], "");
  Entry("30", "251");
  panel.OnAddRow();
  EXPECT_EQ(Names(), (Texts{"S1", "X1", "S2"}));
  EXPECT_EQ(Points()[1].kind, 5);
}

}  // namespace
