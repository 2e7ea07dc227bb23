#include "platform/Process.h"

#include <dirent.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace platform {

namespace {

std::string ReadLink(const std::string& path) {
  std::vector<char> buffer(PATH_MAX + 1);
  const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size() - 1);
  return n > 0 ? std::string(buffer.data(), static_cast<std::size_t>(n)) : std::string();
}

}  // namespace

bool StartDetached(const std::string& path, const std::string& workingFolder) {
  // A file that cannot be run is known before the start: not every spawn reports a failed exec
  // (where the child does not share the parent's memory, as under valgrind, it starts "well").
  if (::access(path.c_str(), X_OK) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  if (posix_spawn_file_actions_init(&actions) != 0) return false;
  posix_spawnattr_init(&attributes);
  posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  std::string program = path;
  char* argv[] = {program.data(), nullptr};
  pid_t pid = 0;
  const int result = posix_spawn(&pid, path.c_str(), &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return result == 0;
}

std::string CurrentExecutable() { return ReadLink("/proc/self/exe"); }

int CountProcessesOf(const std::string& executable) {
  if (executable.empty()) return 0;
  DIR* proc = ::opendir("/proc");
  if (!proc) return 0;
  const uid_t me = ::getuid();
  int count = 0;
  while (const dirent* entry = ::readdir(proc)) {
    const std::string name = entry->d_name;
    if (name.empty() || !std::isdigit(static_cast<unsigned char>(name[0]))) continue;
    const std::string folder = "/proc/" + name;
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || st.st_uid != me) continue;
    if (ReadLink(folder + "/exe") == executable) ++count;
  }
  ::closedir(proc);
  return count;
}

int CountProgramInstances() { return CountProcessesOf(CurrentExecutable()); }

}  // namespace platform
