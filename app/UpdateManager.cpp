/*
 * Checks for a newer build, downloads its installer and runs it. RunUpdateCheck opens the dialog
 * only when a service address is set; OnInitDialog then compares the stamps and either ends the
 * dialog or leaves it open for the download. OnDownload fetches the installer and its signature
 * and sets m_localInstaller only when every step has succeeded. OnRunUpdate does nothing without
 * that path, and verifies the file again before starting it and ending the program.
 */
#include "app/UpdateManager.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/ZelvarApp.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Http.h"
#include "platform/Process.h"
#include "platform/Signature.h"
#include "platform/Text.h"

namespace {

const char* const kNoNewer = "V tuto chvíli není dostupná novější aktualizace programu.";
const char* const kDamagedStamp = "Soubor datového razítka je poškozený";
const char* const kDamagedPackage = "Updatový balíček na internetu chybí, nebo je poškozený.";
const char* const kBadSignature =
    "Podpis aktualizačního balíčku se nepodařilo ověřit.\nBalíček nebyl uložen ani spuštěn.";
const char* const kNoKey =
    "Není nastaven veřejný klíč pro ověření podpisu aktualizace.\nBalíček nebyl uložen ani spuštěn.";

// The framework's report of a failed request.
void ReportNetworkError(const std::string& address, const std::string& error) {
  platform::AfxMessageBox(platform::StrFormat("Chyba při přenosu ze serveru aktualizací:\n%s\n%s", address.c_str(),
                                              error.c_str()),
                          platform::MB_ICONERROR);
}

// Reads up to `size` bytes of a whole body (less when it is shorter). False on a failed transfer.
bool ReadUpTo(platform::HttpStream& stream, std::string& out, std::size_t size) {
  // On a failed transfer the string keeps its full, zero-padded size, so callers must clear it and
  // not use what it holds.
  out.assign(size, '\0');
  std::size_t filled = 0;
  while (filled < size) {
    const long n = stream.Read(out.data() + filled, size - filled);
    if (n < 0) return false;
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
  }
  out.resize(filled);
  return true;
}

// An installer of this platform: an ELF program or a script that names its interpreter.
bool IsInstallerStart(const char* data, std::size_t size) {
  // The literal is split after \x7F because a hex escape takes in every hex digit that follows,
  // and the E of ELF would be read as one.
  return (size >= 4 && std::memcmp(data, "\x7F" "ELF", 4) == 0) || (size >= 2 && data[0] == '#' && data[1] == '!');
}

}  // namespace

