#pragma once

#include <optional>
#include <string>

// GTK's own side of the clipboard on the Wayland display.
namespace wayland {

// Whether GTK in this process holds the clipboard, once it has heard from the compositor all
// that is on its way.
bool toolkitOwnsClipboard();

// One type of what GTK's clipboard holds; none where it has no such type. GTK answers for its
// own contents at once; for another client's it turns the main loop while it waits.
std::optional<std::string> toolkitContents(const std::string& type);

}  // namespace wayland
