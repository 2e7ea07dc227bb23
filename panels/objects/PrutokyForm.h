// The flows panel ("Průtoky"): the manholes, tanks and house connections of the selected sewer
// with the hydraulic values of the reach that ends at each: capacity flow and velocity (computed
// by the profile unless the reach's automatic computation is off), actual flow and velocity,
// operational roughness, the switch that turns the computation off and the flag that puts the
// reach's flows into the profile's table. Flows and roughness for all reaches or a stretch,
// the warnings of an overloaded or too fast reach, the spreadsheet export; the roughness
// presets (CDrsnostDlg).
//
// The logic; panels/objects/gui/PrutokyFormView is its window.
#pragma once

#include "panels/objects/PanelExport.h"
#include "panels/objects/PointListPanel.h"

enum PrutokyColumn : int {
  PRUTOKY_COL_NAME, PRUTOKY_COL_STATION, PRUTOKY_COL_CAPACITY_FLOW, PRUTOKY_COL_CAPACITY_VELOCITY,
  PRUTOKY_COL_FLOW, PRUTOKY_COL_VELOCITY, PRUTOKY_COL_ROUGHNESS, PRUTOKY_COL_NO_AUTO, PRUTOKY_COL_TEXT,
  PRUTOKY_COL_EYE, PRUTOKY_COLUMN_COUNT
};

enum PrutokyControl : int {
  IDC_PRUTOKY_TEXT_ALL = 1028, IDC_PRUTOKY_EXPORT = 1029, IDC_PRUTOKY_TEXT_FLAG = 1051,
  IDC_PRUTOKY_ROUGHNESS = 1095, IDC_PRUTOKY_ROUGHNESS_PICK = 1096, IDC_PRUTOKY_FLOW_ALL = 1097,
  IDC_PRUTOKY_FLOW = 1098, IDC_PRUTOKY_ROUGHNESS_ALL = 1099, IDC_PRUTOKY_NO_AUTO_ALL = 1100,
  IDC_PRUTOKY_FLOW_RANGE = 1101, IDC_PRUTOKY_ROUGHNESS_RANGE = 1102, IDC_PRUTOKY_NO_AUTO_FLAG = 1103,
  IDC_PRUTOKY_WARNING = 1135
};

// The roughness presets ("Provozní drsnost [mm]"): seven typical values, one button each.
class CDrsnostDlg {
 public:
  struct Preset {
    int button;
    const char* caption;
    double roughness;
  };
  static const std::vector<Preset> kPresets;
  // A click on a preset's button: its value is chosen (and the dialog ends with OK).
  void OnPreset(int button);
  double m_roughness = 0.0;
};

// The presets as the detail dialog of the flows panel's roughness cell (kind 9, through DoModal).
void InstallRoughnessCell();

// What the flows panel asks of its window besides a point panel's services.
class PrutokyFormHost : public virtual PointPanelHost {
 public:
  // The warning label: the text shown, or hidden when it is empty.
  virtual void ShowWarning(const std::string& text) = 0;
};

class CPrutokyForm : public CPointListPanel {
 public:
  void SetHost(PrutokyFormHost* host);

  // The warning text of the sewer's reaches (empty: none).
  static std::string WarningText(const SKLADBA_STOKY_SCHEMA& sewer, int sewerIndex);
  void OnUpdate() override;

  void OnSetFlowForAll();
  void OnSetFlowForRange();
  void OnSetRoughnessForAll();
  void OnSetRoughnessForRange();
  void OnSetNoAutoForAll();
  void OnSetTextToTableForAll();
  void OnPickRoughness();
  void OnExportXls();
  // The export's header and rows of the selected sewer.
  static std::vector<std::string> ExportHeader();
  static std::vector<ExportRow> ExportRows();

  // ---- the controls' members
  std::string m_flow;              // 1098
  std::string m_roughness;         // 1095
  bool m_noAutoForAll = true;      // 1103 pressed
  bool m_textForAll = false;       // 1051 pressed
  std::string m_warning;           // 1135, the last fill's

 protected:
  PanelPlacement* Placement() override;
  std::vector<int> EditableColumns() const override;
  int StationColumn() const override { return PRUTOKY_COL_STATION; }
  bool Lists(const SKLADBA_SACHTA& point) const override {
    return point.kind == KIND_MANHOLE || point.kind == KIND_TANK || point.kind == KIND_CONNECTION;
  }
  std::vector<std::string> RowTexts(const SKLADBA_STOKY_SCHEMA& sewer, int sewerIndex, int point) override;
  void OnCellClick(int row, int column) override;
  bool ApplyCellEdit(int row, int column) override;
  void EditNextCell(int row, int column) override;

 private:
  // The editor of a column, whatever the row's switch.
  void ShowColumnEditor(int column);

  PrutokyFormHost* m_prutokyHost = nullptr;
};
