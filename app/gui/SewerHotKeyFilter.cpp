#include "app/gui/SewerHotKeyFilter.h"

#include <QApplication>
#include <QKeyEvent>

#include "app/Messages.h"
#include "app/ZelvarApp.h"

SewerHotKeyFilter::SewerHotKeyFilter(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

bool SewerHotKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
    return QObject::eventFilter(watched, event);
  if (QApplication::activeModalWidget()) {
    keys_.Reset();
    return QObject::eventFilter(watched, event);
  }
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() == Qt::Key_Control) {
    // Seen once by every window the event passes through: setting or clearing is the same.
    if (type == QEvent::KeyPress) keys_.KeyDown(SewerHotKeys::KEY_CTRL);
    if (type == QEvent::KeyRelease) keys_.KeyUp(SewerHotKeys::KEY_CTRL);
    return false;
  }
  if (key->key() != Qt::Key_F11 && key->key() != Qt::Key_F12) return QObject::eventFilter(watched, event);
  if (type == QEvent::ShortcutOverride) {
    // No shortcut of any window takes the key: it comes here as a key press.
    event->accept();
    return true;
  }
  if (key->isAutoRepeat()) return true;
  const SewerHotKeys::Key which = key->key() == Qt::Key_F12 ? SewerHotKeys::KEY_F12 : SewerHotKeys::KEY_F11;
  if (type == QEvent::KeyPress) {
    keys_.KeyDown(which);
    return true;
  }
  const int step = keys_.KeyUp(which);
  if (step != 0) platform::SendMessage(theApp.m_pView, step > 0 ? UWM_NEXT_SEWER : UWM_PREV_SEWER);
  return true;
}
