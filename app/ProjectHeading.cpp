/*
 * Carries the heading of the selected sewer between the model and the dialog's members. An edit
 * first pulls the controls into the members, then changes a local sewer record and stores it back
 * under its index, after which the panels are refreshed. The date button changes only the dialog
 * until OK, and saving defaults touches the program parameters, not the sewer.
 */
#include "app/ProjectHeading.h"

#include <algorithm>

#include "app/SettingsSheets.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "platform/Format.h"
#include "platform/Text.h"

void COProjektu::OnRefresh() {
  SKLADBA_STOKY_SCHEMA sewer;
  int index = -1;
  if (!theApp.GetSelectedSewer(sewer, index)) return;
  const SewerHeading& h = sewer.heading;
  for (int i = 0; i < 3; ++i) {
    m_lines[i] = platform::FixedTextUtf8(h.lines[i]);
    m_tall[i] = h.tallFont[i] != 0;
  }
  m_x = platform::StrFormat("%d", h.x);
  m_y = platform::StrFormat("%d", h.y);
  m_host->UpdateData(false);
}

void COProjektu::OnDatum() {
  // Pulled first so that unsaved typing in the other controls survives the write-back below.
  m_host->UpdateData(true);
  std::tm today{};
  if (m_today) {
    today = m_today();
  } else {
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &today);
  }
  // tm_mon counts from 0 and tm_year from 1900: mday 5, mon 2, year 124 give "5.3.2024".
  m_lines[2] = platform::StrFormat("%d.%d.%d", today.tm_mday, today.tm_mon + 1, today.tm_year + 1900);
  m_host->UpdateData(false);
}

// Parses into locals, so x and y stay untouched unless both numbers pass; a refused one gets the
// focus.
bool COProjektu::TakePosition(int& x, int& y) {
  int32_t vx = 0, vy = 0;
  const platform::NumberRange position{kSpinMin, kSpinMax, true, ""};
  if (!ExchangeNumber(m_x, position, vx)) {
    m_host->FocusControl(1083);
    return false;
  }
  if (!ExchangeNumber(m_y, position, vy)) {
    m_host->FocusControl(1091);
    return false;
  }
  x = vx;
  y = vy;
  return true;
}

void COProjektu::OnDeltaPos(int spinner, int step) {
  m_host->UpdateData(true);
  std::string& text = spinner == 1098 ? m_x : m_y;
  // At 1000 a step of +1 stays at 1000.
  text = platform::StrFormat("%d", std::clamp(platform::AtoI(text) + step, kSpinMin, kSpinMax));
  m_host->UpdateData(false);
  SKLADBA_STOKY_SCHEMA sewer;
  int index = -1;
  if (!theApp.GetSelectedSewer(sewer, index)) return;
  // Both coordinates are stored, so a value typed into the other field goes in with this step.
  sewer.heading.x = platform::AtoI(m_x);
  sewer.heading.y = platform::AtoI(m_y);
  theApp.SetSewer(index, sewer);
  // The heading moved: the project has changed even though no undo step is taken.
  if (theApp.m_pDocument) theApp.m_pDocument->SetModifiedFlag(true);
  CZelvarDoc::RefreshAllPanels(m_host->DialogWindow());
}

bool COProjektu::OnOK() {
  m_host->UpdateData(true);
  SKLADBA_STOKY_SCHEMA sewer;
  int index = -1;
  if (!theApp.GetSelectedSewer(sewer, index)) return false;
  int x = 0, y = 0;
  // Checked before the record changes, so a refused position stores no heading text either.
  if (!TakePosition(x, y)) return false;
  SewerHeading& h = sewer.heading;
  for (int i = 0; i < 3; ++i) {
    platform::SetFixedText(h.lines[i], m_lines[i]);  // cut to 159 characters
    h.tallFont[i] = m_tall[i] ? 1 : 0;
  }
  h.x = x;
  h.y = y;
  theApp.SetSewer(index, sewer);
  if (theApp.m_pDocument) theApp.m_pDocument->SaveUndoStep();
  CZelvarDoc::RefreshAllPanels(nullptr);
  m_host->CloseDialog();
  return true;
}

void COProjektu::OnSaveDefaults() {
  m_host->UpdateData(true);
  int x = 0, y = 0;
  if (!TakePosition(x, y)) return;
  theApp.m_programParams.m_headingDefaultX = x;
  theApp.m_programParams.m_headingDefaultY = y;
  theApp.SaveConfig();
}
