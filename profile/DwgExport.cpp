// DWG export of profiles: the selected sewer into one file, or the sewers chosen in the dialog
// "Výkresy všech stok (dwg)" each into a file of its own or all side by side into one file.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"
#include "profile/ProfileQueries.h"
#include "profile/ProfileView.h"

namespace {

std::string WithoutDwgExtension(const std::string& path) {
  return platform::ReplaceAll(platform::ReplaceAll(path, ".dwg", ""), ".DWG", "");
}

// Can the target be written? An existing file is opened without being emptied; a new one is
// created and removed again, so that nothing is left behind when nothing gets drawn.
bool TargetWritable(const std::string& path) {
  int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd >= 0) {
    close(fd);
    return true;
  }
  fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  close(fd);
  unlink(path.c_str());
  return true;
}

void Warning(const std::string& text) {
  theApp.WithPanelsHidden([&] { return platform::MessageBox(text, "Varování", platform::MB_OK | platform::MB_ICONWARNING); });
}

}  // namespace

bool CZelvarView::ExportHasNothing(const std::string& what) {
  Warning(what);
  return true;
}

std::string CZelvarView::CleanDwgFileName(const std::string& sewerName) {
  std::string name;
  for (char c : sewerName) {
    if (c == '?' || c == '"') continue;
    if (c == '\\' || c == '/' || c == ':' || c == '*' || c == '<' || c == '>' || c == '|') c = '_';
    name += c;
  }
  return name;
}

bool CZelvarView::OnUpdateDwg() const {
  if (!IsDwgLibraryBound()) return false;
  SKLADBA_STOKY_SCHEMA sewer;
  int index = -1;
  if (!theApp.GetSelectedSewerQuiet(sewer, index) || !sewer.HasLists()) return true;
  return sewer.route->size() >= 2;
}

bool CZelvarView::OnUpdateDwgVse() const { return IsDwgLibraryBound() && theApp.m_sewers.size() >= 2; }

// ---------------------------------------------------------------- the selected sewer

void CZelvarView::OnDwg() {
  if (!IsDwgLibraryBound()) return;
  m_fileDialogOpen = true;
  const bool chosen = ChooseDwgTarget(m_lastDwgPath);
  m_fileDialogOpen = false;
  if (!chosen) return;
  m_entity.m_dwgOffsetX = m_entity.m_dwgOffsetY = 0.0;
  if (!SetDwgOutPath(m_lastDwgPath)) {
    Warning(platform::StrFormat("Cesta k souboru je příliš dlouhá:\n%s", m_lastDwgPath.c_str()));
    return;
  }
  if (m_host) m_host->SetWaitCursor(true);
  m_keepExtent = false;
  RebuildProfile(-1);
  if (m_xMax == m_xMin) {
    if (m_host) m_host->SetWaitCursor(false);
    ExportHasNothing("Stoka nemá nic k nakreslení.\nVýkres dwg nebyl vytvořen.");
    return;
  }
  DrawProfile(nullptr, true, true, true, true);
  if (m_host) m_host->SetWaitCursor(false);
}

// ---------------------------------------------------------------- several sewers

void CZelvarView::OnDwgVse() {
  if (!IsDwgLibraryBound()) return;
  m_lastDwgAllPath = DwgDefaultTarget(m_lastDwgAllPath);

  // One entry per sewer of the model, keeping the ticks of the sewers chosen before.
  std::map<int, uint8_t> previous;
  for (const auto& e : m_dwgChoice)
    if (e.sewer >= 0 && e.sewer < static_cast<int>(theApp.m_sewers.size())) previous[e.sewer] = e.selected;
  std::vector<SKLADBA_DWG_VSE> choice;
  for (int i = 0; i < static_cast<int>(theApp.m_sewers.size()); ++i)
    choice.push_back({i, previous.count(i) ? previous[i] : uint8_t{0}, 0});
  if (std::none_of(choice.begin(), choice.end(), [](const SKLADBA_DWG_VSE& e) { return e.selected != 0; }))
    for (auto& e : choice) e.selected = 1;

  WindowState& ws = theApp.m_windowState;
  CDwgVse dialog(m_lastDwgAllPath, ws.m_dwgOneFile, platform::StrFormat("%d", ws.m_dwgGap), ws.m_dwgLegendEach != 0,
                 choice);
  m_fileDialogOpen = true;
  const bool ok = m_host && theApp.WithPanelsHidden([&] { return m_host->RunDwgVseDialog(dialog); });
  m_fileDialogOpen = false;
  m_dwgChoice = ok ? dialog.m_choice : choice;
  if (!ok) return;
  m_lastDwgAllPath = dialog.m_path;
  ws.m_dwgOneFile = dialog.m_mode;
  ws.m_dwgGap = platform::AtoI(dialog.m_gapText);
  ws.m_dwgLegendEach = dialog.m_legendEach ? 1 : 0;
  if (m_host) m_host->SetWaitCursor(true);
  if (dialog.m_mode == 0) ExportDwgSeparateFiles();
  else ExportDwgOneFile();
  if (m_host) m_host->SetWaitCursor(false);
}

