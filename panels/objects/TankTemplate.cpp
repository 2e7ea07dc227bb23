/*
 * Turns a tank template into the bytes of a file and back. Both readers take the same path: bytes
 * to lines, a check of the line count, then ReadShape for the fourteen lines the two forms share,
 * after which the newer form goes on to its marks. Each reader fills a local template and copies
 * it out as its last step, so a refusal leaves the caller's template as it was.
 */
#include "panels/objects/TankTemplate.h"

#include <vector>

#include "app/Catalogue.h"
#include "platform/Format.h"
#include "platform/Text.h"

namespace {

// Type, roof switch, twelve dimensions and four marks: 2 + 12 + 4 = 18.
constexpr std::size_t kLines5 = 18;
constexpr std::size_t kLines4 = 14;

// Lines 1 to 14 of both forms: type, roof switch, the twelve dimension texts.
bool ReadShape(const std::vector<std::string>& lines, TankTemplate& tank, std::string& reason) {
  int type = 0, roof = 0;
  if (!platform::ParseInt(lines[0], type) || type < 0 || type > 3) {
    reason = "neplatný typ nádrže";
    return false;
  }
  if (!platform::ParseInt(lines[1], roof) || roof < 0 || roof > 1) {
    reason = "neplatný přepínač stropu";
    return false;
  }
  tank.type = type;
  tank.roof = roof;
  // Dimension d stands in lines[2 + d]: WIDTH is 9, so it comes from lines[11]. The texts are not
  // checked as numbers.
  for (int d = 0; d < TankTemplate::kDimensionCount; ++d)
    tank.dimensions[static_cast<std::size_t>(d)] = lines[static_cast<std::size_t>(2 + d)];
  return true;
}

// A whole template has at least `count` lines.
bool EnoughLines(const std::vector<std::string>& lines, std::size_t count, std::string& reason) {
  // Extra lines at the end are no reason to refuse.
  if (lines.size() >= count) return true;
  reason = platform::StrFormat("soubor má jen %d řádků z %d", static_cast<int>(lines.size()), static_cast<int>(count));
  return false;
}

}  // namespace

std::string WriteTankTemplate5(const TankTemplate& tank) {
  std::vector<std::string> lines;
  lines.push_back(platform::StrFormat("%d", tank.type));
  lines.push_back(platform::StrFormat("%d", tank.roof));
  for (const auto& text : tank.dimensions) lines.push_back(text);
  for (int mark : tank.marks) lines.push_back(platform::StrFormat("%d", mark));
  return UnicodeTextBytes(lines);
}

bool ReadTankTemplate5(const std::string& bytes, TankTemplate& tank, std::string& reason) {
  if (!StartsWithUnicodeBom(bytes)) {
    reason = "chybí značka pořadí bajtů (soubor není v Unicode)";
    return false;
  }
  std::vector<std::string> lines;
  TextLinesOfBytes(bytes, lines);
  if (!EnoughLines(lines, kLines5, reason)) return false;
  TankTemplate read;
  if (!ReadShape(lines, read, reason)) return false;
  for (std::size_t m = 0; m < 4; ++m) {
    int position = TankTemplate::kNoMark;
    // A line without a position 0 to 8 draws no mark.
    if (!platform::ParseInt(lines[14 + m], position) || position < 0 || position > 8) position = TankTemplate::kNoMark;
    read.marks[m] = position;
  }
  tank = read;
  return true;
}

bool ReadTankTemplate4(const std::string& bytes, TankTemplate& tank, std::string& reason) {
  std::vector<std::string> lines;
  AnsiLinesOfBytes(bytes, lines);
  if (!EnoughLines(lines, kLines4, reason)) return false;
  // A fresh template starts with kNoMark in its four marks, so loading the older form also clears
  // marks the caller had.
  TankTemplate read;
  if (!ReadShape(lines, read, reason)) return false;
  tank = read;
  return true;
}
