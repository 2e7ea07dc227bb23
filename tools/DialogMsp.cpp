/*
 * Keeps the user's minimum slope sets in memory and passes them between the file, the sorted name
 * list and the input texts. m_sets holds the data in file order, m_items is a sorted view of it,
 * and m_selected is a position in m_items, so each access to a set goes through the item's index.
 * A command that changes the sets reads the texts into a set, alters m_sets, saves, rebuilds the
 * view, selects again, and then shows the set and marks its row. That order matters, because
 * rebuilding the view drops the selection.
 */
#include "tools/DialogMsp.h"

#include <algorithm>

#include "app/NumberRanges.h"
#include "app/PanelFramework.h"
#include "app/Records.h"
#include "app/ZelvarApp.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"

namespace {

const char* const kMsgCannotOpen = "Soubor %s nelze otevřít.";
const char* const kMsgDamaged = "Soubor %s není platný soubor sad minimálních spádů (%s).";
const char* const kMsgDamagedUser =
    "\nSoubor zůstává beze změny a změny sad se do něj neuloží, dokud jej neopravíte nebo neodstraníte.";
const char* const kMsgDamagedProgram = "\nSady minimálních spádů začínají prázdné.";
const char* const kMsgKeptDamaged = "Sady minimálních spádů nelze uložit: soubor %s nešel načíst a zůstává beze změny.";
const char* const kMsgNoFolder = "Sady minimálních spádů nelze uložit: chybí složka pro data uživatele.";
const char* const kMsgReadOnly = "Soubor %s je pouze pro čtení, sady minimálních spádů do něj nelze uložit.";
const char* const kMsgCannotWrite =
    "Sady minimálních spádů se nepodařilo uložit do souboru %s.\nPředchozí obsah souboru zůstal beze změny.";

// The sign is tested before the cast, so -1 for no selection fails, and so does every index into
// an empty list.
bool ValidIndex(int i, std::size_t n) { return i >= 0 && static_cast<std::size_t>(i) < n; }

}  // namespace

std::string UserMinSlopeFilePath() {
  const std::string folder = platform::UserDataFolder();
  return folder.empty() ? std::string() : platform::JoinPath(folder, kMinSlopeFileName);
}

std::string ProgramMinSlopeFilePath() { return platform::JoinPath(theApp.m_programFolder, kMinSlopeFileName); }

// ---------------------------------------------------------------- the file

bool CDialogMsp::LoadSets() {
  // ReadMinSlopeFile leaves its outputs alone when it refuses a file, so emptying them here is
  // what makes a failed load end with no sets and a zero header word.
  m_sets.clear();
  m_headerWord = 0;
  m_canSave = true;
  // This is the user's path even when the sets come from the program folder, so the first save
  // creates the user's own file.
  m_savePath = UserMinSlopeFilePath();
  // The user's own sets, else those the program came with.
  const bool own = !m_savePath.empty() && platform::FileExists(m_savePath);
  const std::string source = own ? m_savePath : ProgramMinSlopeFilePath();
  // No file in either place is a normal start with an empty list, not a failure.
  if (!platform::FileExists(source)) return true;
  std::string bytes, reason;
  bool read = platform::ReadWholeFile(source, bytes);
  if (!read) {
    platform::MessageBox(platform::StrFormat(kMsgCannotOpen, source.c_str()), {}, platform::MB_ICONWARNING);
  } else if (!ReadMinSlopeFile(bytes, m_headerWord, m_sets, reason)) {
    read = false;
    platform::MessageBox(platform::StrFormat(kMsgDamaged, source.c_str(), reason.c_str()) +
                             (own ? kMsgDamagedUser : kMsgDamagedProgram),
                         {}, platform::MB_ICONWARNING);
  }
  // A file of the user's that could not be read is never replaced by what little is left.
  if (!read && own) m_canSave = false;
  // Only a failure on the user's own file has blocked saving; after a bad program file saving
  // stays allowed, since it writes to another path.
  return read;
}

