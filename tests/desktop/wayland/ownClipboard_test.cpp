// A wrap's clipboard snapshot on wlroots while our own GTK holds the clipboard, as after a copy
// in the palette's search field: GTK cannot answer over the compositor while the snapshot
// holds the main loop, yet every type it holds is in the snapshot; and once another client
// has taken the clipboard, that client's contents are what is read.
#include <gtk/gtk.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "desktop/contract/Loop.h"
#include "gtest/gtest.h"
#include "posix/Posix.h"
#include "wayland/Pasteboard.h"
#include "wayland/Session.h"

namespace {

const std::vector<std::pair<std::string, std::string>> kHeld{
    {"text/plain;charset=utf-8", "kopiert ə"},
    {"application/x-tastova-probe", std::string("\0\x01 bytes", 8)},
};

void provide(GtkClipboard*, GtkSelectionData* selection, guint index, gpointer) {
  const auto& [type, bytes] = kHeld.at(index);
  gtk_selection_data_set(selection, gdk_atom_intern(type.c_str(), FALSE), 8,
                         reinterpret_cast<const guchar*>(bytes.data()),
                         static_cast<gint>(bytes.size()));
}

TEST(OwnClipboard, TheSnapshotHoldsEveryTypeOurToolkitHolds) {
  ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
  // GTK takes the clipboard only for a window that has the keyboard, and the headless seat
  // has a keyboard once there is a virtual one.
  const auto layers = wayland::makeLayers({}, {}, nullptr, posix::makeSystemLog());
  ASSERT_TRUE(layers.keyboardEvents) << "the compositor offers no virtual keyboards";
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_widget_show_all(window);
  ASSERT_TRUE(contract::runLoopUntil([&] { return gtk_window_is_active(GTK_WINDOW(window)); }));
  auto pasteboard = wayland::makeDataControlPasteboard();
  ASSERT_TRUE(pasteboard) << "the compositor offers no data control";
  const long before = pasteboard->changeCount();

  std::vector<GtkTargetEntry> entries;
  for (guint i = 0; i < kHeld.size(); ++i)
    entries.push_back({const_cast<gchar*>(kHeld[i].first.c_str()), 0, i});
  GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  ASSERT_TRUE(gtk_clipboard_set_with_data(
      clipboard, entries.data(), static_cast<guint>(entries.size()), provide, nullptr, nullptr));
  ASSERT_TRUE(contract::runLoopUntil([&] { return pasteboard->changeCount() != before; }));

  const auto items = pasteboard->items();
  ASSERT_EQ(items.size(), 1u);
  for (const auto& [type, bytes] : kHeld) EXPECT_EQ(items[0]->dataForType(type), bytes) << type;
  EXPECT_EQ(pasteboard->string(), kHeld[0].second);

  // Once another client has taken the clipboard, its contents are what is read.
  const long ours = pasteboard->changeCount();
  ASSERT_EQ(std::system("wl-copy --type text/plain\\;charset=utf-8 fremd"), 0);
  ASSERT_TRUE(contract::runLoopUntil([&] { return pasteboard->changeCount() != ours; }));
  EXPECT_EQ(pasteboard->string(), "fremd");
  gtk_widget_destroy(window);
}

}  // namespace
