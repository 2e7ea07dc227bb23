#include "platform/gui/X11SitePlanLink.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

// Xlib last: its macros (None, Bool, Status ...) would clash with the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace platform {

// ---------------------------------------------------------------- requests waiting

void SitePlanOutstanding::Asked(std::uint32_t request, unsigned long window) {
  if (request == m_messages.getAngle) m_angleWindow = window;
  else if (request == m_messages.getPoint) m_pointWindow = window;
}

bool SitePlanOutstanding::Waiting(std::uint32_t request) const {
  if (request == m_messages.getAngle) return m_angleWindow != 0;
  if (request == m_messages.getPoint) return m_pointWindow != 0;
  return false;
}

bool SitePlanOutstanding::Answered(std::uint32_t answer, unsigned long from) {
  unsigned long* asked = answer == m_messages.angleReady   ? &m_angleWindow
                         : answer == m_messages.pointReady ? &m_pointWindow
                                                           : nullptr;
  if (!asked || *asked == 0 || from != *asked) return false;
  *asked = 0;
  return true;
}

// ---------------------------------------------------------------- errors of our connections

namespace {

// The connections of the links: their protocol errors (a window that went away between a look
// and a read) are ours to ignore; others go to the handler that was there before.
std::mutex g_errorMutex;
std::set<Display*> g_ourDisplays;
XErrorHandler g_previousHandler = nullptr;
bool g_handlerInstalled = false;

int OnXError(Display* display, XErrorEvent* event) {
  {
    std::lock_guard<std::mutex> lock(g_errorMutex);
    if (g_ourDisplays.count(display)) return 0;
  }
  return g_previousHandler ? g_previousHandler(display, event) : 0;
}

void AddDisplay(Display* display) {
  std::lock_guard<std::mutex> lock(g_errorMutex);
  g_ourDisplays.insert(display);
  if (!g_handlerInstalled) {
    g_previousHandler = XSetErrorHandler(OnXError);
    g_handlerInstalled = true;
  }
}

void RemoveDisplay(Display* display) {
  std::lock_guard<std::mutex> lock(g_errorMutex);
  g_ourDisplays.erase(display);
}

constexpr const char* kSitePlanClass = "darsen_8";
constexpr const char* kSitePlanTitle = "Darsen 8";
// The title is read up to this many characters.
constexpr std::size_t kTitleLimit = 775;

// The first `limit` characters of a UTF-8 text.
std::string FirstCharacters(const std::string& text, std::size_t limit) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (count++ == limit) return text.substr(0, i);
  }
  return text;
}

}  // namespace

// ---------------------------------------------------------------- the link

class SitePlanWindowProxy;

struct X11SitePlanLink::Impl {
  Display* display = nullptr;
  bool broken = false;
  ::Window receiver = 0;
  SitePlanMessages messages;
  SitePlanOutstanding outstanding{SitePlanMessages{}};
  Atom atoms[4] = {};
  Atom utf8 = 0, netWmName = 0, netClientList = 0;
  std::unique_ptr<SitePlanWindowProxy> proxy;
  std::function<void()> requestSent;

  bool Usable() const { return display && !broken; }
  Atom AtomOf(std::uint32_t message) const {
    const std::uint32_t numbers[4] = {messages.getAngle, messages.angleReady, messages.getPoint, messages.pointReady};
    for (int i = 0; i < 4; ++i)
      if (numbers[i] == message) return atoms[i];
    return 0;
  }
  std::uint32_t MessageOf(Atom atom) const {
    const std::uint32_t numbers[4] = {messages.getAngle, messages.angleReady, messages.getPoint, messages.pointReady};
    for (int i = 0; i < 4; ++i)
      if (atoms[i] == atom) return numbers[i];
    return 0;
  }

