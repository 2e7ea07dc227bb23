// Whole-file reading and writing. Only regular files are read (a folder or a device in place of
// a file reads as a missing file). Writing goes the safe way of platform/SafeFile.h: through a
// symbolic link to the file it names, never over a read-only file, and to a temporary file beside
// the target that is renamed over it at the end, so a failed write never leaves a half-written
// target behind.
#pragma once

#include <string>
#include <string_view>

#include "platform/SafeFile.h"

namespace platform {

// The whole of a regular file (links followed); false when `path` names no readable regular file.
bool ReadWholeFile(const std::string& path, std::string& bytes);
// At most `limit` bytes from the start of a regular file; false as ReadWholeFile.
bool ReadFileStart(const std::string& path, std::size_t limit, std::string& bytes);

// Writes the whole file; `replaceReadOnly` lets a read-only target be replaced (it stays read-only).
WriteResult WriteFileSafely(const std::string& path, std::string_view bytes, bool replaceReadOnly = false);
// The same with the bytes that `contents` writes.
WriteResult WriteFileSafely(const std::string& path, const FileContents& contents, bool replaceReadOnly = false);
// The same, true when written.
bool WriteFileAtomic(const std::string& path, const std::string& bytes);
bool WriteFileAtomic(const std::string& path, const void* data, std::size_t size);

// A regular file (links followed).
bool FileExists(const std::string& path);
bool IsDirectory(const std::string& path);
// The name part of a path (after the last '/'), and the folder part (before it).
std::string FileNameOf(const std::string& path);
std::string FolderOf(const std::string& path);

}  // namespace platform
