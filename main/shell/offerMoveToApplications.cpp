#include "AppDelegate.h"

namespace {

constexpr const char* kMoveButton = "Verschieben und starten";
constexpr const char* kNotNowButton = "Nicht jetzt";

// The platform names both places; the rest of the offer is the same everywhere.
platform::Alert offer(const std::string& from, const std::string& to) {
  return {"Tastova in „" + to + "“ verschieben?",
          "Die App läuft gerade " + from +
              ". Damit Tastenkürzel, Bedienungshilfen und „Bei Anmeldung starten“ zuverlässig "
              "funktionieren, sollte sie in „" +
              to + "“ liegen.",
          {kMoveButton, kNotNowButton}};
}

// Asks every other instance to quit, without waiting for any of them.
void quitOtherInstances() {
  // Without an identifier there is no way to tell our instances apart from others.
  const auto identifier = platform::Bundle::main().bundleIdentifier();
  if (!identifier) return;
  auto& workspace = platform::Workspace::shared();
  const platform::Pid own = workspace.currentApplication()->processIdentifier();
  for (const auto& app : workspace.runningApplications(*identifier))
    if (app->processIdentifier() != own) app->terminate();
}

// Moves an earlier copy to the Trash, where the user can still recover it, then copies. A
// folder for applications that does not exist yet is made first.
std::optional<platform::Error> copyTo(const std::filesystem::path& destination,
                                      const std::string& bundle) {
  auto& files = platform::FileManager::defaultManager();
  if (!files.fileExists(destination.parent_path()))
    if (auto failure = files.createDirectory(destination.parent_path(), true)) return failure;
  if (files.fileExists(destination))
    if (auto failure = files.trashItem(destination)) return failure;
  return files.copyItem(bundle, destination);
}

}  // namespace

bool AppDelegate::offerMoveToApplications() {
  const std::string bundle = platform::Bundle::main().bundlePath();
  auto& locations = platform::InstallLocations::shared();
  if (bundle.empty() || !locations.isProvisional(bundle)) return false;

  auto& alerts = platform::Alerts::shared();
  platform::Application::shared().activateIgnoringOtherApps(true);
  // Declining is not remembered: the offer comes again at the next launch.
  if (alerts.runModal(
          offer(locations.provisionalPlaceName(bundle), locations.applicationsFolderName())) !=
      platform::kAlertFirstButtonReturn)
    return false;

  quitOtherInstances();
  const std::filesystem::path destination = locations.applicationDestination();
  if (auto failure = copyTo(destination, bundle)) {
    alerts.runModal(platform::Alert::fromError(*failure));
    return false;
  }
  // The copy runs all the same; the user learns why the desktop's menu does not list it.
  if (auto failure = locations.announce(destination))
    alerts.runModal(platform::Alert::fromError(*failure));
  // The completion may come on any thread; it only hands the quit to the main queue. The
  // copy's launch failing goes unnoticed: this instance quits all the same.
  platform::Workspace::shared().openApplication(destination.string(), [](auto&&...) {
    platform::MainQueue::main().async([] { platform::Application::shared().terminate(); });
  });
  return true;
}
