/*
 * Reduces a sewer model to bytes or a hash so that tests can compare two models, and checks that a
 * project survives saving and opening. One walk over the sewers feeds both the byte image and the
 * hash, so they cover the same data in the same order. The variant without layout clears the
 * scheme positions in a copy and then takes the same image.
 */
#include "support/ModelRoundTrip.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string_view>
#include <type_traits>

#include "app/Archive.h"
#include "app/ProjectFile.h"
#include "app/ZelvarDoc.h"

namespace testing_support {

namespace {

// Hands the model's bytes, piece by piece, to `take`.
template <class Take>
void ForEachModelPiece(const SewerArray& sewers, Take&& take) {
  for (const auto& s : sewers) {
    const SKLADBA_STOKY_SCHEMA_64 image = s.StoredImage();
    take(reinterpret_cast<const char*>(&image), sizeof image);
    s.ForEachList([&](const auto& list) {
      // The count marks where a list ends, so a record moved to a neighbouring list of the same
      // type still changes the bytes. A missing list and an empty one both give "0;".
      const std::string count = std::to_string(list ? list->size() : 0) + ";";
      take(count.data(), count.size());
      if (!list || list->empty()) return;
      // The object records as a save writes them: with the places of the last layout.
      if constexpr (std::is_same_v<typename std::decay_t<decltype(list)>::element_type, CArray<SKLADBA_SACHTA>>) {
        if (const std::vector<SchemePlace>* places = CurrentSchemePlaces(s)) {
          // The places go into a copy because the model is const; the places must cover every
          // point, as they are read by the same index.
          CArray<SKLADBA_SACHTA> written = *list;
          for (std::size_t k = 0; k < written.size(); ++k) PutSchemePlace(written[k], (*places)[k]);
          return take(reinterpret_cast<const char*>(written.data()), written.size() * sizeof(written.front()));
        }
      }
      take(reinterpret_cast<const char*>(list->data()), list->size() * sizeof(list->front()));
    });
  }
}

}  // namespace

std::string ModelImageBytes(const SewerArray& sewers) {
  std::string out;
  ForEachModelPiece(sewers, [&](const char* data, std::size_t size) { out.append(data, size); });
  return out;
}

std::string ModelBytesWithoutLayout(const SewerArray& sewers) {
  SewerArray copy;
  CZelvarDoc::CopyModel(copy, sewers);
  for (auto& s : copy) {
    s.schemeColumn = s.schemeRow = 0;
    std::fill(std::begin(s.schemeBox), std::end(s.schemeBox), 0);
    // Without this reset, places still held by the sewer could be written over the zeroed point
    // fields when the image is taken.
    s.schemePlaces.reset();
    for (auto& p : *s.points) {
      p.schemeColumn = p.schemeRow = 0;
      std::fill(std::begin(p.schemeCell), std::end(p.schemeCell), 0);
    }
  }
  return ModelImageBytes(copy);
}

uint64_t ModelImageHash(const SewerArray& sewers) {
  uint64_t hash = 14695981039346656037ull;
  ForEachModelPiece(sewers, [&](const char* data, std::size_t size) {
    // Hashes whole pieces, so the result depends on how the walk cuts the data. std::hash is only
    // stable within one program run, so compare these values but never store them.
    hash = (hash ^ std::hash<std::string_view>{}(std::string_view(data, size))) * 1099511628211ull;
  });
  return hash;
}

// Returns an empty text on success, otherwise the first mismatch found.
std::string SaveOpenMismatch(const SewerArray& sewers, const ProgramParams& params) {
  CArchive first(CArchive::store);
  WriteProjectFile(first, sewers, params);
  CArchive reading(first.Bytes(), "roundtrip.zvr5");
  ProjectContents opened;
  const ProjectError error = ReadProjectFile(reading, opened);
  if (error != ProjectError::None) return "Open refuses the saved file: " + ProjectErrorMessage(error);
  if (ModelImageHash(opened.sewers) != ModelImageHash(sewers)) return "the opened model differs from the saved one";
  CArchive second(CArchive::store);
  WriteProjectFile(second, opened.sewers, opened.programParams);
  // The model hash leaves out the program parameters; a difference in them can only show up in
  // this byte comparison.
  if (second.Bytes() != first.Bytes()) return "a second save writes other bytes";
  return {};
}

}  // namespace testing_support
