#pragma once

#include "platform/Accessibility.h"

namespace macos {

// The Accessibility list of the Privacy & Security pane, as a system-settings link.
platform::PermissionSettings accessibilitySettings();

}  // namespace macos
