#pragma once

#include <string>

#include "platform/Processes.h"

namespace posix {

// The desktop's own accessibility settings, for the desktops named in `currentDesktops` (as
// XDG_CURRENT_DESKTOP lists them) whose program is installed on `searchPath`; the first such
// desktop wins. No executable where none is.
platform::TaskDescription accessibilitySettings(const std::string& currentDesktops,
                                                const std::string& searchPath);

// The same for this session's desktop and search path.
platform::TaskDescription sessionAccessibilitySettings();

}  // namespace posix
