// The surface reinstatement panel ("Zpevněný povrch"): the stretches of the selected sewer under a
// paved layer, from a start to an end station, with the layer's thickness at both ends, the line
// it begins on (T, HTU or UT), a description ("zp_povrch.txt"), the table flag and the hatch of
// the layer (pattern, angle, density). The list is kept in order of the start stations;
// stretches may share a start and keep the order they came in. The surfaces panel's entries are
// offered in a combo: an entry fills start, end and description at once (a surface entry ends
// its stretch, which starts at the entry before it).
//
// The logic; panels/annotations/gui/ZpPovrchFormView is its window.
#pragma once

#include "panels/annotations/AnnotationPanel.h"

enum ZpPovrchColumn : int {
  ZP_COL_FROM, ZP_COL_THICKNESS_START, ZP_COL_TO, ZP_COL_THICKNESS_END, ZP_COL_LINE, ZP_COL_TEXT, ZP_COL_FLAG,
  ZP_COL_HATCH, ZP_COL_ANGLE, ZP_COL_DENSITY, ZP_COL_DELETE, ZP_COL_EYE, ZP_COLUMN_COUNT
};

enum ZpPovrchControl : int {
  IDC_ZP_FROM = 1002, IDC_ZP_THICKNESS_START = 1003, IDC_ZP_TO = 1004, IDC_ZP_THICKNESS_END = 1005,
  IDC_ZP_ANGLE = 1006, IDC_ZP_DENSITY = 1007, IDC_ZP_TXT = 1008, IDC_ZP_HATCH = 1011, IDC_ZP_FLAG_ALL = 1028,
  IDC_ZP_SURFACES = 1043, IDC_ZP_TEXT = 1048, IDC_ZP_LINE = 1049, IDC_ZP_FLAG = 1051, IDC_ZP_INSERT = 1061,
  IDC_ZP_EYE = 1152, IDC_ZP_EYE_HELP = 1153
};

class CZpPovrchForm : public CAnnotationListPanel<SKLADBA_ZP_POVRCH> {
 public:
  CZpPovrchForm();

  // The hatch patterns, index 0 "nic" (none).
  static const std::vector<std::string>& HatchItems();
  // The line choice of the input row: "T", "HTU", "UT".
  static const std::vector<std::string>& LineInputItems();

  bool OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam, std::intptr_t& result) override;
  void OnUpdate() override;
  void OnSetFlagForAll();
  // Entry `entry` of the surface offer chosen: the input row's start, end and description.
  void OnTakeSurface(int entry);
  const std::vector<std::string>& SurfaceOffer() const { return m_offer; }

  // ---- the input row (the start station is the station input)
  std::string m_to;              // 1004
  std::string m_thicknessStart;  // 1003
  std::string m_thicknessEnd;    // 1005
  std::string m_angle;           // 1006
  std::string m_density;         // 1007
  std::string m_text;            // 1048
  int m_line = 0;                // 1049: 0 T, 1 HTU, 2 UT
  int m_hatch = 0;               // 1011
  bool m_flag = false;           // 1051

 protected:
  bool BuildNewRecord(SKLADBA_ZP_POVRCH& record) override;
  void ClearInputs() override;
  void SortRecords(CArray<SKLADBA_ZP_POVRCH>& records) override;
  bool ApplyCellEdit(int row, int column) override;

 private:
  void FillSurfaceOffer();
  std::vector<std::string> m_offer;
};
