#include <algorithm>

#include "AppDelegate.h"

namespace {

using std::filesystem::path;

constexpr const char* kHdiutil = "/usr/bin/hdiutil";

// The version comes from the feed: with "/" and NUL replaced it is one name inside the work
// folder, never a path out of it ("Tastova-" in front keeps it from being "." or "..").
std::string imageName(std::string version) {
  std::replace_if(
      version.begin(), version.end(), [](char c) { return c == '/' || c == '\0'; }, '_');
  return "Tastova-" + version + ".dmg";
}

void reportFailure(const std::shared_ptr<AppDelegate>& self, std::string message,
                   std::optional<path> dmg = std::nullopt) {
  platform::MainQueue::main().async(
      [self, message = std::move(message), dmg] { self->updateFailed(message, dmg); });
}

// Off the main thread: moves the download into a fresh work folder, attaches the image, copies
// the app out of it, detaches it and verifies the copy's signature.
void unpackAndVerify(const std::shared_ptr<AppDelegate>& self, const std::string& version,
                     const path& location) {
  auto& files = platform::FileManager::defaultManager();
  const path work = files.temporaryDirectory() / "tastova-update";
  const path dmg = work / imageName(version);
  const path mountPoint = work / "dmg";
  const path staged = work / "Tastova.app";

  // Nothing left in the work folder from before is used: it goes, and a fresh one is made.
  std::optional<platform::Error> failure;
  if (files.fileExists(work)) failure = files.removeItem(work);
  if (!failure) failure = files.createDirectory(work, false);
  if (!failure) failure = files.moveItem(location, dmg);
  if (failure) return reportFailure(self, failure->localizedDescription);

  if (AppDelegate::run(kHdiutil, {"attach", dmg.string(), "-nobrowse", "-readonly", "-noautoopen",
                                  "-mountpoint", mountPoint.string()}) != 0)
    return reportFailure(self, "Die DMG ließ sich nicht öffnen.");
  const int copied =
      AppDelegate::run("/usr/bin/ditto", {(mountPoint / "Tastova.app").string(), staged.string()});
  AppDelegate::run(kHdiutil, {"detach", mountPoint.string(), "-quiet", "-force"});
  if (copied != 0) return reportFailure(self, "Die App ließ sich nicht aus der DMG kopieren.", dmg);

  if (AppDelegate::run("/usr/bin/codesign",
                       {"--verify", "--deep", "--strict", "-R=" + AppDelegate::updateRequirement(),
                        staged.string()}) != 0)
    return reportFailure(self, "Die Signatur des Updates stimmt nicht. Update abgebrochen.");
  platform::MainQueue::main().async(
      [self, staged, work, dmg] { self->replaceApp(staged, work, dmg); });
}

}  // namespace

void AppDelegate::installUpdate(const std::string& from, const std::string& version) {
  updating = true;
  if (auto* button = statusItem ? statusItem->button() : nullptr)
    button->setTitle(std::string(kStatusTitle) + "↓");
  platform::URLSession::shared().downloadTask(
      from, [self = shared_from_this(), version](std::optional<path> location,
                                                 std::optional<platform::URLResponse> response,
                                                 std::optional<platform::Error> error) {
        if (!location || !response || !response->isHTTP || response->statusCode != 200)
          return reportFailure(
              self, error ? error->localizedDescription : "Der Download ist fehlgeschlagen.");
        unpackAndVerify(self, version, *location);
      });
}
