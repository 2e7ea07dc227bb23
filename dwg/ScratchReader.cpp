#include "dwg/ScratchReader.h"

#include <cstring>
#include <unordered_map>

#include "dwg/DwgText.h"

namespace dwg {

Kw KeywordOf(const std::string& f) {
  static const std::unordered_map<std::string, Kw> table = {
      {"HLADINA", Kw::Hladina},
      {"VLOZ", Kw::Vloz},
      {"POHLED", Kw::Pohled},
      {"MERITKO_TC", Kw::MeritkoTc},
      {"FONT", Kw::Font},
      {"TEXTOVY_STYL", Kw::TextovyStyl},
      {"ZACATEK_BLOKU", Kw::ZacatekBloku},
      {"KONEC_BLOKU", Kw::KonecBloku},
      {"USECKA", Kw::Usecka},
      {"USECKA_EX", Kw::UseckaEx},
      {"USECKA3D", Kw::Usecka3d},
      {"KRUZNICE", Kw::Kruznice},
      {"KRUZNICE3D", Kw::Kruznice3d},
      {"OBLOUK", Kw::Oblouk},
      {"BOD", Kw::Bod},
      {"BOD3D", Kw::Bod3d},
      {"FACE3D", Kw::Face3d},
      {"TEXT", Kw::Text},
      {"TEXT_V", Kw::TextV},
      {"TEXT_H", Kw::TextH},
      {"TEXT_EX", Kw::TextEx},
      {"TEXT_SF", Kw::TextSf},
      {"TEXT_MB", Kw::TextMb},
      {"TEXT_ALIGN", Kw::TextAlign},
      {"TEXT3D", Kw::Text3d},
      {"ATRIBUT", Kw::Atribut},
      {"ATRIBUT_EX", Kw::AtributEx},
      {"ATRIBUT_KONST", Kw::AtributKonst},
      {"ATRIBUT_PRESET", Kw::AtributPreset},
      {"ATRIBUT_VISIB", Kw::AtributVisib},
      {"BLOK", Kw::Blok},
      {"BLOK_ATR", Kw::BlokAtr},
      {"HODNOTA_ATR", Kw::HodnotaAtr},
      {"HODNOTA_ATR_PRESET", Kw::HodnotaAtrPreset},
      {"KONEC_HODNOT_ATR", Kw::KonecHodnotAtr},
      {"KONEC_HODNOT_ATR_PRESET", Kw::KonecHodnotAtrPreset},
      {"POLYCARA", Kw::Polycara},
      {"POLYOBLOUK", Kw::Polyoblouk},
      {"DESKA", Kw::Deska},
      {"DESKA_EX", Kw::DeskaEx},
  };
  const auto it = table.find(f);
  return it == table.end() ? Kw::Unknown : it->second;
}

void SplitScratchLine(const std::string& line, Fields& out) {
  for (auto& s : out.f) s.clear();
  std::size_t k = 0;
  for (char c : line) {
    if (c == ';' || c == '\n') {
      if (++k >= kMaxFields) break;  // characters after the sixteenth field are dropped
      continue;
    }
    if (out.f[k].size() < kMaxFieldChars) out.f[k] += c;
  }
  out.count = k < kMaxFields ? k + 1 : kMaxFields;
}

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

bool NextItem(ScratchReader& reader, Item& item, bool upperAll, bool readPoints) {
  // One buffer for the lines of the one drawing the library writes at a time. Not thread-local:
  // thread-local storage in a library that is loaded at run time trips the leak checker's walk
  // over the threads at the program's end.
  static std::string line;
  if (!reader.ReadLine(line, item.offset)) return false;
  if (upperAll) AsciiUpperInPlace(line);
  SplitScratchLine(line, item.fields);
  if (!upperAll) {
    AsciiUpperInPlace(item.fields.f[0]);
    AsciiUpperInPlace(item.fields.f[1]);
  }
  item.kw = KeywordOf(item.fields[0]);
  item.pointCount = 0;
  item.points.clear();
  if (!HasPoints(item.kw)) return true;
  const int announced = ParseInt(item.fields[2]);
  Fields pf;
  std::uint64_t ignored = 0;
  for (int i = 0; i < announced; ++i) {
    if (!reader.ReadLine(line, ignored)) break;
    ++item.pointCount;
    if (readPoints) {
      SplitScratchLine(line, pf);
      item.points.push_back({ParseNumber(pf[0]), ParseNumber(pf[1])});
    }
  }
  return true;
}

}  // namespace dwg