// Each refusal shows its message and returns false, but does not take back the change already made
// in m_sets.
bool CDialogMsp::SaveSets() {
  if (!m_canSave) {
    platform::MessageBox(platform::StrFormat(kMsgKeptDamaged, m_savePath.c_str()), {}, platform::MB_ICONWARNING);
    return false;
  }
  // The path is empty when the user had no data folder at loading, so it is asked for once more
  // before giving up.
  if (m_savePath.empty()) m_savePath = UserMinSlopeFilePath();
  if (m_savePath.empty()) {
    platform::MessageBox(kMsgNoFolder, {}, platform::MB_ICONWARNING);
    return false;
  }
  switch (platform::WriteFileSafely(m_savePath, WriteMinSlopeFile(m_headerWord, m_sets))) {
    case platform::WriteResult::Written: return true;
    case platform::WriteResult::ReadOnly:
      platform::MessageBox(platform::StrFormat(kMsgReadOnly, m_savePath.c_str()), {}, platform::MB_ICONWARNING);
      return false;
    default:
      platform::MessageBox(platform::StrFormat(kMsgCannotWrite, m_savePath.c_str()), {}, platform::MB_ICONWARNING);
      return false;
  }
}

// ---------------------------------------------------------------- showing the sets

void CDialogMsp::FillSetCombo() {
  // Each item carries the index of its set, because sorting separates list positions from set
  // indexes. Sets 0 "b", 1 "A" and 2 "a" give the items A (1), a (2), b (0).
  m_items.clear();
  for (std::size_t i = 0; i < m_sets.size(); ++i)
    m_items.push_back({platform::FixedTextUtf8(m_sets[i].name), static_cast<int>(i)});
  // The list sorts its names as the user reads them: letter case does not count; equal names keep
  // the order of their sets.
  std::stable_sort(m_items.begin(), m_items.end(), [](const ComboItem& a, const ComboItem& b) {
    return platform::ToUpper(a.name) < platform::ToUpper(b.name);
  });
  // Old positions mean nothing after sorting, so the caller must select again before calling
  // ShowSet.
  m_selected = -1;
}

void CDialogMsp::SelectPosition(int position) { m_selected = ValidIndex(position, m_items.size()) ? position : -1; }

void CDialogMsp::SelectSet(int set) {
  for (std::size_t pos = 0; pos < m_items.size(); ++pos)
    if (m_items[pos].set == set) {
      m_selected = static_cast<int>(pos);
      return;
    }
  SelectPosition(0);
}

void CDialogMsp::ShowSet() {
  if (!ValidIndex(m_selected, m_items.size())) return;
  const int index = m_items[static_cast<std::size_t>(m_selected)].set;
  if (!ValidIndex(index, m_sets.size())) return;
  const SKLADBA_MSP& set = m_sets[static_cast<std::size_t>(index)];
  m_nameText = m_items[static_cast<std::size_t>(m_selected)].name;
  for (int row = 0; row < kRows; ++row) {
    // A zero is shown as an empty text. OnPickSlope and ReadInputs work from these texts, so they
    // see a slope with the two decimals shown here.
    m_dnTexts[row] = set.dn[row] == 0 ? std::string() : platform::StrFormat("%d", set.dn[row]);
    m_slopeTexts[row] = set.slope[row] == 0.0 ? std::string() : platform::StrFormat("%.2f", set.slope[row]);
  }
  // This is the position in the sorted list, not the set's index; OnInitDialog hands it to
  // SelectPosition, which turns a position past the end into -1.
  theApp.m_windowState.m_minSlopeSet = m_selected;
}

void CDialogMsp::MarkRowForDN() {
  if (!ValidIndex(m_selected, m_items.size())) return;
  const int index = m_items[static_cast<std::size_t>(m_selected)].set;
  if (!ValidIndex(index, m_sets.size())) return;
  const SKLADBA_MSP& set = m_sets[static_cast<std::size_t>(index)];
  m_pickCaptions.fill(std::string());
  // The search runs from the bottom and stops at the first fit. With DN 200, 300 and 500 in rows 0
  // to 2 and m_dn 400, row 2 is too large and row 1 is marked. An m_dn of 0 marks no row.
  for (int row = kRows - 1; row >= 0; --row)
    if (set.dn[row] > 0 && set.dn[row] <= m_dn) {
      m_pickCaptions[row] = kMarker;
      return;
    }
}

