#pragma once

#include <memory>

#include "platform/Platform.h"

namespace x11 {

// Types into the focused window through XTest, from the main loop; a terminal's copy
// keystroke copies its PRIMARY selection into `pasteboard` instead of sending Control+C.
// What goes wrong is said in `log`. Without a display it posts nothing.
std::shared_ptr<platform::KeyboardEvents> makeKeyboardEvents(
    std::shared_ptr<platform::Pasteboard> pasteboard, std::shared_ptr<platform::SystemLog> log);

}  // namespace x11
