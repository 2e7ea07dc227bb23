// Bedding files of the earthwork program: UTF-16 or Windows-1250 text of groups and number lines.
// A lookup that succeeds gives a finite value, a thickness that is given is finite, and the file
// name form that the dialog reads its choices from is not read past its end.
#include <cmath>

#include "FuzzSupport.h"
#include "app/Catalogue.h"
#include "panels/objects/Kub.h"
#include "panels/objects/UlozeniKubDlg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InstallQuietHost();
  const std::string_view bytes = fuzz::Bytes(data, size);
  // The first bytes as a file name.
  int material = 0, bedding = 0, bottom = 0;
  CUlozeniKubDlg::ChoicesOfFileName(std::string(bytes.substr(0, 12)), material, bedding, bottom);
  for (int choice : {material, bedding, bottom})
    if (choice < -1 || choice > 8) fuzz::Broken("a file name gives a choice of its groups or none");

  std::vector<std::string> lines;
  TextLinesOfBytes(std::string(bytes), lines);
  for (const char* group : {"[Ts]", "[podsyp]", "[drenáž-polštář]", "[deska]"})
    for (double dn : {80.0, 100.0, 150.0, 175.0, 300.0, 1e9}) {
      const CKub::Lookup found = CKub::LookupInLines(lines, "[DN]", dn, group);
      if (found.status != CKub::kFailed && !std::isfinite(found.value)) fuzz::Broken("a value found is finite");
      if (found.status == CKub::kFailed && found.fault == CKub::Fault::None) fuzz::Broken("a failure says why");
    }

  fuzz::Folder folder;
  const std::string path = folder / "1-1-1.ul5";
  fuzz::WriteFile(path, bytes);
  std::string description;
  if (CKub::ReadGroupLine(path, "[typ]", description) && description.find(';') != std::string::npos)
    fuzz::Broken("a description ends before its first ';'");
  for (int dn : {100, 150, 250}) {
    double metres = 0.0;
    if (CKub::BeddingThickness(path, dn, metres) && !std::isfinite(metres)) fuzz::Broken("a thickness is finite");
  }
  return 0;
}
