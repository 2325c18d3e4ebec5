// A GTK text field that receives typing in the desktop tests and the benchmark.
// Usage: input_target [OUT [EXPECTED [entry]]]. Writes what the field holds to OUT (and the
// monotonic times of its first and last change since it was emptied, in microseconds, to
// OUT.time) on SIGUSR1, on SIGTERM before it quits, and once the field holds EXPECTED
// characters. SIGUSR2 empties the field, takes a new EXPECTED from OUT.expected where there is
// one, and writes OUT.cleared. OUT.ready appears once its
// window is on screen. A multi-line text view, or with "entry" a single-line entry. With
// INPUT_TARGET_SLOW_MS set it takes that long over each change, as a slow application does.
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
  gint64 firstChange = 0;
  gint64 lastChange = 0;
  GtkTextBuffer* buffer = nullptr;  // of the text view, or null for the entry
  GtkEntry* entry = nullptr;
  gulong slowMicroseconds = 0;
};

std::string textOf(const Target& target) {
  if (target.entry) return gtk_entry_get_text(target.entry);
  GtkTextIter start, end;
  gtk_text_buffer_get_bounds(target.buffer, &start, &end);
  gchar* text = gtk_text_buffer_get_text(target.buffer, &start, &end, TRUE);
  std::string copy = text;
  g_free(text);
  return copy;
}

gint characterCount(const Target& target) {
  if (target.entry) return static_cast<gint>(gtk_entry_get_text_length(target.entry));
  return gtk_text_buffer_get_char_count(target.buffer);
}

void writeFile(const std::string& path, const std::string& bytes) {
  const std::string temporary = path + ".tmp";
  std::ofstream(temporary, std::ios::binary) << bytes;
  std::rename(temporary.c_str(), path.c_str());
}

void dump(Target& target) {
  if (target.out.empty()) return;
  writeFile(target.out + ".time",
            std::to_string(target.firstChange) + " " + std::to_string(target.lastChange));
  writeFile(target.out, textOf(target));
}

void changed(gpointer, gpointer data) {
  auto& target = *static_cast<Target*>(data);
  if (target.slowMicroseconds) g_usleep(target.slowMicroseconds);
  target.lastChange = g_get_monotonic_time();
  if (!target.firstChange) target.firstChange = target.lastChange;
  if (target.expected > 0 && !target.reported && characterCount(target) >= target.expected) {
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
  if (target.entry)
    gtk_entry_set_text(target.entry, "");
  else
    gtk_text_buffer_set_text(target.buffer, "", 0);
  target.reported = false;
  target.firstChange = target.lastChange = 0;
  if (!target.out.empty())
    if (std::ifstream expected(target.out + ".expected"); expected) expected >> target.expected;
  if (!target.out.empty()) writeFile(target.out + ".cleared", "");
  return G_SOURCE_CONTINUE;
}

gboolean onTerm(gpointer data) {
  dump(*static_cast<Target*>(data));
  gtk_main_quit();
  return G_SOURCE_REMOVE;
}

void preselect(Target& target, const char* text) {
  if (target.entry) {
    gtk_entry_set_text(target.entry, text);
    gtk_editable_select_region(GTK_EDITABLE(target.entry), 0, -1);
  } else {
    gtk_text_buffer_set_text(target.buffer, text, -1);
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(target.buffer, &start, &end);
    gtk_text_buffer_select_range(target.buffer, &start, &end);
  }
  target.firstChange = target.lastChange = 0;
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
  if (const char* slow = std::getenv("INPUT_TARGET_SLOW_MS"))
    target.slowMicroseconds = 1000 * std::strtoul(slow, nullptr, 10);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "input-target");
  gtk_window_set_default_size(GTK_WINDOW(window), 640, 480);
  GtkWidget* field = nullptr;
  if (argc > 3 && std::string(argv[3]) == "entry") {
    field = gtk_entry_new();
    target.entry = GTK_ENTRY(field);
    gtk_entry_set_max_length(target.entry, 0);
    gtk_container_add(GTK_CONTAINER(window), field);
    g_signal_connect(field, "changed", G_CALLBACK(changed), &target);
  } else {
    GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
    field = gtk_text_view_new();
    gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(field), GTK_WRAP_CHAR);
    target.buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(field));
    gtk_container_add(GTK_CONTAINER(scrolled), field);
    gtk_container_add(GTK_CONTAINER(window), scrolled);
    g_signal_connect(target.buffer, "changed", G_CALLBACK(changed), &target);
  }
  g_signal_connect(window, "map-event", G_CALLBACK(mapped), &target);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  g_unix_signal_add(SIGUSR1, onDump, &target);
  g_unix_signal_add(SIGUSR2, onClear, &target);
  g_unix_signal_add(SIGTERM, onTerm, &target);
  gtk_widget_show_all(window);
  gtk_widget_grab_focus(field);
  if (const char* selected = std::getenv("INPUT_TARGET_SELECTED")) preselect(target, selected);
  gtk_window_present(GTK_WINDOW(window));
  gtk_main();
  return 0;
}
