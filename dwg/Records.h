// The binary DWG record of every scratch keyword: its size (pass 1 adds them up) and its bytes
// (passes 2 and 3 write them, each followed by its checksum).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dwg/ScratchReader.h"

namespace dwg {

inline constexpr std::uint32_t kBlockHeadSize = 60;  // checksum included
inline constexpr std::uint32_t kBlockEndSize = 10;

// What the record builders need from the writer.
class RecordContext {
 public:
  virtual ~RecordContext() = default;
  // Layer number of an upper-cased name (0 when the drawing declares no such layer).
  virtual int LayerNumber(std::string_view upperName) const = 0;
  // Style number of a name (0, the default style, when none is declared under that name).
  virtual int StyleNumber(std::string_view name) const = 0;
  // Block number of an insert's name, compared upper-cased (0 when no block has it).
  virtual int BlockNumber(std::string_view name) const = 0;
  // Block number of an insert with attributes, the name compared as written: a name no block
  // has is reported, and the insert takes the block of the previous such insert (0 for the first).
  virtual int BlockNumberAsWritten(std::string_view name) = 0;
  // A point of the drawing's model space (the header's extents grow to hold it).
  virtual void Extend(double x, double y, double z) = 0;
  // File position of the next record.
  virtual std::uint32_t Position() const = 0;
  virtual std::uint32_t LastInsertPosition() const = 0;
  virtual void NoteInsertPosition(std::uint32_t pos) = 0;
  // Writes a record and its checksum; false when the file could not be written.
  virtual bool WriteRecord(const std::uint8_t* record, std::size_t size) = 0;
};

// Bytes that an item of this keyword writes (checksums included); 0 for keywords without a
// record. `points` is the number of point lines that followed a polyline or solid head.
std::uint32_t RecordSize(Kw kw, int points);

// Writes the record(s) of one item; false after the message of a failed write. Outside block
// definitions the item's points extend the drawing's extents.
bool WriteEntityRecords(const Item& item, RecordContext& ctx, bool inBlock);

// The block definition's head (58 bytes) and end (8 bytes), without checksums.
std::vector<std::uint8_t> BlockHeadRecord(std::string_view upperName, double baseX, double baseY);
std::vector<std::uint8_t> BlockEndRecord();

}  // namespace dwg
