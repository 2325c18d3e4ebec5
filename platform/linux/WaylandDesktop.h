#pragma once

#include <memory>

#include "platform/Platform.h"

// The services of a GTK session on Wayland: the X11 desktop's, with the Wayland layers for the
// keyboard, the active window and the trust, which fall back to the X11 ones (on Xwayland)
// where the compositor lacks the protocols, and a hot key pressed by "--toggle" launches.
// GDK must be initialised first.
platform::Services waylandDesktopServices(std::shared_ptr<platform::ProcessInfo> processInfo);
