#include "exchange/InterchangeFormat.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "app/Catalogue.h"
#include "app/NameLists.h"
#include "app/ZelvarApp.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"

namespace {

// ---------------------------------------------------------------- the rows as tables of columns

// One column of a row: what it holds and where in the record.
struct Column {
  enum Type { Real, Int, Int64, Char, Text } type;
  std::size_t offset;
  std::size_t capacity = 0;   // of a text, in 16-bit units with the terminating zero
};

// The offset of a member inside its record, taken from one zeroed record of that kind.
template <class T, class M>
std::size_t OffsetOf(M T::*member) {
  static const T probe = ZeroRecord<T>();
  return static_cast<std::size_t>(reinterpret_cast<const char*>(&(probe.*member)) -
                                  reinterpret_cast<const char*>(&probe));
}

template <class T>
Column Col(double T::*m) { return {Column::Real, OffsetOf(m)}; }
template <class T>
Column Col(int32_t T::*m) { return {Column::Int, OffsetOf(m)}; }
template <class T>
Column Col(int64_t T::*m) { return {Column::Int64, OffsetOf(m)}; }
template <class T>
Column Col(char16_t T::*m) { return {Column::Char, OffsetOf(m)}; }
template <class T, std::size_t N>
Column Col(char16_t (T::*m)[N]) { return {Column::Text, OffsetOf(m), N}; }
// Element k of an array member.
template <class T, std::size_t N>
Column Col(double (T::*m)[N], std::size_t k) { return {Column::Real, OffsetOf(m) + k * sizeof(double)}; }
template <class T, std::size_t N>
Column Col(int32_t (T::*m)[N], std::size_t k) { return {Column::Int, OffsetOf(m) + k * sizeof(int32_t)}; }

using Row = std::vector<Column>;

// The header line of a sewer file.
struct Header {
  char16_t name[160];
  char16_t joinSide;
};

const Row& HeaderRow() {
  static const Row row{Col(&Header::name), Col(&Header::joinSide)};
  return row;
}

const Row& RouteRow() {
  using T = SKLADBA_TRASA;
  static const Row row{Col(&T::station), Col(&T::terrain), Col(&T::htu), Col(&T::ut), Col(&T::htuMark),
                       Col(&T::utMark), Col(&T::y), Col(&T::x), Col(&T::z)};
  return row;
}

// The columns 34 to 36 (J, K, then the width) and 49, 50 (symbol and its text) do not follow the
// record's order.
const Row& ObjectRow() {
  using T = SKLADBA_SACHTA;
  static const Row row{
      Col(&T::kind), Col(&T::name), Col(&T::station), Col(&T::type), Col(&T::outflowLevel), Col(&T::inflowLevel),
      Col(&T::diameter), Col(&T::cover), Col(&T::coverLevel), Col(&T::elevationLine), Col(&T::angle),
      Col(&T::sumpDepth), Col(&T::beddingThickness), Col(&T::bedding), Col(&T::text), Col(&T::beddingNote),
      Col(&T::dn), Col(&T::material), Col(&T::profileNote), Col(&T::slopeNote), Col(&T::tankTableMark),
      Col(&T::tankType), Col(&T::generateRoof), Col(&T::inletExtension), Col(&T::tankA), Col(&T::tankB),
      Col(&T::tankC), Col(&T::tankD), Col(&T::tankE), Col(&T::tankF), Col(&T::tankG), Col(&T::tankH),
      Col(&T::tankI), Col(&T::tankJ), Col(&T::tankK), Col(&T::tankWidth), Col(&T::capacityFlow),
      Col(&T::capacityVelocity), Col(&T::actualFlow), Col(&T::actualVelocity), Col(&T::roughness),
      Col(&T::noAutoFlow), Col(&T::flowNote), Col(&T::connectionSwitch), Col(&T::dimensionPosition),
      Col(&T::inflowHeight), Col(&T::connectionType), Col(&T::connectionDn), Col(&T::symbol), Col(&T::symbolText),
      Col(&T::connectionInflowLevel), Col(&T::directionAngle), Col(&T::y), Col(&T::x), Col(&T::z),
      Col(&T::pipeWall)};
  return row;
}

const Row& RunHeadRow() {
  using T = SKLADBA_SOUBEH;
  static const Row row{Col(&T::name), Col(&T::tableMark), Col(&T::show)};
  return row;
}

// The DN comes before the mark position, the reverse of their order in the vertex.
const Row& RunVertexRow() {
  using T = SKLADBA_SOUBEH_VRCHOL;
  static const Row row{Col(&T::station), Col(&T::level), Col(&T::dn), Col(&T::markPosition),
                       Col(&T::extra, 0), Col(&T::extra, 1), Col(&T::extra, 2)};
  return row;
}

const Row& StretchRow() {
  using T = SKLADBA_KATASTR;
  static const Row row{Col(&T::station), Col(&T::text), Col(&T::tableMark),
                       Col(&T::reserve, 0), Col(&T::reserve, 1), Col(&T::reserve, 2)};
  return row;
}

const Row& CrossingRow() {
  using T = SKLADBA_KRIZENI;
  static const Row row{Col(&T::station), Col(&T::level), Col(&T::text), Col(&T::tableMark),
                       Col(&T::noVerticalDims), Col(&T::dn), Col(&T::height), Col(&T::markPosition),
                       Col(&T::shape), Col(&T::y), Col(&T::x), Col(&T::z), Col(&T::protectionZone)};
  return row;
}

const Row& SleeveRow() {
  using T = SKLADBA_CHRANICKA;
  static const Row row{Col(&T::station), Col(&T::dn), Col(&T::length), Col(&T::text), Col(&T::kind),
                       Col(&T::tableMark), Col(&T::reserve, 0), Col(&T::reserve, 1), Col(&T::reserve, 2)};
  return row;
}

const Row& HdimRow() {
  using T = SKLADBA_KOTA_V;
  static const Row row{Col(&T::stationFrom), Col(&T::stationTo), Col(&T::verticalPosition), Col(&T::text),
                       Col(&T::tableMark), Col(&T::font), Col(&T::reserve, 0), Col(&T::reserve, 1),
                       Col(&T::reserve, 2)};
  return row;
}

const Row& LabelRow() {
  using T = SKLADBA_POPIS;
  static const Row row{Col(&T::station), Col(&T::level), Col(&T::text), Col(&T::tableMark), Col(&T::markPosition),
                       Col(&T::reserve, 0), Col(&T::reserve, 1), Col(&T::reserve, 2)};
  return row;
}

// Column 10 carries the table mark, which lies before the hatch fields of columns 7 to 9.
const Row& ReinstatementRow() {
  using T = SKLADBA_ZP_POVRCH;
  static const Row row{Col(&T::stationFrom), Col(&T::stationTo), Col(&T::thicknessStart), Col(&T::thicknessEnd),
                       Col(&T::startLine), Col(&T::text), Col(&T::hatch), Col(&T::hatchAngle),
                       Col(&T::hatchDensity), Col(&T::tableMark), Col(&T::reserve, 0), Col(&T::reserve, 1),
                       Col(&T::reserve, 2)};
  return row;
}

// Column 4 carries the dimension type, which lies at the end of the record.
const Row& VdimRow() {
  using T = SKLADBA_KOTA_S;
  static const Row row{Col(&T::station), Col(&T::upperLevel), Col(&T::lowerLevel), Col(&T::type), Col(&T::text),
                       Col(&T::tableMark), Col(&T::font), Col(&T::reserve, 0), Col(&T::reserve, 1),
                       Col(&T::reserve, 2)};
  return row;
}

const Row& ReserveRow() {
  using T = SKLADBA_ZALOHA;
  static const Row row = [] {
    Row r{Col(&T::value0), Col(&T::value1), Col(&T::text1)};
    for (std::size_t k = 0; k < 8; ++k) r.push_back(Col(&T::values, k));
    for (std::size_t k = 0; k < 5; ++k) r.push_back(Col(&T::ints, k));
    r.push_back(Col(&T::text2));
    return r;
  }();
  return row;
}

const Row& WaterMainRow() {
  using T = SKLADBA_TRASA_LUM5;
  static const Row row = [] {
    Row r{Col(&T::value0), Col(&T::value8), Col(&T::text16), Col(&T::station), Col(&T::terrain), Col(&T::htu),
          Col(&T::ut), Col(&T::htuMark), Col(&T::utMark), Col(&T::pipeLevel1), Col(&T::pipeLevel2),
          Col(&T::value392), Col(&T::value400), Col(&T::text408), Col(&T::text888), Col(&T::value1048),
          Col(&T::dn), Col(&T::text1056), Col(&T::value1536), Col(&T::value1538)};
    for (std::size_t k = 0; k < 4; ++k) r.push_back(Col(&T::values1544, k));
    r.insert(r.end(), {Col(&T::value1576), Col(&T::value1578)});
    for (std::size_t k = 0; k < 3; ++k) r.push_back(Col(&T::ints1580, k));
    for (std::size_t k = 0; k < 12; ++k) r.push_back(Col(&T::values1592, k));
    r.insert(r.end(), {Col(&T::ints1688, 0), Col(&T::ints1688, 1), Col(&T::text1696), Col(&T::value1736),
                       Col(&T::text1738), Col(&T::int1780), Col(&T::value1784), Col(&T::value1786), Col(&T::y),
                       Col(&T::x), Col(&T::z), Col(&T::int1836)});
    return r;
  }();
  return row;
}

// The lists after the objects, in file order, with their rows; the parallel runs come first and
// have their own block.
template <class F>
void ForEachAnnotationList(const SKLADBA_STOKY_SCHEMA& s, F&& f) {
  f(kSectionCadastres, *s.cadastres, StretchRow());
  f(kSectionParcels, *s.parcels, StretchRow());
  f(kSectionSurfaces, *s.surfaces, StretchRow());
  f(kSectionCrossings, *s.crossings, CrossingRow());
  f(kSectionSleeves, *s.sleeves, SleeveRow());
  f(kSectionHdims, *s.hdims, HdimRow());
  f(kSectionLabels, *s.labels, LabelRow());
  f(kSectionReinstatements, *s.reinstatements, ReinstatementRow());
  f(kSectionVdims, *s.vdims, VdimRow());
  f(kSectionReserveA, *s.reserveA, ReserveRow());
  f(kSectionReserveB, *s.reserveB, ReserveRow());
}

template <class V>
V Load(const unsigned char* base, std::size_t offset) {
  V v;
  std::memcpy(&v, base + offset, sizeof v);
  return v;
}

template <class V>
void Store(unsigned char* base, std::size_t offset, V v) {
  std::memcpy(base + offset, &v, sizeof v);
}

// ---------------------------------------------------------------- writing

class Writer {
 public:
  explicit Writer(std::string& error) : error_(error) {}

