// The tank dialog ("Nádrž"): one tank of the selected sewer, its type, outflow and inflow levels,
// the dimensions A to K and the width of its longitudinal section and plan, the roof switch, the
// line its entrances reach up to and the four level marks; two buttons that derive A, D from a
// roof level and B, C from a floor level, the pipe invert interpolated at both ends, spin
// buttons that move levels, roof, floor or the whole tank by 1 mm, the derived depths, length
// and volume, and the tank templates (".ndr5", older ".ndr4").
//
// Two modes. Modeless, opened by the route panel for a tank row (point index >= 0) or for its
// entry row (-1): the fields come in EapStrArray (the tank layout of the point exchange); for
// the entry row they go back there and the model is not touched; for a row the point is written
// on every apply and on OK, and the route panel takes the undo step on the reply. Modal (edit
// kind 7: the tanks panel's "..." cell): the fields come from CZelvarApp::PackTankForDialog, the
// point is written on every apply and OK takes the undo step. Cancel puts the tank back as it
// was when the dialog opened. Every write finds the tank again in its own sewer (by station and
// name, or as the one tank of its name or at its station), so points inserted or removed
// meanwhile, or another sewer selected, never take its fields; a tank that is gone is refused
// with a message.
//
// This is the logic; panels/objects/gui/NadrzDlgView is its window.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/Records.h"
#include "panels/objects/TankTemplate.h"
#include "platform/Window.h"

// What the tank dialog asks of its window.
class NadrzDlgHost {
 public:
  virtual ~NadrzDlgHost() = default;
  // The controls with the members: `save` takes the controls into the members (false when one
  // holds what it cannot give), otherwise the members go into the controls.
  virtual bool UpdateData(bool save) = 0;
  // The dialog ends: modal with OK (true) or cancel, modeless by destroying its window.
  virtual void EndDialog(bool ok) = 0;
  // The dialog's own window (the picker of the marks is centred on it).
  virtual platform::Window* DialogWindow() = 0;
  // The window to bring to the top after a file dialog (the dialog's parent, else the dialog).
  virtual void BringParentToTop() = 0;
};

// Controls of the dialog the logic names.
enum NadrzDlgControl : int {
  IDC_NADRZ_SPIN_ROOF = 1085, IDC_NADRZ_SPIN_FLOOR = 1086, IDC_NADRZ_SPIN_TANK = 1087,
  IDC_NADRZ_SPIN_OUTFLOW = 1095, IDC_NADRZ_SPIN_INFLOW = 1096
};

class CNadrzDlg {
 public:
  // Combo 1013 "typ" and combo 1014 "vstupy dotáhnout k".
  static const std::vector<std::string> kTypeItems;
  static const std::vector<std::string> kEntranceLineItems;
  // The fields of the exchange list.
  static constexpr std::size_t kFieldCount = 21;

  // Modal when the edit kind is 7 (the tanks panel's cell), else modeless.
  CNadrzDlg();
  void SetHost(NadrzDlgHost* host) { m_host = host; }
  bool IsModal() const { return m_modal; }

  // The fields of EapStrArray into the controls; false (after "Poškozený seznam EapStrArray")
  // when the list is not a tank's: the dialog then holds nothing and ends as cancelled.
  bool OnInitDialog();
  void UpdateInterpolatedLevels();
  void UpdateDerivedValues();
  // The tank into the exchange list (entry row) or into its point (a row, a cell); false when
  // nothing was stored (no sewer, a level that cannot be made absolute, a text that is no number).
  bool StoreTank();
  void OnApply();
  void OnOK();
  void OnCancel();
  void OnFillRoofDimensions();
  void OnFillFloorDimensions();
  void OnTakeInterpolatedOutflow();
  void OnTakeInterpolatedInflow();
  // The "..." of mark 0 to 3.
  void OnPickMark(int mark);
  // A step of a spin button (its control id): `delta` is the position change it proposes (the
  // up arrow -1).
  void OnSpin(int control, int delta);
  void OnSaveTemplate();
  void OnLoadTemplate();
  bool ReadTemplate5(const std::string& path);
  bool ReadTemplate4(const std::string& path);

  // The station and name of the tank: the stored point's, or for the entry row the row's.
  double TankStation() const;
  std::string TankName() const;

  // ---- the controls' members
  int m_type = 0;                                   // combo 1013
  std::string m_outflow, m_inflow;                  // 1068, 1069
  // A, B, C, D, E, F, G, H, I, width, J, K (TankTemplate's order).
  std::array<std::string, TankTemplate::kDimensionCount> m_dims;
  std::string m_roofLevel, m_floorLevel;            // 1077, 1079
  int m_levelLine = 0;                              // radios 1300 T, 1301 HTU, 1302 UT
  std::string m_interpolatedOutflow, m_interpolatedInflow;  // 1081, 1082 (read-only)
  int m_roof = 0;                                   // check 1083 "Generovat strop?"
  std::string m_depthCD, m_depthAB, m_length, m_volume;     // 1089, 1088, 1062, 1063 (read-only)
  int m_entranceLine = 0;                           // combo 1014
  int m_moveLevelsToo = 1;                          // check 1126 "Posouvat také odtok a vtok"
  int m_correctDimensions = 1;                      // check 1131 "Korigovat také A, B (C, D)"
  std::array<int, 4> m_marks{8, 8, 8, 8};           // 1059, 1060, 1061, 1064: positions 0 to 8
  std::string m_templatePath;
  int m_point = -1;

 private:
  std::string& Dim(int d) { return m_dims[static_cast<std::size_t>(d)]; }
  // The fields the dialog would store, as the exchange list holds them.
  std::vector<std::string> Fields() const;
  // The exchange list's fields back into the point (the tank fields only).
  static void PutFields(const std::vector<std::string>& fields, SKLADBA_SACHTA& point);
  // A level for a fill button: empty text `missing`, else the station and both pipe levels
  // present; the roof or floor level (a negative one relative to the level line) and both pipe
  // levels out.
  bool LevelsForFill(const std::string& level, const char* missing, double& value, double& outflow, double& inflow);
  void Refresh();
  // The tank point when the dialog opens on one: its sewer, station and name, by which the
  // point is found again whatever changed in the lists meanwhile.
  void RememberTank();
  // The tank point now (m_point, its station and name follow it), or null when it is gone;
  // TankOrMessage says so. FindTankIndex: its index in its sewer's points, or -1.
  int FindTankIndex() const;
  SKLADBA_SACHTA* FindTank();
  SKLADBA_SACHTA* TankOrMessage();

  NadrzDlgHost* m_host = nullptr;
  bool m_modal = false;
  bool m_damaged = false;
  int m_sewer = -1;
  std::string m_sewerName, m_name;
  double m_station = 0.0;
  std::vector<std::string> m_initialFields;
};

// The tank dialog as the detail dialog of the tanks panel's name cell (kind 7, modal, through
// DoModal). Installed once by the program.
void InstallTankDialogCell();
