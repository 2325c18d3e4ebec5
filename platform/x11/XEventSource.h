#pragma once

#include <X11/Xlib.h>
#include <glib.h>

#include <functional>

namespace x11 {

// Hands every event of a private connection to `handler` from the GLib main loop, including
// events Xlib has already read into its queue. Stops when dropped.
class EventWatch {
 public:
  EventWatch(Display* display, std::function<void(XEvent&)> handler);
  ~EventWatch();
  EventWatch(const EventWatch&) = delete;
  EventWatch& operator=(const EventWatch&) = delete;

  // Hands over every event that has arrived by now (after a round trip).
  void drain();

 private:
  struct Source;
  Display* display_;
  std::function<void(XEvent&)> handler_;
  Source* source_;
};

}  // namespace x11
