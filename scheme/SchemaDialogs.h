// The scheme's three dialogs as logic: the settings dialog CSchemaParam (modal) and the two
// name dialogs CSchemaNazevStoky and CSchemaNazevSachty (modeless, top-most, created and ended
// by the view's editing commands). Their windows (scheme/gui) exchange the controls with the
// members and call these.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Window.h"

// "Parametry" (template 138): six ints, each exchanged with one control.
class CSchemaParam {
 public:
  int32_t m_cellHeight = 32;        // edit 1032 "Výška buňky"
  int32_t m_closeAfterChoice = 0;   // check 1123
  int32_t m_namesAtCursor = 1;      // check 1124
  int32_t m_cellWidth = 32;         // edit 1033 "Šířka buňky"
  int32_t m_noOptimisation = 0;     // check 1129
  int32_t m_horizontal = 0;         // check 1130

  // The six members from the program's settings, and back.
  void FromSettings();
  void ToSettings() const;
  // "Ulož": the members become the settings and the program configuration file is written;
  // they stay so even when the dialog then ends with "Zruš".
  void OnSave();
};

// "Název stoky" (template 135): the name and the join side (radios 1300 straight, 1301 left,
// 1302 right) in the exchange members of the application.
class CSchemaNazevStoky {
 public:
  std::string m_name;
  int m_radio = 0;
  // The members from CZelvarApp::m_schemeName and m_pSchemeSide.
  void OnInitDialog();
  // The members into the application, then UWM_SEWER_NAME_OK to the scheme view (the dialog
  // stays open; the view decides).
  void OnOK();
  // UWM_SEWER_NAME_CLOSED to the scheme view, which ends the dialog.
  void OnCancel();
};

// "Název šachty, nádrže, přípojky" (template 137): name, object kind (radios 1300 manhole,
// 1301 tank, 1302 house connection) and station text.
class CSchemaNazevSachty {
 public:
  std::string m_name;
  int m_radio = 0;
  std::string m_stationText;
  void OnInitDialog();
  // The members into the application, the station read as a typed number (empty: 0.0), then
  // UWM_MANHOLE_NAME_OK to the scheme view. A refused station changes nothing.
  void OnOK();
  void OnCancel();
};
