// What the targets of the older project versions share: a file that a reader accepts becomes a
// model that the project file writes and reads back whole.
#pragma once

#include "FuzzSupport.h"
#include "app/Archive.h"
#include "app/ProjectFile.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "exchange/OldProjectFiles.h"

namespace fuzz {

inline void CheckSavesAndOpens(const SewerArray& sewers, const ProgramParams& params) {
  CArchive saved(CArchive::store);
  WriteProjectFile(saved, sewers, params);
  CArchive again(saved.Bytes(), "again.zvr5");
  ProjectContents reread;
  if (ReadProjectFile(again, reread) != ProjectError::None) Broken("an imported project opens when saved");
  for (auto& s : reread.sewers) CZelvarApp::FreeSewerSubArrays(s);
}

// The sewer of a version-2 or version-3 file put into a new project's sewer.
inline void CheckSewerFile(bool read, const std::string& why, OldSewerFile& file) {
  if (!read) {
    if (why.empty()) Broken("a refused file says why");
    return;
  }
  ResetApplication();
  SKLADBA_STOKY_SCHEMA sewer = CZelvarDoc::MakeDefaultSewer();
  CArray<SKLADBA_SACHTA> objects = file.objects.size() >= 2 ? file.objects : *sewer.points;
  objects.insert(objects.end(), file.connections.begin(), file.connections.end());
  SortObjectsByStation(objects);
  PutSewerLists(file, std::move(objects), sewer);
  file.applyParameters(sewer, theApp.m_programParams);
  CheckSavesAndOpens(SewerArray{sewer}, theApp.m_programParams);
  CZelvarApp::FreeSewerSubArrays(sewer);
  ResetApplication();
}

}  // namespace fuzz
