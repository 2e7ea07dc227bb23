// Frames of the scheme window: a network as drawn (as in bench_scheme_layout) of 500 and 2,000
// sewers with 20 objects each, laid out, drawn as a repaint draws it through the Qt device into a
// 1600 x 900 image with the window in the middle of the sheet; each also drawn with nothing left
// out (every sewer through the painter, as before the window kept to what it shows). The run ends
// with the times, the ratio of the window to the whole drawing and of 2,000 to 500 sewers.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <string>

#include "app/ZelvarApp.h"
#include "bench/median_reporter.h"
#include "scheme/SchemaView.h"
#include "scheme/gui/QtSchemeDevice.h"
#include "support/ModelFixtures.h"
#include "support/SchemeDevices.h"

namespace {

constexpr int kWidth = 1600, kHeight = 900;

// Arguments: the sewers, the window (1) or everything (0).
void Frame(benchmark::State& state) {
  fixtures::NetworkShape shape;
  shape.sewers = static_cast<int>(state.range(0));
  shape.minObjects = shape.maxObjects = 20;
  shape.straightShare = 0.1;
  shape.spread = 0.25;
  shape.seed = 2024;
  fixtures::ModelScope scope(fixtures::GeneratedNetwork(shape));
  theApp.m_programParams.m_schemeHorizontal = 0;
  theApp.LayoutScheme();
  int right = 0, bottom = 0;
  for (const auto& sewer : theApp.m_sewers) {
    right = std::max(right, sewer.schemeBox[2]);
    bottom = std::max(bottom, sewer.schemeBox[3]);
  }
  const int x = std::max(0, right / 2 - kWidth / 2), y = std::max(0, bottom / 2 - kHeight / 2);
  CSchemaView view;
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-x, -y);
    QtSchemeDevice device(painter);
    UnboundedSchemeDevice everything(device);
    view.DrawScheme(state.range(1) ? static_cast<SchemeDevice*>(&device) : &everything);
  }
  state.counters["sheet_w"] = right;
  state.counters["sheet_h"] = bottom;
}
BENCHMARK(Frame)->ArgsProduct({{500, 2000}, {1, 0}})->ArgNames({"sewers", "window"})->Unit(benchmark::kMillisecond);

std::string FrameName(int sewers, int window) {
  return "Frame/sewers:" + std::to_string(sewers) + "/window:" + std::to_string(window);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n%-7s %10s %14s %7s\n", "sewers", "window ms", "everything ms", "ratio");
  for (int sewers : {500, 2000}) {
    const double window = reporter.Time(FrameName(sewers, 1)), everything = reporter.Time(FrameName(sewers, 0));
    if (window > 0.0 && everything > 0.0)
      std::printf("%-7d %10.3f %14.3f %7.3f\n", sewers, window * 1e3, everything * 1e3, window / everything);
  }
  const double small = reporter.Time(FrameName(500, 1)), large = reporter.Time(FrameName(2000, 1));
  if (small > 0.0 && large > 0.0) std::printf("window of 2000 sewers / window of 500 sewers: %.2f\n", large / small);
  benchmark::Shutdown();
  return 0;
}
