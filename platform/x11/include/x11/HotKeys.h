#pragma once

#include <memory>

#include "platform/Platform.h"

namespace x11 {

// Key grabs on the root window, each on a private connection read by the GLib main loop.
std::shared_ptr<platform::HotKeys> makeHotKeys();

}  // namespace x11
