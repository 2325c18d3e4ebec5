#pragma once

#include <X11/Xlib.h>

#include <memory>

#include "platform/Workspace.h"

namespace x11 {

// A process of this machine as a running application. Activation goes through the window
// manager on `display`; a process that has ended stays terminated, even if its identifier
// is reused.
std::shared_ptr<platform::RunningApplication> runningApplication(std::shared_ptr<Display> display,
                                                                 platform::Pid pid);

}  // namespace x11
