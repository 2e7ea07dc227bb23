// The log of automatic adjustments: its header, appending after what the user typed, clearing,
// the last complete line the bottom check compares with, and the window's place.
#include <gtest/gtest.h>

#include "app/Messages.h"
#include "app/ZelvarApp.h"
#include "profile/AgentLog.h"
#include "support/ScriptedHost.h"

namespace {

class FakeLogWindow final : public AgentLogHost {
 public:
  bool GetEditText(std::string& t) override {
    t = text;
    return readable;
  }
  void SetEditText(const std::string& t) override { text = t; }
  RECT WindowRect() override { return {40, 50, 440, 310}; }
  void MoveWindowTo(int left, int top) override { moved = {left, top}; }
  void SetTimer(int id, int) override { timers.push_back(id); }
  void KillTimer(int) override {}
  void MinimizeWindow() override { minimized = true; }
  void RestoreWindow() override { minimized = false; }
  void RaiseWindow() override {}
  bool IsWindowMinimized() const override { return minimized; }
  void DestroyWindowNow() override { ++destroyed; }

  std::string text;
  bool readable = true, minimized = false;
  std::pair<int, int> moved{-1, -1};
  std::vector<int> timers;
  int destroyed = 0;
};

}  // namespace

TEST(AgentLog, AppendsAfterTheUsersEditsClearsAndGoes) {
  testing_support::ScriptedHost host;
  FakeLogWindow window;
  CAgentDlg log;
  log.SetHost(&window);
  log.OnInitDialog();
  EXPECT_EQ(theApp.m_pAgentDlg, &log);
  const std::string header = "V síti došlo k úpravě těchto dat:\r\n_________________________\r\n\r\n";
  EXPECT_EQ(CAgentDlg::Header(), header);
  EXPECT_EQ(window.text, header);
  EXPECT_EQ(window.timers, std::vector<int>{kFloatingTimerPlace});

  window.text += "moje poznámka\r\n";
  const std::string run = "A / Š1         \todtok\t1.000 -> 2.000\r\n";
  platform::SendMessage(&log, UWM_AGENT_APPEND, reinterpret_cast<std::uintptr_t>(&run));
  EXPECT_EQ(window.text, header + "moje poznámka\r\n" + run);
  EXPECT_EQ(log.LastCompleteLine(), "A / Š1         \todtok\t1.000 -> 2.000");
  window.text += "rozepsaný řádek";
  EXPECT_EQ(log.LastCompleteLine(), "A / Š1         \todtok\t1.000 -> 2.000");
  // A line longer than 160 characters is compared by its first 160.
  window.text = std::string(200, 'x') + "\r\n";
  EXPECT_EQ(log.LastCompleteLine(), std::string(160, 'x'));

  // "Smazat historii" and a new project: the header only.
  platform::SendMessage(&log, WM_COMMAND, kAgentClearHistoryCommand);
  EXPECT_EQ(window.text, header);
  window.text += "x";
  platform::SendMessage(&log, UWM_AGENT_CLEAR);
  EXPECT_EQ(window.text, header);
  // A control whose text cannot be read is left as it is.
  window.readable = false;
  window.text = "?";
  platform::SendMessage(&log, UWM_AGENT_APPEND, reinterpret_cast<std::uintptr_t>(&run));
  EXPECT_EQ(window.text, "?");

  // The placing timer moves it to the stored corner, kept on the screen.
  theApp.m_windowState.m_rectAgent = {100, 120, 500, 380};
  log.OnTimer(kFloatingTimerPlace);
  EXPECT_NE(window.moved.first, -1);
  // Closing stores its rectangle (not when minimised) and lets the slot go.
  window.minimized = true;
  log.OnClose();
  EXPECT_EQ(theApp.m_windowState.m_rectAgent.left, 100);
  EXPECT_EQ(window.destroyed, 1);
  EXPECT_EQ(theApp.m_pAgentDlg, nullptr);
  log.SetHost(nullptr);
}
