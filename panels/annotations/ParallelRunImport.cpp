#include "panels/annotations/ParallelRunImport.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "app/ProjectFile.h"
#include "app/Records.h"
#include "exchange/InterchangeFormat.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"

namespace {

// The step between the two levels of one station.
constexpr double kSecondLevelStep = 0.001;

// The points of one source station; false when it has no level.
bool AddLevels(std::vector<ParallelRunImportPoint>& points, double station, double first, double second, int32_t dn,
               double y, double x, double z) {
  const std::size_t before = points.size();
  if (first > 0.0) points.push_back({station, first, dn, y, x, z});
  if (second > 0.0 && second != first) points.push_back({station + kSecondLevelStep, second, dn, y, x, z});
  return points.size() > before;
}

// After each source station: true (after the message) once the points are more than a run holds.
bool TooManyPoints(const std::vector<ParallelRunImportPoint>& points) {
  if (points.size() <= static_cast<std::size_t>(SKLADBA_SOUBEH::kMaxVertices)) return false;
  platform::AfxMessageBox(
      platform::StrFormat("Maximální počet výškových lomů souběhu je %d", SKLADBA_SOUBEH::kMaxVertices));
  return true;
}

// The water-main program's pipeline record (3184 bytes): only its name is read.
struct WaterMainPipelineRecord {
  uint8_t head[2474];
  char16_t name[160];
  uint8_t tail[390];
};
static_assert(sizeof(WaterMainPipelineRecord) == 3184);
static_assert(offsetof(WaterMainPipelineRecord, name) == 2474);

// The record sizes of the lists a water-main project holds before its pipelines' own lists: nodes,
// two lists of connections, the parameters of draw-offs, pumps, sources and branches.
constexpr std::size_t kNetworkLists[] = {184, 32, 32, 872, 832, 768, 1256};
// The record sizes of a pipeline's lists after its route points: three lists of cadastral entries,
// crossings, objects, fittings, sleeves, parallel runs, dimensions, labels, three lists of
// integers, reinstatement, three reserve lists and the three lists of integers once more.
constexpr std::size_t kPipelineLists[] = {744, 744, 744, 800, 752, 800, 760, 11920, 752, 792,
                                          4,   4,   4,   792, 744, 744, 744, 4,     4,   4};
// The two raw blocks that end a pipeline: its drawing parameters and its heading.
constexpr std::size_t kPipelineBlocks = 552 + 1392;

// Steps over `size` bytes; false when the archive holds fewer.
bool Skip(CArchive& ar, std::size_t size) {
  if (size > ar.Remaining()) {
    ar.SetFailed();
    return false;
  }
  std::string skipped(size, '\0');
  return size == 0 || ar.Read(skipped.data(), size);
}

// Steps over a list of records of `size` bytes: its count, checked against what the file still
// holds, and the records.
bool SkipList(CArchive& ar, std::size_t size) {
  uint64_t count = 0;
  if (!ar.ReadCount(count)) return false;
  if (count > ar.Remaining() / size) {
    ar.SetFailed();
    return false;
  }
  return Skip(ar, static_cast<std::size_t>(count) * size);
}

// A point of its own at `station` between the two source points around it, unless one lies
// exactly there.
void InsertCut(std::vector<ParallelRunImportPoint>& points, double station) {
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const ParallelRunImportPoint& a = points[i];
    const ParallelRunImportPoint& b = points[i + 1];
    if (a.station == station || b.station == station) return;
    if (a.station < station && station < b.station) {
      ParallelRunImportPoint cut = a;
      cut.station = station;
      cut.level = a.level + (b.level - a.level) * (station - a.station) / (b.station - a.station);
      points.insert(points.begin() + static_cast<std::ptrdiff_t>(i) + 1, cut);
      return;
    }
  }
}

}  // namespace

bool ReadParallelRunSource(const std::string& path, std::vector<ParallelRunImportPoint>& points) {
  points.clear();
  InterchangeKind kind;
  if (!InterchangeKindOfFile(path, kind)) return false;
  const bool waterMain = kind == InterchangeKind::WaterMain;
  InterchangeContent file;
  if (!LoadInterchangeFile(path, kind, file, waterMain ? kSectionRoute : kSectionPoints)) return false;
  // Stations without a level are counted as left out (however many points the others give).
  bool leftOut = false;
  if (waterMain) {
    for (const SKLADBA_TRASA_LUM5& p : file.mainPoints)
      leftOut |= !AddLevels(points, p.station, p.pipeLevel1, p.pipeLevel2, p.dn, p.y, p.x, p.z);
  } else {
    for (const SKLADBA_SACHTA& o : *file.lists.points)
      leftOut |= !AddLevels(points, o.station, o.outflowLevel, o.inflowLevel, o.dn, o.y, o.x, o.z);
  }
  if (points.empty())
    platform::AfxMessageBox("Tento importní soubor neobsahuje ani jedno staničení se zadanou niveletou potrubí.\n"
                            "Pro import na souběh použijte export QEX z hotového podélného profilu.");
  else if (leftOut)
    platform::AfxMessageBox("Při importu byla vynechána staničení, která nemají zadanou niveletu potrubí.");
  return true;
}

