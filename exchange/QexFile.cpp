/*
 * Turns the bytes of an interchange file into lines, counts and field rows, and builds route
 * points from them. The text is decoded once when CQexLines is made, and a single position then
 * moves forward through it, so sections must be read in file order. ReadQexRoute shows that order:
 * header, count, rows.
 */
#include "exchange/QexFile.h"

#include <algorithm>
#include <cmath>

#include "app/NameLists.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/Text.h"

CQexLines::CQexLines(std::string_view bytes) {
  text_.reserve(bytes.size() / 2);
  // The low byte comes first: 0x41 0x01 gives 0x0141. The unsigned casts prevent sign extension,
  // and an odd last byte is dropped.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    text_.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                          (static_cast<unsigned char>(bytes[i + 1]) << 8)));
  if (!text_.empty() && text_[0] == u'\xFEFF') pos_ = 1;
}

std::string CQexLines::Next() {
  if (AtEnd()) return {};
  std::size_t end = text_.find(u'\n', pos_);
  if (end == std::u16string::npos) end = text_.size();
  std::size_t stop = end;
  // The comparison with pos_ keeps an empty line from looking at a character before its own start.
  if (stop > pos_ && text_[stop - 1] == u'\r') --stop;
  std::string line = platform::Utf16ToUtf8(std::u16string_view(text_).substr(pos_, stop - pos_));
  // A last line without a line end would put the position past the text; the minimum holds it at
  // the end.
  pos_ = std::min(end + 1, text_.size());
  return line;
}

int CQexLines::NextCount() { return std::max(platform::AtoI(Next()), 0); }

std::vector<std::string> CQexLines::NextRow() {
  std::vector<std::string> fields;
  SplitNameList(Next(), fields);
  return fields;
}

SKLADBA_TRASA QexRoutePoint(const std::vector<std::string>& fields) {
  // A number too large for a level ("1e999") reads as none, as a field without a number does.
  const auto real = [&](std::size_t i) {
    const double v = i < fields.size() ? platform::AtoF(fields[i]) : 0.0;
    return std::isfinite(v) ? v : 0.0;
  };
  const auto mark = [&](std::size_t i) {
    // Marks are stored as character codes in decimal: the field "72" gives the character H.
    return i < fields.size() ? static_cast<char16_t>(platform::AtoI(fields[i])) : char16_t{0};
  };
  auto r = ZeroRecord<SKLADBA_TRASA>();
  r.station = real(0);
  r.terrain = real(1);
  r.htu = real(2);
  r.ut = real(3);
  r.htuMark = mark(4);
  r.utMark = mark(5);
  r.y = real(6);
  r.x = real(7);
  r.z = real(8);
  return r;
}

bool ReadQexRoute(const std::string& path, CArray<SKLADBA_TRASA>& rows) {
  // Cleared before reading, so an unreadable file leaves the list empty.
  rows.clear();
  std::string bytes;
  if (!platform::ReadWholeFile(path, bytes)) return false;
  CQexLines lines(bytes);
  lines.Next();  // the header: the sewer's name and join side
  for (int n = lines.NextCount(); n > 0 && !lines.AtEnd(); --n) rows.push_back(QexRoutePoint(lines.NextRow()));
  return true;
}
