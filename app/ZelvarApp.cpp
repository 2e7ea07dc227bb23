/*
 * Keeps the program's shared state in one global object and carries it from start-up to exit.
 * StartUp reads the configuration blocks as raw bytes over their defaults and derives the layer
 * table and legend texts from them. The panel registry holds the addresses of the window slots, so
 * hiding, restoring and enabling follow whichever windows exist at the moment. The model functions
 * work on an array of sewers with one marked as selected; callers take a copy of a record and
 * store it back by index.
 */
#include "app/ZelvarApp.h"

#include <algorithm>
#include <cstring>

#include "app/Catalogue.h"
#include "app/Messages.h"
#include "app/ZelvarDoc.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"

// Constructed before main runs. The constructor only fills the three blocks with defaults; reading
// the files waits for StartUp.
CZelvarApp theApp;
std::vector<std::string> EapStrArray;

namespace {

const char* const kMsgNoProgramCfg =
    "Nenealezl jsem konfigurační soubor programu.\nParametry budou nastaveny na výchozí hodnoty.\n"
    "Zkontrolujte a uložte parametry programu.";
const char* const kMsgNoDrawingCfg =
    "Nenealezl jsem konfigurační soubor výkresu.\nParametry budou nastaveny na výchozí hodnoty.\n"
    "Zkontrolujte a uložte parametry výkresu.";
const char* const kMsgNoWindowCfg =
    "Nenealezl jsem konfigurační soubor oken.\nParametry budou nastaveny na výchozí hodnoty.";

// Reads a block's file over the block: as many bytes as the file has, up to the block's size.
// False, as for a missing file, when `path` names no readable regular file (a folder in its
// place, say).
bool ReadBlockFile(const std::string& path, void* block, std::size_t size) {
  std::string bytes;
  if (!platform::ReadFileStart(path, size, bytes)) return false;
  // A shorter file replaces only the start of the block: with 80 bytes for a block of 100, the
  // last 20 keep what was there. Callers therefore set the defaults first. A longer file is cut at
  // the block's size.
  std::memcpy(block, bytes.data(), std::min(size, bytes.size()));
  return true;
}

// The file is the memory image of the block, so moving or resizing a field changes the meaning of
// files already saved. The user is told of a failure here, and callers need not report it again.
bool WriteBlockFile(const std::string& path, const void* block, std::size_t size) {
  if (platform::WriteFileAtomic(path, block, size)) return true;
  platform::AfxMessageBox(platform::StrFormat("Nemohu zapisovat do:\n%s", path.c_str()), platform::MB_ICONWARNING);
  return false;
}

}  // namespace

CZelvarApp::CZelvarApp() {
  m_programParams.SetDefaults();
  m_drawingDefaults.SetDefaults();
  m_windowState.SetDefaults();
}

CZelvarApp::~CZelvarApp() { ClearModel(); }

std::string CZelvarApp::ConfigPath(const char* name) const { return platform::JoinPath(m_programFolder, name); }

// ---------------------------------------------------------------- start-up and exit

StartResult CZelvarApp::StartUp(const std::vector<std::string>& arguments) {
  // Comes first because ConfigPath and the legend fallback build their paths on this folder.
  GetProgramFolder();
  GetSitePlanProgramPath();
  LoadConfig();
  LoadWindowConfig();
  // The names must be in place before the colours are normalised, as layers without a name are
  // skipped there.
  InitLayerNames();
  NormalizeLayerColours();
  LoadLegendTexts();
  if (m_bindDrawingLibrary) m_bindDrawingLibrary();
  m_reloadConfigOnNew = 0;
  // May save the configuration, so it has to follow LoadConfig; earlier it would write the
  // defaults over the user's settings.
  EnsureWorkingFolder();
  // Only an argument that is exactly "/upd": on Linux a path may well contain that text.
  if (std::find(arguments.begin(), arguments.end(), "/upd") != arguments.end()) {
    // The program exits whether or not the stamp could be written; a failure shows its message.
    WriteUpdateStamp();
    return StartResult::Exit;
  }
  return StartResult::Continue;
}

