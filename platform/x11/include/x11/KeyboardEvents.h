#pragma once

#include <memory>

#include "platform/Platform.h"

namespace x11 {

// Types into the focused window through XTest; a terminal's copy keystroke copies its PRIMARY
// selection into the installed pasteboard instead of sending Control+C. Without a display it
// posts nothing.
std::shared_ptr<platform::KeyboardEvents> makeKeyboardEvents();

}  // namespace x11
