// Tank templates: the shape of a tank without its levels, saved from the tank dialog and loaded
// into it again.
//
// ".ndr5": UTF-16 little-endian text with the byte-order mark, 18 lines each ended by "\r\n":
//   1 the mark, then the tank type "%d" (0 to 3)       2 the roof switch "%d" (0 or 1)
//   3-9 the texts of A, B, C, D, E, F, G               10, 11 the texts of H and I
//   12 the text of the width or diameter               13, 14 the texts of J and K
//   15-18 the positions 0 to 8 of the four level marks (roof at the outflow and inflow end,
//         floor at the outflow and inflow end; 8 = no mark)
// ".ndr4" (older, read only): 14 lines of 8-bit Windows-1250 text, the lines 1 to 14 above
// without the mark; its tanks have no level marks.
//
// The dimension texts travel as the dialog shows them. A file that is not a whole template (too
// few lines, no byte-order mark in a ".ndr5", a type or roof switch that is not one of its
// values) is refused; a mark line that holds no position 0 to 8 gives no mark.
#pragma once

#include <array>
#include <string>

struct TankTemplate {
  // Dimension texts in the order of the file: A, B, C, D, E, F, G, H, I, width, J, K.
  enum : int { A, B, C, D, E, F, G, H, I, WIDTH, J, K, kDimensionCount };
  static constexpr int kNoMark = 8;

  int type = 0;
  int roof = 0;
  std::array<std::string, kDimensionCount> dimensions;
  std::array<int, 4> marks{kNoMark, kNoMark, kNoMark, kNoMark};
};

// The bytes of a ".ndr5" file.
std::string WriteTankTemplate5(const TankTemplate& tank);
// A ".ndr5" or ".ndr4" file's bytes into a template; false with the reason (a Czech text) when
// the bytes are no template, `tank` untouched then.
bool ReadTankTemplate5(const std::string& bytes, TankTemplate& tank, std::string& reason);
bool ReadTankTemplate4(const std::string& bytes, TankTemplate& tank, std::string& reason);
