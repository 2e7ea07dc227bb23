// The site-plan program's link on an X11 display. Its main window is a top-level window whose
// WM_CLASS names "darsen_8" (and, for a running program, whose title holds "Darsen 8"). Requests
// and answers are ClientMessage events (format 32) whose type is the atom named after the
// message ("UWM_SITEPLAN_GET_ANGLE" ...): data l[0] is wParam, l[1] lParam, and l[2] the
// sender's window. A request goes to the site-plan window and names in l[2] the window of ours
// that takes the answers, a small unmapped top-level window of class "zelvar"; an answer names
// the site-plan window in l[2].
//
// X11 does not tell who sent an event: an answer is taken only while a request of its kind waits
// and only when it names the window that request went to; it then ends that request. The answer's
// value lies in a shared-memory block (platform/SharedBlock.h), read by whoever takes the answer.
//
// The link keeps a connection of its own, apart from whatever Qt draws on, so it works with any
// Qt platform as long as an X display is reachable ($DISPLAY).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Window.h"

namespace platform {

// The four messages: their numbers in this program; each names its atom.
struct SitePlanMessages {
  std::uint32_t getAngle = 0, angleReady = 0, getPoint = 0, pointReady = 0;
};

// Which requests wait for their answer, and the window each went to.
class SitePlanOutstanding {
 public:
  explicit SitePlanOutstanding(const SitePlanMessages& messages) : m_messages(messages) {}
  // A request sent to `window`; a second of the same kind replaces the first.
  void Asked(std::uint32_t request, unsigned long window);
  // True when `answer` answers a waiting request of its kind and comes from (names) that
  // request's window; that request is then over.
  bool Answered(std::uint32_t answer, unsigned long from);
  bool Waiting(std::uint32_t request) const;

 private:
  SitePlanMessages m_messages;
  unsigned long m_angleWindow = 0, m_pointWindow = 0;
};

class X11SitePlanLink {
 public:
  // A link on the display of $DISPLAY; null when there is none or it cannot be opened.
  static std::unique_ptr<X11SitePlanLink> Connect(const SitePlanMessages& messages);
  ~X11SitePlanLink();
  X11SitePlanLink(const X11SitePlanLink&) = delete;
  X11SitePlanLink& operator=(const X11SitePlanLink&) = delete;

  // The connection's file descriptor (readable when events come), -1 once the connection broke.
  int ConnectionFd() const;
  // The site-plan window as a Window that sends it the two requests, or null. `titled`: its title
  // must hold "Darsen 8" (a program that has just been started is looked for by class alone).
  // The Window returned stays valid until the next look.
  Window* FindSitePlanWindow(bool titled);
  // A request waits for its answer.
  bool Waiting() const;
  // Called after each request sent. Xlib may take an answer off the connection while it waits
  // for something else, so a watch of the connection's descriptor alone can miss it: whoever
  // runs the event loop also looks by itself while a request waits.
  void SetRequestSent(std::function<void()> sent);
  // Handles every event that has arrived; each accepted answer goes to `answer` (its message).
  void ProcessEvents(const std::function<void(std::uint32_t message)>& answer);
  // The window that takes the answers.
  unsigned long ReceiverWindow() const;

  struct Impl;

 private:
  explicit X11SitePlanLink(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> m;
};

}  // namespace platform
