#pragma once

#include <glib.h>
#include <wayland-client.h>

#include <chrono>
#include <functional>
#include <memory>

#include "virtual-keyboard-unstable-v1-client.h"
#include "wlr-data-control-unstable-v1-client.h"
#include "wlr-foreign-toplevel-management-unstable-v1-client.h"

namespace wayland {

// A connection of our own to the compositor, apart from GDK's, with the globals the layer
// speaks; each is null where the compositor does not offer it. Events are dispatched from the
// GLib main loop.
class Connection {
 public:
  // Null without a compositor to talk to.
  static std::shared_ptr<Connection> open();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  wl_display* display() const { return display_; }
  wl_seat* seat() const { return seat_; }
  zwp_virtual_keyboard_manager_v1* keyboards() const { return keyboards_; }
  zwlr_foreign_toplevel_manager_v1* toplevels() const { return toplevels_; }
  zwlr_data_control_manager_v1* dataControl() const { return dataControl_; }

  // Sends what is queued and waits until the compositor has handled it, dispatching what
  // comes back; false once the connection is broken.
  bool roundtrip();
  void flush();
  // Calls `done` from the main loop once the compositor has handled everything sent so far.
  void whenHandled(std::function<void()> done);
  // Dispatches the events that have arrived by now, or, where none has, that arrive within
  // `wait`.
  void dispatchArrived(std::chrono::milliseconds wait = {});
  // Calls `ended` from the main loop once the compositor has closed the connection.
  void whenBroken(std::function<void()> ended) { ended_ = std::move(ended); }
  // Whether the compositor has ended the connection or refused a request on it.
  bool broken() const { return wl_display_get_error(display_) != 0; }

 private:
  explicit Connection(wl_display* display);
  static void global(void* self, wl_registry* registry, uint32_t name, const char* interface,
                     uint32_t version);
  static void globalRemoved(void*, wl_registry*, uint32_t) {}
  static gboolean readable(gint fd, GIOCondition condition, gpointer self);

  wl_display* display_;
  wl_registry* registry_ = nullptr;
  wl_seat* seat_ = nullptr;
  zwp_virtual_keyboard_manager_v1* keyboards_ = nullptr;
  zwlr_foreign_toplevel_manager_v1* toplevels_ = nullptr;
  zwlr_data_control_manager_v1* dataControl_ = nullptr;
  guint watch_ = 0;
  std::function<void()> ended_;
};

}  // namespace wayland
