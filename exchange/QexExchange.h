// Export and import of one sewer through an interchange file, as the scheme window's "Export qex"
// and "Import qex" run them: the selected sewer written to a ".qex5zvr" file, and a ".qex5zvr"
// (a sewer from the site-plan program) or ".qex5lum" file (a water main) read into the selected
// sewer.
//
// An import reads and checks the whole file before it touches the model: a file that cannot be
// read, is damaged or holds nothing to import is refused with a message and the model stays as it
// was. A sewer file may carry depths (negative levels) that are turned into levels below a line
// the user chooses, house connections and manholes with connection symbols from which joined
// sewers are created, and setting-out coordinates from which the angle and side of the sewer's
// junction with its parent are derived.
#pragma once

#include <functional>
#include <string>

#include "app/Model.h"

// The line that depths of an imported file are measured from, asked once per import: 0 terrain
// T, 1 HTU, 2 UT; false when the user cancels (the depths then stay as read).
using DepthLineQuestion = std::function<bool(int& line)>;

// Writes the selected sewer to the file; false, after its message, when there is no selected
// sewer, a text of it cannot be written or the file cannot be written.
bool ExportSelectedSewer(const std::string& path);

// Reads the file into the selected sewer by its extension (".qex5lum" a water main, ".qex5zvr" a
// sewer, whatever their case); true when the model was changed. An unknown extension is named in
// a message.
bool ImportIntoSelectedSewer(const std::string& path, const DepthLineQuestion& depthLine);
bool ImportSewerFile(const std::string& path, const DepthLineQuestion& depthLine);
bool ImportWaterMainFile(const std::string& path);

// Mirrors the imported sewer about the middle of its greatest station (of any record of any of
// its lists), reversing its stationing.
void MirrorImportedSewer(SKLADBA_STOKY_SCHEMA& sewer);

// A point in plan: the first setting-out coordinate as abscissa, the second as ordinate.
struct PlanPoint {
  double p1 = 0.0, p2 = 0.0;
};

// The coordinates around object `index` of a list: forwards the object itself (p) and the next
// object with coordinates (n); backwards the previous object with coordinates (p) and the first
// from the object on (n), at the first object p reflected through n from the next one. A search
// that finds nothing leaves its output and flag as they were.
void FindNeighbourCoordinates(const CArray<SKLADBA_SACHTA>& objects, int index, bool backwards, PlanPoint& p,
                              bool& pFound, PlanPoint& n, bool& nFound);

// The angle at b of the way a -> b -> c, in degrees from 0 to 360: 180 straight on, below it
// turning right, above it turning left. Coincident points give 0.
double DeflectionAngleAt(PlanPoint a, PlanPoint b, PlanPoint c);
