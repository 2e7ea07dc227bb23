/*
 * Turns the header word and the sets into the bytes of the file and back. Writing and reading go
 * through CArchive in the same order, header word first and then the list, so a change to one
 * needs the same change in the other.
 */
#include "tools/MinSklonPotrubi.h"

#include <cmath>

#include "app/Archive.h"
#include "platform/Format.h"
#include "platform/Text.h"

std::string WriteMinSlopeFile(uint32_t headerWord, const std::vector<SKLADBA_MSP>& sets) {
  CArchive ar(CArchive::store);
  ar.Reserve(4 + 14 + sets.size() * sizeof(SKLADBA_MSP));
  ar.WriteInt32(static_cast<int32_t>(headerWord));
  WriteList(ar, sets);
  return ar.TakeBytes();
}

bool ReadMinSlopeFile(const std::string& bytes, uint32_t& headerWord, std::vector<SKLADBA_MSP>& sets,
                      std::string& reason) {
  CArchive ar(bytes, {});
  int32_t header = 0;
  // Everything is read and checked in locals; the caller's values are replaced only at the end.
  std::vector<SKLADBA_MSP> read;
  if (!ar.ReadInt32(header) || !ReadList(ar, read)) {
    reason = "soubor je zkrácený";
    return false;
  }
  if (ar.Remaining() != 0) {
    reason = "za poslední sadou následují další data";
    return false;
  }
  for (std::size_t i = 0; i < read.size(); ++i) {
    const SKLADBA_MSP& set = read[i];
    // Messages count sets and rows from 1.
    const int number = static_cast<int>(i) + 1;
    if (!platform::HasTerminator(set.name, std::size(set.name))) {
      reason = platform::StrFormat("název %d. sady není ukončený", number);
      return false;
    }
    for (int row = 0; row < SKLADBA_MSP::kRows; ++row) {
      if (set.dn[row] < 0) {
        reason = platform::StrFormat("%d. sada má v %d. řádku záporné DN", number, row + 1);
        return false;
      }
      // Infinities are refused here as well as NaN.
      if (!std::isfinite(set.slope[row])) {
        reason = platform::StrFormat("%d. sada má v %d. řádku spád, který není číslo", number, row + 1);
        return false;
      }
    }
  }
  headerWord = static_cast<uint32_t>(header);
  sets.swap(read);
  return true;
}
