// The site-plan program's link as the application drives it, with the window, the start and the
// blocks scripted: where the program is started from, the ten looks for a started program's
// window (the waits counted, not slept), the two messages, and how an answer's block is judged:
// each refused block gives its own message and reaches no requester; a point's last field kept
// without its ";".
#include <gtest/gtest.h>

#include "app/Messages.h"
#include "app/SitePlan.h"
#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "support/ScriptedHost.h"
#include "support/SitePlanStandIn.h"

namespace {

using platform::SharedBlockRead;
using platform::SharedBlockStatus;
using Texts = std::vector<std::string>;

// A window that records what it was sent.
class Receiver final : public platform::Window {
 public:
  std::vector<std::uint32_t> messages;
  std::intptr_t OnMessage(std::uint32_t m, std::uintptr_t, std::intptr_t) override {
    messages.push_back(m);
    return 0;
  }
};

class SitePlan : public ::testing::Test {
 protected:
  void SetUp() override {
    EapStrArray.clear();
    theApp.m_programFolder = "/opt/zelvar";
  }
  void TearDown() override {
    theApp.m_findSitePlanWindow = nullptr;
    theApp.m_findStartedSitePlanWindow = nullptr;
    theApp.m_startSitePlanProcess = nullptr;
    theApp.m_sitePlanWait = nullptr;
    theApp.m_readSitePlanBlock = nullptr;
    theApp.m_angleRequester = theApp.m_pointRequester = nullptr;
    theApp.m_editText.clear();
    EapStrArray.clear();
  }
  testing_support::ScriptedHost host;
};

TEST_F(SitePlan, StartedFromTheSettingsPathAndWaitedForTenLooks) {
  testing_support::SitePlanStandIn window;
  std::vector<std::string> started;
  int waited = 0, looks = 0, appearsAtLook = 0;
  theApp.m_startSitePlanProcess = [&](const std::string& exe, const std::string& folder) {
    started.push_back(exe + " in " + folder);
    return exe.rfind("/opt/darsen/", 0) == 0;
  };
  theApp.m_findSitePlanWindow = [] { return nullptr; };
  theApp.m_findStartedSitePlanWindow = [&]() -> platform::Window* {
    return ++looks == appearsAtLook ? &window : nullptr;
  };
  theApp.m_sitePlanWait = [&](int ms) { waited += ms; };

  struct Case {
    const char* folder;  // null: no setting
    int appearsAtLook;   // 0: never
    platform::Window* found;
    int waited;
    Texts messages;
  };
  const std::vector<Case> cases = {
      // The window shows at the fourth look: three waits of 200 ms.
      {"/opt/darsen", 4, &window, 600, {}},
      // No window in ten looks (2 s).
      {"/opt/darsen", 0, nullptr, 2000, {"Program Darsen 8 se nespustil."}},
      // Not startable: no setting gives the bare name at the root.
      {nullptr, 0, nullptr, 0, {"Program Darsen 8 nenastartoval."}},
  };
  for (const Case& c : cases) {
    host.settings.clear();
    if (c.folder) host.settings["Darsen_8/Cesta"] = c.folder;
    started.clear();
    host.Clear();
    waited = looks = 0;
    appearsAtLook = c.appearsAtLook;
    EXPECT_EQ(theApp.StartSitePlanProgram(), c.found) << c.folder;
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], platform::StrFormat("%s/Darsen_8_64 in /opt/zelvar", c.folder ? c.folder : ""));
    EXPECT_EQ(waited, c.waited) << c.folder;
    EXPECT_EQ(host.MessageTexts(), c.messages) << c.folder;
  }

  // Running: found at once, nothing started.
  started.clear();
  theApp.m_findSitePlanWindow = [&] { return &window; };
  EXPECT_EQ(theApp.StartSitePlanProgram(), &window);
  EXPECT_TRUE(started.empty());
}

