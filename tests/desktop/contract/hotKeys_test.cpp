// The X11 hot keys keep the promises of every desktop's, pressed through XTest on the display;
// so do Wayland's, pressed by the requests of later launches.
#include "wayland/HotKeys.h"
#include "Loop.h"
#include "contract/HotKeysContract.h"

// Xlib's macros (None, Bool, …) come after the test framework's headers.
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "x11/HotKeys.h"

namespace {

struct X11HotKeysHarness {
  X11HotKeysHarness() = default;
  ~X11HotKeysHarness() {
    made.reset();
    XCloseDisplay(display);
  }
  X11HotKeysHarness(const X11HotKeysHarness&) = delete;
  X11HotKeysHarness& operator=(const X11HotKeysHarness&) = delete;

  platform::HotKeys& hotKeys() { return *made; }
  void press() {
    const KeySym keys[] = {XK_Control_L, XK_Alt_L, XK_i};
    for (KeySym key : keys) XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), True, 0);
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key)
      XTestFakeKeyEvent(display, XKeysymToKeycode(display, *key), False, 0);
    XSync(display, False);
  }
  bool runUntil(const std::function<bool()>& done) { return contract::runLoopUntil(done); }

  Display* display = XOpenDisplay(nullptr);
  std::shared_ptr<platform::HotKeys> made = x11::makeHotKeys();
};

struct RequestedHotKeysHarness {
  wayland::RequestedHotKeys made;
  platform::HotKeys& hotKeys() { return made; }
  void press() { made.press(); }
  bool runUntil(const std::function<bool()>& done) { return contract::runLoopUntil(done); }
};

}  // namespace

namespace contract {
INSTANTIATE_TYPED_TEST_SUITE_P(X11, HotKeysContract, X11HotKeysHarness);
INSTANTIATE_TYPED_TEST_SUITE_P(Wayland, HotKeysContract, RequestedHotKeysHarness);
}  // namespace contract
