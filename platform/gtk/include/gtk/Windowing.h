#pragma once

#include <memory>

#include "platform/Platform.h"

namespace gtk {

// Panels and their WebKitGTK views.
std::shared_ptr<platform::Windowing> makeWindowing();

}  // namespace gtk
