/*
 * Reads project files of the old versions 2, 3 and 4 from their bytes and converts them to today's
 * records. Each reader first takes all arrays and blocks from a CArchive in a fixed order, insists
 * that nothing is left over, and only then converts the records by byte offset or column. Versions
 * 2 and 3 give one sewer as an OldSewerFile, version 4 a network as an OldNetworkFile. Settings
 * are handed over as an applyParameters function for the caller to run. The result reaches `out`
 * only in the last step, so a failed read leaves `out` as it was and puts a reason in `why`.
 */
#include "exchange/OldProjectFiles.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

#include "app/Archive.h"
#include "app/ProjectFile.h"
#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "platform/Text.h"

// Rec::Get copies file bytes straight into integers and doubles, which is right only where the
// machine stores the low byte first, as the files do.
static_assert(std::endian::native == std::endian::little, "the old records are read in place");

// The fields of today's blocks that the old parameters go to.
static_assert(offsetof(DrawingParams, m_bandEnabled) == 20 && offsetof(DrawingParams, m_rowEnabled) == 60);
// V4Blocks copies the first 104 bytes of an old drawing block in one piece, so the fields in that
// range must keep these offsets.
static_assert(offsetof(DrawingParams, m_pipeDepthRef) == 100);
static_assert(offsetof(ProgramParams, m_twoLinePipeFromDn) == 188 &&
              offsetof(ProgramParams, m_angleAfterManholeName) == 192 &&
              offsetof(ProgramParams, m_crossingAllLines) == 196);
static_assert(offsetof(ProgramParams, m_sheetFormat) == 2152 && offsetof(ProgramParams, m_sheetHeight) == 2156);
static_assert(offsetof(ProgramParams, m_slopeDecimals) == 2208);
static_assert(offsetof(ProgramParams, m_labelCadastre) == 2224 && offsetof(ProgramParams, m_stationPrecisionDm) == 2240);

namespace {

const char* const kWhyShort = "soubor je zkrácený nebo poškozený";
const char* const kWhyNumber = "soubor obsahuje neplatné číslo";

// The file was read to its very end.
bool ReadWhole(bool read, const CArchive& ar, std::string& why) {
  // The order matters: after a failed read the number of remaining bytes says nothing, so the
  // short-file reason comes first. Left-over bytes also fail the file, because they show that the
  // assumed layout does not fit.
  if (!read) why = kWhyShort;
  else if (ar.Remaining() != 0) why = "za koncem projektu jsou další data";
  return read && ar.Remaining() == 0;
}

bool SewerFileNumbersFinite(const OldSewerFile& f);

// A converted sewer whose numbers are all finite becomes the result.
bool Accept(OldSewerFile& f, OldSewerFile& out, std::string& why) {
  // On success `f` is moved from, so callers use it as their last step.
  if (!SewerFileNumbersFinite(f)) {
    why = kWhyNumber;
    return false;
  }
  out = std::move(f);
  return true;
}

// Every number of a converted sewer and of the program block it brings is finite (a project
// file holds no other).
bool SewerFileNumbersFinite(const OldSewerFile& f) {
  // The check runs on a scratch sewer and on a copy of the program settings, filled just as a real
  // import would fill them. That way it sees the final values, and the live settings stay
  // untouched.
  SKLADBA_STOKY_SCHEMA sewer;
  CZelvarApp::CreateSewerSubArrays(sewer);
  CArray<SKLADBA_SACHTA> objects = f.objects;
  // Connections go in with the manholes and tanks because they use the same record type and can
  // share one points list.
  objects.insert(objects.end(), f.connections.begin(), f.connections.end());
  PutSewerLists(f, std::move(objects), sewer);
  ProgramParams program = theApp.m_programParams;
  f.applyParameters(sewer, program);
  // The angles of joined sewers live only in objectRows and never reach the sewer, so they need a
  // check of their own.
  bool joinedFinite = true;
  for (const auto& row : f.objectRows)
    for (const auto& slot : row.joined) joinedFinite = joinedFinite && std::isfinite(slot.angle);
  return joinedFinite && NumbersFinite(sewer) && NumbersFinite(program);
}

// One old record (or block) in the file's bytes; offsets from its start.
class Rec {
 public:
  Rec(const char* data, std::size_t size) : p_(data), size_(size) {}

  // Copies the bytes instead of casting the pointer, since fields may lie at unaligned offsets
  // such as 571. A field that would run past the end of the record reads as zero.
  template <class T>
  T Get(std::size_t offset) const {
    T v{};
    if (offset + sizeof v <= size_) std::memcpy(&v, p_ + offset, sizeof v);
    return v;
  }
  int32_t I32(std::size_t offset) const { return Get<int32_t>(offset); }
  double F64(std::size_t offset) const { return Get<double>(offset); }
  // An 8-bit character as a 16-bit one.
  char16_t Char(std::size_t offset) const { return platform::Cp1250ToUnit(Get<unsigned char>(offset)); }
  // A zero-terminated 8-bit text inside a field of `size` bytes; a field without its zero is empty.
  std::u16string Text(std::size_t offset, std::size_t size) const { return FieldText(offset, size, false); }
  // A text whose field ends in a terminator of its own (not read): up to its zero, else all of it.
  std::u16string TextBefore(std::size_t offset, std::size_t size) const { return FieldText(offset, size, true); }

 private:
  // In a field of 4 bytes, "DN" followed by a zero gives "DN". Four letters without a zero give an
  // empty text, or all four letters when wholeWithoutZero is set. A field reaching past the record
  // is empty.
  std::u16string FieldText(std::size_t offset, std::size_t size, bool wholeWithoutZero) const {
    if (offset + size > size_) return {};
    const void* zero = std::memchr(p_ + offset, 0, size);
    if (!zero && !wholeWithoutZero) return {};
    const std::size_t length = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - (p_ + offset)) : size;
    return platform::Cp1250ToUtf16(std::string_view(p_ + offset, length));
  }

  // Points into bytes owned by someone else, usually a RawArray or a block string, which must
  // outlive the Rec.
  const char* p_;
  std::size_t size_;
};

// An archive array of fixed records.
struct RawArray {
  std::size_t elementSize = 0;
  std::string bytes;
  // An array that was never read has element size 0; the test avoids dividing by it.
  std::size_t size() const { return elementSize ? bytes.size() / elementSize : 0; }
  Rec operator[](std::size_t i) const { return Rec(bytes.data() + i * elementSize, elementSize); }
};

