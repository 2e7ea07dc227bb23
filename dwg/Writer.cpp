#include "dwg/Writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "dwg/DwgText.h"
#include "dwg/Records.h"
#include "dwg/Scratch.h"
#include "dwg/ScratchReader.h"
#include "dwg/Warning.h"
#include "platform/SafeFile.h"

namespace dwg {
namespace {

constexpr std::uint32_t kEntitiesStart = 1743;
constexpr std::uint32_t kBlockFlag = 0x40000000;
constexpr std::size_t kMaxLayers = 100;  // layer "0" included
constexpr std::size_t kMaxStyles = 20;
// As many blocks as a block number can name where readers take it as a signed 16-bit number
// (LibreDWG refuses a drawing with more): the 3D drawing of a network puts every manhole and
// every pipe into a block of its own, and 999 held only a small network. The program knows the
// same limit (kDwgMaxBlocks).
constexpr std::size_t kMaxBlocks = 32767;
// The header keeps the size of the block definitions in 24 bits (readers take the top byte for
// flags): a drawing whose definitions pass 16 MiB could not be read. The program knows the same
// limit (kDwgMaxBlockBytes).
constexpr std::uint64_t kMaxBlockBytes = 0xFFFFFF;
constexpr std::size_t kMaxNesting = 19;  // open blocks at one time
constexpr std::size_t kLayerNumberChars = 7;

// The sections of the file, in file order; each begins and ends with a 16-byte sentinel.
enum Section {
  kEntities, kBlockTable, kLayerTable, kStyleTable, kLineTypeTable, kViewTable, kUcsTable,
  kViewportTable, kAppTable, kDimStyleTable, kVxTable, kBlockEntities, kExtraEntities, kAuxHeader,
};

// BEGIN sentinels; the END sentinel of a section is the complement of its BEGIN sentinel.
constexpr std::uint8_t kSentinels[14][16] = {
    {0xC4, 0x6E, 0x68, 0x54, 0xF8, 0x6E, 0x33, 0x30, 0x63, 0x3E, 0xC1, 0x85, 0x2A, 0xDC, 0x94, 0x01},
    {0xDB, 0xEF, 0xB3, 0xF0, 0xC7, 0x3E, 0x6D, 0xA6, 0xC9, 0xB6, 0x24, 0x5C, 0x4C, 0x6F, 0x32, 0xCB},
    {0x0E, 0xC4, 0x64, 0x6F, 0xBB, 0x1D, 0xD3, 0x8B, 0x00, 0x49, 0xC2, 0xEF, 0x18, 0xEA, 0x6F, 0xFB},
    {0xE2, 0x3E, 0xC1, 0x82, 0x43, 0x9F, 0x61, 0x77, 0x50, 0xAB, 0xC7, 0x66, 0x96, 0x00, 0x06, 0x18},
    {0xAC, 0x90, 0x1A, 0xCA, 0x1C, 0xBD, 0x95, 0x15, 0x16, 0x16, 0x4C, 0x14, 0xCE, 0x18, 0x88, 0xAF},
    {0xC1, 0x3C, 0xAA, 0x56, 0x68, 0xF4, 0xB4, 0x1E, 0x4B, 0x74, 0xF4, 0x08, 0x42, 0x4D, 0xBF, 0xA5},
    {0x60, 0x4A, 0xFA, 0x3D, 0x84, 0x90, 0xCC, 0x5B, 0xEF, 0xE7, 0xD6, 0xA5, 0x7F, 0x1E, 0x61, 0xCD},
    {0xF6, 0xED, 0x44, 0x61, 0x2A, 0xDC, 0xE4, 0x7B, 0x4E, 0xB9, 0x2B, 0xBB, 0x66, 0x60, 0x63, 0x8D},
    {0xE1, 0x25, 0xC2, 0x50, 0x36, 0x68, 0x6C, 0x0C, 0x3B, 0xD3, 0x5D, 0x56, 0xC1, 0x79, 0x1C, 0x3A},
    {0xB4, 0x18, 0x3E, 0x42, 0xC9, 0x9F, 0xFF, 0xE5, 0xB6, 0xE2, 0xCB, 0xB3, 0x75, 0xC3, 0xC3, 0xB0},
    {0xE0, 0xCA, 0x36, 0x7C, 0xCE, 0xE7, 0x58, 0x6F, 0x2B, 0x7D, 0x74, 0x55, 0x05, 0xF1, 0x44, 0x7F},
    {0x72, 0x2B, 0x7D, 0xEC, 0x3E, 0x8C, 0x88, 0x6C, 0x7A, 0x72, 0x0A, 0xFD, 0xC8, 0x6C, 0x84, 0x26},
    {0xD5, 0xF9, 0xD3, 0xBB, 0x0A, 0xA9, 0x69, 0xA6, 0xCD, 0x1C, 0x87, 0xC7, 0xEE, 0x80, 0x4B, 0x17},
    {0x29, 0x8D, 0xD1, 0x49, 0xA9, 0x73, 0x1F, 0xEA, 0x99, 0xDE, 0x32, 0xF9, 0x4D, 0x0A, 0xE0, 0x19},
};

long long g_failOutputAfter = -1;

// The output file, written the safe way (platform/SafeFile.h): through a link to the file it
// names, never over a read-only file, and to a temporary file beside the target that replaces it
// only when the drawing is complete.
class Output {
 public:
  // False when the target is read-only or no file can be made beside it.
  bool Create(const std::string& target) {
    pos_ = 0;
    used_ = 0;
    if (file_.Begin(target) != platform::WriteResult::Written) return false;
    // The writer keeps its own buffer (below): the stream needs none.
    std::setvbuf(file_.file(), nullptr, _IONBF, 0);
    return true;
  }

