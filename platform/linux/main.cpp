// The entry point on Linux: the desktop's services, the one AppDelegate, and the event loop.
#include <unistd.h>

#include <string_view>

#include "AppDelegate.h"
#include "WaylandDesktop.h"
#include "X11Desktop.h"
#include "gtk/Application.h"
#include "posix/ClipboardKeeper.h"
#include "posix/Posix.h"
#include "posix/TerminationSignals.h"
#include "wayland/ClipboardKeeper.h"
#include "wayland/Session.h"
#include "x11/ClipboardKeeper.h"

namespace {

// The keeper the palette started for its desktop, with what the palette handed it.
int keepClipboard(std::string_view desktop) {
  const platform::PasteboardItemData item = posix::keptItem(STDIN_FILENO);
  if (item.empty()) return 1;
  if (desktop == wayland::kClipboardKeeper) return wayland::keepClipboard(item);
  if (desktop == x11::kClipboardKeeper) return x11::keepClipboard(item);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == posix::kKeepClipboardSwitch)
    return keepClipboard(argv[2]);
  // The command line as given, before GTK takes its own options out of it.
  auto processInfo = posix::makeProcessInfo(argc, argv);
  gtk::initialize(argc, argv);
  // The session decides; X11 layers still reach Xwayland's windows on Wayland.
  platform::Services services = wayland::isSession()
                                    ? waylandDesktopServices(std::move(processInfo))
                                    : x11DesktopServices(std::move(processInfo));
  platform::install(services);

  auto delegate = AppDelegate::create();
  auto& app = platform::Application::shared();
  app.setDelegate(delegate);
  app.setActivationPolicy(platform::ActivationPolicy::accessory);
  // A kill, Control+C in a terminal or the session's end quits as the tray's item does: the
  // layers then give back what they hold, the keyboard map's spare codes among them.
  posix::quitOnTerminationSignals([&app] { app.terminate(); });
  app.run();
  // The keyboard ends first, while the application can still take what it did not type.
  services.keyboardEvents.reset();
  platform::install(std::move(services));
  return 0;
}
