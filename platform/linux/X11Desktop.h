#pragma once

#include <memory>

#include "platform/Platform.h"

// The services of a GTK session on an X11 display: GTK and WebKitGTK for windows and the
// loop, Xlib for the keyboard, the clipboard and the window manager, posix for the rest.
platform::Services x11DesktopServices(std::shared_ptr<platform::ProcessInfo> processInfo);
