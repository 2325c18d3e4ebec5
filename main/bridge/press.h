#pragma once

#include <optional>
#include <string_view>

#include "platform/KeyboardEvents.h"

namespace bridge {

// Posts the key-down and key-up of one key to `pid`, with exactly `flags` and, when given,
// `units` as the text they type. An event that cannot be created is skipped and its partner
// still posted. False as soon as an event does not reach the process; nothing more is posted.
bool press(platform::KeyCode code, platform::Pid pid, platform::EventFlags flags,
           std::optional<std::u16string_view> units = std::nullopt);

}  // namespace bridge
