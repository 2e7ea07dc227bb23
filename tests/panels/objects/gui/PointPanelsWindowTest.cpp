// The tanks, flows, materials and bedding panels in the running program, offscreen, used as a
// designer uses them: a tank shaped from a template in its dialog, a flow typed for a reach whose
// computation is off, a material and a wall thickness read with the DN label style "popis D", a
// bedding chosen from a bedding file; each time the model, the undo steps and the profile's bands
// that show the values. And the route panel's "..." of a tank row.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/Catalogue.h"
#include "app/CommandIds.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "app/gui/InPlaceEditors.h"
#include "app/gui/ListCtrl.h"
#include "app/gui/MainFrame.h"
#include "app/gui/Program.h"
#include "panels/objects/TankTemplate.h"
#include "app/gui/SpinButtons.h"
#include "panels/objects/gui/MaterialFormView.h"
#include "panels/objects/gui/NadrzDlgView.h"
#include "panels/objects/gui/NadrzeFormView.h"
#include "panels/objects/gui/PrutokyFormView.h"
#include "panels/objects/gui/TrasaFormView.h"
#include "panels/annotations/gui/VzDlgWnd.h"
#include "panels/objects/gui/UlozeniFormView.h"
#include "tools/gui/OdSachtyKSachteDlg.h"
#include "platform/Text.h"
#include "platform/gui/Ribbon.h"
#include "profile/ProfileView.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHost.h"
#include "support/gui/ProgramWindowTest.h"
#include "support/gui/UserActions.h"

namespace {

using fixtures::ReachManhole;
using fixtures::RoutePoint;

class PointPanelsWindow : public testing_support::ProgramWindowTest {
 protected:
  void SetUp() override {
    testing_support::WriteFileBytes(folder / "material.txt", UnicodeTextBytes({"PVC", "kamenina"}));
    testing_support::WriteFileBytes(folder / "dn.txt", UnicodeTextBytes({"300", "330"}));
    testing_support::WriteFileBytes(folder / "ulozeni.txt", UnicodeTextBytes({"pískové lože"}));
    StartProgram(1200, 760);
    // A1 (0) - tank N1 (20 to 26, levels 250.0 / 250.1) - A2 (50) - A3 (80); terrain 253; the
    // pipe rises 1 % from A1 to the tank and from the tank's end on.
    auto sewer = fixtures::Sewer("Hlavní");
    *sewer.route = {RoutePoint(0, 253), RoutePoint(80, 254)};
    auto a2 = ReachManhole("A2", 50, 250.34, 0, 300, 0, 0, "");
    a2.roughness = 1.5;
    *sewer.points = {ReachManhole("A1", 0, 249.8, 0, 300, 0, 0, ""), fixtures::Tank("N1", 20, 250.0, 250.1, 1, 4, 1), a2,
                     ReachManhole("A3", 80, 250.64, 0, 300, 0, 0, "")};
    sewer.selected = 1;
    UseModel({sewer});
  }

  // A panel opened by its ribbon button, shown and filled.
  template <class View>
  View* Open(CommandId id, platform::Window* CZelvarApp::*slot) {
    return OpenFilled<View>(id, slot, QSize(900, 420));
  }

  // Types into the shown editor (its text replaced) and presses Enter.
  void TypeAndEnter(const char* text) { testing_support::TypeInShownEditor(text); }
  void Escape() { testing_support::EscapeShownEditor(); }
  // The "..." of the shown cell editor.
  void PressCellDialogButton() {
    auto* specEditor = dynamic_cast<CSpecAtPlace*>(ShownEditor());
    ASSERT_NE(specEditor, nullptr);
    QTest::mouseClick(specEditor->Button(), Qt::LeftButton);
    QApplication::processEvents();
  }

  SKLADBA_SACHTA& Point(int i) { return (*theApp.m_sewers.at(0).points).at(static_cast<std::size_t>(i)); }
  CZelvarView& View() { return *theApp.m_pProfileView; }
  const std::vector<std::string>& BandTexts(int slot) { return View().Band(slot).texts; }

};

TEST_F(PointPanelsWindow, ATankShapedFromATemplate) {
  TankTemplate shape;
  shape.type = 0;
  shape.roof = 1;
  shape.dimensions = {"2", "1", "1", "2", "1", "4", "1", "", "", "3", "", ""};
  const std::string path = docs / "jimka.ndr5";
  testing_support::WriteFileBytes(path, WriteTankTemplate5(shape));
  auto* panel = Open<CNadrzeFormView>(ID_CHECK_NADRZE, &CZelvarApp::m_pNadrzePanel);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->window()->windowTitle(), "Nádrže (stoka Hlavní)");
  ASSERT_EQ(list->rowCount(), 1);

