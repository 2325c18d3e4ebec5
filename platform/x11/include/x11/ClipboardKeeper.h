#pragma once

#include "platform/Pasteboard.h"

// The keeper of an X11 session (posix/ClipboardKeeper.h): an X11 selection dies with its owner.
namespace x11 {

// The keeper's name after the keeper switch.
inline constexpr const char* kClipboardKeeper = "x11";

// The keeper's run: owns the CLIPBOARD with `item` and serves it until another owner takes it
// or the display goes. The exit status.
int keepClipboard(const platform::PasteboardItemData& item);

}  // namespace x11
