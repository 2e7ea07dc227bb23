// The drawing library of the program folder for the benchmarks that write DWG files: the folder
// from ZELVAR_PROGRAM_DIR, or the build's own.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/ZelvarApp.h"
#include "profile/DwgLibrary.h"

namespace bench {

// Makes the program folder theApp's and binds its library; false (the benchmark skipped with
// the reason) when there is none.
inline bool BindProgramDwgLibrary(benchmark::State& state) {
  const char* env = std::getenv("ZELVAR_PROGRAM_DIR");
  theApp.m_programFolder = env && *env ? env : ZELVAR_PROGRAM_DIR;
  BindDwgLibraryFrom(theApp.m_programFolder);
  if (IsDwgLibraryBound()) return true;
  state.SkipWithError("no drawing library in the program folder");
  return false;
}

}  // namespace bench
