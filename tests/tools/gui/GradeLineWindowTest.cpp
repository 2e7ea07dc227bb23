// Grade lines designed in the running program, offscreen, with real key and mouse events: the
// bottoms of four manholes set one after another from a slope in per mille and in per cent, the
// last across two manholes whose levels the skip then clears (after its question, in one undo
// step); the minimum slope taken from the user's sets for the DN of the pipe; and a pipe laid at
// a constant depth under the terrain over a stretch chosen by its manholes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>

#include "app/CommandIds.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "app/gui/InPlaceEditors.h"
#include "panels/objects/gui/SachtyFormView.h"
#include "panels/objects/gui/TrasaFormView.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/Text.h"
#include "support/ModelFixtures.h"
#include "support/gui/ProgramWindowTest.h"
#include "support/gui/UserActions.h"
#include "tools/MinSklonPotrubi.h"
#include "tools/gui/DialogMspDlg.h"
#include "tools/gui/NiveletaEkvidistantouDlg.h"
#include "tools/gui/NiveletaSpademDlg.h"

namespace {

using fixtures::Manhole;
using fixtures::ReachManhole;
using fixtures::RoutePoint;
using Texts = std::vector<std::string>;

SKLADBA_MSP Set(const char* name, std::vector<std::pair<int, double>> rows) {
  SKLADBA_MSP set{};
  platform::SetFixedText(set.name, name);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    set.dn[i] = rows[i].first;
    set.slope[i] = rows[i].second;
  }
  return set;
}

class GradeLineWindow : public testing_support::ProgramWindowTest {
 protected:
  void SetUp() override {
    LinkProgramFiles({"typy_sachet.txt", "sachty.txt", "symbol_dp_uv.txt"});
    StartProgram(1200, 760);
    theApp.m_programParams.m_checkSharedManholes = 0;
    theApp.m_programParams.m_slopeUnit = 0;
    // S1 at 0 with its bottom at 250.000; S2 at 20, S3 at 50, S4 at 80 without levels. The reaches
    // that end at S2, S3 and S4 are DN 300, 250 and 400.
    auto sewer = fixtures::Sewer("Hlavní");
    *sewer.points = {ReachManhole("S1", 0, 250.0, 0, 300, 0, 0, ""), ReachManhole("S2", 20, 0, 0, 300, 0, 0, ""),
                     ReachManhole("S3", 50, 0, 0, 250, 0, 0, ""), ReachManhole("S4", 80, 0, 0, 400, 0, 0, "")};
    *sewer.route = {RoutePoint(0, 252.0), RoutePoint(20, 252.5), RoutePoint(50, 253.0), RoutePoint(80, 252.0)};
    sewer.selected = 1;
    UseModel({sewer});
  }

  SKLADBA_SACHTA& Point(int i) { return theApp.m_sewers.at(0).points->at(static_cast<std::size_t>(i)); }
  int Steps() const { return doc->m_undoFloor; }

