// The minimum pipe slopes by DN, kept as named sets in the file "MinSklonPotrubi.msp5".
//
// The file, little-endian, with no other header:
//   u32   a header word, kept as read and written back unchanged (0 in a new file);
//   count the number of sets in the archive's count form (app/Archive.h);
//   the sets, 440 bytes each (SKLADBA_MSP), in their order.
//
// A file that is not whole (shorter than its count says, bytes after the last set) or holds what
// the program never writes (a name without its terminating zero, a negative DN, a slope that is
// no number) is refused with the reason, and nothing of it is taken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One set: its name and ten rows of DN and minimum slope. A row with DN 0 or slope 0 is empty.
struct SKLADBA_MSP {
  static constexpr int kRows = 10;
  static constexpr int kNameChars = 158;  // the longest name typed

  char16_t name[160];   // UTF-16, zero-terminated
  int32_t dn[kRows];    // mm
  double slope[kRows];  // per mille
};
static_assert(sizeof(SKLADBA_MSP) == 440);
static_assert(offsetof(SKLADBA_MSP, name) == 0);
static_assert(offsetof(SKLADBA_MSP, dn) == 320);
static_assert(offsetof(SKLADBA_MSP, slope) == 360);

// The name of the file, in the program folder and in the user's data folder.
inline constexpr const char* kMinSlopeFileName = "MinSklonPotrubi.msp5";

// The bytes of a file of these sets.
std::string WriteMinSlopeFile(uint32_t headerWord, const std::vector<SKLADBA_MSP>& sets);
// A file's bytes into its header word and sets; false with the reason (a Czech text) when the
// bytes are no whole file of sets, `headerWord` and `sets` untouched then.
bool ReadMinSlopeFile(const std::string& bytes, uint32_t& headerWord, std::vector<SKLADBA_MSP>& sets,
                      std::string& reason);
