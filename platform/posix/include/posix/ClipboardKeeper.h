#pragma once

#include <string>

#include "platform/Pasteboard.h"

// A clipboard dies with the client that holds it, on X11 as on Wayland. What the process holds
// when it ends is handed to a small process of its own, started from the same program, that
// keeps holding it until another copy replaces it, as clipboard tools do. It works with or
// without a clipboard manager, and many sessions run none.
namespace posix {

// The command line switch that makes the program a keeper; the keeper's desktop follows it.
inline constexpr const char* kKeepClipboardSwitch = "--keep-clipboard";

// Starts the keeper of `desktop` for `item` and hands the item to it; it does not wait for it
// to take the clipboard. Whether it started.
bool startClipboardKeeper(const std::string& desktop, const platform::PasteboardItemData& item);

// The item the keeper was handed, read from `fd` to its end.
platform::PasteboardItemData keptItem(int fd);

}  // namespace posix
