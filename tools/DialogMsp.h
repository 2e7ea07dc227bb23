// "Minimální spád potrubí": named sets of minimum pipe slopes by DN, edited by the user and kept
// in the file "MinSklonPotrubi.msp5" (tools/MinSklonPotrubi.h), rewritten after every change.
// The grade-by-slope dialogs open it with the DN of the pipe beside the place being designed; the
// row that applies to that DN is marked, and a row's pick button ends the dialog with its slope.
//
// The sets are the user's: they are read from the user's data folder (platform::UserDataFolder)
// and saved there, so an installation nobody may write works too; a user who has none yet starts
// from the file in the program folder. A file that cannot be read whole is refused with a
// message; when it is the user's own, it is left as it is and no change is saved over it.
//
// The logic of the dialog; tools/gui/DialogMspDlg is its window, run through DoModal
// (ModalRunner, app/PanelFramework.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/MinSklonPotrubi.h"

class CDialogMsp {
 public:
  using SKLADBA_MSP = ::SKLADBA_MSP;
  static constexpr int kRows = SKLADBA_MSP::kRows;
  // The caption of the pick button of the row that applies to the DN.
  static constexpr const char* kMarker = "►";

  // One position of the name list: a set's name and the index of the set (the item data).
  struct ComboItem {
    std::string name;
    int set = -1;
  };

  // Opening: the sets read, the name list filled, the position used last selected, that set
  // shown and its row for the DN marked.
  void OnInitDialog();
  // The selection of the name list changed (m_selected): the set shown, the row marked.
  void OnSelectionChanged();
  // Pick button `row`: the row's slope as shown into m_slope; true when the dialog ends with OK
  // (a slope that is no number is refused with its message).
  bool OnPickSlope(int row);
  // "Nový": the name and every row emptied.
  void OnNew();
  // "Přidat": the inputs as a new set, saved, selected.
  void OnAdd();
  // "Uložit": the inputs over the selected set, saved.
  void OnSave();
  // "Vyjmout": the selected set removed, saved; the previous position selected.
  void OnCut();

  // The file: read at every opening, written whole after every change. False when it could not be
  // read or written (its message shown).
  bool LoadSets();
  bool SaveSets();
  // The name list from the sets, sorted by name (letter case aside).
  void FillSetCombo();
  // The selected set into the name and the rows; the position remembered for the next opening.
  void ShowSet();
  // The marker on the last row (by row number) whose DN is above 0 and not above m_dn.
  void MarkRowForDN();

  // ---- the controls' members
  std::vector<ComboItem> m_items;                  // 1002, sorted by name
  int m_selected = -1;                             // its selected position, -1 none
  std::string m_nameText;                          // 1002's edit text
  std::array<std::string, kRows> m_dnTexts;        // 3100 + i, digits only
  std::array<std::string, kRows> m_slopeTexts;     // 3200 + i, per mille
  std::array<std::string, kRows> m_pickCaptions;   // 3000 + i: empty, or the marker

  std::vector<SKLADBA_MSP> m_sets;
  int32_t m_dn = 0;           // the pipe's DN (mm), set by the opener; 0 unknown
  double m_slope = 0.0;       // the slope picked (per mille)
  uint32_t m_headerWord = 0;  // the file's first word, written back as read
  // Where the sets are saved (the user's file), and whether they may be: not over a file of the
  // user's that could not be read.
  std::string m_savePath;
  bool m_canSave = true;

 private:
  // The name and the rows typed into a set; false when a number is refused (its message shown).
  bool ReadInputs(SKLADBA_MSP& set) const;
  // The position that shows set `set`, else the first position (none in an empty list).
  void SelectSet(int set);
  void SelectPosition(int position);
};

// The user's file of the sets ("" when the user has no data folder), and the program folder's.
std::string UserMinSlopeFilePath();
std::string ProgramMinSlopeFilePath();
