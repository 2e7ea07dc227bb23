// The update check in the running program against an update service that the test runs on
// 127.0.0.1: the stamps of every edge case, "Aktualizace" with Shift and Ctrl, the quiet check at
// start, and installers signed, unsigned, truncated, not an installer at all, broken off in
// transfer, and sent in small pieces over a slow line. Only the signed complete one is ever kept
// and started; the test's installer only writes a marker file.
#include <openssl/evp.h>
#include <sys/stat.h>

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "ProgramFixture.h"
#include "app/UpdateManager.h"
#include "app/gui/UpdManagerDlg.h"
#include "platform/Process.h"
#include "platform/Signature.h"
#include "platform/gui/QtHost.h"
#include "profile/ProfileView.h"
#include "support/HttpTestServer.h"
#include "support/SocketHttpClient.h"

namespace {

using testing_support::HttpTestServer;
using testing_support::ReadFileBytes;

const char* const kNoNewer = "V tuto chvíli není dostupná novější aktualizace programu.";

// A stamp "Mmm dd yyyy hh:mm:ss" of a local time, with English month names whatever the locale.
std::string StampOf(std::time_t t) {
  static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::tm tm{};
  localtime_r(&t, &tm);
  return platform::StrFormat("%s %2d %04d %02d:%02d:%02d", months[tm.tm_mon], tm.tm_mday, tm.tm_year + 1900, tm.tm_hour,
                             tm.tm_min, tm.tm_sec);
}

class UpdateCheck : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    ASSERT_TRUE(ctx && EVP_PKEY_keygen_init(ctx) == 1 && EVP_PKEY_keygen(ctx, &key) == 1);
    EVP_PKEY_CTX_free(ctx);
    unsigned char raw[32];
    std::size_t length = sizeof raw;
    ASSERT_EQ(EVP_PKEY_get_raw_public_key(key, raw, &length), 1);
    unsigned char text[64] = {};
    EVP_EncodeBlock(text, raw, 32);
    host.settings[kUpdateAddressSetting] = server.Address() + "/update/";
    host.settings[kUpdateKeySetting] = reinterpret_cast<char*>(text);
    build = CUpdManager::ParseStamp(CZelvarApp::BuildStamp()).LocalTime();
    // The check at start is the view's timer's, driven by the tests that want it.
    theApp.m_programParams.m_checkForUpdate = 0;
  }
  void TearDown() override {
    EVP_PKEY_free(key);
    ProgramFixture::TearDown();
  }

  std::string Sign(const std::string& bytes) {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    std::string signature(64, '\0');
    std::size_t length = 64;
    EXPECT_EQ(EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, key), 1);
    EXPECT_EQ(EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(signature.data()), &length,
                             reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()),
              1);
    EVP_MD_CTX_free(ctx);
    return signature;
  }
  // An installer of several chunks that writes the marker file into its working folder.
  static std::string Installer() {
    std::string script = "#!/bin/sh\necho spuštěno > marker\nexit 0\n";
    while (script.size() < 3 * CUpdManager::kChunk + 1000) script += "# výplň instalačního balíčku\n";
    return script;
  }
  void Publish(const std::string& stamp) { server.Serve("/update/zelvar.upd", {200, stamp, -1}); }
  void PublishNewer() { Publish(StampOf(build + 3600)); }
  // `pieceBytes` > 0: the installer comes over a slow line, in pieces with a pause after each.
  void OfferInstaller(const std::string& body, const std::string& signature, long long announced = -1,
                      std::size_t pieceBytes = 0) {
    server.Serve("/update/zelvar_update_free.exe", {200, body, announced, pieceBytes, pieceBytes ? 1 : 0});
    if (signature.empty()) server.Remove("/update/zelvar_update_free.exe.sig");
    else server.Serve("/update/zelvar_update_free.exe.sig", {200, signature, -1});
  }

  // Presses "Aktualizace" (with the keys held) and runs `act` on the dialog once it shows; false
  // when no dialog came.
  bool WithDialog(Qt::KeyboardModifiers keys, const std::function<void(UpdManagerDlg*)>& act) {
    return WhenDialog([&] { Press(ID_AKTUALIZACE, keys); }, act);
  }
  bool WhenDialog(const std::function<void()>& trigger, const std::function<void(UpdManagerDlg*)>& act) {
    return testing_support::WhenModalDialogShows<UpdManagerDlg>(trigger, act);
  }
  static void Click(QPushButton* b) {
    ASSERT_TRUE(b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
  }
  // Nothing that could be run lies in the program folder.
  void ExpectNoInstaller() {
    EXPECT_FALSE(platform::FileExists(folder / "zelvar_update_free.exe"));
    EXPECT_FALSE(platform::FileExists(folder / "zelvar_update_free.exe.part"));
  }
  // The installer in the program folder is the whole of `installer` (said without printing it).
  void ExpectKept(const std::string& installer) {
    const std::string kept = ReadFileBytes(folder / "zelvar_update_free.exe");
    EXPECT_EQ(kept.size(), installer.size());
    EXPECT_TRUE(kept == installer);
  }
  // The installer started by the program writes the marker, in a moment.
  bool MarkerAppears() {
    return QTest::qWaitFor([&] { return platform::FileExists(folder / "marker"); }, testing_support::kEventWait);
  }

  // The signed installer downloaded with the project modified, then "Spustit" answered with
  // `answer` to the save question; `startable` false takes the installer's execute bits first.
  void RunWithModifiedProject(int answer, bool startable) {
    PublishNewer();
    const std::string installer = Installer();
    OfferInstaller(installer, Sign(installer));
    program->Document()->SetModifiedFlag(true);
    EXPECT_TRUE(WithDialog(Qt::NoModifier, [&](UpdManagerDlg* dlg) {
      dlg->Logic().m_countInstances = [] { return 1; };
      dlg->Logic().m_startInstaller = [this](const std::string& installer, const std::string& folder) {
        ++starts;
        return platform::StartDetached(installer, folder);
      };
      Click(dlg->DownloadButton());
      if (!startable) { ASSERT_EQ(::chmod((folder / "zelvar_update_free.exe").c_str(), 0644), 0); }
      host.answers = {answer};
      Click(dlg->RunButton());
      EXPECT_TRUE(dlg->isVisible());  // nothing started: the dialog stays
    }));
  }

  HttpTestServer server;
  int starts = 0;  // the installers the program started (where the test counts them)
  EVP_PKEY* key = nullptr;
  std::time_t build = 0;
};

