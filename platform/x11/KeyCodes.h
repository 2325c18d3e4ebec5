#pragma once

#include <optional>

#include "platform/KeyboardEvents.h"

namespace x11 {

// The X key code (evdev) of the key at the position that the original keyboard's virtual key
// code names, or none for a position this table does not know.
std::optional<unsigned> xKeyCode(platform::KeyCode code);

}  // namespace x11
