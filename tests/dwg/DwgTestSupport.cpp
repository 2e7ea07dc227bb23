/*
 * Drives the drawing writer for tests and checks the files it produces in two separate ways. A
 * Drawing is opened on a scratch file, filled, and turned into a DWG by Close, while warnings land
 * in file-level lists that its constructor and destructor empty. ReadDwg parses the resulting
 * bytes with a decoder of its own and collects problems as text, so a test can expect Problems to
 * return nothing. A successful Close may also hand a copy to a global test environment, which has
 * LibreDWG read the copies back once the tests have finished.
 */
#include "DwgTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "dwg/DwgApi.h"
#include "dwg/Scratch.h"
#include "support/LibreDwgRunner.h"

namespace dwgtest {
namespace fs = std::filesystem;

// ---- Warnings --------------------------------------------------------------------------------

namespace {
// The lists live at file level because the handler is a plain function pointer and carries no
// object. All drawings of the process share them, so they hold what was raised since the last
// Clear.
std::vector<std::string> g_texts, g_captions;
void Receive(const char* text, const char* caption) {
  // A null text or caption is stored as an empty string, so both lists grow by one per warning and
  // an index refers to the same warning in each.
  g_texts.emplace_back(text ? text : "");
  g_captions.emplace_back(caption ? caption : "");
}
}  // namespace

void Warnings::Install() { DwgSetWarningHandler(&Receive); }
std::vector<std::string>& Warnings::Texts() { return g_texts; }
std::vector<std::string>& Warnings::Captions() { return g_captions; }
void Warnings::Clear() {
  g_texts.clear();
  g_captions.clear();
}

// ---- Drawing ---------------------------------------------------------------------------------

void P(Drawing& d, std::initializer_list<double> x, std::initializer_list<double> y,
       std::initializer_list<double> z) {
  // The index restarts at 0 for each list, so the lists may differ in length, but none may be
  // longer than its array. Elements past a list's end keep their earlier values: after P(d, {1,
  // 2}, {5}, {}) X[0] is 1, X[1] is 2, Y[0] is 5 and Z is untouched.
  int i = 0;
  for (double v : x) d.X[i++] = v;
  i = 0;
  for (double v : y) d.Y[i++] = v;
  i = 0;
  for (double v : z) d.Z[i++] = v;
}

std::string ProgramFolder() {
  const char* env = std::getenv("ZELVAR_PROGRAM_DIR");
  // An unset and an empty variable are treated alike: both fall back to build/bin under the source
  // folder.
  return env && *env ? env : (fs::path(testing_support::SourceFolder()) / "build" / "bin").string();
}

Drawing::Drawing() {
  // Emptying the lists before anything is drawn keeps a warning of an earlier test from being
  // counted in this one.
  Warnings::Install();
  Warnings::Clear();
  // This form of copy_file throws when a source is missing, so a wrong program folder stops the
  // test here instead of showing up later as an odd drawing.
  for (const char* name : {"KOTYSTYL.INI", "HLAVICKA.INI", "TEXTSTYL.INI", "LINETYPE.INI", "VYREZY.INI"})
    fs::copy_file(fs::path(ProgramFolder()) / name, fs::path(folder_.path()) / name);
}

Drawing::~Drawing() {
  // A drawing a test left open is ended without writing.
  char empty[520] = "/nonexistent-folder/x.dwg";
  ZavriCRT(empty);
  // Comes after the closing call, so that a warning raised by it does not stay in the shared
  // lists.
  Warnings::Clear();
}

// X, Y and Z are input to this call, so P has to fill them beforehand. CloseWithScratch takes a
// result of 1 as success.
int Drawing::Open() { return Hlavicka(ScratchPath().c_str(), X, Y, Z); }

std::vector<std::string> Drawing::Lines() const {
  // Text still buffered in the library's stream is not in the file yet; without the flush the last
  // lines could be missing from the result.
  dwg::testing::FlushScratch();
  std::vector<std::string> out;
  std::ifstream in(ScratchPath(), std::ios::binary);
  std::string line;
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

int Drawing::Close(const std::string& name) {
  // The path passes through a fixed buffer: snprintf ends it with a null and would cut a path
  // longer than 519 characters.
  char target[520] = {};
  const std::string path = Path(name);
  std::snprintf(target, sizeof target, "%s", path.c_str());
  const int result = ZavriCRT(target);
  // Both files are handed over after the call has returned 1, when the drawing is complete. The
  // scratch file must still be on disk then, because its bytes serve as the description of what
  // was drawn.
  if (result == 1 && keepForLibreDwg) CollectForLibreDwg(path, ScratchPath());
  return result;
}

int Drawing::CloseWithScratch(const std::string& scratch, const std::string& name) {
  // Opening comes first so that the library has a drawing in progress to close; the scratch bytes
  // are then replaced, and Close converts the given text. A failed opening gives -1 and closes
  // nothing.
  if (Open() != 1) return -1;
  // Nothing has been written through the library's stream, so closing it leaves these bytes.
  testing_support::WriteFileBytes(ScratchPath(), scratch);
  return Close(name);
}

std::string Drawing::Bytes(const std::string& name) const {
  return testing_support::ReadFileBytes(Path(name));
}

// ---- Structural reader -----------------------------------------------------------------------

std::uint16_t Crc16(const std::uint8_t* data, std::size_t n) {
  // Bitwise CRC that shifts right, with 0xC0C1 as its start value, which is also the result for
  // zero bytes. For the single byte 0xC1 the xor gives 0xC000; its low eight bits are zero, so the
  // eight shifts never apply 0xA001 and the result is 0x00C0.
  std::uint16_t crc = 0xC0C1;
  for (std::size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
  }
  return crc;
}

namespace {

// BEGIN sentinels of the sections as the format gives them; END is the complement.
const std::map<std::string, std::array<std::uint8_t, 16>> kBegin = {
    {"ENTITIES", {0xC4, 0x6E, 0x68, 0x54, 0xF8, 0x6E, 0x33, 0x30, 0x63, 0x3E, 0xC1, 0x85, 0x2A, 0xDC, 0x94, 0x01}},
    {"BLOCK", {0xDB, 0xEF, 0xB3, 0xF0, 0xC7, 0x3E, 0x6D, 0xA6, 0xC9, 0xB6, 0x24, 0x5C, 0x4C, 0x6F, 0x32, 0xCB}},
    {"LAYER", {0x0E, 0xC4, 0x64, 0x6F, 0xBB, 0x1D, 0xD3, 0x8B, 0x00, 0x49, 0xC2, 0xEF, 0x18, 0xEA, 0x6F, 0xFB}},
    {"STYLE", {0xE2, 0x3E, 0xC1, 0x82, 0x43, 0x9F, 0x61, 0x77, 0x50, 0xAB, 0xC7, 0x66, 0x96, 0x00, 0x06, 0x18}},
    {"LTYPE", {0xAC, 0x90, 0x1A, 0xCA, 0x1C, 0xBD, 0x95, 0x15, 0x16, 0x16, 0x4C, 0x14, 0xCE, 0x18, 0x88, 0xAF}},
    {"VIEW", {0xC1, 0x3C, 0xAA, 0x56, 0x68, 0xF4, 0xB4, 0x1E, 0x4B, 0x74, 0xF4, 0x08, 0x42, 0x4D, 0xBF, 0xA5}},
    {"UCS", {0x60, 0x4A, 0xFA, 0x3D, 0x84, 0x90, 0xCC, 0x5B, 0xEF, 0xE7, 0xD6, 0xA5, 0x7F, 0x1E, 0x61, 0xCD}},
    {"VPORT", {0xF6, 0xED, 0x44, 0x61, 0x2A, 0xDC, 0xE4, 0x7B, 0x4E, 0xB9, 0x2B, 0xBB, 0x66, 0x60, 0x63, 0x8D}},
    {"APPID", {0xE1, 0x25, 0xC2, 0x50, 0x36, 0x68, 0x6C, 0x0C, 0x3B, 0xD3, 0x5D, 0x56, 0xC1, 0x79, 0x1C, 0x3A}},
    {"DIMSTYLE", {0xB4, 0x18, 0x3E, 0x42, 0xC9, 0x9F, 0xFF, 0xE5, 0xB6, 0xE2, 0xCB, 0xB3, 0x75, 0xC3, 0xC3, 0xB0}},
    {"VX", {0xE0, 0xCA, 0x36, 0x7C, 0xCE, 0xE7, 0x58, 0x6F, 0x2B, 0x7D, 0x74, 0x55, 0x05, 0xF1, 0x44, 0x7F}},
    {"BLOCK_ENTITIES", {0x72, 0x2B, 0x7D, 0xEC, 0x3E, 0x8C, 0x88, 0x6C, 0x7A, 0x72, 0x0A, 0xFD, 0xC8, 0x6C, 0x84, 0x26}},
    {"EXTRA_ENTITIES", {0xD5, 0xF9, 0xD3, 0xBB, 0x0A, 0xA9, 0x69, 0xA6, 0xCD, 0x1C, 0x87, 0xC7, 0xEE, 0x80, 0x4B, 0x17}},
    {"AUXHEADER", {0x29, 0x8D, 0xD1, 0x49, 0xA9, 0x73, 0x1F, 0xEA, 0x99, 0xDE, 0x32, 0xF9, 0x4D, 0x0A, 0xE0, 0x19}},
};

// Reads little-endian values from a byte range and remembers failure instead of throwing. A read
// past the end returns 0, does not advance and clears ok_ for good, so a caller can decode a whole
// record and test ok() once. The string is held by reference and must outlive the cursor, and
// `end` must not exceed its size, because only `end` is checked.
class Cursor {
 public:
  Cursor(const std::string& b, std::size_t pos, std::size_t end) : b_(b), p_(pos), end_(end) {}
  bool ok() const { return ok_; }
  std::size_t pos() const { return p_; }
  std::uint8_t U8() {
    if (p_ + 1 > end_) return Bad();
    return static_cast<std::uint8_t>(b_[p_++]);
  }
  std::uint16_t U16() { return static_cast<std::uint16_t>(U8() | (U8() << 8)); }
  std::uint32_t U32() { return U16() | (static_cast<std::uint32_t>(U16()) << 16); }
  // The bytes are assembled lowest first and copied bit for bit, which avoids reading a double
  // from an unaligned address.
  double F64() {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(U8()) << (8 * i);
    double d;
    std::memcpy(&d, &v, 8);
    return d;
  }
  // Reads a 16-bit length and that many bytes, then cuts the text at its first null. The position
  // moves by the full length even so: length 5 over A, B, null, x, y gives "AB" and advances 5
  // bytes. A length beyond the range marks the cursor bad and gives an empty string.
  std::string Tv() {
    const std::uint16_t n = U16();
    if (p_ + n > end_) {
      Bad();
      return {};
    }
    std::string s = b_.substr(p_, n);
    p_ += n;
    const auto z = s.find('\0');
    return z == std::string::npos ? s : s.substr(0, z);
  }

 private:
  std::uint8_t Bad() {
    ok_ = false;
    return 0;
  }
  const std::string& b_;
  std::size_t p_, end_;
  bool ok_ = true;
};

std::uint32_t U32At(const std::string& b, std::size_t at) {
  Cursor c(b, at, b.size());
  return c.U32();
}

bool HasSentinel(const std::string& b, std::size_t at, const std::string& section, bool end) {
  if (at + 16 > b.size()) return false;
  // The lookup throws for a section name that is not in the table, so a new section needs its
  // entry there first.
  const auto& s = kBegin.at(section);
  for (int i = 0; i < 16; ++i) {
    // The complement is computed as an int, so it is cut back to one byte before comparing: 0x00
    // becomes 0xFF, not 0xFFFFFFFF.
    const std::uint8_t want = end ? static_cast<std::uint8_t>(~s[i]) : s[i];
    if (static_cast<std::uint8_t>(b[at + i]) != want) return false;
  }
  return true;
}

// Decodes one entity record at `pos`; a problem is added when its length, body or checksum is
// not sound.
bool DecodeEntity(const std::string& b, std::size_t pos, std::size_t sectionEnd, Entity& e,
                  std::vector<std::string>& problems) {
  // Returns false so that a check can record its message and leave the function in one statement.
  const auto problem = [&](const std::string& what) {
    problems.push_back("record at " + std::to_string(pos) + ": " + what);
    return false;
  };
  // The fixed head is 8 bytes: type and flags of one byte each, then length, layer and options of
  // two bytes each.
  if (pos + 8 > sectionEnd) return problem("truncated head");
  Cursor c(b, pos, sectionEnd);
  e.pos = static_cast<std::uint32_t>(pos);
  e.type = c.U8();
  e.flags = c.U8();
  e.length = c.U16();
  e.layer = c.U16();
  e.opts = c.U16();
  // The smallest record is the 8-byte head plus a 2-byte checksum. Refusing shorter lengths also
  // guarantees that WalkEntities moves forward.
  if (e.length < 10 || pos + e.length > sectionEnd) return problem("length " + std::to_string(e.length));
  const std::size_t bodyEnd = pos + e.length - 2;
  // This second cursor ends before the checksum, so a field that overruns the body is noticed
  // instead of swallowing checksum bytes.
  Cursor d(b, pos + 8, bodyEnd);
  std::uint8_t extra = 0;
  // From here on the fields carry no tags: their presence follows from flag bits and their place
  // from the order of reading. Skipping or swapping one read shifts every later value, so even
  // unused fields have to be consumed.
  if (e.flags & 0x40) extra = d.U8();
  if (extra & 2) {
    const std::uint16_t n = d.U16();
    for (int i = 0; i < n; ++i) d.U8();
  }
  if (e.flags & 0x01) e.colour = static_cast<std::int8_t>(d.U8());
  if (e.flags & 0x02) e.lineType = d.U16();
  // For types 1, 2 and 22 flag 0x04 has another meaning: it says that the z values are left out of
  // the body, so no elevation may be read here.
  const bool flat = e.type == 1 || e.type == 2 || e.type == 22 || e.type == 21;
  if ((e.flags & 0x04) && !flat) e.num["elevation"] = d.F64();
  if (e.flags & 0x08) e.num["thickness"] = d.F64();
  // The handle is kept as its raw bytes behind a count byte; an empty vector means that the record
  // has none.
  if (e.flags & 0x20) {
    const std::uint8_t n = d.U8();
    for (int i = 0; i < n; ++i) e.handle.push_back(d.U8());
  }
  if (extra & 4) d.U16();
  auto& n = e.num;
  auto& s = e.str;
  auto& k = e.small;
  const unsigned o = e.opts;
  // The comma operator fixes the order of the three reads; as arguments of one call they could be
  // evaluated in any order.
  const auto extrusion = [&] { n["ex"] = d.F64(), n["ey"] = d.F64(), n["ez"] = d.F64(); };
  switch (e.type) {
    case 1:
      // With flag 0x04 clear the body holds six doubles, so a record without other optional fields
      // is 8 + 48 + 2 = 58 bytes long. With the flag set it holds four doubles and the length is
      // 42.
      n["x"] = d.F64(), n["y"] = d.F64();
      if (!(e.flags & 0x04)) n["z"] = d.F64();
      n["x2"] = d.F64(), n["y2"] = d.F64();
      if (!(e.flags & 0x04)) n["z2"] = d.F64();
      if (o & 1) extrusion();
      break;
    case 2:
      n["x"] = d.F64(), n["y"] = d.F64();
      if (!(e.flags & 0x04)) n["z"] = d.F64();
      if (o & 1) extrusion();
      if (o & 2) n["angle"] = d.F64();
      break;
    case 3:
    case 8:
      n["x"] = d.F64(), n["y"] = d.F64(), n["radius"] = d.F64();
      if (e.type == 8) n["start"] = d.F64(), n["end"] = d.F64();
      if (o & 1) extrusion();
      if (o & 2) n["z"] = d.F64();
      break;
    case 7:
      n["x"] = d.F64(), n["y"] = d.F64(), n["height"] = d.F64();
      s["text"] = d.Tv();
      // The optional fields follow in the order of their bits. With options 5, for example,
      // rotation and oblique are read and width is skipped.
      if (o & 1) n["rotation"] = d.F64();
      if (o & 2) n["width"] = d.F64();
      if (o & 4) n["oblique"] = d.F64();
      if (o & 8) k["style"] = d.U8();
      if (o & 16) k["generation"] = d.U8();
      if (o & 32) k["halign"] = d.U8();
      if (o & 64) n["alignx"] = d.F64(), n["aligny"] = d.F64();
      if (o & 128) extrusion();
      if (o & 256) k["valign"] = d.U8();
      break;
    case 11:
      for (int i = 1; i <= 4; ++i) n["x" + std::to_string(i)] = d.F64(), n["y" + std::to_string(i)] = d.F64();
      if (o & 1) extrusion();
      // Uses the same key as the elevation announced by flag 0x04, so this value wins if a record
      // has both.
      if (o & 2) n["elevation"] = d.F64();
      break;
    case 22:
      for (int i = 1; i <= 4; ++i) {
        n["x" + std::to_string(i)] = d.F64(), n["y" + std::to_string(i)] = d.F64();
        if (!(e.flags & 0x04)) n["z" + std::to_string(i)] = d.F64();
      }
      if (o & 1) k["edges"] = d.U16();
      break;
    case 12:
      n["x"] = d.F64(), n["y"] = d.F64();
      if (o & 2) s["xref"] = d.Tv();
      if (o & 4) s["name"] = d.Tv();
      break;
    case 13:
      break;
    case 14:
      k["block"] = d.U16();
      n["x"] = d.F64(), n["y"] = d.F64();
      if (o & 1) n["xscale"] = d.F64();
      if (o & 2) n["yscale"] = d.F64();
      if (o & 4) n["rotation"] = d.F64();
      if (o & 8) n["zscale"] = d.F64();
      if (o & 16) k["cols"] = d.U16();
      if (o & 32) k["rows"] = d.U16();
      if (o & 64) n["colspacing"] = d.F64();
      if (o & 128) n["rowspacing"] = d.F64();
      if (o & 256) extrusion();
      break;
    case 15:
    case 16:
      n["x"] = d.F64(), n["y"] = d.F64(), n["height"] = d.F64();
      s["value"] = d.Tv();
      // Type 15 alone has a prompt, and it lies between value and tag. The option bits used below
      // are those of type 7 moved up by one: rotation is 2 here and 1 there.
      if (e.type == 15) s["prompt"] = d.Tv();
      s["tag"] = d.Tv();
      k["flags"] = d.U8();
      if (o & 2) n["rotation"] = d.F64();
      if (o & 4) n["width"] = d.F64();
      if (o & 8) n["oblique"] = d.F64();
      if (o & 16) k["style"] = d.U8();
      if (o & 32) k["generation"] = d.U8();
      if (o & 64) k["halign"] = d.U8();
      if (o & 128) n["alignx"] = d.F64(), n["aligny"] = d.F64();
      if (o & 256) extrusion();
      if (o & 512) k["valign"] = d.U8();
      break;
    case 17:
      n["owner"] = d.U32();
      break;
    case 19:
      if (o & 1) k["pflags"] = d.U8();
      if (o & 2) n["sw"] = d.F64();
      if (o & 4) n["ew"] = d.F64();
      if (o & 8) extrusion();
      // These five optional words are consumed without being kept, so that the position check at
      // the end still works.
      if (o & 16) d.U16();
      if (o & 32) d.U16();
      if (o & 64) d.U16();
      if (o & 128) d.U16();
      if (o & 256) d.U16();
      break;
    case 20:
      n["x"] = d.F64(), n["y"] = d.F64();
      if (o & 1) n["sw"] = d.F64();
      if (o & 2) n["ew"] = d.F64();
      if (o & 4) n["bulge"] = d.F64();
      if (o & 8) k["vflags"] = d.U8();
      if (o & 16) n["tangent"] = d.F64();
      break;
    default:
      return problem("unknown type " + std::to_string(e.type));
  }
  // Tested before the position, because a failed read does not advance: an overrunning body can
  // leave the cursor exactly at bodyEnd and would pass the next check.
  if (!d.ok()) return problem("body longer than its length " + std::to_string(e.length));
  // Bytes left over mean that an optional field was not accounted for, even though the values read
  // so far may look plausible.
  if (d.pos() != bodyEnd)
    return problem("type " + std::to_string(e.type) + ": body ends at " + std::to_string(d.pos() - pos) +
                   ", length says " + std::to_string(e.length - 2));
  // The checksum covers head and body and is stored low byte first in the last two bytes. In a
  // record of 58 bytes it covers offsets 0 to 55 and sits at 56 and 57.
  const auto* data = reinterpret_cast<const std::uint8_t*>(b.data()) + pos;
  const std::uint16_t crc = Crc16(data, e.length - 2);
  const std::uint16_t stored = static_cast<std::uint16_t>(data[e.length - 2] | (data[e.length - 1] << 8));
  if (crc != stored) return problem("checksum");
  return true;
}

void WalkEntities(const std::string& b, std::size_t start, std::size_t end, std::vector<Entity>& out,
                  std::vector<std::string>& problems) {
  std::size_t pos = start;
  while (pos < end) {
    Entity e;
    // Records are chained by their lengths, so after a bad one the next start is not known and the
    // walk ends. Records decoded before it stay in the list; the bad one is not added.
    if (!DecodeEntity(b, pos, end, e, problems)) return;
    pos += e.length;
    out.push_back(std::move(e));
  }
}

void ReadTable(const std::string& b, const std::string& name, const TablePointer& t,
               std::vector<TableRecord>* out, std::vector<std::string>& problems) {
  for (std::size_t i = 0; i < t.count; ++i) {
    // Rows have a fixed stride, so row 2 of a table at 2000 with 40-byte rows starts at 2080. A
    // bad checksum therefore does not stop the loop, unlike in WalkEntities.
    const std::size_t at = t.start + i * t.size;
    if (at + t.size > b.size()) {
      problems.push_back(name + " table runs past the end");
      return;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(b.data()) + at;
    const std::uint16_t stored = static_cast<std::uint16_t>(data[t.size - 2] | (data[t.size - 1] << 8));
    if (Crc16(data, t.size - 2) != stored)
      problems.push_back(name + " record " + std::to_string(i) + ": checksum");
    // A null `out` checks the rows without collecting them.
    if (out) {
      TableRecord r;
      r.flags = data[0];
      r.name = b.substr(at + 1, 32);
      // The name field is 32 bytes wide and padded with nulls; a name that fills it has no null
      // and is kept whole.
      r.name = r.name.substr(0, r.name.find('\0'));
      r.bytes.assign(data, data + t.size - 2);
      out->push_back(std::move(r));
    }
  }
}

}  // namespace

DwgFile ReadDwg(const std::string& b) {
  DwgFile f;
  auto& P = f.problems;
  // Gives up early because the header fields below are read at fixed offsets, the highest table
  // pointer ending at byte 1705. Later problems are collected and reading goes on.
  if (b.size() < 1743) {
    P.push_back("shorter than a header");
    return f;
  }
  if (b.compare(0, 6, "AC1009") != 0) P.push_back("no AC1009 magic");
  const auto* data = reinterpret_cast<const std::uint8_t*>(b.data());
  f.header.assign(data, data + 1725);
  if (Crc16(data, 1725) != static_cast<std::uint16_t>(data[1725] | (data[1726] << 8)))
    P.push_back("header checksum");
  f.entitiesStart = U32At(b, 20);
  f.entitiesEnd = U32At(b, 24);
  f.blocksStart = U32At(b, 28);
  f.blocksSizeField = U32At(b, 32);
  f.extrasStart = U32At(b, 36);
  // The two top bits are not part of the size: 0x40000100 stands for 0x100 bytes. The raw block
  // field is kept because its flag is tested further down.
  const std::uint32_t extrasSize = U32At(b, 40) & 0x3FFFFFFF;
  const std::uint32_t blocksSize = f.blocksSizeField & 0x3FFFFFFF;
  const std::pair<const char*, std::size_t> pointers[] = {
      {"BLOCK", 44}, {"LAYER", 54}, {"STYLE", 64}, {"LTYPE", 74}, {"VIEW", 84},
      {"UCS", 1007}, {"VPORT", 1280}, {"APPID", 1298}, {"DIMSTYLE", 1314}, {"VX", 1695}};
  // A pointer takes 10 bytes (three words and a 32-bit start), which is why the first five offsets
  // lie 10 apart. The order of this list matters too, as the trailer repeats the tables in it.
  for (const auto& [name, at] : pointers) {
    Cursor c(b, at, b.size());
    TablePointer t;
    t.size = c.U16();
    t.count = c.U16();
    t.flags = c.U16();
    t.start = c.U32();
    f.tables[name] = t;
  }
  // Sentinels around every section.
  const auto sentinel = [&](std::size_t at, const std::string& section, bool end) {
    if (!HasSentinel(b, at, section, end))
      P.push_back(section + (end ? " END" : " BEGIN") + " sentinel missing at " + std::to_string(at));
  };
  // A section start points at its data, so the BEGIN sentinel lies 16 bytes before it and END
  // directly at the end of the data.
  sentinel(f.entitiesStart - 16, "ENTITIES", false);
  sentinel(f.entitiesEnd, "ENTITIES", true);
  for (const auto& [name, at] : pointers) {
    const TablePointer& t = f.tables[name];
    sentinel(t.start - 16, name, false);
    // For a table at 2000 with 3 rows of 40 bytes, BEGIN is expected at 1984 and END at 2120. An
    // empty table still needs both, with END right at its start.
    sentinel(t.start + static_cast<std::size_t>(t.count) * t.size, name, true);
  }
  sentinel(f.blocksStart - 16, "BLOCK_ENTITIES", false);
  sentinel(f.blocksStart + blocksSize, "BLOCK_ENTITIES", true);
  sentinel(f.extrasStart - 16, "EXTRA_ENTITIES", false);
  sentinel(f.extrasStart + extrasSize, "EXTRA_ENTITIES", true);
  if ((f.blocksSizeField & 0x40000000) == 0) P.push_back("block size without its 0x40000000 flag");

  // The trailer.
  const std::size_t auxBegin = f.extrasStart + extrasSize + 16;
  // The trailer follows the 16-byte END sentinel of the extra entities directly, so its place is
  // computed and not looked up.
  sentinel(auxBegin, "AUXHEADER", false);
  f.auxStart = static_cast<std::uint32_t>(auxBegin + 16);
  if (f.auxStart + 138 + 16 != b.size())
    P.push_back("file size " + std::to_string(b.size()) + ", trailer ends at " + std::to_string(f.auxStart + 138 + 16));
  if (f.auxStart + 138 <= b.size()) {
    // The 138 bytes are made up of two words (4), four addresses (16), 10 skipped bytes, the table
    // count (2), ten entries of 10 bytes (100), the trailer's own address (4) and the checksum
    // (2). The checksum covers the first 136.
    Cursor a(b, f.auxStart, b.size());
    if (a.U16() != 16) P.push_back("trailer variable count");
    if (a.U16() != 138) P.push_back("trailer size");
    if (a.U32() != f.entitiesStart || a.U32() != f.entitiesEnd || a.U32() != f.blocksStart ||
        a.U32() != f.extrasStart)
      P.push_back("trailer section addresses differ from the header's");
    for (int i = 0; i < 10; ++i) a.U8();
    if (a.U16() != 10) P.push_back("trailer table count");
    // Entry i belongs to pointers[i], so both lists must keep the same order; number 4 is not
    // used.
    const int numbers[10] = {1, 2, 3, 5, 6, 7, 8, 9, 10, 11};
    for (int i = 0; i < 10; ++i) {
      const std::uint16_t num = a.U16(), size = a.U16(), count = a.U16();
      const std::uint32_t start = a.U32();
      const TablePointer& t = f.tables[pointers[i].first];
      if (num != numbers[i] || size != t.size || count != t.count || start != t.start)
        P.push_back(std::string("trailer entry of ") + pointers[i].first + " differs from the header's");
    }
    // The address recorded is that of the BEGIN sentinel, 16 bytes before auxStart.
    if (a.U32() != auxBegin) P.push_back("trailer's own address");
    if (Crc16(data + f.auxStart, 136) !=
        static_cast<std::uint16_t>(data[f.auxStart + 136] | (data[f.auxStart + 137] << 8)))
      P.push_back("trailer checksum");
    sentinel(f.auxStart + 138, "AUXHEADER", true);
  }

  // Records.
  if (f.entitiesStart != 1743) P.push_back("entities start at " + std::to_string(f.entitiesStart));
  // The end is limited to the file size, because the cursors trust the end they are given and a
  // damaged header could name one beyond the file.
  WalkEntities(b, f.entitiesStart, std::min<std::size_t>(f.entitiesEnd, b.size()), f.entities, P);
  WalkEntities(b, f.blocksStart, std::min<std::size_t>(f.blocksStart + blocksSize, b.size()), f.blockEntities, P);
  // Handles: with handles off (HANDLING 0 in the header) no record may carry one, since readers
  // number such records themselves; and no two records may carry the same one.
  const bool handling = (data[1260] | (data[1261] << 8)) != 0;
  // Maps handle bytes to the position of the first record carrying them. One map serves both
  // lists, so a handle shared by an entity and a block entity is found as well.
  std::map<std::vector<std::uint8_t>, std::uint32_t> handles;
  for (const auto* list : {&f.entities, &f.blockEntities}) {
    for (const Entity& e : *list) {
      if (e.handle.empty()) continue;
      if (!handling) P.push_back("record at " + std::to_string(e.pos) + " carries a handle, but handles are off");
      // emplace leaves an existing entry alone, so the message can name the first carrier and the
      // current one.
      const auto [it, fresh] = handles.emplace(e.handle, e.pos);
      if (!fresh)
        P.push_back("records at " + std::to_string(it->second) + " and " + std::to_string(e.pos) +
                    " carry the same handle");
    }
  }
  ReadTable(b, "BLOCK", f.tables["BLOCK"], &f.blocks, P);
  ReadTable(b, "LAYER", f.tables["LAYER"], &f.layers, P);
  ReadTable(b, "STYLE", f.tables["STYLE"], &f.styles, P);
  ReadTable(b, "LTYPE", f.tables["LTYPE"], &f.lineTypes, P);
  ReadTable(b, "VPORT", f.tables["VPORT"], &f.viewports, P);
  // The application names are not kept, but their row checksums are still verified.
  ReadTable(b, "APPID", f.tables["APPID"], nullptr, P);
  // Every block's offset names a block head.
  std::set<std::size_t> heads;
  // The list ends at the first bad block record, so a block whose head comes after it is reported
  // below as well.
  for (const Entity& e : f.blockEntities)
    if (e.type == 12) heads.insert(e.pos);
  for (const TableRecord& r : f.blocks) {
    Cursor c(b, 0, r.bytes.size());
    // The top byte is widened to unsigned before the shift; as an int, a value of 0x80 or more
    // would be shifted into the sign bit.
    const std::uint32_t off = static_cast<std::uint32_t>(r.bytes[35] | (r.bytes[36] << 8) | (r.bytes[37] << 16) |
                                                         (static_cast<std::uint32_t>(r.bytes[38]) << 24));
    if ((off & 0x40000000) == 0) P.push_back("block " + r.name + ": offset without its flag");
    // The low 30 bits count from the start of the block entities: 0x40000000 names the head at
    // blocksStart itself.
    const std::uint32_t at = f.blocksStart + (off & 0x3FFFFFFF);
    if (!heads.count(at)) P.push_back("block " + r.name + ": no block head at its offset");
  }
  return f;
}

std::string Problems(const DwgFile& f) {
  // An empty result means that no problem was recorded, which lets a test compare it with "" and
  // print the whole list on failure.
  std::string s;
  for (const auto& p : f.problems) s += p + "\n";
  return s;
}

// ---- Every written drawing, read by LibreDWG at the end -----------------------------------

namespace {

struct Kept {
  std::string path, scratch, test;
};

class LibreDwgEnvironment : public ::testing::Environment {
 public:
  static LibreDwgEnvironment& Get() {
    // The static initialiser runs once, so the environment is registered a single time however
    // often Get is called. GoogleTest takes ownership of the object, so it must not be deleted
    // here.
    static LibreDwgEnvironment* env = [] {
      auto* e = new LibreDwgEnvironment;
      ::testing::AddGlobalTestEnvironment(e);
      return e;
    }();
    return *env;
  }
  void Keep(const std::string& path, const std::string& scratchPath) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Outside a running test there is no test info, and the drawing is kept under "?".
    const std::string test = info ? std::string(info->test_suite_name()) + "." + info->name() : "?";
    // The copy is named by its index, so drawings of the same name from different tests do not
    // collide. Copying now makes TearDown independent of the drawing's own folder.
    const std::string copy = (fs::path(folder_.path()) / (std::to_string(kept_.size()) + ".dwg")).string();
    std::error_code ec;
    fs::copy_file(path, copy, ec);
    if (!ec) kept_.push_back({copy, testing_support::ReadFileBytes(scratchPath), test});
  }
  void TearDown() override {
    if (kept_.empty()) return;
    // The first drawing doubles as a probe for the reader. Without it the run fails if readers are
    // required and otherwise prints a note.
    if (!testing_support::ReadBackDwg(kept_[0].path).available) {
      if (testing_support::ReadersRequired())
        ADD_FAILURE() << "LibreDWG is missing: " << kept_.size() << " drawings were not read back";
      else
        std::printf("[ NOTE     ] LibreDWG is not installed: %zu drawings not read by it\n", kept_.size());
      return;
    }
    // The workers draw indices from this counter, so each drawing is read by one thread and a slow
    // one does not hold up the others. They share kept_ without a lock because nobody changes it
    // now; failures is written under the mutex.
    std::atomic<std::size_t> next{0};
    std::mutex m;
    std::vector<std::string> failures;
    const auto work = [&] {
      for (std::size_t i; (i = next++) < kept_.size();) {
        const auto read = testing_support::ReadBackDwg(kept_[i].path);
        const auto result = testing_support::ReadsAsDrawn(testing_support::SummaryOfScratch(kept_[i].scratch), read);
        if (!result) {
          std::lock_guard<std::mutex> lock(m);
          failures.push_back(kept_[i].test + ": " + result.message());
        }
      }
    };
    std::vector<std::thread> threads;
    // hardware_concurrency may return 0, which becomes one thread; 4 stays 4, and 16 is limited to
    // 6.
    const unsigned n = std::max(1u, std::min(6u, std::thread::hardware_concurrency()));
    for (unsigned t = 0; t < n; ++t) threads.emplace_back(work);
    for (auto& t : threads) t.join();
    // Failures are reported after the join, from the thread that runs TearDown, so the list is
    // complete and needs no lock.
    for (const auto& f : failures) ADD_FAILURE() << f;
    std::printf("[ NOTE     ] LibreDWG read %zu drawings written by the tests\n", kept_.size());
  }

 private:
  testing_support::TempFolder folder_;
  std::vector<Kept> kept_;
};

// Registered before the tests run.
const bool g_registered = (LibreDwgEnvironment::Get(), true);

}  // namespace

void CollectForLibreDwg(const std::string& dwgPath, const std::string& scratchPath) {
  LibreDwgEnvironment::Get().Keep(dwgPath, scratchPath);
}

}  // namespace dwgtest