void CZelvarView::ExportDwgSeparateFiles() {
  SKLADBA_STOKY_SCHEMA selected;
  int selectedIndex = -1;
  if (!theApp.GetSelectedSewer(selected, selectedIndex)) return;
  const int count = static_cast<int>(theApp.m_sewers.size());
  auto valid = [&](const SKLADBA_DWG_VSE& e) { return e.selected && e.sewer >= 0 && e.sewer < count; };
  auto cleanName = [&](const SKLADBA_DWG_VSE& e) {
    return CleanDwgFileName(platform::FixedTextUtf8(theApp.m_sewers[static_cast<std::size_t>(e.sewer)].name));
  };

  // Later sewers whose file name repeats an earlier one are numbered. Names are compared as
  // they end up in the file name, so that two names differing only in characters a file name
  // cannot hold never write into the same file.
  for (auto& e : m_dwgChoice) e.nameRepeats = 0;
  for (std::size_t i = 0; i < m_dwgChoice.size(); ++i) {
    if (!valid(m_dwgChoice[i])) continue;
    for (std::size_t j = i + 1; j < m_dwgChoice.size(); ++j)
      if (valid(m_dwgChoice[j]) && cleanName(m_dwgChoice[i]) == cleanName(m_dwgChoice[j])) m_dwgChoice[j].nameRepeats = 1;
  }
  m_keepExtent = false;
  m_entity.m_dwgOffsetX = m_entity.m_dwgOffsetY = 0.0;
  int counter = 0;
  std::set<std::string> used;
  std::vector<std::string> empty;
  const std::string base = WithoutDwgExtension(m_lastDwgAllPath);
  for (auto& e : m_dwgChoice) {
    if (!valid(e)) continue;
    m_footnotes.clear();
    m_crossingRows.clear();
    const std::string clean = cleanName(e);
    std::string name = clean;
    if (e.nameRepeats) name = clean + platform::StrFormat("(%d)", ++counter);
    while (used.count(name)) name = clean + platform::StrFormat("(%d)", ++counter);
    used.insert(name);
    const std::string file = platform::StrFormat("%s %s.dwg", base.c_str(), name.c_str());
    // A target that cannot be written (a folder that does not exist, say) fails the same way for
    // every sewer after it: one message, and nothing more is written.
    if (!TargetWritable(file)) {
      Warning(platform::StrFormat("Do souboru:\n%s\nnejde zapisovat.", file.c_str()));
      break;
    }
    if (!SetDwgOutPath(file)) {
      Warning(platform::StrFormat("Cesta k souboru je příliš dlouhá:\n%s", file.c_str()));
      continue;
    }
    RebuildProfile(e.sewer);
    if (m_xMax != m_xMin) DrawProfile(nullptr, true, true, true, true);
    else empty.push_back(platform::FixedTextUtf8(theApp.m_sewers[static_cast<std::size_t>(e.sewer)].name));
  }
  RebuildProfile(selectedIndex);
  Invalidate();
  if (!empty.empty()) {
    std::string names;
    for (const auto& n : empty) names += "\n" + n;
    ExportHasNothing("Tyto stoky nemají nic k nakreslení, jejich výkresy dwg nebyly vytvořeny:" + names);
  }
}

