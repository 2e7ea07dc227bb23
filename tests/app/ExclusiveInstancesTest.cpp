// Two instances of the program on one project file used exclusively, each a process of its own
// (tests-bin/project_instance): the first saves over and over while the second opens the file
// again and again. The second never holds the file and never writes it; the first, killed in the
// middle of a save, leaves the file whole and still locked, and the temporary file of that save
// goes with the next save of the file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/ProjectFile.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "platform/Text.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHost.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using testing_support::ScriptedHost;
using testing_support::TempFolder;

// The holder: a process whose first line of output has been read.
struct Holder {
  pid_t pid = -1;
  std::string firstLine;
  bool Alive() const { return ::waitpid(pid, nullptr, WNOHANG) == 0; }
};

Holder StartHolder(const std::string& path) {
  Holder h;
  int out[2];
  if (::pipe(out) != 0) return h;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::string program = ZELVAR_PROJECT_INSTANCE, role = "hold", file = path;
  char* argv[] = {program.data(), role.data(), file.data(), nullptr};
  if (posix_spawn(&h.pid, program.c_str(), &actions, nullptr, argv, environ) != 0) h.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  char c = 0;
  while (h.pid > 0 && ::read(out[0], &c, 1) == 1 && c != '\n') h.firstLine += c;
  ::close(out[0]);
  return h;
}

// One run of the second instance: its report line.
std::string RunOpener(const std::string& path) {
  const std::string command = std::string("'") + ZELVAR_PROJECT_INSTANCE + "' open '" + path + "'";
  std::FILE* p = ::popen(command.c_str(), "r");
  if (!p) return "not started";
  std::string line;
  char buf[256];
  while (std::fgets(buf, sizeof buf, p)) line += buf;
  const int status = ::pclose(p);
  if (!line.empty() && line.back() == '\n') line.pop_back();
  return status == 0 ? line : line + " (exit " + std::to_string(status) + ")";
}

bool HasTemporaryFile(const std::string& folder, const std::string& name) {
  for (const auto& e : fs::directory_iterator(folder))
    if (platform::IsTemporaryNameOf(e.path().filename().string(), name)) return true;
  return false;
}

unsigned WriteBits(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 0222;
}

}  // namespace

TEST(TwoInstances, TheSecondNeverHoldsTheFileWhileTheFirstSavesAndAKilledSaveLeavesItWholeAndLocked) {
  ScriptedHost host;
  TempFolder folder;
  const std::string name = "síť.zvr5";
  const std::string path = folder / name;
  // A project large enough that a save takes a while, written by nobody's instance.
  SewerArray sewers = fixtures::SampleNetwork();
  for (int i = 0; i < 3000; ++i)
    sewers[0].points->push_back(fixtures::Manhole("X", 100.0 + i, 270.0 + 0.001 * i));
  const std::size_t points = sewers[0].points->size();
  fixtures::ModelScope scope(std::move(sewers));
  {
    CZelvarDoc writer;
    theApp.m_pDocument = &writer;
    ASSERT_TRUE(writer.OnSaveDocument(path));
    theApp.m_pDocument = nullptr;
  }

  Holder holder = StartHolder(path);
  ASSERT_GT(holder.pid, 0);
  ASSERT_EQ(holder.firstLine, "held 1");
  for (int run = 0; run < 20; ++run) {
    EXPECT_EQ(RunOpener(path), "held=0 warned=1 saved=0") << "run " << run;
    EXPECT_EQ(WriteBits(path), 0u);
    ASSERT_TRUE(holder.Alive());
  }

  // Killed while a save's temporary file is there.
  while (!HasTemporaryFile(folder.path(), name)) ASSERT_TRUE(holder.Alive());
  ASSERT_EQ(::kill(holder.pid, SIGKILL), 0);
  ASSERT_EQ(::waitpid(holder.pid, nullptr, 0), holder.pid);

  // Whole: it opens, as the holder last saved it; locked: nobody may write it.
  EXPECT_EQ(WriteBits(path), 0u);
  CZelvarDoc doc;
  theApp.m_pDocument = &doc;
  theApp.m_windowState.m_exclusiveMode = 1;
  theApp.m_holdsExclusivity = 0;
  ASSERT_TRUE(doc.OnOpenDocument(path));
  EXPECT_EQ(platform::FixedTextUtf8(theApp.m_sewers[0].name).rfind("hold-", 0), 0u);
  EXPECT_EQ(theApp.m_sewers[0].points->size(), points);
  EXPECT_EQ(theApp.m_holdsExclusivity, 0);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text.rfind("POZOR, na souboru pracuje jiný uživatel.", 0), 0u);

  // The takeover after the crash; its save removes what the killed save left.
  host.answers = {platform::IDYES};
  theApp.EmergencyExclusivity();
  ASSERT_EQ(theApp.m_holdsExclusivity, 1);
  EXPECT_TRUE(doc.DoSave(path));
  EXPECT_FALSE(HasTemporaryFile(folder.path(), name));
  EXPECT_EQ(WriteBits(path), 0u);
  EXPECT_TRUE(theApp.ExclusivityOff());
  EXPECT_NE(WriteBits(path), 0u);
  theApp.m_windowState.m_exclusiveMode = 0;
  theApp.m_pDocument = nullptr;
}
