#pragma once

#include <optional>
#include <string>

#include "platform/KeyboardEvents.h"

namespace platform {

// A keyboard event that keeps what it was given, for a desktop layer that posts it whole;
// the application does not use it.
class PlainKeyboardEvent : public KeyboardEvent {
 public:
  PlainKeyboardEvent(KeyCode code, bool keyDown) : code(code), keyDown(keyDown) {}
  void setFlags(EventFlags value) override { flags = value; }
  void setUnicodeString(std::u16string_view value) override { units = value; }

  KeyCode code;
  bool keyDown;
  EventFlags flags = kNoFlags;
  std::optional<std::u16string> units;
};

}  // namespace platform
