#pragma once

#include "platform/Pasteboard.h"

// The keeper of a Wayland session (posix/ClipboardKeeper.h): a selection is served by the
// client that set it, and ends with it.
namespace wayland {

// The keeper's name after the keeper switch.
inline constexpr const char* kClipboardKeeper = "wayland";

// The keeper's run: puts `item` on the clipboard through data control and serves it until
// another client's copy replaces it or the compositor goes. The exit status; 1 where the
// compositor offers no data control.
int keepClipboard(const platform::PasteboardItemData& item);

}  // namespace wayland
