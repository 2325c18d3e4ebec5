#pragma once

#include <X11/Xlib.h>
#include <glib.h>

#include <chrono>
#include <functional>
#include <optional>

#include "platform/Types.h"

namespace x11 {

// What a wait for the target came to.
enum class Reading {
  confirmed,  // it has read every key event posted so far
  presumed,   // it cannot confirm: a pause has passed
  lost,       // it can confirm but has stopped reading, or its window is gone
};

// Waits for the target of the typing from a main loop (the default one unless given), one
// wait at a time: the connection's events come in through handle(), timers through GLib.
class TargetSync {
 public:
  explicit TargetSync(Display* display, GMainContext* context = nullptr)
      : display_(display), context_(context) {}
  ~TargetSync() { cancel(); }
  TargetSync(const TargetSync&) = delete;
  TargetSync& operator=(const TargetSync&) = delete;

  // Calls `done` once a window of the process is the active one and holds the input focus
  // (an activation is on its way): true; false when none does in a moment.
  void awaitFocus(platform::Pid pid, std::function<void(bool)> done);
  // Calls `done` once the client of the target window has read every key event posted so far:
  // through _NET_WM_PING where it answers it, for as long as it keeps reading; otherwise after
  // a pause that grows with the `presses` posted since the last wait.
  void awaitTarget(std::optional<Window> target, unsigned presses,
                   std::function<void(Reading)> done);
  // Forgets the wait under way; its callback is not called.
  void cancel();
  // Takes note of an event of the connection.
  void handle(const XEvent& event);

  // Whether the window, or one inside it, holds the input focus.
  bool holdsFocus(Window window) const;
  // Whether the client of the target window can confirm that it has read its key events.
  bool confirmsReading(std::optional<Window> target) const;

 private:
  using Clock = std::chrono::steady_clock;
  void ping();
  void watch(Window window);
  void unwatch();
  void finish(Reading reading);
  bool checkFocus();
  static gboolean onFocusTick(gpointer self);
  static gboolean onPauseOver(gpointer self);
  static gboolean onSilenceTick(gpointer self);
  guint after(guint ms, GSourceFunc callback);
  void removeTimer();

  Display* display_;
  GMainContext* context_;
  long serial_ = 0;
  Window window_ = None;
  Window timeWindow_ = None;
  int pingsAnswered_ = 0;
  Reading endsAs_ = Reading::presumed;  // of a wait that ends with its timer
  Clock::time_point silentSince_{};
  Clock::time_point focusDeadline_{};
  platform::Pid focusPid_ = 0;
  guint timer_ = 0;
  std::function<void(Reading)> onRead_;
  std::function<void(bool)> onFocus_;
};

}  // namespace x11
