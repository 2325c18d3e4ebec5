/*
 * Decides what a fetched release record leads to: nothing, a message, an offer or an installation.
 * The record is narrowed step by step, from a well-formed release to a newer version with a usable
 * download, then to an installation that can be replaced, and a failed step ends the matter. A
 * check the user asked for explains such an end through info(), while an automatic one stays
 * silent. checkForUpdates delivers the record on the main queue, and installUpdate takes over from
 * here.
 */
#include <algorithm>

#include "AppDelegate.h"
#include "update/release.h"

namespace {

using nlohmann::json;

struct Release {
  std::string version;
  // Points into the record given to parsedRelease, so that record must outlive this struct.
  const json* assets;
  std::string body;
};

// A missing key or a value that is not a string gives the fallback instead of an exception.
std::string stringOr(const json& object, const char* key, std::string fallback = "") {
  auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : fallback;
}

// A string "tag_name" and an "assets" array of objects, or nothing.
std::optional<Release> parsedRelease(const std::optional<json>& record) {
  if (!record || !record->is_object()) return std::nullopt;
  auto tag = record->find("tag_name");
  auto assets = record->find("assets");
  if (tag == record->end() || !tag->is_string() || assets == record->end() || !assets->is_array() ||
      !std::all_of(assets->begin(), assets->end(), [](const json& a) { return a.is_object(); }))
    return std::nullopt;
  std::string version = tag->get<std::string>();
  // "v1.4.0" becomes "1.4.0". With the "v" kept, isNewer would read the first piece, "v1", as 0.
  if (version.starts_with('v')) version.erase(0, 1);
  return Release{std::move(version), &*assets, stringOr(*record, "body")};
}

std::optional<std::string> addressOf(const json& asset) {
  auto url = asset.find("browser_download_url");
  if (url == asset.end() || !url->is_string() || !update::parsesAsURL(url->get<std::string>()))
    return std::nullopt;
  return url->get<std::string>();
}

struct Download {
  std::string url;
  std::optional<std::string> signature;
};

// The first asset whose name ends with the platform's suffix (exactly), if its address parses as
// a URL, and the signature asset named after it. A missing signature is the installation's to
// refuse, not a reason to keep quiet about the release.
std::optional<Download> downloadFor(const json& assets,
                                    const std::optional<platform::UpdateFormat>& format) {
  if (!format) return std::nullopt;
  auto named = [&assets](auto matches) {
    return std::find_if(assets.begin(), assets.end(),
                        [&](const json& a) { return matches(stringOr(a, "name")); });
  };
  auto asset = named([&](const std::string& name) { return name.ends_with(format->assetSuffix); });
  if (asset == assets.end()) return std::nullopt;
  auto url = addressOf(*asset);
  if (!url) return std::nullopt;
  Download download{*url, std::nullopt};
  if (format->signatureSuffix) {
    // The full asset name is extended, not its ending replaced: "a.zip" with the suffix ".sig"
    // looks for "a.zip.sig".
    const std::string signatureName = stringOr(*asset, "name") + *format->signatureSuffix;
    auto signature = named([&](const std::string& name) { return name == signatureName; });
    if (signature != assets.end()) download.signature = addressOf(*signature);
  }
  return download;
}

// Whether this installation can take an update in place (or, failing that, by hand).
bool replaceable(const platform::UpdateFormat& format) {
  if (format.installableByHand) return true;
  const auto destination = update::destinationFor(platform::Bundle::main().bundlePath());
  // The folder around the application must be writable, not the bundle itself: for
  // "/opt/x/App.app" that is "/opt/x".
  return !destination.empty() &&
         platform::FileManager::defaultManager().isWritableFile(destination.parent_path());
}

}  // namespace

void AppDelegate::handleRelease(const std::optional<nlohmann::json>& record, bool manual) {
  const auto release = parsedRelease(record);
  if (!release) {
    if (manual)
      info("Update-Prüfung fehlgeschlagen",
           "GitHub ist gerade nicht erreichbar. Bitte später noch einmal versuchen.");
    return;
  }
  // Used below without a check of its own: downloadFor returns nothing when there is no format, so
  // a download implies one.
  const auto format = platform::UpdateInstaller::shared().format();
  const auto download = isNewer(release->version, currentVersion())
                            ? downloadFor(*release->assets, format)
                            : std::nullopt;
  if (!download) {
    if (manual) info("Tastova ist aktuell", "Version " + currentVersion() + " ist die neueste.");
    return;
  }
  // Whoever installed it where this user cannot write (a package manager) brings its updates.
  if (!replaceable(*format)) {
    if (manual)
      info("Tastova " + release->version + " ist da",
           "Diese Installation wird über die Paketverwaltung des Systems aktualisiert.");
    return;
  }
  // An automatic check passes over a version already offered or one the user chose to skip. A
  // manual check ignores both.
  if (!manual &&
      (offeredUpdate == release->version ||
       platform::UserDefaults::standard().stringForKey("skipVersion") == release->version))
    return;
  // Recorded before the dialog opens, so an automatic result arriving meanwhile finds the version
  // already offered.
  offeredUpdate = release->version;

  const auto arguments = platform::ProcessInfo::processInfo().arguments();
  // This switch installs without asking, but only after the checks above have let the version
  // through.
  if (std::find(arguments.begin(), arguments.end(), "--update-sofort") != arguments.end())
    return installUpdate(download->url, release->version, download->signature);

  std::string text = "Installiert ist Version " + currentVersion() + ".";
  if (const std::string notes = update::releaseNotes(release->body); !notes.empty())
    text += "\n\n" + notes;
  platform::Application::shared().activateIgnoringOtherApps(true);
  const long answer = platform::Alerts::shared().runModal(
      {"Tastova " + release->version + " ist da",
       text,
       {"Jetzt aktualisieren", "Später", "Diese Version überspringen"}});
  // Any other answer stores nothing more, so a manual check can offer the version again.
  if (answer == platform::kAlertFirstButtonReturn)
    installUpdate(download->url, release->version, download->signature);
  else if (answer == platform::kAlertThirdButtonReturn)
    platform::UserDefaults::standard().setString("skipVersion", release->version);
}
