#include "dwg/ScratchReader.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "dwg/DwgText.h"

namespace dwg {

Kw KeywordOf(std::string_view f) {
  struct Entry {
    std::string_view name;
    Kw kw;
  };
  // The kinds a drawing holds most of come first.
  static constexpr Entry kTable[] = {
      {"USECKA", Kw::Usecka},
      {"TEXT_SF", Kw::TextSf},
      {"POLYCARA", Kw::Polycara},
      {"USECKA3D", Kw::Usecka3d},
      {"USECKA_EX", Kw::UseckaEx},
      {"KRUZNICE", Kw::Kruznice},
      {"DESKA", Kw::Deska},
      {"FACE3D", Kw::Face3d},
      {"TEXT", Kw::Text},
      {"TEXT_ALIGN", Kw::TextAlign},
      {"TEXT3D", Kw::Text3d},
      {"BLOK", Kw::Blok},
      {"OBLOUK", Kw::Oblouk},
      {"POLYOBLOUK", Kw::Polyoblouk},
      {"HLADINA", Kw::Hladina},
      {"VLOZ", Kw::Vloz},
      {"POHLED", Kw::Pohled},
      {"MERITKO_TC", Kw::MeritkoTc},
      {"FONT", Kw::Font},
      {"TEXTOVY_STYL", Kw::TextovyStyl},
      {"ZACATEK_BLOKU", Kw::ZacatekBloku},
      {"KONEC_BLOKU", Kw::KonecBloku},
      {"KRUZNICE3D", Kw::Kruznice3d},
      {"BOD", Kw::Bod},
      {"BOD3D", Kw::Bod3d},
      {"TEXT_V", Kw::TextV},
      {"TEXT_H", Kw::TextH},
      {"TEXT_EX", Kw::TextEx},
      {"TEXT_MB", Kw::TextMb},
      {"ATRIBUT", Kw::Atribut},
      {"ATRIBUT_EX", Kw::AtributEx},
      {"ATRIBUT_KONST", Kw::AtributKonst},
      {"ATRIBUT_PRESET", Kw::AtributPreset},
      {"ATRIBUT_VISIB", Kw::AtributVisib},
      {"BLOK_ATR", Kw::BlokAtr},
      {"HODNOTA_ATR", Kw::HodnotaAtr},
      {"HODNOTA_ATR_PRESET", Kw::HodnotaAtrPreset},
      {"KONEC_HODNOT_ATR", Kw::KonecHodnotAtr},
      {"KONEC_HODNOT_ATR_PRESET", Kw::KonecHodnotAtrPreset},
      {"DESKA_EX", Kw::DeskaEx},
  };
  // The entries by the length of their names, in the table's order (made at compile time: a
  // length of more than kPerLength names would not compile).
  constexpr std::size_t kLongest = 23, kPerLength = 8;
  struct ByLength {
    std::uint8_t count[kLongest + 1] = {};
    std::uint8_t entry[kLongest + 1][kPerLength] = {};
  };
  static constexpr ByLength byLength = [] {
    ByLength b;
    for (std::size_t i = 0; i < std::size(kTable); ++i) {
      const std::size_t n = kTable[i].name.size();
      b.entry[n][b.count[n]++] = static_cast<std::uint8_t>(i);
    }
    return b;
  }();
  static_assert(std::size(kTable) < 256);
  if (f.empty() || f.size() > kLongest) return Kw::Unknown;
  // Compared in place: the names are short, a call of the library's comparison costs more.
  const auto equal = [&](std::string_view name) {
    for (std::size_t i = 1; i < name.size(); ++i)
      if (name[i] != f[i]) return false;
    return true;
  };
  for (std::size_t k = 0; k < byLength.count[f.size()]; ++k) {
    const Entry& e = kTable[byLength.entry[f.size()][k]];
    if (e.name[0] == f[0] && equal(e.name)) return e.kw;
  }
  return Kw::Unknown;
}

void SplitScratchLine(Fields& out) {
  const char* const s = out.line.data();
  const std::size_t n = out.line.size();
  std::size_t k = 0, begin = 0;
  // Ends the field before the separator at `i`; true after the sixteenth field (the characters
  // after it are dropped).
  const auto endField = [&](std::size_t i) {
    out.start[k] = static_cast<std::uint16_t>(begin);
    out.size[k] = static_cast<std::uint16_t>(std::min(i - begin, kMaxFieldChars));
    begin = i + 1;
    return ++k >= kMaxFields;
  };
  bool full = false;
  std::size_t i = 0;
#if defined(__SSE2__)
  // Sixteen characters at a time: a bit for every separator among them.
  const __m128i semicolon = _mm_set1_epi8(';'), lineBreak = _mm_set1_epi8('\n');
  for (; !full && i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    auto mask = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, semicolon), _mm_cmpeq_epi8(v, lineBreak))));
    for (; mask != 0 && !full; mask &= mask - 1) full = endField(i + static_cast<std::size_t>(__builtin_ctz(mask)));
  }
