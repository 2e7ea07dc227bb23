// The scripted double of the host: records every message box and dialog the code under test
// shows, and answers from a script the test sets up. An unscripted question is answered with
// its first button (OK / Yes) and an unscripted file dialog is cancelled.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Host.h"

namespace testing_support {

struct ShownMessage {
  std::string text;
  std::string caption;
  unsigned flags = 0;
};

class ScriptedHost final : public platform::Host {
 public:
  // Installs itself as the host; the previous one comes back on destruction.
  ScriptedHost();
  ~ScriptedHost() override;

  int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
  std::optional<std::string> FileDialog(const platform::FileDialogRequest& request) override;
  std::vector<std::string> FileDialogMulti(const platform::FileDialogRequest& request) override;
  std::optional<std::string> BrowseFolder(const std::string& title, const std::string& initial) override;
  std::optional<std::string> ChooseFontFace(const std::string&) override;
  std::string DocumentsFolder() override { return documents; }
  std::optional<std::string> ReadSetting(const std::string& key) override;
  void WriteSetting(const std::string& key, const std::string& value) override { settings[key] = value; }

  // Script: answers of the next message boxes, results of the next file dialogs (nullopt = cancel).
  std::deque<int> answers;
  std::deque<std::optional<std::string>> files;
  std::deque<std::vector<std::string>> multiFiles;
  std::deque<std::optional<std::string>> folders;
  std::deque<std::optional<std::string>> fontFaces;

  // What was shown.
  std::vector<ShownMessage> messages;
  std::vector<platform::FileDialogRequest> fileRequests;

  std::string documents = "/tmp";
  std::map<std::string, std::string> settings;

  std::vector<std::string> MessageTexts() const;
  void Clear() { messages.clear(); fileRequests.clear(); }

 private:
  platform::Host* previous_;
};

// A fresh empty folder under the system's temporary folder, removed on destruction.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The folder where tests leave files for people to look at (screenshots and the like).
std::string TestOutputFolder();
// The source tree's top folder.
std::string SourceFolder();

// Whole file contents as bytes; empty when missing.
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
// A fingerprint of bytes (FNV-1a, 64 bits) as 16 hexadecimal digits, for tests that hold written
// files to the bytes they had.
std::string HashHex(std::string_view bytes);

}  // namespace testing_support
