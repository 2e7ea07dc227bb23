// Version-4 project files (".zvr4"): read and checked whole; an accepted network has links
// inside it and saves to a project file which opens again.
#include "OldVersionFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InstallQuietHost();
  OldNetworkFile file;
  std::string why;
  if (!ReadZvr4File(std::string(fuzz::Bytes(data, size)), file, why)) {
    if (why.empty()) fuzz::Broken("a refused file says why");
    return 0;
  }
  for (const auto& s : file.sewers) {
    if (s.parentSewer == -1) continue;
    if (s.parentSewer < 0 || s.parentSewer >= static_cast<int>(file.sewers.size()) || s.parentPoint < 0 ||
        s.parentPoint >= static_cast<int>(file.sewers[static_cast<std::size_t>(s.parentSewer)].points->size()))
      fuzz::Broken("every parent link of an accepted network is inside it");
  }
  fuzz::ResetApplication();
  file.applyParameters(theApp.m_programParams);
  fuzz::CheckSavesAndOpens(file.sewers, theApp.m_programParams);
  for (auto& s : file.sewers) CZelvarApp::FreeSewerSubArrays(s);
  fuzz::ResetApplication();
  return 0;
}
