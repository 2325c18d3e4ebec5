#pragma once

#include <functional>
#include <memory>

#include "platform/Pasteboard.h"

// The clipboard of a Wayland session.
namespace wayland {

// What becomes of our own contents when the pasteboard is dropped: whether a keeper was started
// that takes them over.
using OwnedAtEnd = std::function<bool(const platform::PasteboardItemData& item)>;

// Through the data-control protocol (wlroots), on a connection of its own: read and written
// without a window, so without the keyboard focus. Null where the compositor does not offer it.
// Dropped while the clipboard holds our contents, it hands them to `atEnd`, where given, and
// waits a little while for the keeper started there to replace them.
std::shared_ptr<platform::Pasteboard> makeDataControlPasteboard(OwnedAtEnd atEnd = {});

// GTK's clipboard on the Wayland display, for compositors without data control. A compositor
// takes a new selection only with the serial of an input event one of our windows received:
// writes reach other applications once the palette has had the keyboard or a click, as it has
// after being shown or used, and others' contents can be read only while it has the keyboard.
// A keeper would have no input event to name: what it holds ends with the process.
std::shared_ptr<platform::Pasteboard> makeToolkitPasteboard();

}  // namespace wayland
