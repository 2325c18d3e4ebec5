#pragma once

#include <X11/Xlib.h>

#include <optional>

#include "platform/Types.h"

namespace x11 {

// The process of the X client that created `window`: from the server (X-Resource 1.2), which
// knows it for local clients, else from the window's _NET_WM_PID; none when neither tells.
std::optional<platform::Pid> clientPid(Display* display, Window window);

}  // namespace x11
