// Waiting for the target to catch up before a key code changes its meaning.
#include "TargetSync.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "XDisplay.h"
#include "x11/XProperties.h"

namespace x11 {
namespace {

using Clock = std::chrono::steady_clock;
// A slow target may have much to read before it answers; one that never does holds the
// typing up no longer than this.
constexpr auto kPingDeadline = std::chrono::seconds(15);
// Clients without _NET_WM_PING (xterm) get this long to read what was posted; xterm was
// seen to need more than half a second after 400 characters.
// How long an activation may take to reach the window manager and come back.
constexpr auto kFocusDeadline = std::chrono::milliseconds(750);
constexpr auto kPause = std::chrono::milliseconds(50);
constexpr auto kPausePerPress = std::chrono::microseconds(2500);
constexpr auto kLongestPause = std::chrono::milliseconds(1500);

bool isReply(const XEvent& event, Atom protocols, Atom ping, long serial) {
  return event.type == ClientMessage && event.xclient.message_type == protocols &&
         static_cast<Atom>(event.xclient.data.l[0]) == ping && event.xclient.data.l[1] == serial;
}

// The client answers a ping in the order of its events: once it has, it has translated
// every key event that reached it before the ping.
bool ping(Display* display, Window window) {
  static long serial = 0;
  const Window root = XDefaultRootWindow(display);
  const Atom protocols = x11::atom(display, "WM_PROTOCOLS");
  const Atom pingAtom = x11::atom(display, "_NET_WM_PING");
  XEvent message{};
  message.xclient.type = ClientMessage;
  message.xclient.window = window;
  message.xclient.message_type = protocols;
  message.xclient.format = 32;
  message.xclient.data.l[0] = static_cast<long>(pingAtom);
  message.xclient.data.l[1] = ++serial;
  message.xclient.data.l[2] = static_cast<long>(window);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSendEvent(display, window, False, NoEventMask, &message);
  XFlush(display);
  bool answered = false;
  const auto deadline = Clock::now() + kPingDeadline;
  while (!answered && Clock::now() < deadline) {
    while (!answered && XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      answered = isReply(event, protocols, pingAtom, serial);
    }
    if (answered) break;
    pollfd watch{ConnectionNumber(display), POLLIN, 0};
    poll(&watch, 1, 20);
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

bool targetConfirmsReading(Display* display) {
  auto window = x11::activeWindow(display);
  return window && x11::supportsProtocol(display, *window, "_NET_WM_PING");
}

bool waitForTarget(Display* display, unsigned presses) {
  XSync(display, False);
  auto window = x11::activeWindow(display);
  // The second ping leaves the server time to deliver key events it still had queued.
  if (targetConfirmsReading(display) && ping(display, *window) && ping(display, *window))
    return true;
  std::this_thread::sleep_for(
      std::min<std::chrono::microseconds>(kPause + presses * kPausePerPress, kLongestPause));
  return false;
}

}  // namespace x11
