// Typing through XTest with flow control, the user's modifiers out of the way.
#include "KeySession.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <glib.h>

#include <array>
#include <memory>
#include <set>

#include "TargetSync.h"
#include "platform/SystemLog.h"
#include "typing/Keysyms.h"
#include "x11/XProperties.h"

namespace x11 {
namespace {

// The server's input queue overflows when XTest floods it; a round trip every so many
// presses lets it deliver them all.
constexpr unsigned kPressesPerRoundTrip = 20;

// A target that cannot confirm it has read its keys (no _NET_WM_PING: xterm) may read them
// well after the pause; a code emptied by then types nothing. Its bindings stay this long
// after the typing, or until the next session needs the codes.
constexpr guint kUnconfirmedBindingsMs = 3000;
std::unique_ptr<SpareKeys> unconfirmed;
guint unconfirmedTimer = 0;

gboolean restoreUnconfirmedLater(gpointer) {
  unconfirmedTimer = 0;
  unconfirmed.reset();
  return G_SOURCE_REMOVE;
}

KeyboardMap readWithSparesRestored(Display* display) {
  KeySession::restoreUnconfirmed();
  return KeyboardMap::read(display);
}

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

// The key that reaches a code's third and fourth levels, plain and not in another group.
std::optional<KeyCode> level3Key(const KeyboardMap& map) {
  auto stroke = map.forKeysym(XK_ISO_Level3_Shift);
  if (!stroke || stroke->shift) return std::nullopt;
  return stroke->code;
}

}  // namespace

KeySession::KeySession(Display* display)
    : display_(display),
      target_(x11::activeWindow(display)),
      map_(readWithSparesRestored(display)),
      // A target that cannot confirm it read its keys may read one round's keys after the
      // next round's map: all four groups make the rounds fewer, and a group switch is one
      // request where Shift or the third-level key are two key events more for the target.
      // Group switches slow GTK fields down many times over, so targets that confirm keep
      // to one group.
      spare_(std::make_unique<SpareKeys>(display, map_.spareCodes(),
                                         map_.forKeysym(XK_Shift_L).has_value(), level3Key(map_),
                                         confirmsReading(display, target_) ? 1u : XkbNumKbdGroups)),
      heldKeys_(heldModifierKeys(display)) {
  // Released like xdotool's --clearmodifiers does, and pressed again at the end.
  for (KeyCode code : heldKeys_) XTestFakeKeyEvent(display_, code, False, CurrentTime);
  XkbStateRec state{};
  XkbGetState(display_, XkbUseCoreKbd, &state);
  lockedModifiers_ = state.locked_mods;
  lockedGroup_ = state.locked_group;
  groupAtStart_ = group_ = state.group;
  if (lockedModifiers_) XkbLockModifiers(display_, XkbUseCoreKbd, lockedModifiers_, 0);
  XSync(display_, False);
}

KeySession::~KeySession() {
  release();
  // Codes the target has not read yet keep their meaning a while longer.
  if (spare_->anyBound() &&
      (lost_ || waitForTarget(display_, target_, pressesSinceWait_) != Reading::confirmed)) {
    unconfirmed = std::move(spare_);
    unconfirmedTimer = g_timeout_add(kUnconfirmedBindingsMs, restoreUnconfirmedLater, nullptr);
  }
  spare_.reset();
  if (group_ != groupAtStart_) XkbLockGroup(display_, XkbUseCoreKbd, lockedGroup_);
  if (lockedModifiers_)
    XkbLockModifiers(display_, XkbUseCoreKbd, lockedModifiers_, lockedModifiers_);
  for (KeyCode code : heldKeys_) XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XSync(display_, False);
}

void KeySession::restoreUnconfirmed() {
  if (unconfirmedTimer) g_source_remove(unconfirmedTimer);
  unconfirmedTimer = 0;
  unconfirmed.reset();
}

void KeySession::type(std::u32string_view text) { pending_ += text; }

void KeySession::press(KeySym keysym, const std::vector<KeySym>& modifiers) {
  release();
  flush();
  if (lost_) return;
  auto stroke = map_.forKeysym(keysym);
  if (!stroke) {
    auto bound = bindRound({keysym});
    if (bound.empty()) return;
    stroke = bound.begin()->second;
  }
  for (KeySym modifier : modifiers)
    if (auto code = map_.forKeysym(modifier)) pressed_.push_back(code->code);
  for (KeyCode code : pressed_) press(code, true);
  if (!stroke->anyGroup) lockGroup(stroke->group);
  level3(stroke->level3);
  shift(stroke->shift);
  press(stroke->code, true);
  pressed_.push_back(stroke->code);
}

void KeySession::release() {
  for (auto code = pressed_.rbegin(); code != pressed_.rend(); ++code) press(*code, false);
  pressed_.clear();
  shift(false);
  level3(false);
}

// In rounds: each binds the missing keysyms of as long a stretch of text as the spare codes
// hold, and the target catches up before the next round rebinds them.
void KeySession::flush() {
  const std::u32string text = std::move(pending_);
  pending_.clear();
  std::size_t start = 0;
  while (start < text.size() && !lost_) {
    std::set<KeySym> missing;
    std::size_t end = start;
    for (; end < text.size(); ++end) {
      auto keysym = typing::keysymFor(text[end]);
      if (!keysym || map_.forCharacter(text[end]) || missing.count(*keysym)) continue;
      // Without a spare code (all taken, by another program or one that ended while it
      // held them), a character the map lacks cannot be typed: it is left out.
      if (spare_->capacity() == 0) continue;
      if (missing.size() == spare_->capacity()) break;
      missing.insert(*keysym);
    }
    const auto bound = bindRound(missing);
    if (lost_) break;
    for (std::size_t i = start; i < end; ++i) {
      auto keysym = typing::keysymFor(text[i]);
      if (!keysym) continue;
      if (auto stroke = map_.forCharacter(text[i]))
        strike(*stroke);
      else if (auto found = bound.find(*keysym); found != bound.end())
        strike(found->second);
    }
    start = end;
  }
  shift(false);
  level3(false);
}

// A target that has stopped reading would read its queued keys with the new bindings: the
// rest of the typing is dropped rather than typed wrong.
std::map<KeySym, KeyStroke> KeySession::bindRound(const std::set<KeySym>& keysyms) {
  if (spare_->displaces(keysyms)) {
    if (waitForTarget(display_, target_, pressesSinceWait_) == Reading::lost) {
      lost_ = true;
      platform::SystemLog::shared().log(
          "Tastova: Das Zielfenster liest seine Tasten nicht mehr; der Rest wird nicht getippt.");
      return {};
    }
    pressesSinceWait_ = 0;
  }
  return spare_->bindRound(keysyms);
}

// Shift and the third-level key stay down across a run of strokes that need them, and the
// group stays locked across a run in one group: fewer events for the target to handle. Key
// events carry the group, so the target reads each in the group it was typed in.
void KeySession::strike(const KeyStroke& stroke) {
  if (!stroke.anyGroup) lockGroup(stroke.group);
  level3(stroke.level3);
  shift(stroke.shift);
  press(stroke.code, true);
  press(stroke.code, false);
}

void KeySession::shift(bool down) { hold(XK_Shift_L, down, shiftDown_); }

void KeySession::level3(bool down) { hold(XK_ISO_Level3_Shift, down, level3Down_); }

void KeySession::hold(KeySym modifier, bool down, bool& held) {
  if (down == held) return;
  auto key = map_.forKeysym(modifier);
  if (!key) return;
  press(key->code, down);
  held = down;
}

void KeySession::lockGroup(unsigned group) {
  if (group == group_) return;
  XkbLockGroup(display_, XkbUseCoreKbd, group);
  group_ = group;
}

void KeySession::press(KeyCode code, bool down) {
  XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
  if (down) {
    ++pressesSinceWait_;
    ++sincePause_;
  } else if (sincePause_ >= kPressesPerRoundTrip) {
    // After a release: a key still down while this process waits (or is not scheduled) would
    // auto-repeat in the server.
    XSync(display_, False);
    sincePause_ = 0;
  }
}

}  // namespace x11