// The count, checked against the bytes left, then the elements.
bool ReadRawArray(CArchive& ar, std::size_t elementSize, RawArray& out) {
  uint64_t count = 0;
  if (!ar.ReadCount(count)) return false;
  // Dividing the bytes left, not multiplying the count, keeps a huge count from overflowing. With
  // 4000 bytes left and records of 392, a count of 11 already fails, before any memory is taken
  // for it.
  if (count > ar.Remaining() / elementSize) {
    ar.SetFailed();
    return false;
  }
  out.elementSize = elementSize;
  out.bytes.assign(static_cast<std::size_t>(count) * elementSize, '\0');
  // An empty array is a success and reads nothing further.
  return out.bytes.empty() || ar.Read(out.bytes.data(), out.bytes.size());
}

// A block has no count in front of it; its size comes from the constants for the version.
bool ReadBlock(CArchive& ar, std::size_t size, std::string& out) {
  out.assign(size, '\0');
  return ar.Read(out.data(), size);
}

template <std::size_t N>
void Put(char16_t (&field)[N], std::u16string_view text) { platform::SetFixedText(field, text); }

std::u16string Wide(const std::string& utf8) { return platform::Utf8ToUtf16(utf8); }

// A level written as the panels write an altitude.
std::u16string Level(double value) { return Wide(platform::StrFormat("%.3f", value)); }

// Writes the four bytes of the value into the target whatever its declared type, so the target
// must have room for them.
void CopyWord(void* target, int32_t value) { std::memcpy(target, &value, sizeof value); }

// The trench-depth reference (0 to 3) and the pipe-bottom depth reference that follows it.
void SetDepthReferences(DrawingParams& d, int32_t trench) {
  d.m_trenchDepthRef = trench < 0 ? 0 : (trench > 3 ? 3 : trench);
  d.m_pipeDepthRef = d.m_trenchDepthRef + 10;
}

// ---------------------------------------------------------------- version 3

constexpr std::size_t kV3Route = 1680, kV3Stretch = 392, kV3Crossing = 416, kV3Connection = 416, kV3Sleeve = 408,
                      kV3Reserve = 280, kV3Heading = 480, kV3Params = 416;
// Object codes: 0 to 4 a manhole of that type, 5 to 8 a tank of the shapes 0 to 3.
constexpr int kV3LastCode = 8;

// Converts a named route row. The caller has already refused codes above kV3LastCode, so the code
// minus 5 is a tank shape from 0 to 3.
SKLADBA_SACHTA V3Object(const Rec& r) {
  auto o = ZeroRecord<SKLADBA_SACHTA>();
  // A negative code counts as a manhole (of the first type).
  const int code = std::max<int>(r.Get<int8_t>(0), 0);
  const bool tank = code >= 5;
  o.kind = tank ? KIND_TANK : KIND_MANHOLE;
  if (!tank) o.type = code;
  const std::u16string name = r.Text(1, 80);
  // A tank's name is put together from two fields of the old record, joined by a space.
  Put(o.name, tank ? name + u" " + r.Text(1296, 160) : name);
  o.station = r.F64(88);
  o.outflowLevel = r.F64(136);
  o.inflowLevel = r.F64(144);
  // Type 4 gets diameter 0 whatever the record holds. For the others the stored double is brought
  // into the range of an int.
  o.diameter = code == 4 ? 0 : platform::ClampToInt(r.F64(160));
  const int32_t cover = r.I32(1460);
  o.cover = cover == 1 ? u'M' : (cover == 2 ? u'P' : 0);
  // The cover height relative to the reference line: a sign in front of it either way.
  if (const double h = r.F64(168); h != 0.0) Put(o.coverLevel, Wide(platform::StrFormat("%+.3f", h)));
  const int32_t line = r.I32(1216);
  o.elevationLine = line == 0 ? u'T' : (line == 1 ? u'H' : (line == 2 ? u'U' : 0));
  // An angle of 0 leaves the field empty, which AngleOf in the manhole export later reads as 180
  // degrees.
  if (const double e = r.F64(176); e != 0.0) Put(o.angle, Wide(platform::StrFormat("%.1f", e)));
  o.beddingThickness = r.F64(152);
  Put(o.bedding, r.Text(860, 240));
  // The extension is added here, and an empty field stays empty instead of turning into a bare
  // ".ul5".
  if (const std::u16string type = r.Text(1100, 80); !type.empty()) Put(o.text, type + u".ul5");
  o.beddingNote = r.Char(1221);
  o.dn = r.I32(616);
  // The material field runs up to the bedding text.
  Put(o.material, r.Text(620, 240));
  o.profileNote = r.Char(1220);
  if (tank) {
    o.tankTableMark = r.Char(1456);
    o.tankType = code - 5;
    // This and the next value are not taken from the record; all converted tanks get the same two.
    o.generateRoof = 1;
    o.inletExtension = 84;
    // A and D are stored 0.2 larger than today's fields expect: 2.2 becomes 2.0. The other
    // dimensions are taken over unchanged.
    o.tankA = r.F64(1232) - 0.2;
    o.tankB = r.F64(1240);
    o.tankC = r.F64(1248);
    o.tankD = r.F64(1256) - 0.2;
    o.tankE = r.F64(1264);
    o.tankF = r.F64(1272);
    o.tankG = r.F64(1280);
    o.tankWidth = r.F64(1288);
  }
  o.capacityFlow = r.F64(1184);
  o.capacityVelocity = r.F64(1192);
  o.actualFlow = r.F64(1200);
  o.actualVelocity = r.F64(1208);
  o.roughness = r.F64(1224);
  o.noAutoFlow = u'X';
  return o;
}

// Versions 3 and 4 share this layout, and cadastres, parcels and surfaces all use it.
SKLADBA_KATASTR StretchRecord(const Rec& r) {
  auto k = ZeroRecord<SKLADBA_KATASTR>();
  k.station = r.F64(0);
  Put(k.text, r.Text(8, 160));
  k.tableMark = r.Char(168);
  return k;
}

// Every record of an old array, converted, appended to a list.
template <class T, class F>
void ConvertAll(const RawArray& from, CArray<T>& to, F convert) {
  for (std::size_t i = 0; i < from.size(); ++i) to.push_back(convert(from[i]));
}

// Where the crossing's numbers lie in the record of a version: DN or width, then height, mark
// position and shape, one word after the other.
SKLADBA_KRIZENI CrossingRecord(const Rec& r, std::size_t dnOffset, char16_t noVerticalDims) {
  auto k = ZeroRecord<SKLADBA_KRIZENI>();
  k.station = r.F64(0);
  Put(k.level, Level(r.F64(8)));
  Put(k.text, r.Text(16, 160));
  k.tableMark = r.Char(176);
  k.noVerticalDims = noVerticalDims;
  // Version 3 passes 180 and version 4 passes 178, so the height is read at 184 or 182 and the
  // shape at 192 or 190.
  k.dn = r.I32(dnOffset);
  k.height = r.I32(dnOffset + 4);
  k.markPosition = r.I32(dnOffset + 8);
  k.shape = r.I32(dnOffset + 12);
  return k;
}

