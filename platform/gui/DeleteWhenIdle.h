// A window or control that goes while one of its own events may still be running (the button
// whose command rebuilds the ribbon it sits on, a frame closed by a command of its own) must
// outlive that event: Qt reads the sender after its signal has returned. It is hidden at once and
// deleted once the event loop has it back; until then its parent, if any, still owns it. At the
// program's end, after the event loop, the program deletes what is left at once.
#pragma once

#include <QWidget>

namespace platform {

inline void DeleteWhenIdle(QWidget* widget) {
  if (!widget) return;
  widget->hide();
  widget->deleteLater();
}

}  // namespace platform
