// The shared-manhole synchronisation on the large project: it runs every second on the
// user-interface thread, so a run over data that nothing changed must stay well under 5 ms.
// Also a run that finds one change, and the first run that brings the whole chain of junctions
// into agreement.
#include <benchmark/benchmark.h>

#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "profile/SharedManholeSync.h"
#include "large_project.h"

namespace {

// The large project, brought into agreement once.
void SettledProject() {
  static bool built = false;
  if (built) return;
  built = true;
  bench::BuildLargeProject();
  SharedManholeSync first;
  first.Run();
}

void BM_SyncUnchanged(benchmark::State& state) {
  SettledProject();
  for (auto _ : state) {
    SharedManholeSync run;
    run.Run();
    if (run.changed || run.logged) state.SkipWithError("a run over unchanged data changed something");
  }
  state.counters["sewers"] = static_cast<double>(theApp.m_sewers.size());
}
BENCHMARK(BM_SyncUnchanged)->Unit(benchmark::kMillisecond);

// One manhole of one hanging sewer edited between the runs.
void BM_SyncOneChange(benchmark::State& state) {
  SettledProject();
  int edit = 0;
  for (auto _ : state) {
    state.PauseTiming();
    theApp.m_sewers[static_cast<std::size_t>(1 + edit++ % (bench::kSewers - 1))].points->front().diameter = 800;
    state.ResumeTiming();
    SharedManholeSync run;
    run.Run();
    if (!run.changed) state.SkipWithError("the edit was not found");
  }
}
BENCHMARK(BM_SyncOneChange)->Unit(benchmark::kMillisecond);

// The first run over the project as built: every junction's terrain and outflow level change.
void BM_SyncFirstRun(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    bench::BuildLargeProject();
    state.ResumeTiming();
    SharedManholeSync run;
    run.Run();
    if (!run.changed) state.SkipWithError("nothing to bring into agreement");
  }
  // The other benchmarks start from an agreed project again.
  SharedManholeSync settle;
  settle.Run();
}
BENCHMARK(BM_SyncFirstRun)->Unit(benchmark::kMillisecond);

}  // namespace
