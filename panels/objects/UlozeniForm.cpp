/*
 * Edits the pipe bedding of the selected sewer's points: one cell at a time, by a type picked in a
 * dialog, or in bulk from the entry row. A cell edit passes through ApplyCellEdit, which gives
 * CommitPointCell a function that changes one point. A type chosen in the cell's dialog arrives as
 * UWM_BEDDING_CHOSEN and is stored together with its description and thickness. The bulk type and
 * thickness go through SetBedding, which gathers the thicknesses before it writes to a point. The
 * edited row, column and text and EapStrArray live outside the panel and must be set before these
 * handlers run.
 */
#include "panels/objects/UlozeniForm.h"

#include <map>

#include "app/Catalogue.h"
#include "app/Messages.h"
#include "app/ZelvarApp.h"
#include "panels/objects/Kub.h"
#include "app/PanelFramework.h"
#include "panels/objects/UlozeniKubDlg.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"

namespace {

// The bedding dialog's cell kind.
constexpr int kBeddingDialogKind = 2;

const char* const kMsgFileNotFound = "Soubor uložení\n%s\nnebyl nalezen.";

// The limit counts UTF-16 units, not UTF-8 bytes, so the text is converted before it is cut:
// "štěrk" has 7 bytes but counts as 5.
template <std::size_t N>
void SetCut(char16_t (&field)[N], const std::string& text, std::size_t most) {
  std::u16string u = platform::Utf8ToUtf16(text);
  if (u.size() > most) u.resize(most);
  platform::SetFixedText(field, std::u16string_view(u));
}

// Zero stands for no thickness and gives an empty cell; 0.15 gives "0.150".
std::string ThicknessText(double value) { return value == 0.0 ? std::string() : platform::StrFormat("%.3f", value); }

}  // namespace

void SetBeddingType(SKLADBA_SACHTA& point, const std::string& type) { SetCut(point.text, type, 79); }

void SetBeddingDescription(SKLADBA_SACHTA& point, const std::string& description, std::size_t most) {
  SetCut(point.bedding, description, most);
}

bool CUlozeniForm::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam, std::intptr_t& result) {
  if (message == UWM_BEDDING_CHOSEN) {
    OnBeddingTypeChosen();
    result = 0;
    return true;
  }
  return CObjectPanel::OnMessage(message, wParam, lParam, result);
}

PanelPlacement* CUlozeniForm::Placement() { return &theApp.m_windowState.m_placeUlozeni; }

std::vector<int> CUlozeniForm::EditableColumns() const {
  return {ULOZENI_COL_THICKNESS, ULOZENI_COL_TYPE, ULOZENI_COL_DESCRIPTION, ULOZENI_COL_FLAG};
}

void CUlozeniForm::FillChoiceLists() { ReloadCatalogue(); }

// The folder also steers SetBedding: while m_folder is empty, the typed thickness is used even
// when a type is entered.
void CUlozeniForm::LoadState() {
  // The earthwork program's folder, read once; without it the entry row's "..." stays off.
  m_folder = CUlozeniKubDlg::BeddingFolder();
  if (m_host) m_host->EnableControl(IDC_ULOZENI_PICK, !m_folder.empty());
}

void CUlozeniForm::ReloadCatalogue() {
  std::vector<std::string> lines;
  // When the file cannot be loaded, the descriptions read earlier stay in use, both in the combo
  // and in the cells' drop-down.
  if (!LoadCatalogueLines(platform::JoinPath(theApp.m_programFolder, "ulozeni.txt"), lines)) return;
  m_descriptionLines = lines;
  if (m_pointHost) m_pointHost->SetComboItems(IDC_ULOZENI_DESCRIPTION, m_descriptionLines);
}

