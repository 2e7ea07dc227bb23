// The bedding type dialog ("Typy uložení"): the bedding of one pipe reach as a bedding file of
// the earthwork program, formed from three choices (pipe material, pipe bedding, treatment of the
// trench bottom: "%d-%d-%d.ul5", "9-9-9.ul5" for a pipe in a sleeve) or picked from that
// program's folder. OK reads the file for the reach's DN and gives the file name, the bedding
// description and the bedding thickness.
//
// The earthwork program's folder is the setting "Vostel/Cesta" (empty when it is not set).
//
// The logic; panels/objects/gui/UlozeniKubDlgView is its window.
#pragma once

#include <string>
#include <vector>

// What the bedding type dialog asks of its window.
class UlozeniKubDlgHost {
 public:
  virtual ~UlozeniKubDlgHost() = default;
  virtual bool UpdateData(bool save) = 0;
  // The dialog ends with OK (true) or cancel.
  virtual void EndDialog(bool ok) = 0;
  // Runs OnTimer once after the given milliseconds.
  virtual void StartTimer(int milliseconds) = 0;
};

class CUlozeniKubDlg {
 public:
  // The setting that holds the earthwork program's folder.
  static constexpr const char* kFolderSetting = "Vostel/Cesta";
  static std::string BeddingFolder();
  // The bedding files of a folder: "*.uu5" sorted, then "*.ul5" sorted (by their characters).
  static std::vector<std::string> ListBeddingFiles(const std::string& folder);
  // The three choices a file name stands for ("m-b-t.ul5"); -1 where it names none.
  static void ChoicesOfFileName(const std::string& name, int& material, int& bedding, int& bottom);

  void SetHost(UlozeniKubDlgHost* host) { m_host = host; }

  // The folder, the files, the reach of point CZelvarApp::m_dialogPoint (its station and DN);
  // false when the dialog ended at once as cancelled (its message shown).
  bool OnInitDialog();
  void SyncRadiosFromFile();
  // A radio of the three groups.
  void OnTypeRadio();
  // "Žádné uložení (v chráničce)".
  void OnNoBedding();
  void OnFileListClosed();
  void OnTimer();
  void OnOK();

  // ---- the controls' members
  int m_material = 0;         // radios 1200-1203: "Kamenina", "Plast", "Železobeton", "Litina"
  int m_bedding = 0;          // radios 1204-1209
  int m_bottom = 0;           // radios 1210-1215
  std::string m_file;         // combo 1013: the bedding file's name (the caller presets it)
  std::vector<std::string> m_files;  // the combo's items
  // The results.
  std::string m_description;
  std::string m_thickness;
  // The folder and the reach.
  std::string m_folder;
  double m_station = 0.0;
  int m_dn = 0;

 private:
  void End(bool ok);
  UlozeniKubDlgHost* m_host = nullptr;
};

// The dialog as the detail dialog of the bedding panel's type cell (kind 2, through DoModal): the
// cell's text is the preset file name; OK gives the file, the description and the thickness.
void InstallBeddingTypeCell();