  // Records are collected in a buffer of the writer's and handed to the file in large pieces.
  bool Write(const void* data, std::size_t n) {
    if (g_failOutputAfter >= 0 && static_cast<long long>(pos_ + n) > g_failOutputAfter) {
      file_.Fail();
      return false;
    }
    if (!file_.file()) return false;
    if (used_ + n > kBufferSize && !Flush()) return false;
    if (n >= kBufferSize) {
      if (!file_.Write(data, n)) return false;
    } else {
      std::memcpy(buffer_.get() + used_, data, n);
      used_ += n;
    }
    pos_ += n;
    return true;
  }

  // Room for `n` more bytes in the writer's buffer, to be filled and then taken by Wrote; null
  // when the bytes must go through Write (the buffer full, no file, a write set to fail).
  std::uint8_t* Room(std::size_t n) {
    if (g_failOutputAfter >= 0 || !file_.file() || used_ + n > kBufferSize) return nullptr;
    return buffer_.get() + used_;
  }
  void Wrote(std::size_t n) {
    used_ += n;
    pos_ += n;
  }

  // Writes over bytes already written at `offset` (the header, once the records are known).
  bool Rewrite(std::uint64_t offset, const void* data, std::size_t n) {
    std::FILE* f = file_.file();
    if (!f || offset + n > pos_ || !Flush()) return false;
    const bool ok = std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0 && std::fwrite(data, 1, n, f) == n &&
                    std::fseek(f, 0, SEEK_END) == 0;
    if (!ok) file_.Fail();
    return ok;
  }

  // Ends the file and puts it in the target's place.
  bool Commit() {
    if (!Flush()) file_.Fail();
    return file_.Commit() == platform::WriteResult::Written;
  }

  std::uint64_t Pos() const { return pos_; }

 private:
  static constexpr std::size_t kBufferSize = 1 << 16;
  bool Flush() {
    const bool ok = used_ == 0 || file_.Write(buffer_.get(), used_);
    used_ = 0;
    return ok;
  }
  platform::SafeFileWriter file_;
  std::unique_ptr<std::uint8_t[]> buffer_ = std::make_unique<std::uint8_t[]>(kBufferSize);
  std::size_t used_ = 0;
  std::uint64_t pos_ = 0;
};

struct Layer {
  std::string name;
  std::string flags, colour, lineType;  // as the scratch line gives them, at most 7 characters
};

struct Style {
  std::string name, font;
};

struct Block {
  std::string name;
  std::uint32_t size = 0;    // head, records and end, checksums included
  std::uint32_t offset = 0;  // from the start of the block definitions
  std::uint64_t scratchOffset = 0;
  bool synthetic = false;  // made for an insert of a block the drawing never defines
};

std::string Cut(std::string_view s, std::size_t n) { return std::string(s.substr(0, n)); }

// Names looked up by views of the scratch line, without a copy.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using NameIndex = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;

// The first `n` bytes of a name, upper-cased, in a buffer of the caller's.
std::string_view UpperCut(std::string_view s, std::size_t n, char* buf) {
  const std::size_t k = std::min(s.size(), n);
  for (std::size_t i = 0; i < k; ++i) buf[i] = AsciiUpper(s[i]);
  return std::string_view(buf, k);
}

// The record checksum: a CRC of 16 bits whose table the template gives. Sixteen bytes at a time
// when the table is that of a CRC (linear: the entry of a XOR b is the XOR of theirs), byte by
// byte otherwise.
class Checksummer {
 public:
  void Load(const std::uint8_t low[256], const std::uint8_t high[256]) {
    for (int i = 0; i < 256; ++i) t_[0][i] = static_cast<std::uint16_t>(low[i] | (high[i] << 8));
    linear_ = t_[0][0] == 0;
    for (int a = 1; a < 256 && linear_; ++a)
      for (int bit = 1; bit < 256 && linear_; bit <<= 1)
        if ((a & bit) && a != bit && t_[0][a] != (t_[0][a & ~bit] ^ t_[0][bit])) linear_ = false;
    for (int k = 1; k < kSlices; ++k)
      for (int i = 0; i < 256; ++i)
        t_[k][i] = static_cast<std::uint16_t>((t_[k - 1][i] >> 8) ^ t_[0][t_[k - 1][i] & 0xFF]);
  }
  std::uint16_t Of(const std::uint8_t* p, std::size_t n) const {
    std::uint16_t crc = 0xC0C1;
    if (linear_) {
      // Table k carries a byte through k more bytes: only the first two depend on the CRC so far.
      for (; n >= kSlices; n -= kSlices, p += kSlices) crc = Slice(crc, p, kSlices);
      // The rest of two bytes or more the same way, with as many tables as bytes.
      if (n >= 2) return Slice(crc, p, n);
    }
    for (; n > 0; --n, ++p) crc = static_cast<std::uint16_t>(t_[0][(*p ^ crc) & 0xFF] ^ (crc >> 8));
    return crc;
  }

