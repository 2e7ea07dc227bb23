// The profile edits over a range without windows: the vertical shift of lines, pipe ends and
// shared covers, clearing lines with what is left of their stretches, the dialogs' fields, and
// the commands with their refusals and undo steps.
#include <gtest/gtest.h>

#include <memory>

#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "platform/Text.h"
#include "support/ModelFixtures.h"
#include "support/ModelRoundTrip.h"
#include "support/ScriptedHost.h"
#include "tools/ProfileEdits.h"
#include "ToolsTestSupport.h"

using namespace fixtures;

namespace {

using Texts = std::vector<std::string>;

class ProfileEdits : public ToolsTest {
 protected:
  void TearDown() override {
    ModalRunner<CPosunV>::run = nullptr;
    ModalRunner<CVypustitUsek>::run = nullptr;
    ToolsTest::TearDown();
  }
  void Use(SewerArray sewers, int selected = 0) { UseModel(std::move(sewers), selected); }
  std::string Cover(int sewer, int point) { return platform::FixedTextUtf8(scope->points(sewer)[point].coverLevel); }
};

SKLADBA_SACHTA CoverManhole(const char* name, double station, double outflow, const char* cover, char16_t line) {
  auto p = Manhole(name, station, outflow);
  platform::SetFixedText(p.coverLevel, cover);
  p.elevationLine = line;
  return p;
}

// A sewer with manholes at 10, 20 and 30 (outflow levels only) and a branch joining at 20.
SewerArray ThreeManholes() {
  auto a = Sewer("A");
  *a.points = {CoverManhole("M0", 0, 279.9, "284.000", u'T'), CoverManhole("M10", 10, 280.0, "285,50", u'T'),
               CoverManhole("M20", 20, 280.2, "+0,15", u'T'), CoverManhole("M30", 30, 280.4, "286.000", u'H'),
               CoverManhole("M40", 40, 280.6, "287.000", u'T')};
  *a.route = {RoutePoint(0, 290), RoutePoint(15, 291, 0, 0), RoutePoint(30, 0, 292, 0, u'Z'),
              RoutePoint(40, 293, 293, 0, u'K')};
  auto b = Sewer("B", 0, 2, u'L');
  *b.points = {CoverManhole("M20", 0, 280.3, "312,450", u'T'), Manhole("B1", 20, 281)};
  *b.route = {RoutePoint(0, 290), RoutePoint(20, 291)};
  return SewerArray{a, b};
}

}  // namespace

TEST_F(ProfileEdits, VerticalShiftOfPipeEndsLinesAndSharedCovers) {
  Use(ThreeManholes());
  ShiftLevels(theApp.m_sewers, 0, 10, 30, 0.5, {true, false, false}, true);
  const auto& p = scope->points(0);
  // The range's first point takes the shift as its inflow, the inner ones move, the last keeps
  // its old level as its inflow.
  EXPECT_DOUBLE_EQ(p[1].outflowLevel, 280.0);
  EXPECT_DOUBLE_EQ(p[1].inflowLevel, 280.5);
  EXPECT_DOUBLE_EQ(p[2].outflowLevel, 280.7);
  EXPECT_EQ(p[2].inflowLevel, 0.0);
  EXPECT_DOUBLE_EQ(p[3].inflowLevel, 280.4);
  EXPECT_DOUBLE_EQ(p[3].outflowLevel, 280.9);
  EXPECT_EQ(p[0].outflowLevel, 279.9);
  EXPECT_EQ(p[4].outflowLevel, 280.6);
  // Terrain inside the range, a level of 0 stays 0.
  EXPECT_EQ(scope->route(0)[1].terrain, 291.5);
  EXPECT_EQ(scope->route(0)[2].terrain, 0.0);
  EXPECT_EQ(scope->route(0)[0].terrain, 290);
  EXPECT_EQ(scope->route(0)[2].htu, 292) << "HTU not ticked";
  // Covers: a decimal comma is read as a point; a rise over a line and a cover measured against a
  // line that is not ticked stay; the branch's copy of the shared manhole moves too.
  EXPECT_EQ(Cover(0, 1), "286.000");
  EXPECT_EQ(Cover(0, 2), "+0,15");
  EXPECT_EQ(Cover(0, 3), "286.000");
  EXPECT_EQ(Cover(1, 0), "312.950");
  EXPECT_EQ(Cover(0, 0), "284.000");
}

