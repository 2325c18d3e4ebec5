#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/Platform.h"

namespace gtk {

// Where the keyboard was when a panel took it, and giving it back there. The desktop below
// GTK supplies both; a window is named by the desktop's own id.
struct KeyboardReturn {
  std::function<std::optional<std::uint64_t>()> holder;
  std::function<void(std::uint64_t window)> giveBack;
};

// Panels and their WebKitGTK views.
std::shared_ptr<platform::Windowing> makeWindowing(KeyboardReturn keyboardReturn);

}  // namespace gtk
