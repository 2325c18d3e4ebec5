// The entry point: the desktop's services, the one AppDelegate, and the event loop.
#include "AppDelegate.h"
#include "gtk/Input.h"
#include "gtk/InstallLocations.h"
#include "gtk/Shell.h"
#include "posix/Posix.h"

namespace {

// Process information is passed in ready made, because it must come from the untouched command
// line. The other services are made here, after gtk::initialize has run.
platform::Services desktopServices(std::shared_ptr<platform::ProcessInfo> processInfo) {
  platform::Services services;
  services.application = gtk::makeApplication();
  services.mainQueue = gtk::makeMainQueue();
  services.windowing = gtk::makeWindowing();
  services.statusBar = gtk::makeStatusBar();
  services.alerts = gtk::makeAlerts();
  services.hotKeys = gtk::makeHotKeys();
  services.loginItem = gtk::makeLoginItem();
  services.keyboardEvents = gtk::makeKeyboardEvents();
  services.pasteboard = gtk::makePasteboard();
  services.workspace = gtk::makeWorkspace();
  services.accessibility = gtk::makeAccessibility();
  services.processInfo = std::move(processInfo);
  services.bundle = posix::makeBundle();
  services.userDefaults = posix::makeUserDefaults();
  services.fileManager = posix::makeFileManager();
  services.installLocations = gtk::makeInstallLocations();
  services.processes = posix::makeProcesses();
  services.urlSession = posix::makeURLSession();
  services.systemLog = posix::makeSystemLog();
  return services;
}

}  // namespace

int main(int argc, char** argv) {
  // The command line as given, before GTK takes its own options out of it.
  auto processInfo = posix::makeProcessInfo(argc, argv);
  gtk::initialize(argc, argv);
  // Installed before anything asks for a shared service: Application::shared() is used just below,
  // and the delegate's startup reaches windowing, the status bar and hot keys the same way.
  platform::install(desktopServices(std::move(processInfo)));

  // This local owner keeps the delegate alive for the whole of run(). The panel, the menu items
  // and the hot key handler are given only weak references to it.
  auto delegate = AppDelegate::create();
  auto& app = platform::Application::shared();
  app.setDelegate(delegate);
  app.setActivationPolicy(platform::ActivationPolicy::accessory);
  app.run();
  return 0;
}
