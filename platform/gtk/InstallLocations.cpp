// Applications live in ~/Applications here, and the desktop finds them through a launcher
// entry in the user's data folder.
#include "gtk/InstallLocations.h"

#include <glib.h>

#include <algorithm>

#include "EntryFile.h"
#include "gtk/DesktopEntry.h"
#include "posix/BundleIdentity.h"

namespace gtk {
namespace {

namespace fs = std::filesystem;

constexpr char kBundleName[] = "Tastova.app";

bool isWithin(const fs::path& path, const fs::path& root) {
  auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  return rootEnd == root.end();
}

// Symbolic links and dots resolved, so that /tmp and a link to it are one place.
fs::path resolved(const fs::path& path) {
  std::error_code error;
  fs::path real = fs::weakly_canonical(path, error);
  return error ? path.lexically_normal() : real;
}

bool isWithinAny(const fs::path& path, const std::vector<fs::path>& roots) {
  return std::any_of(roots.begin(), roots.end(),
                     [&path](const fs::path& root) { return isWithin(path, resolved(root)); });
}

// The package puts the bundle at <prefix>/lib/tastova/Tastova.app and its command at
// <prefix>/bin/tastova; a copy elsewhere has no such command leading to its program.
bool isInstalledCopy(const fs::path& bundle) {
  const fs::path layout = TASTOVA_INSTALLED_BUNDLE;
  fs::path prefix = bundle;
  for (auto part = layout.end(); part != layout.begin();) {
    if (prefix.filename() != *--part) return false;
    prefix = prefix.parent_path();
  }
  std::error_code error;
  return fs::equivalent(prefix / TASTOVA_INSTALLED_COMMAND,
                        posix::bundleExecutable(bundle.string()), error);
}

// The package's launcher entry is named by the bundle identifier, as a moved copy's would be.
bool packageInstalled(const fs::path& bundle, const std::vector<fs::path>& systemData) {
  const auto identifier = posix::bundleInfo(bundle.string(), "CFBundleIdentifier");
  if (!identifier) return false;
  std::error_code error;
  return std::any_of(systemData.begin(), systemData.end(), [&](const fs::path& data) {
    return fs::exists(data / "applications" / (*identifier + ".desktop"), error);
  });
}

fs::path downloadsFolder(const fs::path& home) {
  const char* named = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  // The user's folders name the home folder itself for a folder they do without.
  if (named && fs::path(named) != home) return named;
  return home / "Downloads";
}

class InstallLocations : public platform::InstallLocations {
 public:
  Path applicationDestination() override { return places_.applications / kBundleName; }
  bool isProvisional(const Path& bundle) override { return isProvisionalIn(bundle, places_); }
  bool isOnVolume(const Path& bundle) override { return isOnVolumeIn(bundle, places_); }
  std::string provisionalPlaceName(const Path& bundle) override {
    return provisionalPlaceNameIn(bundle, places_);
  }
  // The folder as the user knows it, in the home folder.
  std::string applicationsFolderName() override {
    const fs::path relative = places_.applications.lexically_relative(g_get_home_dir());
    return relative.empty() || *relative.begin() == ".." ? places_.applications.string()
                                                         : ("~" / relative).string();
  }

  std::optional<platform::Error> announce(const Path& bundle) override {
    const std::string program = posix::bundleExecutable(bundle.string());
    const auto identifier =
        posix::bundleInfo(bundle.string(), "CFBundleIdentifier").value_or("tastova");
    // The same name as the package's entry: the user's copy takes its place in the menu.
    return writeEntryFile(
        fs::path(g_get_user_data_dir()) / "applications" / (identifier + ".desktop"),
        launcherEntry({.name = "Tastova",
                       .comment = kEntryComment,
                       .icon = (bundle / "Contents/Resources/tastova.png").string(),
                       .executable = program}));
  }

 private:
  Places places_ = sessionPlaces();
};

}  // namespace

Places sessionPlaces() {
  const fs::path home = g_get_home_dir();
  const fs::path downloads = downloadsFolder(home);
  std::vector<fs::path> systemData;
  for (const gchar* const* data = g_get_system_data_dirs(); *data; ++data)
    systemData.emplace_back(*data);
  return {.applications = home / "Applications",
          .downloads = downloads,
          .provisional = {downloads, g_get_tmp_dir(), "/tmp", "/var/tmp", "/media", "/run/media"},
          .systemData = std::move(systemData),
          .volumes = {"/media", "/run/media", "/mnt"}};
}

bool isOnVolumeIn(const fs::path& bundle, const Places& places) {
  return isWithinAny(resolved(bundle), places.volumes);
}

std::string provisionalPlaceNameIn(const fs::path& bundle, const Places& places) {
  if (isOnVolumeIn(bundle, places)) return "von einem Wechseldatenträger";
  if (isWithin(resolved(bundle), resolved(places.downloads))) return "aus dem Download-Ordner";
  return "aus einem temporären Ordner";
}

bool isProvisionalIn(const fs::path& bundle, const Places& places) {
  const fs::path path = resolved(bundle);
  if (isWithin(path, resolved(places.applications)) || isInstalledCopy(path) ||
      packageInstalled(path, places.systemData))
    return false;
  return isWithinAny(path, places.provisional);
}

std::shared_ptr<platform::InstallLocations> makeInstallLocations() {
  return std::make_shared<InstallLocations>();
}

}  // namespace gtk
