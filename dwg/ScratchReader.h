// Reading the scratch file back: lines, their fields, and the items the writer works on (a
// keyword line together with the point lines that belong to it).
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "dwg/DwgText.h"

namespace dwg {

// Keywords of scratch lines that the writer knows.
enum class Kw {
  Unknown,
  // tables and header values
  Hladina, Vloz, Pohled, MeritkoTc, Font, TextovyStyl,
  // block structure
  ZacatekBloku, KonecBloku,
  // entities
  Usecka, UseckaEx, Usecka3d, Kruznice, Kruznice3d, Oblouk, Bod, Bod3d, Face3d,
  Text, TextV, TextH, TextEx, TextSf, TextMb, TextAlign, Text3d,
  Atribut, AtributEx, AtributKonst, AtributPreset, AtributVisib,
  Blok, BlokAtr, HodnotaAtr, HodnotaAtrPreset, KonecHodnotAtr, KonecHodnotAtrPreset,
  Polycara, Polyoblouk, Deska, DeskaEx,
};

Kw KeywordOf(std::string_view upperField);
// True for the keywords that take point lines after them.
inline bool HasPoints(Kw k) { return k == Kw::Polycara || k == Kw::Deska || k == Kw::DeskaEx; }

// A scratch line is read up to this many characters; the rest of a longer line is dropped.
inline constexpr std::size_t kMaxLine = 3199;
inline constexpr std::size_t kMaxFields = 16;
inline constexpr std::size_t kMaxFieldChars = 159;

// The fields of one line: split at ';'; at most 16 fields of at most 159 characters each. The
// fields are views into the line the item keeps.
struct Fields {
  std::string line;  // the line without its line break
  std::array<std::uint16_t, kMaxFields> start{}, size{};
  std::size_t count = 0;
  std::string_view operator[](std::size_t i) const { return std::string_view(line.data() + start[i], size[i]); }
  // Upper-cases field i where it stands in the line.
  void UpperInPlace(std::size_t i);
  // Field i as a number (ParseNumber), read once however often it is asked for.
  double Number(std::size_t i) const {
    if (!(parsed & (1u << i))) {
      numbers[i] = ParseNumber(operator[](i));
      parsed |= 1u << i;
    }
    return numbers[i];
  }
  mutable std::array<double, kMaxFields> numbers{};
  mutable std::uint32_t parsed = 0;  // bit i: numbers[i] holds field i
};
// Splits `out.line` into its fields.
void SplitScratchLine(Fields& out);

class ScratchReader {
 public:
  ScratchReader() = default;
  ~ScratchReader();
  ScratchReader(const ScratchReader&) = delete;
  ScratchReader& operator=(const ScratchReader&) = delete;

  bool Open(const std::string& nativePath);
  void Close();
  bool Seek(std::uint64_t offset);
  // Where the next line starts.
  std::uint64_t Tell() const { return bufStart_ + pos_; }
  // The next line without its line break; false at the end of the file.
  bool ReadLine(std::string& line, std::uint64_t& offset);
  // The same as a view, valid until the next read: into the buffer where the line lies wholly
  // in it.
  bool ReadLineView(std::string_view& line, std::uint64_t& offset);

 private:
  bool Fill();
  std::FILE* file_ = nullptr;
  std::vector<char> buf_;
  std::size_t pos_ = 0, end_ = 0;
  std::uint64_t bufStart_ = 0;  // file offset of buf_[0]
  bool eof_ = false;
  std::string spare_;  // a line put together across the buffer's end
};

struct Point {
  double x, y;
};

// One item: a keyword line and, for polylines and solids, the point lines announced by it.
struct Item {
  Kw kw = Kw::Unknown;
  Fields fields;
  std::uint64_t offset = 0;  // where the keyword line starts in the scratch file
  int pointCount = 0;        // point lines that followed (at most the number announced)
  std::vector<Point> points;  // filled when asked for
};

// Reads the next item; `upperAll` upper-cases the whole keyword line (pass 1, which counts the
// records: there only the lines of tables, header values, blocks, inserts and point heads are
// split into fields, the others give their keyword alone), else only the keyword and the field
// after it. False at the end of the file.
bool NextItem(ScratchReader& reader, Item& item, bool upperAll, bool readPoints);

}  // namespace dwg
