#include <algorithm>

#include "AppDelegate.h"
#include "update/release.h"

namespace {

using nlohmann::json;

struct Release {
  std::string version;
  const json* assets;
  std::string body;
};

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
  if (version.starts_with('v')) version.erase(0, 1);
  return Release{std::move(version), &*assets, stringOr(*record, "body")};
}

// The first asset named "….dmg" (exactly), if its address parses as a URL.
std::optional<std::string> downloadURL(const json& assets) {
  auto image = std::find_if(assets.begin(), assets.end(),
                            [](const json& a) { return stringOr(a, "name").ends_with(".dmg"); });
  if (image == assets.end()) return std::nullopt;
  auto url = image->find("browser_download_url");
  if (url == image->end() || !url->is_string() || !update::parsesAsURL(url->get<std::string>()))
    return std::nullopt;
  return url->get<std::string>();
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
  const auto url =
      isNewer(release->version, currentVersion()) ? downloadURL(*release->assets) : std::nullopt;
  if (!url) {
    if (manual) info("Tastova ist aktuell", "Version " + currentVersion() + " ist die neueste.");
    return;
  }
  if (!manual &&
      (offeredUpdate == release->version ||
       platform::UserDefaults::standard().stringForKey("skipVersion") == release->version))
    return;
  offeredUpdate = release->version;

  const auto arguments = platform::ProcessInfo::processInfo().arguments();
  if (std::find(arguments.begin(), arguments.end(), "--update-sofort") != arguments.end())
    return installUpdate(*url, release->version);

  std::string text = "Installiert ist Version " + currentVersion() + ".";
  if (const std::string notes = update::releaseNotes(release->body); !notes.empty())
    text += "\n\n" + notes;
  platform::Application::shared().activateIgnoringOtherApps(true);
  const long answer = platform::Alerts::shared().runModal(
      {"Tastova " + release->version + " ist da",
       text,
       {"Jetzt aktualisieren", "Später", "Diese Version überspringen"}});
  if (answer == platform::kAlertFirstButtonReturn)
    installUpdate(*url, release->version);
  else if (answer == platform::kAlertThirdButtonReturn)
    platform::UserDefaults::standard().setString("skipVersion", release->version);
}
