// The design dialogs the object panels open, driven without windows: the grade by slope (its
// references left and right, the computed level, the skips and what OK offers to clear), the
// group renaming's stretch, and the dimension position pickers behind the cells' "...".
#include <gtest/gtest.h>

#include <memory>

#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "panels/annotations/PositionPickers.h"
#include "platform/Format.h"
#include "platform/Text.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHost.h"
#include "tools/DialogMsp.h"
#include "tools/NiveletaEkvidistantou.h"
#include "tools/NiveletaSpadem.h"
#include "tools/PrejmenovaniSachet.h"
#include "ToolsTestSupport.h"

namespace {

using fixtures::HouseConnection;
using fixtures::Manhole;
using fixtures::RoutePoint;
using Texts = std::vector<std::string>;

class DesignDialogs : public ToolsTest {
 protected:
  void TearDown() override {
    theApp.m_cellDetailDialogs.clear();
    ModalRunner<CKotyDlg>::run = nullptr;
    ModalRunner<CKotaKalojemuDlg>::run = nullptr;
    ModalRunner<CDialogMsp>::run = nullptr;
    theApp.m_programParams.m_slopeUnit = 0;
    ToolsTest::TearDown();
  }
  void Use(std::vector<SKLADBA_SACHTA> points, std::vector<SKLADBA_TRASA> route = {}) {
    SewerArray sewers{fixtures::Sewer("A")};
    for (const auto& p : points) sewers[0].points->push_back(p);
    for (const auto& r : route) sewers[0].route->push_back(r);
    UseModel(std::move(sewers));
  }
  CArray<SKLADBA_SACHTA>& Points() { return scope->points(0); }
};

SKLADBA_SACHTA TypedManhole(const char* name, double station, double outflow, double inflow, int type) {
  auto p = Manhole(name, station, outflow, inflow);
  p.type = type;
  return p;
}

TEST_F(DesignDialogs, ReferencesOnBothSides) {
  // Left: a tank with an inflow level counts at its far end; right: the nearer point has only an
  // inflow level and is the reference with it.
  auto tank = fixtures::Tank("N1", 10.0, 100.2, 100.0, 2.0, 3.0, 1.0);
  Use({Manhole("S1", 0.0, 99.0), tank, Manhole("S2", 30.0), Manhole("S3", 40.0, 0.0, 101.5),
       Manhole("S4", 50.0, 102.0)});
  theApp.m_dialogPoint = 2;
  CNiveletaSpadem dlg;
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_EQ(dlg.m_pointName, "S2");
  EXPECT_EQ(dlg.m_stationText, "30.000");
  EXPECT_EQ(dlg.m_leftName, "N1");
  EXPECT_EQ(dlg.m_leftStation, "16.000");
  EXPECT_EQ(dlg.m_leftLevel, "100.000");
  EXPECT_EQ(dlg.m_rightName, "S3");
  EXPECT_EQ(dlg.m_rightLevel, "101.500");
  EXPECT_TRUE(dlg.m_leftEnabled && dlg.m_rightEnabled);
  // A tank with only its outflow level counts at its own station.
  Points()[1].inflowLevel = 0.0;
  CNiveletaSpadem again;
  ASSERT_TRUE(again.OnInitDialog());
  EXPECT_EQ(again.m_leftStation, "10.000");
  EXPECT_EQ(again.m_leftLevel, "100.200");
}

TEST_F(DesignDialogs, LevelFromASlopeAndItsUnit) {
  Use({Manhole("S1", 10.0, 100.0), Manhole("S2", 30.0), Manhole("S3", 50.0, 99.0)});
  theApp.m_programParams.m_slopeUnit = 0;
  theApp.m_dialogPoint = 1;
  CNiveletaSpadem dlg;
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_EQ(dlg.m_slopeCaption, "Požadovaný spád [%]");
  dlg.m_slope = "2,5";
  dlg.OnLevelFromLeft();
  EXPECT_EQ(dlg.m_result, "100.500");
  dlg.OnLevelFromRight();
  EXPECT_EQ(dlg.m_result, "98.500");
  // The unit changes the meaning only; the next computation uses it.
  dlg.m_unit = 1;
  dlg.OnUnitChanged();
  EXPECT_EQ(dlg.m_slope, "2,5");
  EXPECT_EQ(dlg.m_result, "98.500");
  EXPECT_EQ(dlg.m_slopeCaption, "Požadovaný spád [‰]");
  EXPECT_EQ(theApp.m_programParams.m_slopeUnit, 1);
  dlg.OnLevelFromLeft();
  EXPECT_EQ(dlg.m_result, "100.050");
  // An empty slope computes nothing; a slope that is no number is refused with its message.
  dlg.m_slope = "";
  dlg.OnLevelFromRight();
  EXPECT_EQ(dlg.m_result, "100.050");
  dlg.m_slope = "2x";
  dlg.OnLevelFromRight();
  EXPECT_EQ(dlg.m_result, "100.050");
  EXPECT_EQ(host.MessageTexts(), Texts{"„2x“ není číslo."});
  theApp.m_programParams.m_slopeUnit = 0;
}

// The level from a slope, both ways, against levels worked out by hand: from the left the level
// rises by slope / U over the distance from the reference, from the right it falls; U is 100 for
// per cent and 1000 for per mille; the result is written with three decimals.
TEST_F(DesignDialogs, SlopeFormulaBothWaysInBothUnits) {
  // S1 at 12.340 with 101.2346 on the left (shown as 101.235, and the shown level counts), S3 at
  // 87.650 with 99.876 on the right, the place at 50.000: 37.660 m to the left, 37.650 m to the
  // right.
  Use({Manhole("S1", 12.34, 101.2346), Manhole("S2", 50.0), Manhole("S3", 87.65, 99.876)});
  theApp.m_dialogPoint = 1;
  struct Case {
    int unit;
    const char* slope;
    bool left;
    const char* result;
  } cases[] = {
      // 101.235 + 2.4 / 100 * 37.66 = 101.235 + 0.90384 = 102.13884
      {0, "2,4", true, "102.139"},
      // 99.876 - 2.5 / 100 * 37.65 = 99.876 - 0.94125 = 98.93475
      {0, "2.5", false, "98.935"},
      // 101.235 + 4 / 1000 * 37.66 = 101.235 + 0.15064 = 101.38564
      {1, "4", true, "101.386"},
      // 99.876 - 4 / 1000 * 37.65 = 99.876 - 0.1506 = 99.7254
      {1, "4", false, "99.725"},
      // A negative slope falls from the left reference: 101.235 - 0.11298 = 101.12202
      {0, "-0,3", true, "101.122"},
      // 99.876 - 0.15 / 1000 * 37.65 = 99.876 - 0.0056475 = 99.8703525
      {1, "0,15", false, "99.870"},
      // A slope of 0 carries the level across.
      {1, "0", true, "101.235"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.slope) + (c.left ? " <" : " >") + (c.unit ? " per mille" : " per cent"));
    theApp.m_programParams.m_slopeUnit = c.unit;
    CNiveletaSpadem dlg;
    ASSERT_TRUE(dlg.OnInitDialog());
    EXPECT_EQ(dlg.m_unit, c.unit);
    dlg.m_slope = c.slope;
    if (c.left) dlg.OnLevelFromLeft();
    else dlg.OnLevelFromRight();
    EXPECT_EQ(dlg.m_result, c.result);
  }
}

