/*
 * Passes the panel operations on to the window's host and does nothing while no host is set.
 * StartPlacing arms a 20 ms timer; PlaceOnTimer, given that timer's id, stops it and moves the
 * window.
 */
#include "profile/FloatingWindow.h"

#include "app/ZelvarApp.h"

void CFloatingWindow::ShowMinimized() {
  if (m_floatingHost) m_floatingHost->MinimizeWindow();
}

void CFloatingWindow::ShowRestored() {
  if (m_floatingHost) m_floatingHost->RestoreWindow();
}

void CFloatingWindow::BringToTop() {
  if (m_floatingHost) m_floatingHost->RaiseWindow();
}

bool CFloatingWindow::IsMinimized() const { return m_floatingHost && m_floatingHost->IsWindowMinimized(); }

void CFloatingWindow::StartPlacing() {
  if (m_floatingHost) m_floatingHost->SetTimer(kFloatingTimerPlace, 20);
}

bool CFloatingWindow::PlaceOnTimer(int id, const RECT& stored) {
  if (id != kFloatingTimerPlace || !m_floatingHost) return false;
  m_floatingHost->KillTimer(id);
  // A copy is adjusted, so the caller's stored rectangle keeps its values.
  RECT r = stored;
  theApp.PlacePanelFrame(r);
  m_floatingHost->MoveWindowTo(r.left, r.top);
  return true;
}

void CFloatingWindow::StoreRect(RECT& stored) const {
  if (m_floatingHost && !m_floatingHost->IsWindowMinimized()) stored = m_floatingHost->WindowRect();
}
