/*
 * Builds a set of simulated platform objects and installs them as the platform for as long as the
 * Sim lives. Code under the platform interface then acts on these objects, and the accessors and
 * chooseMenuItem let a caller look at the results and play the user.
 */
#include "sim/Sim.h"

#include "macos/AccessibilitySettings.h"
#include "macos/DiskImageInstaller.h"
#include "platform/Platform.h"

namespace sim {
namespace {

// Searches depth first: a match inside an earlier item's submenu wins over a later item of the
// same title at the top. The result still belongs to the menu.
platform::MenuItem* findItem(platform::Menu& menu, const std::string& title) {
  for (auto& item : menu.items) {
    if (item->title == title && !item->isSeparator) return item.get();
    if (item->submenu)
      if (auto* found = findItem(*item->submenu, title)) return found;
  }
  return nullptr;
}

}  // namespace

Sim::Sim() {
  // The workspace comes first because the keyboard is built on a reference to it; install() comes
  // last, when the members it hands over are set.
  workspace =
      std::make_shared<SimWorkspace>(mainQueue, processInfo->pid, bundle->identifier.value_or(""));
  keyboard = std::make_shared<SimKeyboardEvents>(*workspace);
  accessibility->settings = macos::accessibilitySettings();
  updateInstaller = std::make_shared<SimUpdateInstaller>(macos::makeDiskImageInstaller());
  fileManager->paths = {"/", "/Applications", "/tmp", fileManager->temporary};
  install();
}

void Sim::install() {
  // Hands over the members as they are now; one that is reassigned later takes effect only after
  // another install().
  platform::install({
      .application = application,
      .mainQueue = mainQueue,
      .workspace = workspace,
      .keyboardEvents = keyboard,
      .pasteboard = pasteboard,
      .accessibility = accessibility,
      .windowing = windowing,
      .statusBar = statusBar,
      .alerts = alerts,
      .hotKeys = hotKeys,
      .loginItem = loginItem,
      .bundle = bundle,
      .processInfo = processInfo,
      .userDefaults = userDefaults,
      .fileManager = fileManager,
      .installLocations = installLocations,
      .processes = processes,
      .urlSession = urlSession,
      .systemLog = systemLog,
      .updateInstaller = updateInstaller,
  });
}

Sim::~Sim() { platform::install({}); }

// The last panel in the list, or null when there is none; windowing keeps ownership.
SimPanel* Sim::panel() const {
  return windowing->panels.empty() ? nullptr : windowing->panels.back().get();
}

SimWebView* Sim::webView() const {
  return windowing->webViews.empty() ? nullptr : windowing->webViews.back().get();
}

SimStatusItem* Sim::statusItem() const {
  return statusBar->items.empty() ? nullptr : statusBar->items.back().get();
}

bool Sim::chooseMenuItem(platform::Menu& menu, const std::string& title) {
  platform::MenuItem* item = findItem(menu, title);
  // An unknown title gives false and triggers nothing. Of the two callbacks, the first terminates
  // the simulated application and the second only records the name of the editing action.
  return item && platform::sendAction(*item, {[this] { application->terminate(); },
                                              [this](const std::string& action) {
                                                editingActions.push_back(action);
                                              }});
}

}  // namespace sim