  // A property of 8-bit text (at most `bytes` bytes), or empty.
  std::string TextProperty(::Window w, Atom property, Atom type, long bytes) {
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(display, w, property, 0, (bytes + 3) / 4, False, type, &actualType, &format, &count, &after,
                           &data) == Success &&
        data && format == 8)
      text.assign(reinterpret_cast<const char*>(data), count);
    if (data) XFree(data);
    return text;
  }
  // The window's title: _NET_WM_NAME (UTF-8), else WM_NAME.
  std::string Title(::Window w) {
    const long bytes = static_cast<long>(kTitleLimit) * 4;
    std::string title = TextProperty(w, netWmName, utf8, bytes);
    if (title.empty()) title = TextProperty(w, XA_WM_NAME, AnyPropertyType, bytes);
    return FirstCharacters(title, kTitleLimit);
  }
  bool HasSitePlanClass(::Window w) {
    XClassHint hint{};
    if (!XGetClassHint(display, w, &hint)) return false;
    const bool match = (hint.res_name && std::strcmp(hint.res_name, kSitePlanClass) == 0) ||
                       (hint.res_class && std::strcmp(hint.res_class, kSitePlanClass) == 0);
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    return match;
  }
  std::vector<::Window> Children(::Window w) {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    std::vector<::Window> result;
    if (XQueryTree(display, w, &root, &parent, &children, &count) && children) result.assign(children, children + count);
    if (children) XFree(children);
    return result;
  }
  // The top-level windows: the window manager's client list, the children of the root, and the
  // children of those (the client windows inside a window manager's frames).
  std::vector<::Window> TopLevelWindows() {
    std::vector<::Window> windows;
    const ::Window root = DefaultRootWindow(display);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, root, netClientList, 0, 4096, False, XA_WINDOW, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 32) {
      const auto* ids = reinterpret_cast<const unsigned long*>(data);
      windows.assign(ids, ids + count);
    }
    if (data) XFree(data);
    for (::Window top : Children(root)) {
      windows.push_back(top);
      for (::Window inner : Children(top)) windows.push_back(inner);
    }
    return windows;
  }
  ::Window Find(bool titled) {
    for (::Window w : TopLevelWindows()) {
      if (w == receiver || !HasSitePlanClass(w)) continue;
      if (titled && Title(w).find(kSitePlanTitle) == std::string::npos) continue;
      return w;
    }
    return 0;
  }
  // The answer a request of `request`'s kind gets.
  std::uint32_t AnswerTo(std::uint32_t request) const {
    return request == messages.getAngle ? messages.angleReady : request == messages.getPoint ? messages.pointReady : 0;
  }
  // Before a request goes out: an answer of its kind that has already come cannot answer it (it
  // answers the request this one replaces, or nothing), so it is dropped; other events stay for
  // their turn. The round trip brings in what the server sent us before this request.
  void DropEarlierAnswers(std::uint32_t request) {
    XSync(display, False);
    std::vector<XEvent> kept;
    while (Usable() && XEventsQueued(display, QueuedAlready) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == ClientMessage && event.xclient.window == receiver &&
          MessageOf(event.xclient.message_type) == AnswerTo(request))
        continue;
      kept.push_back(event);
    }
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) XPutBackEvent(display, &*it);
  }
  void Send(::Window target, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    if (!Usable()) return;
    const Atom atom = AtomOf(message);
    if (!atom) return;
    DropEarlierAnswers(message);
    if (!Usable()) return;
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.display = display;
    event.xclient.window = target;
    event.xclient.message_type = atom;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(wParam);
    event.xclient.data.l[1] = static_cast<long>(lParam);
    event.xclient.data.l[2] = static_cast<long>(receiver);
    XSendEvent(display, target, False, NoEventMask, &event);
    XFlush(display);
    outstanding.Asked(message, target);
    if (requestSent) requestSent();
  }
};

// The site-plan window as the program's requesters see it: the two requests become events to it.
class SitePlanWindowProxy final : public Window {
 public:
  explicit SitePlanWindowProxy(X11SitePlanLink::Impl& link) : m_link(link) {}
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override {
    if (message == m_link.messages.getAngle || message == m_link.messages.getPoint)
      m_link.Send(target, message, wParam, lParam);
    return 0;
  }
  ::Window target = 0;

