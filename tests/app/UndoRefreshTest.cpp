// The undo ring, redo, the deep copies, the refresh of every registered window and the panel
// captions.
#include <gtest/gtest.h>

#include <memory>

#include "RecordsTestSupport.h"
#include "app/Messages.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "support/ScriptedHost.h"

using records_test::ModelBytes;
using records_test::RecordingWindow;
using testing_support::ScriptedHost;
using testing_support::TempFolder;

namespace {

class UndoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    records_test::StartWithDefaults(folder.path());
    doc = std::make_unique<CZelvarDoc>();
    doc->New();
    host.Clear();
  }
  void TearDown() override {
    for (auto* slot : theApp.m_panels) *slot = nullptr;
    for (auto* slot : theApp.m_dialogs) *slot = nullptr;
    theApp.m_pView = nullptr;
    doc.reset();
    theApp.ClearModel();
    theApp.m_reloadConfigOnNew = 0;
    platform::SetProgramFolder("");
  }

  // One edit of the model as the panels make it: through a copy of the selected sewer.
  void Edit(double terrain) {
    SKLADBA_STOKY_SCHEMA sewer;
    int index = -1;
    ASSERT_TRUE(theApp.GetSelectedSewer(sewer, index));
    auto r = ZeroRecord<SKLADBA_TRASA>();
    r.station = terrain;
    r.terrain = terrain;
    sewer.route->push_back(r);
    doc->SaveUndoStep();
  }
  // The terrain of the last route point, 0 when there is none.
  double Last() const {
    const auto& route = *theApp.m_sewers[0].route;
    return route.empty() ? 0.0 : route.back().terrain;
  }

  TempFolder folder;
  ScriptedHost host;
  std::unique_ptr<CZelvarDoc> doc;
};

TEST_F(UndoTest, TenChangesThenTenUndosAndTenRedos) {
  for (int i = 1; i <= 10; ++i) Edit(i);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(doc->m_undoCount, 10);
  for (int k = 1; k <= 9; ++k) {
    doc->OnButtonZpet();
    EXPECT_EQ(Last(), 10 - k) << k;
  }
  EXPECT_TRUE(doc->OnUpdateButtonZpet());
  doc->OnButtonZpet();  // the tenth finds the oldest state again
  EXPECT_EQ(Last(), 1);
  EXPECT_FALSE(doc->OnUpdateButtonZpet());
  doc->OnButtonZpet();  // refused
  EXPECT_EQ(Last(), 1);
  const double afterRedo[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 10};
  for (double expected : afterRedo) {
    ASSERT_TRUE(doc->OnUpdateButtonVpred());
    doc->OnButtonVpred();
    EXPECT_EQ(Last(), expected);
  }
  EXPECT_FALSE(doc->OnUpdateButtonVpred());
}

TEST_F(UndoTest, OneChangeAfterANewProjectThenUndoAndRedo) {
  const std::string fresh = ModelBytes(theApp.m_sewers);
  Edit(5);
  EXPECT_TRUE(doc->OnUpdateButtonZpet());
  EXPECT_FALSE(doc->OnUpdateButtonVpred());
  doc->OnButtonZpet();
  EXPECT_TRUE(ModelBytes(theApp.m_sewers) == fresh);
  EXPECT_TRUE(doc->OnUpdateButtonVpred());
  doc->OnButtonVpred();
  EXPECT_EQ(Last(), 5);
  EXPECT_EQ(theApp.m_sewers[0].route->size(), 1u);
}

// The ring of a new project holds the new project only: past it "Zpět" finds it again once,
// as at the bottom of any ring, and one "Vpřed" brings the change back.
TEST_F(UndoTest, UndoPastANewProjectAndOneRedo) {
  Edit(5);
  doc->OnButtonZpet();
  doc->OnButtonZpet();
  EXPECT_FALSE(doc->OnUpdateButtonZpet());
  EXPECT_EQ(Last(), 0);
  doc->OnButtonVpred();
  EXPECT_EQ(Last(), 5);
}

TEST_F(UndoTest, TheCommandsZpetAndVpred) {
  EXPECT_FALSE(doc->IsCommandEnabled(32804));
  EXPECT_FALSE(doc->IsCommandEnabled(32805));
  Edit(1);
  EXPECT_TRUE(doc->IsCommandEnabled(32804));
  EXPECT_TRUE(doc->OnCommand(32804));
  EXPECT_EQ(Last(), 0);
  EXPECT_TRUE(doc->IsCommandEnabled(32805));
  EXPECT_TRUE(doc->OnCommand(32805));
  EXPECT_EQ(Last(), 1);
  EXPECT_FALSE(doc->OnCommand(57603));
  EXPECT_FALSE(doc->IsCommandEnabled(57603));
}