// A sleeve: its length at `lengthOffset`, the text after it, then the kind and the table mark.
SKLADBA_CHRANICKA SleeveRecord(const Rec& r, std::size_t lengthOffset) {
  // With a length at 16 (version 3) the text starts at 24 and the kind is at 184; with a length at
  // 12 (version 4) they are at 20 and 180.
  auto c = ZeroRecord<SKLADBA_CHRANICKA>();
  c.station = r.F64(0);
  c.dn = r.I32(8);
  c.length = r.F64(lengthOffset);
  Put(c.text, r.Text(lengthOffset + 8, 160));
  c.kind = r.Char(lengthOffset + 168);
  c.tableMark = r.Char(lengthOffset + 169);
  return c;
}

void V3Parameters(const std::string& block, const std::string& heading, SKLADBA_STOKY_SCHEMA& sewer,
                  ProgramParams& program) {
  const Rec p(block.data(), block.size());
  const Rec h(heading.data(), heading.size());
  for (int i = 0; i < 3; ++i) Put(sewer.heading.lines[i], h.Text(160 * static_cast<std::size_t>(i), 160));
  const int32_t paperHeight = p.I32(160);
  int32_t headingY = p.I32(196);
  // A heading position of 0 counts as not set and goes 100 above the lower end of the range given
  // by the paper height: 297 gives 197.
  if (headingY == 0) headingY = platform::ClampToInt(paperHeight - 100.0);
  for (int i = 0; i < 3; ++i) sewer.heading.tallFont[i] = p.I32(172 + 4 * static_cast<std::size_t>(i));
  // The sum is formed as a double and then clamped, because an integer near its limit would
  // overflow when 80 is added.
  sewer.heading.x = platform::ClampToInt(p.I32(192) + 80.0);
  sewer.heading.y = headingY;

  DrawingParams& d = sewer.drawing;
  SetDepthReferences(d, p.I32(112));
  d.m_scaleH = p.I32(0);
  d.m_scaleV = p.I32(4);
  // Multiplied first, so that whole products stay whole.
  d.m_datumStep = platform::ClampToInt(static_cast<double>(p.I32(116)) * p.I32(4) / 100.0);
  d.m_lineSpread = p.I32(120);
  // The old block has no switches for the first seven bands, so they are turned on.
  for (int i = 0; i < 7; ++i) d.m_bandEnabled[i] = 1;
  d.m_bandEnabled[7] = p.I32(188);
  d.m_bandEnabled[8] = p.I32(184);
  // The position in the table is today's row and the value is the byte offset of its old switch.
  // The order differs: row 2 is read from 140 and row 3 from 136.
  const std::size_t rows[7] = {128, 132, 140, 136, 148, 144, 152};
  for (int i = 0; i < 7; ++i) d.m_rowEnabled[i] = p.I32(rows[i]);
  d.m_rowEnabled[7] = 0;

  program.m_tallTextHeight = p.F64(88);
  program.m_lowTextHeight = p.F64(96);
  program.m_textWidthFactor = p.F64(104);
  Put(program.m_fontFile, p.Text(8, 80));
  program.m_twoLinePipeFromDn = p.I32(164);
  program.m_angleAfterManholeName = p.I32(124);
  program.m_crossingAllLines = p.I32(168);
  program.m_sheetFormat = p.I32(156);
  program.m_sheetHeight = paperHeight;
}

}  // namespace

bool ReadZvr3File(const std::string& bytes, OldSewerFile& out, std::string& why) {
  CArchive ar(bytes, {});
  // reserve1 holds horizontal dimensions and is converted below. The other two reserve arrays are
  // read only to get past them to the heading.
  RawArray route, cadastres, parcels, surfaces, crossings, connections, sleeves, reserve1, reserve2, reserve3;
  std::string heading, params;
  // The arrays carry no tags, so this order is the file format itself. The chain stops at the
  // first failure and leaves the later arrays empty.
  const bool read = ReadRawArray(ar, kV3Route, route) && ReadRawArray(ar, kV3Stretch, cadastres) &&
                    ReadRawArray(ar, kV3Stretch, parcels) && ReadRawArray(ar, kV3Stretch, surfaces) &&
                    ReadRawArray(ar, kV3Crossing, crossings) && ReadRawArray(ar, kV3Connection, connections) &&
                    ReadRawArray(ar, kV3Sleeve, sleeves) && ReadRawArray(ar, kV3Reserve, reserve1) &&
                    ReadRawArray(ar, kV3Reserve, reserve2) && ReadRawArray(ar, kV3Reserve, reserve3) &&
                    ReadBlock(ar, kV3Heading, heading) && ReadBlock(ar, kV3Params, params);
  if (!ReadWhole(read, ar, why)) return false;

  OldSewerFile f;
  for (std::size_t i = 0; i < route.size(); ++i) {
    const Rec r = route[i];
    auto t = ZeroRecord<SKLADBA_TRASA>();
    t.station = r.F64(88);
    t.terrain = r.F64(96);
    t.htu = r.F64(104);
    t.ut = r.F64(120);
    t.htuMark = r.Char(112);
    t.utMark = r.Char(128);
    f.route.push_back(t);
    // Each row gives a terrain point, but only a row with a name also describes an object.
    if (r.Text(1, 80).empty()) continue;
    // Must come before V3Object, which would take a higher code for a tank of an unknown shape.
    // Negative codes pass, as V3Object turns them into 0.
    if (r.Get<int8_t>(0) > kV3LastCode) {
      why = platform::StrFormat("řádek trasy %zu má neznámý druh objektu %d", i + 1, r.Get<int8_t>(0));
      return false;
    }
    if (i == 0) f.firstRowIsObject = true;
    f.objects.push_back(V3Object(r));
    // The sewer's name comes from the first object row, so the flag may be set only after this
    // test.
    if (!f.hasObjectRow) f.sewerName = r.Text(184, 80);
    f.hasObjectRow = true;
    // One entry is added for each object and in the same order, so objectRows[n] belongs to
    // objects[n].
    OldObjectRow row;
    row.station = t.station;
    for (std::size_t k = 0; k < 4; ++k) {
      // The four slots start at 264, 352, 440 and 528; each holds an angle of 8 bytes and then a
      // name of 80.
      const std::size_t slot = 264 + 88 * k;
      row.joined[k] = {r.F64(slot), r.Text(slot + 8, 80)};
    }
    f.objectRows.push_back(std::move(row));
  }
  for (std::size_t i = 0; i < connections.size(); ++i) {
    const Rec r = connections[i];
    const double station = r.F64(8);
    // A row at station 0 is treated as unused. Connections and their stations therefore keep equal
    // lengths here, which ReadZvr2File does not promise.
    if (station == 0.0) continue;
    auto c = ZeroRecord<SKLADBA_SACHTA>();
    c.kind = KIND_CONNECTION;
    c.station = station;
    Put(c.name, r.Text(32, 160));
    c.connectionType = r.I32(0);
    c.connectionSwitch = r.Char(192);
    c.dimensionPosition = r.I32(24);
    c.inflowHeight = platform::ClampToInt(r.F64(16));
    c.connectionDn = r.I32(28);
    f.connections.push_back(c);
    f.connectionStations.push_back(station);
  }
  const std::pair<const RawArray*, CArray<SKLADBA_KATASTR>*> stretches[] = {
      {&cadastres, &f.cadastres}, {&parcels, &f.parcels}, {&surfaces, &f.surfaces}};
  for (const auto& [from, to] : stretches) ConvertAll(*from, *to, StretchRecord);
  ConvertAll(crossings, f.crossings, [](const Rec& r) {
    // 0 in the old record: the crossing gets vertical dimensions.
    return CrossingRecord(r, 180, r.Get<unsigned char>(177) == 0 ? 0 : u'X');
  });
  ConvertAll(sleeves, f.sleeves, [](const Rec& r) {
    SKLADBA_CHRANICKA c = SleeveRecord(r, 16);
    // A mark other than X is dropped here, while version 4 keeps the character as read.
    c.tableMark = c.tableMark == u'X' ? u'X' : 0;
    return c;
  });
  ConvertAll(reserve1, f.hdims, [](const Rec& r) {
    auto d = ZeroRecord<SKLADBA_KOTA_V>();
    d.stationFrom = r.F64(40);
    d.stationTo = r.F64(48);
    d.verticalPosition = r.I32(0);
    Put(d.text, r.Text(120, 160));
    // The mark and the font are already 16-bit characters in this record, so they are read
    // directly and not through Char, which converts from the 8-bit code page.
    d.tableMark = r.Get<char16_t>(4);
    d.font = r.Get<char16_t>(8);
    return d;
  });
  // The blocks are captured by value because the function is run after these local strings are
  // gone.
  f.applyParameters = [params, heading](SKLADBA_STOKY_SCHEMA& sewer, ProgramParams& program) {
    V3Parameters(params, heading, sewer, program);
  };
  return Accept(f, out, why);
}

