// A GLib source for a private X connection.
#include "XEventSource.h"

namespace x11 {

// GLib allocates this whole struct and passes back only the GSource pointer, so `base` must stay
// the first member for the casts to hold.
struct EventWatch::Source {
  GSource base;
  GPollFD poll;
  EventWatch* owner;
};

EventWatch::EventWatch(Display* display, std::function<void(XEvent&)> handler)
    : display_(display), handler_(std::move(handler)), source_(nullptr) {
  static GSourceFuncs funcs = {[](GSource* base, gint* timeout) -> gboolean {
                                 auto* source = reinterpret_cast<Source*>(base);
                                 Display* connection = source->owner->display_;
                                 // Requests still in Xlib's buffer must go out before the loop
                                 // sleeps, or the events they cause would never wake it.
                                 XFlush(connection);
                                 *timeout = -1;
                                 // Events Xlib has already read no longer make the socket
                                 // readable, so polling alone would leave them waiting; the
                                 // timeout of -1 sets no limit of its own.
                                 return XEventsQueued(connection, QueuedAlready) > 0;
                               },
                               [](GSource* base) -> gboolean {
                                 auto* source = reinterpret_cast<Source*>(base);
                                 return (source->poll.revents & G_IO_IN) ||
                                        XEventsQueued(source->owner->display_, QueuedAlready) > 0;
                               },
                               [](GSource* base, GSourceFunc, gpointer) -> gboolean {
                                 auto* source = reinterpret_cast<Source*>(base);
                                 EventWatch* owner = source->owner;
                                 // Takes in events the handler itself brings about too, until none
                                 // is left.
                                 while (XPending(owner->display_)) {
                                   XEvent event;
                                   XNextEvent(owner->display_, &event);
                                   owner->handler_(event);
                                 }
                                 return G_SOURCE_CONTINUE;
                               },
                               nullptr,
                               nullptr,
                               nullptr};
  GSource* base = g_source_new(&funcs, sizeof(Source));
  source_ = reinterpret_cast<Source*>(base);
  source_->owner = this;
  source_->poll.fd = ConnectionNumber(display);
  source_->poll.events = G_IO_IN | G_IO_HUP | G_IO_ERR;
  // GLib keeps this pointer and writes `revents` through it, so the poll record lives inside the
  // source.
  g_source_add_poll(base, &source_->poll);
  g_source_attach(base, nullptr);
}

EventWatch::~EventWatch() {
  GSource* base = &source_->base;
  // Destroying detaches the source from the main context, so it stops using `owner`; the unref
  // then gives up the reference from g_source_new.
  g_source_destroy(base);
  g_source_unref(base);
}

// Delivers, on the caller's stack and without the main loop, the events of every request made so
// far.
void EventWatch::drain() {
  XSync(display_, False);
  while (XPending(display_)) {
    XEvent event;
    XNextEvent(display_, &event);
    handler_(event);
  }
}

}  // namespace x11
