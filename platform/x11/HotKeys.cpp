// System-wide hot keys: passive key grabs on the root window, each on a connection of its own
// whose events the main loop reads.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "KeyCodes.h"
#include "XDisplay.h"
#include "XEventSource.h"
#include "x11/HotKeys.h"

namespace x11 {
namespace {

// Finds which of the eight modifier bits a key is attached to, since Num Lock and Scroll Lock have
// no fixed one. A key listed in row 4 gives 1 << 4 = 16; an unattached key gives 0.
unsigned modifierMask(Display* display, KeySym symbol) {
  KeyCode code = XKeysymToKeycode(display, symbol);
  unsigned mask = 0;
  // Unused slots of the modifier map hold 0, so a symbol without a key code would match them.
  if (code == 0) return mask;
  XModifierKeymap* map = XGetModifierMapping(display);
  for (int modifier = 0; modifier < 8; ++modifier)
    for (int i = 0; i < map->max_keypermod; ++i)
      if (map->modifiermap[modifier * map->max_keypermod + i] == code) mask |= 1u << modifier;
  XFreeModifiermap(map);
  return mask;
}

// One grabbed combination, in every state of the lock keys; ungrabbed when dropped.
class Grab : public platform::HotKeyRef {
 public:
  Grab(DisplayPtr connection, unsigned keyCode, unsigned modifiers,
       std::shared_ptr<platform::HotKeyHandler> handler)
      : connection_(std::move(connection)),
        display_(connection_.get()),
        keyCode_(keyCode),
        modifiers_(modifiers),
        handler_(std::move(handler)) {
    // A held key then repeats its presses without releases in between.
    XkbSetDetectableAutoRepeat(display_, True, nullptr);
    unsigned num = modifierMask(display_, XK_Num_Lock),
             scroll = modifierMask(display_, XK_Scroll_Lock);
    for (unsigned lock : {0u, unsigned{LockMask}}) {
      for (unsigned n : {0u, num}) {
        for (unsigned s : {0u, scroll}) {
          unsigned each = modifiers | lock | n | s;
          if (std::find(variants_.begin(), variants_.end(), each) == variants_.end())
            variants_.push_back(each);
        }
      }
    }
    ignored_ = LockMask | num | scroll;
  }

  // Before the connection closes, which the server may notice only later: the combination is
  // free for the next registration as this returns.
  ~Grab() override {
    watch_.reset();
    for (unsigned each : variants_) XUngrabKey(display_, keyCode_, each, root());
    XSync(display_, False);
  }
  Grab(const Grab&) = delete;
  Grab& operator=(const Grab&) = delete;

  // False when another client holds the combination.
  bool grab() {
    ErrorTrap trap(display_);
    for (unsigned each : variants_)
      XGrabKey(display_, keyCode_, each, root(), False, GrabModeAsync, GrabModeAsync);
    if (trap.failed()) return false;
    watch_.emplace(display_, [this](XEvent& event) { take(event); });
    return true;
  }

 private:
  Window root() const { return DefaultRootWindow(display_); }

  // A held key repeats its presses; only the first one of each press counts.
  void take(const XEvent& event) {
    if ((event.type != KeyPress && event.type != KeyRelease) || event.xkey.keycode != keyCode_)
      return;
    if ((event.xkey.state & ~ignored_) != modifiers_ && event.type == KeyPress) return;
    const bool press = event.type == KeyPress;
    if (press && !down_ && *handler_) (*handler_)();
    down_ = press;
  }

  DisplayPtr connection_;
  Display* display_;
  unsigned keyCode_;
  unsigned modifiers_;
  unsigned ignored_ = 0;
  std::vector<unsigned> variants_;
  std::shared_ptr<platform::HotKeyHandler> handler_;
  bool down_ = false;
  std::optional<EventWatch> watch_;
};

class HotKeys : public platform::HotKeys {
 public:
  // Replaces the handler inside the shared slot, not the pointer, so existing grabs call the new
  // one from their next press.
  int installHandler(platform::HotKeyHandler handler) override {
    *handler_ = std::move(handler);
    return 0;
  }

  std::shared_ptr<platform::HotKeyRef> registerHotKey(std::uint32_t keyCode,
                                                      std::uint32_t modifiers, platform::HotKeyID,
                                                      std::uint32_t) override {
    auto key = keyOf(static_cast<platform::KeyCode>(keyCode));
    if (!key) return nullptr;
    DisplayPtr connection = openDisplay();
    if (!connection) return nullptr;
    auto grab = std::make_shared<Grab>(std::move(connection), key->xKeyCode, xModifiers(modifiers),
                                       handler_);
    return grab->grab() ? grab : nullptr;
  }

 private:
  // Shared with the grabs, so a handler installed later still reaches them.
  std::shared_ptr<platform::HotKeyHandler> handler_ = std::make_shared<platform::HotKeyHandler>();
};

}  // namespace

std::shared_ptr<platform::HotKeys> makeHotKeys() { return std::make_shared<HotKeys>(); }

}  // namespace x11
