// The grade by slope: two modal twin dialogs that compute a level from a required slope and the
// level of the nearest usable point on the left or on the right of a place of the selected
// sewer. CNiveletaSpadem ("Výpočet kóty dna šachty zvoleným spádem") computes the bottom level
// of the point theApp.m_dialogPoint (the manholes panel's "..." of a level cell);
// CNiveletaSpadem2 ("Výpočet nivelety potrubí zvoleným spádem") the pipe level at a station its
// opener gives (the manholes panel's entry row, the manhole dialog).
//
// A usable point on the left is a manhole or a tank with a station and an inflow level, else an
// outflow level (a tank's inflow counts at its far end, station + E + F + G); on the right the
// outflow level comes first. On the left the first point of the sewer also serves when it is a
// house connection whose pipe level can be had. "<<" and ">>" move a reference one usable
// point further; OK then offers to clear the levels of the points passed over, all in one undo
// step. "< min. spád" and "min. spád >" take the slope from the minimum-slope sets (CDialogMsp)
// for the DN of the pipe on that side of the place.
//
// The logic of the dialogs; tools/gui/NiveletaSpademDlg is their window. Both run through
// DoModal (ModalRunner, app/PanelFramework.h).
#pragma once

#include <string>
#include <vector>

#include "app/Model.h"
#include "platform/Window.h"

class CNiveletaSpademBase {
 public:
  virtual ~CNiveletaSpademBase() = default;

  // "<" and ">": the level from the left or right reference (the nearest one found again).
  void OnLevelFromLeft();
  void OnLevelFromRight();
  // "<<" and ">>": the reference of that side one usable point further, the level from it.
  void OnSkipLeft();
  void OnSkipRight();
  // "< min. spád" and "min. spád >": the minimum-slope sets opened for the DN of the pipe left
  // or right of the place; a picked slope into the slope text in the unit shown (per cent
  // "%.3f", per mille "%.2f"). No level is computed.
  void OnMinSlopeLeft();
  void OnMinSlopeRight();
  // The unit radios (m_unit changed): the caption of the slope group; the slope stays.
  void OnUnitChanged();
  // OK; true when the dialog ends with OK.
  virtual bool OnOK() = 0;
  // Whether the window closes before OnOK asks its question (dialog 196), rather than staying
  // open until it is answered (dialog 141).
  virtual bool ClosesBeforeAsking() const = 0;

  // ---- the controls' members
  std::string m_leftName, m_rightName;        // 1061, 1064
  std::string m_leftStation, m_rightStation;  // 1062, 1065 "%.3f"
  std::string m_leftLevel, m_rightLevel;      // 1063, 1066 "%.3f"
  std::string m_slope;                        // 1057, typed
  std::string m_result;                       // 1060 "%.3f"
  std::string m_pointName;                    // 1067
  std::string m_stationText;                  // 1037 "%.3f"
  int m_unit = 0;                             // radios 1023 "%" = 0, 1024 "‰" = 1
  std::string m_slopeCaption;                 // group 1022
  // The buttons of a side with a reference ("<" / ">", "<<" / ">>", the minimum slope).
  bool m_leftEnabled = false, m_rightEnabled = false;

  double m_station = 0.0;                     // the place
  int m_leftIndex = -1, m_rightIndex = -1;    // the references' points, -1 none
  bool m_leftSkip = false, m_rightSkip = false;

 protected:
  // The points that may serve on a side, nearest first, beyond point `after` (-1: from the place).
  virtual std::vector<int> Candidates(const CArray<SKLADBA_SACHTA>& points, bool left, int after) const = 0;
  // The reference of a side searched beyond `after`; false (the reference kept) when none.
  bool FindReference(bool left, int after);
  // Both references from the place, and the buttons of the sides that have one.
  void FindReferences();
  void ShowUnit();
  // The level from a side, when a slope is typed.
  void Compute(bool left);
  void MinSlope(bool left);
  // The points passed over by the skips between a reference and the place (their type index
  // below 2), for OK.
  virtual std::vector<int> PassedPoints(const CArray<SKLADBA_SACHTA>& points) const = 0;
  // OK's offer: the outflow and inflow levels of the points passed over cleared, after the
  // question, in one undo step. False when the user said Cancel.
  bool ClearPassedPoints();
};

// Dialog 141: the bottom level of the point theApp.m_dialogPoint of the selected sewer.
class CNiveletaSpadem final : public CNiveletaSpademBase {
 public:
  // False when the dialog ends at once (a point without a station: its message).
  bool OnInitDialog();
  bool OnOK() override;
  bool ClosesBeforeAsking() const override { return false; }
  int m_point = -1;

 protected:
  std::vector<int> Candidates(const CArray<SKLADBA_SACHTA>& points, bool left, int after) const override;
  std::vector<int> PassedPoints(const CArray<SKLADBA_SACHTA>& points) const override;
};

// Dialog 196: the pipe level at the station the opener sets in m_stationText, with the point's
// name in m_pointName and the level in m_result; the opener reads m_result after OK.
class CNiveletaSpadem2 final : public CNiveletaSpademBase {
 public:
  void OnInitDialog();
  bool OnOK() override;
  bool ClosesBeforeAsking() const override { return true; }
  platform::Window* m_centreOn = nullptr;

 protected:
  std::vector<int> Candidates(const CArray<SKLADBA_SACHTA>& points, bool left, int after) const override;
  std::vector<int> PassedPoints(const CArray<SKLADBA_SACHTA>& points) const override;
};
