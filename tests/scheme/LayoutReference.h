// The scheme layout written out step by step as its rules read, on the model's own records and
// with the model's tree services, slow as they come (a sewer's distance counts the sewers below
// every junction one walk at a time; the compaction sweeps every sewer and tests every other
// one for every move). The program's layout must give the very same fields; the tests compare
// the two on many networks.
//
// The rules as the program keeps them, also here: a sewer the placement cannot reach keeps the
// mark -999999 and shifts nothing in the normalisation, the compaction never moves it, a sewer
// without objects does not end the occupancy test, no sewer moves further than one line per
// sewer beyond the lines of the placement, every walk up the parent links stops after as many
// steps as there are sewers, a pass ends when no sewer of its list can be placed (a join side
// other than 'L' and 'P' is never placed), a straight-joined sewer is merged only when its
// straight parents end at a sewer that is not straight-joined, the objects the layout copy does
// not carry and the sewers it does not place are marked -999999, and the root and the 'L' and
// 'P' sewers take their grid position from the copy.
#pragma once

#include "app/Model.h"
#include "scheme/SchemeLayout.h"

namespace scheme_reference {

// Lays out theApp.m_sewers with the settings (message boxes as the program shows them).
void LayoutScheme(const SchemeSettings& settings);

}  // namespace scheme_reference
