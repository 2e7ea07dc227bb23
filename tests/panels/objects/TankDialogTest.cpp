// The tank dialog's logic: the fields of the exchange list, the derived depths, length and
// volume, the fill buttons, the store into the point or the list, the spin buttons, the marks,
// cancel, and the templates through the file dialogs.
#include "PointPanelSupport.h"

#include <cmath>
#include <cstring>

#include <sys/stat.h>

#include "app/Catalogue.h"
#include "app/LevelInput.h"
#include "panels/objects/NadrzeForm.h"

namespace {

using namespace point_test;
using fixtures::ReachManhole;
using fixtures::RoutePoint;
using fixtures::Tank;
using testing_support::TempFolder;

class TankDialog : public PointPanelTest<CNadrzeForm, &CZelvarApp::m_pNadrzePanel, NADRZE_COLUMN_COUNT> {
 protected:
  void SetUp() override {
    PointPanelTest::SetUp();
    SewerArray sewers;
    // Terrain 253 and HTU 252 along the whole sewer; the pipe rises 1 % from A1 to the tank.
    sewers.push_back(Sewer("A", {RoutePoint(0, 253, 252, 0, u'Z'), RoutePoint(80, 253, 252, 0, u'K')},
                           {ReachManhole("A1", 0, 249.8, 0, 300, 0, 0, ""), Tank("N1", 20, 250.0, 250.1, 1, 4, 1),
                            ReachManhole("A2", 50, 250.5, 0, 300, 0, 0, "")}));
    Use(std::move(sewers));
    theApp.m_pRoutePanel = &routePanel;
  }
  void TearDown() override {
    theApp.m_pRoutePanel = nullptr;
    theApp.m_editKind = 0;
    PointPanelTest::TearDown();
  }
  // The dialog opened as the tanks panel's "..." opens it, on the tank (point 1).
  std::unique_ptr<CNadrzDlg> OpenModal() {
    theApp.m_editKind = 7;
    theApp.PackTankForDialog(1);
    // Made while the edit kind is 7, as the name cell's "..." makes it.
    auto dialog = std::make_unique<CNadrzDlg>();
    dialog->SetHost(&dialogHost);
    EXPECT_TRUE(dialog->IsModal());
    EXPECT_TRUE(dialog->OnInitDialog());
    return dialog;
  }
  SKLADBA_SACHTA& TankPoint() { return Points()[1]; }
  void SetDims(CNadrzDlg& d, std::vector<std::string> dims) {
    for (std::size_t i = 0; i < dims.size(); ++i) d.m_dims[i] = dims[i];
  }