  // The name cell's "...": the tank dialog, a template loaded, OK.
  ClickCell(0, NADRZE_COL_NAME);
  ASSERT_TRUE(testing_support::WhenModalDialogShows<CNadrzDlgView>(
      [&] { PressCellDialogButton(); },
      [&](CNadrzDlgView* dlg) {
        EXPECT_EQ(dlg->Edit(1068)->text(), "250.000");
        host.files.push_back(path);
        QTest::mouseClick(dlg->Button(5), Qt::LeftButton);
        EXPECT_EQ(dlg->Edit(1066)->text(), "2");
        EXPECT_EQ(dlg->Edit(1073)->text(), "4");
        QTest::mouseClick(dlg->Button(3), Qt::LeftButton);  // "Použít": the derived values
        EXPECT_EQ(dlg->Edit(1062)->text(), "6.000");
        EXPECT_EQ(dlg->Edit(1063)->text(), "60.974");
        QTest::mouseClick(dlg->Button(1), Qt::LeftButton);
      }));
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{});
  EXPECT_EQ(Point(1).tankE + Point(1).tankF + Point(1).tankG, 6.0);
  EXPECT_EQ(Point(1).tankWidth, 3.0);
  EXPECT_EQ(Point(1).generateRoof, 1);
  EXPECT_EQ(doc->m_undoFloor, 1);
  EXPECT_TRUE(doc->IsModified());
  // The distances band: 20 m to the tank, its own 6 m, 24 m on to A2.
  EXPECT_EQ(BandTexts(3), (std::vector<std::string>{"20.00", "6.00", "24.00", "30.00"}));
  Escape();

  // Its length into the table: the drop list of the length flag.
  ClickCell(0, NADRZE_COL_LENGTH);
  auto* dl = dynamic_cast<CComboDlAtPlace*>(ShownEditor());
  ASSERT_NE(dl, nullptr);
  while (dl->Combo()->currentIndex() != 0) QTest::keyClick(Keys(), Qt::Key_Up);
  QTest::keyClick(Keys(), Qt::Key_Return);
  QApplication::processEvents();
  Escape();
  EXPECT_EQ(Point(1).tankLengthMark, u'X');
  EXPECT_EQ(list->GetItemText(0, NADRZE_COL_LENGTH), "X");
  EXPECT_EQ(BandTexts(3)[1], "(1)");
  EXPECT_EQ(doc->m_undoFloor, 2);
  panel->window()->grab().save(QString::fromStdString(testing_support::TestOutputFolder() + "/tanks-panel.png"));
}

TEST_F(PointPanelsWindow, AFlowTypedForAReachWhoseComputationIsOff) {
  auto* panel = Open<CPrutokyFormView>(ID_CHECK_PRUTOKY, &CZelvarApp::m_pPrutokyPanel);
  ASSERT_NE(panel, nullptr);
  const int row = RowOf("A3", PRUTOKY_COL_NAME);
  // The switch first: "X" in its cell.
  ClickCell(row, PRUTOKY_COL_NO_AUTO);
  TypeAndEnter("X");
  Escape();
  EXPECT_EQ(Point(3).noAutoFlow, u'X');
  // Now the computed values take what is typed; Enter moves on along the row.
  ClickCell(row, PRUTOKY_COL_CAPACITY_FLOW);
  TypeAndEnter("40");
  TypeAndEnter("1,2");
  TypeAndEnter("12");
  TypeAndEnter("0,8");
  Escape();
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{});
  EXPECT_EQ(Point(3).capacityFlow, 40.0);
  EXPECT_EQ(Point(3).capacityVelocity, 1.2);
  EXPECT_EQ(Point(3).actualFlow, 12.0);
  EXPECT_EQ(Point(3).actualVelocity, 0.8);
  EXPECT_EQ(list->GetItemText(row, PRUTOKY_COL_VELOCITY), "0.800");
  EXPECT_EQ(doc->m_undoFloor, 5);
  // The profile keeps them (no computation there) and shows them in the flow bands; A2's reach is
  // computed: 1 % through a 300 mm pipe of 1.5 mm roughness.
  EXPECT_EQ(BandTexts(7).back(), "40.0-1.20");
  EXPECT_EQ(BandTexts(8).back(), "12.0-0.80");
  EXPECT_NEAR(Point(2).capacityFlow, 97.94, 0.01);
  // Over capacity somewhere: the red label says so.
  ClickCell(RowOf("A2", PRUTOKY_COL_NAME), PRUTOKY_COL_FLOW);
  TypeAndEnter("120");
  Escape();
  EXPECT_TRUE(panel->WarningLabel()->isVisible());
  EXPECT_EQ(panel->WarningLabel()->text(), "Skutečný průtok je větší než kapacitní. ");
  panel->window()->grab().save(QString::fromStdString(testing_support::TestOutputFolder() + "/flows-panel.png"));
}

