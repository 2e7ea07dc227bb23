/*
 * Finds a top-level window by its WM_CLASS and posts client messages to a window, both over one
 * Xlib connection opened on first use.
 */
#include "XTestClient.h"

#include <cstring>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace xtest {

namespace {

// Xlib's default handler ends the process on a protocol error, such as BadWindow for a window
// destroyed between the tree query and its class query.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// One connection for the whole run.
Display* Connection() {
  // Initialised once, so a failed open is kept as null and not tried again.
  static Display* display = [] {
    Display* d = XOpenDisplay(nullptr);
    return d;
  }();
  return display;
}

}  // namespace

unsigned long FindWindowOfClass(const char* cls) {
  Display* d = Connection();
  if (!d) return 0;
  XErrorHandler previous = XSetErrorHandler(IgnoreErrors);
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  unsigned long found = 0;
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count) && children) {
    for (unsigned int i = 0; i < count && !found; ++i) {
      XClassHint hint{};
      if (!XGetClassHint(d, children[i], &hint)) continue;
      if ((hint.res_name && std::strcmp(hint.res_name, cls) == 0) || (hint.res_class && std::strcmp(hint.res_class, cls) == 0))
        found = children[i];
      if (hint.res_name) XFree(hint.res_name);
      if (hint.res_class) XFree(hint.res_class);
    }
  }
  if (children) XFree(children);
  // The handler is process-wide; the queries above wait for their replies, so their errors have
  // arrived by now.
  XSetErrorHandler(previous);
  return found;
}

bool SendAnswer(unsigned long to, const char* atom, unsigned long from) {
  Display* d = Connection();
  if (!d) return false;
  XEvent event;
  std::memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.window = to;
  event.xclient.message_type = XInternAtom(d, atom, False);
  event.xclient.format = 32;
  event.xclient.data.l[2] = static_cast<long>(from);
  // With an empty event mask the server delivers to the client that created the window.
  XSendEvent(d, to, False, NoEventMask, &event);
  // Handled by the server before this returns: the program's next round trip brings it in.
  XSync(d, False);
  return true;
}

}  // namespace xtest
