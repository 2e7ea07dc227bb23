// The bedding panel ("Uložení potrubí"): the manholes and tanks of the selected sewer with the
// pipe bedding of the reach that ends at each: the bedding thickness under the pipe, the bedding
// type (a bedding file of the earthwork program), the description and the flag that puts it into
// the profile's table. A type chosen in the bedding type dialog brings its description and the
// thickness for the reach's DN; "pro vše" and "od - do" give every reach the thickness of the
// file for its own DN. The thickness deepens the profile's trench.
//
// The logic; panels/objects/gui/UlozeniFormView is its window.
#pragma once

#include "panels/objects/PointListPanel.h"

enum UlozeniColumn : int {
  ULOZENI_COL_NAME, ULOZENI_COL_STATION, ULOZENI_COL_THICKNESS, ULOZENI_COL_TYPE, ULOZENI_COL_DESCRIPTION,
  ULOZENI_COL_FLAG, ULOZENI_COL_EYE, ULOZENI_COLUMN_COUNT
};

enum UlozeniControl : int {
  IDC_ULOZENI_TXT = 1027, IDC_ULOZENI_FLAG_ALL = 1028, IDC_ULOZENI_BEDDING_ALL = 1029,
  IDC_ULOZENI_BEDDING_RANGE = 1030, IDC_ULOZENI_DESCRIPTION_ALL = 1031, IDC_ULOZENI_DESCRIPTION_RANGE = 1032,
  IDC_ULOZENI_FLAG = 1051, IDC_ULOZENI_DESCRIPTION = 1109, IDC_ULOZENI_THICKNESS = 1114, IDC_ULOZENI_TYPE = 1115,
  IDC_ULOZENI_PICK = 1116
};

class CUlozeniForm : public CPointListPanel {
 public:
  bool OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam, std::intptr_t& result) override;

  void ReloadCatalogue();
  // UWM_BEDDING_CHOSEN: the type chosen in the cell's dialog, its description and thickness.
  void OnBeddingTypeChosen();
  // "..." of the entry row.
  void OnPickBeddingType();
  void OnBeddingForAll();
  void OnBeddingForRange();
  void OnDescriptionForAll();
  void OnDescriptionForRange();
  void OnFlagForAll();

  // ---- the controls' members
  std::string m_thicknessText;        // 1114
  std::string m_typeText;             // 1115
  std::string m_descriptionText;      // 1109
  bool m_flagForAll = false;          // 1051 pressed
  std::vector<std::string> m_descriptionLines;  // "ulozeni.txt"
  std::string m_folder;               // the earthwork program's, read once

 protected:
  PanelPlacement* Placement() override;
  std::vector<int> EditableColumns() const override;
  int StationColumn() const override { return ULOZENI_COL_STATION; }
  void FillChoiceLists() override;
  void LoadState() override;
  void OnCatalogueSaved() override { ReloadCatalogue(); }
  bool Lists(const SKLADBA_SACHTA& point) const override {
    return point.kind == KIND_MANHOLE || point.kind == KIND_TANK;
  }
  std::vector<std::string> RowTexts(const SKLADBA_STOKY_SCHEMA& sewer, int sewerIndex, int point) override;
  void OnCellClick(int row, int column) override;
  bool ApplyCellEdit(int row, int column) override;

 private:
  // The type and thickness of the entry row on the points `inRange` takes: with a bedding file
  // each point's thickness for its own DN; nothing changes when the file or a DN fails.
  void SetBedding(bool range);
};

// The bedding type (at most 79 characters) and the description (a typed one at most 159, one of
// a bedding file the whole field).
void SetBeddingType(SKLADBA_SACHTA& point, const std::string& type);
void SetBeddingDescription(SKLADBA_SACHTA& point, const std::string& description, std::size_t most = 159);