bool PipeLevelAtStation(const CArray<SKLADBA_SACHTA>& points, double station, double& level) {
  auto counts = [](const SKLADBA_SACHTA& p) {
    return (p.kind == KIND_MANHOLE || p.kind == KIND_TANK) && p.station != kNoStation;
  };
  // The point at the station, else the next one after it with a level.
  std::size_t next = points.size();
  for (std::size_t i = 0; i < points.size(); ++i) {
    const SKLADBA_SACHTA& p = points[i];
    if (!counts(p) || p.outflowLevel <= 0.0) continue;
    if (std::fabs(p.station - station) < 0.0001) {
      level = p.outflowLevel;
      return true;
    }
    if (p.station > station) {
      next = i;
      break;
    }
  }
  if (next == points.size()) return false;
  // Backwards from there: the end of the reach before the station (a tank ends at its far side).
  for (std::size_t i = next + 1; i-- > 0;) {
    const SKLADBA_SACHTA& p = points[i];
    if (!counts(p)) continue;
    const bool tank = p.kind == KIND_TANK;
    const double at = tank ? p.station + p.tankE + p.tankF + p.tankG : p.station;
    const double l = tank || p.inflowLevel > 0.0 ? p.inflowLevel : p.outflowLevel;
    if (l <= 0.0) continue;
    if (std::fabs(at - station) < 0.001) {
      level = l;
      return true;
    }
    if (at < station) {
      const SKLADBA_SACHTA& n = points[next];
      level = l + (n.outflowLevel - l) * (station - at) / (n.station - at);
      return true;
    }
  }
  return false;
}

bool ReadParallelRunProject(const std::string& path, const SourceSewerChoice& choose,
                            std::vector<ParallelRunImportPoint>& points) {
  points.clear();
  std::string bytes;
  if (!platform::ReadWholeFile(path, bytes)) {
    platform::AfxMessageBox(platform::StrFormat("Nemohu číst z %s", path.c_str()));
    return false;
  }
  CArchive ar(std::move(bytes), path);
  ProjectContents project;
  if (const ProjectError error = ReadProjectFile(ar, project); error != ProjectError::None) {
    platform::AfxMessageBox(ProjectErrorMessage(error));
    return false;
  }
  int chosen = 0;
  if (project.sewers.size() > 1) {
    std::vector<std::string> names;
    for (const SKLADBA_STOKY_SCHEMA& s : project.sewers) names.push_back(platform::FixedTextUtf8(s.name));
    chosen = choose ? choose(names) : -1;
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= project.sewers.size()) return false;
  }
  const SKLADBA_STOKY_SCHEMA& sewer = project.sewers[static_cast<std::size_t>(chosen)];
  for (const SKLADBA_SACHTA& p : *sewer.points) {
    if (p.station != kNoStation) continue;
    platform::AfxMessageBox(platform::StrFormat(
        "Stoka %s, kterou připojujete, nemá na šachtě %s zadané staničení.\nPříkaz nelze dokončit",
        platform::FixedTextUtf8(sewer.name).c_str(), platform::FixedTextUtf8(p.name).c_str()));
    return false;
  }
  for (const SKLADBA_SACHTA& p : *sewer.points) {
    double level = 0.0;
    if (!PipeLevelAtStation(*sewer.points, p.station, level)) continue;
    AddLevels(points, p.station, level, p.inflowLevel, p.dn, p.y, p.x, p.z);
    if (TooManyPoints(points)) break;
  }
  return true;
}

bool ParseWaterMainProject(std::string_view bytes, std::vector<WaterMainPipeline>& pipelines, std::string& error) {
  CArchive ar{std::string(bytes), {}};
  auto damaged = [&](const char* where) {
    error = platform::StrFormat("data končí dříve, než udávají jeho záznamy (%s)", where);
    return false;
  };
  int32_t version = 0;
  if (!ar.ReadInt32(version)) return damaged("číslo verze");
  std::vector<WaterMainPipelineRecord> records;
  if (!ReadList(ar, records)) return damaged("seznam řadů");
  for (const std::size_t size : kNetworkLists)
    if (!SkipList(ar, size)) return damaged("seznamy sítě");
  std::vector<WaterMainPipeline> read(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    read[i].name = platform::FixedTextUtf8(records[i].name);
    if (!ReadList(ar, read[i].route)) return damaged("body trasy řadu");
    for (const std::size_t size : kPipelineLists)
      if (!SkipList(ar, size)) return damaged("seznamy řadu");
    if (!Skip(ar, kPipelineBlocks)) return damaged("parametry řadu");
  }
  pipelines.swap(read);
  return true;
}

