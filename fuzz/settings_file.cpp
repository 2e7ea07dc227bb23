// The user's settings file (~/.config/Morvek/zelvar.ini, read through Qt's INI reader), as a user
// or another program may leave it: the settings the program reads come as texts, the recent files
// as at most their number of non-empty paths that the program writes back to a file which reads
// to the same list, the update key as a key or nothing.
#include <QSettings>
#include <filesystem>

#include "FuzzSupport.h"
#include "app/MainFrameLogic.h"
#include "app/PanelFramework.h"
#include "app/UpdateManager.h"
#include "app/ZelvarApp.h"
#include "platform/Host.h"
#include "platform/Signature.h"
#include "platform/gui/QtHost.h"

namespace {

// The settings file of the program's host (Morvek/zelvar.ini) lies in the folder.
void UseSettingsFolder(const fuzz::Folder& folder) {
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(folder.path()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InstallQuietHost();
  fuzz::ResetApplication();
  fuzz::Folder folder, again;
  std::filesystem::create_directories(folder / "Morvek");
  fuzz::WriteFile(folder / "Morvek/zelvar.ini", fuzz::Bytes(data, size));
  platform::Host* quiet = &platform::host();

  RecentFileList recent;
  {
    UseSettingsFolder(folder);
    platform::QtHost host;
    platform::SetHost(&host);
    recent.Load();
    CUpdManager check(nullptr, false, false);
    if (!check.m_baseAddress.empty() && check.m_baseAddress.back() == '/')
      fuzz::Broken("the update address has no slash at its end");
    const std::string key = platform::DecodeEd25519PublicKey(host.ReadSetting(kUpdateKeySetting).value_or(""));
    if (!key.empty() && key.size() != 32) fuzz::Broken("an update key is 32 bytes or none");
    MakerWebAddress();
    theApp.GetSitePlanProgramPath();
  }
  if (recent.Paths().size() > RecentFileList::kSize) fuzz::Broken("at most eight recent files");
  for (const auto& path : recent.Paths())
    if (path.empty()) fuzz::Broken("no recent file has an empty path");
  {
    UseSettingsFolder(again);
    platform::QtHost host;
    platform::SetHost(&host);
    recent.Save();
    RecentFileList back;
    back.Load();
    if (back.Paths() != recent.Paths()) fuzz::Broken("the recent files written read back the same");
  }
  platform::SetHost(quiet);
  return 0;
}
