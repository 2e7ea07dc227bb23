// Test support of the drawing library: a drawing in a temporary folder with the template files,
// the warnings it showed, an independent structural reader of DWG files, and the LibreDWG
// reader run on a written file.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "support/DwgReadBack.h"
#include "support/Json.h"
#include "support/ScriptedHost.h"

namespace dwgtest {

// Every warning of the library since the last Clear().
struct Warnings {
  static void Install();
  static std::vector<std::string>& Texts();
  static std::vector<std::string>& Captions();
  static void Clear();
};

// A drawing folder with the five template files copied from the program folder, and the three
// coordinate arrays.
class Drawing {
 public:
  Drawing();
  ~Drawing();
  const std::string& folder() const { return folder_.path(); }
  std::string Path(const std::string& name) const { return folder_ / name; }
  std::string ScratchPath() const { return Path("trx_5.crt"); }
  int Open();  // Hlavicka with the scratch path
  // The scratch file's lines.
  std::vector<std::string> Lines() const;
  // ZavriCRT into `name` in the folder; the written bytes (empty when nothing was written).
  int Close(const std::string& name = "out.dwg");
  std::string Bytes(const std::string& name = "out.dwg") const;
  // Opens a drawing, puts `scratch` in its scratch file in place of drawing calls, and closes it.
  int CloseWithScratch(const std::string& scratch, const std::string& name = "out.dwg");
  double X[80] = {}, Y[80] = {}, Z[80] = {};
  // A drawing written by Close is read by LibreDWG at the end of the run.
  bool keepForLibreDwg = true;

 private:
  testing_support::TempFolder folder_;
};

// Puts the values at the front of the drawing's coordinate arrays (the others stay).
void P(Drawing& d, std::initializer_list<double> x, std::initializer_list<double> y = {},
       std::initializer_list<double> z = {});

// The program folder (build/bin) with the library and the generated templates.
std::string ProgramFolder();

// ---- Structural reader -------------------------------------------------------------------

// CRC-16 of the records (reflected polynomial 0xA001, seed 0xC0C1), computed bit by bit.
std::uint16_t Crc16(const std::uint8_t* data, std::size_t n);

struct TablePointer {
  std::uint16_t size = 0, count = 0, flags = 0;
  std::uint32_t start = 0;
};

// One entity record with its decoded fields.
struct Entity {
  std::uint32_t pos = 0;
  std::uint8_t type = 0, flags = 0;
  std::uint16_t length = 0, layer = 0, opts = 0;
  int colour = -1, lineType = -1;
  std::vector<std::uint8_t> handle;
  std::map<std::string, double> num;       // named numbers (x, y, z, x2, ..., radius, ...)
  std::map<std::string, std::string> str;  // named strings (text, tag, prompt, name)
  std::map<std::string, int> small;        // named small integers (style, block, flags, ...)
};

struct TableRecord {
  std::uint8_t flags = 0;
  std::string name;
  std::vector<std::uint8_t> bytes;  // without the checksum
};

struct DwgFile {
  std::vector<std::string> problems;  // empty when the file is sound
  std::uint32_t entitiesStart = 0, entitiesEnd = 0, blocksStart = 0, blocksSizeField = 0,
                extrasStart = 0, auxStart = 0;
  std::map<std::string, TablePointer> tables;  // BLOCK LAYER STYLE LTYPE VIEW UCS VPORT APPID DIMSTYLE VX
  std::vector<Entity> entities;                // entity section
  std::vector<Entity> blockEntities;           // block definitions
  std::vector<TableRecord> blocks, layers, styles, lineTypes, viewports;
  std::vector<std::uint8_t> header;            // the 1725-byte image
};

DwgFile ReadDwg(const std::string& bytes);
std::string Problems(const DwgFile& f);

// ---- LibreDWG ------------------------------------------------------------------------------

using testing_support::Json;
using testing_support::JsonArray;
using testing_support::JsonObject;
using testing_support::ParseJson;

// Keeps a copy of a written drawing and of the scratch file it was written from; when the tests
// end, every kept drawing is read by LibreDWG (in parallel) and compared with what its scratch
// file asked for (testing_support::ReadsAsDrawn). A drawing that does not read back cleanly and
// as drawn fails the run. Drawing::Close keeps every drawing it wrote.
void CollectForLibreDwg(const std::string& dwgPath, const std::string& scratchPath);

}  // namespace dwgtest
