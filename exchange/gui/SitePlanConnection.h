// The site-plan program reached from the running program: installs the application's hooks
// (find its window, start it, read its blocks) on the X11 link (platform/gui/X11SitePlanLink.h)
// and hands each answer that comes to the main window, as the site-plan program's message. Made
// by the program's start and gone with its exit. Without an X display nothing can be found and
// nothing is started: a request says that the site-plan program did not start.
#pragma once

#include <QObject>
#include <memory>

#include "platform/gui/X11SitePlanLink.h"

class QSocketNotifier;
class QTimer;

class SitePlanConnection final : public QObject {
  Q_OBJECT
 public:
  SitePlanConnection();
  ~SitePlanConnection() override;

  // The link, or null without a display.
  platform::X11SitePlanLink* Link() const { return m_link.get(); }
  // Handles what has come from the display (the event loop does it by itself).
  void ProcessEvents();

 private:
  std::unique_ptr<platform::X11SitePlanLink> m_link;
  QSocketNotifier* m_notifier = nullptr;
  // Looks for answers while a request waits (Xlib may have read one off the connection already).
  QTimer* m_waiting = nullptr;
};