TEST_F(UndoTest, AChangeAfterUndoKeepsTheUndoneState) {
  Edit(1);  // A
  Edit(2);  // B
  doc->OnButtonZpet();
  EXPECT_EQ(Last(), 1);
  Edit(3);  // C, made on A
  doc->OnButtonZpet();
  EXPECT_EQ(Last(), 2);  // back to B, which the ring kept
}

TEST_F(UndoTest, TheRingIsIndependentOfTheModel) {
  Edit(1);
  Edit(2);
  doc->OnButtonZpet();
  // Editing the restored model through a copy must not reach the snapshots.
  (*theApp.m_sewers[0].route)[0].terrain = 99;
  doc->OnButtonVpred();
  EXPECT_EQ((*theApp.m_sewers[0].route)[0].terrain, 1);
  EXPECT_EQ(Last(), 2);
}

TEST_F(UndoTest, UndoAfterOpeningGoesNoFurtherBackThanTheFile) {
  Edit(7);
  const std::string path = folder / "a.zvr5";
  ASSERT_TRUE(doc->Save(path));
  doc->New();
  ASSERT_TRUE(doc->Open(path));
  const std::string file = ModelBytes(theApp.m_sewers);
  EXPECT_FALSE(doc->OnUpdateButtonZpet());
  doc->OnButtonZpet();
  EXPECT_TRUE(ModelBytes(theApp.m_sewers) == file);
  EXPECT_FALSE(doc->IsModified());

  Edit(8);
  for (int i = 0; i < 12; ++i) {
    doc->OnButtonZpet();
    EXPECT_TRUE(ModelBytes(theApp.m_sewers) == file) << i;  // never the "?" project of a reset
  }
  doc->OnButtonVpred();
  EXPECT_EQ(Last(), 8);
}

TEST_F(UndoTest, UndoAndRedoRefreshEveryWindow) {
  RecordingWindow view, route;
  theApp.m_pView = &view;
  theApp.m_pRoutePanel = &route;
  Edit(1);
  doc->OnButtonZpet();
  EXPECT_EQ(view.Count(UWM_VIEW_REBUILD), 1);
  EXPECT_EQ(route.Count(UWM_REFRESH_PANEL), 1);
  doc->OnButtonVpred();
  EXPECT_EQ(view.Count(UWM_VIEW_REBUILD), 2);
  EXPECT_EQ(route.Count(UWM_REFRESH_PANEL), 2);
}

// Ten steps of a large project changing one list each time hold little more than one copy.
TEST_F(UndoTest, TheRingSharesListsThatDidNotChange) {
  auto& sewer = theApp.m_sewers[0];
  sewer.points->resize(400, ZeroRecord<SKLADBA_SACHTA>());
  sewer.route->resize(400, ZeroRecord<SKLADBA_TRASA>());
  const std::size_t modelBytes = 400 * (sizeof(SKLADBA_SACHTA) + sizeof(SKLADBA_TRASA));
  for (int i = 0; i < 10; ++i) {
    (*sewer.route)[static_cast<std::size_t>(i)].terrain = i + 1;
    doc->SaveUndoStep();
  }
  EXPECT_LT(doc->UndoRingBytes(), 3 * modelBytes);
  // ... and every snapshot still is its own state.
  for (int k = 1; k <= 9; ++k) {
    doc->OnButtonZpet();
    EXPECT_EQ((*theApp.m_sewers[0].route)[static_cast<std::size_t>(10 - k)].terrain, 0) << k;
    EXPECT_EQ((*theApp.m_sewers[0].route)[static_cast<std::size_t>(9 - k)].terrain, 10 - k) << k;
  }
}

TEST_F(UndoTest, CopyModelSharesNothing) {
  Edit(1);
  SewerArray copy;
  CZelvarDoc::CopyModel(copy, theApp.m_sewers);
  EXPECT_TRUE(ModelBytes(copy) == ModelBytes(theApp.m_sewers));
  (*copy[0].route)[0].terrain = 50;
  copy[0].points->clear();
  platform::SetFixedText(copy[0].name, "jiná");
  EXPECT_EQ(Last(), 1);
  EXPECT_EQ(theApp.m_sewers[0].points->size(), 2u);
  EXPECT_EQ(platform::FixedTextUtf8(theApp.m_sewers[0].name), "?");

  // CopySewer: blocks, lists and reserve block 1; the destination keeps its own lists.
  SKLADBA_STOKY_SCHEMA target;
  CZelvarApp::CreateSewerSubArrays(target);
  auto* targetRoute = target.route.get();
  theApp.m_sewers[0].reserve1.numeric[5] = 9;
  CZelvarDoc::CopySewer(target, theApp.m_sewers[0]);
  EXPECT_EQ(target.route.get(), targetRoute);
  EXPECT_EQ(target.route->size(), 1u);
  EXPECT_EQ(target.points->size(), 2u);
  EXPECT_EQ(target.reserve1.numeric[5], 9);
  EXPECT_EQ(target.heading.tallFont[0], 1);
  EXPECT_EQ(target.name[0], 0);  // the name is CopyModel's
}