std::vector<std::string> CUlozeniForm::RowTexts(const SKLADBA_STOKY_SCHEMA& sewer, int, int point) {
  // The caller must pass a sewer with points and an index inside them; neither is checked here.
  const SKLADBA_SACHTA& p = (*sewer.points)[static_cast<std::size_t>(point)];
  return {platform::FixedTextUtf8(p.name),
          p.station == kNoStation ? std::string() : platform::StrFormat("%.3f", p.station),
          ThicknessText(p.beddingThickness),
          platform::FixedTextUtf8(p.text),
          platform::FixedTextUtf8(p.bedding),
          FlagText(p.beddingNote),
          "<O>"};
}

void CUlozeniForm::OnCellClick(int row, int column) {
  switch (column) {
    case ULOZENI_COL_THICKNESS: theApp.ShowEditAtPlace(); break;
    case ULOZENI_COL_TYPE:
      // Both values must be set before the dialog opens: the kind matches the slot that
      // InstallBeddingTypeCell fills, and CUlozeniKubDlg::OnInitDialog takes the reach's station
      // and DN from m_dialogPoint.
      theApp.m_editKind = kBeddingDialogKind;
      theApp.m_dialogPoint = PointOfRow(row);
      theApp.ShowSpecAtPlace();
      break;
    case ULOZENI_COL_DESCRIPTION:
      EapStrArray = m_descriptionLines;
      theApp.ShowComboDdAtPlace();
      break;
    case ULOZENI_COL_FLAG:
      EapStrArray = kFlagItems;
      theApp.ShowComboDdAtPlace();
      break;
    case ULOZENI_COL_EYE: ShowRowInView(row); break;
    default: break;
  }
}

bool CUlozeniForm::ApplyCellEdit(int row, int column) {
  m_moveOn = true;
  // The function returns false to refuse the text. It sets `shown` where the cell should read
  // differently from what was typed, so "0.15" appears as "0.150"; the type and the description
  // leave it alone.
  return CommitPointCell(row, column, [&](SKLADBA_SACHTA& p, std::string& shown) {
    const std::string& text = theApp.m_editText;
    switch (column) {
      case ULOZENI_COL_THICKNESS: {
        double thickness = 0.0;
        // The number goes into a local variable first, so a refused text leaves the point's
        // thickness as it was.
        if (!CellNumber(text, thickness, ranges::kBeddingThickness)) return false;
        p.beddingThickness = thickness;
        shown = platform::StrFormat("%.3f", thickness);
        return true;
      }
      case ULOZENI_COL_TYPE: SetBeddingType(p, text); return true;
      case ULOZENI_COL_DESCRIPTION: SetBeddingDescription(p, text); return true;
      case ULOZENI_COL_FLAG:
        p.beddingNote = FlagOf(text);
        shown = FlagText(p.beddingNote);
        return true;
      default: return false;
    }
  });
}

void CUlozeniForm::OnBeddingTypeChosen() {
  const int row = theApp.m_editRow;
  // Slot 0 of EapStrArray is the description and slot 1 the thickness as text; with fewer entries
  // or no edited cell there is nothing to store.
  if (EapStrArray.size() < 2 || row < 0 || theApp.m_editColumn < 0) return;
  SKLADBA_SACHTA* point = RowPoint(row);
  if (!point) return;
  double thickness = 0.0;
  // Parsed before the first write, so an unreadable thickness leaves the type and the description
  // unchanged as well.
  if (!ParseTypedNumber(EapStrArray[1], thickness)) return;
  // The type, its description and its thickness are one change: the type is stored here too, so
  // the commit of the type cell that follows finds nothing left to do.
  SetBeddingType(*point, theApp.m_editText);
  SetBeddingDescription(*point, EapStrArray[0], 239);
  point->beddingThickness = thickness;
  // This change does not pass through CommitPointCell, so the three cells are written here.
  List().SetItemText(row, ULOZENI_COL_TYPE, theApp.m_editText);
  List().SetItemText(row, ULOZENI_COL_DESCRIPTION, EapStrArray[0]);
  List().SetItemText(row, ULOZENI_COL_THICKNESS, EapStrArray[1]);
  ModelChanged(Self());
}

