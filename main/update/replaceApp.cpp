#include "AppDelegate.h"
#include "update/release.h"

void AppDelegate::replaceApp(const std::filesystem::path& with, const std::filesystem::path& work,
                             const std::filesystem::path& dmg) {
  const std::string running = platform::Bundle::main().bundlePath();
  const std::string byHand = " " + update::updateFormat().words.byHand;
  const auto image = update::forInstallByHand(dmg);
  // Without a bundle of its own the executable's folder may hold anything: it is not replaced.
  if (running.empty()) {
    updateFailed("Tastova läuft nicht aus einem App-Bundle und lässt sich nicht ersetzen." + byHand,
                 image);
    return;
  }
  const std::filesystem::path destination = update::destinationFor(running);
  const std::filesystem::path folder = destination.parent_path();
  if (!platform::FileManager::defaultManager().isWritableFile(folder)) {
    updateFailed("Keine Schreibrechte für „" + folder.string() + "“." + byHand, image);
    return;
  }
  // Inherits this process's standard streams and must outlive it.
  auto script =
      platform::Processes::shared().makeTask(platform::UpdateInstaller::shared().replacement(
          platform::ProcessInfo::processInfo().processIdentifier(), destination, with, work));
  if (auto failure = script->launch()) {
    updateFailed(failure->localizedDescription, image);
    return;
  }
  platform::Application::shared().terminate();
}