  template <class T>
  bool Row(const ::Row& row, const T& record) {
    const auto* base = reinterpret_cast<const unsigned char*>(&record);
    std::string line;
    for (const Column& c : row) {
      switch (c.type) {
        case Column::Real: {
          const double v = Load<double>(base, c.offset);
          // A value that is no number has no written form; it goes as 0.
          line += platform::FormatFixed(std::isfinite(v) ? v : 0.0, 3);
          break;
        }
        case Column::Int: line += std::to_string(Load<int32_t>(base, c.offset)); break;
        case Column::Int64: line += std::to_string(Load<int64_t>(base, c.offset)); break;
        case Column::Char: line += std::to_string(static_cast<unsigned>(Load<char16_t>(base, c.offset))); break;
        case Column::Text: {
          const std::u16string_view text =
              platform::FixedText(reinterpret_cast<const char16_t*>(base + c.offset), c.capacity);
          if (text.find_first_of(u";\r\n") != std::u16string_view::npos) {
            error_ = platform::StrFormat(
                "Text \"%s\" obsahuje středník nebo konec řádku, které soubor qex neumí přenést.\n"
                "Opravte ho a export opakujte.",
                platform::Utf16ToUtf8(text).c_str());
            return false;
          }
          line += platform::Utf16ToUtf8(text);
          break;
        }
      }
      line += ';';
    }
    lines_.push_back(std::move(line));
    return true;
  }

