#include "panels/annotations/ParallelRunImport.h"

#include <algorithm>
#include <cmath>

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
    if (points.size() > static_cast<std::size_t>(SKLADBA_SOUBEH::kMaxVertices)) {
      platform::AfxMessageBox(
          platform::StrFormat("Maximální počet výškových lomů souběhu je %d", SKLADBA_SOUBEH::kMaxVertices));
      break;
    }
  }
  return true;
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