// The minimum slope for the DN of the pipe on the chosen side of the place, into the slope text
// in the unit shown; no level is computed until "<" or ">".
TEST_F(DesignDialogs, MinimumSlopeForThePipeOfEachSide) {
  // The reach that ends at S2 is DN 300, the one that ends at S3 DN 250.
  Use({fixtures::ReachManhole("S1", 0.0, 100.0, 0.0, 400, 0, 0.0, ""), fixtures::ReachManhole("S2", 20.0, 0.0, 0.0, 300, 0, 0.0, ""),
       fixtures::ReachManhole("S3", 50.0, 99.0, 0.0, 250, 0, 0.0, "")});
  theApp.m_dialogPoint = 1;
  std::vector<int> asked;
  double picked = 4.0;
  bool ok = true;
  ModalRunner<CDialogMsp>::run = [&](CDialogMsp& d) {
    asked.push_back(d.m_dn);
    d.m_slope = picked;
    return ok;
  };
  struct Case {
    int unit;
    bool left;
    double slope;
    const char* text;
  } cases[] = {{0, true, 4.0, "0.400"}, {1, true, 4.0, "4.00"}, {0, false, 3.333, "0.333"}, {1, false, 2.126, "2.13"},
               {1, false, 0.0, "0.00"}};
  for (const auto& c : cases) {
    theApp.m_programParams.m_slopeUnit = c.unit;
    CNiveletaSpadem dlg;
    ASSERT_TRUE(dlg.OnInitDialog());
    dlg.m_slope = "7";
    picked = c.slope;
    asked.clear();
    if (c.left) dlg.OnMinSlopeLeft();
    else dlg.OnMinSlopeRight();
    EXPECT_EQ(asked, std::vector<int>{c.left ? 300 : 250});
    EXPECT_EQ(dlg.m_slope, c.text) << c.slope;
    EXPECT_EQ(dlg.m_result, "");
  }
  // Closed with "Zavřít": the slope stays.
  ok = false;
  CNiveletaSpadem dlg;
  ASSERT_TRUE(dlg.OnInitDialog());
  dlg.m_slope = "7";
  dlg.OnMinSlopeLeft();
  EXPECT_EQ(dlg.m_slope, "7");
  // Dialog 196 asks for the pipes on both sides of its station.
  ok = true;
  CNiveletaSpadem2 two;
  two.m_stationText = "20";
  two.OnInitDialog();
  asked.clear();
  two.OnMinSlopeLeft();
  two.OnMinSlopeRight();
  EXPECT_EQ(asked, (std::vector<int>{300, 250}));
}

