#pragma once

#include <X11/Xlib.h>

namespace gtk {

// Returns once the active window's client has read every key event posted so far (through
// _NET_WM_PING where it answers it, after a short pause otherwise), within a deadline.
void waitForTarget(Display* display);

}  // namespace gtk
