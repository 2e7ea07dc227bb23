// The inputs of a grade line at a constant depth below another line ("Niveleta ekvidistantou"):
// the stretch (from and to stations, each also taken from a named point of the selected sewer),
// the depth, the line the depth is measured from and the line that receives the result. The
// dialog changes nothing in the model; the route panel lays the line after OK. Its window is
// tools/gui/NiveletaEkvidistantouDlg.
#pragma once

#include <string>
#include <vector>

class CNiveletaEkvidistantou {
 public:
  // One point of the two combos: its name and its index in the point list.
  struct PointItem {
    std::string name;
    int point = -1;
  };

  // Opening: the named points of the selected sewer (of any kind) into both combos, and the
  // whole profile as the stretch.
  void OnInitDialog();
  // A point chosen in the "od" / "do" combo (m_fromIndex / m_toIndex, an index of m_points):
  // its station into the station text.
  void OnSelectFromManhole();
  void OnSelectToManhole();
  // "Po celém profilu": the first and the last point's stations (a sewer of at least 2 points),
  // the combo choices cleared.
  void OnWholeProfile();

  std::vector<PointItem> m_points;
  int m_fromIndex = -1;            // combo 1024
  int m_toIndex = -1;              // combo 1027
  std::string m_from;              // 1025 "Staničení od"
  std::string m_to;                // 1026 "Staničení do"
  std::string m_depth;             // 1088 "Hloubka [m]", a positive number
  int m_depthLine = 0;             // "Hloubku odměřovat od linie": 0 "Terén", 1 "HTU", 2 "UT"
  int m_targetLine = 0;            // "Ekvidistanta platí pro linii": 0 "HTU", 1 "UT"

 private:
  void TakePointStation(int comboIndex, std::string& text);
};