// Clearing the points passed over is one change: one undo step, however many points it clears,
// so that a clearing of more points than the undo ring has slots is undone at once.
TEST_F(DesignDialogs, ClearingManyPassedPointsIsOneUndoStep) {
  std::vector<SKLADBA_SACHTA> points{Manhole("S0", 0.0, 100.0)};
  for (int i = 1; i <= 14; ++i)
    points.push_back(Manhole(platform::StrFormat("S%d", i).c_str(), 10.0 * i, 100.0 + i * 0.01, 100.0 + i * 0.01 + 0.02));
  points.push_back(Manhole("X", 150.0));
  Use(points);
  theApp.m_dialogPoint = 15;
  CNiveletaSpadem dlg;
  ASSERT_TRUE(dlg.OnInitDialog());
  dlg.m_slope = "1";
  for (int i = 0; i < 14; ++i) dlg.OnSkipLeft();
  EXPECT_EQ(dlg.m_leftName, "S0");
  EXPECT_EQ(dlg.m_result, "101.500");
  host.answers.push_back(platform::IDOK);
  EXPECT_TRUE(dlg.OnOK());
  std::string names;
  for (int i = 1; i <= 14; ++i) names += platform::StrFormat("S%d, ", i);
  EXPECT_EQ(host.MessageTexts(), Texts{"Dojde ke smazání odtoku a vtoku na těchto šachtách:\n" + names});
  for (int i = 1; i <= 14; ++i) {
    EXPECT_EQ(Points()[static_cast<std::size_t>(i)].outflowLevel, 0.0) << i;
    EXPECT_EQ(Points()[static_cast<std::size_t>(i)].inflowLevel, 0.0) << i;
  }
  EXPECT_EQ(UndoSteps(), 1);
  doc->OnButtonZpet();
  for (int i = 1; i <= 14; ++i) {
    EXPECT_DOUBLE_EQ(Points()[static_cast<std::size_t>(i)].outflowLevel, 100.0 + i * 0.01) << i;
    EXPECT_DOUBLE_EQ(Points()[static_cast<std::size_t>(i)].inflowLevel, 100.0 + i * 0.01 + 0.02) << i;
  }
}

