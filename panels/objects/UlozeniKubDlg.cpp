/*
 * Turns a choice of bedding into a file name, a description and a thickness for one pipe reach.
 * OnInitDialog finds the folder, lists its files and looks up the DN at theApp.m_dialogPoint,
 * which the caller must set beforehand. From then on the name and the radios follow each other:
 * OnTypeRadio forms the name from the radios, and SyncRadiosFromFile sets the radios from the
 * name. OnOK reads the chosen file for that DN and fills the results only when both reads succeed.
 */
#include "panels/objects/UlozeniKubDlg.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"
#include "panels/objects/Kub.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"

namespace {

const char* const kMsgNoVostel =
    "Nenalezl jsem na tomto počítači nainstalovaný program Vostel.\nPokud jste si jisti, že jsou zde Vostel "
    "nainstalované, nyní je spusťte a opět ukončete.\nPotom stisknutí tlačítka opakujte.";
const char* const kMsgNoStation =
    "Na šachtě %s není zadáno staničení.\nPřed zadáváním typu uložení je třeba zadat\nstaničení šachet a doplnit "
    "průměry potrubí.";
const char* const kMsgNoDn = "Na staničení %.3f se nepodařilo zjistit DN potrubí";
const char* const kMsgNoFileName = "Není zadán způsob uložení.";
const char* const kMsgFileNotFound = "Soubor uložení kubatur %s nebyl nalezen.";

// The choice a character of the name stands for: "1" to "9" give 0 to 8, anything else none.
int ChoiceOf(const std::string& name, std::size_t at) {
  if (at >= name.size() || name[at] < '1' || name[at] > '9') return -1;
  return name[at] - '1';
}

// Only A to Z change, so ".UL5" becomes ".ul5" while the bytes of accented letters stay as they
// are.
std::string Lower(std::string text) {
  for (auto& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace

std::string CUlozeniKubDlg::BeddingFolder() { return platform::host().ReadSetting(kFolderSetting).value_or(""); }

std::vector<std::string> CUlozeniKubDlg::ListBeddingFiles(const std::string& folder) {
  std::vector<std::string> uu5, ul5;
  std::error_code error;
  // The error_code overloads report a missing or unreadable folder through `error` instead of
  // throwing; the loop then does not run and the list is empty.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    const std::string name = it->path().filename().string();
    const std::string extension = Lower(it->path().extension().string());
    // The extension is compared in lower case, but the name is kept as it is on the disk, since it
    // is later joined to the folder to open the file.
    if (extension == ".uu5") uu5.push_back(name);
    else if (extension == ".ul5") ul5.push_back(name);
  }
  std::sort(uu5.begin(), uu5.end());
  std::sort(ul5.begin(), ul5.end());
  uu5.insert(uu5.end(), ul5.begin(), ul5.end());
  return uu5;
}

void CUlozeniKubDlg::ChoicesOfFileName(const std::string& name, int& material, int& bedding, int& bottom) {
  material = bedding = bottom = -1;
  if (name.find(".ul5") == std::string::npos) return;
  // "m-b-t.ul5": the 1st, 3rd and 5th characters; a shorter name has fewer of them.
  material = ChoiceOf(name, 0);
  bedding = ChoiceOf(name, 2);
  bottom = ChoiceOf(name, 4);
}

void CUlozeniKubDlg::End(bool ok) {
  if (m_host) m_host->EndDialog(ok);
}

bool CUlozeniKubDlg::OnInitDialog() {
  // The preset file name into its combo first: the radios are read from there.
  if (m_host) m_host->UpdateData(false);
  SyncRadiosFromFile();
  m_folder = BeddingFolder();
  if (m_folder.empty()) {
    platform::AfxMessageBox(kMsgNoVostel);
    End(false);
    return false;
  }
  m_files = ListBeddingFiles(m_folder);
  // A second transfer, because m_files was still empty at the first one.
  if (m_host) m_host->UpdateData(false);
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  // Without a sewer or with a point it does not have there is no reach to choose for.
  const int point = theApp.m_dialogPoint;
  if (!theApp.GetSelectedSewer(sewer, s) || !sewer.points || point < 0 ||
      static_cast<std::size_t>(point) >= sewer.points->size()) {
    End(false);
    return false;
  }
  const SKLADBA_SACHTA& p = (*sewer.points)[static_cast<std::size_t>(point)];
  // The DN is looked up by station, so a point without one cannot be served.
  if (p.station == kNoStation) {
    platform::AfxMessageBox(platform::StrFormat(kMsgNoStation, platform::FixedTextUtf8(p.name).c_str()));
    End(false);
    return false;
  }
  m_station = p.station;
  // OnOK needs this DN to read the thickness from the file, so the dialog does not go on without
  // it.
  if (!theApp.GetPipeDnAt(-1, m_station, m_dn)) {
    platform::AfxMessageBox(platform::StrFormat(kMsgNoDn, m_station));
    End(false);
    return false;
  }
  return true;
}

void CUlozeniKubDlg::SyncRadiosFromFile() {
  if (m_host) m_host->UpdateData(true);
  ChoicesOfFileName(m_file, m_material, m_bedding, m_bottom);
  if (m_host) m_host->UpdateData(false);
}

void CUlozeniKubDlg::OnTypeRadio() {
  if (m_host) m_host->UpdateData(true);
  // The radios count from 0 and the names from 1, so 1, 2 and 0 give "2-3-1.ul5", the reverse of
  // ChoicesOfFileName. A group with nothing chosen is -1 and gives "0", as in "1-0-0.ul5"; OnOK
  // turns such a name down unless the file can be read.
  m_file = platform::StrFormat("%d-%d-%d.ul5", m_material + 1, m_bedding + 1, m_bottom + 1);
  if (m_host) m_host->UpdateData(false);
}

void CUlozeniKubDlg::OnNoBedding() {
  if (m_host) m_host->UpdateData(true);
  m_material = -1;
  m_bottom = -1;
  // The name is set directly: OnTypeRadio would form "0-" and "-0" from the two cleared groups.
  // m_bedding keeps what was just read from the window.
  m_file = "9-9-9.ul5";
  if (m_host) m_host->UpdateData(false);
}

void CUlozeniKubDlg::OnFileListClosed() {
  // The radios follow 100 ms after the list closes, through OnTimer, so the combo is read once the
  // closing has been dealt with.
  if (m_host) m_host->StartTimer(100);
}

void CUlozeniKubDlg::OnTimer() { SyncRadiosFromFile(); }

// An empty name or an unreadable file leaves the dialog open for another choice; a file that gives
// no thickness for the DN ends it as cancelled.
void CUlozeniKubDlg::OnOK() {
  if (m_host && !m_host->UpdateData(true)) return;
  if (m_file.empty()) {
    platform::AfxMessageBox(kMsgNoFileName);
    return;
  }
  // The folder as it is set: a network folder keeps its leading "//".
  const std::string path = platform::JoinPath(m_folder, m_file);
  std::string description;
  if (!CKub::ReadGroupLine(path, "[typ]", description)) {
    platform::AfxMessageBox(platform::StrFormat(kMsgFileNotFound, path.c_str()));
    return;
  }
  double thickness = 0.0;
  if (!CKub::BeddingThickness(path, m_dn, thickness)) {
    End(false);
    return;
  }
  // The results are written only after both reads, so a failed OK leaves them untouched.
  m_description = description;
  m_thickness = platform::StrFormat("%.3f", thickness);
  End(true);
}

void InstallBeddingTypeCell() {
  // Slot 2 must agree with the kind that the bedding panel sets for its type cell. Each call makes
  // a new dialog, so nothing but the cell's text carries over, and a cancel returns before `io` is
  // changed.
  theApp.m_cellDetailDialogs[2] = [](CellDetailIo& io) {
    CUlozeniKubDlg dialog;
    dialog.m_file = io.cellText;
    if (!DoModal(dialog)) return false;
    io.text1 = dialog.m_file;
    io.text2 = dialog.m_description;
    io.text3 = dialog.m_thickness;
    return true;
  };
}
