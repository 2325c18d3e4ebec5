#pragma once

#include <memory>

#include "platform/Platform.h"

namespace x11 {

// Trusted where XTest works on an X11 display.
std::shared_ptr<platform::Accessibility> makeAccessibility();

}  // namespace x11
