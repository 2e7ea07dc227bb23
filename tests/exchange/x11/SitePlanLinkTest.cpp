// The link to the site-plan program in the running program, on an X display of its own (Xvfb),
// with a stand-in of that program (siteplan_standin): the angle of a house connection and of a
// sewer taken from it, a point taken into the XYZ corrections panel for a manhole two sewers
// share, for a route point and for a crossing; the program started from the settings path when
// it is not running, and the two messages when it cannot start or shows no window; blocks that
// are refused (another user's, writable by others, short, without their zero, not numbers) each
// with their message and nothing changed; answers that nobody asked for, from another window or
// for a panel that closed, changing nothing.
//
// Nothing here depends on the machine's speed: every wait for the other program ends when what
// it waits for has come (a minute is the limit only for a program that never answers), and the
// program's own 2 s for a started program's window are counted, not slept, where they run out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "XTestClient.h"
#include "app/CommandIds.h"
#include "app/ZelvarApp.h"
#include "app/gui/InPlaceEditors.h"
#include "app/gui/ListCtrl.h"
#include "panels/annotations/gui/OpravaXyzFormView.h"
#include "panels/objects/StokyForm.h"
#include "panels/objects/gui/PripojkyFormView.h"
#include "panels/objects/gui/StokyFormView.h"
#include "platform/Format.h"
#include "platform/SharedBlock.h"
#include "platform/Text.h"
#include "support/ModelFixtures.h"
#include "support/gui/ProgramWindowTest.h"
#include "support/gui/UserActions.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using fixtures::kA2;
using fixtures::kBranchB;
using fixtures::kTrunkA;
using Texts = std::vector<std::string>;

