// A stand-in of the site-plan program for the tests: a top-level X11 window of class "darsen_8"
// titled "Darsen 8 ..." that answers each request for an angle or a point with the value given on
// its command line, through the shared blocks it creates, and an answer event to the window named
// in the request. Its options shape the blocks as a faulty or hostile program might (their mode,
// size and owner, no terminating zero), keep it from showing a window at all, or from answering
// (the blocks are filled from the start: a test may send the answer itself).
//
//   siteplan_standin [--angle TEXT] [--point TEXT] [--prefix P] [--log FILE] [--pid-file FILE]
//                    [--mode OCTAL] [--size N] [--owner UID] [--no-nul] [--no-window]
//                    [--silent] [--title TEXT] [--class NAME]
//
// The log gets "start", then a line per request: its atom's name, l[0] and l[1].
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

std::string g_angleBlock, g_pointBlock;

void OnTerminate(int) {
  ::shm_unlink(g_angleBlock.c_str());
  ::shm_unlink(g_pointBlock.c_str());
  ::_exit(0);
}

struct Options {
  std::string angle = "0", point = "0;0;0;", prefix, log, pidFile, title = "Darsen 8 - situace", cls = "darsen_8";
  mode_t mode = 0600;
  long size = 256;
  long owner = -1;
  bool noNul = false, noWindow = false, silent = false;
};

void Log(const Options& o, const std::string& line) {
  if (o.log.empty()) return;
  if (FILE* f = std::fopen(o.log.c_str(), "a")) {
    std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
  }
}

int MakeBlock(const std::string& name, const Options& o) {
  ::shm_unlink(name.c_str());
  const int fd = ::shm_open(name.c_str(), O_CREAT | O_EXCL | O_RDWR, 0600);
  if (fd < 0) return -1;
  if (::ftruncate(fd, o.size) != 0) return -1;
  ::fchmod(fd, o.mode);
  if (o.owner >= 0 && ::fchown(fd, static_cast<uid_t>(o.owner), static_cast<gid_t>(-1)) != 0) return -1;
  return fd;
}

// The value, then a zero byte (or, with --no-nul, 'x' up to the end).
void Fill(int fd, const std::string& value, const Options& o) {
  std::string bytes = value;
  if (o.noNul) bytes.resize(static_cast<std::size_t>(o.size), 'x');
  else bytes.push_back('\0');
  if (static_cast<long>(bytes.size()) > o.size) bytes.resize(static_cast<std::size_t>(o.size));
  ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), 0);
  (void)written;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const char* next = i + 1 < argc ? argv[i + 1] : "";
    if (a == "--no-nul") o.noNul = true;
    else if (a == "--no-window") o.noWindow = true;
    else if (a == "--silent") o.silent = true;
    else if (a == "--angle") ++i, o.angle = next;
    else if (a == "--point") ++i, o.point = next;
    else if (a == "--prefix") ++i, o.prefix = next;
    else if (a == "--log") ++i, o.log = next;
    else if (a == "--pid-file") ++i, o.pidFile = next;
    else if (a == "--title") ++i, o.title = next;
    else if (a == "--class") ++i, o.cls = next;
    else if (a == "--mode") ++i, o.mode = static_cast<mode_t>(std::strtol(next, nullptr, 8));
    else if (a == "--size") ++i, o.size = std::strtol(next, nullptr, 10);
    else if (a == "--owner") ++i, o.owner = std::strtol(next, nullptr, 10);
    else {
      std::fprintf(stderr, "siteplan_standin: unknown option %s\n", a.c_str());
      return 2;
    }
  }
  if (!o.pidFile.empty())
    if (FILE* f = std::fopen(o.pidFile.c_str(), "w")) {
      std::fprintf(f, "%d\n", static_cast<int>(::getpid()));
      std::fclose(f);
    }
  g_angleBlock = "/" + o.prefix + "PrenosUhlu";
  g_pointBlock = "/" + o.prefix + "PrenosBodu";
  ::signal(SIGTERM, OnTerminate);
  ::signal(SIGINT, OnTerminate);
  const int angleFd = MakeBlock(g_angleBlock, o), pointFd = MakeBlock(g_pointBlock, o);
  if (angleFd < 0 || pointFd < 0) {
    std::perror("siteplan_standin: block");
    return 1;
  }
  Fill(angleFd, o.angle, o);
  Fill(pointFd, o.point, o);
  Log(o, "start");
  if (o.noWindow)
    for (;;) ::pause();

  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "siteplan_standin: no display\n");
    OnTerminate(0);
  }
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 320, 200, 0, 0, 0xFFFFFF);
  XClassHint hint{};
  std::string instance = o.cls, cls = o.cls;
  hint.res_name = instance.data();
  hint.res_class = cls.data();
  XSetClassHint(display, window, &hint);
  XStoreName(display, window, o.title.c_str());
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), XInternAtom(display, "UTF8_STRING", False),
                  8, PropModeReplace, reinterpret_cast<const unsigned char*>(o.title.data()),
                  static_cast<int>(o.title.size()));
  XMapWindow(display, window);
  XFlush(display);

  const Atom getAngle = XInternAtom(display, "UWM_SITEPLAN_GET_ANGLE", False);
  const Atom angleReady = XInternAtom(display, "UWM_SITEPLAN_ANGLE_READY", False);
  const Atom getPoint = XInternAtom(display, "UWM_SITEPLAN_GET_POINT", False);
  const Atom pointReady = XInternAtom(display, "UWM_SITEPLAN_POINT_READY", False);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != ClientMessage || event.xclient.format != 32) continue;
    const Atom type = event.xclient.message_type;
    if (type != getAngle && type != getPoint) continue;
    char line[128];
    std::snprintf(line, sizeof line, "%s %ld %ld", type == getAngle ? "UWM_SITEPLAN_GET_ANGLE" : "UWM_SITEPLAN_GET_POINT",
                  event.xclient.data.l[0], event.xclient.data.l[1]);
    Log(o, line);
    Fill(type == getAngle ? angleFd : pointFd, type == getAngle ? o.angle : o.point, o);
    if (o.silent) continue;
    XEvent answer;
    std::memset(&answer, 0, sizeof answer);
    answer.xclient.type = ClientMessage;
    answer.xclient.window = static_cast<Window>(event.xclient.data.l[2]);
    answer.xclient.message_type = type == getAngle ? angleReady : pointReady;
    answer.xclient.format = 32;
    answer.xclient.data.l[2] = static_cast<long>(window);
    XSendEvent(display, answer.xclient.window, False, NoEventMask, &answer);
    XFlush(display);
  }
}
