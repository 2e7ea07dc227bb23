// Reading the interchange files of one sewer (".qex5zvr") and of one water main (".qex5lum"): a
// UTF-16 little-endian text with a byte-order mark, a header line, then counted sections whose
// rows are fields each followed by ";". Reals have a decimal point and are read by their leading
// number; a field that holds no number reads as 0.
//
// The lines come through CQexLines; a section's rows are read only as far as the file goes (a
// count larger than what the file holds gives the rows that are there, never made-up empty ones).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/Model.h"

class CQexLines {
 public:
  // The file's bytes; a byte-order mark in front is skipped.
  explicit CQexLines(std::string_view bytes);
  // True when every line has been read.
  bool AtEnd() const { return pos_ >= text_.size(); }
  // The next line (UTF-8) without its line end (LF or CR LF); empty after the end of the file.
  std::string Next();
  // A count line: its leading whole number, 0 when it holds none or less than 1.
  int NextCount();
  // The fields of the next row (at most 100; the text after the last ";" is not taken).
  std::vector<std::string> NextRow();

 private:
  std::u16string text_;
  std::size_t pos_ = 0;
};

// A route row of a sewer file (section 1): station, T, HTU, UT, the HTU and UT stretch marks and
// the three setting-out coordinates; every other field of the route point zero.
SKLADBA_TRASA QexRoutePoint(const std::vector<std::string>& fields);

// The route section of a sewer file: the header line skipped, the count line, the rows. False
// when the file cannot be read.
bool ReadQexRoute(const std::string& path, CArray<SKLADBA_TRASA>& rows);
