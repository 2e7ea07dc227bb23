// The 3D DWG drawing of the whole large project (500 sewers) written by the drawing library of
// the program folder (libdwg64.so): collection, writing and the closed file. Argument 0: the wire
// model; 1: 3D faces. Every content switch is on, with names, levels and pipe labels.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "bench/large_project.h"
#include "profile/DwgLibrary.h"
#include "scheme/Dwg3D.h"

namespace {

void BM_WriteNetwork3D(benchmark::State& state) {
  bench::BuildLargeProject();
  bench::CompleteLargeProjectInPlan();
  theApp.InitLayerNames();
  const char* env = std::getenv("ZELVAR_PROGRAM_DIR");
  theApp.m_programFolder = env && *env ? env : ZELVAR_PROGRAM_DIR;
  BindDwgLibraryFrom(theApp.m_programFolder);
  if (!IsDwgLibraryBound()) {
    state.SkipWithError("no drawing library in the program folder");
    return;
  }
  const std::string target =
      (std::filesystem::temp_directory_path() / ("zelvar-bench-3d-" + std::to_string(getpid()) + ".dwg")).string();
  std::vector<int> sewers(theApp.m_sewers.size());
  std::iota(sewers.begin(), sewers.end(), 0);
  Dwg3DOptions options;
  options.model = static_cast<int>(state.range(0));
  options.names = options.manholeLevels = options.pipeLabels = options.slopesLengths = true;
  CSchemaDwg3D drawing;
  for (auto _ : state) {
    if (!drawing.WriteDrawing(sewers, target, options, PlanTransform3D{})) {
      state.SkipWithError("the drawing was not written");
      break;
    }
  }
  std::error_code ec;
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(target, ec));
  state.counters["blocks"] = drawing.m_dwg3dBlockNo;
  std::filesystem::remove(target, ec);
}
BENCHMARK(BM_WriteNetwork3D)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
