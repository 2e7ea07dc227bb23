// LibreDWG (its WebAssembly build from npm, run by node) reading a DWG file: the reader's error
// code and the entities it sees. The tests skip when the reader is not installed.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace profile_test {

struct DwgEntity {
  std::string type;                         // "LINE", "TEXT", "CIRCLE", ...
  std::map<std::string, double> numbers;    // flattened: "startPoint.x", "height", ...
  std::map<std::string, std::string> texts; // flattened: "text", "layer", ...
};

struct LibreDwgRead {
  bool available = false;
  int error = -1;
  std::map<std::string, std::vector<std::string>> tables;  // "LAYER", "BLOCK_RECORD", ...: entry names
  std::vector<DwgEntity> entities;
  std::string output;
};

LibreDwgRead ReadWithLibreDwg(const std::string& dwgPath);

}  // namespace profile_test
