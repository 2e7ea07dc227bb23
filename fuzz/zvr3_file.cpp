// Version-3 project files (".zvr3"): read and checked whole; an accepted file gives a sewer
// that saves to a project file which opens again.
#include "OldVersionFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InstallQuietHost();
  OldSewerFile file;
  std::string why;
  const bool read = ReadZvr3File(std::string(fuzz::Bytes(data, size)), file, why);
  fuzz::CheckSewerFile(read, why, file);
  return 0;
}