 private:
  X11SitePlanLink::Impl& m_link;
};

namespace {

// A broken connection (the X server gone) ends the link, not the program.
void OnConnectionBroken(Display*, void* link) { static_cast<X11SitePlanLink::Impl*>(link)->broken = true; }

}  // namespace

std::unique_ptr<X11SitePlanLink> X11SitePlanLink::Connect(const SitePlanMessages& messages) {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) return nullptr;
  Display* display = XOpenDisplay(name);
  if (!display) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->display = display;
  impl->messages = messages;
  impl->outstanding = SitePlanOutstanding(messages);
  AddDisplay(display);
  XSetIOErrorExitHandler(display, OnConnectionBroken, impl.get());
  const char* names[4] = {"UWM_SITEPLAN_GET_ANGLE", "UWM_SITEPLAN_ANGLE_READY", "UWM_SITEPLAN_GET_POINT",
                          "UWM_SITEPLAN_POINT_READY"};
  for (int i = 0; i < 4; ++i) impl->atoms[i] = XInternAtom(display, names[i], False);
  impl->utf8 = XInternAtom(display, "UTF8_STRING", False);
  impl->netWmName = XInternAtom(display, "_NET_WM_NAME", False);
  impl->netClientList = XInternAtom(display, "_NET_CLIENT_LIST", False);
  // The window that takes the answers: never shown; events sent to it with no mask come to us.
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  impl->receiver = XCreateWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, 0, InputOnly,
                                 CopyFromParent, CWOverrideRedirect, &attributes);
  XClassHint hint{};
  char instance[] = "zelvar", cls[] = "Zelvar";
  hint.res_name = instance;
  hint.res_class = cls;
  XSetClassHint(display, impl->receiver, &hint);
  XStoreName(display, impl->receiver, "Zelvar");
  XFlush(display);
  impl->proxy = std::make_unique<SitePlanWindowProxy>(*impl);
  return std::unique_ptr<X11SitePlanLink>(new X11SitePlanLink(std::move(impl)));
}

X11SitePlanLink::X11SitePlanLink(std::unique_ptr<Impl> impl) : m(std::move(impl)) {}

X11SitePlanLink::~X11SitePlanLink() {
  m->proxy.reset();
  if (!m->broken) {
    XDestroyWindow(m->display, m->receiver);
    XCloseDisplay(m->display);
  }
  // (a broken connection is left as it is: closing it would fail again)
  RemoveDisplay(m->display);
}

int X11SitePlanLink::ConnectionFd() const { return m->Usable() ? ConnectionNumber(m->display) : -1; }

unsigned long X11SitePlanLink::ReceiverWindow() const { return m->receiver; }

Window* X11SitePlanLink::FindSitePlanWindow(bool titled) {
  if (!m->Usable()) return nullptr;
  const ::Window w = m->Find(titled);
  if (!w || !m->Usable()) return nullptr;
  m->proxy->target = w;
  return m->proxy.get();
}

bool X11SitePlanLink::Waiting() const {
  return m->Usable() && (m->outstanding.Waiting(m->messages.getAngle) || m->outstanding.Waiting(m->messages.getPoint));
}

void X11SitePlanLink::SetRequestSent(std::function<void()> sent) { m->requestSent = std::move(sent); }

void X11SitePlanLink::ProcessEvents(const std::function<void(std::uint32_t)>& answer) {
  while (m->Usable() && XPending(m->display) > 0) {
    XEvent event;
    XNextEvent(m->display, &event);
    if (event.type != ClientMessage || event.xclient.window != m->receiver || event.xclient.format != 32) continue;
    const std::uint32_t message = m->MessageOf(event.xclient.message_type);
    if (message != m->messages.angleReady && message != m->messages.pointReady) continue;
    const auto from = static_cast<unsigned long>(event.xclient.data.l[2]);
    if (m->outstanding.Answered(message, from) && answer) answer(message);
  }
}

}  // namespace platform
