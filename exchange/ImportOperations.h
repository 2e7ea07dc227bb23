// What every import into the selected sewer shares (the interchange files, the water-main files
// and the older project versions): the rule that enables the import buttons, the emptying of a
// sewer's lists, the check of a joined sewer's name and the creation of a sewer joining an
// object of the imported one. They work on the model of theApp.
#pragma once

#include <string>
#include <string_view>

#include "app/Model.h"
#include "exchange/SewerNames.h"

// True when an import may fill the selected sewer: a sewer is selected, it has fewer than 3
// objects and fewer than 2 route points, and no sewer joins one of its objects.
bool CanImportIntoSelectedSewer(const SewerArray& sewers);

// Empties the fourteen lists of the record (shared with the model, so the model's lists are
// emptied) and releases their storage; the record's own fields stay.
void ClearSewerArrays(SKLADBA_STOKY_SCHEMA& record);

// True when the name (UTF-8) is empty or no sewer of the model bears it; otherwise appends
// "name, " to `dropped` and returns false.
bool IsJoinedSewerNameFree(std::string_view name, std::string& dropped);

// Appends a sewer joining object `object` of sewer `parent` (both must exist) from `side`
// ('L', 'P'; 0 gives 'P'): its first object is a copy of the junction object, not placed, with
// the angle (degrees, "%.1f"; empty for 0) as its excess-height text; its second a new manhole
// "?". The new sewer has no route points and is not selected; its name (UTF-8) is cut to its
// field. The scheme places it on its next layout.
void AddJoinedSewer(int parent, int object, double angleDegrees, std::string_view name, char16_t side);
