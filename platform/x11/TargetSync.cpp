// Waiting, from the main loop, for the target to catch up before a key code changes its
// meaning.
#include "TargetSync.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <utility>

#include "XDisplay.h"
#include "x11/XProperties.h"

namespace x11 {
namespace {

// A target that answers pings but shows no sign of reading its keys for this long has stopped
// (hung, or stopped by a debugger); a slow one that keeps reading is waited for.
constexpr auto kSilenceDeadline = std::chrono::seconds(30);
constexpr guint kSilenceTickMs = 250;
// How long an activation may take to reach the window manager and come back.
constexpr auto kFocusDeadline = std::chrono::milliseconds(750);
constexpr guint kFocusTickMs = 5;
// Clients without _NET_WM_PING (xterm) get this long to read what was posted; xterm was
// seen to need more than half a second after 400 characters.
constexpr auto kPause = std::chrono::milliseconds(50);
constexpr auto kPausePerPress = std::chrono::microseconds(2500);
constexpr auto kLongestPause = std::chrono::milliseconds(1500);
// The second ping leaves the server time to deliver key events it still had queued.
constexpr int kPingsPerWait = 2;

// Key events go to the input focus. The active window may name the target before the focus
// is there: a window manager announces an activation it has only asked for, or the property
// still holds the id of a closed window that a new client's window now reuses.
bool holdsInputFocus(Display* display, Window window) {
  Window focus = None;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  const Window root = XDefaultRootWindow(display);
  while (focus != None && focus != PointerRoot && focus != root) {
    if (focus == window) return true;
    Window parent = None, rootOfTree = None, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, focus, &rootOfTree, &parent, &children, &count)) return false;
    if (children) XFree(children);
    focus = parent;
  }
  return false;
}

}  // namespace

void TargetSync::awaitFocus(platform::Pid pid, std::function<void(bool)> done) {
  cancel();
  onFocus_ = std::move(done);
  focusPid_ = pid;
  focusDeadline_ = Clock::now() + kFocusDeadline;
  timer_ = after(0, onFocusTick);
}

bool TargetSync::checkFocus() {
  auto window = x11::activeWindow(display_);
  return window && x11::windowPid(display_, *window) == focusPid_ &&
         holdsInputFocus(display_, *window);
}

gboolean TargetSync::onFocusTick(gpointer data) {
  auto* self = static_cast<TargetSync*>(data);
  const bool focused = self->checkFocus();
  if (!focused && Clock::now() < self->focusDeadline_) {
    self->timer_ = self->after(kFocusTickMs, onFocusTick);
    return G_SOURCE_REMOVE;
  }
  self->timer_ = 0;
  auto done = std::move(self->onFocus_);
  self->onFocus_ = nullptr;
  done(focused);
  return G_SOURCE_REMOVE;
}

bool TargetSync::holdsFocus(Window window) const { return holdsInputFocus(display_, window); }

bool TargetSync::confirmsReading(std::optional<Window> target) const {
  return target && x11::supportsProtocol(display_, *target, "_NET_WM_PING");
}

void TargetSync::awaitTarget(std::optional<Window> target, unsigned presses,
                             std::function<void(Reading)> done) {
  cancel();
  onRead_ = std::move(done);
  XSync(display_, False);
  if (!confirmsReading(target)) {
    const auto pause =
        std::min<std::chrono::microseconds>(kPause + presses * kPausePerPress, kLongestPause);
    endsAs_ = Reading::presumed;
    timer_ = after(static_cast<guint>(pause.count() / 1000), onPauseOver);
    return;
  }
  watch(*target);
  if (window_ == None) {
    // Said from the loop, as every other answer is.
    endsAs_ = Reading::lost;
    timer_ = after(0, onPauseOver);
    return;
  }
  pingsAnswered_ = 0;
  silentSince_ = Clock::now();
  timer_ = after(kSilenceTickMs, onSilenceTick);
  ping();
}