// ---------------------------------------------------------------- commands

void CDialogMsp::OnInitDialog() {
  // The result is not needed: after a failed load the sets are empty and the steps below accept an
  // empty list.
  LoadSets();
  FillSetCombo();
  SelectPosition(theApp.m_windowState.m_minSlopeSet);
  ShowSet();
  MarkRowForDN();
}

void CDialogMsp::OnSelectionChanged() {
  ShowSet();
  MarkRowForDN();
}

bool CDialogMsp::OnPickSlope(int row) {
  if (row < 0 || row >= kRows) return false;
  double slope = 0.0;
  // The number goes through a local, so a refused text leaves m_slope as it was.
  if (!ReadTypedNumber(m_slopeTexts[row], slope, ranges::kSlope)) return false;
  m_slope = slope;
  return true;
}

// Neither m_sets nor m_selected changes: OnAdd then makes a new set of the inputs, while OnSave
// writes them over the set still selected.
void CDialogMsp::OnNew() {
  m_nameText.clear();
  m_dnTexts.fill(std::string());
  m_slopeTexts.fill(std::string());
  MarkRowForDN();
}

// Stops at the first refused row with `set` partly filled, so callers pass a local and drop it on
// false.
bool CDialogMsp::ReadInputs(SKLADBA_MSP& set) const {
  set = ZeroRecord<SKLADBA_MSP>();
  platform::SetFixedText(set.name, SKLADBA_MSP::kNameChars + 1, platform::Utf8ToUtf16(m_nameText));
  for (int row = 0; row < kRows; ++row) {
    int dn = 0;
    double slope = 0.0;
    if (!ReadTypedInteger(m_dnTexts[row], dn, ranges::kDiameter) || !ReadTypedNumber(m_slopeTexts[row], slope, ranges::kSlope))
      return false;
    set.dn[row] = dn;
    set.slope[row] = slope;
  }
  return true;
}

void CDialogMsp::OnAdd() {
  SKLADBA_MSP set;
  if (!ReadInputs(set)) return;
  m_sets.push_back(set);
  SaveSets();
  FillSetCombo();
  // The new set is the last in m_sets, but its place in the list depends on its name, so it is
  // looked up by index.
  SelectSet(static_cast<int>(m_sets.size()) - 1);
  ShowSet();
  MarkRowForDN();
}

void CDialogMsp::OnSave() {
  if (!ValidIndex(m_selected, m_items.size())) return;
  const int index = m_items[static_cast<std::size_t>(m_selected)].set;
  if (!ValidIndex(index, m_sets.size())) return;
  SKLADBA_MSP set;
  if (!ReadInputs(set)) return;
  m_sets[static_cast<std::size_t>(index)] = set;
  SaveSets();
  // Kept aside because FillSetCombo resets m_selected to -1.
  const int position = m_selected;
  FillSetCombo();
  SelectPosition(position);
  ShowSet();
  MarkRowForDN();
}

void CDialogMsp::OnCut() {
  if (!ValidIndex(m_selected, m_items.size())) return;
  const int index = m_items[static_cast<std::size_t>(m_selected)].set;
  if (!ValidIndex(index, m_sets.size())) return;
  // The indexes of all later sets drop by one, which makes m_items stale until FillSetCombo runs.
  m_sets.erase(m_sets.begin() + index);
  SaveSets();
  // Cutting position 3 selects 2; cutting position 0 selects 0 again, now the former second entry,
  // or nothing when the list is empty.
  const int position = std::max(m_selected - 1, 0);
  FillSetCombo();
  SelectPosition(position);
  ShowSet();
  MarkRowForDN();
}
