// The drawing library's five template files in the drawing folder (the program folder), one of
// them replaced by the input (its first byte chooses which): whatever they hold, ZavriCRT writes
// the drawing or refuses with a message, and a template shorter than its record is refused.
#include <cstdio>

#include "FuzzSupport.h"
#include "TemplateData.h"
#include "dwg/DwgApi.h"

namespace {
int g_warnings = 0;
void Count(const char*, const char*) { ++g_warnings; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static fuzz::Folder folder;
  static const std::vector<dwg::templates::TemplateFile> templates = dwg::templates::AllTemplates();
  DwgSetWarningHandler(&Count);
  g_warnings = 0;
  for (const auto& t : templates)
    fuzz::WriteFile(folder / t.name, {reinterpret_cast<const char*>(t.bytes.data()), t.bytes.size()});
  const auto& chosen = templates[data[0] % templates.size()];
  fuzz::WriteFile(folder / chosen.name, fuzz::Bytes(data + 1, size - 1));

  static double x[80], y[80], z[80];
  const std::string scratch = folder / "trx_5.crt";
  if (Hlavicka(scratch.c_str(), x, y, z) != 1) fuzz::Broken("a drawing can be opened");
  x[0] = 0, y[0] = 0, x[1] = 100, y[1] = 50;
  Usecka("0", 2);
  Text("0", "Stoka A");
  char target[520];
  const std::string out = folder / "out.dwg";
  std::snprintf(target, sizeof target, "%s", out.c_str());
  const int written = ZavriCRT(target);
  if (written != 1 && g_warnings == 0) fuzz::Broken("a refused drawing says why");
  if (written == 1 && size - 1 < chosen.bytes.size()) fuzz::Broken("a short template is refused");
  std::remove(out.c_str());
  return 0;
}
