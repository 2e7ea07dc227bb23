/*
 * Carries values between the scheme's dialogs and the application object. The name dialogs fill
 * themselves from its exchange members when they open; OK writes those members back and then sends
 * the scheme view a message, so the values must be in place before the message goes out. The
 * settings dialog works on the program parameters and also writes them to the configuration.
 */
#include "scheme/SchemaDialogs.h"

#include "app/Messages.h"
#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"
#include "platform/Format.h"

void CSchemaParam::FromSettings() {
  const ProgramParams& p = theApp.m_programParams;
  m_cellHeight = p.m_schemeCellHeight;
  m_closeAfterChoice = p.m_schemeCloseAfterChoice;
  m_namesAtCursor = p.m_schemeNamesAtCursor;
  m_cellWidth = p.m_schemeCellWidth;
  m_noOptimisation = p.m_schemeNoOptimisation;
  m_horizontal = p.m_schemeHorizontal;
}

void CSchemaParam::ToSettings() const {
  ProgramParams& p = theApp.m_programParams;
  p.m_schemeCellHeight = m_cellHeight;
  p.m_schemeCloseAfterChoice = m_closeAfterChoice;
  p.m_schemeNamesAtCursor = m_namesAtCursor;
  p.m_schemeCellWidth = m_cellWidth;
  p.m_schemeNoOptimisation = m_noOptimisation;
  p.m_schemeHorizontal = m_horizontal;
}

void CSchemaParam::OnSave() {
  ToSettings();
  theApp.SaveConfig();
}

void CSchemaNazevStoky::OnInitDialog() {
  m_name = theApp.m_schemeName;
  // Any side other than L or P shows as straight, radio 0.
  m_radio = theApp.m_pSchemeSide == u'L' ? 1 : theApp.m_pSchemeSide == u'P' ? 2 : 0;
}

void CSchemaNazevStoky::OnOK() {
  theApp.m_schemeName = m_name;
  // A radio outside 0 to 2 leaves the side as it was.
  if (m_radio == 0) theApp.m_pSchemeSide = 0;
  else if (m_radio == 1) theApp.m_pSchemeSide = u'L';
  else if (m_radio == 2) theApp.m_pSchemeSide = u'P';
  platform::SendMessage(theApp.m_pSchemeView, UWM_SEWER_NAME_OK);
}

void CSchemaNazevStoky::OnCancel() { platform::SendMessage(theApp.m_pSchemeView, UWM_SEWER_NAME_CLOSED); }

void CSchemaNazevSachty::OnInitDialog() {
  m_name = theApp.m_schemeName;
  m_radio = theApp.m_pSchemeObjectType;
  // The text keeps three decimals, and OK reads the station back from it: 12.3456 is shown as
  // 12.346.
  m_stationText = platform::StrFormat("%.3f", theApp.m_schemeStation);
}

void CSchemaNazevSachty::OnOK() {
  // A station that is no number, or none a sewer has, is refused with its message; the dialog
  // stays open for a correction. An empty text is station 0.
  double station = 0.0;
  if (!ReadTypedNumber(m_stationText, station, ranges::kStation)) return;
  theApp.m_schemeName = m_name;
  theApp.m_pSchemeObjectType = m_radio;
  theApp.m_schemeStation = station;
  platform::SendMessage(theApp.m_pSchemeView, UWM_MANHOLE_NAME_OK);
}

void CSchemaNazevSachty::OnCancel() { platform::SendMessage(theApp.m_pSchemeView, UWM_MANHOLE_NAME_CLOSED); }
