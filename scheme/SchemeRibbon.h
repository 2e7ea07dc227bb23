// The scheme window's ribbons, toolbars and keys as data. Ribbon 318 (horizontal orientation)
// and ribbon 319 (vertical) differ only in the id of the label "Stoky:" and in "Přidat stoku
// rovně", which only the horizontal one has. The toolbars come in three sizes (16, 32 and 48
// pixel buttons): horizontal 1320 / 1322 / 1324, vertical 1319 / 1321 / 1323.
#pragma once

#include <vector>

#include "app/CommandIds.h"
#include "app/MainFrameLogic.h"
#include "platform/RibbonDesc.h"

const platform::RibbonDesc& SchemeRibbonDesc(bool horizontal);
// The resource id of a scheme ribbon: 318 horizontal, 319 vertical.
int SchemeRibbonId(bool horizontal);

// The toolbar of an orientation for the window block's size index (anything but 1 and 2 is 0).
ToolbarSpec SchemeToolbar(bool horizontal, int sizeIndex);

// The keys of accelerator table 132: Shift+L, Shift+P, Shift+R, Delete, Shift+Delete.
struct SchemeAccelerator {
  int key;          // 'L', 'P', 'R', or kDeleteKey
  bool shift;
  CommandId command;
};
constexpr int kDeleteKey = 0x2E;
const std::vector<SchemeAccelerator>& SchemeAccelerators();
// The command of a key (0: none).
CommandId SchemeAcceleratorCommand(int key, bool shift);
