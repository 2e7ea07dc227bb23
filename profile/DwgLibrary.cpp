/*
 * Loads the DWG library at run time, fills the table of its functions and prepares what a drawing
 * needs before its first entity: the target path, layers, view, scale and font. Drawing code
 * passes coordinates through the shared arrays and calls through g_pfnDwg, so a binding must be in
 * place before OpenDwgDrawing. The binding is a table, a handle and a flag telling who owns the
 * handle; these three are installed, saved, restored and reset together.
 */
#include "profile/DwgLibrary.h"

#include <dlfcn.h>

#include <cstring>

#include "app/ZelvarApp.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/Text.h"

void* g_hDwgLib = nullptr;
DwgFunctions g_pfnDwg;
double g_drawX[kDrawBufferSize] = {};
double g_drawY[kDrawBufferSize] = {};
double g_drawZ[kDrawBufferSize] = {};
char g_dwgOutPath[kDwgPathBufferSize] = {};

namespace {

// The handle came from dlopen (not from an installed replacement).
bool g_loadedFromFile = false;

// The library's warnings become the program's message boxes ("Varování", warning icon).
void ShowLibraryWarning(const char* text, const char* caption) {
  platform::MessageBox(text ? text : "", caption && *caption ? caption : "Varování",
                       platform::MB_OK | platform::MB_ICONWARNING);
}

}  // namespace

// One missing export makes the whole table incomplete, because the calls through it do not test
// each pointer.
bool DwgFunctions::Complete() const {
  bool all = true;
#define ZELVAR_DWG_CHECK(name) all = all && name != nullptr;
  ZELVAR_DWG_BOUND_EXPORTS(ZELVAR_DWG_CHECK)
#undef ZELVAR_DWG_CHECK
  return all;
}

void BindDwgLibraryFrom(const std::string& folder) {
  if (g_hDwgLib) return;
  // The full path: never the current directory or the system's search path.
  const std::string path = platform::JoinPath(folder, kDwgLibraryFileName);
  // dlopen searches the system's folders for a name without a slash, so anything but an absolute
  // path is refused. RTLD_NOW makes unresolved symbols fail here and not in the middle of a
  // drawing.
  void* handle = path.empty() || path[0] != '/' ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    platform::AfxMessageBox("Nemohu nalézt DWG.DLL.\nInstalace není kompletní.");
    return;
  }
  // The handle is kept even when exports turn out to be missing: a later call then returns at
  // once, and IsDwgLibraryBound stays false until the binding is reset or replaced.
  g_hDwgLib = handle;
  g_loadedFromFile = true;
  DwgFunctions bound;
// The listed name serves as both the table's field and the exported symbol; an export that is not
// found leaves null, which Complete detects.
#define ZELVAR_DWG_BIND(name) bound.name = reinterpret_cast<DwgFn_##name>(dlsym(handle, #name));
  ZELVAR_DWG_BOUND_EXPORTS(ZELVAR_DWG_BIND)
#undef ZELVAR_DWG_BIND
  bound.DwgSetWarningHandler =
      reinterpret_cast<DwgFn_DwgSetWarningHandler>(dlsym(handle, "DwgSetWarningHandler"));
  g_pfnDwg = bound;
  if (g_pfnDwg.DwgSetWarningHandler) g_pfnDwg.DwgSetWarningHandler(&ShowLibraryWarning);
  if (!g_pfnDwg.Complete()) platform::AfxMessageBox("Knihovna DWG.DLL je zastaralá");
}

bool IsDwgLibraryBound() { return g_hDwgLib != nullptr && g_pfnDwg.Complete(); }

void InstallDwgFunctions(const DwgFunctions& functions, void* handle) {
  g_pfnDwg = functions;
  g_hDwgLib = handle;
  // An installed handle belongs to the caller, so ResetDwgBinding must not dlclose it.
  g_loadedFromFile = false;
}

DwgBindingState CurrentDwgBinding() { return {g_pfnDwg, g_hDwgLib, g_loadedFromFile}; }

// Puts back a state taken by CurrentDwgBinding; the handle being replaced is not closed here.
void RestoreDwgBinding(const DwgBindingState& state) {
  g_pfnDwg = state.functions;
  g_hDwgLib = state.handle;
  g_loadedFromFile = state.loadedFromFile;
}

void ResetDwgBinding() {
  // The handler is withdrawn while the library is still loaded, because after dlclose the pointer
  // in the table leads nowhere.
  if (g_pfnDwg.DwgSetWarningHandler) g_pfnDwg.DwgSetWarningHandler(nullptr);
  if (g_loadedFromFile && g_hDwgLib) dlclose(g_hDwgLib);
  g_pfnDwg = DwgFunctions{};
  g_hDwgLib = nullptr;
  g_loadedFromFile = false;
}

