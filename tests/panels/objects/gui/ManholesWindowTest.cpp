// The manholes and house connections panels in the running program, offscreen, used as a new
// user designs a sewer: terrain in the route panel, three manholes with their outflow and inflow
// levels through the manholes panel (cells and entry row) and the route panel's manhole dialog, a
// house connection through its panel, the reaches' DN and roughness in the materials and flows
// panels. Then the profile shows the pipe reaches with their slopes, lengths, DN and capacities,
// every step was one undo step, and the DWG drawing of that profile, read back by LibreDWG, holds
// them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "app/CommandIds.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "app/gui/InPlaceEditors.h"
#include "app/gui/ListCtrl.h"
#include "app/gui/MainFrame.h"
#include "app/gui/Program.h"
#include "panels/objects/gui/MaterialFormView.h"
#include "panels/objects/gui/PripojkyFormView.h"
#include "panels/objects/gui/PrutokyFormView.h"
#include "panels/objects/gui/SachtaDlgWnd.h"
#include "panels/objects/gui/SachtyFormView.h"
#include "panels/objects/gui/TrasaFormView.h"
#include "platform/Format.h"
#include "platform/Text.h"
#include "platform/gui/Ribbon.h"
#include "profile/ProfileView.h"
#include "support/DwgReadBack.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHost.h"
#include "support/gui/ProgramWindowTest.h"
#include "support/gui/UserActions.h"

namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

class ManholesWindow : public testing_support::ProgramWindowTest {
 protected:
  void SetUp() override {
    InstallProgramFolder();
    StartProgram(1200, 760);
    doc->m_undoFloor = 0;  // the steps are counted from here
    doc->m_undoCount = 0;
  }

  // A panel opened by its ribbon button, shown, active and filled.
  template <class View>
  View* Open(CommandId id, platform::Window* CZelvarApp::*slot) {
    frame->UpdateCommandUI();
    auto* view = testing_support::OpenPanel<View>(frame->Ribbon(), id, slot);
    if (!view) return nullptr;
    list = view->ListControl();
    return view;
  }

  SKLADBA_STOKY_SCHEMA& Sewer() { return theApp.m_sewers.at(0); }
  SKLADBA_SACHTA& Point(int i) { return Sewer().points->at(static_cast<std::size_t>(i)); }
  CZelvarView& View() { return *theApp.m_pProfileView; }
  const std::vector<std::string>& BandTexts(int slot) { return View().Band(slot).texts; }
};

