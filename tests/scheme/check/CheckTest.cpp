// The consistency check: each of its tests on a small broken network, a sound network without a
// word, the layout it writes while the scheme window is closed, the tree repair's removals, one
// check at a time, the cells of an open scheme, a check whose tree changed meanwhile, and checks
// running while the model is edited (this program also runs under ThreadSanitizer).
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/ZelvarApp.h"
#include "platform/Text.h"
#include "platform/UiThread.h"
#include "scheme/KontrolaSchema.h"
#include "scheme/SchemeLayout.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHost.h"

namespace {

using fixtures::SewerWithPoints;

const std::string kLost = "Chyba na panelu Schéma:\nTyto stoky ztratily rodiče.\nObnovte platný stav pomocí kroků zpět.\n"
                          "Pošlete nám soubor k analýze.\n\n";
const std::string kLostObject =
    "Chyba na panelu Schéma:\nTyto stoky (\"název\" - index) ztratily na rodičovské stoce\nrodičovskou šachtu.\n"
    "Obnovte platný stav pomocí kroků zpět.\nPošlete nám soubor k analýze.\n\n";
const std::string kOwn =
    "Chyba na panelu Schéma:\nTyto stoky (\"název\" - index) mají stejný index svůj a svého rodiče.\n(Vedou samy do "
    "sebe):\nObnovte platný stav pomocí kroků zpět.\nPošlete nám soubor k analýze.\n\n";
const std::string kFloating =
    "Chyba na panelu Schéma:\nTyto stoky (\"název\" - index) jsou plovoucí.\n(Neústí do své rodičovské stoky a "
    "šachty).\nJe třeba provést:\nExport QEX, smazání, nové připojení a import QEX.\n\n";

// A panel that records what the registry does to it.
class RecordingPanel final : public platform::Window {
 public:
  void ShowMinimized() override { log += "-"; }
  void ShowRestored() override { log += "+"; }
  std::string log;
};

class Check : public ::testing::Test {
 protected:
  void SetUp() override { theApp.RegisterPanels(); }
  void TearDown() override {
    CKontrolaSchema::Shutdown();
    platform::RunPostedTasks();
    theApp.m_pSchemeView = nullptr;
    theApp.m_pRoutePanel = nullptr;
  }

