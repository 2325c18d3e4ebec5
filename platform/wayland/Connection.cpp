// The layer's own connection to the compositor.
#include "Connection.h"

#include <glib-unix.h>
#include <poll.h>

#include <algorithm>
#include <cstring>

namespace wayland {
namespace {

// Binding a version above the one offered is a protocol error that ends the connection, hence the
// smaller of the two: offered 2 and wanted 3 binds 2.
template <typename Proxy>
Proxy* bind(wl_registry* registry, uint32_t name, const wl_interface& interface, uint32_t offered,
            uint32_t wanted) {
  return static_cast<Proxy*>(
      wl_registry_bind(registry, name, &interface, std::min(offered, wanted)));
}

}  // namespace

std::shared_ptr<Connection> Connection::open() {
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return nullptr;
  std::shared_ptr<Connection> connection(new Connection(display));
  // The registry announces its globals during this round trip, so the accessors are filled, or
  // stay null, before the caller sees the connection.
  connection->roundtrip();
  return connection;
}

// The registry listener and the GLib watch both keep this pointer, so the object must stay at one
// address.
Connection::Connection(wl_display* display) : display_(display) {
  static const wl_registry_listener listener{global, globalRemoved};
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &listener, this);
  watch_ = g_unix_fd_add(wl_display_get_fd(display_),
                         static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), readable, this);
}

// The watch goes first, as its callback uses this object, and the proxies go before the display
// they belong to. watch_ is 0 if the callback has already ended it.
Connection::~Connection() {
  if (watch_) g_source_remove(watch_);
  if (keyboards_) zwp_virtual_keyboard_manager_v1_destroy(keyboards_);
  if (toplevels_) zwlr_foreign_toplevel_manager_v1_destroy(toplevels_);
  if (dataControl_) zwlr_data_control_manager_v1_destroy(dataControl_);
  if (seat_) wl_seat_destroy(seat_);
  wl_registry_destroy(registry_);
  wl_display_disconnect(display_);
}

// The first seat is the user's; a second one is rare enough to leave aside.
void Connection::global(void* data, wl_registry* registry, uint32_t name, const char* interface,
                        uint32_t version) {
  auto* self = static_cast<Connection*>(data);
  if (!std::strcmp(interface, wl_seat_interface.name) && !self->seat_)
    self->seat_ = bind<wl_seat>(registry, name, wl_seat_interface, version, 1);
  else if (!std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name))
    self->keyboards_ = bind<zwp_virtual_keyboard_manager_v1>(
        registry, name, zwp_virtual_keyboard_manager_v1_interface, version, 1);
  else if (!std::strcmp(interface, zwlr_foreign_toplevel_manager_v1_interface.name))
    self->toplevels_ = bind<zwlr_foreign_toplevel_manager_v1>(
        registry, name, zwlr_foreign_toplevel_manager_v1_interface, version, 3);
  else if (!std::strcmp(interface, zwlr_data_control_manager_v1_interface.name))
    self->dataControl_ = bind<zwlr_data_control_manager_v1>(
        registry, name, zwlr_data_control_manager_v1_interface, version, 2);
}

bool Connection::roundtrip() { return wl_display_roundtrip(display_) >= 0; }

void Connection::flush() { wl_display_flush(display_); }

// The function moves to the heap because it must outlive this call; the callback takes ownership
// and frees it after running it.
void Connection::whenHandled(std::function<void()> done) {
  static const wl_callback_listener listener{[](void* data, wl_callback* callback, uint32_t) {
    std::unique_ptr<std::function<void()>> handled(static_cast<std::function<void()>*>(data));
    wl_callback_destroy(callback);
    (*handled)();
  }};
  wl_callback_add_listener(wl_display_sync(display_), &listener,
                           new std::function<void()>(std::move(done)));
  // Without the flush the sync request could sit in the buffer, and the answer would not come.
  flush();
}

void Connection::dispatchArrived(std::chrono::milliseconds wait) {
  bool dispatched = false;
  // Reading may be prepared only while the queue is empty, so events already queued are dispatched
  // until it succeeds.
  while (wl_display_prepare_read(display_) != 0)
    dispatched = wl_display_dispatch_pending(display_) > 0 || dispatched;
  flush();
  pollfd readable{wl_display_get_fd(display_), POLLIN, 0};
  // A successful prepare must be followed by either a read or a cancel. Events dispatched above
  // make the poll return at once instead of waiting.
  if (poll(&readable, 1, dispatched ? 0 : static_cast<int>(wait.count())) > 0)
    wl_display_read_events(display_);
  else
    wl_display_cancel_read(display_);
  // Reading only queues the events; this runs their listeners.
  wl_display_dispatch_pending(display_);
}

gboolean Connection::readable(gint, GIOCondition condition, gpointer data) {
  auto* self = static_cast<Connection*>(data);
  if ((condition & (G_IO_HUP | G_IO_ERR)) || wl_display_dispatch(self->display_) < 0) {
    // Returning G_SOURCE_REMOVE destroys the source, so its id is cleared to keep the destructor
    // from removing it again. This happens before ended_ runs.
    self->watch_ = 0;
    if (self->ended_) self->ended_();
    return G_SOURCE_REMOVE;
  }
  return G_SOURCE_CONTINUE;
}

}  // namespace wayland