// ---------------------------------------------------------------- version 2

namespace {

// Version 2 stores its tables by columns, each an array of strings, and row i is made of element i
// of every column.
constexpr int kV2RouteColumns = 26;
constexpr std::size_t kV2Settings = 592;

using Column = std::vector<std::u16string>;

bool ReadStringArray(CArchive& ar, Column& out) {
  uint64_t count = 0;
  if (!ar.ReadCount(count)) return false;
  // Every string takes at least its length byte.
  if (count > ar.Remaining()) {
    ar.SetFailed();
    return false;
  }
  out.assign(static_cast<std::size_t>(count), {});
  for (auto& s : out)
    if (!ReadArchiveString(ar, s)) return false;
  return true;
}

// Element i of a column, or empty past its end.
const std::u16string& Cell(const Column& c, std::size_t i) {
  // A static string, so that a reference to it stays valid after the return. Columns may differ in
  // length; a missing cell reads as an empty text.
  static const std::u16string empty;
  return i < c.size() ? c[i] : empty;
}
double Real(const Column& c, std::size_t i) { return platform::AtoF(platform::Utf16ToUtf8(Cell(c, i))); }
int Int(const Column& c, std::size_t i) { return platform::AtoI(platform::Utf16ToUtf8(Cell(c, i))); }
bool Contains(std::u16string_view text, std::u16string_view part) { return text.find(part) != std::u16string_view::npos; }

SKLADBA_KRIZENI V2Crossing(const std::vector<Column>& g, std::size_t i, bool marksAtEight) {
  auto k = ZeroRecord<SKLADBA_KRIZENI>();
  k.station = Real(g[0], i);
  const std::u16string& text = Cell(g[1], i);
  const std::size_t bar = text.find(u'|');
  // A text without a mark position is all text.
  Put(k.text, text.substr(0, bar));
  // "kabel|5" gives the text "kabel" and position 5, or position 8 when marksAtEight is set.
  // Without a bar the position is 8 as well.
  k.markPosition = bar == std::u16string::npos || marksAtEight ? 8 : platform::AtoI(platform::Utf16ToUtf8(text.substr(bar + 1)));
  Put(k.level, Cell(g[2], i));
  const std::string size = platform::Utf16ToUtf8(Cell(g[3], i));
  // "800x600" gives width 800, height 600 and shape 1, and "300" gives only a DN of 300. A
  // negative first number selects shape 4 in either form; a size that reads as 0 leaves DN and
  // shape at 0.
  if (const std::size_t x = size.find('x'); x != std::string::npos) {
    k.dn = platform::AtoI(size.substr(0, x));
    k.height = platform::AtoI(size.substr(x + 1));
    k.shape = 1;
    if (platform::AtoI(size) < 0) k.shape = 4;
  } else if (const int dn = platform::AtoI(size); dn > 0) {
    k.dn = dn;
  } else if (dn < 0) {
    k.shape = 4;
  }
  return k;
}

int V2ConnectionType(std::u16string_view name) {
  // The order matters: "DPL" and "DPP" contain "DP", so the longer tags have to be tried first or
  // they would all be found as 0. The UV tags are ordered for the same reason.
  static const std::pair<const char16_t*, int> tags[] = {{u"DPL", 1}, {u"DPP", 2}, {u"DP", 0},
                                                         {u"UVL", 4}, {u"UVP", 5}, {u"UV", 3}};
  for (const auto& [tag, type] : tags)
    if (Contains(name, tag)) return type;
  return 0;
}

// The prefix counts only if something follows it: "XX1" gives 4, while a name of just "XX" gives
// 0, as does any other prefix.
int V2ObjectType(std::u16string_view name) {
  if (name.size() <= 2) return 0;
  const std::u16string_view head = name.substr(0, 2);
  return head == u"XX" ? 4 : (head == u"XY" ? 1 : (head == u"UV" ? 2 : 0));
}

void V2Parameters(const std::string& block, SKLADBA_STOKY_SCHEMA& sewer, ProgramParams& program) {
  const Rec s(block.data(), block.size());
  DrawingParams& d = sewer.drawing;
  d.m_scaleH = s.I32(0);
  d.m_scaleV = s.I32(4);
  d.m_datumStep = s.I32(276);
  d.m_lineSpread = s.I32(280);
  for (int i = 0; i < 9; ++i) d.m_bandEnabled[i] = 1;
  // The six old switches go to rows 1 to 6, so rows[0] = 544 sets row 1. Rows 0 and 7 have no old
  // switch and stay off.
  const std::size_t rows[6] = {544, 568, 560, 564, 556, 552};
  d.m_rowEnabled[0] = 0;
  for (int i = 0; i < 6; ++i) d.m_rowEnabled[i + 1] = s.I32(rows[i]);
  d.m_rowEnabled[7] = 0;
  // The old code counts the lines from 1: 0 terrain, 1 to 3 the lines after it (clamped).
  const int32_t v = s.I32(548);
  SetDepthReferences(d, v <= 0 ? 0 : (v >= 3 ? 3 : v + 1));
  // Only this height and the angle setting below are changed; the other program settings keep the
  // values the caller passed in.
  program.m_lowTextHeight = 2.5;
  program.m_angleAfterManholeName = s.I32(584);
}

}  // namespace