  void Use(SewerArray sewers, bool horizontal = true) {
    scope_.reset();
    scope_ = std::make_unique<fixtures::ModelScope>(std::move(sewers));
    theApp.m_programParams.m_schemeHorizontal = horizontal ? 1 : 0;
    host_.Clear();
  }
  // Runs what the user-interface thread would run until no check is left.
  void Settle() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (g_pCheckThread && std::chrono::steady_clock::now() < until) {
      if (platform::RunPostedTasks() == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_EQ(g_pCheckThread, nullptr);
  }
  std::vector<std::string> Messages() const { return host_.MessageTexts(); }
  static std::vector<std::string> Texts(const std::vector<SchemeMessage>& messages) {
    std::vector<std::string> out;
    for (const auto& m : messages) out.push_back(m.text);
    return out;
  }
  // The tests on the model as a laid-out tree.
  std::vector<std::string> Tested() {
    theApp.LayoutScheme();
    host_.Clear();
    return Texts(CKontrolaSchema::CheckSewerTree(TakeSchemeTree(theApp.m_sewers)));
  }

  testing_support::ScriptedHost host_;
  std::unique_ptr<fixtures::ModelScope> scope_;
};

SewerArray Sound() {
  return {SewerWithPoints("A", 4), SewerWithPoints("B", 3, 0, 1, u'L'), SewerWithPoints("C", 3, 0, 2, u'P'),
          SewerWithPoints("D", 2, 1, 1, u'P')};
}

// ---------------------------------------------------------------- the four tests

TEST_F(Check, ASoundNetworkGivesNoMessage) {
  Use(Sound());
  EXPECT_TRUE(Tested().empty());
  Use(fixtures::SampleNetwork());
  EXPECT_TRUE(Tested().empty());
}

TEST_F(Check, EachTestFindsItsOwnFault) {
  struct Case {
    const char* what;
    std::function<void(SewerArray&)> breakIt;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"lost parent object index", [](SewerArray& n) { n[3].parentPoint = -1; }, {kLost + "\"D\"-(3), "}},
      {"parent that is no sewer", [](SewerArray& n) { n[2].parentSewer = 0x7FFFFFFF; },
       {kLost + "\"C\"-(2), "}},
      {"object beyond the parent's last", [](SewerArray& n) { n[1].parentPoint = 5; }, {kLostObject + "\"B\"-(1), "}},
      {"own parent", [](SewerArray& n) { n[3].parentSewer = 3; n[3].parentPoint = 0; }, {kOwn + "\"D\"-(3), "}},
      {"a cycle of two", [](SewerArray& n) { n[1].parentSewer = 3; n[1].parentPoint = 1; },
       {kOwn + "\"B\"-(1), \"D\"-(3), "}},
      // Joining the first object of a sewer other than the trunk: that object lies in the line
      // of that sewer's own parent.
      {"floating", [](SewerArray& n) { n[3].parentPoint = 0; }, {kFloating + "\"D\"-(3), "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SewerArray n = Sound();
    c.breakIt(n);
    Use(std::move(n));
    EXPECT_EQ(Tested(), c.expected);
  }
}

TEST_F(Check, AJoinOntoAParentWithoutObjectsIsNotTheChecksToReport) {
  SewerArray n = Sound();
  n.push_back(SewerWithPoints("E", 0, 0, 1, u'L'));
  n.push_back(SewerWithPoints("F", 2, 4, 0, u'L'));
  Use(std::move(n));
  EXPECT_TRUE(Tested().empty());
  // The repair of the vertical orientation removes it.
  Use([] {
    SewerArray m = Sound();
    m.push_back(SewerWithPoints("E", 0, 0, 1, u'L'));
    m.push_back(SewerWithPoints("F", 2, 4, 0, u'L'));
    return m;
  }(), false);
  theApp.LayoutScheme();
  EXPECT_EQ(theApp.m_sewers.size(), 5u);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Tyto stoky ztratily na rodičovské stoce rodičovskou šachtu a musí být "
                                                  "ze schématu vyjmuty:\n\n\"F\", (5), "}));
}

// ---------------------------------------------------------------- the background job

TEST_F(Check, WithTheSchemeClosedItLaysOutAndFindsNothingInASoundNetwork) {
  Use(Sound());
  for (auto& s : theApp.m_sewers)
    for (auto& o : *s.points) o.schemeColumn = o.schemeRow = 99;
  CKontrolaSchema::Start();
  EXPECT_NE(g_pCheckThread, nullptr);
  Settle();
  EXPECT_TRUE(Messages().empty());
  // The layout of the job is in the model: the same as the program's own layout.
  const SchemeTree job = TakeSchemeTree(theApp.m_sewers);
  theApp.LayoutScheme();
  const SchemeTree own = TakeSchemeTree(theApp.m_sewers);
  for (std::size_t i = 0; i < own.size(); ++i)
    for (std::size_t k = 0; k < own[i].objects.size(); ++k) {
      EXPECT_EQ(job[i].objects[k].column, own[i].objects[k].column);
      EXPECT_EQ(job[i].objects[k].row, own[i].objects[k].row);
    }
}

TEST_F(Check, EachWarningHasThePanelsOutOfTheWay) {
  SewerArray n = Sound();
  n[1].parentPoint = 7;
  n[3].parentSewer = 3;
  Use(std::move(n));
  RecordingPanel panel;
  theApp.m_pRoutePanel = &panel;
  CKontrolaSchema::Start();
  Settle();
  ASSERT_EQ(Messages(), (std::vector<std::string>{kLostObject + "\"B\"-(1), ", kOwn + "\"D\"-(3), "}));
  for (const auto& m : host_.messages) EXPECT_EQ(m.caption, "Varování");
  EXPECT_EQ(panel.log, "-+-+");
}