 private:
  static constexpr int kSlices = 16;
  // The CRC after the m bytes at p (2 <= m <= 16), through the tables of a linear one.
  std::uint16_t Slice(std::uint16_t crc, const std::uint8_t* p, std::size_t m) const {
    unsigned c = t_[m - 1][(p[0] ^ crc) & 0xFF] ^ t_[m - 2][(p[1] ^ (crc >> 8)) & 0xFF];
    for (std::size_t k = 2; k < m; ++k) c ^= t_[m - 1 - k][p[k]];
    return static_cast<std::uint16_t>(c);
  }
  std::uint16_t t_[kSlices][256]{};
  bool linear_ = false;
};

double Single(double v) { return static_cast<double>(static_cast<float>(v)); }

void Put16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void PutF64(std::uint8_t* p, double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, 8);
  for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}
void PutTable(std::uint8_t* p, std::uint16_t size, std::uint16_t count, std::uint32_t start) {
  Put16(p, size);
  Put16(p + 2, count);
  Put16(p + 4, 0);
  Put32(p + 6, start);
}

class Writer : public RecordContext {
 public:
  int Run(char* target);

  // RecordContext
  int LayerNumber(std::string_view upperName) const override {
    // Records come in runs of one layer: the last name asked for is answered without a lookup.
    const std::string_view name = upperName.substr(0, 32);
    if (lastLayer_.layers == layers_.size() && name == lastLayer_.name) return lastLayer_.number;
    const auto it = layerIndex_.find(name);
    lastLayer_.name.assign(name);
    lastLayer_.number = it == layerIndex_.end() ? 0 : it->second;
    lastLayer_.layers = layers_.size();
    return lastLayer_.number;
  }
  int StyleNumber(std::string_view name) const override {
    char buf[32];
    const auto it = styleIndex_.find(UpperCut(name, 31, buf));
    return it == styleIndex_.end() ? 0 : it->second;
  }
  int BlockNumber(std::string_view name) const override {
    char buf[32];
    const auto it = blockIndex_.find(UpperCut(name, 32, buf));
    return it == blockIndex_.end() ? 0 : it->second;
  }
  int BlockNumberAsWritten(std::string_view name) override {
    const auto it = blockIndex_.find(name.substr(0, 32));
    if (it != blockIndex_.end()) return lastAttributedInsert_ = it->second;
    ShowWarning("Nenalezl jsem blok " + DisplayText(name) + "!");
    return lastAttributedInsert_;
  }
  void Extend(double x, double y, double z) override {
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return;
    const double p[3] = {x, y, z};
    for (int i = 0; i < 3; ++i) {
      extMin_[i] = std::min(extMin_[i], p[i]);
      extMax_[i] = std::max(extMax_[i], p[i]);
    }
    hasExtents_ = true;
  }
  std::uint32_t Position() const override { return static_cast<std::uint32_t>(out_.Pos()); }
  std::uint32_t LastInsertPosition() const override { return lastInsert_; }
  void NoteInsertPosition(std::uint32_t pos) override { lastInsert_ = pos; }
  bool WriteRecord(const std::uint8_t* rec, std::size_t n) override {
    std::uint8_t crc[2];
    Checksum(rec, n, crc);
    // The record and its checksum straight into the buffer where they fit.
    if (std::uint8_t* room = out_.Room(n + 2)) {
      std::memcpy(room, rec, n);
      std::memcpy(room + n, crc, 2);
      out_.Wrote(n + 2);
      return true;
    }
    return out_.Write(rec, n) && out_.Write(crc, 2);
  }
  bool WriteRecord(const std::vector<std::uint8_t>& rec) { return WriteRecord(rec.data(), rec.size()); }