void CZelvarApp::ExitInstance() {
  ClearModel();
  for (auto* slot : m_panels)
    if (platform::IsWindow(*slot)) (*slot)->DestroyWindow();
  for (auto* slot : m_dialogs)
    if (platform::IsWindow(*slot)) (*slot)->DestroyWindow();
  // The lists hold plain pointers to windows that were just destroyed.
  m_hiddenPanels.clear();
  // Comes after the windows are gone, so anything they record in m_windowState while closing still
  // reaches the file.
  SaveWindowConfig();
}

void CZelvarApp::GetProgramFolder() { m_programFolder = platform::ProgramFolder(); }

void CZelvarApp::EnsureWorkingFolder() {
  const std::string folder = platform::FixedTextUtf8(m_programParams.m_projectFolder);
  // An existing folder is left alone. An empty or missing one is replaced by the documents folder
  // and saved at once.
  if (!folder.empty() && platform::IsDirectory(folder)) return;
  platform::SetFixedText(m_programParams.m_projectFolder, platform::host().DocumentsFolder());
  SaveConfig();
}

// The time at which this source file was compiled. A build that does not compile it again keeps
// the old stamp.
std::string CZelvarApp::BuildStamp() { return std::string(__DATE__) + " " + __TIME__; }

bool CZelvarApp::WriteUpdateStamp() {
  const std::string stamp = BuildStamp();
  // The joined name is a temporary that lives until the whole call ends, so its c_str() stays
  // valid. The stamp is stored without a terminating zero.
  return WriteBlockFile(ConfigPath((m_programName + ".upd").c_str()), stamp.data(), stamp.size());
}

// ---------------------------------------------------------------- configuration files

void CZelvarApp::LoadConfig() {
  // Needed on a reload as well: a missing or short file must leave defaults behind, not the
  // previous values.
  m_programParams.SetDefaults();
  if (!ReadBlockFile(ConfigPath("program.cfg"), &m_programParams, sizeof m_programParams))
    platform::AfxMessageBox(kMsgNoProgramCfg);
  // Runs for values read and for defaults alike, before TakeLayerSettings copies the layer colours
  // and line types out of the block.
  m_programParams.ApplyChecks();
  TakeLayerSettings();
  m_drawingDefaults.SetDefaults();
  if (!ReadBlockFile(ConfigPath("profil.cfg"), &m_drawingDefaults, sizeof m_drawingDefaults))
    platform::AfxMessageBox(kMsgNoDrawingCfg);
}

void CZelvarApp::LoadWindowConfig() {
  m_windowState.SetDefaults();
  if (!ReadBlockFile(ConfigPath("okna.cfg"), &m_windowState, sizeof m_windowState))
    platform::AfxMessageBox(kMsgNoWindowCfg);
  m_windowState.ApplyChecks();
}

bool CZelvarApp::SaveConfig() {
  // Both results are taken before they are combined; with the calls inside the && a failure here
  // would skip the second file.
  const bool program = WriteBlockFile(ConfigPath("program.cfg"), &m_programParams, sizeof m_programParams);
  const bool drawing = WriteBlockFile(ConfigPath("profil.cfg"), &m_drawingDefaults, sizeof m_drawingDefaults);
  return program && drawing;
}

bool CZelvarApp::SaveWindowConfig() {
  return WriteBlockFile(ConfigPath("okna.cfg"), &m_windowState, sizeof m_windowState);
}

void CZelvarApp::UseDefaultSettings() {
  m_programParams.SetDefaults();
  m_programParams.ApplyChecks();
  m_drawingDefaults.SetDefaults();
  m_windowState.SetDefaults();
  // Clears the whole row, including names beyond the fixed ones, which InitLayerNames does not
  // touch.
  for (auto& layer : m_layers) layer = LayerRow{};
  TakeLayerSettings();
  InitLayerNames();
  NormalizeLayerColours();
}

void CZelvarApp::TakeLayerSettings() {
  for (int i = 0; i < kLayerCount; ++i) {
    const int colour = m_programParams.m_layerColours[i];
    m_layers[i].colour = colour == 0 ? 7 : colour;
    m_layers[i].lineType = m_programParams.m_layerLineTypes[i];
  }
}

