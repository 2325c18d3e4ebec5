// The X11 hot keys keep the promises of every desktop's, pressed through XTest on the display,
// and a held key calls once; Wayland's, pressed by the requests of later launches, keep them too.
#include "wayland/HotKeys.h"
#include "Loop.h"
#include "contract/HotKeysContract.h"

// Xlib's macros (None, Bool, …) come after the test framework's headers.
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "x11/HotKeys.h"

namespace {

constexpr KeySym kKeys[] = {XK_Control_L, XK_Alt_L, XK_i};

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
    hold();
    release();
  }
  void hold() {
    for (KeySym key : kKeys) XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), True, 0);
    XSync(display, False);
  }
  void release() {
    for (auto key = std::rbegin(kKeys); key != std::rend(kKeys); ++key)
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

// A held key repeats its presses, as fast as the server's repeat rate has it; the hot key
// toggles once for the hold. The hold is the user's: there is nothing to wait for.
TEST(X11HotKeys, AHeldKeyCallsOnce) {
  X11HotKeysHarness harness;
  int presses = 0;
  harness.hotKeys().installHandler([&] {
    ++presses;
    return 0;
  });
  auto registered = harness.hotKeys().registerHotKey(
      platform::kKeyCodeI, platform::kControlKeyModifier | platform::kOptionKeyModifier, {}, 0);
  ASSERT_TRUE(registered);
  unsigned delay = 0, interval = 0;
  XkbGetAutoRepeatRate(harness.display, XkbUseCoreKbd, &delay, &interval);
  XkbSetAutoRepeatRate(harness.display, XkbUseCoreKbd, 20, 20);
  harness.hold();
  const gint64 until = g_get_monotonic_time() + 300 * G_USEC_PER_SEC / 1000;
  harness.runUntil([&] { return g_get_monotonic_time() >= until; });
  harness.release();
  XkbSetAutoRepeatRate(harness.display, XkbUseCoreKbd, delay, interval);
  // The next press comes after the repeats, on the same connection.
  harness.press();
  EXPECT_TRUE(harness.runUntil([&] { return presses >= 2; }));
  EXPECT_EQ(presses, 2);
}

}  // namespace

namespace contract {
INSTANTIATE_TYPED_TEST_SUITE_P(X11, HotKeysContract, X11HotKeysHarness);
INSTANTIATE_TYPED_TEST_SUITE_P(Wayland, HotKeysContract, RequestedHotKeysHarness);
}  // namespace contract
