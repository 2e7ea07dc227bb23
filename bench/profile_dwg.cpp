// The DWG drawing of the long sewer's profile written by the drawing library of the program
// folder (libdwg64.so), from the rebuild to the closed file. Argument 0: the sewer alone; 1: with
// every element family.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/profile_long_sewer.h"
#include "bench/program_library.h"
#include "profile/DwgLibrary.h"
#include "profile/ProfileView.h"

namespace {

void BM_WriteLongSewerDwg(benchmark::State& state) {
  BuildLongSewer(state.range(0) != 0);
  if (!bench::BindProgramDwgLibrary(state)) return;
  const std::string target =
      (std::filesystem::temp_directory_path() / ("zelvar-bench-" + std::to_string(getpid()) + ".dwg")).string();
  SetDwgOutPath(target);
  CZelvarView view;
  for (auto _ : state) {
    view.RebuildProfile(-1);
    view.DrawProfile(nullptr, true, true, true, true);
  }
  std::error_code ec;
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(target, ec));
  std::filesystem::remove(target, ec);
}
BENCHMARK(BM_WriteLongSewerDwg)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