void CZelvarApp::InitLayerNames() {
  for (int i = 0; i < LAYER_FIXED_COUNT; ++i) {
    // strncpy adds no zero when the name fills the space. Clearing the array and copying one byte
    // less keeps it terminated; a longer name is cut.
    std::memset(m_layers[i].name, 0, sizeof m_layers[i].name);
    std::strncpy(m_layers[i].name, kLayerNames[i], sizeof m_layers[i].name - 1);
  }
}

void CZelvarApp::NormalizeLayerColours() {
  for (auto& layer : m_layers) {
    if (layer.name[0] == 0) continue;
    // The fallback comes before the conversion, so the RGB values belong to the index that is
    // finally stored.
    if (!IsAcceptedColourIndex(layer.colour)) layer.colour = 7;
    ColourIndexToRgb(layer.colour, layer.red, layer.green, layer.blue);
  }
}

void CZelvarApp::LoadLegendTexts() {
  std::string path = platform::FixedTextUtf8(m_programParams.m_legendFile);
  if (path.empty() || !platform::FileExists(path)) {
    path = platform::StrFormat("%s/legenda_cz.txt", m_programFolder.c_str());
    // The fallback path also goes into the parameter block, so the next SaveConfig stores it.
    platform::SetFixedText(m_programParams.m_legendFile, path);
  }
  LoadCatalogueLines(path, m_legendTexts);
}

// ---------------------------------------------------------------- the panel registry

void CZelvarApp::RegisterPanels() {
  // Addresses of the slots are stored, not the windows, so the registry stays right as panels open
  // and close. The order must match PanelSlot. Until this has run, the functions that walk the
  // registry find nothing.
  m_panels = {&m_pSchemeView,    &m_pRoutePanel,     &m_pInterpolacePanel, &m_pSachtyPanel,
              &m_pStokyPanel,    &m_pSoubehyPanel,   &m_pKatastryPanel,    &m_pParcelyPanel,
              &m_pPovrchyPanel,  &m_pKrizeniPanel,   &m_pPripojkyPanel,    &m_pChranickyPanel,
              &m_pNadrzePanel,   &m_pMaterialPanel,  &m_pUlozeniPanel,     &m_pPrutokyPanel,
              &m_pKotyVPanel,    &m_pKotySPanel,     &m_pPopisyPanel,      &m_pSachtyInfoPanel,
              &m_pZpPovrchPanel, &m_pOpravaXyzPanel};
  m_dialogs = {&m_pProjectDlg, &m_pAgentDlg, &m_pMereni};
}

// Each slot is tested just before its call, so f may close a window that comes later. It must not
// change the registry itself, since the loops are running over it.
void CZelvarApp::ForEachPanel(const std::function<void(platform::Window*)>& f, bool includeDialogs) {
  for (auto* slot : m_panels)
    if (platform::IsWindow(*slot)) f(*slot);
  if (!includeDialogs) return;
  for (auto* slot : m_dialogs)
    if (platform::IsWindow(*slot)) f(*slot);
}

void CZelvarApp::ShowAllPanels(bool show, platform::Window* front) {
  if (!show) {
    std::vector<platform::Window*> hidden;
    ForEachPanel([&hidden](platform::Window* w) {
      // A window already minimised is not remembered. In a nested pair the outer hide stores {A,
      // B} and the inner one an empty list; the inner restore then shows nothing and the outer one
      // brings back A and B.
      if (w->IsMinimized()) return;
      w->ShowMinimized();
      hidden.push_back(w);
    });
    m_hiddenPanels.push_back(std::move(hidden));
    return;
  }
  if (!m_hiddenPanels.empty()) {
    // Taken off the stack before any window is shown, so a hide or restore set off by showing one
    // finds the stack in order. The remembered pointers are only compared, never followed, as
    // their windows may be gone.
    const std::vector<platform::Window*> hidden = std::move(m_hiddenPanels.back());
    m_hiddenPanels.pop_back();
    // In registry order, and only windows that still exist.
    ForEachPanel([&hidden](platform::Window* w) {
      if (std::find(hidden.begin(), hidden.end(), w) != hidden.end()) w->ShowRestored();
    });
  }
  if (platform::IsWindow(front)) front->BringToTop();
}

