// GTK's clipboard as this process holds it.
#include "ToolkitSelection.h"

#include <gdk/gdkwayland.h>
#include <gtk/gtk.h>

namespace wayland {

bool toolkitOwnsClipboard() {
  GdkDisplay* display = gdk_display_get_default();
  if (!display || !GDK_IS_WAYLAND_DISPLAY(display)) return false;
  // Another client may have taken the clipboard already, told to GTK on a connection of its own.
  gdk_display_sync(display);
  return gdk_selection_owner_get_for_display(display, GDK_SELECTION_CLIPBOARD) != nullptr;
}

std::optional<std::string> toolkitContents(const std::string& type) {
  GtkSelectionData* data = gtk_clipboard_wait_for_contents(
      gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), gdk_atom_intern(type.c_str(), FALSE));
  if (!data) return std::nullopt;
  gint length = 0;
  const guchar* bytes = gtk_selection_data_get_data_with_length(data, &length);
  std::optional<std::string> copy;
  if (bytes && length >= 0)
    copy.emplace(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
  gtk_selection_data_free(data);
  return copy;
}

}  // namespace wayland
