// A written DWG drawing read back by LibreDWG (tests/tools/dwg-read.mjs under node) and compared
// with what was drawn: the entities by kind (in the model space and in every block definition),
// the layers and the texts, decoded. Any error code, any message the reader printed and any
// handle that two records share (or that a record shares with a table entry) is a problem.
//
// What was drawn is a DwgSummary: made from the drawing library's scratch file
// (SummaryOfScratch), or by a test from the calls it recorded. Typical use:
//
//   const auto read = testing_support::ReadBackDwg(path);
//   ZELVAR_REQUIRE_READER(read.available, "LibreDWG");
//   EXPECT_TRUE(testing_support::ReadsAsDrawn(SummaryOfScratch(scratch), read));
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/Json.h"
#include "support/Readers.h"

namespace testing_support {

struct DwgSummary {
  // Entities of the model space by LibreDWG's kind: "LINE", "TEXT", "CIRCLE", "ARC", "POINT",
  // "SOLID", "3DFACE", "INSERT", "POLYLINE2D". (It lists neither the attributes of an insert nor
  // the ends of polylines and inserts.)
  std::map<std::string, int> counts;
  // Entities of each block definition by kind ("ATTDEF" for attribute definitions).
  std::map<std::string, std::map<std::string, int>> blocks;
  // Layer names, "0" included.
  std::set<std::string> layers;
  // The texts of the model space's TEXT entities, UTF-8.
  std::multiset<std::string> texts;
};

struct DwgReadBack {
  bool available = false;  // false: node, the npm package or the reader script is missing
  bool finished = false;   // the reader ended within its time limit
  int error = -1;          // the reader's error code
  // Everything that makes the read unclean: error code, reader messages, shared handles, unknown
  // entities. Empty when the reader read the drawing cleanly.
  std::vector<std::string> problems;
  DwgSummary summary;
  std::map<std::string, std::vector<std::string>> tables;  // entry names of every table
  std::vector<Json> entities;                              // model space, as the reader gives them
  std::vector<Json> blockEntities;                         // each with its "block"
  Json header;                                             // "EXTMIN", "EXTMAX" ({x, y, z})
  std::string output;                                      // what the reader printed
};

DwgReadBack ReadBackDwg(const std::string& dwgPath);

// What a scratch file of the drawing library asks the writer to draw.
DwgSummary SummaryOfScratch(const std::string& scratch);

// Success when the reader read the drawing cleanly and found what was drawn; the failure lists
// every problem and every difference.
::testing::AssertionResult ReadsAsDrawn(const DwgSummary& drawn, const DwgReadBack& read);

// The reader's problems, one a line.
std::string ProblemsOf(const DwgReadBack& read);

}  // namespace testing_support
