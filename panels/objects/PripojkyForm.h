// The house connections panel ("Přípojky"): the house connections of the selected sewer (its
// points of kind 2) and the manholes that carry a connection into the manhole, one row each:
// type, station, the pipe invert level there, DN, the inflow given by its height above the
// invert or by its level, the position of the level's label, name, the table flag and the
// direction angle. An entry row adds a connection; "pro vše" gives every row the table flag or
// every connection the DN; a row is copied and pasted as a new connection 1 mm after the current
// row; the direction angle can be asked of the site-plan program; the list goes to a
// spreadsheet.
//
// The logic of the panel; panels/objects/gui/PripojkyFormView is its window.
#pragma once

#include <string>
#include <vector>

#include "app/Model.h"
#include "panels/objects/ObjectPanel.h"
#include "panels/objects/PanelExport.h"

enum PripojkyColumn : int {
  PRIPOJKY_COL_TYPE, PRIPOJKY_COL_STATION, PRIPOJKY_COL_INVERT, PRIPOJKY_COL_DN, PRIPOJKY_COL_HEIGHT,
  PRIPOJKY_COL_LEVEL, PRIPOJKY_COL_POSITION, PRIPOJKY_COL_NAME, PRIPOJKY_COL_TABLE, PRIPOJKY_COL_ANGLE,
  PRIPOJKY_COL_DELETE, PRIPOJKY_COL_EYE, PRIPOJKY_COLUMN_COUNT
};

enum PripojkyControl : int {
  IDC_PRIPOJKY_TYPE = 1013, IDC_PRIPOJKY_TXT_NAMES = 1027, IDC_PRIPOJKY_TABLE_ALL = 1028,
  IDC_PRIPOJKY_TXT_DN = 1029, IDC_PRIPOJKY_DN_ALL = 1030, IDC_PRIPOJKY_EYE_HELP = 1031,
  IDC_PRIPOJKY_INFLOW_HELP = 1032, IDC_PRIPOJKY_ANGLE_HELP = 1033, IDC_PRIPOJKY_ADD = 1036,
  IDC_PRIPOJKY_STATION = 1037, IDC_PRIPOJKY_EXPORT = 1039, IDC_PRIPOJKY_NAME = 1050, IDC_PRIPOJKY_TABLE = 1051,
  IDC_PRIPOJKY_DN = 1055, IDC_PRIPOJKY_HEIGHT = 1066, IDC_PRIPOJKY_POSITION = 1067, IDC_PRIPOJKY_LEVEL = 1068,
  IDC_PRIPOJKY_ANGLE = 1069, IDC_PRIPOJKY_PICK_POSITION = 1112, IDC_PRIPOJKY_ASK_ANGLE = 1113,
  IDC_PRIPOJKY_EYE = 1150
};

class CPripojkyForm : public CObjectPanel {
 public:
  static const std::vector<std::string> kFlagItems;  // "X", ""

  CPripojkyForm();

  bool OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam, std::intptr_t& result) override;

  // ---- the entry row and the buttons
  void OnAddConnection();
  void OnTableFlagForAll();
  void OnDnForAll();
  void OnPickLabelPosition();
  // "..." of the direction angle: the site-plan program is asked; its answer comes as
  // UWM_SITEPLAN_ANGLE_READY and goes into the angle field.
  void OnAskDirectionAngle();
  void OnDirectionAngleReceived();
  static void OnInflowHelp();
  static void OnAngleHelp();

  // ---- the list
  void DeleteRow(int row);
  bool CommitCell(int row, int column);
  int RowPoint(int row) const;
  // The right-click menu "Schránka": "Vlož" is offered once something was copied.
  bool CanPaste() const;
  void OnCopyRows();
  void OnPasteRows();

  // ---- the spreadsheet export
  void OnExportXls();
  // The header and the rows of the export (what the file holds).
  std::vector<std::string> ExportHeader() const;
  std::vector<ExportRow> ExportRows() const;
  static void WriteExport(CXls& file, bool biff, const std::vector<std::string>& header, const std::vector<ExportRow>& rows);

  // ---- the controls' members
  int m_entryType = 0;                 // 1013
  std::string m_entryStation;          // 1037
  std::string m_entryDn;               // 1055
  std::string m_entryHeight;           // 1066
  std::string m_entryPosition = "1";   // 1067
  std::string m_entryName;             // 1050
  std::string m_entryLevel;            // 1068
  std::string m_entryAngle;            // 1069
  bool m_entryTable = false;           // 1051

  std::vector<std::string> m_nameLines, m_dnLines, m_typeLines;
  std::vector<int> m_rowPoints;
  // The copy buffer of "Kopíruj" (a whole point record), and whether anything was copied.
  SKLADBA_SACHTA m_copied;
  bool m_hasCopy = false;

 protected:
  PanelPlacement* Placement() override;
  std::vector<int> EditableColumns() const override;
  int StationColumn() const override { return PRIPOJKY_COL_STATION; }
  void FillChoiceLists() override;
  void OnCatalogueSaved() override;
  void LoadState() override;
  void SaveState() override;
  void FillRows(const SKLADBA_STOKY_SCHEMA& sewer, int sewerIndex) override;
  void OnCellClick(int row, int column) override;
  bool ApplyCellEdit(int row, int column) override { return CommitCell(row, column); }
  void EditNextCell(int row, int column) override;

 private:
  void ShowColumnEditor(int row, int column);
  // The add's work; false when it was refused (its message shown).
  bool AddConnection();
};