#endif
  for (; !full && i < n; ++i)
    if (s[i] == ';' || s[i] == '\n') full = endField(i);
  if (!full) {
    out.start[k] = static_cast<std::uint16_t>(begin);
    out.size[k] = static_cast<std::uint16_t>(std::min(n - begin, kMaxFieldChars));
  }
  out.count = full ? kMaxFields : k + 1;
  for (std::size_t j = out.count; j < kMaxFields; ++j) out.start[j] = out.size[j] = 0;
  out.parsed = 0;
}

void Fields::UpperInPlace(std::size_t i) {
  for (std::size_t c = start[i]; c < std::size_t(start[i]) + size[i]; ++c) line[c] = AsciiUpper(line[c]);
}

namespace {
// Where the field that starts at `from` ends: at the next ';' or line break, or at the line's
// end. A plain loop: fields are short, and a search for either of two characters would call the
// library's search once for every character.
std::size_t FieldEnd(std::string_view line, std::size_t from) {
  while (from < line.size() && line[from] != ';' && line[from] != '\n') ++from;
  return from;
}

// The first two fields of a point line, as SplitScratchLine would give them.
void FirstTwoFields(std::string_view line, std::string_view& a, std::string_view& b) {
  const std::size_t e0 = FieldEnd(line, 0);
  a = line.substr(0, std::min(e0, kMaxFieldChars));
  b = {};
  if (e0 < line.size()) {
    const std::size_t e1 = FieldEnd(line, e0 + 1);
    b = line.substr(e0 + 1, std::min(e1 - (e0 + 1), kMaxFieldChars));
  }
}
}  // namespace

ScratchReader::~ScratchReader() { Close(); }

bool ScratchReader::Open(const std::string& nativePath) {
  Close();
  file_ = std::fopen(nativePath.c_str(), "rb");
  if (!file_) return false;
  buf_.resize(1 << 16);
  pos_ = end_ = 0;
  bufStart_ = 0;
  eof_ = false;
  return true;
}

void ScratchReader::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

bool ScratchReader::Seek(std::uint64_t offset) {
  if (!file_) return false;
  // Within the buffer: move there without touching the file.
  if (offset >= bufStart_ && offset <= bufStart_ + end_) {
    pos_ = static_cast<std::size_t>(offset - bufStart_);
    return true;
  }
  if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) return false;
  bufStart_ = offset;
  pos_ = end_ = 0;
  eof_ = false;
  return true;
}

bool ScratchReader::Fill() {
  if (eof_ || !file_) return false;
  // Keep nothing: the caller has taken everything before pos_.
  bufStart_ += pos_;
  std::memmove(buf_.data(), buf_.data() + pos_, end_ - pos_);
  end_ -= pos_;
  pos_ = 0;
  const std::size_t n = std::fread(buf_.data() + end_, 1, buf_.size() - end_, file_);
  if (n == 0) {
    eof_ = true;
    return false;
  }
  end_ += n;
  return true;
}

