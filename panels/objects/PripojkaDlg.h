// The house connection dialog "Přípojka %s": the fields of one house connection of the route
// panel (type, DN, inflow height above the pipe invert or inflow level, the position of its
// level label, name, the table flag, direction angle) and, read-only, the pipe invert level at
// its station. Modeless and top-most; the route panel creates it with the connection's fields in
// EapStrArray (the house connection layout of its point exchange) and gets
// UWM_CONNECTION_DLG_DONE when it closes. For a connection of the list the dialog writes the
// point itself; for the entry row's new connection it hands the fields back in EapStrArray.
//
// The logic of the dialog; panels/objects/gui/PripojkaDlgWnd is its window.
#pragma once

#include <string>
#include <vector>

#include "panels/objects/ManholeFields.h"
#include "panels/objects/PointDlgHost.h"

namespace connection {
// Catalogue files of the program folder.
constexpr const char* kTypeCatalogue = "typy_pripojek.txt";  // line n begins with n; description from char 19
constexpr const char* kNameCatalogue = "pripojky.txt";
constexpr const char* kDnCatalogue = "dn.txt";               // lines begin with the DN, mm
}  // namespace connection

class CPripojkaDlg {
 public:
  explicit CPripojkaDlg(PointDlgHost* host) : m_host(host) {}

  // Opening: the caption, the catalogues, the fields of EapStrArray (a list of another length:
  // "Poškozený seznam EapStrArray", the fields stay empty), the pipe invert level.
  void OnInitDialog();
  // OK: the numbers checked, then the point written or EapStrArray filled; the window goes and
  // the route panel is told. False when something was refused (the dialog stays open).
  bool OnOK();
  void OnCancel();
  // "..." beside the label position.
  void OnPickLabelPosition();
  // The focus entering the height empties the level and the other way round: the inflow is
  // given by one of them.
  void OnHeightFocus();
  void OnLevelFocus();
  // "txt" buttons and UWM_CATALOGUE_SAVED.
  void OnEditNames();
  void OnEditDns();
  void OnCatalogueSaved();

  // ---- the controls' members
  std::string m_caption;
  int m_type = 0;                // 1013, line of "typy_pripojek.txt"
  std::string m_invertLevel;     // 1121, read-only
  std::string m_dn;              // 1055
  std::string m_height;          // 1066, mm
  std::string m_labelPosition;   // 1067, digits
  std::string m_name;            // 1050
  bool m_tableFlag = false;      // 1051
  std::string m_level;           // 1068
  std::string m_angle;           // 1069

  std::vector<std::string> m_typeLines, m_nameLines, m_dnLines;
  // What the route panel handed over at the opening: the point (-1 a new connection), its
  // station and name.
  int m_point = -1;
  double m_station = 0.0;
  manhole::DialogSewer m_sewer;  // the sewer it was opened on
  std::string m_title;
  bool m_exchanged = false;

 private:
  void LoadCatalogues(bool types);
  void Close(int result);

  PointDlgHost* m_host;
};
