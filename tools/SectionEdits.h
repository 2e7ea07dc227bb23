// The two model operations every whole-sewer edit rests on: moving the stationing of a sewer on
// from a station, and cutting a section out of the selected sewer. The horizontal shift and the
// deletion of a section use them, and so will splitting and joining sewers.
//
// Neither takes an undo step or refreshes a window: the command that calls them does, once, and
// only when the operation changed the model.
#pragma once

#include <string>
#include <vector>

#include "app/Model.h"

// How far the commands widen a typed range so that a point at a typed station counts as inside
// (the operations themselves compare exactly).
constexpr double kSectionTolerance = 0.00049;

// Every station s >= from (compared exactly) of the sewer's lists becomes s + delta, in place:
// route points, points, parallel-run rows in use (level above 0; they move by delta rounded to
// single precision), cadastral areas, parcels, surfaces, crossings, sleeves, labels, vertical
// dimensions, and the start and the end of horizontal dimensions and surface reinstatement, each
// tested on its own. The reserve lists are not touched and nothing is re-sorted. A copy of a
// model record is enough: its lists are the model's.
void ShiftStationing(SKLADBA_STOKY_SCHEMA& sewer, double delta, double from);

// What cutting [from, to] out of sewer `sewer` of `sewers` takes away, worked out before
// anything changes.
struct SectionCut {
  std::string refusal;          // why it cannot be done (empty: it can)
  std::vector<int> points;      // the points inside, in list order
  std::vector<int> sewers;      // the sewers hanging on them, directly or further down, ascending
  std::string question;         // what the user is asked (empty when no point lies inside)
};
SectionCut PlanSectionCut(const SewerArray& sewers, int sewer, double from, double to);

// Cuts the planned section out, without a question: the collected sewers are removed, then the
// points, route points, annotation records and parallel-run rows inside [from, to] (both ends
// included). Sewers joined behind the section keep their manholes. Returns the index of the
// sewer after the removals.
int CutSection(SewerArray& sewers, int sewer, double from, double to, const SectionCut& cut);

// The section [from, to] of the selected sewer of the model deleted: refused with its message
// (a point without a station, fewer than two points left), or after the question naming the
// points and sewers that go. True when the model changed; the caller then takes the undo step.
bool DeleteSection(double from, double to);