bool ScratchReader::ReadLine(std::string& line, std::uint64_t& offset) {
  line.clear();
  offset = bufStart_ + pos_;
  bool any = false;
  for (;;) {
    if (pos_ == end_ && !Fill()) return any;
    any = true;
    const char* start = buf_.data() + pos_;
    const auto* nl = static_cast<const char*>(std::memchr(start, '\n', end_ - pos_));
    const std::size_t take = nl ? static_cast<std::size_t>(nl - start) : end_ - pos_;
    if (line.size() < kMaxLine) line.append(start, std::min(take, kMaxLine - line.size()));
    pos_ += take;
    if (nl) {
      ++pos_;  // the line break
      break;
    }
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool ScratchReader::ReadLineView(std::string_view& line, std::uint64_t& offset) {
  // A line wholly in the buffer is given where it stands.
  if (pos_ < end_) {
    const char* start = buf_.data() + pos_;
    const auto* nl = static_cast<const char*>(std::memchr(start, '\n', end_ - pos_));
    if (nl) {
      const auto take = static_cast<std::size_t>(nl - start);
      offset = bufStart_ + pos_;
      pos_ += take + 1;
      line = std::string_view(start, std::min(take, kMaxLine));
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      return true;
    }
  }
  // One that runs past the buffer's end is put together.
  if (!ReadLine(spare_, offset)) return false;
  line = spare_;
  return true;
}

namespace {
// The keywords whose fields the first pass reads: the tables and header values, the blocks, the
// inserts (the names of blocks they need) and the heads that announce point lines.
bool NeedsFieldsWhenCounted(Kw k) {
  switch (k) {
    case Kw::Hladina: case Kw::Vloz: case Kw::Pohled: case Kw::MeritkoTc: case Kw::Font: case Kw::TextovyStyl:
    case Kw::ZacatekBloku: case Kw::KonecBloku: case Kw::Blok: case Kw::BlokAtr:
      return true;
    default:
      return HasPoints(k);
  }
}
}  // namespace

bool NextItem(ScratchReader& reader, Item& item, bool upperAll, bool readPoints) {
  Fields& f = item.fields;
  std::string_view line;
  if (!reader.ReadLineView(line, item.offset)) return false;
  if (upperAll) {
    // The keyword first: the lines whose records are only counted need no more.
    const std::size_t end = FieldEnd(line, 0);
    char keyword[kMaxFieldChars];
    const std::size_t n = std::min(end, kMaxFieldChars);
    for (std::size_t c = 0; c < n; ++c) keyword[c] = AsciiUpper(line[c]);
    item.kw = KeywordOf(std::string_view(keyword, n));
    if (NeedsFieldsWhenCounted(item.kw)) {
      f.line.assign(line);
      AsciiUpperInPlace(f.line);
      SplitScratchLine(f);
    } else {
      f.line.clear();
      f.count = 0;
      f.start.fill(0);
      f.size.fill(0);
      f.parsed = 0;
    }
  } else {
    f.line.assign(line);
    SplitScratchLine(f);
    f.UpperInPlace(0);
    f.UpperInPlace(1);
    item.kw = KeywordOf(f[0]);
  }
  item.pointCount = 0;
  item.points.clear();
  if (!HasPoints(item.kw)) return true;
  const int announced = ParseInt(f[2]);
  std::uint64_t ignored = 0;
  for (int i = 0; i < announced; ++i) {
    if (!reader.ReadLineView(line, ignored)) break;
    ++item.pointCount;
    if (readPoints) {
      std::string_view x, y;
      FirstTwoFields(line, x, y);
      item.points.push_back({ParseNumber(x), ParseNumber(y)});
    }
  }
  return true;
}

}  // namespace dwg
