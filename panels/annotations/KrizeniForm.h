// The crossings panel ("Křížení"): where the selected sewer's route crosses another utility, each
// crossing at its station with its level (an altitude, or a depth under the line of "Hloubku
// křížení uvažovat" that moves with that line, or "=" for the altitude interpolated on it), its
// shape, size, the designation of its diameter ("krizeni_ozn.txt"), the position of its level
// mark, its text ("krizeni.txt"), the two flags (into the profile's table, no vertical
// dimensions) and its protection zone in mm ("ochranna_pasma.txt"). Two crossings never share a
// station: the add asks to replace, a station cell onto a taken station is passed over in
// silence. The "pro vše" buttons write an input into every crossing; the spreadsheet export
// writes each crossing with the levels of the profile's lines at its station.
//
// The logic; panels/annotations/gui/KrizeniFormView is its window.
#pragma once

#include "panels/annotations/AnnotationPanel.h"

enum KrizeniColumn : int {
  KRIZENI_COL_SHAPE, KRIZENI_COL_STATION, KRIZENI_COL_LEVEL, KRIZENI_COL_DN, KRIZENI_COL_HEIGHT, KRIZENI_COL_PREFIX,
  KRIZENI_COL_MARK, KRIZENI_COL_TEXT, KRIZENI_COL_FLAG, KRIZENI_COL_NO_DIMS, KRIZENI_COL_ZONE, KRIZENI_COL_DELETE,
  KRIZENI_COL_EYE, KRIZENI_COLUMN_COUNT
};

enum KrizeniControl : int {
  IDC_KRIZENI_PREFIX = 1002, IDC_KRIZENI_SHAPE = 1013, IDC_KRIZENI_TXT = 1027, IDC_KRIZENI_FLAG_ALL = 1028,
  IDC_KRIZENI_NO_DIMS_ALL = 1029, IDC_KRIZENI_LEVEL_HELP = 1030, IDC_KRIZENI_SIZE_HELP = 1031,
  IDC_KRIZENI_EYE_HELP = 1033, IDC_KRIZENI_PREFIX_ALL = 1034, IDC_KRIZENI_ZONE_TXT = 1035, IDC_KRIZENI_ADD = 1036,
  IDC_KRIZENI_STATION = 1037, IDC_KRIZENI_PICK_MARK = 1038, IDC_KRIZENI_EXPORT = 1039, IDC_KRIZENI_LEVEL_ALL = 1040,
  IDC_KRIZENI_FLAG = 1051, IDC_KRIZENI_NO_DIMS = 1052, IDC_KRIZENI_DN_ALL = 1053, IDC_KRIZENI_HEIGHT_ALL = 1054,
  IDC_KRIZENI_MARK_ALL = 1055, IDC_KRIZENI_REBASE = 1056, IDC_KRIZENI_PREFIX_TXT = 1058, IDC_KRIZENI_LEVEL = 1060,
  IDC_KRIZENI_MARK = 1063, IDC_KRIZENI_TEXT = 1064, IDC_KRIZENI_HEIGHT = 1065, IDC_KRIZENI_DN = 1066,
  IDC_KRIZENI_ZONE = 1127, IDC_KRIZENI_EYE = 1150,
  IDC_KRIZENI_LINE_T = 1300, IDC_KRIZENI_LINE_HTU = 1301, IDC_KRIZENI_LINE_UT = 1302, IDC_KRIZENI_LINE_PIPE = 1306
};

// The depth line of "Hloubku křížení uvažovat": the line a level with a sign is taken against.
enum KrizeniDepthLine : int { DEPTH_LINE_T, DEPTH_LINE_HTU, DEPTH_LINE_UT, DEPTH_LINE_PIPE };

// What "pro vše" writes into every crossing.
enum KrizeniForAll : int {
  KRIZENI_ALL_FLAG, KRIZENI_ALL_NO_DIMS, KRIZENI_ALL_PREFIX, KRIZENI_ALL_LEVEL, KRIZENI_ALL_DN, KRIZENI_ALL_HEIGHT,
  KRIZENI_ALL_MARK, KRIZENI_ALL_REBASE
};

class CKrizeniForm : public CAnnotationListPanel<SKLADBA_KRIZENI> {
 public:
  CKrizeniForm();

  // The items of the shape input and cells: the digit, 17 blanks and the name.
  static const std::vector<std::string>& ShapeItems();
  // The catalogues beside the panel's own "krizeni.txt".
  static constexpr const char* kPrefixCatalogue = "krizeni_ozn.txt";
  static constexpr const char* kZoneCatalogue = "ochranna_pasma.txt";
  const std::vector<std::string>& PrefixLines() const { return m_prefixLines; }
  const std::vector<std::string>& ZoneLines() const { return m_zoneLines; }

  void OnSetForAll(KrizeniForAll field);
  // "...": the elevation-mark picker on the mark-position input.
  void OnPickMark();
  // The "?" of the level syntax and of the dimensions.
  static void OnLevelHelp();
  static void OnSizeHelp();
  void OnExportXls();
  // A level text of "pro vše": upper case, a decimal comma as a point, a depth without its line
  // given the letter of `depthLine`; at most 19 characters are kept by the record.
  static std::string LevelForAll(const std::string& input, int depthLine);

  // ---- the input row
  std::string m_shape;           // 1013
  std::string m_level;           // 1060
  std::string m_dn;              // 1066
  std::string m_height;          // 1065
  int m_markPosition = 0;        // 1063
  std::string m_text;            // 1064
  std::string m_prefix;          // 1002
  std::string m_zone;            // 1127
  bool m_flag = false;           // 1051
  bool m_noDims = false;         // 1052
  int m_depthLine = DEPTH_LINE_T;  // 1300, 1301, 1302, 1306

 protected:
  bool BuildNewRecord(SKLADBA_KRIZENI& record) override;
  void ClearInputs() override;
  void FillChoiceLists() override;
  void OnCatalogueSaved() override { FillChoiceLists(); }
  void LoadState() override;
  void SaveState() override;

 private:
  // The columns; the level and the two lists loaded here are the panel's own.
  static std::vector<AnnotationColumn<SKLADBA_KRIZENI>> MakeColumns(CKrizeniForm* self);

  std::vector<std::string> m_prefixLines;
  std::vector<std::string> m_zoneLines;
};
