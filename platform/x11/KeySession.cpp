// Typing through XTest with flow control from the main loop, the user's modifiers out of the
// way.
#include "KeySession.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <array>
#include <chrono>
#include <utility>

#include "typing/Keysyms.h"
#include "x11/XProperties.h"

namespace x11 {
namespace {

// The server's input queue overflows when XTest floods it; a round trip every so many
// presses lets it deliver them all.
constexpr unsigned kPressesPerRoundTrip = 20;
// Presses sent in one turn of the loop; a target that confirms its reading reads them before
// the next burst goes out. A burst never holds the loop longer than a few milliseconds.
constexpr unsigned kBurstPresses = 100;
constexpr auto kBurstTime = std::chrono::milliseconds(4);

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

KeySession::KeySession(Display* display, platform::Pid pid, TargetSync& sync,
                       LingeringBindings& lingering, std::function<void(const std::string&)> log,
                       Ended ended)
    : display_(display),
      pid_(pid),
      sync_(sync),
      lingering_(lingering),
      log_(std::move(log)),
      ended_(std::move(ended)) {
  waiting_ = true;
  sync_.awaitFocus(pid_, [this](bool focused) {
    waiting_ = false;
    if (focused) return begin();
    over_ = true;
    auto done = std::move(ended_);
    done(untyped());
  });
}

KeySession::~KeySession() {
  if (!over_) abandon();
}

void KeySession::begin() {
  lingering_.restore();
  target_ = x11::activeWindow(display_);
  map_ = KeyboardMap::read(display_);
  confirms_ = sync_.confirmsReading(target_);
  // A target that cannot confirm it read its keys may read one round's keys after the next
  // round's map: all four groups make the rounds fewer, and a group switch is one request
  // where Shift or the third-level key are two key events more for the target. Group
  // switches slow GTK fields down many times over, so targets that confirm keep to one group.
  spare_ = std::make_unique<SpareKeys>(display_, map_.spareCodes(),
                                       map_.forKeysym(XK_Shift_L).has_value(), level3Key(map_),
                                       confirms_ ? 1u : XkbNumKbdGroups);
  heldKeys_ = heldModifierKeys(display_);
  // Released like xdotool's --clearmodifiers does, and pressed again at the end.
  for (KeyCode code : heldKeys_) XTestFakeKeyEvent(display_, code, False, CurrentTime);
  XkbStateRec state{};
  XkbGetState(display_, XkbUseCoreKbd, &state);
  lockedModifiers_ = state.locked_mods;
  lockedGroup_ = state.locked_group;
  groupAtStart_ = group_ = state.group;
  if (lockedModifiers_) XkbLockModifiers(display_, XkbUseCoreKbd, lockedModifiers_, 0);
  XSync(display_, False);
  started_ = true;
  schedule();
}

void KeySession::type(std::u32string_view text) {
  if (text.empty() || over_) return;
  if (steps_.empty() || steps_.back().kind != Step::Kind::text)
    steps_.push_back({Step::Kind::text, {}, NoSymbol, {}});
  steps_.back().text += text;
  schedule();
}

void KeySession::press(KeySym keysym, std::vector<KeySym> modifiers) {
  if (over_) return;
  steps_.push_back({Step::Kind::press, {}, keysym, std::move(modifiers)});
  schedule();
}

void KeySession::release() {
  if (over_) return;
  steps_.push_back({Step::Kind::release, {}, NoSymbol, {}});
  schedule();
}

std::u32string KeySession::abandon() {
  if (waiting_) sync_.cancel();
  waiting_ = false;
  if (step_) g_source_remove(step_);
  step_ = 0;
  std::u32string rest = untyped();
  steps_.clear();
  if (started_) {
    spare_.reset();
    restoreUserState();
  }
  over_ = true;
  return rest;
}

bool KeySession::busy() const { return !steps_.empty() && !over_; }

// Below the loop's own work: the palette's windows and the instance socket come first.
void KeySession::schedule() {
  if (step_ || waiting_ || over_ || !started_) return;
  step_ = g_idle_add(onStep, this);
}

gboolean KeySession::onStep(gpointer data) {
  auto* self = static_cast<KeySession*>(data);
  self->step_ = 0;
  self->burst();
  return G_SOURCE_REMOVE;
}

void KeySession::burst() {
  ending_ = false;
  // Keys go to the focus: once it has moved (the window closed, the user chose another),
  // none may go on.
  if (!target_ || !sync_.holdsFocus(*target_))
    return stop("Tastova: Das Zielfenster hat den Fokus nicht mehr; der Rest wird nicht getippt.");
  unsigned presses = 0;
  burstStart_ = std::chrono::steady_clock::now();
  while (!steps_.empty() && !burstFull(presses)) {
    Step& step = steps_.front();
    if (step.kind == Step::Kind::text) {
      if (!typeSome(step, presses)) return awaitTarget();
      if (position_ < step.text.size()) break;
      position_ = roundEnd_ = 0;
    } else if (step.kind == Step::Kind::press) {
      if (!pressKey(step)) return awaitTarget();
      ++presses;
    } else {
      releasePressed();
    }
    steps_.pop_front();
  }
  // A modifier held while the loop turns would change what the user types meanwhile.
  shift(false);
  level3(false);
  XSync(display_, False);
  if (steps_.empty()) return end();
  if (confirms_ && pressesSinceWait_ >= kBurstPresses) return awaitTarget();
  schedule();
}

// A target that cannot confirm its reading gets keys as fast as the loop can spare the time.
bool KeySession::burstFull(unsigned presses) const {
  return (confirms_ && presses >= kBurstPresses) ||
         std::chrono::steady_clock::now() - burstStart_ > kBurstTime;
}

// In rounds: each binds the missing keysyms of as long a stretch of text as the spare codes
// hold, and the target catches up before the next round rebinds them.
bool KeySession::typeSome(Step& step, unsigned& presses) {
  const std::u32string& text = step.text;
  while (position_ < text.size() && !burstFull(presses)) {
    if (position_ == roundEnd_) {
      std::set<KeySym> missing;
      std::size_t end = position_;
      for (; end < text.size(); ++end) {
        auto keysym = typing::keysymFor(text[end]);
        if (!keysym || map_.forCharacter(text[end]) || missing.count(*keysym)) continue;
        // Without a spare code (all taken, by another program or one that ended while it
        // held them), a character the map lacks cannot be typed: it is left out.
        if (spare_->capacity() == 0) continue;
        if (missing.size() == spare_->capacity()) break;
        missing.insert(*keysym);
      }
      // A target that has stopped reading would read its queued keys with the new bindings.
      if (spare_->displaces(missing) && pressesSinceWait_ > 0) return false;
      round_ = spare_->bindRound(missing);
      roundEnd_ = end;
    }
    const char32_t character = text[position_++];
    auto keysym = typing::keysymFor(character);
    if (!keysym) continue;
    if (auto stroke = map_.forCharacter(character)) {
      strike(*stroke);
    } else if (auto found = round_.find(*keysym); found != round_.end()) {
      strike(found->second);
    } else {
      continue;
    }
    ++presses;
  }
  return true;
}

bool KeySession::pressKey(const Step& step) {
  releasePressed();
  auto stroke = map_.forKeysym(step.keysym);
  if (!stroke) {
    if (spare_->displaces({step.keysym}) && pressesSinceWait_ > 0) return false;
    auto bound = spare_->bindRound({step.keysym});
    if (bound.empty()) return true;
    stroke = bound.begin()->second;
  }
  for (KeySym modifier : step.modifiers)
    if (auto code = map_.forKeysym(modifier)) pressed_.push_back(code->code);
  for (KeyCode code : pressed_) press(code, true);
  if (!stroke->anyGroup) lockGroup(stroke->group);
  level3(stroke->level3);
  shift(stroke->shift);
  press(stroke->code, true);
  pressed_.push_back(stroke->code);
  return true;
}

void KeySession::awaitTarget() {
  shift(false);
  level3(false);
  waiting_ = true;
  sync_.awaitTarget(target_, pressesSinceWait_, [this](Reading reading) { onTargetRead(reading); });
}

void KeySession::onTargetRead(Reading reading) {
  waiting_ = false;
  if (reading == Reading::lost)
    return stop(
        "Tastova: Das Zielfenster liest seine Tasten nicht mehr; der Rest wird nicht getippt.");
  pressesSinceWait_ = 0;
  if (!ending_ || !steps_.empty()) return schedule();
  // Codes the target has not confirmed reading keep their meaning a while longer.
  if (reading != Reading::confirmed) lingering_.keep(std::move(spare_));
  spare_.reset();
  restoreUserState();
  over_ = true;
  auto done = std::move(ended_);
  done({});
}

// The target catches up before the spare codes are emptied.
void KeySession::end() {
  ending_ = true;
  if (spare_->anyBound()) return awaitTarget();
  onTargetRead(Reading::confirmed);
}

// Once it stops reading, nothing more is typed: its queued keys read with the codes as they are.
void KeySession::stop(const std::string& why) {
  log_(why);
  std::u32string rest = untyped();
  steps_.clear();
  if (spare_ && spare_->anyBound()) lingering_.keep(std::move(spare_));
  spare_.reset();
  restoreUserState();
  over_ = true;
  auto done = std::move(ended_);
  done(std::move(rest));
}

std::u32string KeySession::untyped() const {
  std::u32string rest;
  bool first = true;
  for (const Step& step : steps_) {
    if (step.kind == Step::Kind::text)
      rest += std::u32string_view(step.text).substr(first ? position_ : 0);
    first = false;
  }
  return rest;
}

void KeySession::restoreUserState() {
  if (!started_) return;
  started_ = false;
  releasePressed();
  shift(false);
  level3(false);
  if (group_ != groupAtStart_) XkbLockGroup(display_, XkbUseCoreKbd, lockedGroup_);
  if (lockedModifiers_)
    XkbLockModifiers(display_, XkbUseCoreKbd, lockedModifiers_, lockedModifiers_);
  for (KeyCode code : heldKeys_) XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XSync(display_, False);
}

void KeySession::releasePressed() {
  for (auto code = pressed_.rbegin(); code != pressed_.rend(); ++code) press(*code, false);
  pressed_.clear();
  shift(false);
  level3(false);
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
