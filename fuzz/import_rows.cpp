// Rows of an interchange file: each line split at ';' into its fields and converted into a
// route point of the water-main program and into a point of this program.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/LevelInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::Bytes(data, size);
  std::size_t start = 0;
  while (start <= bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::vector<std::string> fields(1);
    for (char c : bytes.substr(start, end - start)) {
      if (c == ';')
        fields.emplace_back();
      else
        fields.back() += c;
    }
    auto route = ZeroRecord<SKLADBA_TRASA_LUM5>();
    ParseImportRowA(fields, route);
    auto point = ZeroRecord<SKLADBA_SACHTA>();
    ParseImportRowB(fields, point);
    start = end + 1;
  }
  return 0;
}