TEST_F(UndoTest, NewProjectReloadsTheConfigurationWhenAskedAndClearsTheLog) {
  ProgramParams params = theApp.m_programParams;
  params.m_tallTextHeight = 6.5;
  DrawingParams drawing = theApp.m_drawingDefaults;
  ASSERT_TRUE(platform::WriteFileAtomic(folder / "program.cfg", &params, sizeof params));
  ASSERT_TRUE(platform::WriteFileAtomic(folder / "profil.cfg", &drawing, sizeof drawing));
  RecordingWindow agent;
  theApp.m_pAgentDlg = &agent;
  doc->New();
  EXPECT_NE(theApp.m_programParams.m_tallTextHeight, 6.5);  // not asked
  theApp.m_reloadConfigOnNew = 1;
  Edit(1);
  doc->New();
  EXPECT_EQ(theApp.m_programParams.m_tallTextHeight, 6.5);
  EXPECT_EQ(agent.Count(UWM_AGENT_CLEAR), 2);
  EXPECT_EQ(theApp.m_sewers.size(), 1u);
  EXPECT_FALSE(doc->OnUpdateButtonZpet());
  EXPECT_FALSE(doc->IsModified());
  EXPECT_TRUE(host.messages.empty());
}

// ---------------------------------------------------------------- refresh and captions

TEST_F(UndoTest, RefreshSkipsTheSenderAndClosedWindows) {
  RecordingWindow view, route, manholes, project;
  theApp.m_pView = &view;
  theApp.m_pRoutePanel = &route;
  theApp.m_pSachtyPanel = &manholes;
  theApp.m_pProjectDlg = &project;
  {
    RecordingWindow closed;
    theApp.m_pKrizeniPanel = &closed;
  }  // its window is gone, its slot not yet cleared
  CZelvarDoc::RefreshAllPanels(&route);
  ASSERT_EQ(view.received.size(), 1u);
  EXPECT_EQ(view.received[0].message, UWM_VIEW_REBUILD);
  EXPECT_EQ(view.received[0].wParam, static_cast<uintptr_t>(-1));
  EXPECT_EQ(view.received[0].lParam, 0);
  EXPECT_EQ(route.Count(UWM_REFRESH_PANEL), 0);
  EXPECT_EQ(manholes.Count(UWM_REFRESH_PANEL), 1);
  EXPECT_EQ(project.Count(UWM_REFRESH_PANEL), 1);
  CZelvarDoc::RefreshAllPanels(nullptr);
  EXPECT_EQ(route.Count(UWM_REFRESH_PANEL), 1);
  EXPECT_TRUE(host.messages.empty());
}

// Every window has re-read the model when the refresh returns: the receivers run inside it.
TEST_F(UndoTest, RefreshIsSynchronous) {
  RecordingWindow route;
  std::string seen;
  route.onMessage = [&](uint32_t message) {
    if (message == UWM_REFRESH_PANEL) seen = platform::FixedTextUtf8(theApp.m_sewers[0].name);
  };
  theApp.m_pRoutePanel = &route;
  platform::SetFixedText(theApp.m_sewers[0].name, "nová");
  CZelvarDoc::RefreshAllPanels();
  EXPECT_EQ(seen, "nová");
}

TEST_F(UndoTest, CaptionsCarryTheSelectedSewersName) {
  RecordingWindow route, info, xyz, measure;
  theApp.m_pRoutePanel = &route;
  theApp.m_pSachtyInfoPanel = &info;
  theApp.m_pOpravaXyzPanel = &xyz;
  theApp.m_pMereni = &measure;
  platform::SetFixedText(theApp.m_sewers[0].name, "Hlavní A");
  CZelvarDoc::RefreshAllPanels();
  EXPECT_EQ(route.caption, "Trasa (stoka Hlavní A)");
  EXPECT_EQ(info.caption, "Údaje o šachtách (stoka Hlavní A) POUZE PRO ČTENÍ");
  EXPECT_EQ(measure.caption, "Měření délek (stoka Hlavní A)");
  EXPECT_EQ(xyz.caption, "");  // keeps its own caption
  // No sewer selected: the message, and no caption changes.
  theApp.m_sewers[0].selected = 0;
  platform::SetFixedText(theApp.m_sewers[0].name, "B");
  theApp.UpdatePanelCaptions();
  EXPECT_EQ(route.caption, "Trasa (stoka Hlavní A)");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "Není selektovaná žádná stoka");
}

TEST_F(UndoTest, WithNoPanelOpenARefreshChangesNoCaption) {
  theApp.m_sewers[0].selected = 0;
  CZelvarDoc::RefreshAllPanels();
  EXPECT_TRUE(host.messages.empty());
}

}  // namespace