void CZelvarApp::RestoreAllPanels() {
  if (!m_hiddenPanels.empty()) m_hiddenPanels.pop_back();
  ForEachPanel([](platform::Window* w) { w->ShowRestored(); });
}

// The remembered lists are emptied but stay on the stack, so each pending restore still finds its
// own level.
void CZelvarApp::MinimizeAllPanels() {
  ForEachPanel([](platform::Window* w) { w->ShowMinimized(); });
  // What a dialog around this hid stays minimised after it too.
  for (auto& hidden : m_hiddenPanels) hidden.clear();
}

void CZelvarApp::DisableAllPanels() {
  // The false leaves the modeless dialogs usable while the panels are disabled.
  ForEachPanel([](platform::Window* w) { w->SetEnabled(false); }, false);
}

void CZelvarApp::EnableAllPanels() {
  ForEachPanel([](platform::Window* w) { w->SetEnabled(true); }, false);
}

// ---------------------------------------------------------------- the model

void CZelvarApp::SelectSewer(int index) {
  // Tested before anything is cleared, so an invalid index leaves the old selection standing.
  if (index < 0 || index >= static_cast<int>(m_sewers.size())) return;
  // Stops at the first marked sewer, relying on at most one being selected.
  for (auto& sewer : m_sewers) {
    if (sewer.selected) {
      sewer.selected = 0;
      break;
    }
  }
  m_sewers[static_cast<std::size_t>(index)].selected = 1;
  // The new mark is already set, so the panels and both message handlers see the new selection.
  if (m_pDocument) m_pDocument->RefreshAllPanels(nullptr);
  platform::SendMessage(m_pSchemeView, UWM_SCHEME_SEWER_SELECTED);
  platform::SendMessage(m_pView, UWM_VIEW_RESET_SPINNERS);
}

void CZelvarApp::InitSewerRecord(SKLADBA_STOKY_SCHEMA& record) {
  record.drawing = m_drawingDefaults;
  // Overwrites raw memory, so the heading must remain plain data without strings or vectors. The
  // fields set below have to follow it.
  std::memset(static_cast<void*>(&record.heading), 0, sizeof record.heading);
  record.heading.tallFont[0] = 1;
  record.heading.x = m_programParams.m_headingDefaultX;
  record.heading.y = m_programParams.m_headingDefaultY;
  CreateSewerSubArrays(record);
}

// All fourteen lists must exist even when empty, because code such as IsPointStationFree
// dereferences them without a test. Lists already in the record are replaced.
void CZelvarApp::CreateSewerSubArrays(SKLADBA_STOKY_SCHEMA& r) {
  r.route = std::make_shared<CArray<SKLADBA_TRASA>>();
  r.points = std::make_shared<CArray<SKLADBA_SACHTA>>();
  r.parallels = std::make_shared<CArray<SKLADBA_SOUBEH>>();
  r.cadastres = std::make_shared<CArray<SKLADBA_KATASTR>>();
  r.parcels = std::make_shared<CArray<SKLADBA_KATASTR>>();
  r.surfaces = std::make_shared<CArray<SKLADBA_KATASTR>>();
  r.crossings = std::make_shared<CArray<SKLADBA_KRIZENI>>();
  r.sleeves = std::make_shared<CArray<SKLADBA_CHRANICKA>>();
  r.hdims = std::make_shared<CArray<SKLADBA_KOTA_V>>();
  r.labels = std::make_shared<CArray<SKLADBA_POPIS>>();
  r.reinstatements = std::make_shared<CArray<SKLADBA_ZP_POVRCH>>();
  r.vdims = std::make_shared<CArray<SKLADBA_KOTA_S>>();
  r.reserveA = std::make_shared<CArray<SKLADBA_ZALOHA>>();
  r.reserveB = std::make_shared<CArray<SKLADBA_ZALOHA>>();
}

// Leaves null pointers behind; a record to be used again needs CreateSewerSubArrays first.
void CZelvarApp::FreeSewerSubArrays(SKLADBA_STOKY_SCHEMA& r) {
  r.ForEachList([](auto& list) { list.reset(); });
}

