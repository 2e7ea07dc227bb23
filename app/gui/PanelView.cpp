#include "app/gui/PanelView.h"

#include "app/Messages.h"
#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"
#include "app/gui/QtConvert.h"
#include "platform/gui/DeleteWhenIdle.h"
#include "platform/gui/PanelFrame.h"
#include "platform/gui/QtHost.h"

CPanelView::CPanelView(int slot, RECT* placement, QWidget* parent)
    : QWidget(parent), m_slot(slot), m_placement(placement) {}

CPanelView::~CPanelView() {
  // Normally OnDestroy has run (close box, DestroyWindow); a view deleted otherwise still
  // gives up its slot.
  m_placement = nullptr;
  CPanelView::OnDestroy();
}

void CPanelView::OnInitialUpdate() {
  if (m_registered) return;
  m_registered = true;
  theApp.PanelSlotRef(m_slot) = this;
  if (m_placement && !IsEmptyRect(*m_placement)) {
    RECT r = *m_placement;
    theApp.PlacePanelFrame(r);
    platform::SetFrameRect(this, ToQRect(r));
  }
  theApp.UpdatePanelCaptions();
}

void CPanelView::OnDestroy() {
  if (m_destroyed) return;
  m_destroyed = true;
  if (m_placement && !IsMinimized() && window() != this) *m_placement = ToRECT(platform::FrameRect(this));
  platform::Window*& slot = theApp.PanelSlotRef(m_slot);
  if (slot == this) slot = nullptr;
  // A reply of the site-plan program must not reach a panel that is gone.
  if (theApp.m_angleRequester == this) theApp.m_angleRequester = nullptr;
  if (theApp.m_pointRequester == this) theApp.m_pointRequester = nullptr;
  if (theApp.m_editOwner == this) theApp.m_editOwner = nullptr;
}

std::intptr_t CPanelView::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  switch (message) {
    case WM_SHOWWINDOW:
      window()->setVisible(wParam != 0);
      return 0;
    default: return 0;
  }
}

void CPanelView::SetCaption(const std::string& text) { window()->setWindowTitle(platform::Q(text)); }
void CPanelView::ShowMinimized() { platform::MinimizeFrame(this); }
void CPanelView::ShowRestored() { platform::RestoreFrame(this); }
void CPanelView::BringToTop() { platform::BringFrameToTop(this); }
void CPanelView::SetEnabled(bool enabled) { setEnabled(enabled); }
bool CPanelView::IsMinimized() const { return platform::IsFrameMinimized(this); }

void CPanelView::DestroyWindow() {
  OnDestroy();
  QWidget* frame = window();
  // The view goes with its frame (the command that destroys it may be running in it).
  platform::DeleteWhenIdle(frame);
}
