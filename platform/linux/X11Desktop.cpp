/*
 * Builds the full set of platform services for a GTK session on X11, and picks the request a
 * launch carries. The request is worked out from the command line at once, but the single-instance
 * claim is made only when the application calls the function it was given. Several services share
 * state through shared pointers: the activation policy, the live web views, the temporary folder
 * and a slot for the claim. Order matters in the assembly, since later services are built from the
 * bundle, defaults, pasteboard and log set earlier.
 */
#include "X11Desktop.h"

#include <algorithm>

#include "gtk/Alerts.h"
#include "gtk/Application.h"
#include "gtk/EditingActions.h"
#include "gtk/InstallLocations.h"
#include "gtk/LoginItem.h"
#include "gtk/MainQueue.h"
#include "gtk/StatusBar.h"
#include "gtk/WindowActivation.h"
#include "gtk/Windowing.h"
#include "gtk/WorkspaceOpen.h"
#include "posix/BundleIdentity.h"
#include "posix/ClipboardKeeper.h"
#include "posix/Posix.h"
#include "posix/SingleInstance.h"
#include "x11/Accessibility.h"
#include "x11/ClipboardKeeper.h"
#include "x11/HotKeys.h"
#include "x11/KeyboardEvents.h"
#include "x11/Pasteboard.h"
#include "x11/Workspace.h"

namespace {

bool has(const std::vector<std::string>& arguments, const char* argument) {
  return std::find(arguments.begin(), arguments.end(), argument) != arguments.end();
}

// A toggle toggles; switches to run go over whole, the parsing stays with the application.
std::string instanceRequest(const std::vector<std::string>& arguments) {
  // Tested first, so "--toggle --wrap" only toggles and the other switches are not passed on.
  if (has(arguments, "--toggle")) return std::string(posix::kToggleRequest);
  if (has(arguments, "--type") || has(arguments, "--wrap"))
    return posix::switchesRequest(arguments);
  return std::string(posix::kReopenRequest);
}

}  // namespace

platform::Services x11DesktopServices(std::shared_ptr<platform::ProcessInfo> processInfo,
                                      std::function<void()> onToggle) {
  platform::Services services;
  auto policy = std::make_shared<platform::ActivationPolicy>(platform::ActivationPolicy::regular);
  auto live = gtk::makeLiveWebViews();
  auto editingAction = [live](const std::string& action) { gtk::sendEditingAction(*live, action); };
  services.bundle = posix::makeBundle();
  // One private temporary folder for the files and the downloads.
  auto temporary = std::make_shared<posix::TemporaryDirectory>();
  services.fileManager = posix::makeFileManager(temporary);
  services.installLocations = gtk::makeInstallLocations();
  // The claim, once made, for a launch of another copy to take over: relocation starts the
  // copy before this process ends.
  auto instance = std::make_shared<std::weak_ptr<posix::InstanceListener>>();
  const std::string resources = services.bundle->resourcePath();
  // The request is fixed here, while processInfo is still set; the claim waits for the call. The
  // slot refers to it weakly, so it lives only as long as whoever received it keeps it.
  services.application = gtk::makeApplication(
      resources, policy, editingAction,
      [files = services.fileManager, request = instanceRequest(processInfo->arguments()),
       instance]() -> std::shared_ptr<posix::InstanceListener> {
        std::shared_ptr<posix::InstanceListener> claim =
            posix::becomeSingleInstance(gtk::displayName(), files->temporaryDirectory(), request);
        *instance = claim;
        return claim;
      },
      std::move(onToggle));
  services.mainQueue = gtk::makeMainQueue();
  services.userDefaults = posix::makeUserDefaults();
  services.windowing =
      gtk::makeWindowing({gtk::windowManagerKeyboardReturn(), services.userDefaults, policy}, live);
  // Weak, so that the status bar's callback does not keep the application alive; once the
  // application is gone, the callback does nothing.
  const std::weak_ptr<platform::Application> application = services.application;
  services.statusBar = gtk::makeStatusBar({[application] {
                                             if (auto running = application.lock())
                                               running->terminate();
                                           },
                                           editingAction},
                                          resources);
  services.alerts = gtk::makeAlerts();
  services.loginItem = gtk::makeLoginItem(posix::bundleExecutable(services.bundle->bundlePath()));
  services.hotKeys = x11::makeHotKeys();
  // A copy stays pasteable after the process: an X11 selection would die with its owner.
  services.pasteboard = x11::makePasteboard([](const platform::PasteboardItemData& item) {
    posix::startClipboardKeeper(x11::kClipboardKeeper, item);
  });
  services.systemLog = posix::makeSystemLog();
  // Needs the pasteboard and the log set above; built earlier, it would be handed empty ones.
  services.keyboardEvents = x11::makeKeyboardEvents(services.pasteboard, services.systemLog);
  services.workspace = x11::makeWorkspace(
      {gtk::openLink, gtk::openLocalFile, [instance](const std::string& bundle, auto done) {
         // Resigning comes before the launch, or the new copy could find the claim still held.
         // With no claim made, or one already released, lock() gives null and the launch simply
         // goes ahead.
         if (auto claim = instance->lock()) claim->resign();
         gtk::launchBundle(bundle, done);
       }});
  services.accessibility = x11::makeAccessibility();
  // Moved only now, because the request above reads the arguments through it.
  services.processInfo = std::move(processInfo);
  services.processes = posix::makeProcesses();
  services.urlSession = posix::makeURLSession(std::nullopt, {}, temporary);
  services.updateInstaller = posix::makeUpdateInstaller(TASTOVA_UPDATE_PUBLIC_KEY);
  return services;
}
