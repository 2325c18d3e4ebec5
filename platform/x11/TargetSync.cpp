// Waiting for the target to catch up before a key code changes its meaning.
#include "TargetSync.h"

#include <X11/Xatom.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "XDisplay.h"
#include "x11/XProperties.h"

namespace x11 {
namespace {

using Clock = std::chrono::steady_clock;
// A target that answers pings but shows no sign of reading its keys for this long has stopped
// (hung, or stopped by a debugger); a slow one that keeps reading is waited for.
constexpr auto kSilenceDeadline = std::chrono::seconds(30);
// How long an activation may take to reach the window manager and come back.
constexpr auto kFocusDeadline = std::chrono::milliseconds(750);
// Clients without _NET_WM_PING (xterm) get this long to read what was posted; xterm was
// seen to need more than half a second after 400 characters.
constexpr auto kPause = std::chrono::milliseconds(50);
constexpr auto kPausePerPress = std::chrono::microseconds(2500);
constexpr auto kLongestPause = std::chrono::milliseconds(1500);

bool isReply(const XEvent& event, Atom protocols, Atom ping, long serial) {
  return event.type == ClientMessage && event.xclient.message_type == protocols &&
         static_cast<Atom>(event.xclient.data.l[0]) == ping && event.xclient.data.l[1] == serial;
}

// Events of the target window while a ping is out: its end, and the _NET_WM_USER_TIME its
// client updates (on the window or on one of its own for it) as it reads each key press.
class TargetWatch {
 public:
  TargetWatch(Display* display, Window window) : display_(display), window_(window) {
    auto timeWindow = x11::property32(display, window, "_NET_WM_USER_TIME_WINDOW", XA_WINDOW);
    if (!timeWindow.empty()) timeWindow_ = timeWindow[0];
    ErrorTrap trap(display);
    XSelectInput(display, window, StructureNotifyMask | PropertyChangeMask);
    exists_ = !trap.failed();
    if (timeWindow_ != None) XSelectInput(display, timeWindow_, PropertyChangeMask);
  }
  ~TargetWatch() {
    XSelectInput(display_, window_, NoEventMask);
    if (timeWindow_ != None) XSelectInput(display_, timeWindow_, NoEventMask);
  }
  TargetWatch(const TargetWatch&) = delete;
  TargetWatch& operator=(const TargetWatch&) = delete;

  bool exists() const { return exists_; }
  // Takes note of an event; true when it shows the client reading its keys.
  bool showsReading(const XEvent& event) {
    if (event.type == DestroyNotify && event.xdestroywindow.window == window_) exists_ = false;
    return event.type == PropertyNotify && event.xproperty.atom == userTime_ &&
           (event.xproperty.window == window_ || event.xproperty.window == timeWindow_);
  }

 private:
  Display* display_;
  Window window_;
  Window timeWindow_ = None;
  Atom userTime_ = x11::atom(display_, "_NET_WM_USER_TIME");
  bool exists_ = false;
};

// The client answers a ping in the order of its events: once it has, it has translated
// every key event that reached it before the ping. A late answer is not a lost one.
bool ping(Display* display, Window window) {
  static long serial = 0;
  const Window root = XDefaultRootWindow(display);
  const Atom protocols = x11::atom(display, "WM_PROTOCOLS");
  const Atom pingAtom = x11::atom(display, "_NET_WM_PING");
  // The answer goes to the root window, to those that select its substructure.
  XSelectInput(display, root, SubstructureNotifyMask);
  TargetWatch watch(display, window);
  XEvent message{};
  message.xclient.type = ClientMessage;
  message.xclient.window = window;
  message.xclient.message_type = protocols;
  message.xclient.format = 32;
  message.xclient.data.l[0] = static_cast<long>(pingAtom);
  message.xclient.data.l[1] = ++serial;
  message.xclient.data.l[2] = static_cast<long>(window);
  if (watch.exists()) XSendEvent(display, window, False, NoEventMask, &message);
  XFlush(display);
  bool answered = false;
  auto deadline = Clock::now() + kSilenceDeadline;
  while (!answered && watch.exists() && Clock::now() < deadline) {
    while (!answered && watch.exists() && XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (watch.showsReading(event)) deadline = Clock::now() + kSilenceDeadline;
      answered = isReply(event, protocols, pingAtom, serial);
    }
    if (answered || !watch.exists()) break;
    pollfd readable{ConnectionNumber(display), POLLIN, 0};
    poll(&readable, 1, 20);
  }
  XSelectInput(display, root, NoEventMask);
  XSync(display, True);
  return answered;
}

// Key events go to the input focus. The active window may name the target before the focus
// is there: a window manager announces an activation it has only asked for, or the property
// still holds the id of a closed window that a new client's window now reuses.
bool holdsInputFocus(Display* display, Window window) {
  Window focus = None;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  const Window root = XDefaultRootWindow(display);
  while (focus != None && focus != PointerRoot && focus != root) {
    if (focus == window) return true;
    Window parent = None, rootOfTree = None, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, focus, &rootOfTree, &parent, &children, &count)) return false;
    if (children) XFree(children);
    focus = parent;
  }
  return false;
}

}  // namespace

bool waitForFocus(Display* display, platform::Pid pid) {
  const auto deadline = Clock::now() + kFocusDeadline;
  for (;;) {
    auto window = x11::activeWindow(display);
    if (window && x11::windowPid(display, *window) == pid && holdsInputFocus(display, *window))
      return true;
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool confirmsReading(Display* display, std::optional<Window> target) {
  return target && x11::supportsProtocol(display, *target, "_NET_WM_PING");
}

Reading waitForTarget(Display* display, std::optional<Window> target, unsigned presses) {
  XSync(display, False);
  if (confirmsReading(display, target)) {
    // The second ping leaves the server time to deliver key events it still had queued.
    for (int round = 0; round < 2; ++round)
      if (!ping(display, *target)) return Reading::lost;
    return Reading::confirmed;
  }
  std::this_thread::sleep_for(
      std::min<std::chrono::microseconds>(kPause + presses * kPausePerPress, kLongestPause));
  return Reading::presumed;
}

}  // namespace x11
