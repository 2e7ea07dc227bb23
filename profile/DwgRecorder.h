// A recorder in the shape of the drawing library: the same 36 functions, installed in place of
// the bound ones, that record every call (name, layer, texts and the points it reads from the
// registered buffers) instead of writing a drawing. Used by the tests and the benchmarks to see
// exactly what the profile sends to the library.
#pragma once

#include <string>
#include <vector>

#include "profile/DwgLibrary.h"

struct DwgCall {
  std::string name;                 // the export, e.g. "Usecka"
  std::string layer;                // Windows-1250, as passed (empty for calls without a layer)
  std::vector<std::string> texts;   // further text arguments (text, style, block name...)
  std::vector<int> ints;            // integer arguments (n, colours, line types...)
  std::vector<double> x, y;         // the points the call reads
  std::vector<double> z;            // and their heights, for the 3D calls
  std::vector<double> values;       // further numbers the call reads (height, angle, width factor...)

  // The text argument converted to UTF-8 (first of `texts`).
  std::string TextUtf8() const;
};

class DwgRecorder {
 public:
  // Installs the recorder as the bound library and clears the record; the previous binding
  // comes back on destruction.
  DwgRecorder();
  ~DwgRecorder();
  DwgRecorder(const DwgRecorder&) = delete;
  DwgRecorder& operator=(const DwgRecorder&) = delete;

  const std::vector<DwgCall>& calls() const;
  void Clear();
  // The recorded calls of one export.
  std::vector<DwgCall> CallsOf(const std::string& name) const;
  // The target passed to the last ZavriCRT.
  std::string lastTarget() const;
  // From now on the calls of this export fail as the library's do when their line cannot be
  // written (a negative result; 0 for Hlavicka and ZavriCRT). An empty name: none fail.
  void FailCallsOf(const std::string& name);

  // The functions of the recorder (what InstallDwgFunctions receives).
  static DwgFunctions Functions();

 private:
  DwgBindingState previous_;
};
