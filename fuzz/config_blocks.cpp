// The configuration files "program.cfg", "profil.cfg" and "okna.cfg": the input is cut into the
// three files at the blocks' sizes (a shorter input makes shorter files, which the program
// takes as such). A new project made with what was read saves to a file that opens again, and
// its profile can be rebuilt and drawn.
#include <algorithm>

#include "FuzzSupport.h"
#include "app/Archive.h"
#include "app/ProjectFile.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ResetApplication();
  const std::string_view bytes = fuzz::Bytes(data, size);
  const std::size_t sizes[] = {sizeof(ProgramParams), sizeof(DrawingParams)};
  const std::string_view program = bytes.substr(0, std::min(bytes.size(), sizes[0]));
  const std::string_view drawing = bytes.substr(program.size(), std::min(bytes.size() - program.size(), sizes[1]));
  const std::string_view windows = bytes.substr(program.size() + drawing.size());
  fuzz::Folder folder;
  fuzz::WriteFile(folder / "program.cfg", program);
  fuzz::WriteFile(folder / "profil.cfg", drawing);
  fuzz::WriteFile(folder / "okna.cfg", windows);
  theApp.m_programFolder = folder.path();
  theApp.LoadConfig();
  theApp.LoadWindowConfig();
  theApp.InitLayerNames();
  theApp.NormalizeLayerColours();

  {
    CZelvarDoc doc;
    doc.OnNewDocument();
    CArchive saved(CArchive::store);
    WriteProjectFile(saved, theApp.m_sewers, theApp.m_programParams);
    CArchive again(saved.Bytes(), "new.zvr5");
    ProjectContents reread;
    if (ReadProjectFile(again, reread) != ProjectError::None)
      fuzz::Broken("a new project made with these settings opens again when saved");
    fuzz::RebuildEveryProfile(1);
  }
  fuzz::ResetApplication();
  return 0;
}