TEST_F(PointPanelsWindow, AMaterialAndAWallThicknessWithTheOutsideDiameter) {
  auto* panel = Open<CMaterialFormView>(ID_CHECK_MATERIAL, &CZelvarApp::m_pMaterialPanel);
  ASSERT_NE(panel, nullptr);
  // "popis D": the DN is the outside diameter.
  QComboBox* style = panel->Combo(IDC_MATERIAL_LABEL_STYLE);
  style->setFocus();
  QTest::keyClick(style, Qt::Key_Down);
  QApplication::processEvents();
  EXPECT_EQ(theApp.m_sewers[0].drawing.m_diameterLabelStyle, 1);
  const int row = RowOf("A2", MATERIAL_COL_NAME);
  ClickCell(row, MATERIAL_COL_DN);
  TypeAndEnter("330");
  TypeAndEnter("15");
  TypeAndEnter("PVC");
  Escape();
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{});
  EXPECT_EQ(Point(2).dn, 330);
  EXPECT_EQ(Point(2).pipeWall, 15);
  EXPECT_EQ(platform::FixedTextUtf8(Point(2).material), "PVC");
  EXPECT_EQ(doc->m_undoFloor, 4);
  // The pipe band labels it "D330"; the bore 0.300 carries what the worked example does.
  EXPECT_NE(std::find(BandTexts(4).begin(), BandTexts(4).end(), "D330-PVC-24.00"), BandTexts(4).end());
  EXPECT_NEAR(Point(2).capacityFlow, 97.94, 0.01);
  // Undone, the reach is a DN 300 pipe of no material again.
  Press(ID_BUTTON_ZPET);
  EXPECT_TRUE(platform::FixedTextUtf8(Point(2).material).empty());
  EXPECT_EQ(list->GetItemText(row, MATERIAL_COL_MATERIAL), "");
  panel->window()->grab().save(QString::fromStdString(testing_support::TestOutputFolder() + "/materials-panel.png"));
}

TEST_F(PointPanelsWindow, ABeddingChosenFromABeddingFile) {
  testing_support::TempFolder vostel;
  host.settings["Vostel/Cesta"] = vostel.path();
  testing_support::WriteFileBytes(vostel / "2-2-1.ul5",
                                  UnicodeTextBytes({"[typ]", "Plast v pískovém loži;", "[DN]", "250;300;400;", "[Ts]",
                                                    "10;12;15;", "[podsyp]", "0,1;0,1;0,1;", "[drenáž-polštář]",
                                                    "0,05;0,05;0,05;", "[deska]", "0;0;0;"}));
  auto* panel = Open<CUlozeniFormView>(ID_CHECK_ULOZENI, &CZelvarApp::m_pUlozeniPanel);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->Button(IDC_ULOZENI_PICK)->isEnabled());
  const int row = RowOf("A2", ULOZENI_COL_NAME);
  ClickCell(row, ULOZENI_COL_TYPE);
  ASSERT_TRUE(testing_support::WhenModalDialogShows<CUlozeniKubDlgWnd>(
      [&] { PressCellDialogButton(); },
      [&](CUlozeniKubDlgWnd* dlg) {
        EXPECT_EQ(dlg->FileCombo()->count(), 1);
        QTest::mouseClick(dlg->Radio(0, 1), Qt::LeftButton);  // "Plast"
        QTest::mouseClick(dlg->Radio(1, 1), Qt::LeftButton);  // the pipe in a sand surround
        QTest::mouseClick(dlg->Radio(2, 0), Qt::LeftButton);  // a plain bottom
        EXPECT_EQ(dlg->FileCombo()->currentText(), "2-2-1.ul5");
        QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
      }));
  QTest::keyClick(Keys(), Qt::Key_Return);
  QApplication::processEvents();
  Escape();
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{});
  EXPECT_EQ(platform::FixedTextUtf8(Point(2).text), "2-2-1.ul5");
  EXPECT_EQ(platform::FixedTextUtf8(Point(2).bedding), "Plast v pískovém loži");
  EXPECT_NEAR(Point(2).beddingThickness, 0.162, 1e-12);
  EXPECT_EQ(list->GetItemText(row, ULOZENI_COL_THICKNESS), "0.162");
  EXPECT_EQ(doc->m_undoFloor, 1);
  // The bedding band names it under the reach it belongs to.
  EXPECT_NE(std::find(BandTexts(6).begin(), BandTexts(6).end(), "Plast v pískovém loži"), BandTexts(6).end());
  panel->window()->grab().save(QString::fromStdString(testing_support::TestOutputFolder() + "/bedding-panel.png"));
}