class SitePlanLink : public testing_support::ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "runs on a display of its own (tests/tools/with-xvfb.sh)";
    prefix = platform::StrFormat("zelvar-x11-%d-", static_cast<int>(::getpid()));
    platform::SetSharedBlockPrefix(prefix);
    LinkProgramFiles(
        {"typy_sachet.txt", "sachty.txt", "symbol_dp_uv.txt", "typy_pripojek.txt", "pripojky.txt", "dn.txt"});
    StartProgram(1200, 760);
    // Trunk A with the manhole A2 that B starts at, its route points (one at A2's station) and a
    // crossing; F joins at A2 too.
    SewerArray sewers = fixtures::SampleNetworkWithSecondBranch();
    auto crossing = fixtures::Crossing(70, "279.000", 0, 100, 0, "plyn");
    *sewers[kTrunkA].crossings = {crossing};
    UseModel(sewers);
    // Every answer taken reads its block once.
    ASSERT_TRUE(theApp.m_readSitePlanBlock);
    auto read = theApp.m_readSitePlanBlock;
    theApp.m_readSitePlanBlock = [this, read](const std::string& name) {
      ++reads;
      return read(name);
    };
  }
  void TearDown() override {
    for (pid_t pid : children) End(pid);
    ExitProgram();
    for (const char* name : {"PrenosUhlu", "PrenosBodu"}) ::shm_unlink(platform::SharedBlockObjectName(name).c_str());
    platform::SetSharedBlockPrefix("");
  }

  // The stand-in's command line with `options`.
  std::vector<std::string> StandInCommand(const std::vector<std::string>& options) const {
    std::vector<std::string> argv = {ZELVAR_SITEPLAN_STANDIN, "--prefix", prefix, "--log", work / "standin.log",
                                     "--pid-file", work / "standin.pid"};
    argv.insert(argv.end(), options.begin(), options.end());
    return argv;
  }
  // The stand-in started by the test; waits until the program sees its window (as a running
  // program's, or with `titled` false as a started program's).
  void StartStandIn(const std::vector<std::string>& options, bool titled = true) {
    std::filesystem::remove(work / "standin.log");
    std::vector<std::string> argv = StandInCommand(options);
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ), 0);
    children.push_back(pid);
    ASSERT_TRUE(WaitFor([titled] {
      return (titled ? theApp.m_findSitePlanWindow() : theApp.m_findStartedSitePlanWindow()) != nullptr;
    }));
    standInWindow = xtest::FindWindowOfClass("darsen_8");
  }
  // A stand-in ended; the display has let its window go (it notices the closed connection in its
  // own time).
  static void End(pid_t pid) {
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    EXPECT_TRUE(WaitFor([] { return xtest::FindWindowOfClass("darsen_8") == 0; }));
  }
  void EndLastStandIn() {
    End(children.back());
    children.pop_back();
  }
  // The stand-in that the program started (its pid from its file), ended.
  void StopStartedStandIn() {
    ASSERT_TRUE(WaitFor([&] { return !testing_support::ReadFileBytes(work / "standin.pid").empty(); }));
    End(std::stoi(testing_support::ReadFileBytes(work / "standin.pid")));
    std::filesystem::remove(work / "standin.pid");
  }
  // The program folder of the site-plan program as the settings name it: "Darsen_8_64" there
  // runs the stand-in with `options`.
  void InstallStandInAsTheSitePlanProgram(const std::vector<std::string>& options) {
    std::string script = "#!/bin/sh\nexec";
    for (const auto& a : StandInCommand(options)) script += " '" + a + "'";
    script += "\n";
    const std::string exe = work / "Darsen_8_64";
    testing_support::WriteFileBytes(exe, script);
    fs::permissions(exe, fs::perms::owner_all);
    host.settings["Darsen_8/Cesta"] = work.path();
  }
  // Events handled until `done`; false when it has not come within a minute.
  static bool WaitFor(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      QTest::qWait(5);
    }
    return true;
  }
  Texts Log() const {
    Texts lines;
    std::ifstream in(work / "standin.log");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // The XYZ corrections panel opened from its ribbon button.
  COpravaXyzFormView* OpenXyz() { return OpenFilled<COpravaXyzFormView>(ID_OPRAVA_XYZ, &CZelvarApp::m_pOpravaXyzPanel); }
  // The XYZ row of a sewer's record of a list at a station.
  int XyzRow(const char* sewer, const char* listWord, const char* station) const {
    for (int r = 0; r < list->rowCount(); ++r)
      if (list->GetItemText(r, XYZ_COL_SEWER) == sewer && list->GetItemText(r, XYZ_COL_LIST) == listWord &&
          list->GetItemText(r, XYZ_COL_STATION) == station)
        return r;
    return -1;
  }
  static SKLADBA_SACHTA& Point(int sewer, int point) {
    return theApp.m_sewers.at(static_cast<std::size_t>(sewer)).points->at(static_cast<std::size_t>(point));
  }
  static SKLADBA_TRASA& RoutePoint(int sewer, int index) {
    return theApp.m_sewers.at(static_cast<std::size_t>(sewer)).route->at(static_cast<std::size_t>(index));
  }
  static SKLADBA_KRIZENI& CrossingOfA() { return theApp.m_sewers.at(kTrunkA).crossings->at(0); }
  template <class R>
  static std::array<double, 3> Xyz(const R& r) {
    return {r.y, r.x, r.z};
  }
  void PressDots() {
    auto* editor = dynamic_cast<CSpecAtPlace*>(ShownEditor());
    ASSERT_NE(editor, nullptr);
    QTest::mouseClick(editor->Button(), Qt::LeftButton);
    QApplication::processEvents();
  }

  testing_support::TempFolder work;
  std::string prefix;
  std::vector<pid_t> children;
  unsigned long standInWindow = 0;
  int reads = 0;
};

TEST_F(SitePlanLink, TheAngleOfAHouseConnectionAndOfASewerTakenFromIt) {
  StartStandIn({"--angle", "37,5"});
  // The house connections panel's "..." of the direction angle: asked (0, 80), the answer in the
  // angle field.
  auto* connections = OpenFilled<CPripojkyFormView>(ID_CHECK_PRIPOJKY, &CZelvarApp::m_pPripojkyPanel);
  ASSERT_NE(connections, nullptr);
  QLineEdit* angle = connections->Edit(IDC_PRIPOJKY_ANGLE);
  ASSERT_NE(angle, nullptr);
  Click(connections->Button(IDC_PRIPOJKY_ASK_ANGLE));
  ASSERT_TRUE(WaitFor([&] { return angle->text() == "37,5"; }));
  EXPECT_EQ(Log(), (Texts{"start", "UWM_SITEPLAN_GET_ANGLE 0 80"}));

  // The connected sewers panel: B's angle at A2 through its cell's "...", stored by Enter.
  auto* sewersPanel = OpenFilled<CStokyFormView>(ID_CHECK_STOKY, &CZelvarApp::m_pStokyPanel);
  ASSERT_NE(sewersPanel, nullptr);
  ASSERT_EQ(list->GetItemText(1, 4), "B");
  ClickCell(1, 4 + STOKY_COL_ANGLE);
  PressDots();
  auto* editor = dynamic_cast<CSpecAtPlace*>(ShownEditor());
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(WaitFor([&] { return editor->Edit()->text() == "37,5"; }));
  QTest::keyClick(Keys(), Qt::Key_Return);
  QApplication::processEvents();
  testing_support::EscapeShownEditor();
  EXPECT_EQ(platform::FixedTextUtf8(Point(kBranchB, 0).angle), "37.5");
  EXPECT_EQ(list->GetItemText(1, 4 + STOKY_COL_ANGLE), "37.5");
  EXPECT_EQ(Log().size(), 3u);
  EXPECT_EQ(reads, 2);
  EXPECT_EQ(host.MessageTexts(), Texts{});
}

