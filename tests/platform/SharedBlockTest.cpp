// Shared-memory blocks of another program as they are read: real blocks made by the test (under
// a name prefix of this run), each form that is refused, and the first 256 bytes of a good one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Format.h"
#include "platform/SharedBlock.h"

namespace {

using platform::SharedBlockStatus;

class SharedBlock : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetSharedBlockPrefix(platform::StrFormat("zelvar-test-%d-", static_cast<int>(::getpid()))); }
  void TearDown() override {
    ::shm_unlink(platform::SharedBlockObjectName("Blok").c_str());
    platform::SetSharedBlockPrefix("");
  }
  // The block "Blok" of `size` bytes ('a', 'b', ... from the start) with access `mode`.
  static void Make(std::size_t size, mode_t mode) {
    const std::string name = platform::SharedBlockObjectName("Blok");
    ::shm_unlink(name.c_str());
    const int fd = ::shm_open(name.c_str(), O_CREAT | O_EXCL | O_RDWR, 0600);
    ASSERT_GE(fd, 0);
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 26);
    ASSERT_EQ(::write(fd, bytes.data(), size), static_cast<ssize_t>(size));
    ASSERT_EQ(::fchmod(fd, mode), 0);
    ::close(fd);
  }
};

TEST_F(SharedBlock, OnlyAPrivateBlockOfThisUserLongEnoughIsRead) {
  struct Case {
    std::size_t size;
    mode_t mode;
    uid_t owner;
    SharedBlockStatus status;
  };
  const uid_t me = ::geteuid();
  const std::vector<Case> cases = {
      {256, 0600, me, SharedBlockStatus::Read},
      {300, 0644, me, SharedBlockStatus::Read},   // others may read it; the first 256 bytes are taken
      {256, 0400, me, SharedBlockStatus::Read},
      {256, 0620, me, SharedBlockStatus::WritableByOthers},
      {256, 0602, me, SharedBlockStatus::WritableByOthers},
      {256, 0666, me, SharedBlockStatus::WritableByOthers},
      {255, 0600, me, SharedBlockStatus::TooShort},
      {0, 0600, me, SharedBlockStatus::TooShort},
      {256, 0600, me + 1, SharedBlockStatus::NotOwned},
  };
  for (const Case& c : cases) {
    Make(c.size, c.mode);
    const platform::SharedBlockRead read = platform::ReadSharedBlock("Blok", 256, c.owner);
    EXPECT_EQ(read.status, c.status) << c.size << " " << std::oct << c.mode;
    if (c.status == SharedBlockStatus::Read) {
      ASSERT_EQ(read.bytes.size(), 256u);
      EXPECT_EQ(read.bytes.substr(0, 3), "abc");
      EXPECT_EQ(read.bytes[255], static_cast<char>('a' + 255 % 26));
    } else {
      EXPECT_TRUE(read.bytes.empty());
    }
  }
  // This user's own by default.
  Make(256, 0600);
  EXPECT_EQ(platform::ReadSharedBlock("Blok", 256).status, SharedBlockStatus::Read);
  // A block that is not there.
  ::shm_unlink(platform::SharedBlockObjectName("Blok").c_str());
  const platform::SharedBlockRead missing = platform::ReadSharedBlock("Blok", 256);
  EXPECT_EQ(missing.status, SharedBlockStatus::CannotOpen);
  EXPECT_EQ(missing.error, ENOENT);
}

TEST_F(SharedBlock, ObjectNamesCarryTheRunsPrefix) {
  platform::SetSharedBlockPrefix("");
  EXPECT_EQ(platform::SharedBlockObjectName("PrenosUhlu"), "/PrenosUhlu");
  platform::SetSharedBlockPrefix("run-7-");
  EXPECT_EQ(platform::SharedBlockObjectName("PrenosBodu"), "/run-7-PrenosBodu");
}

}  // namespace
