// Xwayland's keys come from the compositor, not from a client of ours: a raw key event shows
// how far the server has taken them, a ping how far its client has read.
#include "x11/ForwardedKeys.h"

#include <X11/extensions/XInput2.h>
#include <poll.h>

#include <chrono>
#include <optional>

#include "TargetSync.h"
#include "XDisplay.h"
#include "x11/XProperties.h"

namespace x11 {
namespace {

using Clock = std::chrono::steady_clock;
// Long beside the time the server takes to compile the keymaps sent before the mark.
constexpr auto kMarkDeadline = std::chrono::seconds(5);

// The compositor's keys come in on the compositor's schedule, not on the loop's: the waits run
// on a context of their own.
class RawKeys : public ForwardedKeys {
 public:
  RawKeys(DisplayPtr display, int opcode)
      : display_(std::move(display)),
        opcode_(opcode),
        context_(g_main_context_new()),
        sync_(display_.get(), context_) {}
  ~RawKeys() override { g_main_context_unref(context_); }
  RawKeys(const RawKeys&) = delete;
  RawKeys& operator=(const RawKeys&) = delete;

  bool expectMark() override {
    target_ = activeWindow(display_.get());
    if (!target_) return false;
    select(true);
    XSync(display_.get(), False);
    return true;
  }

  void awaitMark(std::uint32_t code, unsigned presses) override {
    const bool marked = seesPress(code);
    select(false);
    XSync(display_.get(), True);
    if (marked) waitForTarget(presses);
  }

 private:
  void select(bool raw) {
    unsigned char mask[XIMaskLen(XI_RawKeyPress)] = {};
    if (raw) XISetMask(mask, XI_RawKeyPress);
    XIEventMask events{XIAllDevices, sizeof mask, mask};
    XISelectEvents(display_.get(), XDefaultRootWindow(display_.get()), &events, 1);
  }

  bool seesPress(std::uint32_t code) {
    Display* display = display_.get();
    const auto deadline = Clock::now() + kMarkDeadline;
    while (Clock::now() < deadline) {
      while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        XGenericEventCookie* cookie = &event.xcookie;
        if (cookie->type != GenericEvent || cookie->extension != opcode_ ||
            !XGetEventData(display, cookie))
          continue;
        const bool mark = cookie->evtype == XI_RawKeyPress &&
                          static_cast<XIRawEvent*>(cookie->data)->detail == static_cast<int>(code);
        XFreeEventData(display, cookie);
        if (mark) return true;
      }
      pollfd readable{ConnectionNumber(display), POLLIN, 0};
      poll(&readable, 1, 20);
    }
    return false;
  }

  void waitForTarget(unsigned presses) {
    Display* display = display_.get();
    bool done = false;
    sync_.awaitTarget(target_, presses, [&done](Reading) { done = true; });
    while (!done) {
      while (!done && XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        sync_.handle(event);
      }
      if (!done && !g_main_context_iteration(context_, FALSE)) {
        pollfd readable{ConnectionNumber(display), POLLIN, 0};
        poll(&readable, 1, 5);
      }
    }
  }

  DisplayPtr display_;
  int opcode_;
  GMainContext* context_;
  TargetSync sync_;
  std::optional<Window> target_;
};

}  // namespace

std::unique_ptr<ForwardedKeys> ForwardedKeys::watch() {
  DisplayPtr display = openDisplay();
  int opcode = 0, event = 0, error = 0;
  if (!display || !XQueryExtension(display.get(), "XInputExtension", &opcode, &event, &error))
    return nullptr;
  // From 2.1 on raw events come during grabs too.
  int major = 2, minor = 2;
  if (XIQueryVersion(display.get(), &major, &minor) != Success) return nullptr;
  return std::make_unique<RawKeys>(std::move(display), opcode);
}

}  // namespace x11
