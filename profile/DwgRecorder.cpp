/*
 * Stands in for the drawing library: functions with the signatures of the 36 exports append a
 * DwgCall to one shared record and write no scratch file. The constructor saves the current
 * binding, installs these functions and empties the record; the destructor puts the saved binding
 * back. In between, a caller fills the point buffers and calls through g_pfnDwg as usual, and each
 * function copies the points that its export is given. The record, the buffer pointers and the
 * failure choice belong to the file, not to the object, so two recorders alive together would
 * share them.
 */
#include "profile/DwgRecorder.h"

#include "platform/Text.h"

namespace {

// Kept at file level because the bound exports are plain function pointers, which carry no object
// to store the calls in.
std::vector<DwgCall> g_calls;
double* g_x = nullptr;
double* g_y = nullptr;
double* g_z = nullptr;
std::string g_lastTarget;

std::string Str(const char* s) { return s ? std::string(s) : std::string(); }

// The export whose calls fail (a test's choice), and whether the last recorded call was one.
std::string g_failing;
bool g_lastFails = false;

// The result of the last recorded call: a written line, or none for a failing export.
int Result() { return g_lastFails ? -1 : 1; }

// Appends a call and notes whether its export is set to fail, so Result must be asked after Add.
// The returned reference lasts only until the next Add, which may move the vector's elements. An
// empty g_failing matches no export name.
DwgCall& Add(const char* name, const char* layer = nullptr) {
  g_lastFails = g_failing == name;
  DwgCall call;
  call.name = name;
  call.layer = Str(layer);
  g_calls.push_back(std::move(call));
  return g_calls.back();
}

// Copies the values at the time of the call, since the caller refills the same buffers for its
// next shape. At most 80 points are taken: with n = 100 the call holds 80 points, while its `ints`
// still show 100.
void Points(DwgCall& call, int n) {
  if (!g_x || !g_y) return;
  for (int i = 0; i < n && i < kDrawBufferSize; ++i) {
    call.x.push_back(g_x[i]);
    call.y.push_back(g_y[i]);
  }
}

// The points of a 3D call, with their heights.
void Points3(DwgCall& call, int n) {
  Points(call, n);
  if (!g_z) return;
  for (int i = 0; i < n && i < kDrawBufferSize; ++i) call.z.push_back(g_z[i]);
}

// Single buffer values for numbers that travel beside the points; 0.0 while no buffer is
// registered. The index is not checked, and the functions below use 0 to 2.
double X(int i) { return g_x ? g_x[i] : 0.0; }
double Y(int i) { return g_y ? g_y[i] : 0.0; }

int Pohled() { Add("Pohled").values = {X(0), Y(0), X(1)}; return Result(); }
int Bod(const char* layer, char c) { auto& k = Add("Bod", layer); Points(k, 1); k.ints = {c}; return Result(); }
int KrivkaOrtho(const char* layer, const double* width, int n) {
  auto& k = Add("KrivkaOrtho", layer);
  k.ints = {n};
  k.values = {width ? *width : 0.0};
  Points(k, n);
  return Result();
}
int Oblouk(const char* layer) { auto& k = Add("Oblouk", layer); Points(k, 3); return Result(); }
// An export without a result cannot report a failure: naming it in FailCallsOf changes nothing for
// the caller, and the call is recorded all the same.
void EliptickyOblouk() { Add("EliptickyOblouk"); }
int Elipsa(const char* layer) {
  auto& k = Add("Elipsa", layer);
  Points(k, 1);
  // The two radii, in the slots where CEntity::DrawEllipse puts them: the x and y of the second
  // point.
  k.values = {X(1), Y(1)};
  return Result();
}
int Atribut(const char* a, const char* b, const char* c) { Add("Atribut").texts = {Str(a), Str(b), Str(c)}; return Result(); }
int ReferencniBod() { auto& k = Add("ReferencniBod"); Points(k, 1); return Result(); }
int Font(const char* font) { Add("Font").texts = {Str(font)}; return Result(); }
int ZavriCRT(char* target) {
  // Noted even when the call is set to fail. The caller's buffer is left as it was; no generated
  // name is written back.
  g_lastTarget = Str(target);
  Add("ZavriCRT").texts = {g_lastTarget};
  return g_lastFails ? 0 : 1;
}
int Deska(const char* layer, int n) { auto& k = Add("Deska", layer); k.ints = {n}; Points(k, n); return Result(); }
void Srafy(const char* layer, int n, const double* angle, const double* spacing) {
  auto& k = Add("Srafy", layer);
  k.ints = {n};
  k.values = {angle ? *angle : 0.0, spacing ? *spacing : 0.0};
  Points(k, n);
}
int Text(const char* layer, const char* text) { auto& k = Add("Text", layer); k.texts = {Str(text)}; Points(k, 1); return Result(); }
int TextH(const char* layer, const char* text) { auto& k = Add("TextH", layer); k.texts = {Str(text)}; Points(k, 1); return Result(); }
int TextV(const char* layer, const char* text) { auto& k = Add("TextV", layer); k.texts = {Str(text)}; Points(k, 1); return Result(); }
int Kruznice(const char* layer) {
  auto& k = Add("Kruznice", layer);
  Points(k, 1);
  k.values = {X(1)};
  return Result();
}
void Usecka(const char* layer, int n) { auto& k = Add("Usecka", layer); k.ints = {n}; Points(k, n); }
int Hladina(const char* layer, int a, int colour, int lineType) {
  Add("Hladina", layer).ints = {a, colour, lineType};
  return Result();
}
int Hlavicka(const char* scratch, double* x, double* y, double* z) {
  // The buffers are taken over before the result is known, so a failing Hlavicka switches them
  // too. Later calls read their points from here.
  g_x = x;
  g_y = y;
  g_z = z;
  Add("Hlavicka").texts = {Str(scratch)};
  return g_lastFails ? 0 : 1;
}
int MeritkoTC() { Add("MeritkoTC").values = {X(0)}; return Result(); }
int ZacatekBloku(const char* block) { auto& k = Add("ZacatekBloku"); k.texts = {Str(block)}; Points(k, 1); return Result(); }
int KonecBloku() { Add("KonecBloku"); return Result(); }
int Blok(const char* layer, const char* block) {
  auto& k = Add("Blok", layer);
  k.texts = {Str(block)};
  Points(k, 1);
  k.values = {X(1), Y(1), X(2)};
  return Result();
}
int TextovyStyl(const char* style, const char* font) { Add("TextovyStyl").texts = {Str(style), Str(font)}; return Result(); }
int TextEx(const char* layer, const char* text, const char* style) {
  auto& k = Add("TextEx", layer);
  k.texts = {Str(text), Str(style)};
  Points(k, 1);
  k.values = {X(1), Y(1)};
  return Result();
}
int BlokAtr(const char* layer, const char* block) { auto& k = Add("BlokAtr", layer); k.texts = {Str(block)}; Points(k, 1); return Result(); }
int HodnotaAtr(const char* tag, const char* value) { Add("HodnotaAtr").texts = {Str(tag), Str(value)}; return Result(); }
int KonecHodnotAtr(const char* layer) { Add("KonecHodnotAtr", layer); return Result(); }
int TextSf(const char* layer, const char* text, const char* style) {
  auto& k = Add("TextSf", layer);
  k.texts = {Str(text), Str(style)};
  Points(k, 1);
  // Height, angle and width factor, as CEntity::LibraryTextCall lays them out: a vertical text 2.5
  // high with factor 0.8 gives {2.5, 90, 0.8}.
  k.values = {X(1), Y(1), X(2)};
  return Result();
}
int AtributEx(const char* a, const char* b, const char* c, const char* d) {
  Add("AtributEx").texts = {Str(a), Str(b), Str(c), Str(d)};
  return Result();
}
void UseckaEx(const char* layer, int n, int a, int b) {
  auto& k = Add("UseckaEx", layer);
  k.ints = {n, a, b};
  Points(k, n);
}
int AtributKonst(const char* a, const char* b, const char* c, const char* d) {
  Add("AtributKonst").texts = {Str(a), Str(b), Str(c), Str(d)};
  return Result();
}
void Usecka3d(const char* layer, int n) { auto& k = Add("Usecka3d", layer); k.ints = {n}; Points3(k, n); }
int Kruznice3d(const char* layer) {
  auto& k = Add("Kruznice3d", layer);
  Points3(k, 1);
  k.values = {X(1)};
  return Result();
}
int Text3d(const char* layer, const char* text) {
  auto& k = Add("Text3d", layer);
  k.texts = {Str(text)};
  Points3(k, 1);
  k.values = {X(1), Y(1)};
  return Result();
}
// The call takes no count: a face has four corners, so the first four points are read.
int Face3d(const char* layer) { auto& k = Add("Face3d", layer); Points3(k, 4); return Result(); }

// Only its address matters: a non-null handle to pass as the loaded library.
int g_recorderHandle = 0;

}  // namespace

