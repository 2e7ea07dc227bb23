// The project file (".zvr5"): read and checked whole; what opens saves to a file that opens to
// the same model, and the profile of every sewer can be rebuilt and drawn.
#include "FuzzSupport.h"
#include "app/Archive.h"
#include "app/ProjectFile.h"
#include "app/ZelvarApp.h"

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
  return 0;
}
