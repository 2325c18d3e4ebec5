#pragma once

#include <memory>

#include "platform/Platform.h"

namespace x11 {

// The CLIPBOARD selection; serves what it owns from the GLib main loop. Without a display it
// stays empty.
std::shared_ptr<platform::Pasteboard> makePasteboard();

}  // namespace x11
