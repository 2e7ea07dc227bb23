#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

struct flock WholeFile(short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;  // to the end, however the file grows
  return lock;
}

}  // namespace

bool LockDescriptor(int fd) {
  struct flock lock = WholeFile(F_WRLCK);
  return fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

int OpenLocked(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0 && errno == EACCES) {
    // The owner's write permission for the moment of the open, then the permissions as they were.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && ::chmod(path.c_str(), (st.st_mode & 07777) | S_IWUSR) == 0) {
      fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
      ::chmod(path.c_str(), st.st_mode & 07777);
    }
  }
  if (fd < 0) return -1;
  if (!LockDescriptor(fd)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool IsLockedByOpenFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct flock lock = WholeFile(F_WRLCK);
  const bool locked = ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
  ::close(fd);
  return locked;
}

WriteResult WriteFileKeepingLock(const std::string& path, std::string_view bytes, int& lockedFd) {
  return WriteFileKeepingLock(
      path, [bytes](SafeFileWriter& w) { return w.Write(bytes.data(), bytes.size()); }, lockedFd);
}

WriteResult WriteFileKeepingLock(const std::string& path, const FileContents& contents, int& lockedFd) {
  lockedFd = -1;
  SafeFileWriter w;
  // Durable, and locked through a descriptor of its own that outlives the writer's.
  w.SetBeforeCloseHook([&lockedFd](std::FILE* f) {
    if (::fsync(::fileno(f)) != 0) return false;
    lockedFd = ::fcntl(::fileno(f), F_DUPFD_CLOEXEC, 0);
    return LockDescriptor(lockedFd);
  });
  const WriteResult begun = w.Begin(path, true);
  if (begun == WriteResult::Written) {
    if (!contents(w)) w.Fail();
    if (w.Commit() == WriteResult::Written) return WriteResult::Written;
  }
  if (lockedFd >= 0) ::close(lockedFd);
  lockedFd = -1;
  return begun == WriteResult::Written ? WriteResult::WriteFailed : begun;
}

}  // namespace platform
