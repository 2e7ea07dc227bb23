// The project file (".zvr5"): read and checked whole; what opens saves to a file that opens to
// the same model, and the profile of every sewer can be rebuilt and drawn. A sewer of it merged
// into the first sewer of the file read again ("Sloučení 2 profilů vodorovně") gives a model that
// saves and opens too.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/Archive.h"
#include "app/ProjectFile.h"
#include "app/ZelvarApp.h"
#include "tools/SewerMerge.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InstallQuietHost();
  CArchive in(std::string(fuzz::Bytes(data, size)), "fuzz.zvr5");
  ProjectContents project;
  if (ReadProjectFile(in, project) != ProjectError::None) return 0;

  CArchive saved(CArchive::store);
  WriteProjectFile(saved, project.sewers, project.programParams);
  CArchive again(saved.Bytes(), "again.zvr5");
  ProjectContents reread;
  if (ReadProjectFile(again, reread) != ProjectError::None) fuzz::Broken("a project that opened opens again when saved");
  CArchive resaved(CArchive::store);
  WriteProjectFile(resaved, reread.sewers, reread.programParams);
  if (resaved.Bytes() != saved.Bytes()) fuzz::Broken("a project saved twice gives the same file");

  fuzz::ResetApplication();
  theApp.m_sewers.swap(project.sewers);
  theApp.m_programParams = project.programParams;
  theApp.m_programParams.ApplyChecks();
  fuzz::RebuildEveryProfile(4);
  fuzz::ResetApplication();

  // The last sewer merged at the first sewer's last point; every sewer joined to the first stays
  // on the same point.
  const SKLADBA_STOKY_SCHEMA& first = reread.sewers.front();
  const double at = first.points->empty() ? 0.0 : first.points->back().station;
  const auto junctions = [&] {
    std::vector<std::string> out;
    for (const auto& s : reread.sewers)
      if (s.parentSewer == 0 && s.parentPoint >= 0 && static_cast<std::size_t>(s.parentPoint) < first.points->size()) {
        const SKLADBA_SACHTA& p = (*first.points)[static_cast<std::size_t>(s.parentPoint)];
        out.push_back(std::string(reinterpret_cast<const char*>(p.name), sizeof p.name) + std::to_string(p.station));
      }
    return out;
  };
  const std::vector<std::string> before = junctions();
  ProjectContents other;
  CArchive third(saved.Bytes(), "other.zvr5");
  if (ReadProjectFile(third, other) != ProjectError::None) fuzz::Broken("a project that opened opens a third time");
  MergeSewer(reread.sewers, 0, other.sewers.back(), at);
  if (junctions() != before) fuzz::Broken("a merge keeps every joined sewer on its point");
  if (CheckSewerLinks(reread.sewers) != ProjectError::None) fuzz::Broken("a merge keeps the sewers' links");
  CArchive merged(CArchive::store);
  WriteProjectFile(merged, reread.sewers, reread.programParams);
  CArchive mergedIn(merged.Bytes(), "merged.zvr5");
  ProjectContents back;
  if (ReadProjectFile(mergedIn, back) != ProjectError::None) fuzz::Broken("a merged project opens when saved");
  return 0;
}
