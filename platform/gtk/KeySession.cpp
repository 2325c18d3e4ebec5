// Typing through XTest with flow control, the user's modifiers out of the way.
#include "KeySession.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <array>

#include "TargetSync.h"

namespace gtk {
namespace {

// The server's input queue overflows when XTest floods it; a round trip every so many
// presses lets it deliver them all.
constexpr unsigned kPressesPerRoundTrip = 20;

std::vector<KeyCode> heldModifierKeys(Display* display) {
  std::array<char, 32> keys{};
  XQueryKeymap(display, keys.data());
  XModifierKeymap* modifiers = XGetModifierMapping(display);
  std::vector<KeyCode> held;
  for (int i = 0; i < 8 * modifiers->max_keypermod; ++i) {
    KeyCode code = modifiers->modifiermap[i];
    if (code != 0 && (keys[code / 8] & (1 << (code % 8)))) held.push_back(code);
  }
  XFreeModifiermap(modifiers);
  return held;
}

}  // namespace

KeySession::KeySession(Display* display)
    : display_(display),
      map_(KeyboardMap::read(display)),
      spare_(display, map_.spareCodes()),
      heldKeys_(heldModifierKeys(display)) {
  // Released like xdotool's --clearmodifiers does, and pressed again at the end.
  for (KeyCode code : heldKeys_) XTestFakeKeyEvent(display_, code, False, CurrentTime);
  XkbStateRec state{};
  XkbGetState(display_, XkbUseCoreKbd, &state);
  lockedModifiers_ = state.locked_mods;
  if (lockedModifiers_) XkbLockModifiers(display_, XkbUseCoreKbd, lockedModifiers_, 0);
  XSync(display_, False);
}

KeySession::~KeySession() {
  if (spare_.anyBound()) {
    waitForTarget(display_);
    spare_.restore();
  }
  if (lockedModifiers_)
    XkbLockModifiers(display_, XkbUseCoreKbd, lockedModifiers_, lockedModifiers_);
  for (KeyCode code : heldKeys_) XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XSync(display_, False);
}

void KeySession::type(std::u32string_view text) {
  for (char32_t character : text) {
    auto keysym = keysymFor(character);
    if (!keysym) continue;
    if (auto stroke = strokeFor(*keysym, map_.forCharacter(character))) strike(*stroke);
  }
}

void KeySession::tap(KeySym keysym, const std::vector<KeySym>& modifiers) {
  auto stroke = strokeFor(keysym, map_.forKeysym(keysym));
  if (!stroke) return;
  std::vector<KeyCode> held;
  for (KeySym modifier : modifiers)
    if (auto code = map_.forKeysym(modifier)) held.push_back(code->code);
  for (KeyCode code : held) press(code, true);
  strike(*stroke);
  for (auto code = held.rbegin(); code != held.rend(); ++code) press(*code, false);
}

// The mapped stroke, or a spare code bound to the keysym. When every spare code has been
// pressed since the target last caught up, it is waited for before one is rebound.
std::optional<KeyStroke> KeySession::strokeFor(KeySym keysym, std::optional<KeyStroke> mapped) {
  if (mapped) return mapped;
  auto code = spare_.bind(keysym);
  if (!code) {
    waitForTarget(display_);
    spare_.targetCaughtUp();
    code = spare_.bind(keysym);
  }
  if (!code) return std::nullopt;
  return KeyStroke{*code, false};
}

void KeySession::strike(const KeyStroke& stroke) {
  static const KeySym shift = XK_Shift_L;
  std::optional<KeyStroke> shiftKey = stroke.shift ? map_.forKeysym(shift) : std::nullopt;
  if (shiftKey) press(shiftKey->code, true);
  press(stroke.code, true);
  press(stroke.code, false);
  if (shiftKey) press(shiftKey->code, false);
}

void KeySession::press(KeyCode code, bool down) {
  XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
  if (down && ++sincePause_ >= kPressesPerRoundTrip) {
    XSync(display_, False);
    sincePause_ = 0;
  }
}

}  // namespace gtk