  // The "..." of the outflow cell of manhole row `row`; `act` works the grade dialog it opens.
  void LevelBySlope(int row, const std::function<void(CNiveletaSpademDlg*)>& act) {
    bool seen = false;
    testing_support::WhenModalShows<CNiveletaSpademDlg>(frame, [&](CNiveletaSpademDlg* dlg) {
      seen = true;
      act(dlg);
      // A dialog a failed check left open is cancelled.
      if (dlg->isVisible()) dlg->reject();
    });
    ClickCell(row, SACHTY_COL_OUTFLOW);
    auto* dots = dynamic_cast<CSpecAtPlace*>(ShownEditor());
    ASSERT_NE(dots, nullptr);
    QTest::mouseClick(dots->Button(), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(seen);
    // The level the dialog gave stands in the cell: Enter writes it.
    QTest::keyClick(Keys(), Qt::Key_Return);
    QApplication::processEvents();
    testing_support::EscapeShownEditor();
  }
  // A click on a radio's circle.
  static void ClickRadio(QRadioButton* radio) {
    QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(6, radio->height() / 2));
  }
  void TypeSlope(CNiveletaSpademDlg* dlg, const char* slope) {
    QTest::mouseClick(dlg->SlopeEdit(), Qt::LeftButton);
    QTest::keyClick(dlg->SlopeEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(dlg->SlopeEdit(), QString::fromUtf8(slope));
  }
  // Presses a minimum-slope button of the grade dialog; `act` works the sets it opens. False when
  // they did not open.
  bool WithSets(CNiveletaSpademDlg* dlg, QPushButton* button, const std::function<void(CDialogMspDlg*)>& act) {
    bool shown = false;
    testing_support::WhenModalShows<CDialogMspDlg>(dlg, [&](CDialogMspDlg* sets) {
      shown = true;
      act(sets);
      if (sets->isVisible()) sets->reject();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    return shown;
  }
  void OpenManholes() { ASSERT_NE(OpenFilled<CSachtyFormView>(ID_CHECK_SACHTY, &CZelvarApp::m_pSachtyPanel), nullptr); }
};

TEST_F(GradeLineWindow, FourManholesBySlopeWithASkipUndoneInOneStep) {
  OpenManholes();
  ASSERT_EQ(list->rowCount(), 4);
  const int start = Steps();
  // S2: 5 per mille up from S1.
  LevelBySlope(1, [&](CNiveletaSpademDlg* dlg) {
    EXPECT_EQ(dlg->LeftNameEdit()->text(), "S1");
    EXPECT_FALSE(dlg->FromRightButton()->isEnabled());
    EXPECT_FALSE(dlg->MinSlopeRightButton()->isEnabled());
    ClickRadio(dlg->UnitRadio(1));
    TypeSlope(dlg, "5");
    QTest::mouseClick(dlg->FromLeftButton(), Qt::LeftButton);
    EXPECT_EQ(dlg->ResultEdit()->text(), "250.100");
    QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
  });
  EXPECT_EQ(Point(1).outflowLevel, 250.1);
  // S3: 0,4 per cent up from S2; the unit is the one used last until it is changed.
  LevelBySlope(2, [&](CNiveletaSpademDlg* dlg) {
    EXPECT_TRUE(dlg->UnitRadio(1)->isChecked());
    ClickRadio(dlg->UnitRadio(0));
    TypeSlope(dlg, "0,4");
    QTest::mouseClick(dlg->FromLeftButton(), Qt::LeftButton);
    EXPECT_EQ(dlg->ResultEdit()->text(), "250.220");
    QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
  });
  EXPECT_EQ(Point(2).outflowLevel, 250.22);
  EXPECT_EQ(Steps(), start + 2);
  // S4: 0,6 per cent from S1, past S3 and S2 with "<<"; OK asks before it clears their levels.
  bool stayedOpen = false;
  LevelBySlope(3, [&](CNiveletaSpademDlg* dlg) {
    EXPECT_EQ(dlg->LeftNameEdit()->text(), "S3");
    TypeSlope(dlg, "0,6");
    QTest::mouseClick(dlg->SkipLeftButton(), Qt::LeftButton);
    EXPECT_EQ(dlg->LeftNameEdit()->text(), "S2");
    QTest::mouseClick(dlg->SkipLeftButton(), Qt::LeftButton);
    EXPECT_EQ(dlg->LeftNameEdit()->text(), "S1");
    EXPECT_EQ(dlg->ResultEdit()->text(), "250.480");
    // Cancel to the question: the dialog stays, nothing is cleared.
    host.answers.push_back(platform::IDCANCEL);
    QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
    stayedOpen = dlg->isVisible();
    EXPECT_EQ(Point(1).outflowLevel, 250.1);
    host.answers.push_back(platform::IDOK);
    QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
  });
  EXPECT_TRUE(stayedOpen);
  ASSERT_EQ(host.messages.size(), 2u);
  for (const auto& m : host.messages) {
    EXPECT_EQ(m.text, "Dojde ke smazání odtoku a vtoku na těchto šachtách:\nS2, S3, ");
    EXPECT_EQ(m.caption, "Varování");
  }
  EXPECT_EQ(Point(3).outflowLevel, 250.48);
  EXPECT_EQ(Point(1).outflowLevel, 0.0);
  EXPECT_EQ(Point(2).outflowLevel, 0.0);
  // The clearing is one step, the level written into the cell another.
  EXPECT_EQ(Steps(), start + 4);
  Press(ID_BUTTON_ZPET);
  EXPECT_EQ(Point(3).outflowLevel, 0.0);
  EXPECT_EQ(Point(1).outflowLevel, 0.0);
  Press(ID_BUTTON_ZPET);
  EXPECT_EQ(Point(1).outflowLevel, 250.1);
  EXPECT_EQ(Point(2).outflowLevel, 250.22);
  EXPECT_EQ(list->GetItemText(2, SACHTY_COL_OUTFLOW), "250.220");
}

TEST_F(GradeLineWindow, MinimumSlopeForTheDnOfThePipe) {
  // The user's sets; the program folder has none.
  const std::string userFile = userData / kMinSlopeFileName;
  testing_support::WriteFileBytes(userFile,
                                  WriteMinSlopeFile(0, {Set("Kamenina", {{150, 10.0}, {200, 5.0}, {300, 3.5}, {400, 2.5}})}));
  // S4 has its bottom: S3 has a reference on either side.
  Point(3).outflowLevel = 249.9;
  OpenManholes();
  LevelBySlope(2, [&](CNiveletaSpademDlg* dlg) {
    // Left of S3 lies the DN 250 pipe: the row of DN 200 is marked, and its pick gives 5 per mille
    // as 0,5 per cent.
    // The reference's level is shown whole.
    QLineEdit* level = dlg->LeftLevelEdit();
    EXPECT_EQ(level->text(), "250.000");
    EXPECT_GT(level->width(), level->fontMetrics().horizontalAdvance(level->text()));
    ASSERT_TRUE(WithSets(dlg, dlg->MinSlopeLeftButton(), [&](CDialogMspDlg* sets) {
      EXPECT_EQ(sets->SetList()->count(), 1);
      EXPECT_EQ(sets->NameEdit()->text(), "Kamenina");
      for (int row = 0; row < CDialogMsp::kRows; ++row)
        EXPECT_EQ(sets->PickButton(row)->text(), row == 1 ? QString::fromUtf8("►") : QString()) << row;
      EXPECT_EQ(sets->SlopeEdit(1)->text(), "5.00");
      QTest::mouseClick(sets->PickButton(1), Qt::LeftButton);
    }));
    EXPECT_EQ(dlg->SlopeEdit()->text(), "0.500");
    EXPECT_EQ(dlg->ResultEdit()->text(), "");
    // Right of S3 the DN 400 pipe: a new set typed in and added, and its DN 400 row picked, in
    // per mille.
    ClickRadio(dlg->UnitRadio(1));
    ASSERT_TRUE(WithSets(dlg, dlg->MinSlopeRightButton(), [&](CDialogMspDlg* sets) {
      EXPECT_EQ(sets->PickButton(3)->text(), QString::fromUtf8("►"));
      QTest::mouseClick(sets->NewButton(), Qt::LeftButton);
      EXPECT_EQ(sets->DnEdit(0)->text(), "");
      TypeInto(sets->NameEdit(), "PVC hladké");
      TypeInto(sets->DnEdit(0), "300");
      TypeInto(sets->SlopeEdit(0), "3");
      TypeInto(sets->DnEdit(1), "4x00");  // the DN takes digits only
      TypeInto(sets->SlopeEdit(1), "2,25");
      QTest::mouseClick(sets->AddButton(), Qt::LeftButton);
      EXPECT_EQ(sets->SetList()->count(), 2);
      EXPECT_EQ(sets->SetList()->currentItem()->text(), QString::fromUtf8("PVC hladké"));
      EXPECT_EQ(sets->DnEdit(1)->text(), "400");
      EXPECT_EQ(sets->PickButton(1)->text(), QString::fromUtf8("►"));
      EXPECT_EQ(sets->PickButton(0)->text(), "");
      QTest::mouseClick(sets->PickButton(1), Qt::LeftButton);
    }));
    EXPECT_EQ(dlg->SlopeEdit()->text(), "2.25");
    QTest::mouseClick(dlg->FromLeftButton(), Qt::LeftButton);
    // 250.000 + 2.25 / 1000 * 50
    EXPECT_EQ(dlg->ResultEdit()->text(), "250.113");
    QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
  });
  EXPECT_EQ(Point(2).outflowLevel, 250.113);
  // The new set is the user's, the program folder holds nothing of it; the next opening starts
  // on it.
  uint32_t header = 0;
  std::vector<SKLADBA_MSP> sets;
  std::string reason;
  ASSERT_TRUE(ReadMinSlopeFile(testing_support::ReadFileBytes(userFile), header, sets, reason)) << reason;
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(platform::FixedTextUtf8(sets[1].name), "PVC hladké");
  EXPECT_EQ(sets[1].dn[1], 400);
  EXPECT_EQ(sets[1].slope[1], 2.25);
  EXPECT_FALSE(platform::FileExists(folder / kMinSlopeFileName));
  EXPECT_EQ(theApp.m_windowState.m_minSlopeSet, 1);
  EXPECT_TRUE(host.messages.empty()) << host.messages.front().text;
}

TEST_F(GradeLineWindow, PipeAtAConstantDepthUnderTheTerrain) {
  Press(ID_CHECK_TRASA);
  auto* panel = dynamic_cast<CTrasaFormView*>(theApp.m_pRoutePanel);
  ASSERT_NE(panel, nullptr);
  panel->window()->resize(1150, 420);
  testing_support::Activate(panel->window());
  testing_support::SettlePanel(panel);
  const int start = Steps();
  ASSERT_TRUE(testing_support::WhenModalDialogShows<CNiveletaEkvidistantouDlg>(
      [&] { QTest::mouseClick(panel->Button(IDC_TRASA_GRADE_LINE), Qt::LeftButton); },
      [&](CNiveletaEkvidistantouDlg* dlg) {
        EXPECT_FALSE(panel->window()->isVisible());
        EXPECT_EQ(dlg->FromEdit()->text(), "0.000");
        EXPECT_EQ(dlg->ToEdit()->text(), "80.000");
        // The stretch from S2 to S3, chosen with the keys in the closed lists.
        ASSERT_EQ(dlg->FromCombo()->count(), 4);
        dlg->FromCombo()->setFocus();
        QTest::keyClick(dlg->FromCombo(), Qt::Key_Down);
        QTest::keyClick(dlg->FromCombo(), Qt::Key_Down);
        EXPECT_EQ(dlg->FromCombo()->currentText(), "S2");
        EXPECT_EQ(dlg->FromEdit()->text(), "20.000");
        dlg->ToCombo()->setFocus();
        for (int i = 0; i < 3; ++i) QTest::keyClick(dlg->ToCombo(), Qt::Key_Down);
        EXPECT_EQ(dlg->ToEdit()->text(), "50.000");
        TypeInto(dlg->DepthEdit(), "1,5");
        ClickRadio(dlg->DepthLineRadio(0));
        ClickRadio(dlg->TargetLineRadio(1));
        EXPECT_TRUE(dlg->TargetLineRadio(1)->isChecked());
        QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
      }));
  QApplication::processEvents();
  EXPECT_TRUE(panel->window()->isVisible());
  const auto& route = *theApp.m_sewers.at(0).route;
  ASSERT_EQ(route.size(), 4u);
  // UT 1.5 m under the terrain at 20 and 50; the ends of the sewer lie outside and keep theirs,
  // and no section mark is set.
  EXPECT_EQ(route[0].ut, 0.0);
  EXPECT_NEAR(route[1].ut, 251.0, 1e-9);
  EXPECT_NEAR(route[2].ut, 251.5, 1e-9);
  EXPECT_EQ(route[3].ut, 0.0);
  for (const auto& r : route) {
    EXPECT_EQ(r.utMark, 0);
    EXPECT_EQ(r.htu, 0.0);
  }
  EXPECT_EQ(Steps(), start + 1);
}

}  // namespace
