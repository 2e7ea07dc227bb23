#include "FuzzSupport.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "app/ZelvarApp.h"
#include "profile/DwgRecorder.h"
#include "profile/HeadlessViewHost.h"
#include "profile/ProfileView.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"

namespace fuzz {
namespace {

class QuietHost final : public platform::Host {
 public:
  int MessageBox(const std::string&, const std::string&, unsigned flags) override {
    switch (flags & platform::MB_BUTTONS_MASK) {
      case platform::MB_YESNO:
      case platform::MB_YESNOCANCEL: return platform::IDYES;
      case platform::MB_RETRYCANCEL: return platform::IDRETRY;
      default: return platform::IDOK;
    }
  }
  std::optional<std::string> FileDialog(const platform::FileDialogRequest&) override { return std::nullopt; }
  std::vector<std::string> FileDialogMulti(const platform::FileDialogRequest&) override { return {}; }
  std::optional<std::string> BrowseFolder(const std::string&, const std::string&) override { return std::nullopt; }
  std::string DocumentsFolder() override { return "/tmp"; }
  // A key never written gives no value, which differs from a key stored with an empty text.
  std::optional<std::string> ReadSetting(const std::string& key) override {
    const auto it = settings_.find(key);
    return it == settings_.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  void WriteSetting(const std::string& key, const std::string& value) override { settings_[key] = value; }

 private:
  // Lives as long as the static host, so settings written during one input are still there for the
  // next; a reset does not clear them.
  std::map<std::string, std::string> settings_;
};


class QuietFrame final : public ProfileFrameServices {
 public:
  void ShowStatusWarning(const std::string&) override {}
  void ShowStatusReady(const std::string&) override {}
  std::string WindowTitle() override { return "zelvar"; }
  void SetWindowTitle(const std::string&) override {}
};

}  // namespace

void RebuildEveryProfile(int maxSewers) {
  // The view is given pointers to the host and frame, so both are declared first and outlive it.
  HeadlessViewHost host(1000, 600);
  QuietFrame frame;
  CZelvarView view;
  view.SetHost(&host);
  view.SetFrameServices(&frame);
  // A limit of 4 with 2 sewers draws 2; an empty model draws nothing.
  const int n = std::min<int>(maxSewers, static_cast<int>(theApp.m_sewers.size()));
  for (int i = 0; i < n; ++i) {
    // Clearing every flag first leaves exactly one sewer selected per pass; the last one drawn
    // stays selected on return.
    for (auto& s : theApp.m_sewers) s.selected = 0;
    theApp.m_sewers[static_cast<std::size_t>(i)].selected = 1;
    view.RebuildProfile(-1);
    view.UpdateScrollSizes();
    DwgRecorder recorder;
    view.DrawProfile(nullptr, true, true, true, true);
  }
}

void InstallQuietHost() {
  static QuietHost host;
  // Repeated on each call, so it also puts this host back after another was set.
  platform::SetHost(&host);
}

void ResetApplication() {
  InstallQuietHost();
  theApp.ClearModel();
  theApp.UseDefaultSettings();
  // Emptied first so that repeated resets always end with the 60 texts "L0" to "L59".
  theApp.m_legendTexts.clear();
  for (int i = 0; i < 60; ++i) theApp.m_legendTexts.push_back(platform::StrFormat("L%d", i));
  theApp.m_zoom = 1.0;
}

Folder::Folder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zelvar-fuzz-XXXXXX").string();
  // mkdtemp replaces the six X's in place, hence the writable string.
  if (!mkdtemp(pattern.data())) Broken("a temporary folder can be made");
  path_ = pattern;
}

Folder::~Folder() {
  // The error code keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open also leaves the stream in a failed state, so this one check covers both steps.
  if (!out) Broken("the input can be written to a file");
}

void Broken(const char* promise) {
  std::fprintf(stderr, "broken: %s\n", promise);
  // Abort runs no destructors, so a Folder alive at this point stays on disk.
  std::abort();
}

}  // namespace fuzz