  void Count(std::size_t n) { lines_.push_back(std::to_string(n)); }

  template <class T>
  bool Section(const CArray<T>& list, const ::Row& row) {
    Count(list.size());
    return std::all_of(list.begin(), list.end(), [&](const T& r) { return Row(row, r); });
  }

  bool Runs(const CArray<SKLADBA_SOUBEH>& runs) {
    Count(runs.size());
    for (const SKLADBA_SOUBEH& run : runs) {
      if (!Row(RunHeadRow(), run)) return false;
      const int n = run.VertexCount();
      Count(static_cast<std::size_t>(n));
      for (int k = 0; k < n; ++k)
        if (!Row(RunVertexRow(), run.vertices[k])) return false;
    }
    return true;
  }

  std::string Bytes() const { return UnicodeTextBytes(lines_); }

 private:
  std::vector<std::string> lines_;
  std::string& error_;
};

// ---------------------------------------------------------------- reading

class Reader {
 public:
  Reader(const std::vector<std::string>& lines, std::string& error) : lines_(lines), error_(error) {}

  // Fails with the message on the current line (the last one taken, or the one after the end).
  bool Fail(const std::string& what) {
    error_ = platform::StrFormat("řádek %zu: %s", std::max<std::size_t>(next_, 1), what.c_str());
    return false;
  }

