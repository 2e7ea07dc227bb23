// The parallel-run import from a project file of the sibling water-main program (".lum5") on any
// bytes: a file that reads gives at most the points of one station more than a run holds, every
// pipeline can be chosen, and its points placed give at most 100 rows.
#include "FuzzSupport.h"
#include "panels/annotations/ParallelRunImport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InstallQuietHost();
  std::vector<WaterMainPipeline> pipelines;
  std::string error;
  if (!ParseWaterMainProject(fuzz::Bytes(data, size), pipelines, error)) return 0;
  fuzz::Folder folder;
  const std::string path = folder / "rad.LUM5";
  fuzz::WriteFile(path, fuzz::Bytes(data, size));
  for (std::size_t chosen = 0; chosen < pipelines.size() && chosen < 4; ++chosen) {
    std::vector<ParallelRunImportPoint> points;
    const auto choose = [&](const std::vector<std::string>& names) {
      if (names.size() != pipelines.size()) fuzz::Broken("every pipeline is offered");
      return static_cast<int>(chosen);
    };
    if (!ReadParallelRunFile(path, choose, points)) continue;
    // The route point that passes the limit gives its two points still.
    if (points.size() > static_cast<std::size_t>(SKLADBA_SOUBEH::kMaxVertices) + 2)
      fuzz::Broken("a source gives at most the points of one station more than a run holds");
    const double targetEnd = 50.0;
    for (const bool mirror : {false, true}) {
      const auto rows = PlaceImportedPoints(points, {points.front().station, 0.0, 10.0, mirror}, &targetEnd);
      if (rows.size() > static_cast<std::size_t>(SKLADBA_SOUBEH::kMaxVertices)) fuzz::Broken("at most 100 rows");
    }
  }
  return 0;
}
