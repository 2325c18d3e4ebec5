/*
 * Reads the active window and asks for one to be activated again, both on GDK's own X connection;
 * the request is error-trapped because that window may have closed meanwhile.
 */
#include "x11/WindowActivation.h"

#include <gdk/gdkx.h>

#include "x11/XProperties.h"

namespace x11 {

std::optional<std::uint64_t> activeWindowOfDisplay() {
  if (auto window = activeWindow(gdk_x11_get_default_xdisplay())) return *window;
  return std::nullopt;
}

void reactivateWindow(std::uint64_t window) {
  GdkDisplay* display = gdk_display_get_default();
  gdk_x11_display_error_trap_push(display);
  requestActivation(GDK_DISPLAY_XDISPLAY(display), static_cast<Window>(window));
  gdk_x11_display_error_trap_pop_ignored(display);
}

}  // namespace x11
