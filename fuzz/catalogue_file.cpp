// Catalogue files and the legend file (one reader for both): UTF-16 with a byte-order mark or
// Windows-1250 text. What is read saves (as the catalogue editor saves) to a file that reads back
// to the same lines.
#include "FuzzSupport.h"
#include "app/Catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InstallQuietHost();
  fuzz::Folder folder;
  const std::string path = folder / "katalog.txt";
  fuzz::WriteFile(path, fuzz::Bytes(data, size));
  std::vector<std::string> lines;
  if (!LoadCatalogueLines(path, lines, false)) return 0;
  const std::string saved = folder / "ulozeny.txt";
  if (!SaveTextList(saved, lines)) fuzz::Broken("a catalogue that was read can be saved");
  std::vector<std::string> again;
  if (!LoadCatalogueLines(saved, again, false) || again != lines)
    fuzz::Broken("a saved catalogue reads back to the same lines");
  return 0;
}
