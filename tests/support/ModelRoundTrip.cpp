#include "support/ModelRoundTrip.h"

#include "app/Archive.h"
#include "app/ProjectFile.h"

namespace testing_support {

std::string ModelImageBytes(const SewerArray& sewers) {
  std::string out;
  for (const auto& s : sewers) {
    const SKLADBA_STOKY_SCHEMA_64 image = s.StoredImage();
    out.append(reinterpret_cast<const char*>(&image), sizeof image);
    s.ForEachList([&](const auto& list) {
      out += std::to_string(list ? list->size() : 0) + ";";
      if (list && !list->empty())
        out.append(reinterpret_cast<const char*>(list->data()), list->size() * sizeof(list->front()));
    });
  }
  return out;
}

std::string SaveOpenMismatch(const SewerArray& sewers, const ProgramParams& params) {
  CArchive first(CArchive::store);
  WriteProjectFile(first, sewers, params);
  CArchive reading(first.Bytes(), "roundtrip.zvr5");
  ProjectContents opened;
  const ProjectError error = ReadProjectFile(reading, opened);
  if (error != ProjectError::None) return "Open refuses the saved file: " + ProjectErrorMessage(error);
  if (ModelImageBytes(opened.sewers) != ModelImageBytes(sewers)) return "the opened model differs from the saved one";
  CArchive second(CArchive::store);
  WriteProjectFile(second, opened.sewers, opened.programParams);
  if (second.Bytes() != first.Bytes()) return "a second save writes other bytes";
  return {};
}

}  // namespace testing_support
