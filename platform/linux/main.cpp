// The entry point on Linux: the desktop's services, the one AppDelegate, and the event loop.
#include <unistd.h>

#include <string_view>

#include "AppDelegate.h"
#include "WaylandDesktop.h"
#include "X11Desktop.h"
#include "gtk/Application.h"
#include "posix/Posix.h"
#include "posix/TerminationSignals.h"
#include "wayland/Session.h"
#include "x11/ClipboardKeeper.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == x11::kKeepClipboardSwitch)
    return x11::keepClipboard(STDIN_FILENO);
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
