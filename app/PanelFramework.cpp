#include "app/PanelFramework.h"

#include <algorithm>
#include <cmath>

#include "app/Messages.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"

// ---------------------------------------------------------------- the report list

int ListHitTestRow(const CListCtrl& list, int y) {
  const int count = list.GetItemCount();
  const int top = std::max(0, list.GetTopIndex());
  const int end = std::min(count, top + std::max(0, list.GetCountPerPage()));
  for (int r = top; r < end; ++r)
    if (y >= list.GetRowTop(r) && y < list.GetRowTop(r + 1)) return r;
  // Above the row after the last visible one (the header, or above the list): keep the
  // highlight; below the rows: the last row.
  if (y < list.GetRowTop(end)) return list.GetCurrentRow();
  return count - 1;
}

int ListRowAtPoint(const CListCtrl& list, int y) {
  const int count = list.GetItemCount();
  for (int r = 0; r < count; ++r)
    if (y >= list.GetRowTop(r) && y < list.GetRowTop(r + 1)) return r;
  return -1;
}

bool ListSelectRowByValue(CListCtrl& list, int column, double value) {
  const int count = list.GetItemCount();
  for (int r = 0; r < count; ++r) {
    const double v = platform::AtoF(platform::CommaToPoint(list.GetItemText(r, column)));
    if (std::fabs(v - value) < 0.006) {
      list.SetCurrentRow(r);
      list.Invalidate();
      list.EnsureVisible(r);
      list.SetFocus();
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------- typed numbers

namespace {

// The range of a whole number: the range asked for, within that of the stored 32-bit fields.
platform::NumberRange Whole(platform::NumberRange range) {
  range.whole = true;
  range.low = std::max(range.low, -2147483648.0);
  range.high = std::min(range.high, 2147483647.0);
  return range;
}

bool Refused(platform::TypedNumber why, const std::string& text, const platform::NumberRange& range) {
  platform::MessageBox(platform::TypedNumberRefusal(why, text, range));
  return false;
}

}  // namespace

bool ParseTypedNumber(const std::string& text, double& value, double whenEmpty) {
  return platform::ReadTypedNumber(text, {}, whenEmpty, value) == platform::TypedNumber::Ok;
}

bool ParseTypedInteger(const std::string& text, int& value, int whenEmpty) {
  double v = 0.0;
  if (platform::ReadTypedNumber(text, Whole({}), whenEmpty, v) != platform::TypedNumber::Ok) return false;
  value = static_cast<int>(v);
  return true;
}

bool ReadTypedNumber(const std::string& text, double& value, const platform::NumberRange& range, double whenEmpty) {
  const platform::TypedNumber why = platform::ReadTypedNumber(text, range, whenEmpty, value);
  return why == platform::TypedNumber::Ok || Refused(why, text, range);
}

namespace {
// The whole number `number` (the typed text or the number it begins with); a refusal names the
// text as typed.
bool ReadWholeNumber(const std::string& number, const std::string& typed, const platform::NumberRange& range,
                     int whenEmpty, int& value) {
  const platform::NumberRange whole = Whole(range);
  double v = 0.0;
  const platform::TypedNumber why = platform::ReadTypedNumber(number, whole, whenEmpty, v);
  if (why != platform::TypedNumber::Ok) return Refused(why, typed, whole);
  value = static_cast<int>(v);
  return true;
}
}  // namespace

bool ReadTypedInteger(const std::string& text, int& value, const platform::NumberRange& range, int whenEmpty) {
  return ReadWholeNumber(text, text, range, whenEmpty, value);
}

bool ReadLeadingInteger(const std::string& text, int& value, const platform::NumberRange& range, int whenEmpty) {
  const std::string t = platform::Trim(text);
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t end = !t.empty() && (t[0] == '-' || t[0] == '+') ? 1 : 0;
  while (end < t.size() && digit(t[end])) ++end;
  // The number ends where its description begins, after a blank or a "/" ("2 uliční vpusť",
  // "300/500"); a description is no further number or sign ("1 000", "5-"), and a number does not
  // run into a word or decimals ("12abc", "300,5").
  const std::string rest = platform::Trim(t.substr(end));
  const bool described = end < t.size() && (t[end] == ' ' || t[end] == '\t' || t[end] == '/') &&
                         !digit(rest[0]) && rest[0] != '-' && rest[0] != '+';
  return ReadWholeNumber(described ? t.substr(0, end) : t, text, range, whenEmpty, value);
}

// ---------------------------------------------------------------- in-place editors

std::optional<CellPos> NextCell(int moveMode, CellPos at, int rowCount, const std::vector<int>& editable) {
  if (moveMode != MOVE_BY_ROWS && moveMode != MOVE_BY_COLUMNS) return std::nullopt;
  if (rowCount <= 0 || editable.empty()) return std::nullopt;
  const auto nextRow = [&](int row) { return row + 1 < rowCount ? row + 1 : 0; };
  if (moveMode == MOVE_BY_ROWS) {
    for (int c : editable)
      if (c > at.column) return CellPos{at.row, c};
    return CellPos{nextRow(at.row), editable.front()};
  }
  if (at.row + 1 < rowCount) return CellPos{at.row + 1, at.column};
  for (int c : editable)
    if (c > at.column) return CellPos{0, c};
  return CellPos{0, editable.front()};
}

SpecLayout SpecAtPlaceLayout(int cellWidth, int cellHeight) {
  SpecLayout out;
  out.buttonWidth = std::min(static_cast<int>(cellWidth * 0.3), 2 * cellHeight);
  out.editWidth = cellWidth - out.buttonWidth;
  return out;
}

platform::Window*& CZelvarApp::PanelSlotRef(int slot) {
  static platform::Window* none = nullptr;
  switch (slot) {
    case SLOT_SCHEMA: return m_pSchemeView;
    case SLOT_TRASA: return m_pRoutePanel;
    case SLOT_INTERPOLACE: return m_pInterpolacePanel;
    case SLOT_SACHTY: return m_pSachtyPanel;
    case SLOT_STOKY: return m_pStokyPanel;
    case SLOT_SOUBEHY: return m_pSoubehyPanel;
    case SLOT_KATASTRY: return m_pKatastryPanel;
    case SLOT_PARCELY: return m_pParcelyPanel;
    case SLOT_POVRCHY: return m_pPovrchyPanel;
    case SLOT_KRIZENI: return m_pKrizeniPanel;
    case SLOT_PRIPOJKY: return m_pPripojkyPanel;
    case SLOT_CHRANICKY: return m_pChranickyPanel;
    case SLOT_NADRZE: return m_pNadrzePanel;
    case SLOT_MATERIAL: return m_pMaterialPanel;
    case SLOT_ULOZENI: return m_pUlozeniPanel;
    case SLOT_PRUTOKY: return m_pPrutokyPanel;
    case SLOT_KOTY_V: return m_pKotyVPanel;
    case SLOT_KOTY_S: return m_pKotySPanel;
    case SLOT_POPISY: return m_pPopisyPanel;
    case SLOT_SACHTY_INFO: return m_pSachtyInfoPanel;
    case SLOT_ZP_POVRCH: return m_pZpPovrchPanel;
    case SLOT_OPRAVA_XYZ: return m_pOpravaXyzPanel;
    default: none = nullptr; return none;
  }
}

platform::Window* CZelvarApp::ShowInPlaceEditor(int kind) {
  platform::Window** slots[EDITOR_KIND_COUNT] = {&m_pEditAtPlace, &m_pComboDdAtPlace, &m_pComboDlAtPlace,
                                                 &m_pSpecAtPlace};
  if (kind < 0 || kind >= EDITOR_KIND_COUNT) return nullptr;
  // Focus changes while the editor moves commit nothing.
  m_editActive = false;
  platform::Window*& editor = *slots[kind];
  if (!platform::IsWindow(editor)) editor = m_createEditor ? m_createEditor(kind) : nullptr;
  platform::SendMessage(editor, UWM_EDITOR_SHOW);
  return editor;
}

platform::Window* CZelvarApp::ShowEditAtPlace() { return ShowInPlaceEditor(EDITOR_EDIT); }
platform::Window* CZelvarApp::ShowComboDdAtPlace() { return ShowInPlaceEditor(EDITOR_COMBO_DD); }
platform::Window* CZelvarApp::ShowComboDlAtPlace() { return ShowInPlaceEditor(EDITOR_COMBO_DL); }
platform::Window* CZelvarApp::ShowSpecAtPlace() { return ShowInPlaceEditor(EDITOR_SPEC); }

void CZelvarApp::CreateInPlaceEditors() {
  if (!m_createEditor) return;
  platform::Window** slots[EDITOR_KIND_COUNT] = {&m_pEditAtPlace, &m_pComboDdAtPlace, &m_pComboDlAtPlace,
                                                 &m_pSpecAtPlace};
  for (int kind = 0; kind < EDITOR_KIND_COUNT; ++kind)
    if (!platform::IsWindow(*slots[kind])) *slots[kind] = m_createEditor(kind);
}

// ---------------------------------------------------------------- detail dialogs of cells

namespace {

// The panel whose frame is hidden while a kind's dialog runs (-1: none).
int DetailPanelSlot(int kind) {
  switch (kind) {
    case 2: return SLOT_ULOZENI;
    case 3: return SLOT_SACHTY;
    case 4: return SLOT_POPISY;
    case 5: return SLOT_KRIZENI;
    case 6: return SLOT_PRIPOJKY;
    case 7: return SLOT_NADRZE;
    case 8: return SLOT_KOTY_V;
    case 9: return SLOT_PRUTOKY;
    case 10: return SLOT_SACHTY;
    case 12: return SLOT_KOTY_S;
    case 13: return SLOT_KOTY_S;
    case 14: return SLOT_STOKY;
    default: return -1;
  }
}

}  // namespace

bool CZelvarApp::HasCellDetailDialog(int kind) const {
  if (kind == 11) return static_cast<bool>(m_askSitePlanAngle);
  if (DetailPanelSlot(kind) < 0) return false;
  const auto it = m_cellDetailDialogs.find(kind);
  return it != m_cellDetailDialogs.end() && it->second;
}

bool CZelvarApp::OpenCellDetailDialog(platform::Window* editor, std::string& cellText) {
  const int kind = m_editKind;
  if (kind == 11) {
    // The angle arrives later through the main window (UWM_SITEPLAN_ANGLE_READY), to the editor
    // that asked: it shows the angle when it still stands on the cell it asked for.
    m_angleRequester = editor ? editor : m_editOwner;
    if (m_askSitePlanAngle && m_askSitePlanAngle()) return false;
    if (platform::IsWindow(m_editOwner)) m_editOwner->SetEnabled(true);
    return false;
  }
  if (!HasCellDetailDialog(kind)) return false;
  if (kind == 12 && EapStrArray.size() < 5) return false;

  CellDetailIo io;
  platform::Window* panel = PanelSlotRef(DetailPanelSlot(kind));
  io.owner = platform::IsWindow(panel) ? panel : nullptr;
  io.cellText = cellText;
  switch (kind) {
    case 4: case 5: case 6: case 14: io.position = platform::AtoI(m_editText); break;
    case 10: io.position = -1; break;
    case 9: io.number = 0.0; break;
    case 12:
      io.number = platform::AtoF(platform::CommaToPoint(EapStrArray[0]));
      io.text1 = EapStrArray[1];
      io.text2 = EapStrArray[2];
      io.integer1 = platform::AtoI(EapStrArray[3]);
      io.integer2 = platform::AtoI(EapStrArray[4]);
      break;
    case 13: {
      const int type = platform::AtoI(m_editText);
      io.position = type > 5 ? 0 : type;
      break;
    }
    default: break;
  }

  platform::SendMessage(panel, WM_SHOWWINDOW, 0);
  DisableAllPanels();
  const CellDetailRunner run = m_cellDetailDialogs[kind];  // a copy: the dialog may install others
  const bool ok = run(io);
  EnableAllPanels();
  platform::SendMessage(panel, WM_SHOWWINDOW, 1);

  const auto takePosition = [&] {
    m_editText = platform::StrFormat("%d", io.position);
    cellText = m_editText;
  };
  switch (kind) {
    case 2:
      if (ok) {
        cellText = io.text1;
        m_editText = io.text1;
        EapStrArray = {io.text2, io.text3};
        platform::SendMessage(PanelSlotRef(SLOT_ULOZENI), UWM_BEDDING_CHOSEN);
      }
      break;
    case 3:
      if (ok && !io.text1.empty()) {
        cellText = io.text1;
        m_editText = io.text1;
      }
      break;
    case 4: case 5: case 6: case 10: case 13: case 14:
      if (ok) takePosition();
      break;
    case 8:
      if (m_editList && m_editRow >= 0 && m_editRow < m_editList->GetItemCount())
        cellText = m_editList->GetItemText(m_editRow, m_editColumn);
      break;
    case 9:
      if (ok) {
        m_editText = platform::FormatFixed(io.number, 3);
        cellText = m_editText;
      }
      break;
    case 12:
      if (ok) cellText = platform::AtoI(EapStrArray[4]) != 0 ? io.text2 : io.text1;
      break;
    default: break;
  }
  (void)editor;
  return true;
}

// ---------------------------------------------------------------- sewer combo

namespace {

bool GoesAfter(const SKLADBA_MENU& a, const SKLADBA_MENU& b) {
  const std::u16string ab = platform::Utf8ToUtf16(a.baseName);
  const std::u16string bb = platform::Utf8ToUtf16(b.baseName);
  if (ab > bb) return true;
  return ab == bb && a.number > b.number;
}

}  // namespace

std::vector<SKLADBA_MENU> BuildSewerMenu(const SewerArray& sewers) {
  std::vector<SKLADBA_MENU> entries;
  for (std::size_t i = 0; i < sewers.size(); ++i) {
    const std::string name = platform::FixedTextUtf8(sewers[i].name);
    if (name.empty()) continue;
    SKLADBA_MENU e;
    e.name = name;
    e.index = static_cast<int32_t>(i);
    std::size_t cut = name.size();
    while (cut > 0 && name[cut - 1] >= '0' && name[cut - 1] <= '9') --cut;
    e.baseName = name.substr(0, cut);
    e.number = cut < name.size() ? platform::AtoI(name.substr(cut)) : 0;
    e.selected = sewers[i].selected;
    entries.push_back(e);
  }
  // Adjacent swaps, n passes: stable, so equal keys keep the model order.
  const std::size_t n = entries.size();
  for (std::size_t pass = 0; pass < n; ++pass)
    for (std::size_t j = 0; j + 1 < n; ++j)
      if (GoesAfter(entries[j], entries[j + 1])) std::swap(entries[j], entries[j + 1]);
  // Repeated names: the first keeps its name, the next ones count from 1.
  int counter = 0;
  std::string previous;
  for (std::size_t j = 0; j < n; ++j) {
    const std::string full = entries[j].name;
    if (j > 0 && full == previous) {
      ++counter;
      entries[j].name = platform::StrFormat("%s (%d)", full.c_str(), counter);
    } else {
      counter = 0;
    }
    previous = full;
  }
  for (auto& e : entries)
    if (e.selected) e.name = platform::StrFormat("► %s", e.name.c_str());
  return entries;
}

void CZelvarApp::FillSewerCombo(CComboBox& combo) {
  combo.ResetContent();
  int selected = -1;
  for (const auto& e : BuildSewerMenu(m_sewers)) {
    const int at = combo.AddString(e.name, e.index);
    if (e.selected) selected = at;
  }
  if (selected >= 0) combo.SetCurSel(selected);
}

void CZelvarApp::FillSewerCombos() {
  for (CRibbonBar* ribbon : {m_pMainRibbon, m_pSchemeRibbon})
    if (ribbon)
      if (CComboBox* combo = ribbon->SewerCombo()) FillSewerCombo(*combo);
}

// ---------------------------------------------------------------- window placement

bool PlaceRectInWorkArea(RECT& rect, const ScreenGeometry& screen, int overhang, bool taskbarHidden) {
  RECT work = screen.virtualScreen;
  if (screen.hasTaskbar && !taskbarHidden) {
    const RECT& t = screen.taskbar;
    const int w = t.right - t.left, h = t.bottom - t.top;
    if (w <= h && t.left == 0) work.left += w;
    else if (w <= h && t.right == screen.virtualScreen.right) work.right -= w;
    else if (w > h && t.bottom == screen.virtualScreen.bottom) work.bottom -= h;
    else if (w > h && t.top == screen.virtualScreen.top) work.top += h;
  }
  RECT r{rect.left + overhang, rect.top + overhang, rect.right - overhang, rect.bottom - overhang};
  const auto shift = [&r](int dx, int dy) {
    r.left += dx; r.right += dx;
    r.top += dy; r.bottom += dy;
  };
  if (r.left < work.left) shift(work.left - r.left, 0);
  if (r.top < work.top) shift(0, work.top - r.top);
  if (r.right > work.right) shift(work.right - r.right, 0);
  if (r.bottom > work.bottom) shift(0, work.bottom - r.bottom);
  const RECT placed{r.left - overhang, r.top - overhang, r.right + overhang, r.bottom + overhang};
  if (placed.left == rect.left && placed.top == rect.top) return false;
  rect = placed;
  return true;
}

bool CZelvarApp::PlacePanelFrame(RECT& rect) {
  if (!m_screenGeometry) return false;
  return PlaceRectInWorkArea(rect, m_screenGeometry(), m_frameOverhang, m_taskbarHidden != 0);
}

void CZelvarApp::PlaceNewPanelFrame(RECT& rect) {
  int left = 0, top = 0;
  if (m_firstPanelOrigin && m_firstPanelOrigin(left, top)) {
    rect = {left, top, left + (rect.right - rect.left), top + (rect.bottom - rect.top)};
  }
  PlacePanelFrame(rect);
}

void FitRectAroundList(RECT& rect, int listWidth, int listHeight, int frameWidth, int frameHeight, int captionHeight,
                       int menuHeight) {
  rect.right = rect.left + listWidth + 2 * frameWidth + 20;
  const int height = listHeight + 2 * frameHeight + captionHeight + 20 + menuHeight;
  if (rect.bottom - rect.top < height) rect.bottom = rect.top + height;
}

// ---------------------------------------------------------------- recent files

void RecentFileList::Load() {
  paths_.clear();
  for (int i = 1; i <= kSize; ++i) {
    const auto path = platform::host().ReadSetting(platform::StrFormat("Recent File List/File%d", i));
    if (path && !path->empty()) paths_.push_back(*path);
  }
}

void RecentFileList::Save() const {
  for (int i = 1; i <= kSize; ++i) {
    const std::string value = i <= static_cast<int>(paths_.size()) ? paths_[static_cast<std::size_t>(i - 1)] : "";
    platform::host().WriteSetting(platform::StrFormat("Recent File List/File%d", i), value);
  }
}

void RecentFileList::Add(const std::string& path) {
  if (path.empty()) return;
  paths_.erase(std::remove(paths_.begin(), paths_.end(), path), paths_.end());
  paths_.insert(paths_.begin(), path);
  if (paths_.size() > static_cast<std::size_t>(kSize)) paths_.resize(kSize);
}

void RecentFileList::Remove(int index) {
  if (index >= 0 && index < static_cast<int>(paths_.size())) paths_.erase(paths_.begin() + index);
}

void CZelvarApp::AddToRecentFileList(const std::string& path) {
  m_recentFiles.Add(path);
  m_recentFiles.Save();
}

void CZelvarApp::OnFileMruFile(int index) {
  const auto& paths = m_recentFiles.Paths();
  if (index < 0 || index >= static_cast<int>(paths.size()) || !m_openDocumentFile) return;
  const std::string path = paths[static_cast<std::size_t>(index)];
  // Only a modified document brings the save question, so only then do the panels step aside.
  const bool hide = m_pDocument && m_pDocument->IsModified();
  bool opened = false;
  if (hide) opened = WithPanelsHidden([&] { return m_openDocumentFile(path); });
  else opened = m_openDocumentFile(path);
  if (!opened && !platform::FileExists(path)) {
    // A recent file that is gone leaves the list, as the framework does.
    m_recentFiles.Remove(index);
    m_recentFiles.Save();
  }
}