// The client answers a ping in the order of its events: once it has, it has translated
// every key event that reached it before the ping. A late answer is not a lost one.
void TargetSync::ping() {
  XEvent message{};
  message.xclient.type = ClientMessage;
  message.xclient.window = window_;
  message.xclient.message_type = x11::atom(display_, "WM_PROTOCOLS");
  message.xclient.format = 32;
  message.xclient.data.l[0] = static_cast<long>(x11::atom(display_, "_NET_WM_PING"));
  message.xclient.data.l[1] = ++serial_;
  message.xclient.data.l[2] = static_cast<long>(window_);
  XSendEvent(display_, window_, False, NoEventMask, &message);
  XFlush(display_);
}

// The end of the target window, the _NET_WM_USER_TIME its client updates (on the window or
// on one of its own for it) as it reads each key press, and the answer to a ping, which goes
// to the root window, to those that select its substructure.
void TargetSync::watch(Window window) {
  auto timeWindow = x11::property32(display_, window, "_NET_WM_USER_TIME_WINDOW", XA_WINDOW);
  ErrorTrap trap(display_);
  XSelectInput(display_, window, StructureNotifyMask | PropertyChangeMask);
  if (trap.failed()) return;
  window_ = window;
  if (!timeWindow.empty()) timeWindow_ = timeWindow[0];
  if (timeWindow_ != None) XSelectInput(display_, timeWindow_, PropertyChangeMask);
  XSelectInput(display_, XDefaultRootWindow(display_), SubstructureNotifyMask);
}

void TargetSync::unwatch() {
  if (window_ == None) return;
  XSelectInput(display_, window_, NoEventMask);
  if (timeWindow_ != None) XSelectInput(display_, timeWindow_, NoEventMask);
  XSelectInput(display_, XDefaultRootWindow(display_), NoEventMask);
  XFlush(display_);
  window_ = timeWindow_ = None;
}

void TargetSync::handle(const XEvent& event) {
  if (!onRead_ || window_ == None) return;
  if (event.type == DestroyNotify && event.xdestroywindow.window == window_)
    return finish(Reading::lost);
  if (event.type == PropertyNotify &&
      event.xproperty.atom == x11::atom(display_, "_NET_WM_USER_TIME") &&
      (event.xproperty.window == window_ || event.xproperty.window == timeWindow_))
    silentSince_ = Clock::now();
  const bool reply =
      event.type == ClientMessage &&
      event.xclient.message_type == x11::atom(display_, "WM_PROTOCOLS") &&
      static_cast<Atom>(event.xclient.data.l[0]) == x11::atom(display_, "_NET_WM_PING") &&
      event.xclient.data.l[1] == serial_;
  if (!reply) return;
  if (++pingsAnswered_ < kPingsPerWait) return ping();
  finish(Reading::confirmed);
}

gboolean TargetSync::onPauseOver(gpointer data) {
  auto* self = static_cast<TargetSync*>(data);
  self->timer_ = 0;
  self->finish(self->endsAs_);
  return G_SOURCE_REMOVE;
}

gboolean TargetSync::onSilenceTick(gpointer data) {
  auto* self = static_cast<TargetSync*>(data);
  if (Clock::now() - self->silentSince_ < kSilenceDeadline) return G_SOURCE_CONTINUE;
  self->timer_ = 0;
  self->finish(Reading::lost);
  return G_SOURCE_REMOVE;
}

guint TargetSync::after(guint ms, GSourceFunc callback) {
  GSource* source = g_timeout_source_new(ms);
  g_source_set_callback(source, callback, this, nullptr);
  const guint id = g_source_attach(source, context_);
  g_source_unref(source);
  return id;
}

void TargetSync::finish(Reading reading) {
  removeTimer();
  timer_ = 0;
  unwatch();
  auto done = std::move(onRead_);
  onRead_ = nullptr;
  if (done) done(reading);
}

void TargetSync::removeTimer() {
  if (!timer_) return;
  if (GSource* source = g_main_context_find_source_by_id(context_, timer_))
    g_source_destroy(source);
  timer_ = 0;
}

void TargetSync::cancel() {
  removeTimer();
  timer_ = 0;
  unwatch();
  onRead_ = nullptr;
  onFocus_ = nullptr;
}

}  // namespace x11