TEST_F(SitePlanLink, APointForASharedManholeARoutePointAndACrossing) {
  // The last field without its ";": all three values are taken.
  StartStandIn({"--point", "1031.25;499.5;251.75"});
  auto* panel = OpenXyz();
  ASSERT_NE(panel, nullptr);
  const std::array<double, 3> xyz = {1031.25, 499.5, 251.75};

  // A2 of the trunk: the manhole in A, B and F, and the route points at its station in A and B.
  ClickCell(XyzRow("A", "šachta", "30.000"), XYZ_COL_POINT);
  ASSERT_TRUE(WaitFor([&] { return Point(kTrunkA, kA2).z != 0.0; }));
  EXPECT_EQ(Xyz(Point(kTrunkA, kA2)), xyz);
  EXPECT_EQ(Xyz(Point(kBranchB, 0)), xyz);
  EXPECT_EQ(Xyz(Point(static_cast<int>(theApp.m_sewers.size()) - 1, 0)), xyz);  // F, the last sewer
  EXPECT_EQ(Xyz(RoutePoint(kTrunkA, 3)), xyz);           // A's route point at 30
  EXPECT_EQ(Xyz(RoutePoint(kBranchB, 0)), xyz);
  EXPECT_EQ(doc->m_undoFloor, 1);
  EXPECT_FALSE(panel->window()->isMinimized());
  EXPECT_EQ(list->GetItemText(XyzRow("B", "šachta", "0.000"), XYZ_COL_X), "1031.250");

  // A route point of A and the crossing: each its own record only.
  ClickCell(XyzRow("A", "trasa", "50.000"), XYZ_COL_POINT);
  ASSERT_TRUE(WaitFor([&] { return RoutePoint(kTrunkA, 5).z != 0.0; }));
  EXPECT_EQ(Xyz(RoutePoint(kTrunkA, 5)), xyz);
  EXPECT_EQ(Xyz(RoutePoint(kTrunkA, 4)), (std::array<double, 3>{0, 0, 0}));
  ClickCell(XyzRow("A", "křížení", "70.000"), XYZ_COL_POINT);
  ASSERT_TRUE(WaitFor([&] { return CrossingOfA().z != 0.0; }));
  EXPECT_EQ(Xyz(CrossingOfA()), xyz);
  EXPECT_EQ(doc->m_undoFloor, 3);
  EXPECT_EQ(Log(), (Texts{"start", "UWM_SITEPLAN_GET_POINT 0 80", "UWM_SITEPLAN_GET_POINT 0 80",
                          "UWM_SITEPLAN_GET_POINT 0 80"}));
  EXPECT_EQ(host.MessageTexts(), Texts{});
}

