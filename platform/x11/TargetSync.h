#pragma once

#include <X11/Xlib.h>

#include "platform/Types.h"

namespace x11 {

// Waits a moment for a window of the process to become the active one and to hold the input
// focus (an activation is on its way); false when none does.
bool waitForFocus(Display* display, platform::Pid pid);

// Whether the active window's client can confirm that it has read its key events.
bool targetConfirmsReading(Display* display);

// Returns once the active window's client has read every key event posted so far: through
// _NET_WM_PING where it answers it, otherwise after a pause that grows with the `presses`
// posted since the last wait. True when the client confirmed it.
bool waitForTarget(Display* display, unsigned presses);

}  // namespace x11
