// Named blocks of POSIX shared memory that another program of this user creates and fills: read
// here, never written. A block is taken only when it is this user's own, no one else may write
// it, it is a plain memory object and it holds at least the bytes asked for; it is read with
// pread, so a block that shrinks meanwhile gives a short read instead of a fault.
#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace platform {

enum class SharedBlockStatus {
  Read,              // the bytes are there
  CannotOpen,        // no such block, or it cannot be opened (error: errno)
  NotAMemoryObject,  // not a plain shared-memory object
  NotOwned,          // another user's
  WritableByOthers,  // its group or others may write it
  TooShort,          // fewer bytes than asked for
  CannotRead,        // reading failed or came short (error: errno, 0 for a short read)
};

struct SharedBlockRead {
  SharedBlockStatus status = SharedBlockStatus::CannotOpen;
  int error = 0;
  std::string bytes;
};

// The first `size` bytes of the block `name` ("PrenosUhlu": no leading "/"), owned by `owner`.
SharedBlockRead ReadSharedBlock(const std::string& name, std::size_t size, uid_t owner);
// The same for a block of this process's user.
SharedBlockRead ReadSharedBlock(const std::string& name, std::size_t size);

// The object name of a block: "/" + the prefix + the name. The prefix is empty; tests, which run
// side by side on one machine, give each run one of its own.
std::string SharedBlockObjectName(const std::string& name);
void SetSharedBlockPrefix(const std::string& prefix);

}  // namespace platform
