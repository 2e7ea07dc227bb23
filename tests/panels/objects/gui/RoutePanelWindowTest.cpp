// The route panel in the running program, offscreen: opened by "Trasa" in the ribbon, a short
// sewer typed in as a user types it (stations and terrain in the entry row and in the cells, a
// manhole, UT one metre twenty below the terrain with its section marks), then the model, the
// undo steps and the profile the view rebuilt from it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "app/CommandIds.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "app/gui/InPlaceEditors.h"
#include "app/gui/ListCtrl.h"
#include "app/gui/MainFrame.h"
#include "app/gui/Program.h"
#include "tools/gui/NiveletaEkvidistantouDlg.h"
#include "panels/objects/gui/TrasaFormView.h"
#include "platform/Text.h"
#include "platform/gui/QtHost.h"
#include "platform/gui/Ribbon.h"
#include "profile/ProfileView.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHost.h"
#include "support/gui/ProgramWindowTest.h"
#include "support/gui/UserActions.h"

namespace {

using Texts = std::vector<std::string>;

class RoutePanelWindow : public testing_support::ProgramWindowTest {
 protected:

  // Opens the panel and waits for its first fill.
  void OpenPanel() {
    Press(ID_CHECK_TRASA);
    panel = dynamic_cast<CTrasaFormView*>(theApp.m_pRoutePanel);
    ASSERT_NE(panel, nullptr);
    QWidget* w = panel->window();
    w->resize(1150, 420);
    w->show();
    w->raise();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    testing_support::SettlePanel(panel);
    list = panel->ListControl();
    ASSERT_GT(list->rowCount(), 0);
  }

  int RowOf(const char* station) const { return ProgramWindowTest::RowOf(station, TRASA_COL_STATION); }
  // Types into a cell's edit box and presses Enter.
  void TypeIntoCell(const char* station, int column, const char* text) {
    ClickCell(RowOf(station), column);
    auto* edit = dynamic_cast<CEditAtPlace*>(ShownEditor());
    ASSERT_NE(edit, nullptr) << station << "/" << column;
    QTest::keyClicks(Keys(), QString::fromUtf8(text));
    QTest::keyClick(Keys(), Qt::Key_Return);
    QApplication::processEvents();
  }
  void Escape() { testing_support::EscapeShownEditor(); }
  // The entry row above the list, filled as the user fills it, then "přidat".
  void EntryRow(const char* name, const char* station, const char* t) {
    if (*name) {
      QTest::mouseClick(panel->Edit(IDC_TRASA_NAME), Qt::LeftButton);
      QTest::keyClicks(panel->Edit(IDC_TRASA_NAME), QString::fromUtf8(name));
    }
    QTest::mouseClick(panel->Edit(IDC_TRASA_STATION), Qt::LeftButton);
    QTest::keyClicks(panel->Edit(IDC_TRASA_STATION), QString::fromUtf8(station));
    QTest::mouseClick(panel->Edit(IDC_TRASA_T), Qt::LeftButton);
    QTest::keyClicks(panel->Edit(IDC_TRASA_T), QString::fromUtf8(t));
    QTest::mouseClick(panel->Button(IDC_TRASA_ADD), Qt::LeftButton);
    QApplication::processEvents();
  }

  SKLADBA_STOKY_SCHEMA& Sewer() { return theApp.m_sewers.at(0); }
  CZelvarView& View() { return *theApp.m_pProfileView; }

