// The profile view's window, offscreen: its picture of the fixture profile (left in the test
// output folder for people to look at), its timers, its status pane and its dialog.
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "../FixtureProfile.h"
#include "profile/gui/DwgVseDialog.h"
#include "profile/gui/ProfileViewWidget.h"

using namespace profile_test;

class ProfileViewWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetApp(); }
  void TearDown() override { ResetApp(); }
  testing_support::ScriptedHost host;
};

TEST_F(ProfileViewWidgetTest, ShowsTheFixtureProfileAndLeavesAScreenshot) {
  BuildExtendedFixtureProfile();
  theApp.m_programParams.m_background = 0;
  ProfileViewWidget widget;
  widget.resize(1400, 760);
  widget.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
  widget.OnInitialUpdate();
  const QImage sheet = widget.RenderSheet();
  ASSERT_FALSE(sheet.isNull());
  EXPECT_TRUE(sheet.save(QString::fromStdString(testing_support::TestOutputFolder() + "/profile-fixture.png")));
  // Something is drawn: the sheet is not just its white background.
  int drawn = 0;
  for (int y = 0; y < sheet.height(); y += 2)
    for (int x = 0; x < sheet.width(); x += 2) drawn += sheet.pixel(x, y) != qRgb(255, 255, 255);
  EXPECT_GT(drawn, 1000);
  // The viewport as the user sees it.
  const QImage shown = widget.viewport()->grab().toImage();
  EXPECT_TRUE(shown.save(QString::fromStdString(testing_support::TestOutputFolder() + "/profile-fixture-window.png")));
}

TEST_F(ProfileViewWidgetTest, TheFirstUpdateStartsTheViewsTimers) {
  BuildFixtureProfile();
  ProfileViewWidget widget;
  widget.resize(800, 500);
  widget.OnInitialUpdate();
  struct Expected {
    int id, interval;
    bool once;
  } timers[] = {{0, 60000, false}, {1, 20, true}, {2, 1000, false}, {3, 200, true}, {5, 200, false},
                {7, 500, true},    {8, 100, true}, {9, 200, true}};
  for (const auto& t : timers) {
    EXPECT_TRUE(widget.IsTimerActive(t.id)) << t.id;
    EXPECT_EQ(widget.TimerInterval(t.id), t.interval) << t.id;
    EXPECT_EQ(widget.IsTimerSingleShot(t.id), t.once) << t.id;
  }
  EXPECT_EQ(theApp.m_pView, &widget.view());
  // A one-shot timer stops when it has done its work; a repeating one goes on.
  widget.FireTimer(1);
  EXPECT_FALSE(widget.IsTimerActive(1));
  widget.FireTimer(5);
  EXPECT_TRUE(widget.IsTimerActive(5));
}

TEST_F(ProfileViewWidgetTest, TitleTimerKeepsOneSewerSuffix) {
  BuildFixtureProfile();
  QWidget window;
  window.setWindowTitle("Bez názvu - zelvar");
  QLabel pane;
  ProfileStatusPane status(&pane, &window);
  ProfileViewWidget widget(&window);
  widget.SetFrameServices(&status);
  widget.OnInitialUpdate();
  widget.FireTimer(5);
  widget.FireTimer(5);
  EXPECT_EQ(window.windowTitle().toStdString(), "Bez názvu - zelvar (Stoka: Stoka A)");
  AddSewer("Druhá");
  widget.FireTimer(5);
  EXPECT_EQ(window.windowTitle().toStdString(), "Bez názvu - zelvar (Stoka: Druhá)");
}

TEST_F(ProfileViewWidgetTest, AWarningStaysRedForItsHoldWithoutFreezingTheWindow) {
  QWidget window;
  QLabel pane;
  ProfileStatusPane status(&pane, &window);
  status.ShowStatusWarning(" VAROVÁNÍ : Úsek stoky je v protispádu. ");
  EXPECT_TRUE(status.IsWarningShown());
  EXPECT_EQ(pane.palette().color(QPalette::Window), QColor(255, 0, 0));
  EXPECT_TRUE(status.IsHolding());
  // A "Připraven" within the hold waits for it; the call itself returns at once.
  status.ShowStatusReady("Připraven");
  EXPECT_TRUE(status.IsWarningShown());
  EXPECT_EQ(pane.text().toStdString(), " VAROVÁNÍ : Úsek stoky je v protispádu. ");
  status.EndHold();
  EXPECT_FALSE(status.IsWarningShown());
  EXPECT_EQ(pane.text().toStdString(), "Připraven");
  EXPECT_NE(pane.palette().color(QPalette::Window), QColor(255, 0, 0));
}

