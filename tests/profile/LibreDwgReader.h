// LibreDWG (its WebAssembly build from npm, run by node) reading a DWG file: whether it read it
// cleanly and the entities it sees, flattened for comparisons (support/DwgReadBack.h does the
// reading and the checks).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/DwgReadBack.h"

namespace profile_test {

struct DwgEntity {
  std::string type;                         // "LINE", "TEXT", "CIRCLE", ...
  std::map<std::string, double> numbers;    // flattened: "startPoint.x", "height", ...
  std::map<std::string, std::string> texts; // flattened: "text", "layer", ...
};

struct LibreDwgRead {
  bool available = false;
  int error = -1;
  std::vector<std::string> problems;  // empty when the reader read the drawing cleanly
  std::vector<DwgEntity> entities;
  std::string output;
  testing_support::DwgReadBack full;  // the whole read, for ReadsAsDrawn and the like
};

LibreDwgRead ReadWithLibreDwg(const std::string& dwgPath);

}  // namespace profile_test
