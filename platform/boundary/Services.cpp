/*
 * Holds the one set of platform services that the rest of the program reaches through static
 * accessors. install must run before the first accessor is used; an accessor whose service is
 * missing prints its name and aborts the process. The accessors return references, while the set
 * keeps the shared ownership.
 */
#include <cstdio>
#include <cstdlib>

#include "platform/Platform.h"

namespace platform {
namespace {

Services& current() {
  // Made on the first call, so it does not depend on the order in which static objects of other
  // source files are initialised.
  static Services services;
  return services;
}

// A missing service is a wiring fault of main or of a test: stop loudly.
template <typename T>
T& require(const std::shared_ptr<T>& service, const char* name) {
  if (!service) {
    std::fprintf(stderr, "platform service not installed: %s\n", name);
    // Aborting here keeps the null pointer from being dereferenced below.
    std::abort();
  }
  return *service;
}

}  // namespace

// Replaces the whole set rather than merging: a service left null is missing afterwards, even if
// the earlier set had it. References taken before may dangle once the old set lets go of its
// services.
void install(Services services) { current() = std::move(services); }

// The set is looked up on every call, so a later install takes effect at once for callers that
// keep no reference.
Application& Application::shared() { return require(current().application, "application"); }
MainQueue& MainQueue::main() { return require(current().mainQueue, "mainQueue"); }
Workspace& Workspace::shared() { return require(current().workspace, "workspace"); }
KeyboardEvents& KeyboardEvents::shared() {
  return require(current().keyboardEvents, "keyboardEvents");
}
Pasteboard& Pasteboard::general() { return require(current().pasteboard, "pasteboard"); }
Accessibility& Accessibility::shared() { return require(current().accessibility, "accessibility"); }
Windowing& Windowing::shared() { return require(current().windowing, "windowing"); }
StatusBar& StatusBar::system() { return require(current().statusBar, "statusBar"); }
Alerts& Alerts::shared() { return require(current().alerts, "alerts"); }
HotKeys& HotKeys::shared() { return require(current().hotKeys, "hotKeys"); }
LoginItem& LoginItem::mainApp() { return require(current().loginItem, "loginItem"); }
Bundle& Bundle::main() { return require(current().bundle, "bundle"); }
ProcessInfo& ProcessInfo::processInfo() { return require(current().processInfo, "processInfo"); }
UserDefaults& UserDefaults::standard() { return require(current().userDefaults, "userDefaults"); }
FileManager& FileManager::defaultManager() { return require(current().fileManager, "fileManager"); }
Processes& Processes::shared() { return require(current().processes, "processes"); }
URLSession& URLSession::shared() { return require(current().urlSession, "urlSession"); }
SystemLog& SystemLog::shared() { return require(current().systemLog, "systemLog"); }
UpdateInstaller& UpdateInstaller::shared() {
  return require(current().updateInstaller, "updateInstaller");
}

}  // namespace platform
