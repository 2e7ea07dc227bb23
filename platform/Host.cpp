#include "platform/Host.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace platform {
namespace {

// Used until a real host is installed: nothing asks the user anything.
class ConsoleHost final : public Host {
 public:
  int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override {
    std::fprintf(stderr, "%s: %s\n", caption.empty() ? "zelvar" : caption.c_str(), text.c_str());
    switch (flags & MB_BUTTONS_MASK) {
      case MB_YESNO:
      case MB_YESNOCANCEL: return IDYES;
      case MB_RETRYCANCEL: return IDRETRY;
      default: return IDOK;
    }
  }
  std::optional<std::string> FileDialog(const FileDialogRequest&) override { return std::nullopt; }
  std::vector<std::string> FileDialogMulti(const FileDialogRequest&) override { return {}; }
  std::optional<std::string> BrowseFolder(const std::string&, const std::string&) override { return std::nullopt; }
  std::string DocumentsFolder() override {
    const char* home = std::getenv("HOME");
    const std::string base = home ? home : "/tmp";
    const std::string docs = base + "/Documents";
    std::error_code ec;
    return std::filesystem::is_directory(docs, ec) ? docs : base;
  }
  std::optional<std::string> ReadSetting(const std::string&) override { return std::nullopt; }
  void WriteSetting(const std::string&, const std::string&) override {}
};

Host* g_host = nullptr;
std::string g_programFolder;
std::string g_userWorkFolder;
std::string g_userDataFolder;

}  // namespace

Host& host() {
  static ConsoleHost console;
  return g_host ? *g_host : console;
}

void SetHost(Host* h) { g_host = h; }

Host* InstalledHost() { return g_host; }

int MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  return host().MessageBox(text, caption, flags);
}

std::string ProgramFolder() {
  if (!g_programFolder.empty()) return g_programFolder;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path().string();
  return exe.parent_path().string();
}

void SetProgramFolder(const std::string& folder) {
  g_programFolder = folder;
  while (g_programFolder.size() > 1 && g_programFolder.back() == '/') g_programFolder.pop_back();
}

namespace {

// The folder `preset` (a test's), else `name` under the folder the variable `xdg` names, else
// under `fallback` in the home folder; made, readable by the user only, when missing. Empty when
// none can be made.
std::string UserFolder(const std::string& preset, const char* xdg, const char* fallback, const char* name) {
  namespace fs = std::filesystem;
  std::string folder = preset;
  if (folder.empty()) {
    const char* base = std::getenv(xdg);
    const char* home = std::getenv("HOME");
    if (base && *base == '/')
      folder = std::string(base) + "/" + name;
    else if (home && *home == '/')
      folder = std::string(home) + "/" + fallback + "/" + name;
    else
      return {};
  }
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    fs::create_directories(folder, ec);
    fs::permissions(folder, fs::perms::owner_all, ec);
  }
  return fs::is_directory(folder, ec) ? folder : std::string();
}

}  // namespace

std::string UserWorkFolder() { return UserFolder(g_userWorkFolder, "XDG_CACHE_HOME", ".cache", "zelvar"); }

std::string UserDataFolder() { return UserFolder(g_userDataFolder, "XDG_DATA_HOME", ".local/share", "zelvar"); }

void SetUserDataFolder(const std::string& folder) { g_userDataFolder = folder; }

void SetUserWorkFolder(const std::string& folder) { g_userWorkFolder = folder; }

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

}  // namespace platform
