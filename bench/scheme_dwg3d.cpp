// The 3D DWG drawing of the large project (500 sewers of 50 manholes) written by the drawing
// library of the program folder (libdwg64.so): collection, writing and the closed file, every
// content switch on, with names, levels and pipe labels; argument 0 the wire model, 1 3D faces.
// A drawing keeps at most 16 MiB of block definitions (and 32,767 blocks), and every manhole and
// pipe is a block of its own with its texts: with every switch on a sewer of the project takes
// about 480 kB of them as wires and 670 kB as faces, so the drawing is of its first 34 sewers
// (3,333 blocks), respectively 24. Beside each
// drawing a plain write of as many bytes, timed in turn in every iteration: the ratio of their
// medians. The collection of the working lists is measured for all 500, and the 2D scheme
// drawing of all 500 beside them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "bench/large_project.h"
#include "bench/plain_io.h"
#include "bench/program_library.h"
#include "profile/DwgLibrary.h"
#include "scheme/Dwg3D.h"
#include "scheme/SchemaView.h"

namespace {


void Prepare() {
  bench::BuildLargeProject();
  bench::CompleteLargeProjectInPlan();
  theApp.InitLayerNames();
}

void BM_WriteNetwork3D(benchmark::State& state) {
  Prepare();
  if (!bench::BindProgramDwgLibrary(state)) return;
  const auto folder = std::filesystem::temp_directory_path();
  const std::string target = (folder / ("zelvar-bench-3d-" + std::to_string(getpid()) + ".dwg")).string();
  const std::string plainTarget = (folder / ("zelvar-bench-3d-plain-" + std::to_string(getpid()) + ".bin")).string();
  std::vector<int> sewers(static_cast<std::size_t>(state.range(1)));
  std::iota(sewers.begin(), sewers.end(), 0);
  Dwg3DOptions options;
  options.model = static_cast<int>(state.range(0));
  options.names = options.manholeLevels = options.pipeLabels = options.slopesLengths = true;
  CSchemaDwg3D drawing;
  using Clock = std::chrono::steady_clock;
  std::vector<double> written, plain;
  std::error_code ec;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    if (!drawing.WriteDrawing(sewers, target, options, PlanTransform3D{})) {
      state.SkipWithError("the drawing was not written");
      break;
    }
    const auto t1 = Clock::now();
    bench::PlainWrite(plainTarget, std::filesystem::file_size(target, ec));
    const auto t2 = Clock::now();
    written.push_back(std::chrono::duration<double>(t1 - t0).count());
    plain.push_back(std::chrono::duration<double>(t2 - t1).count());
    state.SetIterationTime(written.back());
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(target, ec));
  state.counters["blocks"] = drawing.m_dwg3dBlockNo;
  state.counters["plain_ms"] = bench::Median(plain) * 1e3;
  state.counters["ratio"] = bench::Median(plain) > 0 ? bench::Median(written) / bench::Median(plain) : 0.0;
  std::filesystem::remove(target, ec);
  std::filesystem::remove(plainTarget, ec);
}
BENCHMARK(BM_WriteNetwork3D)->Args({0, 34})->Args({1, 24})->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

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
