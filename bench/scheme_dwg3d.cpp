// The 3D DWG drawing of the large project (500 sewers of 50 manholes) written by the drawing
// library of the program folder (libdwg64.so): collection, writing and the closed file, every
// content switch on, with names, levels and pipe labels; argument 0 the wire model, 1 3D faces.
// A drawing holds at most 32,767 blocks and the whole project needs 49,001 (a block per manhole
// and per pipe), so the drawing is of its first 330 sewers (32,341 blocks); the collection of
// the working lists is measured for all 500, and the 2D scheme drawing of all 500 beside them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "bench/large_project.h"
#include "bench/program_library.h"
#include "profile/DwgLibrary.h"
#include "scheme/Dwg3D.h"
#include "scheme/SchemaView.h"

namespace {

constexpr int kDrawnSewers = 330;

void Prepare() {
  bench::BuildLargeProject();
  bench::CompleteLargeProjectInPlan();
  theApp.InitLayerNames();
}

void BM_WriteNetwork3D(benchmark::State& state) {
  Prepare();
  if (!bench::BindProgramDwgLibrary(state)) return;
  const std::string target =
      (std::filesystem::temp_directory_path() / ("zelvar-bench-3d-" + std::to_string(getpid()) + ".dwg")).string();
  std::vector<int> sewers(kDrawnSewers);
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

// For comparison, the 2D scheme drawing ("Export dwg") of the whole project, laid out first.
void BM_WriteScheme2D(benchmark::State& state) {
  Prepare();
  if (!bench::BindProgramDwgLibrary(state)) return;
  theApp.LayoutScheme();
  CSchemaView view;
  view.m_dwgPath =
      (std::filesystem::temp_directory_path() / ("zelvar-bench-2d-" + std::to_string(getpid()) + ".dwg")).string();
  for (auto _ : state) {
    if (!view.DrawScheme(nullptr)) {
      state.SkipWithError("the drawing was not written");
      break;
    }
  }
  std::error_code ec;
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(view.m_dwgPath, ec));
  std::filesystem::remove(view.m_dwgPath, ec);
}
BENCHMARK(BM_WriteScheme2D)->Unit(benchmark::kMillisecond);

// The working lists of every sewer of the project, without the library.
void BM_CollectNetwork3D(benchmark::State& state) {
  Prepare();
  std::size_t bodies = 0;
  for (auto _ : state) {
    bodies = 0;
    for (int s = 0; s < static_cast<int>(theApp.m_sewers.size()); ++s) {
      CSchemaDwg3D::SewerLists lists;
      CSchemaDwg3D::CollectSewer3D(theApp.m_sewers[static_cast<std::size_t>(s)], s, lists);
      bodies += lists.manholes.size();
      benchmark::DoNotOptimize(lists);
    }
  }
  state.counters["bodies"] = static_cast<double>(bodies);
}
BENCHMARK(BM_CollectNetwork3D)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
