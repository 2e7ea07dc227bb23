// The DWG writer against plain buffered writes of the same number of bytes: a drawing of
// 100,000 entities, and a drawing of 999 blocks (each written once from its place in the
// scratch file); and the whole drawing (the calls, the scratch file, the written drawing) of
// 100,000 lines with 25,000 texts and of 1,000,000 lines against a plain write of the scratch
// file's bytes and the drawing's bytes, the two timed in turn in every iteration, with the ratio
// of their medians and the process's peak memory.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/plain_io.h"
#include "dwg/DwgApi.h"

namespace fs = std::filesystem;

namespace {

void Quiet(const char*, const char*) {}

// A drawing folder with the template files of the program folder (build/bin beside bench-bin).
const std::string& Folder() {
  static const std::string folder = [] {
    std::string pattern = (fs::temp_directory_path() / "dwg-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    bench::RemoveAtExit(pattern);
    const char* env = std::getenv("ZELVAR_PROGRAM_DIR");
    const fs::path program = env && *env ? fs::path(env) : fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin";
    for (const char* name : {"KOTYSTYL.INI", "HLAVICKA.INI", "TEXTSTYL.INI", "LINETYPE.INI", "VYREZY.INI"})
      fs::copy_file(program / name, fs::path(pattern) / name, fs::copy_options::overwrite_existing);
    DwgSetWarningHandler(&Quiet);
    return pattern;
  }();
  return folder;
}

double X[80], Y[80], Z[80];

// 100,000 entities of the kinds a profile is made of: lines, polylines, texts, circles, solids.
void Draw100k() {
  for (int i = 0; i < 50; ++i) Hladina(("VRSTVA" + std::to_string(i)).c_str(), 64, 1 + i % 7, i % 9);
  TextovyStyl("PISMO", "romans.shx");
  const double w = 0.25;
  for (int i = 0; i < 20000; ++i) {
    const std::string layer = "VRSTVA" + std::to_string(i % 50);
    X[0] = i * 0.1, Y[0] = 100 + i % 17, X[1] = X[0] + 5, Y[1] = Y[0] + 2;
    Usecka(layer.c_str(), 2);
    X[2] = X[1] + 1, Y[2] = Y[1] - 1;
    KrivkaOrtho(layer.c_str(), &w, 3);
    X[1] = 2.5, Y[1] = 0, X[2] = 0.8;
    TextSf(layer.c_str(), "Šachta Š1", "PISMO");
    X[1] = 1.5;
    Kruznice(layer.c_str());
    X[1] = X[0] + 1, Y[1] = Y[0], X[2] = X[0], Y[2] = Y[0] + 1, X[3] = X[0] + 1, Y[3] = Y[0] + 1;
    Deska(layer.c_str(), 4);
  }
}

// 999 blocks of ten lines each and an insert of every one.
void Draw999Blocks() {
  for (int b = 0; b < 999; ++b) {
    X[0] = Y[0] = 0;
    ZacatekBloku(("B" + std::to_string(b)).c_str());
    for (int i = 0; i < 10; ++i) {
      X[0] = i, Y[0] = 0, X[1] = i, Y[1] = 1;
      Usecka("0", 2);
    }
    KonecBloku();
  }
  for (int b = 0; b < 999; ++b) {
    X[0] = b, Y[0] = b, X[1] = Y[1] = 1, X[2] = 0;
    Blok("0", ("B" + std::to_string(b)).c_str());
  }
}

std::uintmax_t WriteDrawing(void (*draw)(), benchmark::State& state) {
  const std::string scratch = Folder() + "/trx_5.crt";
  const std::string out = Folder() + "/bench.dwg";
  if (Hlavicka(scratch.c_str(), X, Y, Z) != 1) state.SkipWithError("Hlavicka failed");
  draw();
  char target[520];
  std::snprintf(target, sizeof target, "%s", out.c_str());
  if (ZavriCRT(target) != 1) state.SkipWithError("ZavriCRT failed");
  return fs::file_size(out);
}

void PlainWrite(std::uintmax_t bytes, const char* name = "/plain.bin") { bench::PlainWrite(Folder() + name, bytes); }

void BM_Drawing100kEntities(benchmark::State& state) {
  std::uintmax_t size = 0;
  for (auto _ : state) size = WriteDrawing(&Draw100k, state);
  state.counters["bytes"] = static_cast<double>(size);
  state.SetBytesProcessed(static_cast<int64_t>(size) * state.iterations());
}

void BM_PlainWriteOf100kEntityDrawing(benchmark::State& state) {
  // As many bytes as the drawing the writer makes.
  static const std::uintmax_t drawingSize = [&] { return WriteDrawing(&Draw100k, state); }();
  for (auto _ : state) PlainWrite(drawingSize);
  state.counters["bytes"] = static_cast<double>(drawingSize);
  state.SetBytesProcessed(static_cast<int64_t>(drawingSize) * state.iterations());
}

void BM_Drawing999Blocks(benchmark::State& state) {
  std::uintmax_t size = 0;
  for (auto _ : state) size = WriteDrawing(&Draw999Blocks, state);
  state.counters["bytes"] = static_cast<double>(size);
  state.SetBytesProcessed(static_cast<int64_t>(size) * state.iterations());
}

void BM_PlainWriteOf999BlockDrawing(benchmark::State& state) {
  static const std::uintmax_t drawingSize = [&] { return WriteDrawing(&Draw999Blocks, state); }();
  for (auto _ : state) PlainWrite(drawingSize);
  state.counters["bytes"] = static_cast<double>(drawingSize);
  state.SetBytesProcessed(static_cast<int64_t>(drawingSize) * state.iterations());
}

// Lines on 20 layers, with a text after every lines/texts-th line.
void DrawLinesAndTexts(int lines, int texts) {
  for (int i = 0; i < 20; ++i) Hladina(("VRSTVA" + std::to_string(i)).c_str(), 64, 1 + i % 7, i % 9);
  TextovyStyl("PISMO", "romans.shx");
  const int every = texts > 0 ? lines / texts : 0;
  std::string layer;
  for (int i = 0; i < lines; ++i) {
    layer = "VRSTVA" + std::to_string(i % 20);
    X[0] = (i % 5000) * 0.2, Y[0] = 100 + (i / 5000) * 1.5, X[1] = X[0] + 0.75, Y[1] = Y[0] + 0.25;
    Usecka(layer.c_str(), 2);
    if (every > 0 && i % every == 0) {
      X[1] = 2.5, Y[1] = 0, X[2] = 0.8;
      TextSf(layer.c_str(), ("Š" + std::to_string(i)).c_str(), "PISMO");
    }
  }
}

double PeakMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

template <int Lines, int Texts>
void DrawLinesTexts() {
  DrawLinesAndTexts(Lines, Texts);
}

// The whole drawing against the plain writes of its two files, in turn.
void WriterAgainstPlainWrites(benchmark::State& state, void (*draw)()) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> writer, plain;
  std::uintmax_t scratchBytes = 0, drawingBytes = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    drawingBytes = WriteDrawing(draw, state);
    const auto t1 = Clock::now();
    scratchBytes = fs::file_size(Folder() + "/trx_5.crt");
    PlainWrite(scratchBytes, "/plain-scratch.bin");
    PlainWrite(drawingBytes);
    const auto t2 = Clock::now();
    writer.push_back(std::chrono::duration<double>(t1 - t0).count());
    plain.push_back(std::chrono::duration<double>(t2 - t1).count());
    state.SetIterationTime(writer.back());
  }
  state.counters["scratch_MB"] = static_cast<double>(scratchBytes) / 1e6;
  state.counters["drawing_MB"] = static_cast<double>(drawingBytes) / 1e6;
  state.counters["plain_ms"] = bench::Median(plain) * 1e3;
  state.counters["ratio"] = bench::Median(writer) / bench::Median(plain);
  state.counters["peak_MB"] = PeakMegabytes();
}

void BM_Drawing100kLines25kTexts(benchmark::State& state) {
  WriterAgainstPlainWrites(state, &DrawLinesTexts<100000, 25000>);
}

void BM_Drawing1MLines(benchmark::State& state) { WriterAgainstPlainWrites(state, &DrawLinesTexts<1000000, 0>); }

}  // namespace

BENCHMARK(BM_Drawing100kLines25kTexts)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Drawing1MLines)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Drawing100kEntities)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWriteOf100kEntityDrawing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Drawing999Blocks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWriteOf999BlockDrawing)->Unit(benchmark::kMillisecond);
