#include "AppDelegate.h"
#include "update/release.h"

namespace {

constexpr const char* kManually = " Bitte die neue Version aus der DMG nach „Programme“ ziehen.";

}  // namespace

void AppDelegate::replaceApp(const std::filesystem::path& with, const std::filesystem::path& work,
                             const std::filesystem::path& dmg) {
  const std::string running = platform::Bundle::main().bundlePath();
  // Without a bundle of its own the executable's folder may hold anything: it is not replaced.
  if (running.empty()) {
    updateFailed("Tastova läuft nicht aus einem App-Bundle und lässt sich nicht ersetzen." +
                     std::string(kManually),
                 dmg);
    return;
  }
  const std::filesystem::path destination = update::destinationFor(running);
  const std::filesystem::path folder = destination.parent_path();
  if (!platform::FileManager::defaultManager().isWritableFile(folder)) {
    updateFailed("Keine Schreibrechte für „" + folder.string() + "“." + kManually, dmg);
    return;
  }
  // Inherits this process's standard streams and must outlive it.
  auto script =
      platform::Processes::shared().makeTask(platform::UpdateInstaller::shared().replacement(
          platform::ProcessInfo::processInfo().processIdentifier(), destination, with, work));
  if (auto failure = script->launch()) {
    updateFailed(failure->localizedDescription, dmg);
    return;
  }
  platform::Application::shared().terminate();
}
