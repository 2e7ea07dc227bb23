// Writing a file the safe way, for every file the program and the drawing library write
// (projects, configuration and catalogue files, spreadsheets, drawings):
// - a symbolic link is written through: the file it names gets the new bytes and the link stays;
// - a read-only target (nobody may write it, such as a project locked for exclusive use) is
//   refused, unless the caller says that it may be replaced;
// - the bytes go to a temporary file beside the target, which is renamed over it only when
//   everything was written, so a failed write leaves the old file whole; the new file keeps the
//   old one's permissions;
// - temporary files of earlier writes of the same target that never ended (a killed program) are
//   removed by the next write of that target: only regular files named as this writer names them
//   ("<target>.XXXXXXXX.tmp", eight hexadecimal digits), nothing else.
// Header only and standard library only, so that the drawing library uses the same steps.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <system_error>
#include <utility>

namespace platform {

enum class WriteResult {
  Written,
  ReadOnly,      // the target exists and is read-only
  CannotCreate,  // no temporary file could be made beside the target
  WriteFailed,   // writing, closing or the final rename failed; the target is as it was
};

// The file that a write to `path` lands in: symbolic links followed to the file they name
// (which need not exist yet); `path` itself when it is no link.
inline std::string WriteTargetOf(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path p(path);
  std::error_code ec;
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
    const fs::path link = fs::read_symlink(p, ec);
    if (ec) break;
    p = link.is_absolute() ? link : p.parent_path() / link;
  }
  return p.string();
}

// True when `name` is the name of a temporary file of a write of the file named `target`:
// "<target>.XXXXXXXX.tmp" with eight lower-case hexadecimal digits.
inline bool IsTemporaryNameOf(const std::string& name, const std::string& target) {
  constexpr std::size_t kDigits = 8;
  const std::string tail = ".tmp";
  if (name.size() != target.size() + 1 + kDigits + tail.size() || name.compare(0, target.size(), target) != 0 ||
      name[target.size()] != '.' || name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
    return false;
  for (std::size_t i = target.size() + 1; i < target.size() + 1 + kDigits; ++i)
    if (!((name[i] >= '0' && name[i] <= '9') || (name[i] >= 'a' && name[i] <= 'f'))) return false;
  return true;
}

// Removes the temporary files that unfinished writes of `target` left beside it.
inline void RemoveLeftTemporaries(const std::string& target) {
  namespace fs = std::filesystem;
  const fs::path path(target);
  const std::string name = path.filename().string();
  std::error_code ec;
  fs::directory_iterator it(path.parent_path().empty() ? fs::path(".") : path.parent_path(), ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code kind;
    if (!IsTemporaryNameOf(it->path().filename().string(), name) || !fs::is_regular_file(it->symlink_status(kind)))
      continue;
    fs::remove(it->path(), kind);
  }
}

// True when `path` (through links) is an existing file that nobody may write: the one check
// behind refusing a read-only target.
inline bool IsReadOnlyFile(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (ec || !fs::exists(st)) return false;
  const fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  return (st.permissions() & write) == fs::perms::none;
}

class SafeFileWriter;
// What a file is made of: writes its bytes through the writer it is given (streaming them, so
// that they need not all be in memory); false fails the write and leaves the target as it was.
using FileContents = std::function<bool(SafeFileWriter&)>;

class SafeFileWriter {
 public:
  SafeFileWriter() = default;
  ~SafeFileWriter() { Discard(); }
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  // Called with the temporary file just before it is closed (the platform makes it durable).
  using SyncHook = void (*)(std::FILE*);
  void SetSyncHook(SyncHook hook) { sync_ = hook; }
  // Called with the temporary file after the sync hook, just before it is closed; false fails
  // the write (the target stays as it was).
  void SetBeforeCloseHook(std::function<bool(std::FILE*)> hook) { beforeClose_ = std::move(hook); }

  // Prepares the write of `path`: its target is found, a read-only one is refused (unless
  // `replaceReadOnly`), and the temporary file is created.
  WriteResult Begin(const std::string& path, bool replaceReadOnly = false) {
    Discard();
    target_ = WriteTargetOf(path);
    if (!replaceReadOnly && IsReadOnlyFile(target_)) return WriteResult::ReadOnly;
    RemoveLeftTemporaries(target_);
    std::random_device random;
    for (int attempt = 0; attempt < 100 && !file_; ++attempt) {
      char suffix[32];
      std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(random()));
      temp_ = target_ + suffix;
      file_ = std::fopen(temp_.c_str(), "wbx");  // never an existing file
      std::error_code ec;
      if (!file_ && !std::filesystem::exists(temp_, ec)) break;
    }
    if (!file_) {
      temp_.clear();
      return WriteResult::CannotCreate;
    }
    failed_ = false;
    written_ = 0;
    return WriteResult::Written;
  }

  bool Write(const void* data, std::size_t size) {
    if (!file_ || failed_) return false;
    if (size > 0 && std::fwrite(data, 1, size, file_) != size) failed_ = true;
    if (!failed_) written_ += size;
    return !failed_;
  }
  // The open temporary file, for writers that format into it; a failed write is found by Commit.
  std::FILE* file() const { return file_; }
  std::uint64_t written() const { return written_; }
  // Marks the write as failed: Commit then leaves the target as it was.
  void Fail() { failed_ = true; }

  // Ends the temporary file and puts it in the target's place.
  WriteResult Commit() {
    if (!file_) return WriteResult::WriteFailed;
    bool ok = !failed_ && std::fflush(file_) == 0 && !std::ferror(file_);
    if (ok && sync_) sync_(file_);
    if (ok && beforeClose_) ok = beforeClose_(file_);
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    namespace fs = std::filesystem;
    std::error_code ec;
    if (ok) {
      const fs::file_status old = fs::status(target_, ec);
      if (!ec && fs::exists(old)) fs::permissions(temp_, old.permissions(), ec);
      ec.clear();
      fs::rename(temp_, target_, ec);
      ok = !ec;
    }
    if (!ok) {
      fs::remove(temp_, ec);
      temp_.clear();
      return WriteResult::WriteFailed;
    }
    temp_.clear();
    return WriteResult::Written;
  }

  // Drops an unfinished write; the target stays as it was.
  void Discard() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    if (!temp_.empty()) {
      std::error_code ec;
      std::filesystem::remove(temp_, ec);
    }
    temp_.clear();
  }

  // The file the bytes go to (links followed).
  const std::string& target() const { return target_; }

 private:
  std::FILE* file_ = nullptr;
  std::string target_, temp_;
  std::uint64_t written_ = 0;
  bool failed_ = false;
  SyncHook sync_ = nullptr;
  std::function<bool(std::FILE*)> beforeClose_;
};

}  // namespace platform
