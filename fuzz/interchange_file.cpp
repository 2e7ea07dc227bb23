// The interchange reader on any bytes, as a sewer file and as a water-main file. What it reads
// from a sewer file can be written, and writing what that file reads back gives the same bytes.
#include "FuzzSupport.h"
#include "exchange/InterchangeFormat.h"
#include "platform/Text.h"

namespace {

// The file of what was read, with the name and join side of its header.
std::string Rewritten(InterchangeContent& read) {
  platform::SetFixedText(read.lists.name, read.name);
  read.lists.joinSide = read.joinSide;
  std::string bytes, error;
  if (!FormatInterchange(read.lists, bytes, error)) fuzz::Broken("every text read from a file can be written");
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::Bytes(data, size);
  std::string error;
  InterchangeContent main;
  ParseInterchange(bytes, InterchangeKind::WaterMain, main, error);
  InterchangeContent read;
  if (!ParseInterchange(bytes, InterchangeKind::Sewer, read, error)) return 0;
  const std::string written = Rewritten(read);
  InterchangeContent again;
  if (!ParseInterchange(written, InterchangeKind::Sewer, again, error)) fuzz::Broken("a written file reads");
  if (Rewritten(again) != written) fuzz::Broken("a written file reads back to the same file");
  return 0;
}
