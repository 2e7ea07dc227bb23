// The import of a parallel run from the pipe of another line: the points where an interchange
// file's pipe has a level (a sewer's objects, a water main's points), and their placing as rows
// of a run: cut to the stretch asked for, mirrored on request, moved to the station where the run
// lies in the target sewer, at most 100 rows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/LevelInput.h"
#include "app/Model.h"

// One point of the source pipe: station in the source (after placing, in the target), pipe
// level, DN and the setting-out coordinates of the source point.
struct ParallelRunImportPoint {
  double station = 0.0;
  double level = 0.0;
  int32_t dn = 0;
  double y = 0.0, x = 0.0, z = 0.0;
};

// What the user asks of an import: the stretch of the source (end 0: none given), the target
// station of its start, and whether to mirror it.
struct ParallelRunImportRange {
  double sourceStart = 0.0;
  double sourceEnd = 0.0;
  double target = 0.0;
  bool mirror = false;
};

// One row of a run as the parallel-run dialog lists it.
struct ParallelRunRow {
  double station = 0.0;
  double level = 0.0;
  int32_t dn = 0;
  int32_t markPosition = 0;
};

// The pipe points of an interchange file (".qex5zvr" a sewer's objects, ".qex5lum" a water
// main's points, the extension in any case): one point per station with a level above 0, a
// second 1 mm further where the second level (a sewer's inflow) differs. False, after a message
// naming the file, when it cannot be read, is damaged or has another extension; the messages of
// a file without levels and of stations left out are shown here too.
bool ReadParallelRunSource(const std::string& path, std::vector<ParallelRunImportPoint>& points);

// Chooses one of several sewers of a source by their names (file order); -1: none chosen.
using SourceSewerChoice = std::function<int(const std::vector<std::string>& names)>;

// The pipe points of a sewer of another project file (".zvr5"): the sewer asked of `choose` when
// the file holds several; at every manhole and tank its pipe level (and 1 mm further a differing
// inflow level). False, after a message, when the file is refused, no sewer is chosen, or a point
// of the sewer has no station; at most 101 points ("Maximální počet výškových lomů souběhu je 100").
bool ReadParallelRunProject(const std::string& path, const SourceSewerChoice& choose,
                            std::vector<ParallelRunImportPoint>& points);

// A pipeline of a project file of the sibling water-main program (".lum5"): its name and its
// route points, the rest of the file stepped over.
struct WaterMainPipeline {
  std::string name;
  std::vector<SKLADBA_TRASA_LUM5> route;
};

// The pipelines of a water-main project file's bytes, each with its route points. False on a
// damaged file (a count beyond the bytes that follow, the file ending early), with `error` saying
// where; nothing is then read.
bool ParseWaterMainProject(std::string_view bytes, std::vector<WaterMainPipeline>& pipelines, std::string& error);

// The pipe points of a pipeline of a water-main project file (".lum5"): the pipeline asked of
// `choose` when the file holds several; at every route point its first pipe level and, 1 mm
// further, a second one that differs by more than 1 cm. False, after a message, when the file
// cannot be read, is damaged or no pipeline is chosen; at most 101 points ("Maximální počet
// výškových lomů souběhu je 100").
bool ReadParallelRunWaterMainProject(const std::string& path, const SourceSewerChoice& choose,
                                     std::vector<ParallelRunImportPoint>& points);

// The pipe points of any source the parallel-run import takes, by the extension of its file
// (".lum5", ".zvr5", ".qex5lum", ".qex5zvr", whatever their case). False, after a message, for
// another extension (naming the file), whenever the reader refused the file or nothing was chosen,
// and for a source that gives no point at all.
bool ReadParallelRunFile(const std::string& path, const SourceSewerChoice& choose,
                         std::vector<ParallelRunImportPoint>& points);

// The pipe level of a sewer at a station: a manhole's or tank's outflow level there, else the
// line between the nearest points with levels before and after it. False when there is none.
bool PipeLevelAtStation(const CArray<SKLADBA_SACHTA>& points, double station, double& level);

// The rows the points give: the stretch from the source start (a point of its own there unless a
// source point lies exactly on it) to the source end (likewise; without an end, up to the last
// point of the target sewer, `targetEnd`, when it has one), mirrored on request, its start moved
// to the target station. At most 100 rows: the 100th shows "Maximální počet řádků souběhu je 100".
std::vector<ParallelRunRow> PlaceImportedPoints(std::vector<ParallelRunImportPoint> points,
                                                const ParallelRunImportRange& range, const double* targetEnd);
