#pragma once

#include "platform/Pasteboard.h"

// An X11 selection dies with its owner. What the process owns when it ends is handed to a
// small process of its own, started from the same program, that keeps owning the CLIPBOARD
// until another copy replaces it, as clipboard tools do. It works with or without a clipboard
// manager (SAVE_TARGETS needs one, and many sessions run none).
namespace x11 {

// The command line switch that makes the program the keeper.
inline constexpr const char* kKeepClipboardSwitch = "--keep-clipboard";

// Starts the keeper for `item`; it does not wait for it.
void keepAfterExit(const platform::PasteboardItemData& item);

// The keeper's run: reads the item from `fd`, owns the CLIPBOARD and serves it until another
// owner takes it or the display goes. The exit status.
int keepClipboard(int fd);

}  // namespace x11