  TankDialogHost dialogHost;
  Recorder routePanel;
  TempFolder folder;
};

TEST_F(TankDialog, OpensWithTheTanksFields) {
  TankPoint().tankA = 2;
  TankPoint().tankH = 0.5;
  TankPoint().levelMarkPositions[0] = 4;   // position 3
  TankPoint().levelMarkPositions[1] = 0;   // never set
  TankPoint().levelMarkPositions[2] = 12;  // out of range
  auto dialog = OpenModal();
  CNadrzDlg& d = *dialog;
  EXPECT_EQ(d.m_point, 1);
  EXPECT_EQ(d.m_dims[TankTemplate::A], "2.000");
  EXPECT_EQ(d.m_dims[TankTemplate::B], "");  // 0 leaves the edit empty
  EXPECT_EQ(d.m_dims[TankTemplate::H], "0.500");
  EXPECT_EQ(d.m_outflow, "250.000");
  EXPECT_EQ(d.m_marks, (std::array<int, 4>{3, 8, 8, 8}));
  // The pipe invert at both ends of the tank (20 and 26).
  EXPECT_EQ(d.m_interpolatedOutflow, "250.000");
  EXPECT_EQ(d.m_interpolatedInflow, "250.100");
  EXPECT_EQ(d.m_length, "6.000");
}

TEST_F(TankDialog, DerivedDepthsLengthAndVolume) {
  auto dialog = OpenModal();
  CNadrzDlg& d = *dialog;
  SetDims(d, {"2", "1", "1", "2", "1", "4", "1", "", "", "3"});
  d.m_type = 0;
  d.UpdateDerivedValues();
  EXPECT_EQ(d.m_depthAB, "3.000");
  EXPECT_EQ(d.m_depthCD, "3.000");
  EXPECT_EQ(d.m_length, "6.000");
  // Top length 10: 3 / 3 x (30 + 12 + sqrt(360)).
  EXPECT_EQ(d.m_volume, "60.974");
  // A circular plan ignores the width: R = 5, r = 2.
  d.m_type = 2;
  d.UpdateDerivedValues();
  EXPECT_EQ(d.m_volume, "122.522");
  // No floor height at the outflow end: that wall adds nothing to the top length (4 + 3 = 7).
  d.m_type = 0;
  SetDims(d, {"2", "0", "1", "2", "1", "4", "1", "", "", "3"});
  d.UpdateDerivedValues();
  EXPECT_EQ(d.m_depthAB, "2.000");
  EXPECT_EQ(d.m_volume, platform::StrFormat("%.3f", 2.0 / 3.0 * (21.0 + 12.0 + std::sqrt(21.0 * 12.0))));
  d.m_type = 5;
  d.UpdateDerivedValues();
  EXPECT_EQ(d.m_volume, "");
}

TEST_F(TankDialog, FillButtons) {
  auto dialog = OpenModal();
  CNadrzDlg& d = *dialog;
  d.m_outflow = "250";
  d.m_inflow = "250,1";
  d.m_roofLevel = "252";
  d.OnFillRoofDimensions();
  EXPECT_EQ(d.m_dims[TankTemplate::A], "2.000");
  EXPECT_EQ(d.m_dims[TankTemplate::D], "1.900");
  // Half a metre below the terrain (253 at the tank).
  d.m_levelLine = 0;
  d.m_roofLevel = "-0,5";
  d.OnFillRoofDimensions();
  EXPECT_EQ(d.m_dims[TankTemplate::A], "2.500");
  d.m_floorLevel = "248,5";
  d.OnFillFloorDimensions();
  EXPECT_EQ(d.m_dims[TankTemplate::B], "1.500");
  EXPECT_EQ(d.m_dims[TankTemplate::C], "1.600");
  EXPECT_TRUE(hostMessages.messages.empty());

  // What is missing, in the order it is checked; nothing changes.
  d.m_roofLevel = "";
  d.OnFillRoofDimensions();
  d.m_floorLevel = "248";
  d.m_inflow = "";
  d.OnFillFloorDimensions();
  d.m_outflow = "";
  d.OnFillFloorDimensions();
  TankPoint().station = kNoStation;
  d.OnFillFloorDimensions();
  EXPECT_EQ(hostMessages.MessageTexts(),
            (std::vector<std::string>{"Nádrž N1 nemá zadanou niveletu víka", "Nádrž N1 nemá zadanou niveletu vtoku",
                                      "Nádrž N1 nemá zadanou niveletu odtoku", "Nádrž N1 nemá zadané staničení"}));
  EXPECT_EQ(d.m_dims[TankTemplate::B], "1.500");
}

TEST_F(TankDialog, OkStoresTheTankWithOneUndoStep) {
  auto dialog = OpenModal();
  CNadrzDlg& d = *dialog;
  d.m_type = 3;
  d.m_roof = 1;
  d.m_entranceLine = 2;
  SetDims(d, {"2", "1,5", "1", "2", "1", "4", "1", "0.5", "0.8", "3", "0.4", "0.6"});
  d.m_marks = {0, 8, 2, 7};
  // 2.5 m below HTU (252 at the tank).
  d.m_levelLine = 1;
  d.m_outflow = "-2,5";
  d.m_inflow = "249.6";
  d.OnOK();
  EXPECT_EQ(dialogHost.ended, 1);
  const SKLADBA_SACHTA& p = TankPoint();
  EXPECT_EQ(p.tankType, 3);
  EXPECT_EQ(p.generateRoof, 1);
  EXPECT_EQ(p.inletExtension, 2);
  EXPECT_EQ(p.tankB, 1.5);
  EXPECT_EQ(p.tankK, 0.6);
  EXPECT_EQ(p.tankWidth, 3.0);
  EXPECT_DOUBLE_EQ(p.outflowLevel, 249.5);
  EXPECT_EQ(p.inflowLevel, 249.6);
  EXPECT_EQ((std::array<int32_t, 4>{p.levelMarkPositions[0], p.levelMarkPositions[1], p.levelMarkPositions[2],
                                    p.levelMarkPositions[3]}),
            (std::array<int32_t, 4>{1, 9, 3, 8}));
  EXPECT_EQ(d.m_outflow, "249.500");
  EXPECT_EQ(UndoSteps(), 1);
  EXPECT_EQ(theApp.m_windowState.m_optionNadrzDlg, 1);
  // The tanks panel is the sender: the view rebuilt.
  EXPECT_GE(view.Count(UWM_VIEW_REBUILD), 1);
}

TEST_F(TankDialog, WhatCannotBeStoredKeepsTheDialogOpen) {
  auto dialog = OpenModal();
  CNadrzDlg& d = *dialog;
  d.m_dims[TankTemplate::F] = "4 m";
  d.OnOK();
  EXPECT_EQ(dialogHost.ended, 0);
  ASSERT_EQ(hostMessages.messages.size(), 1u);
  EXPECT_NE(hostMessages.messages[0].text.find("4 m"), std::string::npos);
  EXPECT_EQ(TankPoint().tankF, 4.0);
  // A dimension or level no tank has.
  for (auto [dimension, outflow, message] :
       {std::tuple{"-1", "250", "„-1“ není v povoleném rozsahu od 0 do 1000 m."},
        std::tuple{"5", "1e300", "„1e300“ není v povoleném rozsahu od -1000 do 10000 m."}}) {
    hostMessages.Clear();
    d.m_dims[TankTemplate::F] = dimension;
    d.m_outflow = outflow;
    d.OnOK();
    EXPECT_EQ(dialogHost.ended, 0);
    EXPECT_EQ(hostMessages.MessageTexts(), std::vector<std::string>{message});
    EXPECT_EQ(TankPoint().tankF, 4.0);
  }
  // A relative level without the tank's station.
  hostMessages.Clear();
  d.m_dims[TankTemplate::F] = "5";
  d.m_outflow = "-2.5";
  TankPoint().station = kNoStation;
  d.OnApply();
  d.OnOK();
  EXPECT_EQ(dialogHost.ended, 0);
  EXPECT_EQ(hostMessages.MessageTexts(),
            (std::vector<std::string>{"Nejdříve je třeba zadat staničení.", "Nejdříve je třeba zadat staničení."}));
  EXPECT_EQ(TankPoint().tankF, 4.0);
  EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(TankDialog, ApplyShowsTheTankAndCancelPutsItBack) {
  auto dialog = OpenModal();
  CNadrzDlg& d = *dialog;
  const SKLADBA_SACHTA before = TankPoint();
  d.m_type = 2;
  d.m_marks[0] = 1;
  d.m_dims[TankTemplate::A] = "2";
  d.OnApply();
  EXPECT_EQ(TankPoint().tankA, 2.0);
  EXPECT_EQ(TankPoint().tankType, 2);
  EXPECT_EQ(UndoSteps(), 0);
  d.OnCancel();
  EXPECT_EQ(dialogHost.ended, 2);
  // All of it, the type and the marks too.
  EXPECT_EQ(std::memcmp(&TankPoint(), &before, sizeof before), 0);
  EXPECT_EQ(UndoSteps(), 0);
  EXPECT_EQ(routePanel.Count(UWM_TANK_DLG_DONE), 0);  // modal: no reply to the route panel
}

TEST_F(TankDialog, TheTankIsFoundAgainWhateverChangedMeanwhile) {
  SewerArray sewers;
  sewers.push_back(Sewer("A", {RoutePoint(0, 253, 252, 0, u'Z'), RoutePoint(80, 253, 252, 0, u'K')},
                         {ReachManhole("A1", 0, 249.8, 0, 300, 0, 0, ""), Tank("N1", 20, 250.0, 250.1, 1, 4, 1),
                          ReachManhole("A2", 50, 250.5, 0, 300, 0, 0, "")}));
  sewers.push_back(Sewer("B", {RoutePoint(0, 253, 252, 0, u'Z'), RoutePoint(80, 253, 252, 0, u'K')},
                         {ReachManhole("B1", 0, 249.8, 0, 300, 0, 0, ""), ReachManhole("B2", 20, 250, 0, 300, 0, 0, ""),
                          ReachManhole("B3", 50, 250.5, 0, 300, 0, 0, "")}));
  Use(std::move(sewers));
  auto dialog = OpenModal();
  CNadrzDlg& d = *dialog;
  // A manhole inserted before the tank while the dialog is open: apply, a spin and OK all land on
  // the tank, the new manhole keeps its own fields.
  const SKLADBA_SACHTA inserted = ReachManhole("A0", 10, 249.9, 0, 300, 0, 0, "");
  Points().insert(Points().begin() + 1, inserted);
  d.m_dims[TankTemplate::A] = "2";
  d.OnApply();
  EXPECT_EQ(Points()[2].tankA, 2.0);
  d.OnSpin(IDC_NADRZ_SPIN_OUTFLOW, -1);
  EXPECT_DOUBLE_EQ(Points()[2].outflowLevel, 250.001);
  EXPECT_EQ(std::memcmp(&Points()[1], &inserted, sizeof inserted), 0);
  // Another sewer selected meanwhile: its point at the tank's station stays as it was.
  const SKLADBA_SACHTA other = Points(1)[1];
  scope->Select(1);
  d.m_type = 2;
  d.OnOK();
  EXPECT_EQ(dialogHost.ended, 1);
  EXPECT_EQ(Points(0)[2].tankType, 2);
  EXPECT_EQ(std::memcmp(&Points(1)[1], &other, sizeof other), 0);
  EXPECT_EQ(std::memcmp(&Points()[1], &inserted, sizeof inserted), 0);
  EXPECT_TRUE(hostMessages.messages.empty());

  // Cancel puts the tank back where it is now.
  scope->Select(0);
  Points().erase(Points().begin() + 1);
  const double opened = Points()[1].tankA;
  auto again = OpenModal();
  again->m_dims[TankTemplate::A] = "3";
  again->OnApply();
  EXPECT_EQ(Points()[1].tankA, 3.0);
  Points().insert(Points().begin(), inserted);
  again->OnCancel();
  EXPECT_EQ(Points()[2].tankA, opened);
  EXPECT_EQ(std::memcmp(&Points()[0], &inserted, sizeof inserted), 0);

  // The tank removed: apply and OK are refused with the message, cancel writes nothing.
  Points().erase(Points().begin());
  auto gone = OpenModal();
  Points().erase(Points().begin() + 1);
  const auto left = Points();
  dialogHost.ended = 0;
  gone->m_dims[TankTemplate::A] = "4";
  gone->OnApply();
  gone->OnOK();
  EXPECT_EQ(dialogHost.ended, 0);
  EXPECT_EQ(hostMessages.MessageTexts(), std::vector<std::string>(2, "Nádrž N1 už na stoce není, změny nelze uložit."));
  gone->OnCancel();
  EXPECT_EQ(dialogHost.ended, 2);
  ASSERT_EQ(Points().size(), left.size());
  for (std::size_t i = 0; i < left.size(); ++i) EXPECT_EQ(std::memcmp(&Points()[i], &left[i], sizeof left[i]), 0);
}

TEST_F(TankDialog, SpinButtons) {
  auto dialog = OpenModal();
  CNadrzDlg& d = *dialog;
  SetDims(d, {"2", "1", "1", "2"});
  // Whole tank, levels staying: the roof and the floor move 1 mm up; the tank follows at once.
  d.m_moveLevelsToo = 0;
  d.OnSpin(IDC_NADRZ_SPIN_TANK, -1);
  EXPECT_EQ((std::vector<std::string>{d.m_dims[0], d.m_dims[1], d.m_dims[2], d.m_dims[3]}),
            (std::vector<std::string>{"2.001", "0.999", "0.999", "2.001"}));
  EXPECT_EQ(d.m_outflow, "250.000");
  EXPECT_DOUBLE_EQ(TankPoint().tankA, 2.001);
  // The outflow up 1 mm with A and B corrected.
  d.OnSpin(IDC_NADRZ_SPIN_OUTFLOW, -1);
  EXPECT_EQ(d.m_outflow, "250.001");
  EXPECT_EQ(d.m_dims[TankTemplate::A], "2.000");
  EXPECT_EQ(d.m_dims[TankTemplate::B], "1.000");
  // The floor down 1 mm, pipes moving with it.
  d.m_moveLevelsToo = 1;
  d.OnSpin(IDC_NADRZ_SPIN_FLOOR, 1);
  EXPECT_EQ(d.m_outflow, "250.000");
  EXPECT_EQ(d.m_inflow, "250.099");
  EXPECT_EQ(d.m_dims[TankTemplate::A], "2.001");
  EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(TankDialog, MarkPositions) {
  auto dialog = OpenModal();
  CNadrzDlg& d = *dialog;
  int shown = -1;
  bool alternative = false;
  ModalRunner<CVzDlg>::run = [&](CVzDlg& picker) {
    shown = picker.m_position;
    alternative = picker.m_alternativeCaption;
    picker.OnPosition(5);
    return true;
  };
  d.OnPickMark(2);
  EXPECT_EQ(shown, 8);
  EXPECT_TRUE(alternative);
  EXPECT_EQ(d.m_marks[2], 5);
  ModalRunner<CVzDlg>::run = [](CVzDlg&) { return false; };  // closed without a choice
  d.OnPickMark(2);
  EXPECT_EQ(d.m_marks[2], 5);
  d.OnOK();
  EXPECT_EQ(TankPoint().levelMarkPositions[2], 6);
  EXPECT_EQ(TankPoint().levelMarkPositions[0], 9);  // a mark never set is stored as no mark
}

TEST_F(TankDialog, EntryRowAndRowsOfTheRoutePanel) {
  // The entry row: the fields go back in the list, the model stays.
  theApp.m_editKind = 0;
  theApp.m_dialogPoint = -1;
  theApp.m_dialogStation = 30.0;
  theApp.m_dialogTitle = "N9";
  EapStrArray = TankDialogFields(ZeroRecord<SKLADBA_SACHTA>());
  CNadrzDlg d;
  d.SetHost(&dialogHost);
  ASSERT_FALSE(d.IsModal());
  ASSERT_TRUE(d.OnInitDialog());
  EXPECT_EQ(d.TankName(), "N9");
  d.m_dims[TankTemplate::E] = "2";
  d.m_outflow = "-3";  // 3 m below the terrain at 30
  d.OnOK();
  ASSERT_EQ(EapStrArray.size(), 21u);
  EXPECT_EQ(EapStrArray[7], "2");
  EXPECT_EQ(EapStrArray[13], "250.000");
  EXPECT_EQ(EapStrArray[17], "9");
  ASSERT_EQ(routePanel.Count(UWM_TANK_DLG_DONE), 1);
  EXPECT_EQ(routePanel.params.back(), 1u);
  EXPECT_EQ(UndoSteps(), 0);
  // Cancel gives the list back as it came.
  const auto given = EapStrArray;
  CNadrzDlg again;
  again.SetHost(&dialogHost);
  ASSERT_TRUE(again.OnInitDialog());
  again.m_dims[TankTemplate::E] = "7";
  again.OnApply();
  again.OnCancel();
  EXPECT_EQ(EapStrArray, given);
  EXPECT_EQ(routePanel.params.back(), 2u);
}

TEST_F(TankDialog, ADamagedListLoadsNothingAndStoresNothing) {
  EapStrArray = {"X", ""};
  theApp.m_editKind = 7;
  theApp.m_dialogPoint = 1;
  const SKLADBA_SACHTA before = TankPoint();
  CNadrzDlg d;
  d.SetHost(&dialogHost);
  EXPECT_FALSE(d.OnInitDialog());
  EXPECT_EQ(hostMessages.MessageTexts(), std::vector<std::string>{"Poškozený seznam EapStrArray"});
  d.OnApply();
  d.OnOK();
  EXPECT_EQ(dialogHost.ended, 0);
  d.OnCancel();
  EXPECT_EQ(dialogHost.ended, 2);
  EXPECT_EQ(std::memcmp(&TankPoint(), &before, sizeof before), 0);
}

TEST_F(TankDialog, TemplatesSavedAndLoaded) {
  // A project folder on a network share keeps its leading "//".
  platform::SetFixedText(theApp.m_programParams.m_projectFolder, "//server/projekty");
  auto dialog = OpenModal();
  CNadrzDlg& d = *dialog;
  d.m_type = 1;
  d.m_roof = 1;
  SetDims(d, {"2", "1,5", "1", "2", "1", "4", "1", "", "", "3", "", "0.6"});
  d.m_marks = {0, 8, 2, 7};
  const std::string path = folder / "jimka.ndr5";
  hostMessages.files.push_back(path);
  d.OnSaveTemplate();
  ASSERT_EQ(hostMessages.fileRequests.size(), 1u);
  EXPECT_EQ(hostMessages.fileRequests[0].initialPath, "//server/projekty/*.ndr5");
  EXPECT_FALSE(hostMessages.fileRequests[0].open);
  EXPECT_EQ(hostMessages.fileRequests[0].filter, "Soubory šablon (*.ndr5)|*.ndr5||");
  EXPECT_EQ(dialogHost.topped, 1);
  TankTemplate written;
  std::string reason;
  ASSERT_TRUE(ReadTankTemplate5(testing_support::ReadFileBytes(path), written, reason)) << reason;
  EXPECT_EQ(written.dimensions[TankTemplate::B], "1,5");

  // Loaded into another tank's dialog: the shape only, no levels.
  auto otherDialog = OpenModal();
  CNadrzDlg& other = *otherDialog;
  hostMessages.files.push_back(path);
  other.OnLoadTemplate();
  EXPECT_EQ(hostMessages.fileRequests[1].initialPath, "//server/projekty/*.ndr5");
  EXPECT_EQ(other.m_type, 1);
  EXPECT_EQ(other.m_dims, d.m_dims);
  EXPECT_EQ(other.m_marks, (std::array<int, 4>{0, 8, 2, 7}));
  EXPECT_EQ(other.m_outflow, "250.000");
  EXPECT_EQ(TankPoint().tankA, 0.0);  // the model changes with the next apply

  // An older template: no marks. A damaged one: a message, the fields as they were.
  const std::string old = folder / "stara.ndr4";
  testing_support::WriteFileBytes(old, "0\r\n0\r\n3\r\n1\r\n1\r\n3\r\n1\r\n4\r\n1\r\n\r\n\r\n2\r\n\r\n\r\n");
  hostMessages.files.push_back(old);
  other.OnLoadTemplate();
  EXPECT_EQ(other.m_dims[TankTemplate::A], "3");
  EXPECT_EQ(other.m_marks, (std::array<int, 4>{8, 8, 8, 8}));
  const std::string broken = folder / "vadna.ndr5";
  testing_support::WriteFileBytes(broken, UnicodeTextBytes({"0", "0", "9"}));
  hostMessages.files.push_back(broken);
  other.OnLoadTemplate();
  EXPECT_EQ(other.m_dims[TankTemplate::A], "3");
  ASSERT_FALSE(hostMessages.messages.empty());
  EXPECT_EQ(hostMessages.messages.back().text,
            "Soubor " + broken + " není šablona nádrže:\nsoubor má jen 3 řádků z 18.");
  hostMessages.files.push_back(folder / "chybi.ndr5");
  other.OnLoadTemplate();
  EXPECT_EQ(hostMessages.messages.back().text, "Nemohu číst z " + folder / "chybi.ndr5");
  // A target that cannot be written, and a read-only one, which stays as it was.
  hostMessages.files.push_back(folder / "chybi/jimka.ndr5");
  other.OnSaveTemplate();
  EXPECT_EQ(hostMessages.messages.back().text, "Nemohu zapisovat do " + folder / "chybi/jimka.ndr5");
  const std::string locked = folder / "zamcena.ndr5";
  testing_support::WriteFileBytes(locked, "x");
  ::chmod(locked.c_str(), 0444);
  hostMessages.files.push_back(locked);
  other.OnSaveTemplate();
  EXPECT_EQ(hostMessages.messages.back().text, "Soubor " + locked + " je pouze pro čtení, šablonu do něj nelze uložit.");
  EXPECT_EQ(testing_support::ReadFileBytes(locked), "x");
}

}  // namespace
