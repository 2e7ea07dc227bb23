#include "support/DwgScratchCapture.h"

#include "support/ScriptedHost.h"

namespace testing_support {
namespace {

DwgFunctions g_real;
std::string g_scratchPath;
std::vector<std::string> g_scratches;

int Hlavicka(const char* path, double* x, double* y, double* z) {
  g_scratchPath = path ? path : "";
  return g_real.Hlavicka(path, x, y, z);
}

int ZavriCRT(char* target) {
  // ZavriCRT closes the scratch file (so every buffered line is in it) and leaves it in place;
  // it is copied before the caller removes it.
  const int result = g_real.ZavriCRT(target);
  g_scratches.push_back(ReadFileBytes(g_scratchPath));
  return result;
}

}  // namespace

DwgScratchCapture::DwgScratchCapture() : previous_(CurrentDwgBinding()) {
  g_real = previous_.functions;
  g_scratches.clear();
  DwgFunctions wrapped = g_real;
  wrapped.Hlavicka = &Hlavicka;
  wrapped.ZavriCRT = &ZavriCRT;
  InstallDwgFunctions(wrapped, previous_.handle);
}

DwgScratchCapture::~DwgScratchCapture() { RestoreDwgBinding(previous_); }

const std::vector<std::string>& DwgScratchCapture::Scratches() const { return g_scratches; }

std::string DwgScratchCapture::Last() const { return g_scratches.empty() ? std::string() : g_scratches.back(); }

}  // namespace testing_support
