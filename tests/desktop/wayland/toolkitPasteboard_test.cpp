// GTK's clipboard on a Wayland display without data control keeps the promises of every
// pasteboard, once a window of ours has the keyboard.
#include <gtk/gtk.h>
#include <unistd.h>

#include <stdexcept>

#include "contract/PasteboardContract.h"
#include "desktop/contract/Loop.h"
#include "wayland/Pasteboard.h"

namespace {

GtkWindow* focusedWindow() {
  static GtkWindow* window = [] {
    if (!gtk_init_check(nullptr, nullptr)) throw std::runtime_error("no display");
    auto* made = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_widget_show_all(GTK_WIDGET(made));
    return made;
  }();
  if (!contract::runLoopUntil([] { return gtk_window_is_active(window) != FALSE; }))
    throw std::runtime_error("the window never got the keyboard");
  return window;
}

struct ToolkitHarness {
  GtkWindow* window = focusedWindow();
  std::shared_ptr<platform::Pasteboard> made = wayland::makeToolkitPasteboard();
  platform::Pasteboard& pasteboard() { return *made; }
  platform::Pid ownPid() const { return getpid(); }
};

}  // namespace

namespace contract {
INSTANTIATE_TYPED_TEST_SUITE_P(Toolkit, PasteboardContract, ToolkitHarness);
}  // namespace contract
