// The vertical dimensions panel ("Svislé kóty"): the dimension lines the profile of the selected
// sewer shows at a station between an upper and a lower level, each of one of six types (the
// type picker), with a text from "koty.txt", its text size ('N' low, 'V' tall) and the flag that
// puts the text into the profile's table. The levels are typed, or set in the level dialog with
// 1-mm steps that the profile follows at once (a run of steps of one level is one undo step), or
// snapped to a line of the profile. A new dimension goes in at its station (one already there is
// replaced after a question); a station typed into a cell leaves the dimension in its place.
//
// The logic; panels/annotations/gui/SvisleKotyFormView is its window.
#pragma once

#include "panels/annotations/AnnotationPanel.h"

enum SvisleKotyColumn : int {
  SVISLE_COL_STATION, SVISLE_COL_UPPER, SVISLE_COL_LOWER, SVISLE_COL_TYPE, SVISLE_COL_TEXT, SVISLE_COL_SIZE,
  SVISLE_COL_FLAG, SVISLE_COL_DELETE, SVISLE_COL_EYE, SVISLE_COLUMN_COUNT
};

enum SvisleKotyControl : int {
  IDC_SVISLE_TYPE_ALL = 1014, IDC_SVISLE_TXT = 1027, IDC_SVISLE_FLAG_ALL = 1028, IDC_SVISLE_SIZE_ALL = 1029,
  IDC_SVISLE_EYE_HELP = 1030, IDC_SVISLE_ADD = 1036, IDC_SVISLE_STATION = 1037, IDC_SVISLE_TEXT = 1050,
  IDC_SVISLE_FLAG = 1051, IDC_SVISLE_UPPER = 1076, IDC_SVISLE_LOWER = 1077, IDC_SVISLE_PICK_UPPER = 1078,
  IDC_SVISLE_PICK_LOWER = 1079, IDC_SVISLE_PICK_TYPE = 1080, IDC_SVISLE_SIZE = 1092, IDC_SVISLE_TYPE = 1115,
  IDC_SVISLE_EYE = 1150
};

// The text size of the dimensions from a typed text: 'V' for "v" or "V", else 'N'.
inline char16_t DimensionTextSize(const std::string& text) { return text == "v" || text == "V" ? u'V' : u'N'; }

// The text-size cell of the dimensions: "N" or "V" in an editable combo.
template <class R>
AnnotationColumn<R> TextSizeColumn(char16_t R::*m) {
  AnnotationColumn<R> c;
  c.cell = CELL_FLAG;
  c.show = [m](const R& r) { return r.*m ? std::string(1, static_cast<char>(r.*m)) : std::string(); };
  c.store = [m](R& r, std::string& text) {
    r.*m = DimensionTextSize(text);
    text = std::string(1, static_cast<char>(r.*m));
    return true;
  };
  c.items = {"N", "V"};
  return c;
}

class CSvisleKotyForm : public CAnnotationListPanel<SKLADBA_KOTA_S> {
 public:
  CSvisleKotyForm();

  bool OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam, std::intptr_t& result) override;

  // "pro vše" of the text size, the flag and the type.
  void OnSetSizeForAll();
  void OnSetFlagForAll();
  void OnSetTypeForAll();
  // "..." of the levels: the level dialog on the two level inputs (the model is not touched).
  void OnPickLevels();
  // "..." of the type: the type picker on the type input.
  void OnPickType();

  // ---- the input row
  std::string m_upper;           // 1076
  std::string m_lower;           // 1077
  std::string m_text;            // 1050
  std::string m_size = "N";      // 1092
  bool m_flag = false;           // 1051
  std::string m_type;            // 1115

 protected:
  bool BuildNewRecord(SKLADBA_KOTA_S& record) override;
  void ClearInputs() override;
  // A station typed into a cell leaves the dimension where it is in the list.
  void SortRecords(CArray<SKLADBA_KOTA_S>&) override {}

 private:
  static std::vector<AnnotationColumn<SKLADBA_KOTA_S>> MakeColumns(CSvisleKotyForm* self);
  // A level sent by the level dialog: `millimetres` into the upper (0) or lower (1) level of `row`.
  void LevelStepped(int which, int32_t millimetres, int row);
};