TEST_F(UpdateCheck, ABuildIsOfferedFromFifteenMinutesNewer) {
  Publish(StampOf(build + 899));
  EXPECT_FALSE(WithDialog(Qt::NoModifier, [](UpdManagerDlg*) {}));
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{kNoNewer});
  EXPECT_EQ(server.Requests(), std::vector<std::string>{"/update/zelvar.upd"});

  host.Clear();
  const std::time_t published = build + 900;
  Publish(StampOf(published));
  std::tm tm{};
  localtime_r(&published, &tm);
  const std::string date = platform::StrFormat("%d-%d-%d %d:%d:%d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                                               tm.tm_hour, tm.tm_min, tm.tm_sec);
  EXPECT_TRUE(WithDialog(Qt::NoModifier, [&](UpdManagerDlg* dlg) {
    EXPECT_EQ(dlg->windowTitle(), "Manažer aktualizace");
    EXPECT_EQ(dlg->DateLabel()->text().toStdString(), date);
    EXPECT_FALSE(dlg->RunButton()->isEnabled());
    EXPECT_TRUE(dlg->DownloadButton()->isEnabled());
  }));
  EXPECT_TRUE(host.messages.empty());
  // The check at start (the view's one-shot timer), while its option is on.
  EXPECT_FALSE(WhenDialog([] { theApp.m_pProfileView->OnTimer(kTimerUpdateCheck.id); }, [](UpdManagerDlg*) {}));
  theApp.m_programParams.m_checkForUpdate = 1;
  EXPECT_TRUE(WhenDialog([] { theApp.m_pProfileView->OnTimer(kTimerUpdateCheck.id); }, [](UpdManagerDlg*) {}));
}

