#pragma once

#include <X11/Xlib.h>

namespace gtk {

// Returns once the active window's client has read every key event posted so far: through
// _NET_WM_PING where it answers it, otherwise after a pause that grows with the `presses`
// posted since the last wait.
void waitForTarget(Display* display, unsigned presses);

}  // namespace gtk
