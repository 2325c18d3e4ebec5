// A GTK text field that receives typing in the desktop tests and the benchmark.
// Usage: input_target [OUT [EXPECTED]]. Writes what the field holds to OUT (and the monotonic
// time of its last change, in microseconds, to OUT.time) on SIGUSR1, on SIGTERM before it
// quits, and once the field holds EXPECTED characters. SIGUSR2 empties the field and writes
// OUT.cleared. OUT.ready appears once its window is on screen.
#include <glib-unix.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

struct Target {
  std::string out;
  gint expected = 0;
  bool reported = false;
  gint64 lastChange = 0;
  GtkTextBuffer* buffer = nullptr;
};

void writeFile(const std::string& path, const std::string& bytes) {
  const std::string temporary = path + ".tmp";
  std::ofstream(temporary, std::ios::binary) << bytes;
  std::rename(temporary.c_str(), path.c_str());
}

void dump(Target& target) {
  if (target.out.empty()) return;
  GtkTextIter start, end;
  gtk_text_buffer_get_bounds(target.buffer, &start, &end);
  gchar* text = gtk_text_buffer_get_text(target.buffer, &start, &end, TRUE);
  writeFile(target.out + ".time", std::to_string(target.lastChange));
  writeFile(target.out, text);
  g_free(text);
}

void changed(GtkTextBuffer* buffer, gpointer data) {
  auto& target = *static_cast<Target*>(data);
  target.lastChange = g_get_monotonic_time();
  if (target.expected > 0 && !target.reported &&
      gtk_text_buffer_get_char_count(buffer) >= target.expected) {
    target.reported = true;
    dump(target);
  }
}

gboolean onDump(gpointer data) {
  dump(*static_cast<Target*>(data));
  return G_SOURCE_CONTINUE;
}

gboolean onClear(gpointer data) {
  auto& target = *static_cast<Target*>(data);
  gtk_text_buffer_set_text(target.buffer, "", 0);
  target.reported = false;
  if (!target.out.empty()) writeFile(target.out + ".cleared", "");
  return G_SOURCE_CONTINUE;
}

gboolean onTerm(gpointer data) {
  dump(*static_cast<Target*>(data));
  gtk_main_quit();
  return G_SOURCE_REMOVE;
}

gboolean mapped(GtkWidget*, GdkEvent*, gpointer data) {
  auto& target = *static_cast<Target*>(data);
  if (!target.out.empty()) writeFile(target.out + ".ready", "mapped");
  return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  Target target;
  if (argc > 1) target.out = argv[1];
  if (argc > 2) target.expected = std::atoi(argv[2]);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "input-target");
  gtk_window_set_default_size(GTK_WINDOW(window), 640, 480);
  GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
  GtkWidget* view = gtk_text_view_new();
  gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view), GTK_WRAP_CHAR);
  target.buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
  gtk_container_add(GTK_CONTAINER(scrolled), view);
  gtk_container_add(GTK_CONTAINER(window), scrolled);
  g_signal_connect(target.buffer, "changed", G_CALLBACK(changed), &target);
  g_signal_connect(window, "map-event", G_CALLBACK(mapped), &target);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  g_unix_signal_add(SIGUSR1, onDump, &target);
  g_unix_signal_add(SIGUSR2, onClear, &target);
  g_unix_signal_add(SIGTERM, onTerm, &target);
  gtk_widget_show_all(window);
  gtk_widget_grab_focus(view);
  gtk_window_present(GTK_WINDOW(window));
  gtk_main();
  return 0;
}