TEST_F(UpdateCheck, CtrlOffersEvenAnOlderBuild) {
  Publish(StampOf(build - 86400));
  EXPECT_FALSE(WithDialog(Qt::NoModifier, [](UpdManagerDlg*) {}));
  EXPECT_TRUE(WithDialog(Qt::ControlModifier, [](UpdManagerDlg*) {}));
}

TEST_F(UpdateCheck, DamagedAndOddStamps) {
  // Hour 24: damaged, said even in quiet mode.
  std::string stamp = StampOf(build + 3600);
  stamp.replace(12, 2, "24");
  Publish(stamp);
  EXPECT_FALSE(WithDialog(Qt::ControlModifier, [](UpdManagerDlg*) {}));
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Soubor datového razítka je poškozený"});
  host.Clear();
  Publish("Foo 17 2030 10:00:00");
  theApp.RunUpdateCheck(false, false);
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Soubor datového razítka je poškozený"});
  // A line end after the stamp (21 or 22 characters): no newer build.
  for (const char* end : {"\n", "\r\n"}) {
    host.Clear();
    Publish(StampOf(build + 3600) + end);
    EXPECT_FALSE(WithDialog(Qt::ControlModifier, [](UpdManagerDlg*) {}));
    EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{kNoNewer});
  }
  // More than the 100 bytes that are read.
  host.Clear();
  Publish(std::string(500, 'x'));
  theApp.RunUpdateCheck(true, true);
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{kNoNewer});
}

TEST_F(UpdateCheck, QuietAtStartWithoutNetworkAndWithoutAService) {
  // The service does not answer: only the report of the failed request.
  PublishNewer();
  host.settings[kUpdateAddressSetting] = "http://127.0.0.1:1/update";
  theApp.RunUpdateCheck(false, false);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text.rfind("Chyba při přenosu ze serveru aktualizací:\nhttp://127.0.0.1:1/update/zelvar.upd", 0), 0u);
  // No stamp file on the service (HTTP 404): the same.
  host.Clear();
  host.settings[kUpdateAddressSetting] = server.Address() + "/jinde";
  theApp.RunUpdateCheck(false, false);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].text.find("404"), std::string::npos);
  // No service set: nothing at start; "Aktualizace" says so.
  host.Clear();
  host.settings.erase(kUpdateAddressSetting);
  theApp.RunUpdateCheck(false, false);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_FALSE(WithDialog(Qt::NoModifier, [](UpdManagerDlg*) {}));
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Služba aktualizací není nastavena (nastavení Aktualizace/Adresa)."});
}

TEST_F(UpdateCheck, ShiftWritesTheStampFile) {
  PublishNewer();
  EXPECT_FALSE(WithDialog(Qt::ShiftModifier, [](UpdManagerDlg*) {}));
  const std::string stamp = ReadFileBytes(folder / "zelvar.upd");
  EXPECT_EQ(stamp, CZelvarApp::BuildStamp());
  EXPECT_EQ(stamp.size(), 20u);
  EXPECT_TRUE(server.Requests().empty());
  // With Ctrl too: the file, then the forced dialog.
  ::unlink((folder / "zelvar.upd").c_str());
  EXPECT_TRUE(WithDialog(Qt::ShiftModifier | Qt::ControlModifier, [](UpdManagerDlg*) {}));
  EXPECT_EQ(ReadFileBytes(folder / "zelvar.upd"), stamp);
}

