#pragma once

#include <chrono>

#include "Desktop.h"
#include "x11/KeyboardEvents.h"

namespace desktop {

// Turns the main loop until the layer has typed or handed back all that was posted to it and
// the user's keyboard state is back. An idle loop is no sign of that: while the layer waits
// for a target's answer, it holds only a timer and the X connection. False after a deadline
// past the layer's own patience with a target that stops reading.
inline bool waitForTypingEnd(const x11::KeyboardEvents& keyboard) {
  return waitUntil([&] { return !keyboard.typing(); }, std::chrono::seconds(60));
}

}  // namespace desktop
