// The shared blocks of the site-plan program (angle and point): the bytes as another program left
// them in shared memory, read, judged and split as the answers are. A block is taken exactly when
// it holds 256 bytes with a zero among them; its text is shorter than 256 characters; a point
// always splits into 100 fields.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FuzzSupport.h"
#include "app/PanelFramework.h"
#include "app/SitePlan.h"
#include "platform/Format.h"
#include "platform/SharedBlock.h"
#include "platform/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InstallQuietHost();
  platform::SetSharedBlockPrefix(platform::StrFormat("zelvar-fuzz-%d-", static_cast<int>(::getpid())));
  const std::string bytes(fuzz::Bytes(data, size));
  const std::string name = platform::SharedBlockObjectName("PrenosBodu");
  ::shm_unlink(name.c_str());
  const int fd = ::shm_open(name.c_str(), O_CREAT | O_EXCL | O_RDWR, 0600);
  if (fd < 0) fuzz::Broken("a block can be made");
  if (!bytes.empty() && ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    fuzz::Broken("a block can be filled");
  ::close(fd);
  const platform::SharedBlockRead read = platform::ReadSharedBlock("PrenosBodu", kSitePlanBlockSize);
  ::shm_unlink(name.c_str());

  std::string message;
  const std::optional<std::string> text = SitePlanBlockText(read, "PrenosBodu", message);
  const bool whole = bytes.size() >= kSitePlanBlockSize && bytes.substr(0, kSitePlanBlockSize).find('\0') != std::string::npos;
  if (text.has_value() != whole) fuzz::Broken("a block is taken exactly when it is whole and ends its text");
  if (!text) {
    if (message.empty()) fuzz::Broken("a refused block says why");
    return 0;
  }
  if (platform::Utf8ToUtf16(*text).size() >= kSitePlanBlockSize) fuzz::Broken("a block's text is shorter than 256");
  const std::vector<std::string> fields = SplitSitePlanPoint(*text);
  if (fields.size() != 100) fuzz::Broken("a point has 100 fields");
  for (std::size_t i = 0; i < 3; ++i) {
    double value = 0.0;
    ParseTypedNumber(fields[i], value);
  }
  return 0;
}