std::string DwgDefaultTarget(const std::string& remembered) {
  // A remembered path with '*' is only a pattern such as "*.dwg", not a chosen file, so it is
  // built anew from the project folder.
  if (!remembered.empty() && remembered.find('*') == std::string::npos) return remembered;
  // The folder as it stands: a network folder keeps its leading "//".
  return platform::JoinPath(platform::FixedTextUtf8(theApp.m_programParams.m_projectFolder), "*.dwg");
}

namespace {

// The save dialog of a drawing, with an overwrite prompt.
platform::FileDialogRequest DwgSaveRequest(const char* filter, const std::string& initial) {
  platform::FileDialogRequest request;
  request.open = false;
  request.filter = filter;
  request.defaultExtension = "dwg";
  request.initialPath = initial;
  request.overwritePrompt = true;
  return request;
}

}  // namespace

bool ChooseDwgTarget(std::string& remembered) {
  const auto request = DwgSaveRequest("Soubory AutoCADu (*.dwg)|*.dwg||", DwgDefaultTarget(remembered));
  const auto chosen = theApp.WithPanelsHidden([&] { return platform::host().FileDialog(request); });
  // Cancelling forgets the remembered path, so the next dialog starts from the project folder
  // again.
  remembered = chosen ? *chosen : std::string();
  return chosen.has_value();
}

bool SetDwgOutPath(const std::string& path) {
  std::memset(g_dwgOutPath, 0, sizeof g_dwgOutPath);
  // A path as long as the buffer is refused too, as the last byte must stay zero to end the
  // string. After a refusal the buffer is empty.
  if (path.size() >= sizeof g_dwgOutPath) return false;
  std::memcpy(g_dwgOutPath, path.data(), path.size());
  return true;
}

std::string DwgFontName() {
  std::string font = platform::Utf16ToCp1250(platform::FixedText(theApp.m_programParams.m_fontFile));
  // CP1250 has one byte per character, so the cut cannot split one.
  if (font.size() > 80) font.resize(80);
  return font;
}

DwgOpening OpenDwgDrawing(const std::string& scratchPath) {
  if (g_pfnDwg.Hlavicka(scratchPath.c_str(), g_drawX, g_drawY, g_drawZ) == 0) return DwgOpening::Failed;
  bool complete = true;
  // A negative result does not stop the preparation; the remaining calls still run and the outcome
  // becomes Incomplete.
  auto check = [&](int result) { complete = complete && result >= 0; };
  const bool monochrome = theApp.m_programParams.m_dwgMonochrome != 0;
  for (const LayerRow& row : theApp.m_layers)
    if (row.name[0] != 0) check(g_pfnDwg.Hladina(row.name, 64, monochrome ? 7 : row.colour, row.lineType));
  // Pohled and MeritkoTC get no arguments, so the arrays passed to Hlavicka must be filled before
  // each call. Only x[0] changes between the two, from 180 to 10.
  g_drawX[0] = 180.0;
  g_drawY[0] = 150.0;
  g_drawX[1] = 300.0;
  check(g_pfnDwg.Pohled());
  g_drawX[0] = 10.0;
  check(g_pfnDwg.MeritkoTC());
  check(g_pfnDwg.Font(DwgFontName().c_str()));
  return complete ? DwgOpening::Open : DwgOpening::Incomplete;
}

std::optional<std::string> AskDwgTarget(const std::string& initial) {
  return platform::host().FileDialog(DwgSaveRequest("Soubory AutoCADu dwg (*.dwg)|*.dwg||", initial));
}

std::string DwgWorkFolder() {
  const std::string folder = platform::UserWorkFolder();
  if (folder.empty()) return theApp.m_programFolder;
  for (const char* name : kDwgTemplateFiles) {
    std::string program, work;
    // A template that cannot be read from the program folder is skipped, leaving any earlier copy
    // in place.
    if (!platform::ReadWholeFile(platform::JoinPath(theApp.m_programFolder, name), program)) continue;
    const std::string copy = platform::JoinPath(folder, name);
    // Written only when the copy is missing or its content differs, so an updated template
    // replaces the old copy and an equal one is left alone.
    if (!platform::ReadWholeFile(copy, work) || work != program) platform::WriteFileSafely(copy, program);
  }
  return folder;
}

void CZelvarApp::BindDwgLibrary() { BindDwgLibraryFrom(m_programFolder); }
