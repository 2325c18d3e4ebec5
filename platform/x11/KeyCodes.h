#pragma once

#include <X11/X.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/HotKeys.h"
#include "platform/KeyboardEvents.h"

// The original keyboard's keys and modifiers as this desktop knows them.
namespace x11 {

struct Key {
  unsigned xKeyCode;  // evdev key code of the key's position
  KeySym keysym;      // what the position carries on the US layout
};

// The key at the position that the original keyboard's virtual key code names, or none for a
// position this table does not know.
std::optional<Key> keyOf(platform::KeyCode code);

// The X modifier mask of a hot key's modifiers.
unsigned xModifiers(std::uint32_t hotKeyModifiers);
// The modifier keysyms to hold for a key event's flags.
std::vector<KeySym> modifierKeysyms(platform::EventFlags flags);

}  // namespace x11
