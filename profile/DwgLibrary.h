// The drawing library `dwg` (libdwg64.so), loaded at run time from the program folder and bound
// by name. The profile's drawing device, the DWG exports and the scheme's drawings call it only
// through the pointers of g_pfnDwg, and only while the library is bound.
//
// Conventions of the library: texts are Windows-1250, coordinates travel in the three point
// buffers registered by Hlavicka (g_drawX, g_drawY, g_drawZ here), every drawing call appends one
// line to the library's scratch file, and ZavriCRT turns the scratch file into the DWG file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// Types of the bound exports.
using DwgFn_Pohled = int (*)();
using DwgFn_Bod = int (*)(const char* layer, char c);
using DwgFn_KrivkaOrtho = int (*)(const char* layer, const double* width, int n);
using DwgFn_Oblouk = int (*)(const char* layer);
using DwgFn_EliptickyOblouk = void (*)();
using DwgFn_Elipsa = int (*)(const char* layer);
using DwgFn_Atribut = int (*)(const char* tag, const char* value, const char* prompt);
using DwgFn_ReferencniBod = int (*)();
using DwgFn_Font = int (*)(const char* font);
using DwgFn_ZavriCRT = int (*)(char* target);
using DwgFn_Deska = int (*)(const char* layer, int n);
using DwgFn_Srafy = void (*)(const char* layer, int n, const double* angle, const double* spacing);
using DwgFn_Text = int (*)(const char* layer, const char* text);
using DwgFn_TextH = int (*)(const char* layer, const char* text);
using DwgFn_TextV = int (*)(const char* layer, const char* text);
using DwgFn_Kruznice = int (*)(const char* layer);
using DwgFn_Usecka = void (*)(const char* layer, int n);
using DwgFn_Hladina = int (*)(const char* layer, int a, int colour, int lineType);
using DwgFn_Hlavicka = int (*)(const char* scratchPath, double* x, double* y, double* z);
using DwgFn_MeritkoTC = int (*)();
using DwgFn_ZacatekBloku = int (*)(const char* block);
using DwgFn_KonecBloku = int (*)();
using DwgFn_Blok = int (*)(const char* layer, const char* block);
using DwgFn_TextovyStyl = int (*)(const char* style, const char* font);
using DwgFn_TextEx = int (*)(const char* layer, const char* text, const char* style);
using DwgFn_BlokAtr = int (*)(const char* layer, const char* block);
using DwgFn_HodnotaAtr = int (*)(const char* tag, const char* value);
using DwgFn_KonecHodnotAtr = int (*)(const char* layer);
using DwgFn_TextSf = int (*)(const char* layer, const char* text, const char* style);
using DwgFn_AtributEx = int (*)(const char* tag, const char* value, const char* prompt, const char* extra);
using DwgFn_UseckaEx = void (*)(const char* layer, int n, int a, int b);
using DwgFn_AtributKonst = int (*)(const char* a, const char* b, const char* c, const char* d);
using DwgFn_Usecka3d = void (*)(const char* layer, int n);
using DwgFn_Kruznice3d = int (*)(const char* layer);
using DwgFn_Text3d = int (*)(const char* layer, const char* text);
using DwgFn_Face3d = int (*)(const char* layer);
// Not one of the 36: the library's receiver of its warning messages (bound when present).
using DwgWarningHandlerFn = void (*)(const char* text, const char* caption);
using DwgFn_DwgSetWarningHandler = void (*)(DwgWarningHandlerFn handler);

// The 36 bound exports in binding order: X(name).
#define ZELVAR_DWG_BOUND_EXPORTS(X)                                                                \
  X(Pohled) X(Bod) X(KrivkaOrtho) X(Oblouk) X(EliptickyOblouk) X(Elipsa) X(Atribut)                \
  X(ReferencniBod) X(Font) X(ZavriCRT) X(Deska) X(Srafy) X(Text) X(TextH) X(TextV) X(Kruznice)     \
  X(Usecka) X(Hladina) X(Hlavicka) X(MeritkoTC) X(ZacatekBloku) X(KonecBloku) X(Blok)              \
  X(TextovyStyl) X(TextEx) X(BlokAtr) X(HodnotaAtr) X(KonecHodnotAtr) X(TextSf) X(AtributEx)       \
  X(UseckaEx) X(AtributKonst) X(Usecka3d) X(Kruznice3d) X(Text3d) X(Face3d)

// One pointer per bound export, named as the export; null when it was not found.
struct DwgFunctions {
#define ZELVAR_DWG_POINTER(name) DwgFn_##name name = nullptr;
  ZELVAR_DWG_BOUND_EXPORTS(ZELVAR_DWG_POINTER)
#undef ZELVAR_DWG_POINTER
  DwgFn_DwgSetWarningHandler DwgSetWarningHandler = nullptr;

