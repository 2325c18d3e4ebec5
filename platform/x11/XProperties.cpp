// Window properties, read on a connection whose errors are counted (a window may vanish).
#include "x11/XProperties.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cctype>

#include "XDisplay.h"

namespace x11 {

// Reads from offset 0 and at most 1024 items, so a longer list comes back as its first 1024. A
// failed request, a missing property and one of another type or format all give an empty vector,
// which callers take as "not set".
std::vector<unsigned long> property32(Display* display, Window window, const char* name,
                                      Atom type) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> items;
  if (XGetWindowProperty(display, window, atom(display, name), 0, 1024, False, type, &actualType,
                         &format, &count, &remaining, &data) != Success)
    return items;
  // Xlib hands 32-bit items over as longs.
  if (data && format == 32 && actualType == type) {
    // The stride is a long even where that is 8 bytes: three items then fill 24 bytes, not 12.
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    items.assign(values, values + count);
  }
  // Stands outside the check above because Xlib can allocate a buffer even when the property has
  // no items.
  if (data) XFree(data);
  return items;
}

std::optional<Window> activeWindow(Display* display) {
  auto items = property32(display, XDefaultRootWindow(display), "_NET_ACTIVE_WINDOW", XA_WINDOW);
  // A window manager may write None while nothing is active, so that counts the same as a missing
  // property.
  if (items.empty() || items[0] == None) return std::nullopt;
  return items[0];
}

std::vector<Window> clientList(Display* display) {
  auto items = property32(display, XDefaultRootWindow(display), "_NET_CLIENT_LIST", XA_WINDOW);
  return {items.begin(), items.end()};
}

std::optional<platform::Pid> windowPid(Display* display, Window window) {
  auto items = property32(display, window, "_NET_WM_PID", XA_CARDINAL);
  if (items.empty() || items[0] == 0) return std::nullopt;
  return static_cast<platform::Pid>(items[0]);
}

std::optional<Window> windowOfPid(Display* display, platform::Pid pid) {
  // The active window is put in front and stays in the list too: clients A, B, C with C active are
  // tried as C, A, B, C. The repeat costs one more read at most. A window without a pid gives
  // nullopt, which equals no pid.
  std::vector<Window> candidates = clientList(display);
  if (auto active = activeWindow(display)) candidates.insert(candidates.begin(), *active);
  for (Window window : candidates)
    if (windowPid(display, window) == pid) return window;
  return std::nullopt;
}

void requestActivation(Display* display, Window window) {
  XEvent message{};
  message.xclient.type = ClientMessage;
  message.xclient.window = window;
  message.xclient.message_type = atom(display, "_NET_ACTIVE_WINDOW");
  message.xclient.format = 32;
  message.xclient.data.l[0] = 2;
  message.xclient.data.l[1] = CurrentTime;
  // Goes to the root window, where the window manager listens through these masks; the window to
  // activate travels inside the message.
  XSendEvent(display, XDefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &message);
  // No reply is awaited, so without the flush the request could stay in Xlib's output buffer.
  XFlush(display);
}

std::vector<std::string> windowClass(Display* display, Window window) {
  XClassHint hint{};
  std::vector<std::string> names;
  if (!XGetClassHint(display, window, &hint)) return names;
  // The instance name comes first, then the class name. Xlib allocated both, so each is freed once
  // its copy is made.
  for (char* name : {hint.res_name, hint.res_class}) {
    if (!name) continue;
    std::string lower(name);
    // Going through unsigned char matters: tolower is undefined for the negative values a plain
    // char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    names.push_back(lower);
    XFree(name);
  }
  return names;
}

bool supportsProtocol(Display* display, Window window, const char* protocol) {
  auto protocols = property32(display, window, "WM_PROTOCOLS", XA_ATOM);
  return std::find(protocols.begin(), protocols.end(), atom(display, protocol)) != protocols.end();
}

}  // namespace x11
