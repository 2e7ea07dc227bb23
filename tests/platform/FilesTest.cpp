// Reading and writing whole files: only regular files are read; a write goes through a symbolic
// link, refuses a read-only target, and leaves the old file whole when it fails.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/SafeFile.h"
#include "support/ScriptedHost.h"

using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;
namespace fs = std::filesystem;

namespace {

unsigned ModeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 0777;
}

std::size_t FilesIn(const std::string& folder) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++n;
  return n;
}

}  // namespace

TEST(Files, OnlyRegularFilesAreRead) {
  TempFolder folder;
  WriteFileBytes(folder / "a.cfg", "abcdef");
  std::string bytes;
  EXPECT_TRUE(platform::ReadWholeFile(folder / "a.cfg", bytes));
  EXPECT_EQ(bytes, "abcdef");
  EXPECT_TRUE(platform::ReadFileStart(folder / "a.cfg", 4, bytes));
  EXPECT_EQ(bytes, "abcd");
  fs::create_directory(folder / "folder.cfg");
  EXPECT_FALSE(platform::ReadWholeFile(folder / "folder.cfg", bytes));
  EXPECT_FALSE(platform::ReadFileStart(folder / "folder.cfg", 10, bytes));
  EXPECT_FALSE(platform::ReadWholeFile("/dev/zero", bytes));
  EXPECT_FALSE(platform::ReadWholeFile(folder / "missing.cfg", bytes));
  fs::create_symlink(folder / "a.cfg", folder / "link.cfg");
  EXPECT_TRUE(platform::ReadWholeFile(folder / "link.cfg", bytes));
  EXPECT_EQ(bytes, "abcdef");
}

TEST(Files, AWriteGoesThroughALinkToTheFileItNames) {
  TempFolder folder;
  fs::create_directory(folder / "data");
  WriteFileBytes(folder / "data/projekt.zvr5", "old");
  ::chmod((folder / "data/projekt.zvr5").c_str(), 0640);
  fs::create_symlink("data/projekt.zvr5", folder / "odkaz.zvr5");  // relative, from the link's folder
  fs::create_symlink(folder / "odkaz.zvr5", folder / "odkaz2.zvr5");  // a link to a link
  ASSERT_EQ(platform::WriteFileSafely(folder / "odkaz2.zvr5", "new"), platform::WriteResult::Written);
  EXPECT_TRUE(fs::is_symlink(folder / "odkaz.zvr5"));
  EXPECT_TRUE(fs::is_symlink(folder / "odkaz2.zvr5"));
  EXPECT_EQ(ReadFileBytes(folder / "data/projekt.zvr5"), "new");
  EXPECT_EQ(ModeOf(folder / "data/projekt.zvr5"), 0640u);  // the permissions stay
  EXPECT_EQ(FilesIn(folder / "data"), 1u);                 // no temporary file left
  // A link to a file that does not exist yet makes that file.
  fs::create_symlink("data/novy.zvr5", folder / "novy.zvr5");
  ASSERT_EQ(platform::WriteFileSafely(folder / "novy.zvr5", "x"), platform::WriteResult::Written);
  EXPECT_TRUE(fs::is_symlink(folder / "novy.zvr5"));
  EXPECT_EQ(ReadFileBytes(folder / "data/novy.zvr5"), "x");
}

TEST(Files, AReadOnlyTargetIsRefusedUnlessItMayBeReplaced) {
  TempFolder folder;
  const std::string path = folder / "zamceny.zvr5";
  WriteFileBytes(path, "old");
  ::chmod(path.c_str(), 0444);
  fs::create_symlink(path, folder / "odkaz.zvr5");
  EXPECT_TRUE(platform::IsReadOnlyFile(path));
  EXPECT_TRUE(platform::IsReadOnlyFile(folder / "odkaz.zvr5"));
  EXPECT_FALSE(platform::IsReadOnlyFile(folder / "missing"));
  EXPECT_EQ(platform::WriteFileSafely(path, "new"), platform::WriteResult::ReadOnly);
  EXPECT_EQ(platform::WriteFileSafely(folder / "odkaz.zvr5", "new"), platform::WriteResult::ReadOnly);
  EXPECT_FALSE(platform::WriteFileAtomic(path, std::string("new")));
  EXPECT_EQ(ReadFileBytes(path), "old");
  // Allowed (the lock's own holder): replaced, and read-only still.
  EXPECT_EQ(platform::WriteFileSafely(path, "new", true), platform::WriteResult::Written);
  EXPECT_EQ(ReadFileBytes(path), "new");
  EXPECT_TRUE(platform::IsReadOnlyFile(path));
  EXPECT_EQ(FilesIn(folder.path()), 2u);
}

TEST(Files, AFailedWriteLeavesTheOldFileWhole) {
  TempFolder folder;
  const std::string path = folder / "program.cfg";
  WriteFileBytes(path, "old contents");
  {
    platform::SafeFileWriter w;
    ASSERT_EQ(w.Begin(path), platform::WriteResult::Written);
    w.Write("new", 3);
    w.Fail();  // as a full disk would
    EXPECT_EQ(w.Commit(), platform::WriteResult::WriteFailed);
  }
  {
    platform::SafeFileWriter w;
    ASSERT_EQ(w.Begin(path), platform::WriteResult::Written);
    w.Write("abandoned", 9);
  }  // never committed
  EXPECT_EQ(ReadFileBytes(path), "old contents");
  EXPECT_EQ(FilesIn(folder.path()), 1u);
  // Contents written as they are made, which fail half-way (as a project whose save fails).
  const auto halfThenFail = [](platform::SafeFileWriter& w) { return w.Write("half", 4) && false; };
  EXPECT_EQ(platform::WriteFileSafely(path, halfThenFail), platform::WriteResult::WriteFailed);
  EXPECT_EQ(ReadFileBytes(path), "old contents");
  EXPECT_EQ(FilesIn(folder.path()), 1u);
  // No file can be made in a folder that does not exist.
  EXPECT_EQ(platform::WriteFileSafely(folder / "chybi/program.cfg", "x"), platform::WriteResult::CannotCreate);
}

