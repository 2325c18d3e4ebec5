#pragma once

#include <memory>

#include "platform/Pasteboard.h"

namespace wayland {

// The clipboard of a Wayland session, on a connection of its own: the data-control protocol
// where the compositor offers it (wlroots), read and written without the keyboard focus.
// Null elsewhere.
std::shared_ptr<platform::Pasteboard> makePasteboard();

}  // namespace wayland