std::string DwgCall::TextUtf8() const { return texts.empty() ? std::string() : platform::Cp1250ToUtf8(texts[0]); }

DwgFunctions DwgRecorder::Functions() {
  DwgFunctions f;
// Driven by the export list, so an export added there does not compile until a function of that
// name and signature exists above. The warning handler is outside the list and stays null.
#define ZELVAR_DWG_RECORD(name) f.name = &name;
  ZELVAR_DWG_BOUND_EXPORTS(ZELVAR_DWG_RECORD)
#undef ZELVAR_DWG_RECORD
  return f;
}

// The old binding must be saved before InstallDwgFunctions replaces it, or the destructor would
// put the recorder itself back.
DwgRecorder::DwgRecorder() : previous_(CurrentDwgBinding()) {
  Clear();
  // Until a drawing registers its buffers the recorder reads the program's own.
  g_x = g_drawX;
  g_y = g_drawY;
  g_z = g_drawZ;
  InstallDwgFunctions(Functions(), &g_recorderHandle);
}

DwgRecorder::~DwgRecorder() {
  // The failure choice outlives Clear, so it is dropped here; otherwise the next recorder would
  // start with a failing export.
  g_failing.clear();
  RestoreDwgBinding(previous_);
  g_x = g_y = g_z = nullptr;
}

// The live record, not a copy: it grows with later calls, and Clear empties it under the caller.
const std::vector<DwgCall>& DwgRecorder::calls() const { return g_calls; }

// Leaves the registered buffers and the failure choice alone, so a test can clear the record in
// the middle of a drawing.
void DwgRecorder::Clear() {
  g_calls.clear();
  g_lastTarget.clear();
}

// Compared exactly with the export's name; a misspelt name makes nothing fail.
void DwgRecorder::FailCallsOf(const std::string& name) { g_failing = name; }

// Copies in the order of the calls, which stay valid after Clear.
std::vector<DwgCall> DwgRecorder::CallsOf(const std::string& name) const {
  std::vector<DwgCall> out;
  for (const auto& c : g_calls)
    if (c.name == name) out.push_back(c);
  return out;
}

std::string DwgRecorder::lastTarget() const { return g_lastTarget; }
