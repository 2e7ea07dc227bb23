// The update check "Manažer aktualizace" as logic. The program's build stamp ("Mmm dd yyyy
// hh:mm:ss") is compared with the stamp file "zelvar.upd" published by the update service (its
// base address is the setting "Aktualizace/Adresa"); a build published at least 15 minutes later
// is offered. The installer "zelvar_update_free.exe" is downloaded into the program folder under a
// temporary name, checked (it must be an ELF program or a "#!" script, complete, and carry a valid
// detached Ed25519 signature "<installer>.sig" made with the key of the setting
// "Aktualizace/Klic"), and only then given its name and made executable. Run checks the signature
// again, asks the save question, starts the installer and ends the program.
//
// The window (app/gui/UpdManagerDlg) shows the dialog and answers UpdateDialogHost.
#pragma once

#include <ctime>
#include <functional>
#include <string>

class UpdateDialogHost {
 public:
  virtual ~UpdateDialogHost() = default;
  virtual void SetDateText(const std::string& text) = 0;
  virtual void EnableRun(bool enable) = 0;
  virtual void EnableDownload(bool enable) = 0;
  // The run button becomes the default button.
  virtual void MakeRunDefault() = 0;
  virtual void SetWaitCursor(bool on) = 0;
  // The dialog ends with IDOK or IDCANCEL.
  virtual void EndDialog(int result) = 0;
};

// The settings of the update service.
constexpr const char* kUpdateAddressSetting = "Aktualizace/Adresa";
constexpr const char* kUpdateKeySetting = "Aktualizace/Klic";

struct BuildStamp {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // Year at least 1900, month 1..12, day 1..31, hour 0..23, minute and second 0..59.
  bool Valid() const;
  // Local calendar time in seconds.
  std::time_t LocalTime() const;
};

class CUpdManager {
 public:
  // Chunks of the installer's transfer (one reusable buffer).
  static constexpr std::size_t kChunk = 65535;
  // The most of the stamp file that is read.
  static constexpr std::size_t kStampBytes = 100;
  // A published build at least this much newer is offered.
  static constexpr long kNewerSeconds = 900;

  CUpdManager(UpdateDialogHost* host, bool force, bool verbose);

  // The parts of a stamp text, from their fixed places (a leading blank skipped); a month that
  // is not "Jan".."Dec" stays 0, which makes the stamp invalid.
  static BuildStamp ParseStamp(const std::string& text);
  // "%d-%d-%d %d:%d:%d" of a stamp (no leading zeros).
  static std::string DateText(const BuildStamp& stamp);

  // The stamp check: true when an update is offered (the dialog is then shown with the run
  // button disabled); false when the dialog ended by itself.
  bool OnInitDialog();
  // "Stáhnout balíček s aktualizací".
  void OnDownload();
  // "Spustit aktualizaci".
  void OnRunUpdate();

  bool m_force;
  bool m_verbose;
  std::string m_baseAddress;
  std::string m_localInstaller;   // set once a verified installer lies in the program folder
  std::string m_buildStamp;       // this program's stamp
  // The running instances of the program (this one included).
  std::function<int()> m_countInstances;
  // Starts the installer in the program folder, on its own (false when it could not start).
  std::function<bool(const std::string& installer, const std::string& folder)> m_startInstaller;
  // The framework's save question before the program ends: false when the user cancelled.
  std::function<bool()> m_saveModified;
  // The program ends (the main window closes).
  std::function<void()> m_exitProgram;

  std::string InstallerName() const;
  std::string InstallerPath() const;

 private:
  bool InstallerSigned(const std::string& path, const std::string& signature) const;
  UpdateDialogHost* m_host;
};