TEST_F(UpdateCheck, TheSignedInstallerIsDownloadedAndStarted) {
  PublishNewer();
  const std::string installer = Installer();
  OfferInstaller(installer, Sign(installer));
  std::vector<int> counts = {2, 1};
  EXPECT_TRUE(WithDialog(Qt::NoModifier, [&](UpdManagerDlg* dlg) {
    dlg->Logic().m_countInstances = [&] {
      const int n = counts.front();
      if (counts.size() > 1) counts.erase(counts.begin());
      return n;
    };
    Click(dlg->DownloadButton());
    EXPECT_TRUE(host.messages.empty()) << host.messages[0].text;
    EXPECT_EQ(ReadFileBytes(folder / "zelvar_update_free.exe"), installer);
    struct stat st {};
    ASSERT_EQ(::stat((folder / "zelvar_update_free.exe").c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IXUSR);
    EXPECT_FALSE(platform::FileExists(folder / "zelvar_update_free.exe.part"));
    EXPECT_TRUE(dlg->RunButton()->isEnabled());
    EXPECT_TRUE(dlg->RunButton()->isDefault());
    EXPECT_FALSE(dlg->DownloadButton()->isEnabled());
    Click(dlg->RunButton());
    EXPECT_FALSE(dlg->isVisible());
  }));
  // Another instance was running: asked once, then it was closed.
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].caption, "Informace");
  EXPECT_TRUE(MarkerAppears());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !frame->isVisible(); }, testing_support::kEventWait));  // the program ends
}

TEST_F(UpdateCheck, AnInstallerOnASlowLineIsKeptWhole) {
  // The program's own client: the pauses between the pieces are not the end of the body.
  PublishNewer();
  const std::string installer = Installer();
  OfferInstaller(installer, Sign(installer), -1, 1000);
  EXPECT_TRUE(WithDialog(Qt::NoModifier, [&](UpdManagerDlg* dlg) {
    Click(dlg->DownloadButton());
    EXPECT_TRUE(host.messages.empty()) << host.messages[0].text;
    EXPECT_TRUE(dlg->RunButton()->isEnabled());
  }));
  ExpectKept(installer);
}

TEST_F(UpdateCheck, ReadsShorterThanAChunkBeforeTheEndAreNotTheEnd) {
  // A client that hands over what the socket has: the installer, sent in small pieces, comes in
  // many reads shorter than a chunk. Only the end of the body ends it.
  testing_support::SocketHttpClient socketClient;
  struct Installed {
    platform::HttpClient* previous = platform::InstalledHttpClient();
    ~Installed() { platform::SetHttpClient(previous); }
  } restore;
  platform::SetHttpClient(&socketClient);
  PublishNewer();
  const std::string installer = Installer();
  OfferInstaller(installer, Sign(installer), -1, 1000);
  EXPECT_TRUE(WithDialog(Qt::NoModifier, [&](UpdManagerDlg* dlg) {
    dlg->Logic().m_countInstances = [] { return 1; };
    Click(dlg->DownloadButton());
    EXPECT_TRUE(host.messages.empty()) << host.messages[0].text;
    ExpectKept(installer);
    Click(dlg->RunButton());
  }));
  // The transfer did come in short reads, well before its last bytes.
  const std::vector<long> reads = socketClient.Reads("/update/zelvar_update_free.exe");
  ASSERT_GE(reads.size(), 3u);
  EXPECT_EQ(reads.back(), 0);
  EXPECT_GT(std::count_if(reads.begin(), reads.end() - 2,
                          [](long n) { return n > 0 && static_cast<std::size_t>(n) < CUpdManager::kChunk; }),
            10);
  EXPECT_TRUE(MarkerAppears());
}

TEST_F(UpdateCheck, CancelOfTheSaveQuestionStartsNothingAndKeepsTheProgram) {
  RunWithModifiedProject(platform::IDCANCEL, true);
  EXPECT_EQ(host.messages.back().text.rfind("Uložit změny do", 0), 0u);
  QApplication::processEvents();
  EXPECT_EQ(starts, 0);
  EXPECT_TRUE(frame->isVisible());
  EXPECT_TRUE(program->Document()->IsModified());
}

