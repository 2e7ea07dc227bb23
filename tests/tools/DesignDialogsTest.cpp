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