  CTrasaFormView* panel = nullptr;
};

// The levels of a drawn line as (station, level) changes per segment, from the segments' paper
// coordinates and the view's scales.
struct Step {
  double from, to, rise;
};
std::vector<Step> Steps(const CZelvarView& view, const CArray<SKLADBA_USECKY>& line, double firstStation) {
  std::vector<Step> out;
  if (line.empty()) return out;
  const double x0 = line.front().x1;
  for (const auto& s : line)
    out.push_back({firstStation + (s.x1 - x0) / view.m_kx, firstStation + (s.x2 - x0) / view.m_kx,
                   (s.y2 - s.y1) / view.m_ky});
  return out;
}
// The level of a polyline given by its points at a station.
double LevelAt(const std::vector<std::pair<double, double>>& points, double s) {
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    if (s >= points[i].first - 1e-6 && s <= points[i + 1].first + 1e-6)
      return points[i].second +
             (points[i + 1].second - points[i].second) * (s - points[i].first) / (points[i + 1].first - points[i].first);
  return NAN;
}
// Every segment rises as the line through the points does, and together they span it.
void ExpectLine(const CZelvarView& view, const CArray<SKLADBA_USECKY>& line,
                const std::vector<std::pair<double, double>>& points) {
  const auto steps = Steps(view, line, points.front().first);
  ASSERT_FALSE(steps.empty());
  EXPECT_NEAR(steps.front().from, points.front().first, 1e-6);
  EXPECT_NEAR(steps.back().to, points.back().first, 1e-6);
  for (const auto& s : steps) {
    SCOPED_TRACE(testing::Message() << s.from << " - " << s.to);
    EXPECT_NEAR(s.rise, LevelAt(points, s.to) - LevelAt(points, s.from), 1e-6);
  }
}

TEST_F(RoutePanelWindow, ASewerTypedInAsAUserDoes) {
  OpenPanel();
  EXPECT_EQ(panel->window()->windowTitle(), "Trasa (stoka ?)");
  // A new project: two manholes "?" at 0 and 10.
  ASSERT_EQ(list->rowCount(), 2);
  EXPECT_EQ(list->GetItemText(0, TRASA_COL_NAME), "?");
  EXPECT_EQ(list->GetItemText(1, TRASA_COL_STATION), "10.000");
  doc->m_undoFloor = 0;  // count the steps from here
  doc->m_undoCount = 0;

  // 1. The terrain at the first manhole, in its cell.
  TypeIntoCell("0.000", TRASA_COL_T, "250");
  Escape();
  // 2. A route point at 20 and 3. a manhole "S3" at 30 from the entry row; the name makes it a
  // manhole.
  EntryRow("", "20", "251,5");
  EntryRow("S3", "30", "253");
  EXPECT_EQ(panel->Combo(IDC_TRASA_KIND)->currentIndex(), 3);
  EXPECT_EQ(panel->Edit(IDC_TRASA_STATION)->text(), "");
  // 4. The terrain at the second manhole.
  TypeIntoCell("10.000", TRASA_COL_T, "250,8");
  Escape();
  // 5., 6. UT 1.2 m below the terrain with the mark of its start: Enter moves on to the mark.
  TypeIntoCell("0.000", TRASA_COL_UT, "-1,2");
  PickInShownList("Z");
  Escape();
  // 7., 8. The same at the end of the section, 9. and at 20.
  TypeIntoCell("30.000", TRASA_COL_UT, "-1,2");
  PickInShownList("K");
  Escape();
  TypeIntoCell("20.000", TRASA_COL_UT, "-1,2");
  Escape();
  EXPECT_TRUE(host.messages.empty()) << host.messages.front().text;

  // The model.
  const auto& route = *Sewer().route;
  ASSERT_EQ(route.size(), 4u);
  const double stations[] = {0.0, 10.0, 20.0, 30.0}, terrain[] = {250.0, 250.8, 251.5, 253.0};
  const double ut[] = {248.8, 0.0, 250.3, 251.8};
  const char16_t utMarks[] = {u'Z', 0, 0, u'K'};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(stations[i]);
    EXPECT_EQ(route[i].station, stations[i]);
    EXPECT_NEAR(route[i].terrain, terrain[i], 1e-9);
    EXPECT_NEAR(route[i].ut, ut[i], 1e-9);
    EXPECT_EQ(route[i].utMark, utMarks[i]);
  }
  const auto& points = *Sewer().points;
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(fixtures::NameOf(points[2]), "S3");
  EXPECT_EQ(points[2].kind, KIND_MANHOLE);
  EXPECT_EQ(points[2].station, 30.0);
  EXPECT_EQ(points[2].diameter, 1000);
  // The list shows it.
  EXPECT_EQ(list->rowCount(), 4);
  EXPECT_EQ(list->GetItemText(RowOf("30.000"), TRASA_COL_DISTANCE), "20.000");
  EXPECT_EQ(list->GetItemText(RowOf("20.000"), TRASA_COL_UT), "250.300");
  EXPECT_EQ(list->GetItemText(RowOf("0.000"), TRASA_COL_UT_MARK), "Z");

  // For people to look at: the panel and the main window with the profile.
  panel->window()->grab().save(QString::fromStdString(testing_support::TestOutputFolder() + "/route-panel.png"));
  frame->grab().save(QString::fromStdString(testing_support::TestOutputFolder() + "/route-panel-profile.png"));

  // Every edit took one undo step.
  EXPECT_EQ(doc->m_undoFloor, 9);
  EXPECT_TRUE(doc->IsModified());

  // The profile the view rebuilt: the terrain from 0 to 30 and UT within its section.
  CZelvarView& view = View();
  ExpectLine(view, view.m_terrainLine, {{0.0, 250.0}, {10.0, 250.8}, {20.0, 251.5}, {30.0, 253.0}});
  ExpectLine(view, view.m_utLine, {{0.0, 248.8}, {20.0, 250.3}, {30.0, 251.8}});
  ASSERT_EQ(theApp.m_utSegments.size(), 1u);
  EXPECT_EQ(theApp.m_utSegments[0].start, 0.0);
  EXPECT_EQ(theApp.m_utSegments[0].end, 30.0);
  EXPECT_TRUE(view.m_htuLine.empty());
  std::vector<double> labelled;
  for (const auto& label : view.m_stationLabels) labelled.push_back(label.station);
  for (double s : {10.0, 20.0, 30.0}) EXPECT_NE(std::find(labelled.begin(), labelled.end(), s), labelled.end()) << s;

