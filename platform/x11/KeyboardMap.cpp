// The keyboard map as XKB translates it, read once per typing session.
#include "KeyboardMap.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>
#include <xkbcommon/xkbcommon.h>

#include "typing/Keysyms.h"

namespace x11 {
namespace {

// Keysyms that type a character; dead keys, keypad and function keys are left out, because
// their effect depends on state (Num Lock, a pending dead key) the target keeps.
bool typesCharacter(KeySym keysym) {
  return (keysym >= 0x20 && keysym < 0xfe00) || (keysym >= 0x01000100 && keysym <= 0x0110ffff);
}

}  // namespace

KeyboardMap KeyboardMap::read(Display* display) {
  KeyboardMap map;
  XkbDescPtr xkb = XkbGetMap(display, XkbAllClientInfoMask, XkbUseCoreKbd);
  if (!xkb) return map;
  XkbStateRec state{};
  XkbGetState(display, XkbUseCoreKbd, &state);
  for (unsigned modifiers : {0u, unsigned{ShiftMask}}) {
    for (int code = xkb->max_key_code; code >= xkb->min_key_code; --code) {
      const auto keyCode = static_cast<KeyCode>(code);
      if (XkbKeyNumGroups(xkb, keyCode) == 0) {
        if (modifiers == 0) map.spare_.push_back(keyCode);
        continue;
      }
      unsigned consumed = 0;
      KeySym keysym = NoSymbol;
      if (!XkbTranslateKeyCode(xkb, keyCode, XkbBuildCoreState(modifiers, state.group), &consumed,
                               &keysym) ||
          keysym == NoSymbol)
        continue;
      const KeyStroke stroke{keyCode, modifiers != 0, state.group, false,
                             XkbKeyNumGroups(xkb, keyCode) == 1};
      map.keysyms_.try_emplace(keysym, stroke);
      if (!typesCharacter(keysym)) continue;
      if (char32_t character = xkb_keysym_to_utf32(static_cast<xkb_keysym_t>(keysym)))
        map.characters_.try_emplace(character, stroke);
    }
  }
  XkbFreeKeyboard(xkb, 0, True);
  return map;
}

std::optional<KeyStroke> KeyboardMap::forCharacter(char32_t character) const {
  if (auto keysym = typing::keysymFor(character); keysym && !typesCharacter(*keysym))
    return forKeysym(*keysym);
  auto found = characters_.find(character);
  if (found == characters_.end()) return std::nullopt;
  return found->second;
}

std::optional<KeyStroke> KeyboardMap::forKeysym(KeySym keysym) const {
  auto found = keysyms_.find(keysym);
  if (found == keysyms_.end()) return std::nullopt;
  return found->second;
}

}  // namespace x11
