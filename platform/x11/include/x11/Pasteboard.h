#pragma once

#include <functional>
#include <memory>

#include "platform/Platform.h"

namespace x11 {

// What becomes of the contents the pasteboard still owns when it is dropped.
using OwnedAtEnd = std::function<void(const platform::PasteboardItemData& item)>;

// The CLIPBOARD selection; serves what it owns from the GLib main loop, and hands it to
// `atEnd`, where given, when dropped. Without a display it stays empty.
std::shared_ptr<platform::Pasteboard> makePasteboard(OwnedAtEnd atEnd = {});

}  // namespace x11
