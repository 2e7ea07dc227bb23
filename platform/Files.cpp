#include "platform/Files.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace platform {
namespace {

// The new file is on the disk before it replaces the old one.
void SyncToDisk(std::FILE* f) { ::fsync(::fileno(f)); }

}  // namespace

bool ReadFileStart(const std::string& path, std::size_t limit, std::string& bytes) {
  bytes.clear();
  if (!FileExists(path)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (!ec) bytes.reserve(static_cast<std::size_t>(std::min<std::uintmax_t>(size, limit)));
  // In pieces, so that a file that grows or lies about its size is still read sanely.
  char buf[1 << 16];
  while (bytes.size() < limit && in) {
    in.read(buf, static_cast<std::streamsize>(std::min(sizeof buf, limit - bytes.size())));
    bytes.append(buf, static_cast<std::size_t>(in.gcount()));
  }
  return !in.bad();
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  return ReadFileStart(path, bytes.max_size(), bytes);
}

WriteResult WriteFileSafely(const std::string& path, const FileContents& contents, bool replaceReadOnly) {
  SafeFileWriter w;
  w.SetSyncHook(&SyncToDisk);
  const WriteResult begun = w.Begin(path, replaceReadOnly);
  if (begun != WriteResult::Written) return begun;
  if (!contents(w)) w.Fail();
  return w.Commit();
}

WriteResult WriteFileSafely(const std::string& path, std::string_view bytes, bool replaceReadOnly) {
  return WriteFileSafely(path, [bytes](SafeFileWriter& w) { return w.Write(bytes.data(), bytes.size()); },
                         replaceReadOnly);
}

bool WriteFileAtomic(const std::string& path, const void* data, std::size_t size) {
  return WriteFileSafely(path, std::string_view(static_cast<const char*>(data), size)) == WriteResult::Written;
}

bool WriteFileAtomic(const std::string& path, const std::string& bytes) {
  return WriteFileSafely(path, bytes) == WriteResult::Written;
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool IsDirectory(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_directory(path, ec);
}

std::string FileNameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return {};
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace platform
