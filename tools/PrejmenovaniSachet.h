// "Skupinové přejmenování šachet": the stretch of the selected sewer whose points get new names
// (from and to, chosen by the points' stations) and the parts of the names: prefix, first
// number, suffix and whether the number gets leading zeros. The dialog changes nothing; the
// manholes panel renames after OK. Its window is tools/gui/PrejmenovaniSachetDlg; it runs
// through DoModal (app/PanelFramework.h).
#pragma once

#include <string>
#include <vector>

#include "platform/Window.h"

class CPrejmenovaniSachet {
 public:
  explicit CPrejmenovaniSachet(platform::Window* parent = nullptr) : m_parent(parent) {}

  // The station "%.3f" of every point of the selected sewer (points of every kind, in point
  // order) into both combos, the first in "od" and the last in "do". False when the dialog ends
  // at once as cancelled: a point without a station (its message).
  bool OnInitDialog();
  // "Po celém profilu": the first and the last point again.
  void OnWholeProfile();

  platform::Window* m_parent;
  std::vector<std::string> m_stations;  // the lines of both combos; a line is a point index
  int m_fromIndex = -1;                 // combo 1024 "Staničení od"
  int m_toIndex = -1;                   // combo 1027 "Staničení do"
  int m_firstNumber = 1;                // 1036 "První pořadové číslo n"
  std::string m_prefix;                 // 1035 "Předpona"
  std::string m_suffix;                 // 1037 "Přípona"
  int m_leadingZeros = 0;               // 1038 "Upravit na tvar 00n"
};
