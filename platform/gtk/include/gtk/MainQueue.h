#pragma once

#include <memory>

#include "platform/Platform.h"

namespace gtk {

// Work for the GLib main loop's thread.
std::shared_ptr<platform::MainQueue> makeMainQueue();

}  // namespace gtk
