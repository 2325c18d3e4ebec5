// Borrowing keys of a private X session for a text's own limit.
#include "own_keys.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <set>

namespace bench {
namespace {

constexpr unsigned kMapParts = XkbKeyTypesMask | XkbKeySymsMask;

// Latin-1 characters are their own keysyms, a line break is Return; the rest are Unicode
// keysyms.
KeySym keysymOf(char32_t character) {
  if (character == U'\n') return XK_Return;
  return character < 0x100 ? character : 0x01000000 | character;
}

std::set<KeyCode> modifierKeys(Display* display) {
  XModifierKeymap* modifiers = XGetModifierMapping(display);
  std::set<KeyCode> codes;
  for (int i = 0; i < 8 * modifiers->max_keypermod; ++i)
    if (modifiers->modifiermap[i]) codes.insert(modifiers->modifiermap[i]);
  XFreeModifiermap(modifiers);
  return codes;
}

}  // namespace

// A key with actions (a keypad's pointer keys, a terminal switch) or a modifier stays as it is.
OwnKeys::OwnKeys(Display* display, const std::u32string& text)
    : display_(display),
      text_(text),
      original_(XkbGetMap(display, kMapParts | XkbKeyActionsMask, XkbUseCoreKbd)) {
  XkbDescPtr xkb = XkbGetMap(display_, kMapParts | XkbKeyActionsMask, XkbUseCoreKbd);
  const std::set<KeyCode> modifiers = modifierKeys(display_);
  const std::set<char32_t> characters(text.begin(), text.end());
  auto next = characters.begin();
  int types[XkbNumKbdGroups] = {XkbOneLevelIndex};
  for (int code = xkb->min_key_code; code <= xkb->max_key_code && next != characters.end();
       ++code) {
    if (modifiers.count(static_cast<KeyCode>(code)) || XkbKeyHasActions(xkb, code)) continue;
    XkbChangeTypesOfKey(xkb, code, 1, XkbGroup1Mask, types, nullptr);
    *XkbKeySymsPtr(xkb, code) = keysymOf(*next);
    keys_[*next++] = static_cast<KeyCode>(code);
  }
  complete_ = next == characters.end();
  XkbSetMap(display_, kMapParts, xkb);
  XkbFreeKeyboard(xkb, 0, True);
  XSync(display_, False);
}

OwnKeys::~OwnKeys() {
  XkbSetMap(display_, kMapParts, original_);
  XkbFreeKeyboard(original_, 0, True);
  XSync(display_, False);
}

void OwnKeys::type() const {
  unsigned presses = 0;
  for (char32_t character : text_) {
    const KeyCode code = keys_.at(character);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    if (++presses % 20 == 0) XSync(display_, False);
  }
  XSync(display_, False);
}

}  // namespace bench
