#include <algorithm>
#include <array>
#include <string_view>

#include "AppDelegate.h"

namespace {

constexpr const char* kMessage = "Tastova in „Programme“ verschieben?";
constexpr const char* kExplanation =
    "Die App läuft gerade aus der DMG bzw. dem Download-Ordner. Damit Tastenkürzel, "
    "Bedienungshilfen und „Bei Anmeldung starten“ zuverlässig funktionieren, sollte sie in "
    "„Programme“ liegen.";
constexpr const char* kMoveButton = "Verschieben und starten";
constexpr const char* kNotNowButton = "Nicht jetzt";

// A disk image, a translocated copy or the Downloads folder; case matters.
bool isProvisional(std::string_view path) {
  constexpr std::array<std::string_view, 2> kFragments{"/AppTranslocation/", "/Downloads/"};
  return path.starts_with("/Volumes/") ||
         std::any_of(kFragments.begin(), kFragments.end(), [path](std::string_view fragment) {
           return path.find(fragment) != path.npos;
         });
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

// Moves an earlier copy to the Trash, where the user can still recover it, then copies.
std::optional<platform::Error> copyToDestination(const std::string& bundle) {
  auto& files = platform::FileManager::defaultManager();
  if (files.fileExists(AppDelegate::kInstallPath))
    if (auto failure = files.trashItem(AppDelegate::kInstallPath)) return failure;
  return files.copyItem(bundle, AppDelegate::kInstallPath);
}

}  // namespace

bool AppDelegate::offerMoveToApplications() {
  const std::string bundle = platform::Bundle::main().bundlePath();
  if (!isProvisional(bundle)) return false;

  auto& alerts = platform::Alerts::shared();
  platform::Application::shared().activateIgnoringOtherApps(true);
  // Declining is not remembered: the offer comes again at the next launch.
  if (alerts.runModal({kMessage, kExplanation, {kMoveButton, kNotNowButton}}) !=
      platform::kAlertFirstButtonReturn)
    return false;

  quitOtherInstances();
  if (auto failure = copyToDestination(bundle)) {
    alerts.runModal(platform::Alert::fromError(*failure));
    return false;
  }
  // The completion may come on any thread; it only hands the quit to the main queue. The
  // copy's launch failing goes unnoticed: this instance quits all the same.
  platform::Workspace::shared().openApplication(kInstallPath, [](auto&&...) {
    platform::MainQueue::main().async([] { platform::Application::shared().terminate(); });
  });
  return true;
}
