// The scheme layout on the live model (user-interface thread only): a layout of a light copy is
// written into the records, the tree repair's removals are made on the model, and the
// messages are shown.
#pragma once

#include <vector>

#include "scheme/SchemeLayout.h"

// Makes the tree repair's removals on the model (each sewer removed and its parent selected)
// and writes the layout fields of the tree into it (which gives up its arrays of places).
void ApplySchemeLayout(SchemeTree&& laidOut, const SchemeLayoutReport& report);
// Shows the messages of a layout or a check, in order, each as an OK box.
void ShowSchemeMessages(const std::vector<SchemeMessage>& messages);
