// The profile of a long sewer (3 km, 1,000 route points, 100 manholes, 200 house connections):
// its rebuild, and its drawing into the recorder of library calls and into an offscreen image
// through the Qt painter. Argument 0: the sewer alone; 1: with every element family.
#include <benchmark/benchmark.h>

#include "bench/profile_long_sewer.h"
#include "profile/DwgRecorder.h"
#include "profile/HeadlessViewHost.h"
#include "profile/ProfileView.h"

#ifdef ZELVAR_BENCH_GUI
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "profile/gui/QtScreenDevice.h"
#endif

namespace {


void BM_RebuildLongSewer(benchmark::State& state) {
  BuildLongSewer(state.range(0) != 0);
  HeadlessViewHost host(1600, 900);
  CZelvarView view;
  view.SetHost(&host);
  for (auto _ : state) {
    view.RebuildProfile(-1);
    benchmark::DoNotOptimize(view.m_levelTexts.data());
  }
  state.counters["columns"] = static_cast<double>(view.m_levelTexts.size());
  state.counters["labels"] = static_cast<double>(view.m_stationLabels.size());
  std::size_t hatch = 0;
  for (const auto& z : view.m_reinstatement) hatch += z.hatchLines.size();
  state.counters["objects"] = static_cast<double>(view.m_objects.size());
  state.counters["hatch_lines"] = static_cast<double>(hatch);
}
BENCHMARK(BM_RebuildLongSewer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DrawLongSewerToRecorder(benchmark::State& state) {
  BuildLongSewer(state.range(0) != 0);
  HeadlessViewHost host(1600, 900);
  CZelvarView view;
  view.SetHost(&host);
  view.RebuildProfile(-1);
  DwgRecorder recorder;
  for (auto _ : state) {
    recorder.Clear();
    view.DrawProfile(nullptr, true, true, true, true);
    benchmark::DoNotOptimize(recorder.calls().data());
  }
  state.counters["calls"] = static_cast<double>(recorder.calls().size());
}
BENCHMARK(BM_DrawLongSewerToRecorder)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

#ifdef ZELVAR_BENCH_GUI
void BM_DrawLongSewerToImage(benchmark::State& state) {
  BuildLongSewer(state.range(0) != 0);
  HeadlessViewHost host(1600, 900);
  CZelvarView view;
  view.SetHost(&host);
  view.RebuildProfile(-1);
  // The whole sheet of 3 km at 1:200 (15 m of paper at 3 px/mm is too wide for one image):
  // the window's visible part, as a repaint draws it, at the start of the profile.
  QImage image(1600, 900, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    QtScreenDevice device(painter);
    view.DrawProfile(&device, true, true, true, true);
  }
  state.counters["sheet_px"] = static_cast<double>(host.width);
}
BENCHMARK(BM_DrawLongSewerToImage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef ZELVAR_BENCH_GUI
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
#endif
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
