#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Types.h"

namespace platform {

using KeyCode = std::uint16_t;  // virtual key code of the original keyboard
using EventFlags = std::uint64_t;

inline constexpr EventFlags kNoFlags = 0;
inline constexpr EventFlags kCommandFlag = 0x100000;

inline constexpr KeyCode kKeyCodeCarrier = 0;  // key of typed text: its Unicode string is typed
inline constexpr KeyCode kKeyCodeC = 8;
inline constexpr KeyCode kKeyCodeI = 34;  // wherever the active layout puts the letter
inline constexpr KeyCode kKeyCodeLeftArrow = 123;

class KeyboardEvent {
 public:
  virtual ~KeyboardEvent() = default;
  // Replaces the event's modifier flags.
  virtual void setFlags(EventFlags flags) = 0;
  // The event types these UTF-16 units instead of its key's own character.
  virtual void setUnicodeString(std::u16string_view units) = 0;
};

// Key events come in pairs: a key-down presses its key with its flags' modifiers held, and
// the key-up of the same key, posted next, lets them go. A key-down that carries a Unicode
// string types the string instead, and its key-up adds nothing. What is posted is typed from
// the main loop, at the target's pace, in the order posted; the loop turns meanwhile.
class KeyboardEvents {
 public:
  virtual ~KeyboardEvents() = default;
  // A new key-down or key-up event, or null when it cannot be created.
  virtual std::unique_ptr<KeyboardEvent> createKeyboardEvent(KeyCode code, bool keyDown) = 0;
  // Delivers the event to the process; false when it cannot reach it (the process is gone,
  // has no window that takes keys, or never gets the focus). Does not wait for it to be
  // handled.
  virtual bool postToPid(Pid pid, const KeyboardEvent& event) = 0;

  // Text that postToPid took but that could not be typed after all (the target went away or
  // lost the focus, the process is ending): the handler gets the untyped rest, in UTF-16
  // units, on the main thread, once for each text that stopped.
  using UntypedHandler = std::function<void(std::u16string rest)>;
  virtual void setUntypedHandler(UntypedHandler handler) = 0;

  static KeyboardEvents& shared();
};

}  // namespace platform
