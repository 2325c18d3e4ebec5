// System-wide hot keys: passive key grabs on the root window, seen through a GDK filter.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <vector>

#include "KeyCodes.h"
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
  Grab(Display* display, unsigned keyCode, unsigned modifiers,
       std::shared_ptr<platform::HotKeyHandler> handler)
      : display_(display), keyCode_(keyCode), modifiers_(modifiers), handler_(std::move(handler)) {
    unsigned num = modifierMask(display, XK_Num_Lock),
             scroll = modifierMask(display, XK_Scroll_Lock);
    // X matches a grab's modifiers exactly, so each lock state needs its own grab. With Control
    // (4), Num Lock at 16 and no Scroll Lock bit, the variants are 4, 20, 6 and 22; the duplicates
    // from the zero bit are skipped.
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

  ~Grab() override {
    // A refused grab has already released its keys and never added its filter, so there is nothing
    // to undo.
    if (!grabbed_) return;
    gdk_window_remove_filter(gdk_get_default_root_window(), filter, this);
    for (unsigned each : variants_) XUngrabKey(display_, keyCode_, each, root());
  }
  Grab(const Grab&) = delete;
  Grab& operator=(const Grab&) = delete;

  // False when another client holds the combination.
  bool grab() {
    GdkDisplay* display = gdk_display_get_default();
    gdk_x11_display_error_trap_push(display);
    for (unsigned each : variants_)
      XGrabKey(display_, keyCode_, each, root(), False, GrabModeAsync, GrabModeAsync);
    // XGrabKey reports refusal through an asynchronous error; the sync makes it arrive while the
    // trap is still in place.
    XSync(display_, False);
    if (gdk_x11_display_error_trap_pop(display) != 0) {
      // Some variants may have been granted before another was refused, so all are released: a hot
      // key is held in every lock state or not at all.
      for (unsigned each : variants_) XUngrabKey(display_, keyCode_, each, root());
      return false;
    }
    grabbed_ = true;
    gdk_window_add_filter(gdk_get_default_root_window(), filter, this);
    return true;
  }

 private:
  Window root() const { return DefaultRootWindow(display_); }

  // A held key repeats its presses; only the first one of each press counts.
  static GdkFilterReturn filter(GdkXEvent* native, GdkEvent*, gpointer data) {
    auto* self = static_cast<Grab*>(data);
    auto* event = static_cast<XEvent*>(native);
    if ((event->type != KeyPress && event->type != KeyRelease) ||
        event->xkey.keycode != self->keyCode_)
      return GDK_FILTER_CONTINUE;
    // Lock bits are masked out before comparing: state 22 with ignored bits 18 leaves 4, Control
    // alone. Releases skip the comparison because the user may let go of the modifier first, and
    // down_ would then stay set and block the next press.
    if ((event->xkey.state & ~self->ignored_) != self->modifiers_ && event->type == KeyPress)
      return GDK_FILTER_CONTINUE;
    bool press = event->type == KeyPress;
    if (press && !self->down_ && *self->handler_) (*self->handler_)();
    self->down_ = press;
    return GDK_FILTER_REMOVE;
  }

  Display* display_;
  unsigned keyCode_;
  unsigned modifiers_;
  unsigned ignored_ = 0;
  std::vector<unsigned> variants_;
  // Points to the handler slot owned jointly with HotKeys; the slot may be empty, in which case a
  // press runs nothing.
  std::shared_ptr<platform::HotKeyHandler> handler_;
  bool grabbed_ = false;
  bool down_ = false;
};

class HotKeys : public platform::HotKeys {
 public:
  // Replaces the handler inside the shared slot, not the pointer, so existing grabs call the new
  // one from their next press.
  int installHandler(platform::HotKeyHandler handler) override {
    *handler_ = std::move(handler);
    return 0;
  }

  // Null when GDK is not on X11, the key is not in the table, or the grab is refused. The hot key
  // lives as long as the returned reference. The id is not used: every grab runs the same handler,
  // without arguments.
  std::shared_ptr<platform::HotKeyRef> registerHotKey(std::uint32_t keyCode,
                                                      std::uint32_t modifiers, platform::HotKeyID,
                                                      std::uint32_t) override {
    auto* display = GDK_IS_X11_DISPLAY(gdk_display_get_default())
                        ? GDK_DISPLAY_XDISPLAY(gdk_display_get_default())
                        : nullptr;
    auto key = keyOf(static_cast<platform::KeyCode>(keyCode));
    if (!display || !key) return nullptr;
    auto grab = std::make_shared<Grab>(display, key->xKeyCode, xModifiers(modifiers), handler_);
    return grab->grab() ? grab : nullptr;
  }

 private:
  // Shared with the grabs, so a handler installed later still reaches them.
  std::shared_ptr<platform::HotKeyHandler> handler_ = std::make_shared<platform::HotKeyHandler>();
};

}  // namespace

std::shared_ptr<platform::HotKeys> makeHotKeys() { return std::make_shared<HotKeys>(); }

}  // namespace x11
