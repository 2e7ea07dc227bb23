// The main window as logic: its ribbon and toolbars as data, the panel toggles and their
// algorithm, the cascade of panels, the build label. The Qt main window (app/gui/MainFrame.h)
// shows and runs them.
#pragma once

#include <string>
#include <vector>

#include "app/CommandIds.h"
#include "platform/RibbonDesc.h"

// ---------------------------------------------------------------- ribbon and toolbars

// The main ribbon: application button, quick-access bar, the items right of the tabs and the
// tabs "Úpravy", "Panely", "Pohled", "Pomůcky" and "Pomoc".
const platform::RibbonDesc& MainRibbonDesc();

// The caption of a command as the ribbon shows it (empty when the ribbon has no such item).
std::string CommandCaption(CommandId id);

// A toolbar: its resource id and its buttons (0 = separator).
struct ToolbarSpec {
  int resourceId = 0;
  int iconSize = 16;
  std::vector<CommandId> buttons;
};
// The toolbar size index of the window block: 0, 1 or 2 (anything else counts as 0).
int ToolbarSizeIndex(int stored);
// The horizontal toolbar (resources 1313, 1314, 1315) and the vertical one (1316, 1317, 1318)
// for a size index; icons of 16, 32 or 48 pixels.
ToolbarSpec HorizontalToolbar(int sizeIndex);
ToolbarSpec VerticalToolbar(int sizeIndex);

// ---------------------------------------------------------------- panel toggles

// One toggle of the panel "Panely": its command, the panel's registry slot, its caption, and
// its index in the main frame's flags.
struct PanelToggle {
  CommandId id;
  int slot;
  const char* caption;
  int flag;
};
// The scheme and the twenty panel toggles, in the order of the ribbon.
const std::vector<PanelToggle>& PanelToggles();
// The toggle of a command, or null.
const PanelToggle* FindPanelToggle(CommandId id);
// The flag of the manhole-assemblies dialog (the last of the 22 flags).
constexpr int kAssembliesFlag = 21;
constexpr int kPanelFlagCount = 22;

// What a press of a panel toggle does (the flag is updated in place):
//  1. the flag flips when the panel exists, else it is set;
//  2. with the one-panel option and no Shift, every panel and dialog is minimised first;
//  3. flag cleared: the panel's frame is minimised; flag set: an existing panel is restored and
//     brought to the top, a missing one is created.
struct ToggleDecision {
  enum Action { Minimize, Restore, Create };
  bool minimizeAll = false;
  Action action = Create;
};
ToggleDecision DecidePanelToggle(unsigned char& flag, bool panelExists, bool singlePanelOption, bool shiftDown);

// ---------------------------------------------------------------- other pieces

// The n-th window of the cascade: n x (frame + caption button) on both axes.
struct CascadeStep {
  int frameWidth = 4;
  int frameHeight = 4;
  int buttonWidth = 18;
  int buttonHeight = 18;
};
void CascadePosition(int n, const CascadeStep& step, int& left, int& top);

// The text of the build label: "%s %s" with the build date ("Mmm dd yyyy") and time.
std::string BuildLabelText(const std::string& buildDate, const std::string& buildTime);

// The maker's addresses (settings "Odkazy/..." with built-in defaults).
std::string MakerWebAddress();
std::string MakerMailAddress();
std::string ChangeListAddress(const std::string& programName);
