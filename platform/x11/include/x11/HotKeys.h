#pragma once

#include <memory>

#include "platform/Platform.h"

namespace x11 {

// Key grabs on the root window, dispatched from GDK's event filter.
std::shared_ptr<platform::HotKeys> makeHotKeys();

}  // namespace x11