  bool Next(std::string_view& line) {
    if (next_ >= lines_.size()) {
      ++next_;
      return Fail("soubor zde předčasně končí");
    }
    line = lines_[next_++];
    return true;
  }

  bool Skip() {
    std::string_view ignored;
    return Next(ignored);
  }

  // A count line: a whole number of rows, each of which needs at least one line after it.
  bool Count(std::size_t& n, int most = -1) {
    std::string_view line;
    if (!Next(line)) return false;
    int value = 0;
    if (!platform::ParseInt(line, value) || value < 0)
      return Fail(platform::StrFormat("počet \"%s\" není celé nezáporné číslo", std::string(line).c_str()));
    if (most >= 0 && value > most)
      return Fail(platform::StrFormat("počet %d je větší než %d", value, most));
    if (static_cast<std::size_t>(value) > lines_.size() - next_)
      return Fail(platform::StrFormat("počet %d je větší než počet řádků, které v souboru následují", value));
    n = static_cast<std::size_t>(value);
    return true;
  }

  // One row into a zeroed record.
  template <class T>
  bool Row(const ::Row& row, T& record) {
    std::memset(static_cast<void*>(&record), 0, sizeof record);
    std::string_view line;
    if (!Next(line)) return false;
    std::vector<std::string> fields;
    if (!SplitNameList(line, fields))
      return Fail(platform::StrFormat("řádek má víc než %d polí", kNameListSize));
    const std::size_t count = static_cast<std::size_t>(std::count(line.begin(), line.end(), ';'));
    if (count < row.size())
      return Fail(platform::StrFormat("počet polí je %zu, má být %zu", count, row.size()));
    const std::string_view tail = line.substr(line.rfind(';') + 1);
    if (tail.find_first_not_of(" \t") != std::string_view::npos)
      return Fail(platform::StrFormat("za posledním polem následuje \"%s\"", std::string(tail).c_str()));
    auto* base = reinterpret_cast<unsigned char*>(&record);
    for (std::size_t k = 0; k < row.size(); ++k)
      if (!Field(row[k], fields[k], k + 1, base)) return false;
    return true;
  }

