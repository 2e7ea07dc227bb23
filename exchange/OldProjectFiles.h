// Project files of the program's versions 2, 3 and 4 (".zvr2", ".zvr3", ".zvr4"), read and
// converted into today's records. The readers work on the file's bytes and touch nothing of the
// model: what they give back is put into the network by the import commands
// (exchange/OldVersionImport.h), only after the whole file has been read and checked.
//
// Version 3 keeps one sewer as arrays of fixed 8-bit records, version 2 one sewer as columns of
// archived strings, version 4 a whole network of packed records. Arrays are the framework's
// archive arrays (a count, then the elements raw); every count is checked against the bytes the
// file still holds before anything is allocated. A file that ends early, or whose counts, string
// lengths or links do not fit, is refused with a reason; nothing is half-read into the model.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/ConfigBlocks.h"
#include "app/Model.h"

// One of the up to four sewers a route row of version 2 or 3 names as joined at its object.
struct OldJoinedSewer {
  double angle = 0.0;             // degrees
  std::u16string name;            // empty: the slot is unused
};

// A route row that names an object, with the sewers joined there.
struct OldObjectRow {
  double station = 0.0;
  std::array<OldJoinedSewer, 4> joined;
};

// The one sewer of a version-2 or version-3 file, converted.
struct OldSewerFile {
  CArray<SKLADBA_TRASA> route;
  CArray<SKLADBA_SACHTA> objects;          // from the route table, in file order
  CArray<SKLADBA_SACHTA> connections;      // house connections (kind 2), in file order
  CArray<SKLADBA_KATASTR> cadastres, parcels, surfaces;
  CArray<SKLADBA_KRIZENI> crossings;
  CArray<SKLADBA_CHRANICKA> sleeves;
  CArray<SKLADBA_KOTA_V> hdims;
  std::vector<OldObjectRow> objectRows;
  // Stations of the old house-connection records that are in use (not 0): each becomes a short
  // sewer of its own at the connection of that station.
  std::vector<double> connectionStations;
  // The sewer name the first object row carries (empty when it carries none).
  std::u16string sewerName;
  bool hasObjectRow = false;
  // Version 3: the file's first route row names an object (which becomes a house connection when
  // the sewer joins a house connection of its parent).
  bool firstRowIsObject = false;
  // Puts the file's drawing parameters, heading and program settings into the sewer record and
  // the program block.
  std::function<void(SKLADBA_STOKY_SCHEMA& sewer, ProgramParams& program)> applyParameters;
};

// A whole network of a version-4 file, converted: every sewer with lists of its own.
struct OldNetworkFile {
  SewerArray sewers;
  std::function<void(ProgramParams& program)> applyParameters;
};

// Each reader: true with `out` filled, or false with `why` saying (in Czech) what is wrong.
bool ReadZvr3File(const std::string& bytes, OldSewerFile& out, std::string& why);
bool ReadZvr2File(const std::string& bytes, OldSewerFile& out, std::string& why);
bool ReadZvr4File(const std::string& bytes, OldNetworkFile& out, std::string& why);

// Puts the file's lists into the sewer's own lists, with `objects` as its objects (the lists the
// file has none of are left as they are).
void PutSewerLists(const OldSewerFile& file, CArray<SKLADBA_SACHTA> objects, SKLADBA_STOKY_SCHEMA& sewer);

// The exchange sort of the imports: ascending by station, equal stations keep their order.
void SortObjectsByStation(CArray<SKLADBA_SACHTA>& objects);