TEST_F(SitePlan, EachRefusedBlockGivesItsMessageAndReachesNoRequester) {
  const auto read = [](SharedBlockStatus status, std::string bytes, int error = 0) {
    SharedBlockRead r;
    r.status = status;
    r.bytes = std::move(bytes);
    r.error = error;
    return r;
  };
  const std::string refused = "\nHodnota nebyla převzata.";
  struct Case {
    SharedBlockRead block;
    std::string message;
  };
  const std::vector<Case> cases = {
      {read(SharedBlockStatus::CannotOpen, "", 2), "Could not open file mapping object (2).\n"},
      {read(SharedBlockStatus::CannotRead, "", 5), "Could not map view of file (5).\n"},
      {read(SharedBlockStatus::NotOwned, ""), "Sdílený blok PrenosUhlu programu Darsen 8 nepatří přihlášenému uživateli." + refused},
      {read(SharedBlockStatus::WritableByOthers, ""),
       "Sdílený blok PrenosUhlu programu Darsen 8 mohou měnit i jiní uživatelé." + refused},
      {read(SharedBlockStatus::TooShort, ""), "Sdílený blok PrenosUhlu programu Darsen 8 je kratší než 256 bajtů." + refused},
      {read(SharedBlockStatus::NotAMemoryObject, ""), "Sdílený blok PrenosUhlu programu Darsen 8 není sdílená paměť." + refused},
      {read(SharedBlockStatus::Read, std::string(256, '7')),
       "Sdílený blok PrenosUhlu programu Darsen 8 neobsahuje ukončený text." + refused},
  };
  Receiver requester;
  theApp.m_angleRequester = &requester;
  theApp.m_pointRequester = &requester;
  for (const Case& c : cases) {
    host.Clear();
    theApp.m_editText = "12.5";
    theApp.m_readSitePlanBlock = [&](const std::string&) { return c.block; };
    theApp.OnSitePlanAngleReady();
    EXPECT_EQ(host.MessageTexts(), Texts{c.message});
    EXPECT_EQ(theApp.m_editText, "12.5");
    EXPECT_TRUE(requester.messages.empty());
  }
  // A refused point block reaches the requester without fields: it gives back what it set aside.
  host.Clear();
  EapStrArray = {"1", "2", "3"};
  theApp.m_readSitePlanBlock = [&](const std::string&) { return cases[3].block; };
  theApp.OnSitePlanPointReady();
  EXPECT_EQ(host.MessageTexts().size(), 1u);
  EXPECT_TRUE(EapStrArray.empty());
  EXPECT_EQ(requester.messages, std::vector<std::uint32_t>{UWM_SITEPLAN_POINT_READY});
}

TEST_F(SitePlan, AnswersAreCzechEightBitTextUpToTheZeroAndReachOnlyALiveRequester) {
  auto panel = std::make_unique<Receiver>();
  theApp.m_angleRequester = panel.get();
  theApp.m_pointRequester = panel.get();
  theApp.m_readSitePlanBlock = [](const std::string& name) {
    return name == "PrenosUhlu" ? testing_support::SitePlanBlock(std::string("45.5\0garbage", 12))
                                : testing_support::SitePlanBlock("\x9A" "ev\xE8\xEDk;X;Z;");  // Windows-1250 š, č, í
  };
  theApp.OnSitePlanAngleReady();
  EXPECT_EQ(theApp.m_editText, "45.5");
  theApp.OnSitePlanPointReady();
  ASSERT_EQ(EapStrArray.size(), 100u);
  EXPECT_EQ(EapStrArray[0], "ševčík");
  EXPECT_EQ(EapStrArray[2], "Z");
  EXPECT_EQ(panel->messages, (std::vector<std::uint32_t>{UWM_SITEPLAN_ANGLE_READY, UWM_SITEPLAN_POINT_READY}));
  // The panel closes; a late answer calls nobody.
  panel.reset();
  theApp.OnSitePlanAngleReady();
  theApp.OnSitePlanPointReady();
  EXPECT_EQ(host.MessageTexts(), Texts{});
}

TEST(SitePlanPoint, SplitsIntoHundredFieldsKeepingALastFieldWithoutItsSeparator) {
  struct Case {
    const char* text;
    Texts first;  // the first four fields
  };
  const std::vector<Case> cases = {
      {"1031;499;251.5;", {"1031", "499", "251.5", ""}},
      {"1031;499;251.5", {"1031", "499", "251.5", ""}},
      {"1;Bod 12;-745123.456;-1043210.987;245.31;rest", {"1", "Bod 12", "-745123.456", "-1043210.987"}},
      {"1031;499", {"1031", "499", "", ""}},
      {"", {"", "", "", ""}},
      {";;", {"", "", "", ""}},
  };
  for (const Case& c : cases) {
    const Texts f = SplitSitePlanPoint(c.text);
    ASSERT_EQ(f.size(), 100u);
    EXPECT_EQ(Texts(f.begin(), f.begin() + 4), c.first) << c.text;
  }
  EXPECT_EQ(SplitSitePlanPoint("1;Bod 12;-745123.456;-1043210.987;245.31;rest")[5], "rest");
  std::string many;
  for (int i = 0; i < 150; ++i) many += platform::StrFormat("%d;", i);
  const Texts g = SplitSitePlanPoint(many);
  ASSERT_EQ(g.size(), 100u);
  EXPECT_EQ(g[99], "99");
}

}  // namespace
