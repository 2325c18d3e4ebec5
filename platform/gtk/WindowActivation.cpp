#include "gtk/WindowActivation.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include "x11/XProperties.h"

namespace gtk {
namespace {

// The last two windows the window manager named active, as its announcements arrive: when it
// names a panel active before GTK has seen the focus, the window before the panel is the one
// the keyboard came from.
class ActiveWindows {
 public:
  explicit ActiveWindows(GdkDisplay* display) : display_(display) {
    GdkWindow* root = gdk_screen_get_root_window(gdk_display_get_default_screen(display_));
    gdk_window_set_events(root,
                          GdkEventMask(gdk_window_get_events(root) | GDK_PROPERTY_CHANGE_MASK));
    gdk_window_add_filter(root, announced, this);
    noteActive();
  }
  ~ActiveWindows() {
    gdk_window_remove_filter(gdk_screen_get_root_window(gdk_display_get_default_screen(display_)),
                             announced, this);
  }
  ActiveWindows(const ActiveWindows&) = delete;
  ActiveWindows& operator=(const ActiveWindows&) = delete;

  // The window holding the keyboard, or the one that held it before the panel.
  std::optional<std::uint64_t> besides(GtkWindow* panel) {
    GdkWindow* own = gtk_widget_get_window(GTK_WIDGET(panel));
    const std::optional<Window> self =
        own ? std::optional<Window>(gdk_x11_window_get_xid(own)) : std::nullopt;
    noteActive();
    if (latest_ && latest_ != self) return *latest_;
    if (before_ && before_ != self) return *before_;
    return std::nullopt;
  }

 private:
  // The window manager names no window active while the focus moves: that is no holder.
  void noteActive() {
    const std::optional<Window> active = x11::activeWindow(GDK_DISPLAY_XDISPLAY(display_));
    if (!active || active == latest_) return;
    before_ = latest_;
    latest_ = active;
  }

  static GdkFilterReturn announced(GdkXEvent* xevent, GdkEvent*, gpointer data) {
    auto* self = static_cast<ActiveWindows*>(data);
    const auto* event = static_cast<XEvent*>(xevent);
    if (event->type == PropertyNotify &&
        event->xproperty.atom ==
            gdk_x11_get_xatom_by_name_for_display(self->display_, "_NET_ACTIVE_WINDOW"))
      self->noteActive();
    return GDK_FILTER_CONTINUE;
  }

  GdkDisplay* display_;
  std::optional<Window> latest_;
  std::optional<Window> before_;
};

// A window closed meanwhile is no error.
void reactivateWindow(std::uint64_t window) {
  GdkDisplay* display = gdk_display_get_default();
  if (!GDK_IS_X11_DISPLAY(display)) return;
  gdk_x11_display_error_trap_push(display);
  x11::requestActivation(GDK_DISPLAY_XDISPLAY(display), static_cast<Window>(window));
  gdk_x11_display_error_trap_pop_ignored(display);
}

}  // namespace

KeyboardReturn windowManagerKeyboardReturn() {
  GdkDisplay* display = gdk_display_get_default();
  if (!GDK_IS_X11_DISPLAY(display))
    return {[](GtkWindow*) { return std::optional<std::uint64_t>(); }, reactivateWindow};
  auto windows = std::make_shared<ActiveWindows>(display);
  return {[windows](GtkWindow* panel) { return windows->besides(panel); }, reactivateWindow};
}

}  // namespace gtk
