// A panel as a surface of the layer shell (wlroots compositors): above every window, even a
// full-screen one, placed by its margins from the top left corner of its monitor, and given
// the keyboard only while it asks for it, so that showing it leaves the focus where it was.
#include <gdk/gdkwayland.h>
#include <gtk-layer-shell.h>
#include <wayland-client.h>

#include <cstring>

#include "PanelSurface.h"

namespace gtk {
namespace {

// gtk-layer-shell warns when asked on a compositor without the protocol, where its absence is
// a fact of the desktop: the compositor's globals are read first, on a queue of our own, so
// that none of GDK's events are dispatched here.
bool compositorOffersLayerShell() {
  GdkDisplay* gdk = gdk_display_get_default();
  if (!GDK_IS_WAYLAND_DISPLAY(gdk)) return false;
  wl_display* display = gdk_wayland_display_get_wl_display(gdk);
  wl_event_queue* queue = wl_display_create_queue(display);
  auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
  wl_registry* registry = wl_display_get_registry(wrapper);
  static const wl_registry_listener listener{
      [](void* offered, wl_registry*, uint32_t, const char* interface, uint32_t) {
        if (!std::strcmp(interface, "zwlr_layer_shell_v1")) *static_cast<bool*>(offered) = true;
      },
      [](void*, wl_registry*, uint32_t) {},
  };
  bool offered = false;
  wl_registry_add_listener(registry, &listener, &offered);
  wl_display_roundtrip_queue(display, queue);
  wl_registry_destroy(registry);
  wl_proxy_wrapper_destroy(wrapper);
  wl_event_queue_destroy(queue);
  return offered;
}

class LayerSurface : public PanelSurface {
 public:
  explicit LayerSurface(GtkWindow* window) : window_(window) {
    gtk_layer_init_for_window(window_);
    gtk_layer_set_namespace(window_, gdk_get_program_class());
    gtk_layer_set_layer(window_, GTK_LAYER_SHELL_LAYER_OVERLAY);
    gtk_layer_set_anchor(window_, GTK_LAYER_SHELL_EDGE_TOP, TRUE);
    gtk_layer_set_anchor(window_, GTK_LAYER_SHELL_EDGE_LEFT, TRUE);
    gtk_layer_set_keyboard_mode(window_, GTK_LAYER_SHELL_KEYBOARD_MODE_NONE);
    g_signal_connect(window_, "notify::is-active", G_CALLBACK(activeChanged), this);
  }
  ~LayerSurface() override { g_signal_handlers_disconnect_by_data(window_, this); }
  LayerSurface(const LayerSurface&) = delete;
  LayerSurface& operator=(const LayerSurface&) = delete;

  void move(int x, int y) override {
    corner_ = {x, y};
    GdkMonitor* monitor = gdk_display_get_monitor_at_point(gdk_display_get_default(), x, y);
    GdkRectangle area{};
    gdk_monitor_get_geometry(monitor, &area);
    // A new monitor maps the surface anew.
    if (monitor != monitor_) gtk_layer_set_monitor(window_, monitor);
    monitor_ = monitor;
    gtk_layer_set_margin(window_, GTK_LAYER_SHELL_EDGE_LEFT, x - area.x);
    gtk_layer_set_margin(window_, GTK_LAYER_SHELL_EDGE_TOP, y - area.y);
  }

  GdkPoint position() const override { return corner_; }

  // The surface takes the size the window asks for; a web view asks for none of its own.
  void resize(int width, int height) override {
    gtk_widget_set_size_request(GTK_WIDGET(window_), width, height);
  }

  // A window that has the keyboard keeps it until it lets go: the user may have moved on from
  // its field to its buttons.
  void allowKeyboard(bool allowed) override {
    if (allowed)
      gtk_layer_set_keyboard_mode(window_, GTK_LAYER_SHELL_KEYBOARD_MODE_ON_DEMAND);
    else if (!gtk_window_is_active(window_))
      releaseKeyboard();
  }

  // Every compositor gives an exclusive surface the keyboard at once, where one on demand may
  // wait for a click; once it is here, on demand lets a click elsewhere take it away.
  void takeKeyboard() override {
    if (!gtk_window_is_active(window_))
      gtk_layer_set_keyboard_mode(window_, GTK_LAYER_SHELL_KEYBOARD_MODE_EXCLUSIVE);
  }

  // The compositor gives the keyboard back to the window that had it.
  void releaseKeyboard() override {
    gtk_layer_set_keyboard_mode(window_, GTK_LAYER_SHELL_KEYBOARD_MODE_NONE);
  }

 private:
  static void activeChanged(GObject*, GParamSpec*, gpointer data) {
    GtkWindow* window = static_cast<LayerSurface*>(data)->window_;
    if (gtk_window_is_active(window) &&
        gtk_layer_get_keyboard_mode(window) == GTK_LAYER_SHELL_KEYBOARD_MODE_EXCLUSIVE)
      gtk_layer_set_keyboard_mode(window, GTK_LAYER_SHELL_KEYBOARD_MODE_ON_DEMAND);
  }

  GtkWindow* window_;
  GdkMonitor* monitor_ = nullptr;
  GdkPoint corner_{};
};

}  // namespace

std::unique_ptr<PanelSurface> makePanelSurface(GtkWindow* window) {
  if (compositorOffersLayerShell() && gtk_layer_is_supported())
    return std::make_unique<LayerSurface>(window);
  return makeToplevelSurface(window);
}

}  // namespace gtk