  template <class T>
  bool Section(CArray<T>& list, const ::Row& row) {
    std::size_t n = 0;
    if (!Count(n)) return false;
    // Appended one by one: the count is only trusted as far as rows are really there.
    for (std::size_t i = 0; i < n; ++i) {
      T record;
      if (!Row(row, record)) return false;
      list.push_back(record);
    }
    return true;
  }

  bool Runs(CArray<SKLADBA_SOUBEH>& runs) {
    std::size_t n = 0;
    if (!Count(n)) return false;
    for (std::size_t i = 0; i < n; ++i) {
      auto run = ZeroRecord<SKLADBA_SOUBEH>();
      std::size_t vertices = 0;
      if (!Row(RunHeadRow(), run) || !Count(vertices, SKLADBA_SOUBEH::kMaxVertices)) return false;
      for (std::size_t k = 0; k < vertices; ++k)
        if (!Row(RunVertexRow(), run.vertices[k])) return false;
      runs.push_back(run);
    }
    return true;
  }

 private:
  bool Field(const Column& c, const std::string& text, std::size_t column, unsigned char* base) {
    auto notANumber = [&] {
      return Fail(platform::StrFormat("pole %zu \"%s\" není platné číslo", column, text.c_str()));
    };
    // An empty number field is 0, as the format has always read it.
    const bool empty = text.find_first_not_of(" \t") == std::string::npos;
    switch (c.type) {
      case Column::Real: {
        double v = 0.0;
        if (!empty && (!platform::ParseDouble(text, v) || !std::isfinite(v))) return notANumber();
        Store(base, c.offset, v);
        return true;
      }
      case Column::Int: {
        int v = 0;
        if (!empty && !platform::ParseInt(text, v)) return notANumber();
        Store<int32_t>(base, c.offset, v);
        return true;
      }
      case Column::Int64: {
        long long v = 0;
        if (!empty && !platform::ParseLongLong(text, v)) return notANumber();
        Store<int64_t>(base, c.offset, v);
        return true;
      }
      case Column::Char: {
        int v = 0;
        if (!empty && (!platform::ParseInt(text, v) || v < 0 || v > 0xFFFF)) return notANumber();
        Store(base, c.offset, static_cast<char16_t>(v));
        return true;
      }
      case Column::Text: {
        const std::u16string units = platform::Utf8ToUtf16(text);
        if (units.find(u'\r') != std::u16string::npos)
          return Fail(platform::StrFormat("text pole %zu obsahuje konec řádku", column));
        if (units.size() >= c.capacity)
          return Fail(platform::StrFormat("text pole %zu je delší než %zu znaků", column, c.capacity - 1));
        platform::SetFixedText(reinterpret_cast<char16_t*>(base + c.offset), c.capacity, units);
        return true;
      }
    }
    return true;
  }

  const std::vector<std::string>& lines_;
  std::size_t next_ = 0;
  std::string& error_;
};

// The lines of the file's bytes: UTF-16 after the byte-order mark.
bool LinesOf(std::string_view bytes, std::vector<std::string>& lines, std::string& error) {
  if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0xFF || static_cast<unsigned char>(bytes[1]) != 0xFE) {
    error = "soubor nezačíná značkou textu UTF-16, není to soubor qex";
    return false;
  }
  if (bytes.size() % 2 != 0) {
    error = "soubor končí uprostřed znaku";
    return false;
  }
  TextLinesOfBytes(std::string(bytes), lines);
  return true;
}

}  // namespace

InterchangeContent::InterchangeContent() { CZelvarApp::CreateSewerSubArrays(lists); }

