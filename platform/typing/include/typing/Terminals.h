#pragma once

#include <string_view>
#include <vector>

// What the desktop layers know of terminal emulators: in a terminal, Control+C interrupts the
// program running in it rather than copying, and its selection cannot be replaced by typing.
namespace typing {

// Whether a window whose identities (X11 WM_CLASS instance and class, or a Wayland app id)
// are these belongs to a terminal emulator.
bool isTerminal(const std::vector<std::string_view>& identities);

}  // namespace typing
