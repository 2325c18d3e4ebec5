#include <algorithm>

#include "AppDelegate.h"
#include "update/release.h"

namespace {

using std::filesystem::path;

// The version comes from the feed: with "/" and NUL replaced it is one name inside the work
// folder, never a path out of it ("Tastova-" in front keeps it from being "." or "..").
std::string assetName(std::string version, const std::string& suffix) {
  std::replace_if(
      version.begin(), version.end(), [](char c) { return c == '/' || c == '\0'; }, '_');
  return "Tastova-" + version + suffix;
}

void reportFailure(const std::shared_ptr<AppDelegate>& self, std::string message,
                   std::optional<path> dmg = std::nullopt) {
  platform::MainQueue::main().async(
      [self, message = std::move(message), dmg] { self->updateFailed(message, dmg); });
}

bool accepted(const std::optional<path>& location,
              const std::optional<platform::URLResponse>& response) {
  return location && response && response->isHTTP && response->statusCode == 200;
}

void reportDownloadFailure(const std::shared_ptr<AppDelegate>& self,
                           const std::optional<platform::Error>& error) {
  reportFailure(self, error ? error->localizedDescription : "Der Download ist fehlgeschlagen.");
}

// Off the main thread, once the download (and its signature) lie in the work folder: the
// platform verifies it and unpacks the app.
void unpackAndVerify(const std::shared_ptr<AppDelegate>& self,
                     const platform::StageRequest& request) {
  switch (platform::UpdateInstaller::shared().stage(request, AppDelegate::run)) {
    case platform::StageResult::staged:
      return platform::MainQueue::main().async(
          [self, request] { self->replaceApp(request.staged, request.work, request.asset); });
    case platform::StageResult::notOpened:
      return reportFailure(self, update::updateFormat().words.notOpened);
    case platform::StageResult::notCopied:
      return reportFailure(self, update::updateFormat().words.notCopied,
                           update::forInstallByHand(request.asset));
    case platform::StageResult::notVerified:
      return reportFailure(self, "Die Signatur des Updates stimmt nicht. Update abgebrochen.");
  }
}

// Nothing left in the work folder from before is used: it goes, and a fresh one is made, with
// whatever folders above it are missing.
std::optional<platform::Error> moveIntoFreshWorkFolder(const path& location, const path& asset) {
  auto& files = platform::FileManager::defaultManager();
  const path work = asset.parent_path();
  std::optional<platform::Error> failure;
  if (files.fileExists(work)) failure = files.removeItem(work);
  if (!failure) failure = files.createDirectory(work, true);
  if (!failure) failure = files.moveItem(location, asset);
  return failure;
}

// The signature is fetched only once the download it belongs to is safely in the work folder.
void fetchSignature(const std::shared_ptr<AppDelegate>& self, const std::string& url,
                    platform::StageRequest request) {
  platform::URLSession::shared().downloadTask(
      url, [self, request = std::move(request)](std::optional<path> location,
                                                std::optional<platform::URLResponse> response,
                                                std::optional<platform::Error> error) mutable {
        if (!accepted(location, response)) return reportDownloadFailure(self, error);
        if (auto failure =
                platform::FileManager::defaultManager().moveItem(*location, *request.signature))
          return reportFailure(self, failure->localizedDescription);
        unpackAndVerify(self, request);
      });
}

}  // namespace

void AppDelegate::installUpdate(const std::string& from, const std::string& version,
                                const std::optional<std::string>& signature) {
  updating = true;
  if (auto* button = statusItem ? statusItem->button() : nullptr)
    button->setTitle(std::string(kStatusTitle) + "↓");
  const auto format = update::updateFormat();
  const path work = platform::FileManager::defaultManager().temporaryDirectory() / "tastova-update";
  platform::StageRequest request{
      .asset = work / assetName(version, format.assetSuffix),
      .signature = std::nullopt,
      .work = work,
      .staged = work / "Tastova.app",
      .identifier = platform::Bundle::main().bundleIdentifier().value_or(""),
      .version = version,
      .requirement = updateRequirement()};
  if (signature && format.signatureSuffix)
    request.signature = request.asset.string() + *format.signatureSuffix;
  platform::URLSession::shared().downloadTask(
      from, [self = shared_from_this(), request, signature](
                std::optional<path> location, std::optional<platform::URLResponse> response,
                std::optional<platform::Error> error) {
        if (!accepted(location, response)) return reportDownloadFailure(self, error);
        if (auto failure = moveIntoFreshWorkFolder(*location, request.asset))
          return reportFailure(self, failure->localizedDescription);
        if (request.signature) return fetchSignature(self, *signature, request);
        unpackAndVerify(self, request);
      });
}