bool ReadParallelRunWaterMainProject(const std::string& path, const SourceSewerChoice& choose,
                                     std::vector<ParallelRunImportPoint>& points) {
  points.clear();
  std::string bytes, error;
  if (!platform::ReadWholeFile(path, bytes)) {
    platform::AfxMessageBox(platform::StrFormat("Nemohu číst z %s", path.c_str()));
    return false;
  }
  std::vector<WaterMainPipeline> pipelines;
  if (!ParseWaterMainProject(bytes, pipelines, error)) {
    platform::AfxMessageBox(platform::StrFormat("Soubor %s je poškozený nebo neúplný, nic z něj nebylo načteno:\n%s.",
                                                path.c_str(), error.c_str()));
    return false;
  }
  if (pipelines.empty()) {
    platform::AfxMessageBox(platform::StrFormat("Soubor %s neobsahuje žádný řad.", path.c_str()));
    return false;
  }
  int chosen = 0;
  if (pipelines.size() > 1) {
    std::vector<std::string> names;
    for (const WaterMainPipeline& p : pipelines) names.push_back(p.name);
    chosen = choose ? choose(names) : -1;
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= pipelines.size()) return false;
  }
  // A second level counts only where it differs by more than a centimetre.
  constexpr double kSecondLevelDifference = 0.01;
  for (const SKLADBA_TRASA_LUM5& p : pipelines[static_cast<std::size_t>(chosen)].route) {
    const bool second = std::fabs(p.pipeLevel2 - p.pipeLevel1) > kSecondLevelDifference;
    AddLevels(points, p.station, p.pipeLevel1, second ? p.pipeLevel2 : 0.0, p.dn, p.y, p.x, p.z);
    if (TooManyPoints(points)) break;
  }
  return true;
}

bool ReadParallelRunFile(const std::string& path, const SourceSewerChoice& choose,
                         std::vector<ParallelRunImportPoint>& points) {
  points.clear();
  if (HasExtension(path, "qex5lum") || HasExtension(path, "qex5zvr"))
    return ReadParallelRunSource(path, points) && !points.empty();
  bool read = false;
  if (HasExtension(path, "zvr5")) read = ReadParallelRunProject(path, choose, points);
  else if (HasExtension(path, "lum5")) read = ReadParallelRunWaterMainProject(path, choose, points);
  else
    platform::AfxMessageBox(platform::StrFormat(
        "Soubor %s nemá příponu .lum5, .zvr5, .qex5lum ani .qex5zvr, nevím, jak ho číst.", path.c_str()));
  if (read && points.empty())
    platform::AfxMessageBox("Zvolené potrubí nemá ani jedno staničení se zadanou niveletou, souběh z něj nelze převzít.");
  return read && !points.empty();
}

std::vector<ParallelRunRow> PlaceImportedPoints(std::vector<ParallelRunImportPoint> points,
                                                const ParallelRunImportRange& range, const double* targetEnd) {
  std::vector<ParallelRunRow> rows;
  if (points.empty()) return rows;
  const double a = range.sourceStart, b = range.sourceEnd;
  InsertCut(points, a);
  if (b != 0.0) InsertCut(points, b);
  std::erase_if(points, [&](const ParallelRunImportPoint& p) { return p.station < a || (b != 0.0 && p.station > b); });
  if (points.empty()) return rows;
  if (range.mirror) {
    const double first = points.front().station, last = points.back().station;
    for (ParallelRunImportPoint& p : points) p.station = last - p.station + first;
    std::reverse(points.begin(), points.end());
  }
  const double shift = range.target - points.front().station;
  for (ParallelRunImportPoint& p : points) p.station += shift;
  if (b == 0.0 && targetEnd)
    std::erase_if(points, [&](const ParallelRunImportPoint& p) { return p.station > *targetEnd; });
  for (const ParallelRunImportPoint& p : points) {
    rows.push_back({p.station, p.level, p.dn, 0});
    if (rows.size() == static_cast<std::size_t>(SKLADBA_SOUBEH::kMaxVertices)) {
      platform::AfxMessageBox(platform::StrFormat("Maximální počet řádků souběhu je %d", SKLADBA_SOUBEH::kMaxVertices));
      break;
    }
  }
  return rows;
}
