// Opening and saving a large project (500 sewers, each with 200 route points and 50 points)
// against plain reading and writing of the same number of bytes, and the memory of the undo
// ring after ten edits of it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "large_project.h"

namespace {

using bench::kPoints;
using bench::kRoutePoints;
using bench::kSewers;

std::string Folder() {
  static const std::string folder = [] {
    const auto path = std::filesystem::temp_directory_path() / ("zelvar-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path.string();
  }();
  return folder;
}

std::string ProjectPath() { return Folder() + "/large.zvr5"; }

// The document and the large project, built once.
CZelvarDoc& Document() {
  static CZelvarDoc* doc = [] {
    auto* d = new CZelvarDoc;
    d->New();
    bench::BuildLargeProject();
    d->Save(ProjectPath());
    return d;
  }();
  return *doc;
}

std::size_t FileSize() { return std::filesystem::file_size(ProjectPath()); }

void BM_SaveProject(benchmark::State& state) {
  auto& doc = Document();
  const std::string path = Folder() + "/saved.zvr5";
  for (auto _ : state) {
    if (!doc.Save(path)) state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileSize()));
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond);

void BM_OpenProject(benchmark::State& state) {
  auto& doc = Document();
  for (auto _ : state) {
    if (!doc.Open(ProjectPath())) state.SkipWithError("open failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileSize()));
  state.counters["sewers"] = static_cast<double>(theApp.m_sewers.size());
}
BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond);

// The same number of bytes written and read plainly.
void BM_PlainWrite(benchmark::State& state) {
  Document();
  const std::string bytes(FileSize(), 'x');
  const std::string path = Folder() + "/plain.bin";
  for (auto _ : state) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond);

void BM_PlainWriteAtomic(benchmark::State& state) {
  Document();
  const std::string bytes(FileSize(), 'x');
  const std::string path = Folder() + "/plain-atomic.bin";
  for (auto _ : state) platform::WriteFileAtomic(path, bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_PlainWriteAtomic)->Unit(benchmark::kMillisecond);

void BM_PlainRead(benchmark::State& state) {
  Document();
  std::string bytes;
  for (auto _ : state) {
    platform::ReadWholeFile(ProjectPath(), bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileSize()));
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

// One undo step of the large project after a small edit; the ring's memory after ten of them,
// beside the model's own size.
void BM_UndoStep(benchmark::State& state) {
  auto& doc = Document();
  doc.Open(ProjectPath());
  int edit = 0;
  for (auto _ : state) {
    auto& route = *theApp.m_sewers[static_cast<std::size_t>(edit % kSewers)].route;
    route[static_cast<std::size_t>(edit % kRoutePoints)].terrain += 0.001;
    ++edit;
    doc.SaveUndoStep();
  }
  for (int i = 0; i < 10; ++i) {
    (*theApp.m_sewers[static_cast<std::size_t>(i)].route)[0].terrain += 0.001;
    doc.SaveUndoStep();
  }
  const double modelBytes = static_cast<double>(kSewers) *
                            (kRoutePoints * sizeof(SKLADBA_TRASA) + kPoints * sizeof(SKLADBA_SACHTA) + sizeof(SKLADBA_STOKY_SCHEMA));
  state.counters["model_MB"] = modelBytes / 1e6;
  state.counters["ring_MB"] = static_cast<double>(doc.UndoRingBytes()) / 1e6;
  state.counters["ring_per_model"] = static_cast<double>(doc.UndoRingBytes()) / modelBytes;
}
BENCHMARK(BM_UndoStep)->Unit(benchmark::kMillisecond);

// An undo of the large project: the whole model copied back.
void BM_Undo(benchmark::State& state) {
  auto& doc = Document();
  doc.Open(ProjectPath());
  for (auto _ : state) {
    state.PauseTiming();
    (*theApp.m_sewers[0].route)[0].terrain += 0.001;
    doc.SaveUndoStep();
    state.ResumeTiming();
    doc.OnButtonZpet();
  }
}
BENCHMARK(BM_Undo)->Unit(benchmark::kMillisecond);

}  // namespace