bool ReadZvr2File(const std::string& bytes, OldSewerFile& out, std::string& why) {
  CArchive ar(bytes, {});
  std::vector<Column> route(kV2RouteColumns), cadastres(2), crossings(4), connections(3), parcels(2), surfaces(2);
  std::string settings;
  bool read = true;
  // This is the order of the tables in the file, and it differs from version 3: parcels and
  // surfaces come last. After a failure the remaining columns are skipped.
  for (auto* group : {&route, &cadastres, &crossings, &connections, &parcels, &surfaces})
    for (auto& column : *group) read = read && ReadStringArray(ar, column);
  read = read && ReadBlock(ar, kV2Settings, settings);
  if (!ReadWhole(read, ar, why)) return false;
  const Rec s(settings.data(), settings.size());
  const int32_t elevationSwitch = s.I32(588);
  // One switch in the settings block gives the reference line for all objects of the file; values
  // other than 0 and 1 leave it unset.
  const char16_t elevationLine = elevationSwitch == 0 ? u'U' : (elevationSwitch == 1 ? u'T' : 0);

  OldSewerFile f;
  // Gathered over all rows, because only after the last one is it known whether the marks have to
  // be worked out.
  bool someUt = false, marksFound = false;
  for (std::size_t i = 0; i < route[0].size(); ++i) {
    auto t = ZeroRecord<SKLADBA_TRASA>();
    t.station = Real(route[1], i);
    t.terrain = Real(route[2], i);
    t.ut = Real(route[3], i);
    if (t.ut > 0.0) someUt = true;
    const std::u16string& utText = Cell(route[3], i);
    // The level text itself may carry the mark as its last character, as in "251.30Z". Z stands at
    // the start of the finished terrain and K at its end. One such mark anywhere switches off the
    // automatic marks below.
    if (!utText.empty() && (utText.back() == u'Z' || utText.back() == u'K')) {
      t.utMark = utText.back();
      marksFound = true;
    }
    f.route.push_back(t);

    const std::u16string& name = route[0][i];
    if (name.empty()) continue;
    auto o = ZeroRecord<SKLADBA_SACHTA>();
    o.kind = KIND_MANHOLE;
    o.type = V2ObjectType(name);
    Put(o.name, name);
    o.station = t.station;
    o.outflowLevel = Real(route[4], i);
    o.inflowLevel = Real(route[5], i);
    o.beddingThickness = Real(route[6], i);
    o.diameter = Int(route[8], i);
    Put(o.angle, Cell(route[9], i));
    o.dn = Int(route[19], i);
    Put(o.material, Cell(route[20], i));
    Put(o.bedding, Cell(route[21], i));
    o.capacityFlow = Real(route[22], i);
    o.capacityVelocity = Real(route[23], i);
    o.actualFlow = Real(route[24], i);
    o.actualVelocity = Real(route[25], i);
    o.elevationLine = elevationLine;
    o.noAutoFlow = u'X';
    f.objects.push_back(o);
    if (!f.hasObjectRow) f.sewerName = Cell(route[10], i);
    f.hasObjectRow = true;
    OldObjectRow row;
    row.station = t.station;
    // The four pairs fill columns 11 to 18, the angle before the name: slot 0 takes columns 11 and
    // 12, slot 3 takes 17 and 18.
    for (std::size_t k = 0; k < 4; ++k) row.joined[k] = {Real(route[11 + 2 * k], i), Cell(route[12 + 2 * k], i)};
    f.objectRows.push_back(std::move(row));
  }
  // Gaps: an object without a material, DN or bedding text takes that of the nearest later one.
  auto& o = f.objects;
  // Running from the end lets a value pass over several gaps: DN values 0, 0, 300 become 0, 300,
  // 300 and then 300, 300, 300. Objects after the last filled one stay empty. With fewer than two
  // objects the loops do nothing.
  for (std::size_t i = o.size(); i-- > 1;)
    if (o[i - 1].material[0] == 0) std::memcpy(o[i - 1].material, o[i].material, sizeof o[i].material);
  for (std::size_t i = o.size(); i-- > 1;)
    if (o[i - 1].dn == 0 && o[i].dn > 0) o[i - 1].dn = o[i].dn;
  for (std::size_t i = o.size(); i-- > 1;)
    if (o[i - 1].bedding[0] == 0) std::memcpy(o[i - 1].bedding, o[i].bedding, sizeof o[i].bedding);
  // Without marks of their own, the finished terrain runs from the first to the last point that has it.
  if (someUt && !marksFound) {
    for (auto& t : f.route)
      if (t.ut > 0.0) {
        t.utMark = u'Z';
        break;
      }
    for (std::size_t i = f.route.size(); i-- > 0;)
      if (f.route[i].ut > 0.0) {
        f.route[i].utMark = u'K';
        break;
      }
  }

  for (std::size_t i = 0; i < cadastres[0].size(); ++i) {
    auto k = ZeroRecord<SKLADBA_KATASTR>();
    k.station = Real(cadastres[0], i);
    Put(k.text, Cell(cadastres[1], i));
    f.cadastres.push_back(k);
  }
  // When this setting is 0, the positions written after the bar in the crossing texts are ignored
  // and all marks go to position 8.
  const bool marksAtEight = s.I32(572) == 0;
  for (std::size_t i = 0; i < crossings[0].size(); ++i) f.crossings.push_back(V2Crossing(crossings, i, marksAtEight));
  for (std::size_t i = 0; i < connections[0].size(); ++i) {
    auto c = ZeroRecord<SKLADBA_SACHTA>();
    c.kind = KIND_CONNECTION;
    c.station = Real(connections[0], i);
    c.connectionDn = Int(connections[1], i);
    Put(c.name, Cell(connections[2], i));
    c.connectionType = V2ConnectionType(Cell(connections[2], i));
    f.connections.push_back(c);
    // A connection at station 0 is kept in the list but gets no entry here, so the two lists can
    // differ in length and must not be matched by index.
    if (c.station != 0.0) f.connectionStations.push_back(c.station);
  }
  const std::pair<const std::vector<Column>*, CArray<SKLADBA_KATASTR>*> stretches[] = {{&parcels, &f.parcels},
                                                                                        {&surfaces, &f.surfaces}};
  for (const auto& [from, to] : stretches)
    for (std::size_t i = 0; i < (*from)[0].size(); ++i) {
      auto k = ZeroRecord<SKLADBA_KATASTR>();
      k.station = Real((*from)[0], i);
      Put(k.text, Cell((*from)[1], i));
      to->push_back(k);
    }
  f.applyParameters = [settings](SKLADBA_STOKY_SCHEMA& sewer, ProgramParams& program) {
    V2Parameters(settings, sewer, program);
  };
  return Accept(f, out, why);
}