// "Ne" to the save question lets the changes go only when the installer really starts: one
// that cannot be started leaves the project modified, so that the close asks again.
TEST_F(UpdateCheck, AnInstallerThatDoesNotStartKeepsTheChangesToSave) {
  RunWithModifiedProject(platform::IDNO, false);
  ASSERT_GE(host.messages.size(), 2u);
  EXPECT_EQ(host.messages.back().text,
            "Aktualizační program\n" + folder / "zelvar_update_free.exe" + "\nse napodařilo spustit.");
  EXPECT_EQ(starts, 1);
  QApplication::processEvents();
  EXPECT_TRUE(frame->isVisible());
  EXPECT_TRUE(program->Document()->IsModified());
}

TEST_F(UpdateCheck, OnlyASignedCompleteInstallerIsKept) {
  PublishNewer();
  const std::string installer = Installer();
  const std::string signature = Sign(installer);
  struct Case {
    const char* what;
    std::string body;
    std::string signature;
    long long announced;
    const char* message;  // the start of the message
  };
  const Case cases[] = {
      {"unsigned", installer, "", -1, "Podpis aktualizačního balíčku se nepodařilo ověřit."},
      {"signed by another key", installer, std::string(64, 'x'), -1, "Podpis aktualizačního balíčku se nepodařilo ověřit."},
      {"truncated", installer.substr(0, CUpdManager::kChunk + 10), signature, -1,
       "Podpis aktualizačního balíčku se nepodařilo ověřit."},
      {"broken connection", installer.substr(0, 2 * CUpdManager::kChunk), signature,
       static_cast<long long>(installer.size()), "Chyba při přenosu ze serveru aktualizací:"},
      // The bytes that came before the break are fewer than a chunk: still no end of the body.
      {"broken off within a chunk", installer.substr(0, 2 * CUpdManager::kChunk + 777), signature,
       static_cast<long long>(installer.size()), "Chyba při přenosu ze serveru aktualizací:"},
      {"not an installer", "MZ" + installer.substr(2), Sign("MZ" + installer.substr(2)), -1,
       "Updatový balíček na internetu chybí, nebo je poškozený."},
      {"empty", "", Sign(""), -1, "Updatový balíček na internetu chybí, nebo je poškozený."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.Clear();
    OfferInstaller(c.body, c.signature, c.announced);
    EXPECT_TRUE(WithDialog(Qt::NoModifier, [&](UpdManagerDlg* dlg) {
      Click(dlg->DownloadButton());
      EXPECT_FALSE(dlg->RunButton()->isEnabled());
      EXPECT_TRUE(dlg->DownloadButton()->isEnabled());  // the user may try again
    }));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text.rfind(c.message, 0), 0u) << host.messages[0].text;
    ExpectNoInstaller();
  }
  // Without a key in the settings nothing can be verified.
  host.Clear();
  host.settings.erase(kUpdateKeySetting);
  OfferInstaller(installer, signature);
  EXPECT_TRUE(WithDialog(Qt::NoModifier, [&](UpdManagerDlg* dlg) { Click(dlg->DownloadButton()); }));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text.rfind("Není nastaven veřejný klíč", 0), 0u);
  ExpectNoInstaller();
  QApplication::processEvents();
  EXPECT_FALSE(platform::FileExists(folder / "marker"));
}

