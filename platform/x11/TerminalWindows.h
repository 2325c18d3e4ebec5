#pragma once

#include <X11/Xlib.h>

#include "platform/Types.h"

namespace x11 {

// Whether the process's window belongs to a terminal emulator, by its WM_CLASS.
bool isTerminalProcess(Display* display, platform::Pid pid);

}  // namespace x11