TEST_F(SitePlanLink, StartedFromTheSettingsPathWhenNotRunning) {
  InstallStandInAsTheSitePlanProgram({"--angle", "12,5"});
  // The program's looks for the started window wait for it, however long the start takes here.
  int waits = 0;
  theApp.m_sitePlanWait = [&](int ms) {
    EXPECT_EQ(ms, 200);
    ++waits;
    WaitFor([] { return theApp.m_findStartedSitePlanWindow() != nullptr; });
  };
  auto* connections = OpenFilled<CPripojkyFormView>(ID_CHECK_PRIPOJKY, &CZelvarApp::m_pPripojkyPanel);
  ASSERT_NE(connections, nullptr);
  QLineEdit* angle = connections->Edit(IDC_PRIPOJKY_ANGLE);
  Click(connections->Button(IDC_PRIPOJKY_ASK_ANGLE));
  EXPECT_LE(waits, 1);
  ASSERT_TRUE(WaitFor([&] { return angle->text() == "12,5"; }));
  // Asked again: the running program is found, none other started.
  Click(connections->Button(IDC_PRIPOJKY_ASK_ANGLE));
  ASSERT_TRUE(WaitFor([&] { return Log().size() == 3; }));
  EXPECT_EQ(Log(), (Texts{"start", "UWM_SITEPLAN_GET_ANGLE 0 80", "UWM_SITEPLAN_GET_ANGLE 0 80"}));
  ASSERT_TRUE(WaitFor([&] { return reads == 2; }));
  EXPECT_EQ(host.MessageTexts(), Texts{});
  StopStartedStandIn();
}

TEST_F(SitePlanLink, TheMessagesWhenItCannotStartOrShowsNoWindow) {
  auto* panel = OpenXyz();
  ASSERT_NE(panel, nullptr);
  const int crossing = XyzRow("A", "křížení", "70.000");
  // No program in the folder of the settings.
  host.settings["Darsen_8/Cesta"] = work.path();
  ClickCell(crossing, XYZ_COL_POINT);
  EXPECT_EQ(host.MessageTexts(), Texts{"Program Darsen 8 nenastartoval."});
  EXPECT_FALSE(panel->window()->isMinimized());

  // A program that starts and shows no window: ten looks 200 ms apart, then its message.
  InstallStandInAsTheSitePlanProgram({"--no-window"});
  std::vector<int> waits;
  theApp.m_sitePlanWait = [&](int ms) { waits.push_back(ms); };
  host.Clear();
  ClickCell(crossing, XYZ_COL_POINT);
  EXPECT_EQ(waits, std::vector<int>(10, 200));
  EXPECT_EQ(host.MessageTexts(), Texts{"Program Darsen 8 se nespustil."});
  EXPECT_EQ(doc->m_undoFloor, 0);
  EXPECT_FALSE(panel->window()->isMinimized());
  StopStartedStandIn();

  // A window of that class under another title is not the running program, though a started
  // program is looked for by its class alone.
  StartStandIn({"--title", "Jiný program"}, false);
  EXPECT_EQ(theApp.m_findSitePlanWindow(), nullptr);
}

TEST_F(SitePlanLink, RefusedBlocksGiveTheirMessageAndChangeNothing) {
  const std::string refused = "\nHodnota nebyla převzata.";
  const std::string notNumbers = "Bod z programu Darsen 8 nemá tři číselné souřadnice.\nSouřadnice nebyly zapsány.";
  struct Case {
    std::vector<std::string> options;
    std::string message;
  };
  std::vector<Case> cases = {
      {{"--mode", "0622"}, "Sdílený blok PrenosBodu programu Darsen 8 mohou měnit i jiní uživatelé." + refused},
      {{"--mode", "0660"}, "Sdílený blok PrenosBodu programu Darsen 8 mohou měnit i jiní uživatelé." + refused},
      {{"--size", "100"}, "Sdílený blok PrenosBodu programu Darsen 8 je kratší než 256 bajtů." + refused},
      {{"--no-nul"}, "Sdílený blok PrenosBodu programu Darsen 8 neobsahuje ukončený text." + refused},
      {{"--point", "1031;sever;251.5;"}, notNumbers},
      {{"--point", "1031;499;"}, notNumbers},
      {{"--point", "1031;499"}, notNumbers},
  };
  // Another user's block: only a test run by root can give its block away.
  if (::geteuid() == 0)
    cases.push_back({{"--owner", "65534"}, "Sdílený blok PrenosBodu programu Darsen 8 nepatří přihlášenému uživateli." + refused});
  auto* panel = OpenXyz();
  ASSERT_NE(panel, nullptr);
  const std::array<double, 3> before = Xyz(CrossingOfA());
  for (const Case& c : cases) {
    StartStandIn(c.options);
    host.Clear();
    ClickCell(XyzRow("A", "křížení", "70.000"), XYZ_COL_POINT);
    ASSERT_TRUE(WaitFor([&] { return !host.messages.empty(); })) << c.options[0];
    EXPECT_EQ(host.MessageTexts(), Texts{c.message}) << c.options[0];
    EXPECT_EQ(Xyz(CrossingOfA()), before);
    EXPECT_EQ(doc->m_undoFloor, 0);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(panel->window()->isMinimized());
    EXPECT_FALSE(panel->Form().PendingRequest().has_value());
    EndLastStandIn();
  }

  // An angle block that others may write leaves the angle field as it was.
  StartStandIn({"--angle", "37,5", "--mode", "0666"});
  auto* connections = OpenFilled<CPripojkyFormView>(ID_CHECK_PRIPOJKY, &CZelvarApp::m_pPripojkyPanel);
  ASSERT_NE(connections, nullptr);
  QLineEdit* angle = connections->Edit(IDC_PRIPOJKY_ANGLE);
  const QString shown = angle->text();
  host.Clear();
  Click(connections->Button(IDC_PRIPOJKY_ASK_ANGLE));
  ASSERT_TRUE(WaitFor([&] { return !host.messages.empty(); }));
  EXPECT_EQ(host.MessageTexts(), Texts{"Sdílený blok PrenosUhlu programu Darsen 8 mohou měnit i jiní uživatelé." + refused});
  EXPECT_EQ(angle->text(), shown);
}

