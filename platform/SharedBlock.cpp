#include "platform/SharedBlock.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

std::string g_prefix;

}  // namespace

std::string SharedBlockObjectName(const std::string& name) { return "/" + g_prefix + name; }

void SetSharedBlockPrefix(const std::string& prefix) { g_prefix = prefix; }

SharedBlockRead ReadSharedBlock(const std::string& name, std::size_t size) {
  return ReadSharedBlock(name, size, ::geteuid());
}

SharedBlockRead ReadSharedBlock(const std::string& name, std::size_t size, uid_t owner) {
  SharedBlockRead result;
  // Read-only; not blocking on whatever else may stand under that name (a FIFO).
  const int fd = ::shm_open(SharedBlockObjectName(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
  if (fd < 0) {
    result.error = errno;
    return result;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    result.status = SharedBlockStatus::CannotOpen;
    result.error = errno;
  } else if (!S_ISREG(st.st_mode)) {
    result.status = SharedBlockStatus::NotAMemoryObject;
  } else if (st.st_uid != owner) {
    result.status = SharedBlockStatus::NotOwned;
  } else if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    result.status = SharedBlockStatus::WritableByOthers;
  } else if (st.st_size < 0 || static_cast<std::size_t>(st.st_size) < size) {
    result.status = SharedBlockStatus::TooShort;
  } else {
    result.bytes.resize(size);
    std::size_t got = 0;
    while (got < size) {
      const ssize_t n = ::pread(fd, result.bytes.data() + got, size - got, static_cast<off_t>(got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        result.error = n < 0 ? errno : 0;
        break;
      }
      got += static_cast<std::size_t>(n);
    }
    result.status = got == size ? SharedBlockStatus::Read : SharedBlockStatus::CannotRead;
    if (got != size) result.bytes.clear();
  }
  ::close(fd);
  return result;
}

}  // namespace platform