TEST_F(ProfileEdits, ClearingLinesKeepsWholeStretches) {
  struct Case {
    const char* what;
    double from, to;
    LineChoice lines;
    Texts htuMarks;  // per route point left: "Z", "K", "" ; then "|" and the stations
  };
  // Route 0..60 every 10; HTU over 10..50 (Z at 10, K at 50), T everywhere.
  auto make = [] {
    auto a = Sewer("A");
    *a.points = {Manhole("M0", 0), Manhole("M60", 60)};
    for (int k = 0; k <= 6; ++k) {
      const double s = 10.0 * k;
      const bool htu = s >= 10 && s <= 50;
      a.route->push_back(RoutePoint(s, 280 + k, htu ? 279.0 + k : 0, 0, s == 10 ? u'Z' : s == 50 ? u'K' : 0));
    }
    return SewerArray{a};
  };
  const Case cases[] = {
      {"the end of the stretch", 35, 60, {false, true, false}, {"", "Z", "", "K", "", "", ""}},
      {"the start of the stretch", 0, 25, {false, true, false}, {"", "", "", "Z", "", "K", ""}},
      {"its middle: two stretches", 25, 35, {false, true, false}, {"", "Z", "K", "", "Z", "K", ""}},
      {"all but one point of it", 15, 60, {false, true, false}, {"", "", "", "", "", "", ""}},
      {"outside it", 55, 60, {false, true, false}, {"", "Z", "", "", "", "K", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Use(make());
    ClearLines(theApp.m_sewers, 0, c.from, c.to, c.lines);
    Texts marks;
    for (const auto& r : scope->route(0)) marks.push_back(r.htuMark ? std::string(1, static_cast<char>(r.htuMark)) : "");
    EXPECT_EQ(marks, c.htuMarks);
  }
  // The terrain over the whole sewer: the first and the last point stay whole; an inner point
  // without another line goes.
  Use(make());
  ClearLines(theApp.m_sewers, 0, 0, 60, {true, false, false});
  std::vector<double> stations, terrain;
  for (const auto& r : scope->route(0)) stations.push_back(r.station), terrain.push_back(r.terrain);
  EXPECT_EQ(stations, (std::vector<double>{0, 10, 20, 30, 40, 50, 60}));
  EXPECT_EQ(terrain, (std::vector<double>{280, 0, 0, 0, 0, 0, 286}));
  ClearLines(theApp.m_sewers, 0, 0, 60, {true, true, true});
  EXPECT_EQ(scope->route(0).size(), 2u) << "all three lines: only the ends are left";
}

TEST_F(ProfileEdits, ClearingAtAJunctionClearsTheJoinedSewersFirstPoint) {
  Use(ThreeManholes());
  ClearLines(theApp.m_sewers, 0, 15, 25, {true, false, false});
  EXPECT_EQ(scope->route(1)[0].terrain, 0.0);
  EXPECT_EQ(scope->route(1).size(), 2u);
}

TEST_F(ProfileEdits, CommandsTakeOneUndoStepOrNone) {
  Use(ThreeManholes());
  // Cancelled: nothing.
  ModalRunner<CPosunV>::run = [](CPosunV&) { return false; };
  EXPECT_FALSE(OnPosunVodorovne());
  EXPECT_EQ(UndoSteps(), 0);
  // A horizontal shift back by 5 from 20: what lies in [15, 20) goes first (the route point at
  // 15; no point, so nothing is asked), then M20 and everything behind it moves back by 5.
  ModalRunner<CPosunV>::run = [](CPosunV& d) {
    d.m_fromText = "20";
    d.m_shiftText = "-5";
    return d.OnOK();
  };
  EXPECT_TRUE(OnPosunVodorovne());
  EXPECT_EQ(UndoSteps(), 1);
  EXPECT_EQ(scope->points(0)[2].station, 15);
  EXPECT_EQ(scope->route(0)[1].station, 25) << "the route point at 15 went, the one at 30 moved back";
  EXPECT_TRUE(host.messages.empty());
  // Back by 10 from 25: M10 lies in the stretch and goes with the question; No changes nothing.
  ModalRunner<CPosunV>::run = [](CPosunV& d) {
    d.m_fromText = "25";
    d.m_shiftText = "-10,5";
    return d.OnOK();
  };
  const std::string before = testing_support::ModelImageBytes(theApp.m_sewers);
  host.answers = {platform::IDNO};
  EXPECT_FALSE(OnPosunVodorovne());
  EXPECT_EQ(host.MessageTexts(), Texts{"Dojde ke smazání těchto šachet: M20, \r\n\r\nDojde ke smazání těchto stok: B, "
                                       "\r\n\r\nChcete pokračovat?"});
  EXPECT_TRUE(testing_support::ModelImageBytes(theApp.m_sewers) == before);
  EXPECT_EQ(UndoSteps(), 1);
  // The deletion of a section, the typed stations included.
  ModalRunner<CVypustitUsek>::run = [](CVypustitUsek& d) {
    d.m_fromText = "10";
    d.m_toText = "15";
    return d.OnOK();
  };
  host.Clear();
  EXPECT_TRUE(OnVypustitUsek());
  EXPECT_EQ(UndoSteps(), 2);
  ASSERT_EQ(scope->points(0).size(), 3u);
  EXPECT_EQ(NameOf(scope->points(0)[1]), "M30");
  EXPECT_EQ(scope->sewers().size(), 1u);
  // Mirroring: the trunk, no branch left.
  EXPECT_TRUE(OnZrcadlit());
  EXPECT_EQ(UndoSteps(), 3);
  EXPECT_EQ(NameOf(scope->points(0)[0]), "M40");
  EXPECT_EQ(testing_support::SaveOpenMismatch(theApp.m_sewers, theApp.m_programParams), "");
}

TEST_F(ProfileEdits, MirroringKeepsTheJoinedSewersOnTheirManholes) {
  // The sample trunk with two sewers without content, joined at "A2" and at "A3".
  SewerArray sewers = SampleNetwork();
  sewers.resize(1);
  auto b = Sewer("B", kTrunkA, kA2, u'L');
  *b.points = {Manhole("A2", 0), Manhole("B1", 40)};
  auto c = Sewer("C", kTrunkA, kA3, 0);
  *c.points = {Manhole("A3", 0), Manhole("C1", 50)};
  *c.route = {RoutePoint(0, 288)};
  sewers.push_back(b);
  sewers.push_back(c);
  Use(std::move(sewers));
  EXPECT_TRUE(OnZrcadlit());
  EXPECT_EQ(UndoSteps(), 1);
  EXPECT_EQ(NameOf(scope->points(0)[scope->sewer(1).parentPoint]), "A2");
  EXPECT_EQ(NameOf(scope->points(0)[scope->sewer(2).parentPoint]), "A3");
  EXPECT_EQ(scope->points(0)[scope->sewer(2).parentPoint].station, 0.0);
}

TEST_F(ProfileEdits, RefusalsTakeNoStep) {
  Use(ThreeManholes(), 1);
  // Mirroring a sewer other than the trunk.
  EXPECT_FALSE(OnZrcadlit());
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "Zrcadlit jde pouze kmenová stoka,\nnapř. právě importovaná do nového dokumentu.");
  EXPECT_EQ(host.messages[0].caption, "Varování");
  // The trunk with a branch that has content (two route points).
  scope->Select(0);
  host.Clear();
  EXPECT_FALSE(OnZrcadlit());
  EXPECT_EQ(host.MessageTexts(), Texts{"Zrcadlit jde pouze kmenová stoka, která nemá\npřipojené další (naplněné) stoky."});
  // A typed text that is no number keeps the dialog open with its message.
  CPosunV dlg;
  dlg.m_fromText = "12abc";
  host.Clear();
  EXPECT_FALSE(dlg.OnOK());
  EXPECT_EQ(host.MessageTexts(), Texts{"„12abc“ není číslo."});
  // The vertical shift's point lists: a point without a station.
  scope->points(0)[4].station = kNoStation;
  CPosunS s;
  s.OnInitDialog();
  ASSERT_EQ(s.m_points.size(), 5u);
  s.OnSelectFromManhole(1);
  EXPECT_EQ(s.m_fromText, "10.000");
  host.Clear();
  s.OnSelectToManhole(4);
  EXPECT_EQ(s.m_toText, "");
  EXPECT_EQ(host.MessageTexts(), Texts{"Tato šachta nemá zadané staničení"});
  EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(ProfileEdits, StationRange) {
  auto a = Sewer("A");
  *a.points = {Manhole("M0", 0), Manhole("X", kNoStation), Manhole("M12", 12.5), Manhole("M40", 40)};
  Use(SewerArray{a});
  COdDoDlg d;
  d.OnInitDialog();
  EXPECT_EQ(d.m_stations, (Texts{"0.000", "12.500", "40.000"}));
  EXPECT_EQ(d.m_names, (Texts{"M0", "M12", "M40"}));
  d.OnWholeSewer();
  EXPECT_EQ(d.m_from, "0.000");
  EXPECT_EQ(d.m_to, "40.000");
  d.OnSelectFrom(1);
  EXPECT_EQ(d.m_from, "12.500");
  EXPECT_EQ(d.m_fromIndex, 1);
}

TEST_F(ProfileEdits, LoadingLines) {
  auto target = [] {
    auto a = Sewer("A");
    *a.points = {Manhole("M0", 0), Manhole("M60", 60)};
    *a.route = {RoutePoint(0, 280), RoutePoint(12.35, 281, 280.5, 0, u'Z'), RoutePoint(30, 282, 281, 0, u'K'),
                RoutePoint(60, 283)};
    return SewerArray{a};
  };
  auto row = [](double station, double t, double h, double y = 0) {
    auto r = RoutePoint(station, t, h);
    r.y = y;
    return r;
  };
  const CArray<SKLADBA_TRASA> rows = {row(12.34995, 290, 289), row(20, 0, 0, 1020), row(40, 292, 291), row(70, 293, 0)};
  auto stations = [&] {
    std::vector<double> out;
    for (const auto& r : scope->route(0)) out.push_back(r.station);
    return out;
  };
  // The terrain over [0, 50]: the route point at 12.350 takes the row at 12.34995 (its HTU
  // stays); the rows at 20 and 40 become route points with their coordinates; 70 is not taken.
  Use(target());
  LoadLines(theApp.m_sewers, 0, rows, 0, 50, {true, false, false}, 0.0);
  EXPECT_EQ(stations(), (std::vector<double>{0, 12.35, 20, 30, 40, 60}));
  const auto& r = scope->route(0);
  EXPECT_EQ(r[1].terrain, 290);
  EXPECT_EQ(r[1].htu, 280.5);
  EXPECT_EQ(r[1].htuMark, u'Z');
  EXPECT_EQ(r[2].terrain, 0.0);
  EXPECT_EQ(r[2].y, 1020);
  EXPECT_EQ(r[2].htu, 0.0) << "only the ticked lines are taken";
  EXPECT_EQ(r[4].terrain, 292);
  EXPECT_EQ(r[3].terrain, 282) << "no row at 30";

  // A row whose T is 0 clears the matching route point's T.
  Use(target());
  LoadLines(theApp.m_sewers, 0, {row(30, 0, 0)}, 25, 35, {true, false, false}, 0.0);
  EXPECT_EQ(scope->route(0)[2].terrain, 0.0);

  // HTU loaded from 15 to 35 into a sewer whose HTU stretch begins at 40: one whole stretch from
  // the first loaded point to the old stretch's end.
  auto b = Sewer("B");
  *b.points = {Manhole("M0", 0), Manhole("M60", 60)};
  *b.route = {RoutePoint(0, 280), RoutePoint(40, 282, 279, 0, u'Z'), RoutePoint(60, 283, 279.5, 0, u'K')};
  Use(SewerArray{b});
  LoadLines(theApp.m_sewers, 0, {row(15, 0, 280), row(25, 0, 280.2), row(35, 0, 280.4)}, 0, 50, {false, true, false},
            0.0);
  std::string marks;
  for (const auto& p : scope->route(0)) marks += p.htuMark ? static_cast<char>(p.htuMark) : '.';
  EXPECT_EQ(marks, ".Z...K");
  double level = 0.0;
  EXPECT_TRUE(theApp.InterpolateLevel(0, u'H', 20, level));
  EXPECT_DOUBLE_EQ(level, 280.1);

  // The file's route placed at station 100 of the sewer.
  Use(target());
  LoadLines(theApp.m_sewers, 0, {row(0, 295, 0), row(5, 296, 0)}, 100, 200, {true, false, false}, 100.0);
  EXPECT_EQ(stations(), (std::vector<double>{0, 12.35, 30, 60, 100, 105}));
}
