// LibreDWG (its WebAssembly build from npm, run by node) on a DWG file, for the tests that read
// written drawings back: the reader is found, run with a time limit, and its JSON lines
// returned (with anything it printed on its error output). Whether a missing reader fails or
// skips a test is for support/Readers.h to say.
#pragma once

#include <string>

namespace testing_support {

struct LibreDwgRun {
  bool available = false;  // false: node, the npm package or the reader script is missing
  bool finished = false;   // the reader ended within its time limit
  std::string output;      // what the reader printed: one JSON value a line, anything else a message
};

// The package is looked for in ZELVAR_NODE_PREFIX, else in the node folder beside this build's
// program folder, else in build-test/node and build/node of the sources; the script is
// ZELVAR_DWG_READER, else tests/tools/dwg-read.mjs.
LibreDwgRun RunLibreDwg(const std::string& dwgPath);

}  // namespace testing_support
