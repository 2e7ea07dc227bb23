/*
 * Answers dialogs from queues filled by a test and keeps what was shown, so code that asks the
 * user can run unattended. A ScriptedHost is installed when it is built and gives way to the
 * previous host when it ends; its queues are used up from the front. The rest gives tests a
 * temporary folder, whole-file reading and writing and a hash of bytes.
 */
#include "support/ScriptedHost.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace testing_support {

// previous_ is read before this object is installed, so hosts that overlap have to end in the
// reverse order of their start.
ScriptedHost::ScriptedHost() : previous_(platform::InstalledHost()) { platform::SetHost(this); }
ScriptedHost::~ScriptedHost() { platform::SetHost(previous_); }

int ScriptedHost::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  messages.push_back({text, caption, flags});
  // A scripted answer is returned as it stands, without a look at the buttons in flags.
  if (!answers.empty()) {
    const int a = answers.front();
    answers.pop_front();
    return a;
  }
  switch (flags & platform::MB_BUTTONS_MASK) {
    case platform::MB_YESNO:
    case platform::MB_YESNOCANCEL: return platform::IDYES;
    case platform::MB_RETRYCANCEL: return platform::IDRETRY;
    default: return platform::IDOK;
  }
}

std::optional<std::string> ScriptedHost::FileDialog(const platform::FileDialogRequest& request) {
  fileRequests.push_back(request);
  // Two things mean cancel: an empty queue and a queued nullopt, which is used up like a path.
  if (files.empty()) return std::nullopt;
  auto f = files.front();
  files.pop_front();
  return f;
}

std::vector<std::string> ScriptedHost::FileDialogMulti(const platform::FileDialogRequest& request) {
  fileRequests.push_back(request);
  if (multiFiles.empty()) return {};
  auto f = multiFiles.front();
  multiFiles.pop_front();
  return f;
}

std::optional<std::string> ScriptedHost::BrowseFolder(const std::string&, const std::string&) {
  if (folders.empty()) return std::nullopt;
  auto f = folders.front();
  folders.pop_front();
  return f;
}

std::optional<std::string> ScriptedHost::ChooseFontFace(const std::string&) {
  if (fontFaces.empty()) return std::nullopt;
  auto f = fontFaces.front();
  fontFaces.pop_front();
  return f;
}

std::optional<std::string> ScriptedHost::ReadSetting(const std::string& key) {
  const auto it = settings.find(key);
  if (it == settings.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> ScriptedHost::MessageTexts() const {
  std::vector<std::string> out;
  for (const auto& m : messages) out.push_back(m.text);
  return out;
}

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zelvar-test-XXXXXX").string();
  // mkdtemp replaces the X's in the string itself, so pattern is the folder's name afterwards.
  if (!mkdtemp(pattern.data())) std::abort();
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // With an error code remove_all reports a file system failure there instead of throwing out of a
  // destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string TestOutputFolder() {
  const char* env = std::getenv("ZELVAR_TEST_OUTPUT");
  std::string dir = env && *env ? env : (std::filesystem::temp_directory_path() / "zelvar-test-output").string();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir;
}

std::string SourceFolder() {
  const char* env = std::getenv("ZELVAR_SOURCE_DIR");
  return env ? env : ".";
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string HashHex(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ull;
  // Read as unsigned char: a byte such as 0xFF must enter as 255, not as -1 with its upper bits
  // set.
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testing_support