TEST_F(ManholesWindow, ASewerDesignedThroughThePanelsAndDialogs) {
  // 1. The terrain: 250 at the first manhole, 251 at a route point at 60.
  auto* route = Open<CTrasaFormView>(ID_CHECK_TRASA, &CZelvarApp::m_pRoutePanel);
  ASSERT_NE(route, nullptr);
  TypeIntoCell(RowOf("0.000", TRASA_COL_STATION), TRASA_COL_T, "250");
  TypeInto(route->Edit(IDC_TRASA_STATION), "60");
  TypeInto(route->Edit(IDC_TRASA_T), "251");
  Click(route->Button(IDC_TRASA_ADD));
  ASSERT_EQ(Sewer().route->size(), 2u);

  // 2. The manholes panel: the new project's two manholes "?" get names, S1 its outflow level,
  // the second one moves to 30; S3 comes from the entry row 2.2 m below the terrain at 60.
  auto* manholes = Open<CSachtyFormView>(ID_CHECK_SACHTY, &CZelvarApp::m_pSachtyPanel);
  ASSERT_NE(manholes, nullptr);
  ASSERT_EQ(list->rowCount(), 2);
  TypeIntoCell(0, SACHTY_COL_NAME, "S1");
  TypeIntoCell(0, SACHTY_COL_OUTFLOW, "248");
  TypeIntoCell(1, SACHTY_COL_NAME, "S2");
  TypeIntoCell(1, SACHTY_COL_STATION, "30");
  TypeInto(manholes->Edit(IDC_SACHTY_NAME), "S3");
  TypeInto(manholes->Edit(IDC_SACHTY_STATION), "60");
  TypeInto(manholes->Edit(IDC_SACHTY_OUTFLOW), "-2,2");
  Click(manholes->Button(IDC_SACHTY_ADD));
  EXPECT_TRUE(host.messages.empty()) << host.messages.front().text;
  ASSERT_EQ(Sewer().points->size(), 3u);
  EXPECT_EQ(fixtures::NameOf(Point(2)), "S3");
  EXPECT_NEAR(Point(2).outflowLevel, 248.8, 1e-9);
  EXPECT_EQ(list->GetItemText(2, SACHTY_COL_OUTFLOW), "248.800");
  // A text that is no number is refused and the old level stays.
  TypeIntoCell(0, SACHTY_COL_OUTFLOW, "248x");
  EXPECT_EQ(host.MessageTexts(), Texts{"„248x“ není číslo."});
  EXPECT_EQ(Point(0).outflowLevel, 248.0);
  host.Clear();
  if (ShownEditor()) QTest::keyClick(Keys(), Qt::Key_Escape);
  manholes->window()->grab().save(QString::fromStdString(testing_support::TestOutputFolder() + "/manholes-panel.png"));

  // 3. S2 is a drop manhole: its outflow and inflow levels in the route panel's manhole dialog.
  route->window()->raise();
  QApplication::setActiveWindow(route->window());
  list = route->ListControl();
  ClickCell(RowOf("30.000", TRASA_COL_STATION), TRASA_COL_DETAIL);
  auto* dialog = dynamic_cast<CSachtaDlgWnd*>(route->Form().m_pointDialogs[KIND_MANHOLE]);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  EXPECT_EQ(dialog->windowTitle(), "Šachta S2");
  TypeInto(dialog->Control(IDC_SACHTADLG_OUTFLOW), "248,3");
  TypeInto(dialog->Control(IDC_SACHTADLG_INFLOW), "248,4");
  TypeInto(dialog->Control(IDC_SACHTADLG_SUMP_DEPTH), "300");
  Click(dialog->Control(IDC_SACHTADLG_OK));
  EXPECT_TRUE(host.messages.empty()) << host.messages.front().text;
  EXPECT_EQ(Point(1).outflowLevel, 248.3);
  EXPECT_EQ(Point(1).inflowLevel, 248.4);
  EXPECT_EQ(Point(1).sumpDepth, 300);
  EXPECT_TRUE(QTest::qWaitFor([&] { return route->Form().m_pointDialogs[KIND_MANHOLE] == nullptr; }, testing_support::kEventWait));

  // Every change was one undo step: 2 in the route panel, 5 in the manholes panel (not the
  // refused one), the dialog's. (The ring holds ten; the steps are counted again from here.)
  EXPECT_EQ(doc->m_undoFloor, 8);
  doc->m_undoFloor = 0;
  doc->m_undoCount = 0;

  // 4. A house connection at 45 in its panel.
  auto* connections = Open<CPripojkyFormView>(ID_CHECK_PRIPOJKY, &CZelvarApp::m_pPripojkyPanel);
  ASSERT_NE(connections, nullptr);
  EXPECT_EQ(list->rowCount(), 0);
  TypeInto(connections->Combo(IDC_PRIPOJKY_NAME), "P1");
  TypeInto(connections->Edit(IDC_PRIPOJKY_STATION), "45");
  TypeInto(connections->Combo(IDC_PRIPOJKY_DN), "150");
  TypeInto(connections->Edit(IDC_PRIPOJKY_HEIGHT), "200");
  Click(connections->Button(IDC_PRIPOJKY_ADD));
  EXPECT_TRUE(host.messages.empty()) << host.messages.front().text;
  ASSERT_EQ(Sewer().points->size(), 4u);
  EXPECT_EQ(Point(2).kind, KIND_CONNECTION);
  EXPECT_EQ(Point(2).connectionDn, 150);
  EXPECT_EQ(list->rowCount(), 1);
  EXPECT_EQ(list->GetItemText(0, PRIPOJKY_COL_INVERT), "248.600");  // on the pipe from 248.4 to 248.8
  connections->window()->grab().save(
      QString::fromStdString(testing_support::TestOutputFolder() + "/connections-panel.png"));

  // 5. The reaches' DN in the materials panel and their roughness in the flows panel.
  Open<CMaterialFormView>(ID_CHECK_MATERIAL, &CZelvarApp::m_pMaterialPanel);
  TypeIntoCell(RowOf("S2", MATERIAL_COL_NAME), MATERIAL_COL_DN, "300");
  TypeIntoCell(RowOf("S3", MATERIAL_COL_NAME), MATERIAL_COL_DN, "250");
  Open<CPrutokyFormView>(ID_CHECK_PRUTOKY, &CZelvarApp::m_pPrutokyPanel);
  TypeIntoCell(RowOf("S2", PRUTOKY_COL_NAME), PRUTOKY_COL_ROUGHNESS, "1,5");
  TypeIntoCell(RowOf("S3", PRUTOKY_COL_NAME), PRUTOKY_COL_ROUGHNESS, "1,5");
  EXPECT_TRUE(host.messages.empty()) << host.messages.front().text;
  EXPECT_EQ(Point(1).dn, 300);
  EXPECT_EQ(Point(3).dn, 250);

  // Every change was one undo step: the connection, 2 DN and 2 roughnesses.
  EXPECT_EQ(doc->m_undoFloor, 5);
  EXPECT_TRUE(doc->IsModified());

  // The profile: two reaches of 30 m, at 10 ‰ with DN 300 and at 13.3 ‰ with DN 250, with
  // their capacities.
  EXPECT_GT(Point(1).capacityFlow, 0.0);
  EXPECT_GT(Point(3).capacityFlow, 0.0);
  const auto has = [](const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  const auto hasPrefix = [](const std::vector<std::string>& texts, const std::string& prefix, const std::string& suffix) {
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) {
      return t.rfind(prefix, 0) == 0 && t.size() >= suffix.size() && t.compare(t.size() - suffix.size(), suffix.size(), suffix) == 0;
    });
  };
  EXPECT_TRUE(hasPrefix(BandTexts(4), "DN300", "30.00"));
  EXPECT_TRUE(hasPrefix(BandTexts(4), "DN250", "30.00"));
  const int decimals = theApp.m_programParams.m_slopeDecimals == 1 ? 2 : 1;
  for (double permille : {10.0, 40.0 / 3.0}) {
    const std::string slope = platform::FormatFixed(permille, decimals) + "-30.00";
    EXPECT_TRUE(has(BandTexts(5), slope)) << slope << " in " << ::testing::PrintToString(BandTexts(5));
  }
  const std::string capacity2 = platform::StrFormat("%.1f-%.2f", Point(1).capacityFlow, Point(1).capacityVelocity);
  const std::string capacity3 = platform::StrFormat("%.1f-%.2f", Point(3).capacityFlow, Point(3).capacityVelocity);
  EXPECT_TRUE(has(BandTexts(7), capacity2)) << capacity2;
  EXPECT_TRUE(has(BandTexts(7), capacity3)) << capacity3;
  frame->grab().save(QString::fromStdString(testing_support::TestOutputFolder() + "/manholes-profile.png"));

  // The DWG drawing of the profile holds the same texts, read back by LibreDWG.
  const std::string target = docs / "stoka.dwg";
  host.files.push_back(target);
  frame->raise();
  frame->activateWindow();
  QApplication::setActiveWindow(frame);
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
  Press(ID_DWG);
  ASSERT_TRUE(fs::exists(target));
  const auto read = testing_support::ReadBackDwg(target);
  ZELVAR_REQUIRE_READER(read.available, "LibreDWG");
  EXPECT_TRUE(read.problems.empty()) << ::testing::PrintToString(read.problems);
  for (int slot : {4, 5, 7}) {
    for (const auto& text : BandTexts(slot)) {
      if (text.empty()) continue;
      EXPECT_EQ(read.summary.texts.count(text),
                static_cast<std::size_t>(std::count(BandTexts(slot).begin(), BandTexts(slot).end(), text)))
          << text;
    }
  }
  for (const char* name : {"S1", "S2", "S3"}) EXPECT_GE(read.summary.texts.count(name), 1u) << name;
}

}  // namespace