// ---------------------------------------------------------------- version 4

namespace {

// An array in the file gives only its count, so these sizes decide where each record and the next
// array begin. A wrong size shifts everything read after it.
constexpr std::size_t kV4Sewer = 1728, kV4Route = 256, kV4Object = 1216, kV4Run = 2384, kV4Stretch = 392,
                      kV4Crossing = 416, kV4Sleeve = 408, kV4Dimension = 408, kV4Label = 408, kV4Reinstatement = 216,
                      kV4DrawingBlock = 320, kV4HeadingBlock = 720, kV4Program = 1528;

// The eleven lists of one sewer and its two blocks as read.
struct V4SewerData {
  // The index is the place of the list in the file. It has to agree with the `sizes` table in
  // ReadZvr4File and with the numbers used in V4Lists.
  RawArray lists[11];
  std::string drawing, heading;
};

// A bedding type of version 4 names its catalogue files with the old extensions.
std::u16string NewBeddingExtensions(std::u16string text) {
  // One text may name several files, so every occurrence is replaced: "a.ul4+b.uu4" becomes
  // "a.ul5+b.uu5". The search goes on behind each replacement.
  for (const auto& [from, to] : {std::pair<std::u16string_view, std::u16string_view>{u".ul4", u".ul5"},
                                 std::pair<std::u16string_view, std::u16string_view>{u".uu4", u".uu5"}})
    for (std::size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  return text;
}

// A version-4 object, with the values outside their ranges cleaned.
SKLADBA_SACHTA V4Object(const Rec& r) {
  auto o = ZeroRecord<SKLADBA_SACHTA>();
  // Taken over unchecked; ReadZvr4File refuses the file afterwards if the kind is unknown.
  o.kind = r.I32(0);
  Put(o.name, r.Text(4, 160));
  o.station = r.F64(164);
  o.type = r.I32(172);
  o.outflowLevel = r.F64(176);
  o.inflowLevel = r.F64(184);
  o.diameter = r.I32(192);
  o.cover = r.Char(196);
  Put(o.coverLevel, r.Text(197, 20));
  o.elevationLine = r.Char(217);
  Put(o.angle, r.Text(218, 20));
  o.sumpDepth = r.I32(238);
  o.beddingThickness = r.F64(242);
  Put(o.bedding, r.Text(250, 240));
  Put(o.text, NewBeddingExtensions(r.Text(490, 80)));
  o.beddingNote = r.Char(570);
  o.dn = r.I32(571);
  Put(o.material, r.Text(575, 240));
  o.profileNote = r.Char(815);
  o.slopeNote = r.Char(816);
  o.tankTableMark = r.Char(817);
  o.tankType = r.I32(818);
  o.generateRoof = r.I32(822);
  o.inletExtension = r.I32(826);
  // The table follows the order of the ten doubles from byte 830 on, with the width last at 902. J
  // and K lie apart, near the end of the record.
  double* dims[10] = {&o.tankA, &o.tankB, &o.tankC, &o.tankD, &o.tankE,
                      &o.tankF, &o.tankG, &o.tankH, &o.tankI, &o.tankWidth};
  for (std::size_t i = 0; i < 10; ++i) *dims[i] = r.F64(830 + 8 * i);
  o.capacityFlow = r.F64(910);
  o.capacityVelocity = r.F64(918);
  o.actualFlow = r.F64(926);
  o.actualVelocity = r.F64(934);
  o.roughness = r.F64(942);
  o.noAutoFlow = r.Char(950);
  o.flowNote = r.Char(951);
  o.connectionSwitch = r.Char(952);
  o.dimensionPosition = r.I32(953);
  o.inflowHeight = r.I32(957);
  o.connectionType = r.I32(961);
  o.connectionDn = r.I32(965);
  o.schemeColumn = r.I32(969);
  o.schemeRow = r.I32(973);
  for (std::size_t i = 0; i < 4; ++i) o.schemeCell[i] = r.I32(977 + 4 * i);
  o.tankJ = r.F64(993);
  o.tankK = r.F64(1001);
  // For a number outside 1 to 6 both the symbol and its text stay empty, so a text never stands
  // without its symbol.
  if (const int32_t symbol = r.I32(1009); symbol >= 1 && symbol <= 6) {
    o.symbol = symbol;
    Put(o.symbolText, r.Text(1013, 160));
  }
  // A value outside the range leaves the field at 0. A NaN fails both comparisons too, so here it
  // is dropped and does not make the whole file fail.
  if (const double level = r.F64(1173); level >= 0.1 && level <= 8000.0) o.connectionInflowLevel = level;
  // Anything outside -1 to 100 becomes -1. The result is stored twice, and both places must hold
  // the same cleaned value.
  int32_t value = r.I32(1181);
  if (value < -1 || value > 100) value = -1;
  CopyWord(o.reserved776, value);
  o.manholeValue = value;
  o.distanceMark = r.Char(1185);
  o.tankLengthMark = r.Char(1186);
  if (const double angle = r.F64(1187); std::fabs(angle) >= 0.1 && std::fabs(angle) <= 360.0) o.directionAngle = angle;
  // Each of the five flags on its own.
  for (std::size_t i = 0; i < 5; ++i) o.ellipseFlags[i] = r.Get<unsigned char>(1195 + i) == 'X' ? u'X' : 0;
  // Read as unsigned so that one comparison covers both ends: -1 becomes 4294967295 and is refused
  // like 13.
  if (const uint32_t v = r.Get<uint32_t>(1200); v <= 12) o.sumpLevelValue = static_cast<int32_t>(v);
  return o;
}

SKLADBA_SOUBEH V4Run(const Rec& r) {
  auto s = ZeroRecord<SKLADBA_SOUBEH>();
  Put(s.name, r.Text(0, 160));
  s.tableMark = r.Char(160);
  // Vertices are rows of 20 bytes from byte 161, so the second starts at 181. Station and level
  // are 4-byte floats here, not doubles, and the last four bytes of a row are not read.
  for (std::size_t i = 0; i < SKLADBA_SOUBEH::kMaxVertices; ++i) {
    const std::size_t row = 161 + 20 * i;
    s.vertices[i].station = r.Get<float>(row);
    s.vertices[i].level = r.Get<float>(row + 4);
    s.vertices[i].markPosition = r.I32(row + 8);
    s.vertices[i].dn = r.I32(row + 12);
  }
  // Shown in the profile, as a run entered in its panel.
  s.show = u'X';
  return s;
}

// Appends to the sewer's lists, so CreateSewerSubArrays must have run on it and the lists should
// still be empty.
void V4Lists(const V4SewerData& d, SKLADBA_STOKY_SCHEMA& s) {
  ConvertAll(d.lists[0], *s.route, [](const Rec& r) {
    auto t = ZeroRecord<SKLADBA_TRASA>();
    t.station = r.F64(0);
    t.terrain = r.F64(8);
    t.htu = r.F64(16);
    t.ut = r.F64(24);
    t.htuMark = r.Char(32);
    t.utMark = r.Char(33);
    return t;
  });
  ConvertAll(d.lists[1], *s.points, V4Object);
  ConvertAll(d.lists[2], *s.parallels, V4Run);
  ConvertAll(d.lists[3], *s.cadastres, StretchRecord);
  ConvertAll(d.lists[4], *s.parcels, StretchRecord);
  ConvertAll(d.lists[5], *s.surfaces, StretchRecord);
  ConvertAll(d.lists[6], *s.crossings, [](const Rec& r) { return CrossingRecord(r, 178, r.Char(177)); });
  ConvertAll(d.lists[7], *s.sleeves, [](const Rec& r) { return SleeveRecord(r, 12); });
  ConvertAll(d.lists[8], *s.hdims, [](const Rec& r) {
    auto k = ZeroRecord<SKLADBA_KOTA_V>();
    k.stationFrom = r.F64(0);
    k.stationTo = r.F64(8);
    k.verticalPosition = r.I32(16);
    Put(k.text, r.Text(20, 160));
    k.tableMark = r.Char(180);
    k.font = r.Char(181);
    return k;
  });
  ConvertAll(d.lists[9], *s.labels, [](const Rec& r) {
    auto p = ZeroRecord<SKLADBA_POPIS>();
    p.station = r.F64(0);
    // The old record holds the level as a number, while today's field is text, so it is written
    // out with three decimals.
    Put(p.level, Level(r.F64(8)));
    Put(p.text, r.Text(16, 160));
    p.tableMark = r.Char(176);
    p.markPosition = r.I32(177);
    return p;
  });
  ConvertAll(d.lists[10], *s.reinstatements, [](const Rec& r) {
    auto z = ZeroRecord<SKLADBA_ZP_POVRCH>();
    z.stationFrom = r.F64(0);
    z.stationTo = r.F64(8);
    z.thicknessStart = r.F64(16);
    z.thicknessEnd = r.F64(24);
    z.startLine = r.I32(32);
    // The description ends at the latest at the terminator byte of its field.
    Put(z.text, r.TextBefore(36, 158));
    z.tableMark = r.Char(195) == u'X' ? u'X' : 0;
    z.hatch = r.I32(196);
    z.hatchAngle = r.F64(200);
    z.hatchDensity = r.F64(208);
    return z;
  });
}

void V4Blocks(const V4SewerData& d, SKLADBA_STOKY_SCHEMA& s) {
  // Cleared first, because the copy covers only the first 104 bytes and the later fields would
  // otherwise keep undefined values.
  std::memset(static_cast<void*>(&s.drawing), 0, sizeof s.drawing);
  std::memcpy(static_cast<void*>(&s.drawing), d.drawing.data(), 104);
  // A pipe reference outside 10 to 13 is rebuilt from the trench reference: a trench reference of
  // 2 gives 12.
  if (s.drawing.m_pipeDepthRef < 10 || s.drawing.m_pipeDepthRef > 13)
    SetDepthReferences(s.drawing, s.drawing.m_trenchDepthRef);
  std::memset(static_cast<void*>(&s.heading), 0, sizeof s.heading);
  // Only the leading 20 bytes can be copied as they are. The three lines after them, at 20, 180
  // and 340, are 8-bit texts and have to be converted.
  std::memcpy(static_cast<void*>(&s.heading), d.heading.data(), 20);
  const Rec h(d.heading.data(), d.heading.size());
  for (std::size_t i = 0; i < 3; ++i) Put(s.heading.lines[i], h.Text(20 + 160 * i, 160));
}

// The parent links of every sewer lead through existing sewers and objects to a root, without a
// cycle. The reason when they do not.
bool CheckV4Links(const SewerArray& sewers, std::string& why) {
  const long n = static_cast<long>(sewers.size());
  for (long i = 0; i < n; ++i) {
    const auto& s = sewers[static_cast<std::size_t>(i)];
    // Only a sewer with -1 in both links is a root; a single -1 is refused by the checks that
    // follow.
    if (s.parentSewer == -1 && s.parentPoint == -1) continue;
    if (s.parentSewer < 0 || s.parentSewer >= n) {
      why = platform::StrFormat("stoka %ld odkazuje na neexistující stoku %d", i + 1, s.parentSewer);
      return false;
    }
    const auto& parent = sewers[static_cast<std::size_t>(s.parentSewer)];
    if (s.parentPoint < 0 || s.parentPoint >= static_cast<long>(parent.points->size())) {
      why = platform::StrFormat("stoka %ld odkazuje na neexistující objekt %d", i + 1, s.parentPoint);
      return false;
    }
  }
  // Runs after the first loop has accepted all links, so each index is valid and -1 is reached
  // only at a root.
  for (long i = 0; i < n; ++i) {
    long at = i;
    for (long steps = 0; at != -1; ++steps) {
      // A way without a cycle passes at most n sewers. Two sewers that name each other never reach
      // -1, and with n = 2 the walk is stopped at step 3.
      if (steps > n) {
        why = platform::StrFormat("stoka %ld leží v kruhu napojených stok", i + 1);
        return false;
      }
      at = sewers[static_cast<std::size_t>(at)].parentSewer;
    }
  }
  return true;
}

void V4Program(const std::string& block, ProgramParams& program) {
  const Rec p(block.data(), block.size());
  program.m_tallTextHeight = p.F64(0);
  program.m_lowTextHeight = p.F64(8);
  program.m_textWidthFactor = p.F64(16);
  Put(program.m_fontFile, p.Text(24, 80));
  program.m_twoLinePipeFromDn = p.I32(108);
  program.m_angleAfterManholeName = p.I32(112);
  program.m_crossingAllLines = p.I32(116);
  program.m_sheetFormat = p.I32(1300);
  program.m_sheetHeight = p.I32(1304);
  program.m_slopeDecimals = p.I32(1356);
  // The targets in the order of five consecutive words in the block, at 1372, 1376, 1380, 1384 and
  // 1388.
  int32_t* words[5] = {&program.m_labelCadastre, &program.m_labelSurfaces, &program.m_labelParcels,
                       &program.m_editAdjustApplied, &program.m_stationPrecisionDm};
  for (std::size_t i = 0; i < 5; ++i) *words[i] = p.I32(1372 + 4 * i);
}

}  // namespace

bool ReadZvr4File(const std::string& bytes, OldNetworkFile& out, std::string& why) {
  CArchive ar(bytes, {});
  RawArray records;
  std::vector<V4SewerData> data;
  std::string program;
  static const std::size_t sizes[11] = {kV4Route,   kV4Object,  kV4Run,    kV4Stretch,   kV4Stretch,      kV4Stretch,
                                        kV4Crossing, kV4Sleeve, kV4Dimension, kV4Label, kV4Reinstatement};
  bool read = ReadRawArray(ar, kV4Sewer, records);
  // After the sewer records the file holds one set of lists and blocks for each sewer, in the same
  // order, so data[i] belongs to records[i].
  if (read) data.resize(records.size());
  for (auto& d : data) {
    for (std::size_t k = 0; k < 11 && read; ++k) read = ReadRawArray(ar, sizes[k], d.lists[k]);
    read = read && ReadBlock(ar, kV4DrawingBlock, d.drawing) && ReadBlock(ar, kV4HeadingBlock, d.heading);
    if (!read) break;
  }
  read = read && ReadBlock(ar, kV4Program, program);
  if (!ReadWhole(read, ar, why)) return false;
  // Needed for the code below, which falls back to the first sewer of the network.
  if (records.size() == 0) {
    why = "projekt neobsahuje žádnou stoku";
    return false;
  }

  OldNetworkFile f;
  bool selected = false;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const Rec r = records[i];
    SKLADBA_STOKY_SCHEMA s;
    s.parentSewer = r.I32(0);
    s.parentPoint = r.I32(4);
    s.selectedPoint = r.I32(1312);
    s.selected = r.Get<unsigned char>(1316);
    Put(s.name, r.Text(1317, 160));
    s.schemeColumn = r.I32(1477);
    s.schemeRow = r.I32(1481);
    for (std::size_t k = 0; k < 4; ++k) s.schemeBox[k] = r.I32(1485 + 4 * k);
    s.joinSide = r.Char(1501);
    // Has to come before V4Lists, which writes through the list pointers this call creates.
    CZelvarApp::CreateSewerSubArrays(s);
    V4Lists(data[i], s);
    V4Blocks(data[i], s);
    for (const auto& o : *s.points)
      if (o.kind < KIND_MANHOLE || o.kind > KIND_CONNECTION) {
        why = platform::StrFormat("stoka %zu má objekt neznámého druhu %d", i + 1, o.kind);
        return false;
      }
    // One sewer is the selected one: the first that says so.
    s.selected = s.selected != 0 && !selected ? 1 : 0;
    selected = selected || s.selected != 0;
    // Can be tested only now that the points are converted. An index outside them becomes -1, no
    // selected point.
    if (s.selectedPoint < -1 || s.selectedPoint >= static_cast<int32_t>(s.points->size())) s.selectedPoint = -1;
    f.sewers.push_back(std::move(s));
  }
  if (!selected) f.sewers.front().selected = 1;
  // Done after all sewers are in, because a parent may stand later in the file than the sewer
  // joined to it.
  if (!CheckV4Links(f.sewers, why)) return false;
  f.applyParameters = [program](ProgramParams& params) { V4Program(program, params); };
  // The settings are tried on a copy, so that numbers that are not finite are found without
  // changing the program's own settings.
  ProgramParams params = theApp.m_programParams;
  f.applyParameters(params);
  bool finite = NumbersFinite(params);
  for (const auto& s : f.sewers) finite = finite && NumbersFinite(s);
  if (!finite) {
    why = kWhyNumber;
    return false;
  }
  out = std::move(f);
  return true;
}

