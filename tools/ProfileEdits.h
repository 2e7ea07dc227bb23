// The ribbon commands that rework the selected sewer's profile over a range of stations: the
// horizontal shift of the stationing ("Posun profilu vodorovně"), the vertical shift of levels
// ("Posun profilu svisle"), the deletion of a section ("Vypustit úsek v profilu"), clearing
// terrain lines over a range ("Vypustit linii v úseku") and mirroring the trunk sewer
// ("Přezcadlit podle svislé osy"), loading terrain lines from an interchange file over a range
// ("Načíst linii na úsek"), with the logic of their dialogs and of the station range
// dialog ("od - do") that other dialogs carry too.
//
// Each command asks for its values in a modal dialog run through DoModal (the windows are in
// tools/gui/ProfileEditsDlg). Typed numbers may have a decimal comma; an empty field is 0; a
// text that is no number is refused with its message and the dialog stays open. A command that
// changes the model ends with one undo step and a refresh of every window; a cancelled or
// refused one changes nothing and takes no step.
#pragma once

#include <string>
#include <vector>

#include "app/Model.h"
#include "platform/Window.h"

// ---------------------------------------------------------------- dialogs

// "Posun profilu": from which station the stationing moves, and by how much.
class CPosunV {
 public:
  // OK: the two texts read as numbers; false (with the message) keeps the dialog open.
  bool OnOK();
  std::string m_fromText;   // 1110 "Staničení od:"
  std::string m_shiftText;  // 153 "Posun:"
  double m_from = 0.0, m_shift = 0.0;
};

// "Vypustit úsek v profilu": the section, both typed stations included.
class CVypustitUsek {
 public:
  bool OnOK();
  std::string m_fromText;   // 1078 "Staničení od [m]"
  std::string m_toText;     // 1079 "Staničení do [m]"
  double m_from = 0.0, m_to = 0.0;
};

// "Svislý posun profilu": a range of stations (typed, or taken from a point chosen in the lists
// "Od šachty" and "K šachtě"), the shift, and the lines it moves.
class CPosunS {
 public:
  // One point of the selected sewer: its station "%.3f" and its name.
  struct SKLADBA_ZAZNAM {
    std::string station;
    std::string name;
    bool hasStation = true;
  };
  // The points of the selected sewer, every kind in list order (none: the lists stay empty).
  void OnInitDialog();
  // A point chosen in "Od šachty" ("K šachtě"): its station into "Staničení od:" ("do:"); a point
  // without a station gives "Tato šachta nemá zadané staničení" and the text stays.
  void OnSelectFromManhole(int index);
  void OnSelectToManhole(int index);
  bool OnOK();

  std::vector<SKLADBA_ZAZNAM> m_points;
  std::string m_fromText;   // 1110 "Staničení od:"
  std::string m_toText;     // 1010 "Staničení do:"
  std::string m_shiftText;  // 153 "Posun:"
  int m_fromManhole = -1;   // 1081 "Od šachty"
  int m_toManhole = -1;     // 1082 "K šachtě"
  bool m_terrain = false;   // 1077 "Terén"
  bool m_htu = false;       // 1078 "H. T. U."
  bool m_ut = false;        // 1079 "U. T."
  bool m_pipe = true;       // 1080 "Kóta potrubí"
  double m_from = 0.0, m_to = 0.0, m_shift = 0.0;

 private:
  void TakeStation(int index, std::string& text);
};

// The station range ("od - do"): the stations of the selected sewer's points with a station in
// two editable lists, their names in two drop lists beside them at the same positions. Choosing
// in one list chooses the same position in its neighbour; a typed station stays as typed; "pro
// vše" chooses the first and the last point. Nothing is refused: the texts go to the caller.
class COdDoDlg {
 public:
  // The points of the selected sewer (none: its message, the lists stay empty).
  void OnInitDialog();
  // A station (1024, 1025) or a point (1026, 1027) chosen at a position of its list.
  void OnSelectFrom(int index);
  void OnSelectTo(int index);
  // "pro vše".
  void OnWholeSewer();

  std::vector<std::string> m_stations;  // lists 1024 and 1025
  std::vector<std::string> m_names;     // lists 1026 and 1027
  std::string m_from, m_to;             // the texts of 1024 "od [m]" and 1025 "do [m]"
  int m_fromIndex = -1, m_toIndex = -1; // the chosen positions, -1 while typed or none
  platform::Window* m_parent = nullptr; // the window to centre on
};

// "Vypustit linii v úseku": the range and the lines to clear.
class CVypustitLinii {
 public:
  void OnInitDialog() { m_range.OnInitDialog(); }
  // OK: the range's texts read as numbers; false (with the message) keeps the dialog open.
  bool OnOK();
  COdDoDlg m_range;
  bool m_terrain = false;   // 1044 "Terén"
  bool m_htu = false;       // 1045 "HTU"
  bool m_ut = false;        // 1046 "UT"
  double m_from = 0.0, m_to = 0.0;
};

// "Načíst linii na úsek": the range and the lines as in CVypustitLinii, and the station of the
// selected sewer at which the file's route begins.
class CNacistLinii : public CVypustitLinii {
 public:
  bool OnOK();
  std::string m_originText = "0.0";  // 1037 "Počátek trasy QEX umístit v cílové stoce na staničení:"
  double m_origin = 0.0;
};

// ---------------------------------------------------------------- model edits

// Which terrain lines an edit works on.
struct LineChoice {
  bool terrain = false, htu = false, ut = false;
};

// The vertical shift of sewer `sewer` over [from, to] (widened by the section tolerance) by dh:
// the ticked lines of its route points, with `pipe` its pipe ends (the range's first point takes
// its new inflow level, the inner points move, the last point keeps its old level as its inflow),
// and the cover levels of the manholes in the range in every sewer sharing them, where they are
// altitudes measured against a ticked line.
void ShiftLevels(SewerArray& sewers, int sewer, double from, double to, double dh, LineChoice lines, bool pipe);

// Clears the chosen lines of sewer `sewer`'s route points in [from, to] (no tolerance); a route
// point left without any line goes. With the terrain the first and the last route point stay
// whole. What remains of an HTU or UT stretch on either side of the range is a whole stretch
// again. The first route point of a sewer joined at a point in the range loses the lines too.
void ClearLines(SewerArray& sewers, int sewer, double from, double to, LineChoice lines);

// Loads the chosen lines from route rows of an interchange file into sewer `sewer` over [from, to]
// (no tolerance), the file's route beginning at station `origin`: a route point of the range takes
// the levels of a row less than 0.1 mm from it (of several, the last), a level of 0 too; every
// other row of the range becomes a new route point with its coordinates and those levels. The
// loaded HTU and UT levels make whole stretches with what is left of the stretches that reached
// into the range.
void LoadLines(SewerArray& sewers, int sewer, const CArray<SKLADBA_TRASA>& rows, double from, double to,
               LineChoice lines, double origin);

// ---------------------------------------------------------------- the commands

// Each returns true when it changed the model (and took its undo step).
// The end of every command that changed the model: one undo step, every window refreshed, the
// profile rebuilt.
void FinishEdit();

bool OnPosunVodorovne();
bool OnPosunSvisle();
bool OnVypustitUsek();
bool OnButtonvypustitLinii();
// Loading lines: the interchange file (".qex5zvr") first, then the range and the lines.
bool OnButtonNacistLinii();
bool OnZrcadlit();
