#include "X11Desktop.h"

#include "gtk/Alerts.h"
#include "gtk/Application.h"
#include "gtk/LoginItem.h"
#include "gtk/MainQueue.h"
#include "gtk/StatusBar.h"
#include "gtk/Windowing.h"
#include "gtk/WorkspaceOpen.h"
#include "posix/Posix.h"
#include "x11/Accessibility.h"
#include "x11/HotKeys.h"
#include "x11/KeyboardEvents.h"
#include "x11/Pasteboard.h"
#include "x11/Workspace.h"

platform::Services x11DesktopServices(std::shared_ptr<platform::ProcessInfo> processInfo) {
  platform::Services services;
  services.application = gtk::makeApplication();
  services.mainQueue = gtk::makeMainQueue();
  services.windowing = gtk::makeWindowing();
  services.statusBar = gtk::makeStatusBar();
  services.alerts = gtk::makeAlerts();
  services.loginItem = gtk::makeLoginItem();
  services.hotKeys = x11::makeHotKeys();
  services.keyboardEvents = x11::makeKeyboardEvents();
  services.pasteboard = x11::makePasteboard();
  services.workspace = x11::makeWorkspace({gtk::openLink, gtk::openLocalFile, gtk::launchBundle});
  services.accessibility = x11::makeAccessibility();
  services.processInfo = std::move(processInfo);
  services.bundle = posix::makeBundle();
  services.userDefaults = posix::makeUserDefaults();
  services.fileManager = posix::makeFileManager();
  services.processes = posix::makeProcesses();
  services.urlSession = posix::makeURLSession();
  services.systemLog = posix::makeSystemLog();
  return services;
}