TEST_F(SitePlanLink, AnswersAreTakenOnlyFromTheWindowAskedForARequestWaitingOfAPanelStillOpen) {
  // The stand-in records the requests and fills its blocks but does not answer: the test sends
  // the answers, as any program on the display could.
  StartStandIn({"--silent", "--point", "1031;499;251;"});
  const unsigned long program = xtest::FindWindowOfClass("zelvar");
  ASSERT_NE(program, 0u);
  ASSERT_NE(standInWindow, 0u);
  auto* panel = OpenXyz();
  ASSERT_NE(panel, nullptr);
  const auto answer = [&](const char* atom, unsigned long from) { ASSERT_TRUE(xtest::SendAnswer(program, atom, from)); };
  const auto ask = [&](int row) {
    const std::size_t asked = Log().size();
    ClickCell(row, XYZ_COL_POINT);
    ASSERT_TRUE(WaitFor([&] { return Log().size() == asked + 1; }));
  };

  // Unasked; then asked, but answered from another window and with an angle: none is taken. The
  // answer from the stand-in's window is (the events come in the order sent; one that came before
  // a request is no answer to it).
  answer("UWM_SITEPLAN_POINT_READY", standInWindow);
  ask(XyzRow("A", "křížení", "70.000"));
  answer("UWM_SITEPLAN_POINT_READY", program);
  answer("UWM_SITEPLAN_POINT_READY", standInWindow + 1);
  answer("UWM_SITEPLAN_ANGLE_READY", standInWindow);
  answer("UWM_SITEPLAN_POINT_READY", standInWindow);
  ASSERT_TRUE(WaitFor([&] { return CrossingOfA().z != 0.0; }));
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(Xyz(CrossingOfA()), (std::array<double, 3>{1031, 499, 251}));
  // The request is over: a second answer is not taken.
  answer("UWM_SITEPLAN_POINT_READY", standInWindow);
  ask(XyzRow("A", "trasa", "50.000"));
  answer("UWM_SITEPLAN_POINT_READY", standInWindow);
  ASSERT_TRUE(WaitFor([&] { return RoutePoint(kTrunkA, 5).z != 0.0; }));
  EXPECT_EQ(reads, 2);
  EXPECT_EQ(doc->m_undoFloor, 2);

  // The panel closes while its request waits: the answer reaches nobody and the panels are back.
  ask(XyzRow("B", "šachta", "40.000"));
  panel->window()->close();
  QApplication::processEvents();
  EXPECT_EQ(theApp.m_pointRequester, nullptr);
  EXPECT_EQ(theApp.m_pOpravaXyzPanel, nullptr);
  answer("UWM_SITEPLAN_POINT_READY", standInWindow);
  ASSERT_TRUE(WaitFor([&] { return reads == 3; }));
  EXPECT_EQ(Xyz(Point(kBranchB, 1)), (std::array<double, 3>{0, 0, 0}));
  EXPECT_EQ(doc->m_undoFloor, 2);
  EXPECT_EQ(host.MessageTexts(), Texts{});
}

}  // namespace
