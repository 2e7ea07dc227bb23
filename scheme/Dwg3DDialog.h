// The options dialog of the 3D drawing, "3D výkres sítě (dwg)": the target, the sewers to draw,
// what to draw, the first manhole of the network and the shift and rotation of the drawing. The
// logic is here; the window (scheme/gui) shows the members and forwards the buttons.
//
// The caller fills the members and its list pointer, runs the dialog, and on OK reads the members
// back; OK fills the caller's list with the ticked sewers in the list's order. OK and Cancel both
// store the ticks in the sewer records (the 3D exclusion flag) and mark the document modified.
#pragma once

#include <string>
#include <vector>

class CDwg3D {
 public:
  // The nine content switches in their order ("Linie terénu" ... "Křížení").
  static constexpr int kContentCount = 9;

  explicit CDwg3D(std::vector<int>* sewers);

  struct Item {
    std::string name;
    int sewer = 0;
    bool checked = false;
  };

  // Fills the list with the sewers that have a route, in the natural order of the sewer pick
  // list; a sewer is ticked unless it is left out of the 3D drawing.
  void OnInitDialog();
  bool OkEnabled() const { return m_path.find('*') == std::string::npos; }
  // "...": the save-file dialog; the chosen file becomes the target.
  void OnBrowse();
  // "Zavést všechny řady [X]" and "Vyjmout všechny řady [  ]".
  void OnCheckAll();
  void OnUncheckAll();
  // "Posun do 0,0,0": the shift that brings the first manhole to the origin (dU stays).
  void OnShiftToZero();
  // OK: the ticked sewers into the caller's list, ".dwg" added to a target without it.
  void OnOK();
  void OnCancel();

  std::vector<int>* m_sewers;
  std::string m_path;
  int m_contents[kContentCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
  std::string m_x, m_y, m_dx, m_dy, m_dz, m_z;
  int m_names = 0;                // "Názvy objektů"
  std::string m_du;
  int m_levels = 0;               // "Výškové kóty šachet"
  int m_pipeLabels = 0;           // "Popisy potrubí"
  int m_slopesLengths = 0;        // "Spády a délky potrubí"
  int m_withStation = 0;          // "+ staničení"
  int m_inclinedLabels = 0;       // "Sklon popisů potrubí"
  int m_model = 0;                // 0 "Drátový model", 1 "3D plochy"
  std::vector<Item> m_items;

 private:
  void StoreSewerList(bool fill);
};