// Dialog 196 over a station: the points passed over on the station's side are listed by
// station, and the level is kept whatever the answer.
TEST_F(DesignDialogs, PipeLevelDialogListsThePassedPointsByStation) {
  Use({Manhole("S1", 0.0, 100.0), Manhole("S2", 10.0, 100.1), TypedManhole("U", 15.0, 100.15, 0, 2),
       Manhole("S3", 20.0, 100.2), Manhole("S4", 40.0, 101.0), Manhole("S5", 60.0, 101.5)});
  CNiveletaSpadem2 dlg;
  dlg.m_stationText = "30";
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.m_leftName, "S3");
  EXPECT_EQ(dlg.m_rightName, "S4");
  dlg.m_slope = "1";
  dlg.OnSkipRight();
  EXPECT_EQ(dlg.m_rightName, "S5");
  // The left skips replace the right one; the street inlet U serves as a reference on the way.
  dlg.OnSkipLeft();
  EXPECT_EQ(dlg.m_leftName, "U");
  dlg.OnSkipLeft();
  dlg.OnSkipLeft();
  EXPECT_EQ(dlg.m_leftName, "S1");
  EXPECT_EQ(dlg.m_result, "100.300");
  EXPECT_TRUE(dlg.ClosesBeforeAsking());
  host.answers.push_back(platform::IDCANCEL);
  EXPECT_TRUE(dlg.OnOK());
  EXPECT_EQ(host.MessageTexts(), Texts{"Dojde ke smazání odtoku a vtoku na těchto šachtách:\nS2, S3, "});
  EXPECT_EQ(Points()[1].outflowLevel, 100.1);
  EXPECT_EQ(UndoSteps(), 0);
  host.answers.push_back(platform::IDOK);
  EXPECT_TRUE(dlg.OnOK());
  EXPECT_EQ(Points()[1].outflowLevel, 0.0);
  EXPECT_EQ(Points()[2].outflowLevel, 100.15);  // a street inlet (type 2) is not listed
  EXPECT_EQ(Points()[3].outflowLevel, 0.0);
  EXPECT_EQ(Points()[4].outflowLevel, 101.0);
  EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(DesignDialogs, HouseConnectionAtTheStartServesOnTheLeft) {
  // The side sewer D starts at the house connection P1 of the trunk; its pipe level there is the
  // trunk's pipe level plus the connection's inflow height.
  scope = std::make_unique<fixtures::ModelScope>(fixtures::SampleNetwork());
  scope->Select(fixtures::kSideD);
  CNiveletaSpadem2 dlg;
  dlg.m_stationText = "10,000";
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.m_station, 10.0);
  EXPECT_EQ(dlg.m_leftName, "P1");
  EXPECT_EQ(dlg.m_leftStation, "0.000");
  double invert = 0.0;
  ASSERT_TRUE(theApp.GetPipeInvertLevelAt(fixtures::kSideD, 0.0, invert));
  EXPECT_EQ(dlg.m_leftLevel, platform::StrFormat("%.3f", invert));
  EXPECT_TRUE(dlg.m_leftEnabled);
  EXPECT_EQ(dlg.m_rightName, "D1");
}

TEST_F(DesignDialogs, SkipsAndWhatOkClears) {
  // S2 (type 2, a street inlet) and S3 lie between S1 and the place S4.
  Use({Manhole("S1", 0.0, 100.0), TypedManhole("S2", 10.0, 100.1, 0, 2), TypedManhole("S3", 20.0, 100.2, 0, 0),
       Manhole("S4", 30.0), Manhole("S5", 40.0, 101.0)});
  theApp.m_dialogPoint = 3;
  CNiveletaSpadem dlg;
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_EQ(dlg.m_leftName, "S3");
  dlg.m_slope = "1";
  dlg.OnSkipLeft();
  EXPECT_EQ(dlg.m_leftName, "S2");
  dlg.OnSkipLeft();
  EXPECT_EQ(dlg.m_leftName, "S1");
  EXPECT_EQ(dlg.m_result, "100.300");
  // OK lists S3 (S2 is a street inlet, type 2); Cancel keeps the dialog open, nothing cleared.
  host.answers.push_back(platform::IDCANCEL);
  EXPECT_FALSE(dlg.OnOK());
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "Dojde ke smazání odtoku a vtoku na těchto šachtách:\nS3, ");
  EXPECT_EQ(host.messages[0].caption, "Varování");
  EXPECT_EQ(Points()[2].outflowLevel, 100.2);
  // OK clears them, in one undo step.
  host.answers.push_back(platform::IDOK);
  EXPECT_TRUE(dlg.OnOK());
  EXPECT_EQ(Points()[2].outflowLevel, 0.0);
  EXPECT_EQ(Points()[1].outflowLevel, 100.1);
  EXPECT_EQ(UndoSteps(), 1);
  // Without a skip OK closes at once.
  CNiveletaSpadem plain;
  ASSERT_TRUE(plain.OnInitDialog());
  host.Clear();
  EXPECT_TRUE(plain.OnOK());
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(DesignDialogs, PointWithoutStationEndsTheDialog) {
  Use({Manhole("S1", 0.0, 100.0), Manhole("S2", kNoStation)});
  theApp.m_dialogPoint = 1;
  CNiveletaSpadem dlg;
  EXPECT_FALSE(dlg.OnInitDialog());
  EXPECT_EQ(host.MessageTexts(), Texts{"Na šachtě S2 není zadáno staničení."});
}

