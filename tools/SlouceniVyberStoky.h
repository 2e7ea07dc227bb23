// The sewer choice ("Výběr stoky"): one sewer or water-main pipeline of another file, chosen by
// its name from a list. The caller fills the names in file order and runs the dialog; after OK
// the chosen index names the entry (-1: none). A click chooses at once; Enter takes the current
// entry, Esc cancels.
//
// The logic; tools/gui/SlouceniVyberStokyDlg is its window.
#pragma once

#include <string>
#include <vector>

class CSlouceniVyberStoky {
 public:
  std::vector<std::string> m_names;   // filled by the caller (UTF-8)
  int m_chosen = -1;

  // The text of entry i of the list: its name, or "Nepojmenovaná stoka i" for an empty one.
  std::string EntryText(std::size_t i) const;
  // A change of the selection: the chosen index (-1 outside the list).
  void OnSelChange(int index);
};