  // True when every one of the 36 is set.
  bool Complete() const;
};

constexpr int kDwgBoundExportCount = 36;
constexpr int kDrawBufferSize = 80;
constexpr std::size_t kDwgPathBufferSize = 520;
// The longest text (in bytes) that one scratch line of the library holds; longer texts are cut.
constexpr std::size_t kDwgMaxTextBytes = 159;
// The most blocks one drawing of the library holds.
constexpr int kDwgMaxBlocks = 32767;
// The most bytes of block definitions one drawing holds: the drawing's header keeps their size
// in 24 bits.
constexpr std::uint32_t kDwgMaxBlockBytes = 0xFFFFFF;
// The bytes that a call adds to the block definition it is made in (its record and checksum),
// so that a caller can measure a drawing before writing it.
struct DwgBlockBytes {
  static constexpr std::uint32_t kBegin = 60, kEnd = 10, kLine3d = 58, kCircle3d = 42, kFace3d = 106, kText3d = 212,
                                 kAttribute = 242;
};

// The loaded library (a dlopen handle), or null.
extern void* g_hDwgLib;
extern DwgFunctions g_pfnDwg;
// The point buffers every caller fills before a library call; registered by Hlavicka.
extern double g_drawX[kDrawBufferSize];
extern double g_drawY[kDrawBufferSize];
extern double g_drawZ[kDrawBufferSize];
// Target of the drawing being written; ZavriCRT may write a generated name back into it.
extern char g_dwgOutPath[kDwgPathBufferSize];

// The library's file name in the program folder.
inline constexpr const char* kDwgLibraryFileName = "libdwg64.so";
// The five template files the library reads from the folder of its scratch file.
inline constexpr const char* kDwgTemplateFiles[] = {"KOTYSTYL.INI", "HLAVICKA.INI", "TEXTSTYL.INI", "LINETYPE.INI",
                                                    "VYREZY.INI"};

// The folder of the drawings' scratch files: this user's work folder (the program folder may not
// be writable), with the library's template files put there from the program folder when they
// are missing or differ. The program folder when the user has no work folder.
std::string DwgWorkFolder();

// Loads the library from the folder by its full path and binds the 36 exports. Shows
// "Nemohu nalézt DWG.DLL.\nInstalace není kompletní." when it cannot be loaded and
// "Knihovna DWG.DLL je zastaralá" when an export is missing. Library warnings are routed to the
// program's message boxes. Binding happens once: a second call with a library loaded does nothing.
void BindDwgLibraryFrom(const std::string& folder);
// Bound: the library is loaded (or a replacement installed) and all 36 pointers are set.
bool IsDwgLibraryBound();
// Replaces the bound functions (the test recorder); `handle` stands for the loaded library.
void InstallDwgFunctions(const DwgFunctions& functions, void* handle);
// The binding as it stands, to be put back later (the recorder installs itself over it).
struct DwgBindingState {
  DwgFunctions functions;
  void* handle = nullptr;
  bool loadedFromFile = false;
};
DwgBindingState CurrentDwgBinding();
void RestoreDwgBinding(const DwgBindingState& state);
// Forgets the binding: the pointers become null and a loaded library is unloaded (tests only;
// the program binds once and keeps the library to its end).
void ResetDwgBinding();
// Sets g_dwgOutPath; false (and the buffer emptied) when the path does not fit.
bool SetDwgOutPath(const std::string& path);
// Opens a drawing on the scratch file with the program's tables: every named layer of the layer
// table (colour 7 for all in a monochrome drawing), the view (centre 180, 150, height 300), the
// text scale 10 and the font of the program's settings.
enum class DwgOpening { Failed, Incomplete, Open };
// Failed: Hlavicka refused (the library said why) and nothing more was called; Incomplete: a
// later call could not write its line.
DwgOpening OpenDwgDrawing(const std::string& scratchPath);
// The drawing font of the program's settings, Windows-1250, at most 80 bytes.
std::string DwgFontName();
// What every drawing calls after Hlavicka and its layers: the view (centre 180, 150, height 300),
// the text scale 10 and the font of the program's settings. False when a call could not write
// its line.
bool DwgViewScaleAndFont();

// The save-file dialog of a DWG target ("Soubory AutoCADu dwg (*.dwg)"), starting at `initial`;
// nothing when cancelled.
std::optional<std::string> AskDwgTarget(const std::string& initial);

// The target offered for a drawing: the one chosen last, or "*.dwg" in the project folder when
// there is none (or it is a pattern).
std::string DwgDefaultTarget(const std::string& remembered);
// The save dialog of a drawing ("Soubory AutoCADu (*.dwg)", overwrite prompt), the panels out
// of the way around it: true with `remembered` set to the chosen file; false when cancelled,
// with `remembered` emptied (the next dialog offers the project folder again).
bool ChooseDwgTarget(std::string& remembered);