// The temporary files that killed writes left beside a target go with its next write, and only
// those: other names, other targets, folders and links stay.
TEST(Files, AWriteRemovesTheTemporaryFilesEarlierWritesOfItsTargetLeft) {
  TempFolder folder;
  const std::string path = folder / "projekt.zvr5";
  WriteFileBytes(path, "old");
  const std::vector<std::string> left = {"projekt.zvr5.0123abcd.tmp", "projekt.zvr5.ffffffff.tmp"};
  const std::vector<std::string> kept = {"projekt.zvr5.0123ABCD.tmp", "projekt.zvr5.0123abc.tmp",
                                         "projekt.zvr5.0123abcde.tmp", "projekt.zvr5.0123abcd.tmp.bak",
                                         "jiny.zvr5.0123abcd.tmp",    "xprojekt.zvr5.0123abcd.tmp",
                                         "projekt.zvr5.bak",          "projekt.zvr5.0123abcd.tm"};
  for (const auto& name : left) WriteFileBytes(folder / name, "left");
  for (const auto& name : kept) WriteFileBytes(folder / name, "kept");
  fs::create_directory(folder / "projekt.zvr5.deadbeef.tmp");
  fs::create_symlink(folder / "jiny.zvr5.0123abcd.tmp", folder / "projekt.zvr5.cafebabe.tmp");
  // A refused write removes nothing.
  ::chmod(path.c_str(), 0444);
  EXPECT_EQ(platform::WriteFileSafely(path, "new"), platform::WriteResult::ReadOnly);
  for (const auto& name : left) EXPECT_TRUE(fs::exists(folder / name)) << name;
  ::chmod(path.c_str(), 0644);

  EXPECT_EQ(platform::WriteFileSafely(path, "new"), platform::WriteResult::Written);
  EXPECT_EQ(ReadFileBytes(path), "new");
  for (const auto& name : left) EXPECT_FALSE(fs::exists(folder / name)) << name;
  for (const auto& name : kept) EXPECT_EQ(ReadFileBytes(folder / name), "kept") << name;
  EXPECT_TRUE(fs::is_directory(folder / "projekt.zvr5.deadbeef.tmp"));
  EXPECT_TRUE(fs::is_symlink(folder / "projekt.zvr5.cafebabe.tmp"));
  EXPECT_EQ(FilesIn(folder.path()), 1 + kept.size() + 2);
}

// A folder and a name are joined as the folder stands: a network share keeps its leading "//"
// and no doubled separator inside a path is made single.
TEST(Files, APathIsJoinedAsItsFolderStands) {
  const struct {
    const char* folder;
    const char* joined;
  } cases[] = {
      {"", "lože.kub"},
      {"/home/projektant/kub", "/home/projektant/kub/lože.kub"},
      {"/home/projektant/kub/", "/home/projektant/kub/lože.kub"},
      {"//server/sdilene/kub", "//server/sdilene/kub/lože.kub"},
      {"//server/sdilene//kub/", "//server/sdilene//kub/lože.kub"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::JoinPath(c.folder, "lože.kub"), c.joined) << c.folder;
}

// The user's own folders: the data folder under $XDG_DATA_HOME, else ~/.local/share; the work
// folder under $XDG_CACHE_HOME, else ~/.cache; each made for the user alone when missing, and
// none when neither variable nor the home folder names an absolute place.
TEST(Files, TheUsersFoldersFollowTheirVariables) {
  TempFolder home;
  const auto saved = [](const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  const std::optional<std::string> oldHome = saved("HOME"), oldData = saved("XDG_DATA_HOME"),
                                   oldCache = saved("XDG_CACHE_HOME");
  ::setenv("HOME", home.path().c_str(), 1);
  ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  ::setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
  EXPECT_EQ(platform::UserDataFolder(), home / "data/zelvar");
  EXPECT_EQ(platform::UserWorkFolder(), home / "cache/zelvar");
  EXPECT_EQ(ModeOf(home / "data/zelvar"), 0700u);
  // A relative variable does not count.
  ::setenv("XDG_DATA_HOME", "data", 1);
  ::unsetenv("XDG_CACHE_HOME");
  EXPECT_EQ(platform::UserDataFolder(), home / ".local/share/zelvar");
  EXPECT_EQ(platform::UserWorkFolder(), home / ".cache/zelvar");
  EXPECT_TRUE(fs::is_directory(home / ".local/share/zelvar"));
  // A test's own folder comes first.
  platform::SetUserDataFolder(home / "own");
  EXPECT_EQ(platform::UserDataFolder(), home / "own");
  platform::SetUserDataFolder("");
  ::setenv("HOME", "relative", 1);
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(platform::UserDataFolder(), "");
  for (const auto& [name, value] : {std::pair{"HOME", oldHome}, std::pair{"XDG_DATA_HOME", oldData},
                                    std::pair{"XDG_CACHE_HOME", oldCache}}) {
    if (value) ::setenv(name, value->c_str(), 1);
    else ::unsetenv(name);
  }
}