TEST_F(PointPanelsWindow, TheRoutePanelsDetailOfATankRow) {
  Press(ID_CHECK_TRASA);
  auto* route = dynamic_cast<CTrasaFormView*>(theApp.m_pRoutePanel);
  ASSERT_NE(route, nullptr);
  QWidget* w = route->window();
  w->resize(1150, 420);
  w->show();
  QApplication::setActiveWindow(w);
  testing_support::SettlePanel(route);
  list = route->ListControl();
  ASSERT_GT(list->rowCount(), 0);
  ClickCell(RowOf("20.000", TRASA_COL_STATION), TRASA_COL_DETAIL);
  CNadrzDlgView* dlg = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<CNadrzDlgView*>(top); d && d->isVisible()) dlg = d;
  ASSERT_NE(dlg, nullptr);
  EXPECT_FALSE(dlg->isModal());
  QLineEdit* a = dlg->Edit(1066);
  QTest::mouseClick(a, Qt::LeftButton);
  QTest::keyClicks(a, "2,5");
  QTest::mouseClick(dlg->Button(1), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(Point(1).tankA, 2.5);
  EXPECT_EQ(doc->m_undoFloor, 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return route->Form().m_pointDialogs[KIND_TANK] == nullptr; }, testing_support::kEventWait));
}

TEST_F(PointPanelsWindow, AStretchChosenInTheRangeDialogAndARoughnessPreset) {
  auto* materials = Open<CMaterialFormView>(ID_CHECK_MATERIAL, &CZelvarApp::m_pMaterialPanel);
  ASSERT_NE(materials, nullptr);
  QComboBox* dn = materials->Combo(IDC_MATERIAL_DN);
  QTest::mouseClick(dn->lineEdit(), Qt::LeftButton);
  QTest::keyClicks(dn->lineEdit(), "400");
  ASSERT_TRUE(testing_support::WhenModalDialogShows<COdSachtyKSachteDlg>(
      [&] { QTest::mouseClick(materials->Button(IDC_MATERIAL_DN_RANGE), Qt::LeftButton); },
      [&](COdSachtyKSachteDlg* dlg) {
        ASSERT_EQ(dlg->FromCombo()->count(), 4);  // A1, N1, A2, A3
        EXPECT_FALSE(materials->window()->isVisible());
        // From the tank to A3: the reaches ending at A2 and A3.
        dlg->FromCombo()->setFocus();
        QTest::keyClick(dlg->FromCombo(), Qt::Key_Down);
        QTest::keyClick(dlg->FromCombo(), Qt::Key_Down);
        EXPECT_EQ(dlg->FromStation()->text(), "20.000");
        QTest::mouseClick(dlg->WholeSewerButton(), Qt::LeftButton);
        EXPECT_EQ(dlg->FromStation()->text(), "0.000");
        EXPECT_EQ(dlg->ToStation()->text(), "80.000");
        dlg->FromCombo()->setFocus();
        QTest::keyClick(dlg->FromCombo(), Qt::Key_Down);
        EXPECT_EQ(dlg->FromStation()->text(), "20.000");
        QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
      }));
  EXPECT_TRUE(materials->window()->isVisible());
  EXPECT_EQ(Point(1).dn, 0);
  EXPECT_EQ(Point(2).dn, 400);
  EXPECT_EQ(Point(3).dn, 400);
  EXPECT_EQ(doc->m_undoFloor, 1);

  auto* flows = Open<CPrutokyFormView>(ID_CHECK_PRUTOKY, &CZelvarApp::m_pPrutokyPanel);
  ASSERT_NE(flows, nullptr);
  ASSERT_TRUE(testing_support::WhenModalDialogShows<CDrsnostDlgWnd>(
      [&] { QTest::mouseClick(flows->Button(IDC_PRUTOKY_ROUGHNESS_PICK), Qt::LeftButton); },
      [&](CDrsnostDlgWnd* dlg) {
        QTest::mouseClick(dlg->PresetButton(1104), Qt::LeftButton);
      }));
  EXPECT_EQ(flows->Edit(IDC_PRUTOKY_ROUGHNESS)->text(), "0.500");
  QTest::mouseClick(flows->Button(IDC_PRUTOKY_ROUGHNESS_ALL), Qt::LeftButton);
  EXPECT_EQ(Point(3).roughness, 0.5);
  EXPECT_EQ(doc->m_undoFloor, 2);
}