void CZelvarView::ExportDwgOneFile() {
  SKLADBA_STOKY_SCHEMA selected;
  int selectedIndex = -1;
  if (!theApp.GetSelectedSewer(selected, selectedIndex)) return;
  std::string target = m_lastDwgAllPath;
  if (target.find(".dwg") == std::string::npos && target.find(".DWG") == std::string::npos) target += ".dwg";
  if (!TargetWritable(target) || !SetDwgOutPath(target)) {
    Warning(platform::StrFormat("Do souboru:\n%s\nnejde zapisovat.", target.c_str()));
    return;
  }
  m_drawingBegun = m_drawingEnded = false;
  m_keepExtent = true;

  const int count = static_cast<int>(theApp.m_sewers.size());
  std::vector<const SKLADBA_DWG_VSE*> chosen;
  for (const auto& e : m_dwgChoice)
    if (e.selected && e.sewer >= 0 && e.sewer < count) chosen.push_back(&e);

  // One band layout for all profiles: a band any chosen sewer uses is drawn for all of them.
  std::vector<std::array<int32_t, 10>> saved;
  for (const auto& s : theApp.m_sewers) {
    std::array<int32_t, 10> bands{};
    std::copy(std::begin(s.drawing.m_bandEnabled), std::end(s.drawing.m_bandEnabled), bands.begin());
    saved.push_back(bands);
  }
  int32_t common[10] = {};
  for (const auto* e : chosen) {
    const auto& s = theApp.m_sewers[static_cast<std::size_t>(e->sewer)];
    if (!s.HasLists() || s.route->empty()) continue;
    for (int k = 0; k < 10; ++k)
      if (common[k] == 0 && s.drawing.m_bandEnabled[k] != 0) common[k] = s.drawing.m_bandEnabled[k];
  }

  m_footnotes.clear();
  m_crossingRows.clear();
  m_tableCursor = 0.0;
  const bool legendEach = theApp.m_windowState.m_dwgLegendEach != 0;
  const int gap = theApp.m_windowState.m_dwgGap;
  const std::size_t n = chosen.size();
  m_entity.m_dwgOffsetX = m_entity.m_dwgOffsetY = 0.0;
  // The right edge of the profile drawn before (0: none drawn, the next one takes its place).
  double previousRight = 0.0;
  for (std::size_t k = 0; k < n; ++k) {
    auto& sewer = theApp.m_sewers[static_cast<std::size_t>(chosen[k]->sewer)];
    std::copy(std::begin(common), std::end(common), std::begin(sewer.drawing.m_bandEnabled));
    if (k > 0 && previousRight != 0.0) {
      if (legendEach) m_entity.m_dwgOffsetX += previousRight + (m_tableCursor != 0.0 ? m_tableCursor : gap);
      else m_entity.m_dwgOffsetX += previousRight - 80.0 + gap;
    }
    m_entity.m_dwgOffsetY = 0.0;
    RebuildProfile(chosen[k]->sewer);
    // A profile without extent draws nothing and takes no room on the sheet.
    previousRight = m_xMax != m_xMin ? m_tableRight : 0.0;
    if (n == 1) DrawProfile(nullptr, true, true, true, true);
    else if (k == 0) DrawProfile(nullptr, true, false, true, legendEach);
    else if (k + 1 < n) DrawProfile(nullptr, !m_drawingBegun, false, legendEach, legendEach);
    else DrawProfile(nullptr, !m_drawingBegun, true, legendEach, true);
    if (legendEach) {
      m_footnotes.clear();
      m_crossingRows.clear();
    }
  }
  if (m_drawingBegun && !m_drawingEnded) {
    m_entity.End(nullptr);
    m_drawingEnded = true;
  }

  for (std::size_t i = 0; i < theApp.m_sewers.size() && i < saved.size(); ++i)
    std::copy(saved[i].begin(), saved[i].end(), std::begin(theApp.m_sewers[i].drawing.m_bandEnabled));
  m_keepExtent = false;
  m_entity.m_dwgOffsetX = 0.0;
  RebuildProfile(selectedIndex);
  Invalidate();
  if (!m_drawingBegun) ExportHasNothing("Vybrané stoky nemají nic k nakreslení.\nVýkres dwg nebyl vytvořen.");
}

// ---------------------------------------------------------------- the dialog's rules

CDwgVse::CDwgVse(std::string path, int mode, std::string gapText, bool legendEach, std::vector<SKLADBA_DWG_VSE> choice)
    : m_path(std::move(path)), m_mode(mode), m_gapText(std::move(gapText)), m_legendEach(legendEach),
      m_choice(std::move(choice)) {}

void CDwgVse::OnInitDialog() {
  m_items.clear();
  for (auto& [name, sewer] : ModelQueries().BuildSewerList(true)) {
    Item item{name, sewer, false};
    for (const auto& e : m_choice)
      if (e.sewer == sewer) item.checked = e.selected != 0;
    m_items.push_back(std::move(item));
  }
}

void CDwgVse::OnOK() {
  m_choice.clear();
  for (const auto& item : m_items) m_choice.push_back({item.sewer, static_cast<uint8_t>(item.checked ? 1 : 0), 0});
}
