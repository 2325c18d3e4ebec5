#include "X11Desktop.h"

#include <algorithm>

#include "gtk/Alerts.h"
#include "gtk/Application.h"
#include "gtk/EditingActions.h"
#include "gtk/InstallLocations.h"
#include "gtk/LoginItem.h"
#include "gtk/MainQueue.h"
#include "gtk/StatusBar.h"
#include "gtk/Windowing.h"
#include "gtk/WorkspaceOpen.h"
#include "posix/Posix.h"
#include "posix/SingleInstance.h"
#include "x11/Accessibility.h"
#include "x11/HotKeys.h"
#include "x11/KeyboardEvents.h"
#include "x11/Pasteboard.h"
#include "x11/WindowActivation.h"
#include "x11/Workspace.h"

platform::Services x11DesktopServices(std::shared_ptr<platform::ProcessInfo> processInfo,
                                      std::function<void()> onToggle) {
  platform::Services services;
  auto policy = std::make_shared<platform::ActivationPolicy>(platform::ActivationPolicy::regular);
  auto live = gtk::makeLiveWebViews();
  auto editingAction = [live](const std::string& action) { gtk::sendEditingAction(*live, action); };
  services.bundle = posix::makeBundle();
  services.fileManager = posix::makeFileManager();
  services.installLocations = gtk::makeInstallLocations();
  const auto arguments = processInfo->arguments();
  const bool toggles = std::find(arguments.begin(), arguments.end(), "--toggle") != arguments.end();
  services.application = gtk::makeApplication(
      policy, editingAction,
      [bundle = services.bundle, files = services.fileManager, toggles] {
        return posix::becomeSingleInstance(bundle->bundlePath(), files->temporaryDirectory(),
                                           toggles ? posix::kToggleRequest : posix::kReopenRequest);
      },
      std::move(onToggle));
  services.mainQueue = gtk::makeMainQueue();
  services.userDefaults = posix::makeUserDefaults();
  services.windowing = gtk::makeWindowing(
      {{x11::activeWindowOfDisplay, x11::reactivateWindow}, services.userDefaults, policy}, live);
  const std::weak_ptr<platform::Application> application = services.application;
  services.statusBar = gtk::makeStatusBar({[application] {
                                             if (auto running = application.lock())
                                               running->terminate();
                                           },
                                           editingAction});
  services.alerts = gtk::makeAlerts();
  services.loginItem = gtk::makeLoginItem();
  services.hotKeys = x11::makeHotKeys();
  services.pasteboard = x11::makePasteboard();
  services.systemLog = posix::makeSystemLog();
  services.keyboardEvents = x11::makeKeyboardEvents(services.pasteboard, services.systemLog);
  services.workspace = x11::makeWorkspace({gtk::openLink, gtk::openLocalFile, gtk::launchBundle});
  services.accessibility = x11::makeAccessibility();
  services.processInfo = std::move(processInfo);
  services.processes = posix::makeProcesses();
  services.urlSession = posix::makeURLSession();
  services.updateInstaller = posix::makeUpdateInstaller(TASTOVA_UPDATE_PUBLIC_KEY);
  return services;
}
