// What the manholes panel, its entry row and the manhole dialog share about a manhole's fields:
// the catalogues behind its pick lists, the reading of a typed outflow or inflow level (an
// altitude, or a depth or height against the line chosen in "Hloubku uvažovat"), the level by a
// chosen slope, the dimension positions picked in "Poloha kóty", the DP/UV symbol of a list
// cell, and the three help texts of the "?" buttons.
#pragma once

#include <string>
#include <vector>

#include "app/Model.h"
#include "platform/Window.h"

namespace manhole {

// Catalogue files of the program folder.
constexpr const char* kTypeCatalogue = "typy_sachet.txt";      // line n begins with n
constexpr const char* kDiameterCatalogue = "sachty.txt";      // lines begin with the diameter, mm
constexpr const char* kSymbolCatalogue = "symbol_dp_uv.txt";  // line 0 none, 1 to 6 "DP ", "DPL", ...
// The type line that has no diameter (choosing it empties the diameter).
constexpr int kTypeWithoutDiameter = 4;

// The lines of a catalogue of the program folder; a missing file gives its message and no lines.
std::vector<std::string> LoadCatalogue(const char* fileName);

// The level reference of "Hloubku uvažovat": 0 line T, 1 HTU, 2 UT, 3 the cover level.
enum LevelReference : int { REF_T = 0, REF_HTU = 1, REF_UT = 2, REF_COVER = 3 };

// Whether a typed level is a depth below ("-") or a height above ("+") the reference.
bool IsRelativeLevel(const std::string& text);
// A typed outflow or inflow level as an altitude at `station` of the selected sewer: a number
// (a decimal comma allowed, empty is 0); with a leading "+" or "-" relative to the reference
// line at the station, or to the cover level text `cover` (reference 3), which must then be an
// altitude. In the manholes panel's list only a negative number is relative
// (`onlyNegativeRelative`): "+0,5" there is the level 0.5. The level must lie in the range of
// levels. False after the message of what was refused; `level` is then unchanged.
bool ReadManholeLevel(const std::string& text, int reference, double station, const std::string& cover,
                      double& level, bool onlyNegativeRelative = false);

// The level of a point by a chosen slope ("..." beside a level field): the pipe level at the
// station text, the point's name and the current level text go to the grade-by-slope dialog;
// after OK the text holds its result. False when it was cancelled.
bool LevelBySlope(std::string& levelText, const std::string& stationText, const std::string& name,
                  platform::Window* centreOn);
// A dimension position picked in "Poloha kóty" (twelve positions and "Nekótovat") with the
// current one marked; false when cancelled.
bool PickMarkPosition(int& position, platform::Window* owner);

// The DP/UV symbol of a list cell's text by its first three characters: "DP " 1, "DPL" 2,
// "DPP" 3, "UV " 4, "UVL" 5, "UVP" 6, anything else 0; and the name shown for a symbol.
int SymbolOfText(const std::string& text);
std::string SymbolName(int symbol);

// The help texts of "?" above the outflow, inflow and cover level, shown with the program's
// name as caption.
void ShowOutflowHelp();
void ShowInflowHelp();
void ShowCoverHelp();

// The first character of a text as a record's character field; `whenEmpty` for an empty text.
char16_t FirstChar(const std::string& text, char16_t whenEmpty = 0);
// A character field as its text: nothing for 0.
std::string CharText(char16_t c);
// The cover level text as it fits its field (19 characters).
void SetCoverLevel(SKLADBA_SACHTA& point, const std::string& text);

// The sewer a point dialog of the route panel was opened on: the one selected then, by its index
// and name. The dialog's levels are read against that sewer's lines and its point is written
// there, so OK is taken only while that sewer is still the selected one.
struct DialogSewer {
  int index = -1;
  std::string name;
};
DialogSewer SelectedSewerNow();
// Whether `opened` is still the selected sewer; if not, the message that `pointCaption` ("Šachta
// S2") belongs to a sewer that is no longer selected, and false (the dialog stays open with what
// was typed).
bool StillSelected(const DialogSewer& opened, const std::string& pointCaption);

}  // namespace manhole
