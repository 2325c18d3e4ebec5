#pragma once

#include <cstdint>
#include <optional>

// The window manager's active window on GTK's display, and asking it to activate a window
// again as a pager would: how a panel hands the keyboard back to where it came from.
namespace x11 {

std::optional<std::uint64_t> activeWindowOfDisplay();
// A window closed meanwhile is no error.
void reactivateWindow(std::uint64_t window);

}  // namespace x11