// A field that ParseStamp could not find stays 0, and a zero month, day or year fails here.
bool BuildStamp::Valid() const {
  return year >= 1900 && month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour >= 0 && hour <= 23 &&
         minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

std::time_t BuildStamp::LocalTime() const {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  // A negative value lets mktime decide whether summer time applies on that date.
  t.tm_isdst = -1;
  return std::mktime(&t);
}

// Sets up the defaults that talk to the system. m_saveModified and m_exitProgram stay empty here,
// and OnRunUpdate skips each of them while it is empty.
CUpdManager::CUpdManager(UpdateDialogHost* host, bool force, bool verbose)
    : m_force(force), m_verbose(verbose), m_host(host) {
  // Trailing slashes are removed because the addresses are built by adding "/" and a file name.
  m_baseAddress = platform::host().ReadSetting(kUpdateAddressSetting).value_or("");
  while (!m_baseAddress.empty() && m_baseAddress.back() == '/') m_baseAddress.pop_back();
  m_buildStamp = CZelvarApp::BuildStamp();
  m_countInstances = [] { return platform::CountProgramInstances(); };
  m_startInstaller = platform::StartDetached;
}

BuildStamp CUpdManager::ParseStamp(const std::string& text) {
  BuildStamp s;
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::string month = text.substr(0, 3);
  for (int i = 0; i < 12; ++i)
    if (month == kMonths[i]) s.month = i + 1;
  // The test of the position keeps substr from throwing on a short text; a missing part becomes 0.
  const auto part = [&](std::size_t from, std::size_t length) {
    return from < text.size() ? platform::AtoI(text.substr(from, length)) : 0;
  };
  // In "Jan  5 2024 09:07:03" the day is at 4, the year at 7 and the time parts at 12, 15 and 18.
  // DateText shows this stamp as 2024-1-5 9:7:3.
  s.day = part(4, 2);
  s.year = part(7, 4);
  s.hour = part(12, 2);
  s.minute = part(15, 2);
  s.second = part(18, 2);
  return s;
}

std::string CUpdManager::DateText(const BuildStamp& s) {
  return platform::StrFormat("%d-%d-%d %d:%d:%d", s.year, s.month, s.day, s.hour, s.minute, s.second);
}

// The same name is used for the file on the service and for the file in the program folder.
std::string CUpdManager::InstallerName() const { return theApp.m_programName + "_update_free.exe"; }

std::string CUpdManager::InstallerPath() const { return platform::JoinPath(theApp.m_programFolder, InstallerName()); }

bool CUpdManager::OnInitDialog() {
  const BuildStamp local = ParseStamp(m_buildStamp);
  const std::string address = platform::StrFormat("%s/%s.upd", m_baseAddress.c_str(), theApp.m_programName.c_str());
  std::string bytes;
  if (platform::HttpClient* client = platform::InstalledHttpClient()) {
    std::string error;
    auto stream = client->Get(address, error);
    if (!stream || !ReadUpTo(*stream, bytes, kStampBytes)) {
      ReportNetworkError(address, stream ? stream->ErrorText() : error);
      // Part of a stamp must not be judged. The empty text fails the length test below, so the
      // check ends as if there were no newer build, even when forced.
      bytes.clear();
    }
  }
  // 8-bit text; anything but exactly 20 characters (a line end too) is no newer build.
  const std::u16string text = platform::Cp1250ToUtf16(bytes);
  bool offered = false;
  if (text.size() == 20) {
    const BuildStamp published = ParseStamp(platform::Utf16ToUtf8(text));
    if (!published.Valid()) {
      platform::AfxMessageBox(kDamagedStamp);
      m_host->EndDialog(platform::IDCANCEL);
      return false;
    }
    // Published 10:15:00 against a local 10:00:00 gives 900 seconds and is offered; 10:14:59 gives
    // 899 and is not. A forced check skips the comparison but still needs a valid published stamp.
    offered = m_force || published.LocalTime() - local.LocalTime() >= kNewerSeconds;
    if (offered) m_host->SetDateText(DateText(published));
  }
  if (!offered) {
    if (m_verbose) platform::AfxMessageBox(kNoNewer);
    m_host->EndDialog(platform::IDCANCEL);
    return false;
  }
  // Running stays disabled until OnDownload has put a verified installer in place.
  m_host->EnableRun(false);
  return true;
}

// Used on the temporary file after the download and on the final file before the start. It shows
// its own message when it refuses, so callers just stop. Without a usable key nothing is accepted.
bool CUpdManager::InstallerSigned(const std::string& path, const std::string& signature) const {
  const std::string key = platform::DecodeEd25519PublicKey(platform::host().ReadSetting(kUpdateKeySetting).value_or(""));
  if (key.empty()) {
    platform::AfxMessageBox(kNoKey, platform::MB_ICONWARNING);
    return false;
  }
  if (!platform::VerifyEd25519File(path, signature, key)) {
    platform::AfxMessageBox(kBadSignature, platform::MB_ICONWARNING);
    return false;
  }
  return true;
}

void CUpdManager::OnDownload() {
  m_host->SetWaitCursor(true);
  // The destructor restores the cursor on every way out of the function, the early returns
  // included.
  struct WaitCursor {
    UpdateDialogHost* host;
    ~WaitCursor() { host->SetWaitCursor(false); }
  } waitCursor{m_host};
  const std::string installer = InstallerPath();
  // Written under a temporary name: nothing that could be run lies there until the installer is
  // whole and its signature checked.
  const std::string part = installer + ".part";
  std::FILE* file = std::fopen(part.c_str(), "wb");
  if (!file) {
    platform::AfxMessageBox(platform::StrFormat("Nemohu zapisovat do:\n%s", installer.c_str()));
    return;
  }
  const std::string address = m_baseAddress + "/" + InstallerName();
  bool whole = false;
  platform::HttpClient* client = platform::InstalledHttpClient();
  std::string error;
  auto stream = client ? client->Get(address, error) : nullptr;
  if (!stream) {
    ReportNetworkError(address, error);
  } else {
    std::vector<char> buffer(kChunk);
    bool first = true;
    for (;;) {
      std::fill(buffer.begin(), buffer.end(), '\0');
      // A chunk shorter than the buffer is not the end: the end is when the body has all come.
      const long n = stream->Read(buffer.data(), kChunk);
      if (n < 0) {
        ReportNetworkError(address, stream->ErrorText());
        break;
      }
      if (n == 0) {
        // An end of data counts as a whole file only if at least one chunk came before it; an
        // empty body is reported as a damaged package.
        whole = !first;
        if (first) platform::AfxMessageBox(kDamagedPackage);
        break;
      }
      // Only the first chunk is tested, before anything is written, so a web page sent in place of
      // the installer is refused at once.
      if (first && !IsInstallerStart(buffer.data(), static_cast<std::size_t>(n))) {
        platform::AfxMessageBox(kDamagedPackage);
        break;
      }
      first = false;
      if (std::fwrite(buffer.data(), 1, static_cast<std::size_t>(n), file) != static_cast<std::size_t>(n)) {
        platform::AfxMessageBox(platform::StrFormat("Nemohu zapisovat do:\n%s", installer.c_str()));
        break;
      }
    }
  }
  stream.reset();
  // fclose writes out what is still buffered, so a full disk may show up only here. It is reported
  // only if the transfer was whole, since otherwise the user has already had a message.
  if (std::fclose(file) != 0 && whole) {
    platform::AfxMessageBox(platform::StrFormat("Nemohu zapisovat do:\n%s", installer.c_str()));
    whole = false;
  }
  // The signature beside the installer on the service.
  std::string signature;
  // A whole file implies that a client exists, so it is used here without a test. A failed fetch
  // leaves the signature empty, and InstallerSigned then refuses the package.
  if (whole) {
    const std::string sigAddress = address + ".sig";
    auto sig = client->Get(sigAddress, error);
    if (!sig || !ReadUpTo(*sig, signature, 1024)) signature.clear();
    whole = InstallerSigned(part, signature);
  }
  // The order matters: each step runs only if the one before it succeeded, so the installer gets
  // its final name only after its signature has been checked and stored beside it.
  if (!whole || !platform::WriteFileAtomic(installer + ".sig", signature) ||
      std::rename(part.c_str(), installer.c_str()) != 0 || ::chmod(installer.c_str(), 0755) != 0) {
    ::unlink(part.c_str());
    return;
  }
  m_localInstaller = installer;
  m_host->EnableRun(true);
  m_host->MakeRunDefault();
  m_host->EnableDownload(false);
}

void CUpdManager::OnRunUpdate() {
  if (m_localInstaller.empty()) return;
  // The count includes this program, so 2 means one other is running. It is taken again after each
  // OK, and only closing the others or cancelling ends the loop.
  while (m_countInstances && m_countInstances() >= 2) {
    if (platform::MessageBox("Na počítači jsou spuštěny další instance tohoto programu.\nPřed aktualizací je potřeba je "
                             "ukončit.\nUknčete je nyní a pak stiskněte tlačítko [OK].",
                             "Informace", platform::MB_OKCANCEL | platform::MB_ICONINFORMATION) == platform::IDCANCEL)
      return;
  }
  // Checked again: the file in the program folder is what will run.
  std::string signature;
  if (!platform::ReadWholeFile(m_localInstaller + ".sig", signature) || !InstallerSigned(m_localInstaller, signature))
    return;
  // The save question before anything starts: a cancel keeps the program, and nothing is started.
  if (m_saveModified && !m_saveModified()) return;
  if (!m_startInstaller(m_localInstaller, theApp.m_programFolder)) {
    platform::AfxMessageBox(platform::StrFormat("Aktualizační program\n%s\nse napodařilo spustit.", m_localInstaller.c_str()));
    return;
  }
  // The dialog is ended before the program is told to exit, and both happen only once the
  // installer has started.
  m_host->EndDialog(platform::IDOK);
  if (m_exitProgram) m_exitProgram();
}

// Shift alone writes the stamp and stops. Ctrl forces the check, with Shift writing the stamp
// first. With neither key it is an ordinary check that reports its result.
void CZelvarApp::OnAktualizace(bool shift, bool ctrl) {
  if (shift) WriteUpdateStamp();
  if (shift && !ctrl) return;
  RunUpdateCheck(ctrl, true);
}

void CZelvarApp::RunUpdateCheck(bool force, bool verbose) {
  if (platform::host().ReadSetting(kUpdateAddressSetting).value_or("").empty()) {
    // A check that is not verbose ends silently when no address is set.
    if (verbose)
      platform::AfxMessageBox(platform::StrFormat("Služba aktualizací není nastavena (nastavení %s).", kUpdateAddressSetting),
                              platform::MB_ICONINFORMATION);
    return;
  }
  if (m_runUpdateDialog) m_runUpdateDialog(force, verbose);
}
