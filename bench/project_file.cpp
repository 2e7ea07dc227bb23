// Opening and saving a large project (500 sewers, each with 200 route points and 50 points)
// against plain reading and writing of the same bytes, and the memory of the undo ring after ten
// edits of it. Each operation is timed in turn with its references in every iteration, on the
// same file with the same warm page cache, and each ratio is the ratio of the medians:
// - the save against an atomic write of as many bytes (write, fsync and rename);
// - the reading of the file and the whole opening (with the undo ring's copy of the model)
//   against two plain reads of the project file (open, its size, one read(2) of the whole file,
//   close): one into memory the read allocates for it (as any program that reads a file does),
//   `ratio_to_read_into_new_memory`, and one into a buffer kept between reads (memory already
//   touched, so without the page faults of new memory), `ratio_to_read_into_kept_buffer`.
// `peak_extra_per_file` is the most memory the operation took beyond what was in use before it,
// in sizes of the file (the heap, counted by this program's operator new).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/Archive.h"
#include "app/ProjectFile.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "large_project.h"
#include "plain_io.h"

// The heap in use and its peak since the last reset.
namespace heap {
std::atomic<std::size_t> inUse{0}, peak{0};
void Add(void* p) {
  if (!p) return;
  const std::size_t now = inUse.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
  std::size_t was = peak.load();
  while (now > was && !peak.compare_exchange_weak(was, now)) {
  }
}
void Remove(void* p) {
  if (p) inUse.fetch_sub(malloc_usable_size(p));
}
void ResetPeak() { peak = inUse.load(); }
}  // namespace heap

// GCC takes these for the library's own operator new and warns of the free below.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  heap::Add(p);
  return p;
}
void operator delete(void* p) noexcept {
  heap::Remove(p);
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  heap::Remove(p);
  std::free(p);
}

namespace {

using bench::kPoints;
using bench::kRoutePoints;
using bench::kSewers;

std::string Folder() {
  static const std::string folder = [] {
    const auto path = std::filesystem::temp_directory_path() / ("zelvar-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    bench::RemoveAtExit(path.string());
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

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

// A plain read of the whole project file into `buffer`, which it allocates when it holds less
// than the file: open, the file's size, read(2) until the end, close. The bytes read.
std::size_t PlainRead(std::unique_ptr<char[]>& buffer, std::size_t& capacity) {
  const int fd = ::open(ProjectPath().c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  struct stat st {};
  std::size_t done = 0;
  if (::fstat(fd, &st) == 0) {
    const auto size = static_cast<std::size_t>(st.st_size);
    if (capacity < size) {
      buffer.reset(new char[size]);
      capacity = size;
    }
    while (done < size) {
      const ssize_t n = ::read(fd, buffer.get() + done, size - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
  }
  ::close(fd);
  benchmark::DoNotOptimize(buffer.get());
  return done;
}

// A plain read into memory it allocates (and lets go afterwards, outside the timing).
double ReadIntoNewMemory() {
  std::unique_ptr<char[]> buffer;
  std::size_t capacity = 0;
  const auto t0 = Clock::now();
  PlainRead(buffer, capacity);
  return Seconds(t0, Clock::now());
}

// A plain read into a buffer kept between reads (touched by the reads before).
double ReadIntoKeptBuffer() {
  static std::unique_ptr<char[]> buffer;
  static std::size_t capacity = 0;
  if (capacity == 0) PlainRead(buffer, capacity);
  const auto t0 = Clock::now();
  PlainRead(buffer, capacity);
  return Seconds(t0, Clock::now());
}

// Times `operation` and its references in every iteration, in an order that turns by one each
// iteration (so that none always follows the operation's memory traffic): the operation's time
// is the iteration's; `after` runs untimed right after the operation (it lets go what the
// operation built). The counters give the ratios of the medians and the operation's peak heap
// beyond what was in use before it, in file sizes.
struct Reference {
  const char* name;
  double (*seconds)();
};
template <typename Operation, typename After = void (*)()>
void AgainstReferences(benchmark::State& state, Operation operation, std::vector<Reference> references,
                       After after = [] {}) {
  std::vector<double> op;
  std::vector<std::vector<double>> ref(references.size());
  double peak = 0;
  std::size_t turn = 0;
  for (auto _ : state) {
    const std::size_t steps = references.size() + 1;
    for (std::size_t k = 0; k < steps; ++k) {
      const std::size_t step = (turn + k) % steps;
      if (step < references.size()) {
        ref[step].push_back(references[step].seconds());
        continue;
      }
      const std::size_t before = heap::inUse.load();
      heap::ResetPeak();
      const auto t0 = Clock::now();
      if (!operation()) state.SkipWithError("the operation failed");
      op.push_back(Seconds(t0, Clock::now()));
      peak = std::max(peak, static_cast<double>(heap::peak.load() - before));
      after();
    }
    ++turn;
    state.SetIterationTime(op.back());
  }
  for (std::size_t i = 0; i < references.size(); ++i) {
    state.counters[std::string("ratio_to_") + references[i].name] = bench::Median(op) / bench::Median(ref[i]);
    state.counters[std::string(references[i].name) + "_ms"] = bench::Median(ref[i]) * 1e3;
  }
  state.counters["peak_extra_per_file"] = peak / static_cast<double>(FileSize());
  state.counters["file_MB"] = static_cast<double>(FileSize()) / 1e6;
}

const Reference kReadIntoNewMemory{"read_into_new_memory", ReadIntoNewMemory};
const Reference kReadIntoKeptBuffer{"read_into_kept_buffer", ReadIntoKeptBuffer};

void BM_SaveProject(benchmark::State& state) {
  auto& doc = Document();
  const std::string path = Folder() + "/saved.zvr5";
  const std::string bytes(FileSize(), 'x');
  const std::string plain = Folder() + "/plain-atomic.bin";
  const Reference atomicWrite{"atomic_write", [] {
    static const std::string bytes(FileSize(), 'x');
    const auto t0 = Clock::now();
    platform::WriteFileAtomic(Folder() + "/plain-atomic.bin", bytes);
    return Seconds(t0, Clock::now());
  }};
  AgainstReferences(state, [&] { return doc.Save(path); }, {atomicWrite});
}
BENCHMARK(BM_SaveProject)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// Reading and checking the file into a model of its own, as an open reads it (what opening adds
// to it is below): the model read before is let go only after the next one is read (outside the
// timing), so that each read, like each open, lands beside the previous model.
void BM_ReadProjectFile(benchmark::State& state) {
  Document();
  ProjectContents contents, previous;
  AgainstReferences(
      state,
      [&] {
        CArchive ar(CArchive::load, ProjectPath());
        return ar.OpenFile() && ReadProjectFile(ar, contents) == ProjectError::None;
      },
      {kReadIntoNewMemory, kReadIntoKeptBuffer}, [&] {
        previous = std::move(contents);
        contents = ProjectContents{};
      });
}
BENCHMARK(BM_ReadProjectFile)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// Opening: the file read and checked, the project replaced, the undo ring's first copy taken.
void BM_OpenProject(benchmark::State& state) {
  auto& doc = Document();
  AgainstReferences(state, [&] { return doc.Open(ProjectPath()); }, {kReadIntoNewMemory, kReadIntoKeptBuffer});
  state.counters["sewers"] = static_cast<double>(theApp.m_sewers.size());
}
BENCHMARK(BM_OpenProject)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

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
  std::unique_ptr<char[]> buffer;
  std::size_t capacity = 0;
  for (auto _ : state) PlainRead(buffer, capacity);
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
