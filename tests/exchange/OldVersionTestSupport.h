// What the tests of the older-version imports share: a new project in a temporary program
// folder with the scripted host, the import commands, and Save then Open of the imported project.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "exchange/OldVersionImport.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"
#include "support/ModelRoundTrip.h"
#include "support/ScriptedHost.h"

namespace oldfile_test {

class OldVersionImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetProgramFolder(folder.path());
    theApp.m_programFolder = folder.path();
    theApp.m_programParams.SetDefaults();
    theApp.m_programParams.ApplyChecks();
    theApp.m_drawingDefaults.SetDefaults();
    theApp.m_windowState.SetDefaults();
    theApp.m_reloadConfigOnNew = 0;
    theApp.m_holdsExclusivity = 0;
    theApp.RegisterPanels();
    doc = std::make_unique<CZelvarDoc>();
    doc->New();
    host.Clear();
  }
  void TearDown() override {
    doc.reset();
    theApp.ClearModel();
    platform::SetProgramFolder("");
  }

  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = folder / name;
    testing_support::WriteFileBytes(path, bytes);
    return path;
  }
  // Runs the import of a version with `path` chosen in its file dialog.
  void Import(int version, const std::string& path) {
    host.files.push_back(path);
    import.OnImportOldVersion(version);
  }
  // The model and program block as they stand, to see that nothing changed.
  std::string State() const {
    return testing_support::ModelImageBytes(theApp.m_sewers) +
           std::string(reinterpret_cast<const char*>(&theApp.m_programParams), sizeof theApp.m_programParams);
  }
  // Saves the project as ".zvr5" and opens it again: the reopened model must be the saved one.
  void SaveAndReopen() {
    const std::string path = folder / "prevzato.zvr5";
    const std::string before = testing_support::ModelImageBytes(theApp.m_sewers);
    ASSERT_TRUE(doc->Save(path));
    ASSERT_TRUE(doc->Open(path));
    ASSERT_EQ(testing_support::ModelImageBytes(theApp.m_sewers), before);
  }

  // The file is refused with a message naming it, and nothing changes.
  void ExpectRefused(int version, const std::string& bytes, const std::string& what) {
    const std::string before = State();
    host.Clear();
    const std::string path = Write(platform::StrFormat("poškozený.zvr%d", version), bytes);
    Import(version, path);
    ASSERT_EQ(host.messages.size(), 1u) << what;
    EXPECT_NE(host.messages[0].text.find(path), std::string::npos) << what << ": " << host.messages[0].text;
    EXPECT_EQ(State(), before) << what;
  }
  // Every cut of a good file (in steps, and one byte short) and the file with a byte too many.
  void ExpectCutsRefused(int version, const std::string& bytes, std::size_t step) {
    for (std::size_t n = 0; n < bytes.size(); n += step)
      ExpectRefused(version, bytes.substr(0, n), platform::StrFormat("cut to %zu bytes", n));
    ExpectRefused(version, bytes.substr(0, bytes.size() - 1), "one byte short");
    ExpectRefused(version, bytes + "x", "a byte too many");
  }

  testing_support::TempFolder folder;
  testing_support::ScriptedHost host;
  std::unique_ptr<CZelvarDoc> doc;
  COldVersionImport import;
};

inline std::string Utf8(const std::u16string_view text) { return platform::Utf16ToUtf8(text); }
template <std::size_t N>
std::string Utf8(const char16_t (&field)[N]) { return platform::FixedTextUtf8(field); }

}  // namespace oldfile_test