 private:
  // The record checksum of `n` bytes, low byte first.
  void Checksum(const std::uint8_t* data, std::size_t n, std::uint8_t crc[2]) const {
    const std::uint16_t c = checksum_.Of(data, n);
    crc[0] = static_cast<std::uint8_t>(c);
    crc[1] = static_cast<std::uint8_t>(c >> 8);
  }
  bool LoadTemplate(const char* name, std::uint8_t* dst, std::size_t size);
  bool Pass1();
  bool OpenBlock(const Item& item, std::vector<int>& stack);
  bool WriteEntities();
  bool WriteTables();
  bool WriteBlockDefinitions();
  bool WriteBlock(const Block& b);
  bool WriteTrailer();
  bool WriteExtents();
  bool Sentinels(int endOf, int beginOf, const char* message);
  bool Fail(const std::string& message) {
    ShowWarning(message);
    return false;
  }
  int Stop(const std::string& message) {
    ShowWarning(message);
    return 0;
  }

  Checksummer checksum_;
  std::uint8_t header_[kHeaderSize]{};
  std::uint8_t style_[kStyleRecordSize]{};
  std::uint8_t lineTypes_[kLineTypeTableSize]{};
  std::uint8_t viewport_[kViewportRecordSize]{};

  std::vector<Layer> layers_;
  NameIndex layerIndex_;
  struct LastLayer {
    std::string name;
    int number = 0;
    std::size_t layers = ~std::size_t{0};  // how many layers there were when it was looked up
  };
  mutable LastLayer lastLayer_;
  std::vector<Style> styles_;
  NameIndex styleIndex_;
  std::vector<Block> blocks_;
  NameIndex blockIndex_;
  std::set<std::string, std::less<>> insertNames_;
  // Where the scratch file goes on after each outermost block, in file order.
  static constexpr std::uint64_t kToTheEnd = ~std::uint64_t{0};
  std::vector<std::uint64_t> outerBlockEnds_;

  std::uint32_t E_ = 0, K_ = 0;
  // Extents of the model space, as its records are written.
  bool hasExtents_ = false;
  double extMin_[3] = {1e300, 1e300, 1e300}, extMax_[3] = {-1e300, -1e300, -1e300};
  double viewX_ = 180.0, viewY_ = 150.0, viewHeight_ = 445.0, scale_ = 1.0;
  double baseX_ = 0.0, baseY_ = 0.0;
  std::string font_ = "txt.shx";

  // Layout.
  std::uint32_t B0_ = 0, L0_ = 0, S0_ = 0, T0_ = 0, V0_ = 0, P0_ = 0, A0_ = 0, D0_ = 0, N0_ = 0,
                K0_ = 0;