  // Undo step by step: the last UT goes first, and nine steps back the project is new again.
  Press(ID_BUTTON_ZPET);
  EXPECT_EQ((*Sewer().route)[2].ut, 0.0);
  EXPECT_EQ(list->GetItemText(RowOf("20.000"), TRASA_COL_UT), "");
  for (int i = 1; i < 9; ++i) {
    Press(ID_BUTTON_ZPET);
  }
  EXPECT_TRUE(Sewer().route->empty());
  EXPECT_EQ(Sewer().points->size(), 2u);
  EXPECT_EQ(list->rowCount(), 2);
  EXPECT_TRUE(view.m_terrainLine.empty());
  for (int i = 0; i < 9; ++i) Press(ID_BUTTON_VPRED);
  EXPECT_EQ(Sewer().route->size(), 4u);
  EXPECT_NEAR((*Sewer().route)[2].ut, 250.3, 1e-9);
  ExpectLine(view, view.m_utLine, {{0.0, 248.8}, {20.0, 250.3}, {30.0, 251.8}});
}

TEST_F(RoutePanelWindow, FollowsTheViewAndSendsItToARow) {
  OpenPanel();
  EntryRow("", "20", "251");
  EntryRow("", "40", "252");
  // The view asks for the row of a station it was clicked at.
  theApp.m_selectStation = 20.004;
  platform::SendMessage(panel, UWM_SELECT_STATION_ROW);
  EXPECT_EQ(list->m_currentRow, RowOf("20.000"));
  // The eye of a row sends the view there.
  ClickCell(RowOf("40.000"), TRASA_COL_EYE);
  EXPECT_EQ(theApp.m_showStation, 40.0);
  // The search moves the list and the view as it is typed.
  QTest::mouseClick(panel->Edit(IDC_TRASA_SEARCH), Qt::LeftButton);
  QTest::keyClicks(panel->Edit(IDC_TRASA_SEARCH), "19");
  EXPECT_EQ(list->m_currentRow, RowOf("20.000"));
  EXPECT_EQ(theApp.m_showStation, 20.0);
  EXPECT_EQ(QApplication::focusWidget(), panel->Edit(IDC_TRASA_SEARCH));
}

TEST_F(RoutePanelWindow, GradeLineAtConstantDepth) {
  OpenPanel();
  EntryRow("", "5", "251");
  TypeIntoCell("0.000", TRASA_COL_T, "250");
  Escape();
  TypeIntoCell("10.000", TRASA_COL_T, "252");
  Escape();
  // The dialog is filled and confirmed as the user does it.
  ASSERT_TRUE(testing_support::WhenModalDialogShows<CNiveletaEkvidistantouDlg>(
      [&] { QTest::mouseClick(panel->Button(IDC_TRASA_GRADE_LINE), Qt::LeftButton); },
      [&](CNiveletaEkvidistantouDlg* dlg) {
        EXPECT_EQ(dlg->FromEdit()->text(), "0.000");
        EXPECT_EQ(dlg->ToEdit()->text(), "10.000");
        dlg->DepthEdit()->setText("0,8");
        dlg->DepthLineRadio(0)->setChecked(true);
        dlg->TargetLineRadio(0)->setChecked(true);
        QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
      }));
  QApplication::processEvents();
  EXPECT_TRUE(panel->window()->isVisible());
  const auto& route = *Sewer().route;
  ASSERT_EQ(route.size(), 3u);
  EXPECT_NEAR(route[0].htu, 249.2, 1e-9);
  EXPECT_NEAR(route[1].htu, 250.2, 1e-9);
  EXPECT_NEAR(route[2].htu, 251.2, 1e-9);
  EXPECT_EQ(route[0].htuMark, u'Z');
  EXPECT_EQ(route[2].htuMark, u'K');
  ExpectLine(View(), View().m_htuLine, {{0.0, 249.2}, {5.0, 250.2}, {10.0, 251.2}});
}

TEST_F(RoutePanelWindow, ModeRadiosAndStateOutliveThePanel) {
  OpenPanel();
  QTest::mouseClick(panel->ModeRadio(PANEL_MOVE_BY_COLUMNS), Qt::LeftButton);
  panel->Combo(IDC_TRASA_UT_REFERENCE)->setCurrentIndex(1);
  QTest::mouseClick(panel->Button(IDC_TRASA_EYE), Qt::LeftButton);
  EXPECT_EQ(panel->Form().m_mode, PANEL_MOVE_BY_COLUMNS);
  // By columns: from T of row 0 to T of row 1.
  TypeIntoCell("0.000", TRASA_COL_T, "250");
  EXPECT_EQ(theApp.m_editRow, 1);
  EXPECT_EQ(theApp.m_editColumn, TRASA_COL_T);
  Escape();
  panel->window()->close();
  QApplication::processEvents();
  EXPECT_EQ(theApp.m_pRoutePanel, nullptr);
  EXPECT_EQ(theApp.m_windowState.m_placeTrasa.option, PANEL_MOVE_BY_COLUMNS);
  EXPECT_EQ(theApp.m_windowState.m_optionTrasa[1], 1);
  EXPECT_EQ(theApp.m_windowState.m_eyeColumn, 1);
}

}  // namespace
