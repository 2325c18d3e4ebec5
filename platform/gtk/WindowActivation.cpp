#include "gtk/WindowActivation.h"

#include <gdk/gdkx.h>

#include "x11/XProperties.h"

namespace gtk {
namespace {

std::optional<std::uint64_t> activeWindowOfDisplay() {
  if (!GDK_IS_X11_DISPLAY(gdk_display_get_default())) return std::nullopt;
  if (auto window = x11::activeWindow(gdk_x11_get_default_xdisplay())) return *window;
  return std::nullopt;
}

// A window closed meanwhile is no error.
void reactivateWindow(std::uint64_t window) {
  GdkDisplay* display = gdk_display_get_default();
  if (!GDK_IS_X11_DISPLAY(display)) return;
  gdk_x11_display_error_trap_push(display);
  x11::requestActivation(GDK_DISPLAY_XDISPLAY(display), static_cast<Window>(window));
  gdk_x11_display_error_trap_pop_ignored(display);
}

}  // namespace

KeyboardReturn windowManagerKeyboardReturn() { return {activeWindowOfDisplay, reactivateWindow}; }

}  // namespace gtk