TEST_F(ProfileViewWidgetTest, ZoomCommandsKeepTheScrollPosition) {
  BuildFixtureProfile();
  ProfileViewWidget widget;
  widget.resize(600, 400);
  widget.show();
  widget.OnInitialUpdate();
  widget.OnViewLupa4();
  widget.ScrollTo(300, 200);
  int x = 0, y = 0;
  widget.GetScrollPosition(x, y);
  ASSERT_EQ(x, 300);
  widget.OnViewLupa2();
  widget.GetScrollPosition(x, y);
  EXPECT_EQ(x, 300);
  EXPECT_EQ(theApp.m_zoom, 2.0);
}

TEST_F(ProfileViewWidgetTest, DialogOfSeveralSewers) {
  AddSewer("S10").route->push_back(Route(0, 250));
  AddSewer("S2").route->push_back(Route(0, 250));
  AddSewer("Bez trasy");
  CDwgVse data("/v/*.dwg", 0, "20", false, {{0, 1, 0}, {1, 0, 0}, {2, 1, 0}});
  DwgVseDialog dialog(data);
  // Only sewers with a route, in their natural order, each with its own tick.
  ASSERT_EQ(dialog.sewerList()->count(), 2);
  EXPECT_EQ(dialog.sewerList()->item(0)->text().toStdString(), "S2");
  EXPECT_EQ(dialog.sewerList()->item(0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(dialog.sewerList()->item(1)->checkState(), Qt::Checked);
  EXPECT_FALSE(dialog.okButton()->isEnabled());
  dialog.pathEdit()->clear();
  QTest::keyClicks(dialog.pathEdit(), "/v/vse.dwg");
  EXPECT_TRUE(dialog.okButton()->isEnabled());
  dialog.sewerList()->item(0)->setCheckState(Qt::Checked);
  dialog.sewerList()->item(1)->setCheckState(Qt::Unchecked);
  dialog.oneFileButton()->setChecked(true);
  dialog.legendCheck()->setChecked(true);
  dialog.gapEdit()->setText("35");
  QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(data.m_path, "/v/vse.dwg");
  EXPECT_EQ(data.m_mode, 1);
  EXPECT_EQ(data.m_gapText, "35");
  EXPECT_TRUE(data.m_legendEach);
  ASSERT_EQ(data.m_choice.size(), 2u);
  EXPECT_EQ(data.m_choice[0].sewer, 1);
  EXPECT_EQ(data.m_choice[0].selected, 1);
  EXPECT_EQ(data.m_choice[1].sewer, 0);
  EXPECT_EQ(data.m_choice[1].selected, 0);
}

// The view in the main window's client area: the ribbon's commands reach it first, its status
// pane is the window's first one.
#include "app/CommandIds.h"
#include "app/gui/MainFrame.h"

TEST_F(ProfileViewWidgetTest, InTheMainWindow) {
  BuildFixtureProfile();
  {
    CMainFrame frame;
    auto* widget = new ProfileViewWidget;
    frame.SetView(widget);
    ProfileStatusPane pane(frame.StatusPane(0), &frame);
    widget->SetFrameServices(&pane);
    frame.show();
    widget->OnInitialUpdate();
    EXPECT_EQ(frame.View(), widget);
    frame.RunCommand(ID_VIEW_LUPA_2);
    EXPECT_EQ(theApp.m_zoom, 2.0);
    EXPECT_TRUE(frame.QueryCommand(ID_CHECK_KLAVESNICE_CZ).checked);
    EXPECT_FALSE(frame.QueryCommand(ID_DWG).enabled);  // no drawing library in this test
    // The combo lists the sewer; the status pane shows the view's status.
    widget->FireTimer(7);
    EXPECT_EQ(frame.StatusPane(0)->text().toStdString(), "Připraven");
    frame.close();
  }
  theApp.m_pMainRibbon = nullptr;
}
