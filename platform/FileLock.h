// Locks of open files (open file description locks, fcntl F_OFD_SETLK): a write lock on a whole
// file that belongs to one open file of one process. Two instances of the program on one machine
// can never both hold it, and the system lets it go when the file is closed or its holder dies
// (a killed program leaves no lock behind). Used beside the write permissions of a project file
// used exclusively, which other machines sharing the folder see.
#pragma once

#include <string>
#include <string_view>

#include "platform/SafeFile.h"

namespace platform {

// Takes the lock on a descriptor open for writing; false when another open file holds a lock on
// the same file.
bool LockDescriptor(int fd);
// Opens `path` for writing and takes the lock: the descriptor that holds it, or -1 when the file
// cannot be opened or another open file holds the lock. A file without write permissions (a
// lock taken over) is opened with the owner's write permission given for the moment of the open.
int OpenLocked(const std::string& path);
// True when an open file (of any process, this one too) holds a lock on `path`.
bool IsLockedByOpenFile(const std::string& path);
// Writes the whole file the safe way over a target that may be read-only (its permissions kept):
// the new file is locked before it takes the old one's place, so that the target is never
// without the lock. `lockedFd` receives the descriptor that holds the new file's lock.
WriteResult WriteFileKeepingLock(const std::string& path, std::string_view bytes, int& lockedFd);
WriteResult WriteFileKeepingLock(const std::string& path, const FileContents& contents, int& lockedFd);

}  // namespace platform
