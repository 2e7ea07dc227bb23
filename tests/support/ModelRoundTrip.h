// What Save then Open does to a model, without the file system: the project file's bytes of a
// model, the model read back from them, and the same bytes on a second save.
#pragma once

#include <cstdint>
#include <string>

#include "app/ConfigBlocks.h"
#include "app/Model.h"

namespace testing_support {

// The whole model as bytes (the file writer's view of it: the stored image of every sewer and
// every list's count and records), to see whether it changed.
std::string ModelImageBytes(const SewerArray& sewers);
// The same bytes with the scheme's layout left out (the places of the sewers and of their points,
// which the background check writes into the records whenever it runs): what a command changed.
std::string ModelBytesWithoutLayout(const SewerArray& sewers);
// A 64-bit hash of the same bytes, for comparing large models often.
uint64_t ModelImageHash(const SewerArray& sewers);

// Saves the model with the program block into a project file's bytes, reads them back as Open
// does and saves again. Empty when the file opens, gives the same model and the second save the
// same bytes; otherwise what went wrong.
std::string SaveOpenMismatch(const SewerArray& sewers, const ProgramParams& params);

}  // namespace testing_support