// The constant-depth dialog on a sewer of a single point opens without a stretch; without a
// selected sewer it says so and opens empty.
TEST_F(DesignDialogs, ConstantDepthDialogWithoutAStretch) {
  Use({Manhole("S1", 12.0)});
  CNiveletaEkvidistantou one;
  one.OnInitDialog();
  ASSERT_EQ(one.m_points.size(), 1u);
  EXPECT_EQ(one.m_from, "");
  EXPECT_EQ(one.m_to, "");
  // A point chosen gives its station all the same.
  one.m_toIndex = 0;
  one.OnSelectToManhole();
  EXPECT_EQ(one.m_to, "12.000");
  EXPECT_TRUE(host.messages.empty());
  theApp.m_sewers[0].selected = 0;
  CNiveletaEkvidistantou none;
  none.OnInitDialog();
  EXPECT_TRUE(none.m_points.empty());
  EXPECT_EQ(none.m_from, "");
  EXPECT_EQ(host.MessageTexts(), Texts{"Není selektovaná žádná stoka"});
}

TEST_F(DesignDialogs, RenamingStretchOfTheWholeSewer) {
  std::vector<SKLADBA_SACHTA> points;
  for (int i = 0; i < 12; ++i) points.push_back(Manhole("S", 10.0 * i));
  Use(points);
  CPrejmenovaniSachet dlg;
  ASSERT_TRUE(dlg.OnInitDialog());
  ASSERT_EQ(dlg.m_stations.size(), 12u);
  EXPECT_EQ(dlg.m_stations[11], "110.000");
  EXPECT_EQ(dlg.m_fromIndex, 0);
  EXPECT_EQ(dlg.m_toIndex, 11);
  dlg.m_fromIndex = 5;
  dlg.OnWholeProfile();
  EXPECT_EQ(dlg.m_fromIndex, 0);
  // A point without a station: the message, and the dialog ends as cancelled.
  Points()[4].station = kNoStation;
  platform::SetFixedText(Points()[4].name, "S5");
  CPrejmenovaniSachet refused;
  EXPECT_FALSE(refused.OnInitDialog());
  EXPECT_EQ(host.MessageTexts(), Texts{"Na šachtě S5 není zadáno staničení.\nHromadné zadání nemůže pokračovat."});
}

TEST_F(DesignDialogs, PositionPickersBehindTheCells) {
  InstallPositionPickerCells();
  std::vector<int> opened;
  ModalRunner<CKotaKalojemuDlg>::run = [&](CKotaKalojemuDlg& d) {
    opened.push_back(d.m_position);
    d.OnPosition(0);  // "Nekótovat"
    return true;
  };
  ModalRunner<CKotyDlg>::run = [&](CKotyDlg& d) {
    opened.push_back(d.m_position);
    d.OnPosition(4);
    return true;
  };
  // The manholes panel's cell opens with no position marked; the house connections panel's
  // with the cell's number.
  std::string cell = "7";
  theApp.m_editText = "7";
  theApp.m_editKind = 10;
  EXPECT_TRUE(theApp.OpenCellDetailDialog(nullptr, cell));
  EXPECT_EQ(cell, "0");
  theApp.m_editText = "2";
  cell = "2";
  theApp.m_editKind = 6;
  EXPECT_TRUE(theApp.OpenCellDetailDialog(nullptr, cell));
  EXPECT_EQ(cell, "4");
  EXPECT_EQ(opened, (std::vector<int>{-1, 2}));
  // Closed with the close box: the cell stays.
  ModalRunner<CKotyDlg>::run = [](CKotyDlg&) { return false; };
  cell = "2";
  EXPECT_TRUE(theApp.OpenCellDetailDialog(nullptr, cell));
  EXPECT_EQ(cell, "2");
  CKotaKalojemuDlg none;
  none.m_position = -1;
  for (int i = 0; i < CKotaKalojemuDlg::kCount; ++i) EXPECT_FALSE(none.IsMarked(i));
}

}  // namespace
