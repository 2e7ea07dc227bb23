// The minimum-slope sets ("MinSklonPotrubi.msp5"): a file that is read writes back to the same
// sets; a refused file says why. The dialog opened on the file as the user's own takes exactly
// the sets that were read, marks a row that fits the DN, and never writes over a file it refused.
#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "tools/DialogMsp.h"
#include "tools/MinSklonPotrubi.h"

namespace {

bool SameSets(const std::vector<SKLADBA_MSP>& a, const std::vector<SKLADBA_MSP>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(SKLADBA_MSP)) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InstallQuietHost();
  const std::string bytes(fuzz::Bytes(data, size));
  uint32_t header = 0;
  std::vector<SKLADBA_MSP> sets;
  std::string reason;
  const bool read = ReadMinSlopeFile(bytes, header, sets, reason);
  if (!read && reason.empty()) fuzz::Broken("a refused file says why");
  if (read) {
    uint32_t headerAgain = 0;
    std::vector<SKLADBA_MSP> again;
    if (!ReadMinSlopeFile(WriteMinSlopeFile(header, sets), headerAgain, again, reason) || headerAgain != header ||
        !SameSets(again, sets))
      fuzz::Broken("a file that was read reads back to the same sets when written");
  }

  // The same bytes as the user's own file, in the dialog.
  fuzz::Folder folder;
  platform::SetUserDataFolder(folder.path());
  const std::string path = folder / kMinSlopeFileName;
  fuzz::WriteFile(path, bytes);
  CDialogMsp dialog;
  dialog.m_dn = 250;
  dialog.OnInitDialog();
  if (read != dialog.m_canSave) fuzz::Broken("the dialog saves over the user's file only when it was read");
  if (!SameSets(dialog.m_sets, read ? sets : std::vector<SKLADBA_MSP>{}))
    fuzz::Broken("the dialog takes exactly the sets that were read");
  for (int row = 0; row < CDialogMsp::kRows; ++row) {
    if (dialog.m_pickCaptions[row].empty()) continue;
    const auto& set = dialog.m_sets[static_cast<std::size_t>(dialog.m_items[static_cast<std::size_t>(dialog.m_selected)].set)];
    if (set.dn[row] <= 0 || set.dn[row] > dialog.m_dn) fuzz::Broken("the marked row fits the DN");
  }
  dialog.m_nameText = "nová";
  dialog.OnAdd();
  std::string after;
  if (!read && (!platform::ReadWholeFile(path, after) || after != bytes))
    fuzz::Broken("a refused file of the user's stays as it was");
  platform::SetUserDataFolder("");
  return 0;
}
