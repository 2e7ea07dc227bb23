// The scheme layout (on the model, both orientations) and the background check's job (snapshot,
// layout and tests) of networks of 100, 500 and 2,000 sewers with 20 objects each. Two shapes: "network", a network as drawn
// (every sewer joins one of the later quarter of the sewers before it, a tenth straight on),
// and "bushy", every sewer joining any sewer before it (the shape that spreads the placement
// widest and gives the compaction the most to do). The run ends with the ratio of the times of
// 2,000 and 500 sewers (a linear growth gives 4).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "app/ZelvarApp.h"
#include "bench/median_reporter.h"
#include "scheme/KontrolaSchema.h"
#include "scheme/SchemeLayout.h"
#include "support/ModelFixtures.h"

namespace {

fixtures::NetworkShape Shape(int sewers, bool bushy) {
  fixtures::NetworkShape shape;
  shape.sewers = sewers;
  shape.minObjects = shape.maxObjects = 20;
  shape.straightShare = bushy ? 0.0 : 0.1;
  shape.spread = bushy ? 1.0 : 0.25;
  shape.seed = 2024;
  return shape;
}

void Layout(benchmark::State& state, bool bushy, bool horizontal) {
  fixtures::ModelScope scope(fixtures::GeneratedNetwork(Shape(static_cast<int>(state.range(0)), bushy)));
  theApp.m_programParams.m_schemeHorizontal = horizontal ? 1 : 0;
  for (auto _ : state) theApp.LayoutScheme();
  // What the compaction did in the last layout.
  SchemeTree tree = TakeSchemeTree(theApp.m_sewers);
  SchemeLayoutReport report;
  LayoutSchemeTree(tree, SchemeSettings::FromProgram(theApp.m_programParams), report);
  state.counters["sweeps"] = static_cast<double>(report.stats.sweeps);
  state.counters["looked_at"] = static_cast<double>(report.stats.evaluations);
  state.counters["followed"] = static_cast<double>(report.stats.fallbacks);
}

// What the check's background job does with the scheme closed, vertical orientation.
void Check(benchmark::State& state, bool bushy) {
  fixtures::ModelScope scope(fixtures::GeneratedNetwork(Shape(static_cast<int>(state.range(0)), bushy)));
  theApp.m_programParams.m_schemeHorizontal = 0;
  const SchemeSettings settings = SchemeSettings::FromProgram(theApp.m_programParams);
  std::size_t messages = 0;
  for (auto _ : state) {
    const SchemeTree snapshot = TakeSchemeTreeForLayout(theApp.m_sewers);
    SchemeTree tree = snapshot;
    SchemeLayoutReport report;
    LayoutSchemeTree(tree, settings, report);
    messages += CKontrolaSchema::CheckSewerTree(tree).size();
  }
  benchmark::DoNotOptimize(messages);
}

void LayoutNetworkHorizontal(benchmark::State& state) { Layout(state, false, true); }
void LayoutNetworkVertical(benchmark::State& state) { Layout(state, false, false); }
void LayoutBushyVertical(benchmark::State& state) { Layout(state, true, false); }
void CheckNetwork(benchmark::State& state) { Check(state, false); }
void CheckBushy(benchmark::State& state) { Check(state, true); }

BENCHMARK(LayoutNetworkHorizontal)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(LayoutNetworkVertical)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(CheckNetwork)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(LayoutBushyVertical)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(CheckBushy)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

// The console output, and at the end the ratio 2,000 / 500 of every benchmark (of the medians
// with --benchmark_repetitions).
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::map<std::string, std::map<int, double>> times;
  for (const std::string& name : reporter.Names()) {
    const auto slash = name.find('/');
    if (slash != std::string::npos)
      times[name.substr(0, slash)][std::atoi(name.c_str() + slash + 1)] = reporter.Time(name);
  }
  for (const auto& [name, byArg] : times) {
    const auto a = byArg.find(500), b = byArg.find(2000);
    if (a != byArg.end() && b != byArg.end() && a->second > 0)
      std::printf("%-24s time of 2000 sewers / time of 500 sewers: %.2f\n", name.c_str(), b->second / a->second);
  }
  benchmark::Shutdown();
  return 0;
}
