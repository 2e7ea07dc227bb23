// The sleeves panel ("Chráničky"): the protective sleeves and pushed casings of the selected
// sewer, each from its station over its length, with a DN, a description from the catalogue
// "chranicky.txt", its kind ('C' sleeve, 'P' pushed casing) and the flag that puts the description
// into the profile's table. Two sleeves never share a station: the add asks to replace, a station
// cell refuses one that is taken. "DN / délka" writes the input's DN and length into the
// description; the spreadsheet export writes station, DN, length, description and kind.
//
// The logic; panels/annotations/gui/ChranickyFormView is its window.
#pragma once

#include "panels/annotations/AnnotationPanel.h"

enum ChranickyColumn : int {
  CHRANICKY_COL_STATION, CHRANICKY_COL_DN, CHRANICKY_COL_LENGTH, CHRANICKY_COL_TEXT, CHRANICKY_COL_KIND,
  CHRANICKY_COL_FLAG, CHRANICKY_COL_DELETE, CHRANICKY_COL_EYE, CHRANICKY_COLUMN_COUNT
};

enum ChranickyControl : int {
  IDC_CHRANICKY_TXT = 1027, IDC_CHRANICKY_FLAG_ALL = 1028, IDC_CHRANICKY_KIND_ALL = 1029,
  IDC_CHRANICKY_EXPORT = 1030, IDC_CHRANICKY_EYE_HELP = 1031, IDC_CHRANICKY_ADD = 1036, IDC_CHRANICKY_STATION = 1037,
  IDC_CHRANICKY_FLAG = 1051, IDC_CHRANICKY_KIND = 1052, IDC_CHRANICKY_DN = 1061, IDC_CHRANICKY_LENGTH = 1062,
  IDC_CHRANICKY_TEXT = 1064, IDC_CHRANICKY_EYE = 1150, IDC_CHRANICKY_DN_LENGTH = 1154
};

class CChranickyForm : public CAnnotationListPanel<SKLADBA_CHRANICKA> {
 public:
  CChranickyForm();

  // "pro vše" of the kind and of the flag.
  void OnSetKindForAll();
  void OnSetFlagForAll();
  // "Přidat "DN / délka" do popisu".
  void OnAppendDnLength();
  void OnExportXls();

  // ---- the input row
  std::string m_dn;              // 1061
  std::string m_length;          // 1062
  std::string m_text;            // 1064
  bool m_kindSleeve = true;      // 1052 pressed: "C"
  bool m_flag = false;           // 1051 pressed: "X"

 protected:
  bool BuildNewRecord(SKLADBA_CHRANICKA& record) override;
  void ClearInputs() override;
};
