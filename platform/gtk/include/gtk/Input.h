#pragma once

#include <memory>

#include "platform/Platform.h"

// The GTK desktop's input layers on X11: typing through XTest, the CLIPBOARD selection, the
// window manager's active window. Each opens its own connection to the display; without a
// display they do nothing and report nothing (no events, an empty pasteboard, no trust).
namespace gtk {

// Types into the focused window; a terminal's copy keystroke copies its PRIMARY selection
// into the installed pasteboard instead of sending Control+C.
std::shared_ptr<platform::KeyboardEvents> makeKeyboardEvents();
// The CLIPBOARD selection; serves what it owns from the GLib main loop.
std::shared_ptr<platform::Pasteboard> makePasteboard();
// The active window's application, followed from the GLib main loop.
std::shared_ptr<platform::Workspace> makeWorkspace();
// Trusted where XTest works on an X11 display.
std::shared_ptr<platform::Accessibility> makeAccessibility();

}  // namespace gtk