TEST_F(PointPanelsWindow, TheTankDialogsSpinsAndMarks) {
  auto* panel = Open<CNadrzeFormView>(ID_CHECK_NADRZE, &CZelvarApp::m_pNadrzePanel);
  ASSERT_NE(panel, nullptr);
  ClickCell(0, NADRZE_COL_NAME);
  ASSERT_TRUE(testing_support::WhenModalDialogShows<CNadrzDlgView>(
      [&] { PressCellDialogButton(); },
      [&](CNadrzDlgView* dlg) {
        // The whole tank 1 mm up with its pipes: the levels move, the model follows at once.
        QTest::mouseClick(dlg->Spin(IDC_NADRZ_SPIN_TANK)->Up(), Qt::LeftButton);
        EXPECT_EQ(dlg->Edit(1068)->text(), "250.001");
        EXPECT_DOUBLE_EQ(Point(1).outflowLevel, 250.001);
        // The mark of the roof at the outflow end: a picture of the picker.
        EXPECT_TRUE(testing_support::WhenModalDialogShows<CVzDlgWnd>(
            [&] { QTest::mouseClick(dlg->Button(1067), Qt::LeftButton); },
            [&](CVzDlgWnd* picker) {
              EXPECT_TRUE(picker->PositionButton(8)->isChecked());
              EXPECT_EQ(picker->PositionButton(8)->text(), "Nekreslit\nznačku");
              QTest::mouseClick(picker->PositionButton(2), Qt::LeftButton);
            }));
        EXPECT_EQ(dlg->Edit(1059)->text(), "2");
        // A position the picker does not offer is refused with a message; the dialog stays
        // open on the field and nothing is stored.
        QTest::keyClick(dlg->Edit(1060), Qt::Key_A, Qt::ControlModifier);
        testing_support::TypeText(dlg->Edit(1060), "12");
        QTest::mouseClick(dlg->Button(1), Qt::LeftButton);
        EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Zadejte celé číslo od 0 do 8."});
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(dlg->focusWidget(), dlg->Edit(1060));
        EXPECT_EQ(Point(1).levelMarkPositions[0], 9);
        testing_support::TypeText(dlg->Edit(1060), "7");
        QTest::mouseClick(dlg->Button(1), Qt::LeftButton);
      }));
  EXPECT_EQ(Point(1).levelMarkPositions[0], 3);
  EXPECT_EQ(Point(1).levelMarkPositions[1], 8);
  EXPECT_EQ(doc->m_undoFloor, 1);
  // Cancel puts the tank back as it was.
  ClickCell(0, NADRZE_COL_NAME);
  ASSERT_TRUE(testing_support::WhenModalDialogShows<CNadrzDlgView>(
      [&] { PressCellDialogButton(); },
      [&](CNadrzDlgView* dlg) {
        QTest::mouseClick(dlg->Spin(IDC_NADRZ_SPIN_TANK)->Down(), Qt::LeftButton);
        EXPECT_DOUBLE_EQ(Point(1).outflowLevel, 250.0);
        QTest::keyClick(dlg, Qt::Key_Escape);
      }));
  EXPECT_DOUBLE_EQ(Point(1).outflowLevel, 250.001);
  EXPECT_EQ(doc->m_undoFloor, 1);
}

}  // namespace
