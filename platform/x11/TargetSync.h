#pragma once

#include <X11/Xlib.h>

#include <optional>

#include "platform/Types.h"

namespace x11 {

// Waits a moment for a window of the process to become the active one and to hold the input
// focus (an activation is on its way); false when none does.
bool waitForFocus(Display* display, platform::Pid pid);

// Whether the client of the target window can confirm that it has read its key events.
bool confirmsReading(Display* display, std::optional<Window> target);

// What a wait for the target came to.
enum class Reading {
  confirmed,  // it has read every key event posted so far
  presumed,   // it cannot confirm: a pause has passed
  lost,       // it can confirm but has stopped reading, or its window is gone
};

// Returns once the client of the target window has read every key event posted so far:
// through _NET_WM_PING where it answers it, for as long as it keeps reading; otherwise after a
// pause that grows with the `presses` posted since the last wait.
Reading waitForTarget(Display* display, std::optional<Window> target, unsigned presses);

}  // namespace x11
