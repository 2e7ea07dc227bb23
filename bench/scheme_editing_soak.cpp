// The soak of the scheme's editing commands: the random steps of the suite's property test
// (adding, renaming, removing sewers, inserting, editing and removing objects, move mode, undo
// and redo, each followed by its checks: a sound tree, one undo step per change, Save then Open
// giving back the same model), many more of them and on more seeds. Not part of the suite; run
// it after changes to the editing commands, the model services or the project file:
//   build/bench-bin/bench_scheme_editing_soak [--benchmark_filter=...]
// A failed check stops the run with its step; the counters tell the steps and changes per second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/ZelvarDoc.h"
#include "support/ModelFixtures.h"
#include "support/SchemeEditingSoak.h"

namespace {

// Steps on one seed; every thousandth step also through real files.
void Soak(benchmark::State& state, bool fromNewProject) {
  const int steps = static_cast<int>(state.range(0));
  const std::string folder = (std::filesystem::temp_directory_path() / "zelvar-soak").string();
  std::filesystem::create_directories(folder);
  unsigned seed = fromNewProject ? 1000 : 1;
  long total = 0, changes = 0;
  for (auto _ : state) {
    SewerArray start;
    if (fromNewProject) start.push_back(CZelvarDoc::MakeDefaultSewer());
    testing_support::SchemeEditingSoak soak(seed, std::move(start));
    for (int step = 1; step <= steps; ++step) {
      std::string failure = soak.Step();
      if (failure.empty() && step % 1000 == 0) failure = soak.SaveAndOpenFiles(folder);
      if (!failure.empty()) {
        state.SkipWithError(("seed " + std::to_string(seed) + ", step " + std::to_string(step) + " (" +
                             soak.LastStep() + "): " + failure).c_str());
        return;
      }
    }
    total += steps;
    changes += soak.changes;
    ++seed;
  }
  state.counters["steps"] = benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
  state.counters["changes"] = benchmark::Counter(static_cast<double>(changes), benchmark::Counter::kIsRate);
  std::filesystem::remove_all(folder);
}

void BM_SoakSampleNetwork(benchmark::State& state) { Soak(state, false); }
void BM_SoakNewProject(benchmark::State& state) { Soak(state, true); }

BENCHMARK(BM_SoakSampleNetwork)->Arg(20000)->Iterations(5)->Unit(benchmark::kSecond);
BENCHMARK(BM_SoakNewProject)->Arg(20000)->Iterations(5)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
