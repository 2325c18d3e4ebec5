#include <string_view>

#include "AppDelegate.h"

namespace {

// Waits for this process to end, swaps the bundles keeping a backup until the copy has
// succeeded, relaunches and removes the work folder. Five lines, no final line feed.
constexpr std::string_view kReplacementScript =
    "while kill -0 \"$1\" 2>/dev/null; do sleep 0.2; done\n"
    "rm -rf \"$2.alt\"; [ -e \"$2\" ] && mv \"$2\" \"$2.alt\"\n"
    "if /usr/bin/ditto \"$3\" \"$2\"; then rm -rf \"$2.alt\"; else rm -rf \"$2\"; "
    "[ -e \"$2.alt\" ] && mv \"$2.alt\" \"$2\"; fi\n"
    "/usr/bin/open \"$2\"\n"
    "rm -rf \"$4\"";

constexpr const char* kManually = " Bitte die neue Version aus der DMG nach „Programme“ ziehen.";

// A copy on a disk image or a translocated one is never replaced in place.
std::filesystem::path destinationFor(const std::string& running) {
  const bool provisional =
      running.starts_with("/Volumes/") || running.find("/AppTranslocation/") != std::string::npos;
  return provisional ? std::filesystem::path(AppDelegate::kInstallPath)
                     : std::filesystem::path(running);
}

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
  const std::filesystem::path destination = destinationFor(running);
  const std::filesystem::path folder = destination.parent_path();
  if (!platform::FileManager::defaultManager().isWritableFile(folder)) {
    updateFailed("Keine Schreibrechte für „" + folder.string() + "“." + kManually, dmg);
    return;
  }
  // Inherits this process's standard streams and must outlive it.
  auto script = platform::Processes::shared().makeTask(
      {.executable = "/bin/sh",
       .arguments = {"-c", std::string(kReplacementScript), "sh",
                     std::to_string(platform::ProcessInfo::processInfo().processIdentifier()),
                     destination.string(), with.string(), work.string()}});
  if (auto failure = script->launch()) {
    updateFailed(failure->localizedDescription, dmg);
    return;
  }
  platform::Application::shared().terminate();
}
