/*
 * Posts one key's down and up events in that order, for both key and type.
 */
#include "bridge/press.h"

namespace bridge {

bool press(platform::KeyCode code, platform::Pid pid, platform::EventFlags flags,
           std::optional<std::u16string_view> units) {
  auto& events = platform::KeyboardEvents::shared();
  for (const bool keyDown : {true, false}) {
    auto event = events.createKeyboardEvent(code, keyDown);
    if (!event) continue;
    event->setFlags(flags);
    if (units) event->setUnicodeString(*units);
    // A failed key-down returns here, before its key-up is even created.
    if (!events.postToPid(pid, *event)) return false;
  }
  return true;
}

}  // namespace bridge
