// The scheme layout: the sewer tree on a grid of cells. Every sewer gets a position (along the
// direction its objects follow each other, and across it), every object of a sewer (manhole,
// tank, house connection) a cell and a square in pixels, and every sewer with two objects or
// more a box in pixels. The drawing, the picking, the editing commands and the consistency check
// read nothing else about positions. The sewers' fields are in their records; the objects' cells
// and squares are kept beside theirs (SKLADBA_STOKY_SCHEMA::schemePlaces) and go into the object
// records when the project is saved.
//
// Two orientations: horizontal (a sewer runs along a row; 'L' branches lie below their parent,
// 'P' branches above it) and vertical (a sewer runs down a column; 'L' branches left of their
// parent, 'P' right of it). The root (sewer 0) is the trunk; a sewer with join side 0 continues
// its parent straight on beyond the parent's last object and is laid out as part of its parent.
//
// The work is done on a light copy of the tree (SchemeTree: the links, the object counts, the
// names and the layout fields), so that the background check can lay out a snapshot taken on
// the user-interface thread without touching the live model. The result is the one the
// step-by-step rules give (the tests keep a literal transcription of them and compare the two),
// but the placement counts the sewers below every junction once, and the compaction works out
// when each sewer arrives at each line instead of sweeping every sewer again and again (see
// bench/scheme_layout.cpp for its growth).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/ConfigBlocks.h"
#include "app/Model.h"

// The cross position of a sewer (and the cross coordinate of a cell) that the layout could not
// place: its parent links are broken, it hangs below such a sewer or below a cycle of links, or
// its join side is none of 0, 'L', 'P'. Such sewers are never moved, never shift the others and
// are not drawn.
constexpr int32_t kSchemeUnplaced = -999999;

// The four settings the layout reads (the program parameter block).
struct SchemeSettings {
  int cellWidth = 32;       // W, pixels
  int cellHeight = 32;      // H, pixels
  bool horizontal = false;
  bool noOptimisation = false;   // no compaction

  static SchemeSettings FromProgram(const ProgramParams& params);
};

// One object as the layout sees it: its cell and its square.
using SchemeObject = SchemePlace;

// One sewer as the layout and the check see it.
struct SchemeSewer {
  int32_t parentSewer = -1;
  int32_t parentPoint = -1;
  char16_t joinSide = 0;
  std::string name;             // UTF-8, for the messages
  int32_t column = 0;           // grid column and row of the sewer
  int32_t row = 0;
  RECT box;
  std::vector<SchemeObject> objects;
};
using SchemeTree = std::vector<SchemeSewer>;

// One message box of the layout or the check, shown later on the user-interface thread.
struct SchemeMessage {
  std::string text;
  std::string caption;          // empty: the program's name
  bool hidePanels = false;      // the panels are minimised around the box
};

// What a layout did besides writing its fields: the sewers the tree repair removed (each index
// as it was when that sewer went, in order) and the messages to show.
// Counts of the compaction, for the benchmark.
struct SchemeLayoutStats {
  long sweeps = 0;         // sweeps over the sewers, both passes
  long moves = 0;          // single steps of a sewer to the next line
  long evaluations = 0;    // sewers looked at
  long bandStops = 0;      // moves refused at the edge of the lines a sewer may reach
  long fallbacks = 0;      // sides of line 0 whose first pass followed the sweeps one by one
};

struct SchemeLayoutReport {
  std::vector<int> removed;
  std::vector<SchemeMessage> messages;
  SchemeLayoutStats stats;
};

// The light copy of a model, with the layout fields as they are stored.
SchemeTree TakeSchemeTree(const SewerArray& sewers);
// The same for a layout that follows at once: the objects' cells and squares are left empty
// (the layout sets every one of them; the sewers' own fields are taken as stored).
SchemeTree TakeSchemeTreeForLayout(const SewerArray& sewers);
// True when the model still has the tree the snapshot was taken from: the same sewers with the
// same links, join sides, names and numbers of objects.
bool SameSchemeStructure(const SchemeTree& tree, const SewerArray& sewers);
// Writes the layout fields of a tree into a model of the same structure: the sewers' fields into
// their records, the objects' places beside theirs (SKLADBA_STOKY_SCHEMA::schemePlaces, which
// take over the tree's arrays of places).
void WriteSchemeLayout(SchemeTree&& tree, SewerArray& sewers);

// The six spacings W, H, W/2, H/2, W/4, H/4.
void SchemeSpacing(const SchemeSettings& settings, double spacing[6]);

// The whole layout of a tree: in the vertical orientation the tree repair first, then the
// grid, the cells, the squares and the boxes.
void LayoutSchemeTree(SchemeTree& tree, const SchemeSettings& settings, SchemeLayoutReport& report);

// The tree repair (the vertical orientation runs it first): sewers that lost their parent, lost
// their parent's object or are their own parent are removed, each step with its message.
void RepairSewerTree(SchemeTree& tree, SchemeLayoutReport& report);

// Whether a tree holds at least two sewers and a sewer (not the root) joined straight on.
bool HasStraightJoins(const SchemeTree& tree);

// Squares of every object from their cells, and boxes of every sewer with two objects or more.
void ComputeObjectCellRects(SchemeTree& tree, const SchemeSettings& settings);
void ComputeSewerBoxes(SchemeTree& tree, const SchemeSettings& settings);

// Removes a sewer from a tree as the model's RemoveSewer does: the parent links above it move
// down by one, the sewers that hung on it lose their parent (links -1, -1).
void RemoveSchemeSewer(SchemeTree& tree, int index);

