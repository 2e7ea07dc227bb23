// The Qt side of the profile's floating windows (profile/FloatingWindow.h): a top-most dialog
// without a parent that implements the floating-window host for its logic. Host is the logic's
// host interface (derived from FloatingWindowHost); the dialog adds what is its own.
#pragma once

#include <QDialog>
#include <QTimer>
#include <map>

#include "app/gui/QtConvert.h"
#include "platform/gui/DeleteWhenIdle.h"
#include "platform/gui/PanelFrame.h"

template <class Host>
class FloatingDialog : public QDialog, public Host {
 public:
  FloatingDialog() : QDialog(nullptr, platform::TopMostFrameFlags()) {}

  RECT WindowRect() override { return ToRECT(platform::FrameRect(this)); }
  void MoveWindowTo(int left, int top) override {
    const QRect r = platform::FrameRect(this);
    platform::SetFrameRect(this, QRect(left, top, r.width(), r.height()));
  }
  void SetTimer(int id, int milliseconds) override {
    QTimer*& timer = timers_[id];
    if (!timer) {
      timer = new QTimer(this);
      timer->setSingleShot(true);
      QObject::connect(timer, &QTimer::timeout, this, [this, id] { OnFloatingTimer(id); });
    }
    timer->start(milliseconds);
  }
  void KillTimer(int id) override {
    if (auto it = timers_.find(id); it != timers_.end()) it->second->stop();
  }
  void MinimizeWindow() override { platform::MinimizeFrame(this); }
  void RestoreWindow() override { platform::RestoreFrame(this); }
  void RaiseWindow() override { platform::BringFrameToTop(this); }
  bool IsWindowMinimized() const override { return platform::IsFrameMinimized(this); }
  void DestroyWindowNow() override {
    if (destroying_) return;
    destroying_ = true;
    platform::DeleteWhenIdle(this);
  }

 protected:
  // A timer of the logic fired.
  virtual void OnFloatingTimer(int id) = 0;
  // The window is going (its destructor runs or it was told to go).
  bool Destroying() const { return destroying_; }
  void MarkDestroying() { destroying_ = true; }

 private:
  std::map<int, QTimer*> timers_;
  bool destroying_ = false;
};