TEST_F(Check, TheRepairRemovesBeforeTheTestsAndSaysSo) {
  SewerArray n = Sound();
  n.push_back(SewerWithPoints("E", 2, 0, -1, u'L'));
  Use(std::move(n), false);
  RecordingPanel panel;
  theApp.m_pRoutePanel = &panel;
  CKontrolaSchema::Start();
  Settle();
  EXPECT_EQ(theApp.m_sewers.size(), 4u);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Tyto stoky ztratily rodiče a musí být ze schématu vyjmuty:\n\n\"E\", (4), "}));
  EXPECT_EQ(panel.log, "");   // the repair's message leaves the panels be
}

TEST_F(Check, OnlyOneCheckRunsAtATime) {
  SewerArray n = Sound();
  n[3].parentSewer = 3;
  Use(std::move(n));
  CKontrolaSchema::Start();
  CKontrolaSchema* first = g_pCheckThread;
  platform::RunPostedTasks(1);   // the snapshot is taken, the job runs
  CKontrolaSchema::Start();     // a second change: dropped
  EXPECT_EQ(g_pCheckThread, first);
  Settle();
  EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(Check, WithTheSchemeOpenItTestsTheViewsCells) {
  Use(Sound());
  theApp.LayoutScheme();
  // The view's last layout put B's first object elsewhere; the check lays nothing out.
  SettleSchemePlaces(theApp.m_sewers[1]);
  theApp.m_sewers[1].points->front().schemeRow += 5;
  RecordingPanel view;
  theApp.m_pSchemeView = &view;
  CKontrolaSchema::Start();
  Settle();
  EXPECT_EQ(Messages(), (std::vector<std::string>{kFloating + "\"B\"-(1), "}));
  EXPECT_EQ(SchemePlaceOf(theApp.m_sewers[1], 0).row, SchemePlaceOf(theApp.m_sewers[0], 1).row + 5);
}

TEST_F(Check, ACheckWhoseTreeChangedRunsAgainOnTheNewTree) {
  Use(Sound());
  CKontrolaSchema::Start();
  platform::RunPostedTasks(1);   // the snapshot of the sound tree is taken, the job runs
  // Meanwhile a sewer loses its parent.
  theApp.m_sewers[2].parentPoint = -1;
  Settle();
  EXPECT_EQ(Messages(), (std::vector<std::string>{kLost + "\"C\"-(2), "}));
}

TEST_F(Check, ChecksRunWhileTheModelIsEdited) {
  fixtures::NetworkShape shape;
  shape.sewers = 60;
  shape.maxObjects = 6;
  Use(fixtures::GeneratedNetwork(shape), false);
  std::mt19937 random(7);
  for (int round = 0; round < 25; ++round) {
    CKontrolaSchema::Start();
    platform::RunPostedTasks();
    // The user edits while the job runs: sewers come and go, names and cells change. A job
    // whose tree changed runs again, so the edits stop after a while to let it end.
    for (int edit = 0; edit < 200 && g_pCheckThread; ++edit) {
      auto& sewers = theApp.m_sewers;
      switch (random() % 4) {
        case 0: sewers.push_back(SewerWithPoints("N", 3, 0, 1, u'L')); break;
        case 1:
          if (sewers.size() > 40) theApp.DeleteSewerSelectParent(static_cast<int>(sewers.size()) - 1);
          break;
        case 2: platform::SetFixedText(sewers[random() % sewers.size()].name, "X"); break;
        default: {
          SKLADBA_STOKY_SCHEMA& s = sewers[random() % sewers.size()];
          SettleSchemePlaces(s);
          for (auto& o : *s.points) o.schemeColumn += 1;
        }
      }
      platform::RunPostedTasks();
      std::this_thread::yield();
    }
    Settle();
  }
  // Once the edits stop, the check's layout is the program's own.
  host_.Clear();
  CKontrolaSchema::Start();
  Settle();
  const SchemeTree job = TakeSchemeTree(theApp.m_sewers);
  theApp.LayoutScheme();
  const SchemeTree own = TakeSchemeTree(theApp.m_sewers);
  ASSERT_EQ(job.size(), own.size());
  for (std::size_t i = 0; i < own.size(); ++i) {
    EXPECT_EQ(job[i].column, own[i].column);
    EXPECT_EQ(job[i].row, own[i].row);
  }
}

}  // namespace
