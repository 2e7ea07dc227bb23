// Measurement lists (".mer5"): read whole and checked; a list that was read writes a file that
// reads back to the same rows, and writing it again gives the same bytes.
#include <vector>

#include "FuzzSupport.h"
#include "profile/Mereni.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InstallQuietHost();
  std::vector<MeasureRow> rows;
  std::string why;
  if (!ReadMeasureFile(fuzz::Bytes(data, size), rows, why)) {
    if (why.empty()) fuzz::Broken("a refused list says why");
    return 0;
  }
  const std::string written = WriteMeasureFile(rows);
  std::vector<MeasureRow> again;
  if (!ReadMeasureFile(written, again, why) || again != rows) fuzz::Broken("a list that was read reads back when written");
  if (WriteMeasureFile(again) != written) fuzz::Broken("a list written twice gives the same file");
  return 0;
}