// Without a selection, index is -1 and out keeps its old content. Otherwise out receives a copy,
// and edits to its plain fields reach the model through SetSewer.
bool CZelvarApp::GetSelectedSewerQuiet(const SewerArray& sewers, SKLADBA_STOKY_SCHEMA& out, int& index) {
  index = -1;
  for (std::size_t i = 0; i < sewers.size(); ++i) {
    if (sewers[i].selected != 0) {
      out = sewers[i];
      index = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

bool CZelvarApp::GetSelectedSewer(const SewerArray& sewers, SKLADBA_STOKY_SCHEMA& out, int& index) {
  if (GetSelectedSewerQuiet(sewers, out, index)) return true;
  platform::AfxMessageBox("Není selektovaná žádná stoka");
  return false;
}

// Goes by selectedPoint alone: the first sewer with a marked point wins, whether or not that sewer
// is selected. On failure neither output is changed.
bool CZelvarApp::GetSelectedObject(const SewerArray& sewers, SKLADBA_STOKY_SCHEMA& out, int& point) {
  for (const auto& sewer : sewers) {
    if (sewer.selectedPoint >= 0) {
      out = sewer;
      point = sewer.selectedPoint;
      return true;
    }
  }
  return false;
}

void CZelvarApp::SetSewer(int index, const SKLADBA_STOKY_SCHEMA& record) {
  if (index < 0 || index >= static_cast<int>(m_sewers.size())) return;
  m_sewers[static_cast<std::size_t>(index)] = record;
}

// With stations 0, 25 and 60, the middle point may move to 40, but not to 60 (taken) or 75
// (outside). The last point may go to 75.
bool CZelvarApp::IsPointStationFree(int pointIndex, double station) {
  SKLADBA_STOKY_SCHEMA sewer;
  int index = -1;
  if (!GetSelectedSewer(sewer, index)) return false;
  const auto& points = *sewer.points;
  const int count = static_cast<int>(points.size());
  for (int i = 0; i < count; ++i) {
    if (i == pointIndex || points[i].station == kNoStation) continue;
    if (points[i].station == station) return false;
  }
  // An end point may take any unused station and so lengthen or shorten the sewer; an inner one
  // must stay strictly between the ends.
  if (pointIndex == 0 || pointIndex == count - 1) return true;
  // Points without a station are passed over from both sides. If none has one, both limits stay 0
  // and the station is refused.
  double first = 0.0, last = 0.0;
  for (int i = 0; i < count; ++i)
    if (points[i].station != kNoStation) { first = points[i].station; break; }
  for (int i = count - 1; i >= 0; --i)
    if (points[i].station != kNoStation) { last = points[i].station; break; }
  return station > first && station < last;
}

void CZelvarApp::AskSaveDocument() {
  if (!m_pDocument || !m_pDocument->IsModified()) return;
  if (platform::MessageBox("Rozpracovaný dokument není uložený.\nSouhlasíte s uložením dokumentu?", "Dotaz",
                           platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES)
    platform::SendMessage(m_pMainFrame, WM_COMMAND, ID_FILE_SAVE);
}

bool CZelvarApp::NewDocumentKeepPanels() {
  if (!m_pDocument) return false;
  // Remembered now because saving can clear the modified flag, and the restore below must match
  // the hide.
  const bool hide = m_pDocument->IsModified();
  if (hide) ShowAllPanels(false);
  // The new document is started only if SaveModified agrees; otherwise the open project stays.
  const bool made = m_pDocument->SaveModified() && m_pDocument->OnNewDocument();
  if (made) FillSewerCombos();
  if (hide) ShowAllPanels(true);
  // The log of automatic adjustments starts afresh ("Smazat historii").
  if (platform::IsWindow(m_pAgentDlg)) platform::SendMessage(m_pAgentDlg, WM_COMMAND, 1128);
  return made;
}

// Called at exit and again by the destructor; the second call finds no sewers and does nothing.
void CZelvarApp::ClearModel() {
  for (auto& sewer : m_sewers) FreeSewerSubArrays(sewer);
  m_sewers.clear();
}

std::string CommaToPoint(const std::string& text) { return platform::CommaToPoint(text); }
