// Frames of the profile window while it scrolls: the long sewer (3 km, bench/profile_long_sewer.h)
// drawn as a repaint draws it, through the Qt screen device into a 1600 x 900 image, at zoom 1, 2,
// 4 and 12 and three scroll positions each (the start, the middle and the end of the sewer, the
// window centred on the terrain line there). Every frame twice: with every element family and
// with the sewer alone. The run ends with a table of both times of every frame and their ratio
// (the medians of the repetitions), and the slowest frame and the largest ratio. Unless asked
// otherwise, every frame is measured five times a tenth of a second, the measurements of all
// frames in a random order, so that both frames of a ratio are measured over the same stretch of
// time on a shared machine (one after the other, the load between them moved single ratios by
// half).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/median_reporter.h"
#include "bench/profile_long_sewer.h"
#include "profile/HeadlessViewHost.h"
#include "profile/ProfileView.h"
#include "profile/gui/ProfileViewWidget.h"
#include "profile/gui/QtScreenDevice.h"

namespace {

constexpr int kWidth = 1600, kHeight = 900;
constexpr int kZooms[] = {1, 2, 4, 12};
const char* const kPlaces[] = {"start", "middle", "end"};

// The scroll position that shows the place (0 start, 1 middle, 2 end) of the sewer at the view's
// zoom: the window's centre on the terrain line there, within the sheet.
void ScrollPosition(CZelvarView& view, const HeadlessViewHost& host, int place, int& x, int& y) {
  const auto& terrain = view.m_terrainLine;
  const std::size_t i = terrain.empty() ? 0 : (terrain.size() - 1) * static_cast<std::size_t>(place) / 2;
  const double paperX = terrain.empty() ? 0.0 : terrain[i].x1, paperY = terrain.empty() ? 0.0 : terrain[i].y1;
  const double scale = view.m_entity.m_scale;
  const double deviceX = paperX * scale, deviceY = view.m_entity.m_clientHeightD * theApp.m_zoom - paperY * scale;
  x = std::clamp(static_cast<int>(deviceX) - kWidth / 2, 0, std::max(0, host.width - kWidth));
  y = std::clamp(static_cast<int>(deviceY) - kHeight / 2, 0, std::max(0, host.height - kHeight));
}

// Arguments: the zoom, the place, every family (1) or the sewer alone (0).
void Frame(benchmark::State& state) {
  BuildLongSewer(state.range(2) != 0);
  HeadlessViewHost host(kWidth, kHeight);
  CZelvarView view;
  view.SetHost(&host);
  view.RebuildProfile(-1);
  view.OnZoom(static_cast<double>(state.range(0)));
  ScrollPosition(view, host, static_cast<int>(state.range(1)), host.scrollX, host.scrollY);
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  QtFontCache fonts;  // kept between frames, as the window keeps it
  for (auto _ : state) {
    image.fill(ProfileViewWidget::Background());
    QPainter painter(&image);
    painter.translate(-host.scrollX, -host.scrollY);
    QtScreenDevice device(painter, &fonts);
    view.OnDraw(&device);
  }
  state.counters["x"] = host.scrollX;
  state.counters["y"] = host.scrollY;
  theApp.m_zoom = 1.0;
}
BENCHMARK(Frame)
    ->ArgsProduct({{1, 2, 4, 12}, {0, 1, 2}, {0, 1}})
    ->ArgNames({"zoom", "at", "families"})
    ->Unit(benchmark::kMillisecond);

std::string FrameName(int families, int zoom, int place) {
  return "Frame/zoom:" + std::to_string(zoom) + "/at:" + std::to_string(place) + "/families:" + std::to_string(families);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // The defaults go first: the caller's own options come after them and win.
  std::vector<char*> args(argv, argv + argc);
  char repetitions[] = "--benchmark_repetitions=5", interleaving[] = "--benchmark_enable_random_interleaving=true",
       minTime[] = "--benchmark_min_time=0.1";
  args.insert(args.begin() + std::min(argc, 1), {repetitions, interleaving, minTime});
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double slowest = 0.0, largest = 0.0;
  std::printf("\n%-6s %-7s %16s %14s %7s\n", "zoom", "place", "every family ms", "sewer alone ms", "ratio");
  for (int zoom : kZooms)
    for (int place = 0; place < 3; ++place) {
      const double every = reporter.Time(FrameName(1, zoom, place)), alone = reporter.Time(FrameName(0, zoom, place));
      if (every <= 0.0 || alone <= 0.0) continue;
      slowest = std::max(slowest, every);
      largest = std::max(largest, every / alone);
      std::printf("%-6d %-7s %16.2f %14.2f %7.2f\n", zoom, kPlaces[place], every * 1e3, alone * 1e3, every / alone);
    }
  if (slowest > 0.0)
    std::printf("slowest frame with every family: %.2f ms; largest ratio to the sewer alone: %.2f\n", slowest * 1e3, largest);
  benchmark::Shutdown();
  return 0;
}
