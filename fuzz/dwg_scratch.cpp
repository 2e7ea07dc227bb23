// The drawing library's scratch file: whatever lines it holds, ZavriCRT writes a drawing or
// refuses with a message.
#include <cstdio>

#include "FuzzSupport.h"
#include "TemplateData.h"
#include "dwg/DwgApi.h"

namespace {
void Quiet(const char*, const char*) {}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::Folder folder;
  static const bool ready = [] {
    DwgSetWarningHandler(&Quiet);
    return dwg::templates::WriteTemplates(folder.path());
  }();
  if (!ready) fuzz::Broken("the template files can be written");
  static double x[80], y[80], z[80];
  const std::string scratch = folder / "trx_5.crt";
  if (Hlavicka(scratch.c_str(), x, y, z) != 1) fuzz::Broken("a drawing can be opened");
  // Nothing has been written through the library's stream yet: the file takes the input.
  fuzz::WriteFile(scratch, fuzz::Bytes(data, size));
  char target[520];
  const std::string out = folder / "out.dwg";
  std::snprintf(target, sizeof target, "%s", out.c_str());
  ZavriCRT(target);
  return 0;
}
