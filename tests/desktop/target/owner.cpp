// A GTK application that owns the CLIPBOARD with several targets, as a real one would.
// Usage: input_owner TARGET=FILE…; prints "owning" once it owns the selection. On Wayland a
// client sets the clipboard with the serial of an input event of its own: there it shows a
// window and takes the clipboard once that has the keyboard.
#include <gdk/gdkwayland.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<std::string, std::string>> offered;

void provide(GtkClipboard*, GtkSelectionData* selection, guint index, gpointer) {
  const auto& [target, bytes] = offered.at(index);
  gtk_selection_data_set(selection, gdk_atom_intern(target.c_str(), FALSE), 8,
                         reinterpret_cast<const guchar*>(bytes.data()),
                         static_cast<gint>(bytes.size()));
}

void lost(GtkClipboard*, gpointer) { gtk_main_quit(); }

std::vector<GtkTargetEntry> entries;

bool own() {
  GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  if (!gtk_clipboard_set_with_data(clipboard, entries.data(), static_cast<guint>(entries.size()),
                                   provide, lost, nullptr))
    return false;
  // Owning once the server has it: the test reads the clipboard from another client next.
  gdk_display_sync(gdk_display_get_default());
  std::puts("owning");
  std::fflush(stdout);
  return true;
}

gboolean focused(GtkWidget* window, GdkEvent*, gpointer) {
  g_signal_handlers_disconnect_by_func(window, reinterpret_cast<gpointer>(focused), nullptr);
  if (!own()) gtk_main_quit();
  return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    const auto equals = argument.rfind('=');
    if (equals == std::string::npos) return 2;
    std::ifstream file(argument.substr(equals + 1), std::ios::binary);
    offered.emplace_back(argument.substr(0, equals),
                         std::string(std::istreambuf_iterator<char>(file), {}));
  }
  for (std::size_t i = 0; i < offered.size(); ++i)
    entries.push_back({offered[i].first.data(), 0, static_cast<guint>(i)});
  if (GDK_IS_WAYLAND_DISPLAY(gdk_display_get_default())) {
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "input-owner");
    g_signal_connect(window, "focus-in-event", G_CALLBACK(focused), nullptr);
    gtk_widget_show_all(window);
  } else if (!own()) {
    return 1;
  }
  gtk_main();
  return 0;
}