// The sewer's list arrays must already exist. The file's connections are not added here: a caller
// that wants them has to merge them into `objects`, as SewerFileNumbersFinite does. Parallel runs,
// labels and reinstatements are left alone, since an OldSewerFile fills none.
void PutSewerLists(const OldSewerFile& file, CArray<SKLADBA_SACHTA> objects, SKLADBA_STOKY_SCHEMA& sewer) {
  *sewer.route = file.route;
  *sewer.points = std::move(objects);
  *sewer.cadastres = file.cadastres;
  *sewer.parcels = file.parcels;
  *sewer.surfaces = file.surfaces;
  *sewer.crossings = file.crossings;
  *sewer.sleeves = file.sleeves;
  *sewer.hdims = file.hdims;
}

void SortObjectsByStation(CArray<SKLADBA_SACHTA>& objects) {
  // Neighbours are swapped only when strictly out of order, so objects at the same station keep
  // their sequence. Stations 3, 1, 2 become 1, 2, 3 in the first pass. As many passes as objects
  // are enough for any order, and an empty list is left as it is.
  for (std::size_t pass = 0; pass < objects.size(); ++pass)
    for (std::size_t i = 0; i + 1 < objects.size(); ++i)
      if (objects[i].station > objects[i + 1].station) std::swap(objects[i], objects[i + 1]);
}
