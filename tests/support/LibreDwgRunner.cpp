#include "support/LibreDwgRunner.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "support/ScriptedHost.h"

namespace testing_support {
namespace {

namespace fs = std::filesystem;

std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

bool HasPackage(const fs::path& prefix) { return fs::exists(prefix / "node_modules" / "@mlightcad" / "libredwg-web"); }

}  // namespace

LibreDwgRun RunLibreDwg(const std::string& dwgPath) {
  LibreDwgRun r;
  std::string prefix, script;
  if (const char* p = std::getenv("ZELVAR_NODE_PREFIX")) prefix = p;
  if (const char* s = std::getenv("ZELVAR_DWG_READER")) script = s;
  const fs::path src = SourceFolder();
  if (script.empty()) script = (src / "tests" / "tools" / "dwg-read.mjs").string();
  if (prefix.empty()) {
    // Beside the program folder of this build first, then the usual build folders.
    std::vector<fs::path> candidates;
    if (const char* program = std::getenv("ZELVAR_PROGRAM_DIR")) candidates.push_back(fs::path(program).parent_path() / "node");
    candidates.push_back(src / "build-test" / "node");
    candidates.push_back(src / "build" / "node");
    for (const auto& dir : candidates)
      if (HasPackage(dir)) {
        prefix = dir.string();
        break;
      }
  }
  if (prefix.empty() || !HasPackage(prefix) || !fs::exists(script) ||
      std::system("command -v node >/dev/null 2>&1") != 0)
    return r;
  r.available = true;
  const std::string cmd =
      "timeout 60 node " + Quote(script) + " " + Quote(prefix) + " " + Quote(dwgPath) + " 2>&1";
  std::FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return r;
  char buf[1 << 16];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) r.output.append(buf, n);
  const int status = pclose(pipe);
  r.finished = WIFEXITED(status) && WEXITSTATUS(status) != 124;
  return r;
}

}  // namespace testing_support
