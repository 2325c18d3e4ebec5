#pragma once

#include <memory>

#include "platform/Pasteboard.h"

// The clipboard of a Wayland session.
namespace wayland {

// Through the data-control protocol (wlroots), on a connection of its own: read and written
// without a window, so without the keyboard focus. Null where the compositor does not offer it.
std::shared_ptr<platform::Pasteboard> makeDataControlPasteboard();

// GTK's clipboard on the Wayland display, for compositors without data control. A compositor
// takes a new selection only with the serial of an input event one of our windows received:
// writes reach other applications once the palette has had the keyboard or a click, as it has
// after being shown or used, and others' contents can be read only while it has the keyboard.
std::shared_ptr<platform::Pasteboard> makeToolkitPasteboard();

}  // namespace wayland
