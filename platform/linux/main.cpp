// The entry point on Linux: the desktop's services, the one AppDelegate, and the event loop.
#include "AppDelegate.h"
#include "X11Desktop.h"
#include "gtk/Application.h"
#include "posix/Posix.h"

int main(int argc, char** argv) {
  // The command line as given, before GTK takes its own options out of it.
  auto processInfo = posix::makeProcessInfo(argc, argv);
  gtk::initialize(argc, argv);
  platform::install(x11DesktopServices(std::move(processInfo)));

  auto delegate = AppDelegate::create();
  auto& app = platform::Application::shared();
  app.setDelegate(delegate);
  app.setActivationPolicy(platform::ActivationPolicy::accessory);
  app.run();
  return 0;
}
