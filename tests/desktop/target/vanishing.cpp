// A window that takes the keyboard focus, says it answers _NET_WM_PING, and destroys itself
// on the first ping instead of answering; the process lives on until SIGTERM.
// Usage: input_vanishing
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  const Window window =
      XCreateSimpleWindow(display, XDefaultRootWindow(display), 0, 0, 320, 200, 0, 0, 0xffffff);
  Atom ping = XInternAtom(display, "_NET_WM_PING", False);
  const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
  XSetWMProtocols(display, window, &ping, 1);
  const long pid = getpid();
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
  XWMHints hints{};
  hints.flags = InputHint;
  hints.input = True;
  XSetWMHints(display, window, &hints);
  XStoreName(display, window, "input-vanishing");
  XMapWindow(display, window);
  for (bool pinged = false;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (!pinged && event.type == ClientMessage && event.xclient.message_type == protocols &&
        static_cast<Atom>(event.xclient.data.l[0]) == ping) {
      XDestroyWindow(display, window);
      XFlush(display);
      pinged = true;
    }
  }
}
