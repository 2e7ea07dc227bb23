// The materials panel ("Materiál potrubí"): the manholes and tanks of the selected sewer with
// the pipe of the reach that ends at each: its slope and length, DN, wall thickness and
// material, and the flags that put the material and the slope-length into the profile's table.
// DN and material for all reaches or a stretch, the sewer's DN label style, the catalogues
// "dn.txt" and "material.txt", the spreadsheet export.
//
// The logic; panels/objects/gui/MaterialFormView is its window.
#pragma once

#include "panels/objects/PanelExport.h"
#include "panels/objects/PointListPanel.h"

enum MaterialColumn : int {
  MATERIAL_COL_NAME, MATERIAL_COL_STATION, MATERIAL_COL_SLOPE_LENGTH, MATERIAL_COL_SLOPE_FLAG, MATERIAL_COL_DN,
  MATERIAL_COL_WALL, MATERIAL_COL_MATERIAL, MATERIAL_COL_MATERIAL_FLAG, MATERIAL_COL_EYE, MATERIAL_COLUMN_COUNT
};

enum MaterialControl : int {
  IDC_MATERIAL_LABEL_STYLE = 1015, IDC_MATERIAL_FLAG_ALL = 1028, IDC_MATERIAL_DN_TXT = 1029,
  IDC_MATERIAL_DN_ALL = 1030, IDC_MATERIAL_MATERIAL_ALL = 1031, IDC_MATERIAL_SLOPE_ALL = 1032,
  IDC_MATERIAL_DN_RANGE = 1033, IDC_MATERIAL_MATERIAL_RANGE = 1034, IDC_MATERIAL_EXPORT = 1035,
  IDC_MATERIAL_WALL_ALL = 1036, IDC_MATERIAL_MATERIAL_FLAG = 1051, IDC_MATERIAL_SLOPE_FLAG = 1052,
  IDC_MATERIAL_DN = 1055, IDC_MATERIAL_MATERIAL_TXT = 1056, IDC_MATERIAL_MATERIAL = 1057, IDC_MATERIAL_WALL = 1074
};

class CMaterialForm : public CPointListPanel {
 public:
  // Combo 1015: the sewer's DN label style.
  static const std::vector<std::string> kLabelStyleItems;

  void OnUpdate() override;

  // "dn.txt" and "material.txt" of the program folder into the lists and combos.
  void ReloadCatalogues();
  void OnDnForAll();
  void OnDnForRange();
  void OnMaterialForAll();
  void OnMaterialForRange();
  void OnWallForAll();
  void OnMaterialFlagForAll();
  void OnSlopeFlagForAll();
  // Combo 1015 closed its list: the sewer takes its style (also when it did not change).
  void OnDnLabelStyleChosen();
  void OnExportXls();
  // The export's header (the last column's legend line differs between the formats) and rows.
  static std::vector<std::string> ExportHeader(bool biff);
  std::vector<ExportRow> ExportRows() const;

  // The slope-length text of the reach that ends at a point.
  static std::string SlopeLengthText(int sewerIndex, double station);

  // ---- the controls' members
  std::string m_dnText;                 // 1055
  std::string m_materialText;           // 1057
  std::string m_wallText;               // 1074
  bool m_materialFlagForAll = false;    // 1051 pressed
  bool m_slopeFlagForAll = false;       // 1052 pressed
  int m_labelStyle = 0;                 // 1015
  std::vector<std::string> m_dnLines;
  std::vector<std::string> m_materialLines;

 protected:
  PanelPlacement* Placement() override;
  std::vector<int> EditableColumns() const override;
  int StationColumn() const override { return MATERIAL_COL_STATION; }
  void FillChoiceLists() override;
  void OnCatalogueSaved() override { ReloadCatalogues(); }
  bool Lists(const SKLADBA_SACHTA& point) const override {
    return point.kind == KIND_MANHOLE || point.kind == KIND_TANK;
  }
  std::vector<std::string> RowTexts(const SKLADBA_STOKY_SCHEMA& sewer, int sewerIndex, int point) override;
  void OnCellClick(int row, int column) override;
  bool ApplyCellEdit(int row, int column) override;

 private:
  // The DN of combo 1055 and the wall of edit 1074; false (after the message) when no integer.
  bool EntryDn(int& dn) const;
};
