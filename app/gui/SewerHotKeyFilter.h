// Ctrl+F12 / Ctrl+F11 for the whole program: one filter of the application's events sees the
// keys whichever window has the focus (the profile view, a panel, the log window, the scheme)
// and sends the profile view UWM_NEXT_SEWER or UWM_PREV_SEWER once per press. F11 and F12 go
// no further, so no window acts on them a second time. While a modal dialog runs the keys are
// left to it.
#pragma once

#include <QObject>

#include "app/SewerHotKeys.h"

class SewerHotKeyFilter final : public QObject {
  Q_OBJECT
 public:
  // Installs itself on the application; it is removed when it is deleted.
  explicit SewerHotKeyFilter(QObject* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  SewerHotKeys keys_;
};
