// Xwayland's keys come from the compositor, not from a client of ours: a raw key event shows
// how far the server has taken them, a ping how far its client has read.
#include "x11/ForwardedKeys.h"

#include <X11/extensions/XInput2.h>
#include <glib-unix.h>

#include <optional>

#include "TargetSync.h"
#include "XDisplay.h"
#include "x11/XProperties.h"

namespace x11 {
namespace {

// Long beside the time the server takes to compile the keymaps sent before the mark.
constexpr guint kMarkDeadline = 5000;  // milliseconds

// The waits run on the main loop: the display's events come in through a watch of its socket.
class RawKeys : public ForwardedKeys {
 public:
  RawKeys(DisplayPtr display, int opcode)
      : display_(std::move(display)), opcode_(opcode), sync_(display_.get()) {
    watch_ = g_unix_fd_add(ConnectionNumber(display_.get()), G_IO_IN, readable, this);
  }
  ~RawKeys() override {
    sync_.cancel();
    if (deadline_) g_source_remove(deadline_);
    g_source_remove(watch_);
  }
  RawKeys(const RawKeys&) = delete;
  RawKeys& operator=(const RawKeys&) = delete;

  bool expectMark() override {
    target_ = activeWindow(display_.get());
    if (!target_) return false;
    select(true);
    XSync(display_.get(), False);
    return true;
  }

  void awaitMark(std::uint32_t code, unsigned presses, std::function<void()> done) override {
    // A wait its session gave up is forgotten.
    sync_.cancel();
    if (deadline_) g_source_remove(deadline_);
    mark_ = code;
    presses_ = presses;
    done_ = std::move(done);
    deadline_ = g_timeout_add(kMarkDeadline, markMissed, this);
    take();
  }

 private:
  void select(bool raw) {
    unsigned char mask[XIMaskLen(XI_RawKeyPress)] = {};
    if (raw) XISetMask(mask, XI_RawKeyPress);
    XIEventMask events{XIAllDevices, sizeof mask, mask};
    XISelectEvents(display_.get(), XDefaultRootWindow(display_.get()), &events, 1);
  }

  static gboolean readable(gint, GIOCondition, gpointer self) {
    static_cast<RawKeys*>(self)->take();
    return G_SOURCE_CONTINUE;
  }

  // Before the mark, the server's raw presses; after it, what the wait for the target needs.
  void take() {
    Display* display = display_.get();
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (mark_ && isMark(event)) {
        marked();
        continue;
      }
      sync_.handle(event);
    }
  }

  bool isMark(XEvent& event) {
    XGenericEventCookie* cookie = &event.xcookie;
    if (cookie->type != GenericEvent || cookie->extension != opcode_ ||
        !XGetEventData(display_.get(), cookie))
      return false;
    const bool mark = cookie->evtype == XI_RawKeyPress &&
                      static_cast<XIRawEvent*>(cookie->data)->detail == static_cast<int>(mark_);
    XFreeEventData(display_.get(), cookie);
    return mark;
  }

  void stopWatchingPresses() {
    mark_ = 0;
    if (deadline_) g_source_remove(deadline_);
    deadline_ = 0;
    select(false);
    XFlush(display_.get());
  }

  void marked() {
    stopWatchingPresses();
    sync_.awaitTarget(target_, presses_, [this](Reading) { finish(); });
  }

  static gboolean markMissed(gpointer data) {
    auto* self = static_cast<RawKeys*>(data);
    self->deadline_ = 0;
    self->stopWatchingPresses();
    self->finish();
    return G_SOURCE_REMOVE;
  }

  void finish() {
    auto done = std::move(done_);
    done_ = nullptr;
    if (done) done();
  }

  DisplayPtr display_;
  int opcode_;
  TargetSync sync_;
  std::optional<Window> target_;
  guint watch_ = 0;
  guint deadline_ = 0;
  std::uint32_t mark_ = 0;  // the key code awaited, 0 when none is
  unsigned presses_ = 0;
  std::function<void()> done_;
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