bool FormatInterchange(const SKLADBA_STOKY_SCHEMA& sewer, std::string& bytes, std::string& error) {
  Writer w(error);
  Header header{};
  std::memcpy(header.name, sewer.name, sizeof header.name);
  header.joinSide = sewer.joinSide;
  if (!w.Row(HeaderRow(), header) || !w.Section(*sewer.route, RouteRow()) ||
      !w.Section(*sewer.points, ObjectRow()) || !w.Runs(*sewer.parallels))
    return false;
  bool ok = true;
  ForEachAnnotationList(sewer, [&](int, const auto& list, const Row& row) { ok = ok && w.Section(list, row); });
  if (!ok) return false;
  bytes = w.Bytes();
  return true;
}

bool ParseInterchange(std::string_view bytes, InterchangeKind kind, InterchangeContent& out, std::string& error,
                      int last) {
  std::vector<std::string> lines;
  if (!LinesOf(bytes, lines, error)) return false;
  Reader r(lines, error);
  SKLADBA_STOKY_SCHEMA& s = out.lists;
  if (kind == InterchangeKind::Sewer) {
    Header header{};
    if (!r.Row(HeaderRow(), header)) return false;
    out.name = platform::FixedText(header.name);
    out.joinSide = header.joinSide;
    if (!r.Section(*s.route, RouteRow())) return false;
    if (last >= kSectionPoints && !r.Section(*s.points, ObjectRow())) return false;
  } else {
    // The header of a water-main file is not looked at.
    if (!r.Skip() || !r.Section(out.mainPoints, WaterMainRow())) return false;
  }
  if (last >= kSectionParallels && !r.Runs(*s.parallels)) return false;
  bool ok = true;
  ForEachAnnotationList(s, [&](int section, auto& list, const Row& row) {
    ok = ok && (section > last || r.Section(list, row));
  });
  return ok;
}

bool ReadInterchangeFile(const std::string& path, InterchangeKind kind, InterchangeContent& out, std::string& error,
                         int last) {
  std::string bytes;
  if (!platform::ReadWholeFile(path, bytes)) {
    error = platform::StrFormat("Nemohu číst z %s", path.c_str());
    return false;
  }
  std::string what;
  if (ParseInterchange(bytes, kind, out, what, last)) return true;
  error = platform::StrFormat("Soubor %s je poškozený nebo neúplný, nic z něj nebylo načteno:\n%s.", path.c_str(),
                              what.c_str());
  return false;
}

bool LoadInterchangeFile(const std::string& path, InterchangeKind kind, InterchangeContent& out, int last) {
  std::string error;
  if (ReadInterchangeFile(path, kind, out, error, last)) return true;
  platform::AfxMessageBox(error);
  return false;
}

bool InterchangeKindOfFile(const std::string& path, InterchangeKind& kind) {
  if (HasExtension(path, "qex5lum")) {
    kind = InterchangeKind::WaterMain;
    return true;
  }
  if (HasExtension(path, "qex5zvr")) {
    kind = InterchangeKind::Sewer;
    return true;
  }
  platform::AfxMessageBox(
      platform::StrFormat("Soubor %s nemá příponu .qex5zvr ani .qex5lum, nevím, jak ho číst.", path.c_str()));
  return false;
}

SKLADBA_TRASA RoutePointOf(const SKLADBA_TRASA_LUM5& p) {
  auto r = ZeroRecord<SKLADBA_TRASA>();
  r.station = p.station;
  r.terrain = p.terrain;
  r.htu = p.htu;
  r.ut = p.ut;
  r.htuMark = p.htuMark;
  r.utMark = p.utMark;
  r.y = p.y;
  r.x = p.x;
  r.z = p.z;
  return r;
}

bool HasExtension(std::string_view path, std::string_view ext) {
  if (path.size() < ext.size() + 1 || path[path.size() - ext.size() - 1] != '.') return false;
  const std::string_view tail = path.substr(path.size() - ext.size());
  return std::equal(tail.begin(), tail.end(), ext.begin(), ext.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}
