// The panel registry: hiding and restoring around dialogs, enabling, selection broadcasts, and
// windows that no longer exist being skipped.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Messages.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "support/ScriptedHost.h"

namespace {

// A window that logs what the registry does to it.
class LoggingWindow : public platform::Window {
 public:
  LoggingWindow(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  std::intptr_t OnMessage(std::uint32_t m, std::uintptr_t, std::intptr_t) override {
    log_.push_back(name_ + ":msg" + std::to_string(m));
    return 0;
  }
  void ShowMinimized() override {
    log_.push_back(name_ + ":min");
    minimized = true;
  }
  void ShowRestored() override {
    log_.push_back(name_ + ":restore");
    minimized = false;
  }
  bool IsMinimized() const override { return minimized; }
  bool minimized = false;
  void BringToTop() override { log_.push_back(name_ + ":top"); }
  void SetEnabled(bool on) override { log_.push_back(name_ + (on ? ":enable" : ":disable")); }
  void DestroyWindow() override { log_.push_back(name_ + ":destroy"); }

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

class PanelRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    theApp.RegisterPanels();
    theApp.m_hiddenPanels.clear();
    route = std::make_unique<LoggingWindow>("route", log);
    sleeves = std::make_unique<LoggingWindow>("sleeves", log);
    project = std::make_unique<LoggingWindow>("project", log);
    theApp.m_pRoutePanel = route.get();
    theApp.m_pChranickyPanel = sleeves.get();
    theApp.m_pProjectDlg = project.get();
  }
  void TearDown() override {
    theApp.m_pRoutePanel = theApp.m_pChranickyPanel = theApp.m_pProjectDlg = nullptr;
    theApp.m_pSchemeView = theApp.m_pView = nullptr;
    theApp.ClearModel();
  }
  std::vector<std::string> log;
  std::unique_ptr<LoggingWindow> route, sleeves, project;
  testing_support::ScriptedHost host;
};

TEST_F(PanelRegistry, HideAndRestoreInRegistryOrderThenTheFrontWindow) {
  theApp.ShowAllPanels(false);
  theApp.ShowAllPanels(true, sleeves.get());
  EXPECT_EQ(log, (std::vector<std::string>{"route:min", "sleeves:min", "project:min", "route:restore",
                                           "sleeves:restore", "project:restore", "sleeves:top"}));
}

// A restore brings back what its own hide minimised: a panel the user (or the one-panel option)
// had minimised stays so, and an inner pair inside a dialog restores nothing of the outer one.
TEST_F(PanelRegistry, ARestoreBringsBackOnlyWhatItsHideMinimised) {
  route->minimized = true;  // by the user
  theApp.ShowAllPanels(false);
  theApp.ShowAllPanels(false);  // a question inside the dialog
  theApp.ShowAllPanels(true);
  EXPECT_TRUE(sleeves->minimized);
  theApp.ShowAllPanels(true);
  EXPECT_EQ(log, (std::vector<std::string>{"sleeves:min", "project:min", "sleeves:restore", "project:restore"}));
  EXPECT_TRUE(route->minimized);

  // The one-panel option minimised everything while a hide was open: nothing comes back.
  log.clear();
  theApp.ShowAllPanels(false);
  theApp.MinimizeAllPanels();
  theApp.ShowAllPanels(true);
  EXPECT_EQ(log, (std::vector<std::string>{"sleeves:min", "project:min", "route:min", "sleeves:min", "project:min"}));
  // A restore without its hide restores nothing.
  log.clear();
  theApp.ShowAllPanels(true, sleeves.get());
  EXPECT_EQ(log, std::vector<std::string>{"sleeves:top"});
}

TEST_F(PanelRegistry, AClosedPanelTakesNoPart) {
  sleeves.reset();  // closed by its own close box; its slot still points at it
  const int answer = theApp.WithPanelsHidden([] { return 42; });
  EXPECT_EQ(answer, 42);
  EXPECT_EQ(log, (std::vector<std::string>{"route:min", "project:min", "route:restore", "project:restore"}));
}

TEST_F(PanelRegistry, DisableAndEnableLeaveTheDialogsAlone) {
  theApp.DisableAllPanels();
  theApp.EnableAllPanels();
  EXPECT_EQ(log, (std::vector<std::string>{"route:disable", "sleeves:disable", "route:enable", "sleeves:enable"}));
}

TEST_F(PanelRegistry, SelectingASewerRefreshesAndTellsTheScheme) {
  LoggingWindow scheme("scheme", log), view("view", log);
  theApp.m_pSchemeView = &scheme;
  theApp.m_pView = &view;
  CZelvarDoc doc;
  theApp.m_sewers.resize(2);
  theApp.m_sewers[0].selected = 1;
  theApp.SelectSewer(1);
  EXPECT_EQ(theApp.m_sewers[0].selected, 0);
  EXPECT_EQ(theApp.m_sewers[1].selected, 1);
  const std::vector<std::string> expected = {
      "view:msg" + std::to_string(UWM_VIEW_REBUILD),        "scheme:msg" + std::to_string(UWM_REFRESH_PANEL),
      "route:msg" + std::to_string(UWM_REFRESH_PANEL),      "sleeves:msg" + std::to_string(UWM_REFRESH_PANEL),
      "project:msg" + std::to_string(UWM_REFRESH_PANEL),    "scheme:msg" + std::to_string(UWM_SCHEME_SEWER_SELECTED),
      "view:msg" + std::to_string(UWM_VIEW_RESET_SPINNERS)};
  EXPECT_EQ(log, expected);
}

TEST_F(PanelRegistry, ExitDestroysPanelsThenDialogs) {
  testing_support::TempFolder folder;
  theApp.m_programFolder = folder.path();
  theApp.ExitInstance();
  EXPECT_EQ(log, (std::vector<std::string>{"route:destroy", "sleeves:destroy", "project:destroy"}));
  EXPECT_EQ(testing_support::ReadFileBytes(folder / "okna.cfg").size(), 832u);
}

TEST_F(PanelRegistry, AskSaveOnlyWhenModified) {
  LoggingWindow frame("frame", log);
  theApp.m_pMainFrame = &frame;
  CZelvarDoc doc;
  theApp.AskSaveDocument();
  EXPECT_TRUE(host.messages.empty());
  doc.SetModifiedFlag();
  host.answers = {platform::IDNO, platform::IDYES};
  theApp.AskSaveDocument();
  EXPECT_TRUE(log.empty());
  theApp.AskSaveDocument();
  EXPECT_EQ(log, std::vector<std::string>{"frame:msg" + std::to_string(WM_COMMAND)});
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[0].text, "Rozpracovaný dokument není uložený.\nSouhlasíte s uložením dokumentu?");
  EXPECT_EQ(host.messages[0].caption, "Dotaz");
  theApp.m_pMainFrame = nullptr;
}

}  // namespace
