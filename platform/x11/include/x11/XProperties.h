#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/Types.h"

// Reading the window properties of the desktop (ICCCM and EWMH).
namespace x11 {

// The 32-bit items of a property of the given type; empty when it is missing.
std::vector<unsigned long> property32(Display* display, Window window, const char* name, Atom type);

// The window the window manager calls active, or none.
std::optional<Window> activeWindow(Display* display);
// The top-level windows the window manager manages.
std::vector<Window> clientList(Display* display);
// The process that owns a window, from its _NET_WM_PID.
std::optional<platform::Pid> windowPid(Display* display, Window window);
// A managed window of the process, the active one first.
std::optional<Window> windowOfPid(Display* display, platform::Pid pid);
// The instance and class names of WM_CLASS, lower-cased.
std::vector<std::string> windowClass(Display* display, Window window);
// Asks the window manager, as a pager would (source 2), to activate the window.
void requestActivation(Display* display, Window window);
// Whether the window answers the protocol named in its WM_PROTOCOLS.
bool supportsProtocol(Display* display, Window window, const char* protocol);

}  // namespace x11