  ScratchReader scratch_;
  Output out_;
  std::uint32_t lastInsert_ = 0;
  int lastAttributedInsert_ = 0;  // block of the last insert with attributes
};

bool Writer::LoadTemplate(const char* name, std::uint8_t* dst, std::size_t size) {
  const std::string path = State().hasFolder ? NativePath(State().folder) + "/" + name : std::string(name);
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return Fail(std::string("Nenalezl jsem ") + name + "!");
  const std::size_t n = std::fread(dst, 1, size, f);
  std::fclose(f);
  if (n != size) return Fail(std::string("Chyba čtení ") + name + "!");
  return true;
}

bool Writer::OpenBlock(const Item& item, std::vector<int>& stack) {
  if (blocks_.size() >= kMaxBlocks) return Fail("Překročen max. počet bloků");
  if (stack.size() >= kMaxNesting) return Fail("Překročena max. hloubka vnoření bloků (19)");
  Block b;
  b.name = Cut(item.fields[1], 32);
  b.size = kBlockHeadSize;
  b.scratchOffset = item.offset;
  blockIndex_[b.name] = static_cast<int>(blocks_.size());
  stack.push_back(static_cast<int>(blocks_.size()));
  blocks_.push_back(std::move(b));
  return true;
}

bool Writer::Pass1() {
  Item item;
  std::vector<int> stack;  // open blocks, innermost last
  while (NextItem(scratch_, item, /*upperAll=*/true, /*readPoints=*/false)) {
    const Fields& f = item.fields;
    if (stack.empty()) {
      switch (item.kw) {
        case Kw::Hladina:
          if (f[1] == "0") break;
          if (layers_.size() >= kMaxLayers) return Fail("Překročen max. počet hladin");
          layerIndex_[Cut(f[1], 32)] = static_cast<int>(layers_.size());
          layers_.push_back({Cut(f[1], 32), Cut(f[2], kLayerNumberChars), Cut(f[3], kLayerNumberChars),
                             Cut(f[4], kLayerNumberChars)});
          continue;
        case Kw::Vloz:
          baseX_ = Single(ParseNumber(f[1]));
          baseY_ = Single(ParseNumber(f[2]));
          continue;
        case Kw::Pohled:
          viewX_ = ParseNumber(f[1]);
          viewY_ = ParseNumber(f[2]);
          viewHeight_ = ParseNumber(f[3]);
          continue;
        case Kw::MeritkoTc:
          scale_ = ParseNumber(f[1]);
          continue;
        case Kw::Font:
          font_ = Cut(f[1], 31);
          continue;
        case Kw::TextovyStyl:
          if (styles_.size() >= kMaxStyles) return Fail("Překročen max. počet txt stylů");
          styles_.push_back({Cut(f[1], 31), Cut(f[2], 31)});
          styleIndex_[styles_.back().name] = static_cast<int>(styles_.size());
          continue;
        default:
          break;
      }
    }
    switch (item.kw) {
      case Kw::ZacatekBloku: {
        const bool outermost = stack.empty();
        if (!OpenBlock(item, stack)) return false;
        if (outermost) outerBlockEnds_.push_back(kToTheEnd);
        continue;
      }
      case Kw::KonecBloku:
        if (!stack.empty()) {
          blocks_[stack.back()].size += kBlockEndSize;
          stack.pop_back();
          if (stack.empty()) outerBlockEnds_.back() = scratch_.Tell();
        }
        continue;
      case Kw::Blok:
      case Kw::BlokAtr:
        if (insertNames_.find(f[2].substr(0, 32)) == insertNames_.end()) insertNames_.insert(Cut(f[2], 32));
        break;
      default:
        break;
    }
    const std::uint32_t size = RecordSize(item.kw, item.pointCount);
    if (stack.empty())
      E_ += size;
    else
      blocks_[stack.back()].size += size;
  }
  // A block left open ends at the end of the file.
  for (int b : stack) blocks_[b].size += kBlockEndSize;

  // An insert of a block the drawing never defines gets an empty block of that name.
  for (const std::string& name : insertNames_) {
    if (blockIndex_.count(name)) continue;
    if (blocks_.size() >= kMaxBlocks) return Fail("Překročen max. počet bloků");
    ShowWarning("Nenalezl jsem blok " + DisplayText(name) + "!");
    Block b;
    b.name = name;
    b.size = kBlockHeadSize + kBlockEndSize;
    b.synthetic = true;
    blockIndex_[name] = static_cast<int>(blocks_.size());
    blocks_.push_back(std::move(b));
  }
  return true;
}

bool Writer::Sentinels(int endOf, int beginOf, const char* message) {
  std::uint8_t s[32];
  for (int i = 0; i < 16; ++i) s[i] = static_cast<std::uint8_t>(~kSentinels[endOf][i]);
  std::memcpy(s + 16, kSentinels[beginOf], 16);
  if (!out_.Write(s, 32)) return Fail(message);
  return true;
}

bool Writer::WriteEntities() {
  if (!scratch_.Seek(0)) return Fail("Nenalezl jsem CRT!");
  Item item;
  std::size_t outerBlock = 0;
  while (NextItem(scratch_, item, false, true)) {
    if (item.kw == Kw::ZacatekBloku) {
      // The block's lines belong to the block definitions: on after its end, which the first
      // pass found (a block left open runs to the end of the file).
      const std::uint64_t end = outerBlock < outerBlockEnds_.size() ? outerBlockEnds_[outerBlock++] : kToTheEnd;
      if (end == kToTheEnd) break;
      if (!scratch_.Seek(end)) return Fail("Nenalezl jsem CRT!");
      continue;
    }
    if (!WriteEntityRecords(item, *this, /*inBlock=*/false)) return false;
  }
  if (out_.Pos() != kEntitiesStart + E_) return Fail("Chyba zápisu DWG !");
  return true;
}

bool Writer::WriteTables() {
  const char* kPole = "Chyba zápisu pole_32 !";
  if (!Sentinels(kEntities, kBlockTable, kPole)) return false;
  for (const Block& b : blocks_) {
    std::vector<std::uint8_t> r(43, 0);
    const bool star = !b.name.empty() && b.name[0] == '*';
    r[0] = star ? 0x41 : 0x42;
    const std::string name = star ? std::string("*D") : b.name;
    std::memcpy(&r[1], name.data(), std::min<std::size_t>(name.size(), 32));
    Put16(&r[33], 0xFFFF);
    Put32(&r[35], kBlockFlag + b.offset);
    Put32(&r[39], 0xFFFFFFFF);
    if (!WriteRecord(r)) return Fail("Chyba zápisu deklarace bloku !");
  }
  if (!Sentinels(kBlockTable, kLayerTable, kPole)) return false;
  {
    std::vector<std::uint8_t> r(39, 0);
    r[1] = '0';
    Put16(&r[33], 0xFFFF);
    Put16(&r[35], 7);
    Put16(&r[37], 0);
    if (!WriteRecord(r)) return Fail("Chyba zápisu hladiny 0 !");
  }
  for (std::size_t i = 1; i < layers_.size(); ++i) {
    const Layer& l = layers_[i];
    std::vector<std::uint8_t> r(39, 0);
    r[0] = static_cast<std::uint8_t>(ParseInt(l.flags));
    std::memcpy(&r[1], l.name.data(), std::min<std::size_t>(l.name.size(), 32));
    Put16(&r[33], 0xFFFF);
    Put16(&r[35], static_cast<std::uint16_t>(ParseInt(l.colour)));
    Put16(&r[37], static_cast<std::uint16_t>(ParseInt(l.lineType)));
    if (!WriteRecord(r)) return Fail("Chyba zápisu hladiny !");
  }
  if (!Sentinels(kLayerTable, kStyleTable, kPole)) return false;
  // The default style: the template with the drawing's font; then the declared styles.
  std::vector<std::uint8_t> r(style_, style_ + kStyleRecordSize);
  std::memset(&r[68], 0, 32);
  std::memcpy(&r[68], font_.data(), std::min<std::size_t>(font_.size(), 31));
  if (!WriteRecord(r)) return Fail("Chyba zápisu tabulky symbolu 3 !");
  for (const Style& s : styles_) {
    std::vector<std::uint8_t> sr(style_, style_ + kStyleRecordSize);
    std::memset(&sr[1], 0, 32);
    std::memcpy(&sr[1], s.name.data(), std::min<std::size_t>(s.name.size(), 31));
    std::memset(&sr[68], 0, 32);
    std::memcpy(&sr[68], s.font.data(), std::min<std::size_t>(s.font.size(), 31));
    if (!WriteRecord(sr)) return Fail("Chyba zápisu tabulky symbolu 3 !");
  }
  if (!Sentinels(kStyleTable, kLineTypeTable, kPole)) return false;
  if (!out_.Write(lineTypes_, kLineTypeTableSize)) return Fail("Chyba zápisu tabulky symbolu 5 !");
  // The view and UCS tables are empty: their sentinels meet.
  if (!Sentinels(kLineTypeTable, kViewTable, kPole) || !Sentinels(kViewTable, kUcsTable, kPole) ||
      !Sentinels(kUcsTable, kViewportTable, kPole))
    return false;
  {
    // The active viewport shows the drawing's view; its checksum is made anew.
    std::vector<std::uint8_t> vp(viewport_, viewport_ + kViewportRecordSize - 2);
    PutF64(&vp[123], viewHeight_);
    PutF64(&vp[131], viewX_);
    PutF64(&vp[139], viewY_);
    if (!WriteRecord(vp)) return Fail("Chyba zápisu _08 !");
  }
  if (!Sentinels(kViewportTable, kAppTable, kPole)) return false;
  static const std::uint8_t app[37] = {0x40, 'A', 'C', 'A', 'D', 0, 0, 0, 0, 0, 0, 0, 0,
                                       0,    0,   0,   0,   0,   0, 0, 0, 0, 0, 0, 0, 0,
                                       0,    0,   0,   0,   0,   0, 0, 0xFF, 0xFF, 0x4B, 0x1A};
  if (!out_.Write(app, sizeof app)) return Fail("Chyba zápisu tabulky symbolu 9 !");
  // The dimension-style and VX tables are empty.
  return Sentinels(kAppTable, kDimStyleTable, kPole) && Sentinels(kDimStyleTable, kVxTable, kPole) &&
         Sentinels(kVxTable, kBlockEntities, kPole);
}

bool Writer::WriteBlock(const Block& b) {
  const std::uint64_t start = out_.Pos();
  if (b.synthetic) {
    if (!WriteRecord(BlockHeadRecord(b.name, 0.0, 0.0))) return Fail("Chyba zápisu def bloku");
    if (!WriteRecord(BlockEndRecord())) return Fail("Chyba zápisu konce def bloku");
  } else {
    Item item;
    if (!scratch_.Seek(b.scratchOffset) || !NextItem(scratch_, item, false, true) ||
        item.kw != Kw::ZacatekBloku)
      return Fail("Nenalezl jsem CRT!");
    if (!WriteRecord(BlockHeadRecord(Cut(item.fields[1], 32), ParseNumber(item.fields[2]),
                                     ParseNumber(item.fields[3]))))
      return Fail("Chyba zápisu def bloku");
    int depth = 0;  // blocks nested in this one that are open at the current line
    bool ended = false;
    while (!ended && NextItem(scratch_, item, false, depth == 0)) {
      if (item.kw == Kw::ZacatekBloku) {
        ++depth;
      } else if (item.kw == Kw::KonecBloku) {
        if (depth == 0)
          ended = true;
        else
          --depth;
      } else if (depth == 0) {
        if (!WriteEntityRecords(item, *this, /*inBlock=*/true)) return false;
      }
    }
    // The end record, also for a block left open at the end of the file.
    if (!WriteRecord(BlockEndRecord())) return Fail("Chyba zápisu konce def bloku");
  }
  if (out_.Pos() - start != b.size) return Fail("Chyba zápisu DWG !");
  return true;
}

bool Writer::WriteBlockDefinitions() {
  for (const Block& b : blocks_)
    if (!WriteBlock(b)) return false;
  return true;
}

bool Writer::WriteTrailer() {
  const char* kPole = "Chyba zápisu pole_32 !";
  if (!Sentinels(kBlockEntities, kExtraEntities, kPole) ||
      !Sentinels(kExtraEntities, kAuxHeader, kPole))
    return false;
  std::vector<std::uint8_t> t(136, 0);
  Put16(&t[0], 16);
  Put16(&t[2], 138);
  Put32(&t[4], kEntitiesStart);
  Put32(&t[8], kEntitiesStart + E_);
  Put32(&t[12], K0_);
  Put32(&t[16], K0_ + K_ + 32);
  Put16(&t[30], 10);
  const std::uint32_t S = static_cast<std::uint32_t>(styles_.size());
  const std::uint32_t L = static_cast<std::uint32_t>(layers_.size());
  const std::uint32_t B = static_cast<std::uint32_t>(blocks_.size());
  const std::uint32_t entries[10][4] = {
      {1, 45, B, B0_},     {2, 41, L, L0_},      {3, 198, S + 1, S0_}, {5, 191, 9, T0_},
      {6, 153, 0, V0_},    {7, 109, 0, V0_ + 32}, {8, 253, 1, P0_},     {9, 37, 1, A0_},
      {10, 324, 0, D0_},   {11, 43, 0, N0_},
  };
  for (int i = 0; i < 10; ++i) {
    std::uint8_t* p = &t[32 + 10 * i];
    Put16(p, static_cast<std::uint16_t>(entries[i][0]));
    Put16(p + 2, static_cast<std::uint16_t>(entries[i][1]));
    Put16(p + 4, static_cast<std::uint16_t>(entries[i][2]));
    Put32(p + 6, entries[i][3]);
  }
  Put32(&t[132], K0_ + K_ + 48);
  if (!WriteRecord(t)) return Fail("Chyba zápisu fat");
  std::uint8_t end[16];
  for (int i = 0; i < 16; ++i) end[i] = static_cast<std::uint8_t>(~kSentinels[kAuxHeader][i]);
  if (!out_.Write(end, 16)) return Fail("Chyba zápisu p16");
  return true;
}

// The header's drawing extents (EXTMIN at 120, EXTMAX at 144) become those of the records
// written; a drawing without them keeps the empty drawing's values of the template.
bool Writer::WriteExtents() {
  if (!hasExtents_) return true;
  for (int i = 0; i < 3; ++i) {
    PutF64(header_ + 120 + 8 * i, extMin_[i]);
    PutF64(header_ + 144 + 8 * i, extMax_[i]);
  }
  std::uint8_t crc[2];
  Checksum(header_, kHeaderSize, crc);
  if (!out_.Rewrite(0, header_, kHeaderSize) || !out_.Rewrite(kHeaderSize, crc, 2)) return Fail("Chyba zápisu h DWG !");
  return true;
}

int Writer::Run(char* target) {
  // 1. The scratch file is closed; lines it lost make the drawing incomplete.
  const bool scratchComplete = CloseScratch();
  if (!scratchComplete) return Stop("Chyba zápisu CRT!");

  // 2. Templates.
  std::uint8_t crcTables[kChecksumTemplateSize];
  if (!LoadTemplate(kChecksumTemplate, crcTables, sizeof crcTables) ||
      !LoadTemplate(kHeaderTemplate, header_, kHeaderSize) ||
      !LoadTemplate(kStyleTemplate, style_, kStyleRecordSize) ||
      !LoadTemplate(kLineTypeTemplate, lineTypes_, kLineTypeTableSize) ||
      !LoadTemplate(kViewportTemplate, viewport_, kViewportRecordSize))
    return 0;
  checksum_.Load(crcTables, crcTables + 256);

  // 3. Tables: layer "0" only.
  layers_.push_back({"0", "0", "7", "0"});
  layerIndex_["0"] = 0;

  // 4-5. Pass 1.
  if (!scratch_.Open(NativePath(State().scratchPath))) return Stop("Nenalezl jsem CRT!");
  if (!Pass1()) return 0;

  // 6. Layout.
  std::uint64_t blockBytes = 0;
  for (const Block& b : blocks_) blockBytes += b.size;
  if (blockBytes > kMaxBlockBytes) return Stop("Překročena max. velikost definic bloků (16 MiB)");
  const std::uint32_t B = static_cast<std::uint32_t>(blocks_.size());
  const std::uint32_t L = static_cast<std::uint32_t>(layers_.size());
  const std::uint32_t S = static_cast<std::uint32_t>(styles_.size());
  for (Block& b : blocks_) {
    b.offset = K_;
    K_ += b.size;
  }
  B0_ = kEntitiesStart + E_ + 32;
  L0_ = B0_ + 45 * B + 32;
  S0_ = L0_ + 41 * L + 32;
  T0_ = S0_ + 198 * (S + 1) + 32;
  V0_ = T0_ + static_cast<std::uint32_t>(kLineTypeTableSize) + 32;
  P0_ = V0_ + 64;
  A0_ = P0_ + 253 + 32;
  D0_ = A0_ + 37 + 32;
  N0_ = D0_ + 32;
  K0_ = N0_ + 32;
  std::uint8_t* h = header_;
  Put32(h + 20, kEntitiesStart);
  Put32(h + 24, kEntitiesStart + E_);
  Put32(h + 28, K0_);
  Put32(h + 32, K_ + kBlockFlag);
  Put32(h + 36, K0_ + K_ + 32);
  PutTable(h + 44, 45, static_cast<std::uint16_t>(B), B0_);
  PutTable(h + 54, 41, static_cast<std::uint16_t>(L), L0_);
  PutTable(h + 64, 198, static_cast<std::uint16_t>(S + 1), S0_);
  PutTable(h + 74, 191, 9, T0_);
  PutTable(h + 84, 153, 0, V0_);
  PutF64(h + 94, baseX_);
  PutF64(h + 102, baseY_);
  PutF64(h + 200, viewX_);
  PutF64(h + 208, viewY_);
  PutF64(h + 216, 0.0);
  PutF64(h + 224, viewHeight_);
  PutF64(h + 306, scale_);
  PutTable(h + 1007, 109, 0, V0_ + 32);  // the UCS table, which readers check
  Put16(h + 1017, 28);                     // drawing code page: Windows-1250
  PutTable(h + 1280, 253, 1, P0_);
  PutTable(h + 1298, 37, 1, A0_);
  PutTable(h + 1314, 324, 0, D0_);
  PutTable(h + 1695, 43, 0, N0_);

  // 7. The target's name.
  const std::size_t targetLen = strnlen(target, kMaxPath + 1);
  if (targetLen == 0) {
    std::string chosen = MakeTimestampDwgName();
    if (State().hasFolder) chosen = State().folder + State().separator + chosen;
    if (chosen.size() > kMaxPath)
      return Stop("Soubor\n" + DisplayText(chosen) + "\nnejde otevřít pro zápis.");
    std::memcpy(target, chosen.c_str(), chosen.size() + 1);
  } else if (targetLen > kMaxPath) {
    return Stop("Soubor\n" + DisplayText(std::string(target, kMaxPath)) +
                "\nnejde otevřít pro zápis.");
  }
  const std::string targetText(target);

  // 8. The output file.
  if (!out_.Create(NativePath(targetText)))
    return Stop("Soubor\n" + DisplayText(targetText) + "\nnejde otevřít pro zápis.");

  // 9. Header, its checksum and the entity section's sentinel.
  if (!WriteRecord(std::vector<std::uint8_t>(header_, header_ + kHeaderSize)))
    return Stop("Chyba zápisu h DWG !");
  if (!out_.Write(kSentinels[kEntities], 16))
    return Stop("Chyba zápisu návěští databáze entit !");

  // 10-16.
  if (!WriteEntities() || !WriteTables()) return 0;
  if (out_.Pos() != K0_) return Stop("Chyba zápisu DWG !");
  if (!WriteBlockDefinitions() || !WriteTrailer() || !WriteExtents()) return 0;
  scratch_.Close();
  if (!out_.Commit())
    return Stop("Soubor\n" + DisplayText(targetText) + "\nnejde otevřít pro zápis.");
  return 1;
}

}  // namespace

std::string MakeTimestampDwgName() {
  const std::time_t now = std::time(nullptr);
  const std::tm* t = std::localtime(&now);
  char buf[256];
  std::snprintf(buf, sizeof buf, "%02d%02d%02d%02d%02d%02d.dwg", t->tm_year + 1900, t->tm_mon + 1,
                t->tm_mday, t->tm_hour, t->tm_min, t->tm_sec);
  return buf;
}

int CloseAndWrite(char* target) {
  if (!IsOpen() || !target) {
    if (IsOpen()) CloseScratch();
    return 0;
  }
  Writer w;
  return w.Run(target);
}

namespace testing {
void FailOutputAfter(long long bytes) { g_failOutputAfter = bytes; }
}  // namespace testing

}  // namespace dwg