// The user's settings file, as the program reads it at start: the address and the key of the
// update service come from ~/.config/Morvek/zelvar.ini, or from $XDG_CONFIG_HOME/Morvek/zelvar.ini
// when that is set. Qt fixes the settings folder the first time it is asked, so each case runs in
// a program of its own started with the test's HOME and XDG_CONFIG_HOME.
TEST(UpdateSettings, AddressAndKeyComeFromTheUsersSettingsFile) {
  // A key whose base64 has '+' and '/', and an address with a comma and a closing slash.
  const std::string raw = std::string("\xFB\xEF\xBE\xFF\xFF\xFF") + std::string(26, 'k');
  unsigned char text[64] = {};
  EVP_EncodeBlock(text, reinterpret_cast<const unsigned char*>(raw.data()), static_cast<int>(raw.size()));
  const std::string key = reinterpret_cast<char*>(text);
  ASSERT_NE(key.find_first_of("+/"), std::string::npos);
  const std::string file = "[Aktualizace]\nAdresa=http://aktualizace.example/zelvar,2/\nKlic=" + key + "\n";
  const std::string other = "[Aktualizace]\nAdresa=http://jinde.example\n";

  struct Case {
    const char* what;
    bool xdg;  // XDG_CONFIG_HOME set
  };
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const Case& c : {Case{"~/.config", false}, Case{"XDG_CONFIG_HOME", true}}) {
    SCOPED_TRACE(c.what);
    testing_support::TempFolder home;
    std::filesystem::create_directories(home / ".config/Morvek");
    std::filesystem::create_directories(home / "xdg/Morvek");
    // The file of the folder in use, and another one where it is not.
    testing_support::WriteFileBytes(home / (c.xdg ? "xdg" : ".config") + "/Morvek/zelvar.ini", file);
    testing_support::WriteFileBytes(home / (c.xdg ? ".config" : "xdg") + "/Morvek/zelvar.ini", other);
    const auto saved = [](const char* name) {
      const char* v = std::getenv(name);
      return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const std::optional<std::string> oldHome = saved("HOME"), oldXdg = saved("XDG_CONFIG_HOME");
    ::setenv("HOME", home.path().c_str(), 1);
    if (c.xdg) ::setenv("XDG_CONFIG_HOME", (home / "xdg").c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EXIT(
        {
          platform::QtHost settings;
          platform::SetHost(&settings);
          const CUpdManager update(nullptr, false, false);
          const std::string read = platform::DecodeEd25519PublicKey(platform::host().ReadSetting(kUpdateKeySetting).value_or(""));
          std::fprintf(stderr, "adresa [%s], klic %s\n", update.m_baseAddress.c_str(), read == raw ? "ano" : "ne");
          std::fflush(stderr);
          // Ends at once: this program's own copy of the folder goes first.
          std::error_code ignored;
          std::filesystem::remove_all(home.path(), ignored);
          std::_Exit(0);
        },
        testing::ExitedWithCode(0), "adresa \\[http://aktualizace\\.example/zelvar,2\\], klic ano");
    for (const auto& [name, value] : {std::pair{"HOME", oldHome}, std::pair{"XDG_CONFIG_HOME", oldXdg}}) {
      if (value) ::setenv(name, value->c_str(), 1);
      else ::unsetenv(name);
    }
  }
  GTEST_FLAG_SET(death_test_style, style);
}

TEST(Signature, KeysInBothFormsAndTheStampParts) {
  // The DER form of a key (the middle line of "openssl pkey -pubout") and its raw form agree.
  const std::string der = "MCowBQYDK2VwAyEAGb9ECWmEzf6FQbrBZ9w7lshQhqowtrbLDFw4rXAxZuE=";
  const std::string raw = platform::DecodeEd25519PublicKey(der);
  ASSERT_EQ(raw.size(), 32u);
  EXPECT_EQ(static_cast<unsigned char>(raw[0]), 0x19);
  EXPECT_TRUE(platform::DecodeEd25519PublicKey("kratky").empty());
  const BuildStamp s = CUpdManager::ParseStamp("Mar  5 2024 07:08:09");
  EXPECT_EQ(CUpdManager::DateText(s), "2024-3-5 7:8:9");
  EXPECT_TRUE(s.Valid());
  EXPECT_FALSE(CUpdManager::ParseStamp("Mar  5 2024 07:60:09").Valid());
  EXPECT_FALSE(CUpdManager::ParseStamp("mar  5 2024 07:08:09").Valid());
}

}  // namespace