void CUlozeniForm::OnPickBeddingType() {
  // Reads the entry row first, so that a file name just typed there becomes the dialog's preset.
  // After a cancel the members are unchanged and the closing UpdateData(false) puts the same
  // values back.
  if (!m_host || !m_host->UpdateData(true)) return;
  CUlozeniKubDlg dialog;
  dialog.m_file = m_typeText;
  // The first reach of the sewer: the one that ends at point 1.
  theApp.m_dialogPoint = 1;
  if (DoModal(dialog)) {
    m_typeText = dialog.m_file;
    m_descriptionText = dialog.m_description;
    m_thicknessText = dialog.m_thickness;
  }
  m_host->UpdateData(false);
}

void CUlozeniForm::SetBedding(bool range) {
  double from = 0.0, to = 0.0;
  if (range) {
    if (!ChooseRange(from, to)) return;
  } else if (!m_host || !m_host->UpdateData(true)) {
    return;
  }
  // The record is local, but its points lead to the model's own, so writing through `targets`
  // changes the sewer itself.
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewer(sewer, s) || !sewer.points) return;
  double typed = 0.0;
  if (!ReadTypedNumber(m_thicknessText, typed, ranges::kBeddingThickness)) return;
  const bool withFile = !m_folder.empty() && !m_typeText.empty();
  const std::string path = platform::JoinPath(m_folder, m_typeText);
  if (withFile) {
    std::string description;
    // The description is read only to learn whether the file can be used; its text is dropped.
    if (!CKub::ReadGroupLine(path, "[typ]", description)) {
      platform::AfxMessageBox(platform::StrFormat(kMsgFileNotFound, path.c_str()));
      return;
    }
  }
  // These are pointers into the sewer's points, so no point may be added or removed before the
  // last loop has run.
  std::vector<SKLADBA_SACHTA*> targets;
  for (auto& p : *sewer.points)
    if (Lists(p) && (!range || InRange(p, from, to))) targets.push_back(&p);
  // Every thickness first: a DN the file cannot give leaves every point as it was.
  std::map<int, double> byDn;
  if (withFile) {
    for (const SKLADBA_SACHTA* p : targets) {
      // Each DN is looked up once: points with DN 300, 300 and 400 cost two lookups, not three.
      if (byDn.count(p->dn)) continue;
      double thickness = 0.0;
      if (!CKub::BeddingThickness(path, p->dn, thickness)) return;
      byDn[p->dn] = thickness;
    }
  }
  for (SKLADBA_SACHTA* p : targets) {
    // The loop above has put the DN of each target into byDn, so the index finds an entry here and
    // does not add a zero one.
    p->beddingThickness = withFile ? byDn[p->dn] : typed;
    SetBeddingType(*p, m_typeText);
  }
  // No list cell is written here, and ModelChanged gets nullptr where OnBeddingTypeChosen passes
  // Self().
  ModelChanged(nullptr);
}

void CUlozeniForm::OnBeddingForAll() { SetBedding(false); }

void CUlozeniForm::OnBeddingForRange() { SetBedding(true); }

void CUlozeniForm::OnDescriptionForAll() {
  // Without a third argument the limit for a typed description applies, 159 characters, also when
  // the text came from a bedding file through the "..." button.
  ForAllListed([this](SKLADBA_SACHTA& p) { SetBeddingDescription(p, m_descriptionText); });
}

void CUlozeniForm::OnDescriptionForRange() {
  ForRange([this](SKLADBA_SACHTA& p) { SetBeddingDescription(p, m_descriptionText); });
}

void CUlozeniForm::OnFlagForAll() {
  // The flag is stored as a character: 'X' when set, zero when not.
  ForAllListed([this](SKLADBA_SACHTA& p) { p.beddingNote = m_flagForAll ? u'X' : 0; });
}
