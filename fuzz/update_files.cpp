// The update service's files: the stamp "zelvar.upd" and the installer's detached signature
// "<installer>.sig", both as the service may send them. Whatever the stamp holds, the check
// offers a build or ends (with a message at most); whatever the signature holds, the installer is
// kept only when the signature verifies with the key of the settings, and nothing is started
// without the save question's yes.
#include <cstring>

#include "FuzzSupport.h"
#include "app/UpdateManager.h"
#include "app/ZelvarApp.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/Http.h"
#include "platform/Signature.h"

namespace {

// The public key of the seed corpus's valid signature (of kInstaller).
const char* const kKey = "MCowBQYDK2VwAyEAXAOXjQ8rL3cGGD2R9ndrSvSfmT7Tuhbw9OgCOge+R2o=";
const char* const kInstaller = "#!/bin/sh\nexit 0\n";

class Stream final : public platform::HttpStream {
 public:
  explicit Stream(std::string body) : body_(std::move(body)) {}
  long Read(char* buffer, std::size_t size) override {
    const std::size_t n = std::min(size, body_.size() - at_);
    std::memcpy(buffer, body_.data() + at_, n);
    at_ += n;
    return static_cast<long>(n);
  }
  std::string ErrorText() const override { return {}; }

 private:
  std::string body_;
  std::size_t at_ = 0;
};

// The service: the input is the stamp and the signature; the installer is a small script.
class Service final : public platform::HttpClient {
 public:
  std::string input;
  std::unique_ptr<platform::HttpStream> Get(const std::string& address, std::string&) override {
    const auto endsWith = [&](const char* tail) {
      const std::size_t n = std::strlen(tail);
      return address.size() >= n && address.compare(address.size() - n, n, tail) == 0;
    };
    if (endsWith(".exe")) return std::make_unique<Stream>(kInstaller);
    return std::make_unique<Stream>(input);
  }
};

class Dialog final : public UpdateDialogHost {
 public:
  void SetDateText(const std::string&) override {}
  void EnableRun(bool) override {}
  void EnableDownload(bool) override {}
  void MakeRunDefault() override {}
  void SetWaitCursor(bool) override {}
  void EndDialog(int) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InstallQuietHost();
  fuzz::ResetApplication();
  fuzz::Folder folder;
  theApp.m_programFolder = folder.path();
  theApp.m_programName = "zelvar";
  platform::host().WriteSetting(kUpdateAddressSetting, "http://aktualizace.example/zelvar/");
  platform::host().WriteSetting(kUpdateKeySetting, kKey);
  Service service;
  service.input.assign(fuzz::Bytes(data, size));
  platform::HttpClient* previous = platform::InstalledHttpClient();
  platform::SetHttpClient(&service);

  Dialog dialog;
  CUpdManager check(&dialog, false, true);
  check.m_countInstances = [] { return 1; };
  bool asked = false;
  check.m_saveModified = [&] {
    asked = true;
    return false;  // cancelled: nothing may start
  };
  check.m_exitProgram = [] { fuzz::Broken("the program ends only after the installer started"); };
  if (check.OnInitDialog() && size != 20) fuzz::Broken("only a stamp of 20 characters offers a build");

  check.OnDownload();
  const std::string installer = folder / "zelvar_update_free.exe";
  const bool verifies = platform::VerifyEd25519File(installer, service.input, platform::DecodeEd25519PublicKey(kKey));
  if (platform::FileExists(installer + ".part")) fuzz::Broken("no partial installer is left behind");
  if (check.m_localInstaller.empty() == verifies) fuzz::Broken("the installer is kept exactly when its signature verifies");
  check.OnRunUpdate();
  if (verifies != asked) fuzz::Broken("a kept installer asks the save question before it starts");
  platform::SetHttpClient(previous);
  return 0;
}
