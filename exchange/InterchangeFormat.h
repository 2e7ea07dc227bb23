// The interchange file of one sewer (".qex5zvr", written and read) and of one water main
// (".qex5lum", read only): UTF-16 little-endian text with the byte-order mark, lines ended by
// CR LF, every field followed by ";". A header line, then one counted section per list of the
// sewer in the fixed order of the lists (a water-main file has its own point section in place of
// the route and no object section); a parallel run is a block of its head line, the count of its
// vertices in use and those vertices. Reals are "%.3f", integers and 16-bit characters "%d",
// texts as they stand: the format has no quotes or escapes, so a text holding ";" or a line
// break cannot be written and is refused.
//
// This is the one reader of the format: the import of a sewer, the import of a water main, the
// loading of terrain lines and the parallel-run importers all read through ReadInterchangeFile.
// It refuses every damaged file with a message naming the line: a file that ends early, a count
// beyond the lines that follow, a run of more than 100 vertices, a row with too few or more than
// 100 fields, a text longer than its field and a number field that does not read whole.
#pragma once

#include <string>
#include <string_view>

#include "app/LevelInput.h"
#include "app/Model.h"

enum class InterchangeKind { Sewer, WaterMain };

// The sections of a sewer file, in file order; a water-main file has Route (its own points) and
// then Parallels to ReserveB.
enum InterchangeSection : int {
  kSectionRoute = 1, kSectionPoints, kSectionParallels, kSectionCadastres, kSectionParcels, kSectionSurfaces,
  kSectionCrossings, kSectionSleeves, kSectionHdims, kSectionLabels, kSectionReinstatements, kSectionVdims,
  kSectionReserveA, kSectionReserveB
};

// What a file holds. The lists are fresh (not those of any sewer of the model).
struct InterchangeContent {
  std::u16string name;                       // the header of a sewer file
  char16_t joinSide = 0;
  CArray<SKLADBA_TRASA_LUM5> mainPoints;     // the point section of a water-main file
  SKLADBA_STOKY_SCHEMA lists;                // route and points only from a sewer file
  InterchangeContent();
};

// The bytes of a sewer's file. False, with nothing written, when a text of the sewer holds ";" or
// a line break; `error` then names the text.
bool FormatInterchange(const SKLADBA_STOKY_SCHEMA& sewer, std::string& bytes, std::string& error);

// Reads a file's bytes up to and including section `last` (what follows is not looked at).
// False on a damaged file, with `error` saying what is wrong on which line (lines count from 1,
// the header line first).
bool ParseInterchange(std::string_view bytes, InterchangeKind kind, InterchangeContent& out, std::string& error,
                      int last = kSectionReserveB);
// The same from a file; the message names the file ("Nemohu číst z %s" when it cannot be read).
bool ReadInterchangeFile(const std::string& path, InterchangeKind kind, InterchangeContent& out, std::string& error,
                         int last = kSectionReserveB);

// The same, showing the message when the file is refused.
bool LoadInterchangeFile(const std::string& path, InterchangeKind kind, InterchangeContent& out,
                         int last = kSectionReserveB);

// The kind of a file by its extension (".qex5zvr" a sewer, ".qex5lum" a water main, whatever
// their case); false, after a message naming the file, for any other extension.
bool InterchangeKindOfFile(const std::string& path, InterchangeKind& kind);

// The route point a water-main point gives: station, the three terrain lines, their stretch marks
// and the setting-out coordinates.
SKLADBA_TRASA RoutePointOf(const SKLADBA_TRASA_LUM5& point);

// Whether the path ends with ".ext" (ext without the dot), whatever the case of either.
bool HasExtension(std::string_view path, std::string_view ext);
