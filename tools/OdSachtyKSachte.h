// The manhole range dialog ("Staničení od šachty k šachtě"): a stretch of the selected sewer
// chosen by its manholes and tanks. The materials, flows and bedding panels open it to apply one
// value to the reaches of the stretch: after OK they change the points whose station s lies in
// from + 0.001 <= s <= to, the reaches between the two chosen points. The dialog changes nothing.
//
// The logic; tools/gui/OdSachtyKSachteDlg is its window.
#pragma once

#include <string>
#include <vector>

#include "platform/Window.h"

class COdSachtyKSachte {
 public:
  // One entry of both combos: a manhole or tank with a station.
  struct Item {
    std::string name;
    int point = -1;
    double station = 0.0;
  };

  // The points of the selected sewer (none without one: its message is shown).
  void OnInitDialog();
  // A choice closed in the from (to) combo: its point's station into the from (to) text.
  void OnSelectFromManhole(int index);
  void OnSelectToManhole(int index);
  // "pro vše": the first and the last point.
  void OnWholeSewer();

  std::vector<Item> m_items;
  int m_from = -1;                  // combo 1026
  int m_to = -1;                    // combo 1027
  std::string m_fromStation;        // 1110 "od [m]", "%.3f"
  std::string m_toStation;          // 1010 "do [m]"
  std::string m_fromName;           // the text of 1026: the chosen point's name
  std::string m_toName;             // the text of 1027
  platform::Window* m_centre = nullptr;

 private:
  // A point chosen in one of the combos: the choice, its station and its name.
  void Choose(int index, int& chosen, std::string& station, std::string& name) const;
};
