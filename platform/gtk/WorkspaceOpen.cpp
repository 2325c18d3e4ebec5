// The desktop's opener (GIO) for links and files, and launching bundles.
#include "WorkspaceOpen.h"

#include <gio/gio.h>

#include <filesystem>

#include "BundleIdentity.h"

namespace gtk {
namespace {

bool launchDefault(const char* uri) {
  GError* error = nullptr;
  const bool launched = g_app_info_launch_default_for_uri(uri, nullptr, &error);
  if (error) g_error_free(error);
  return launched;
}

}  // namespace

// The other desktop's privacy settings have no counterpart here: X11 asks no permission.
bool openLink(const std::string& url) {
  if (url.rfind("x-apple.systempreferences:", 0) == 0) return false;
  return launchDefault(url.c_str());
}

bool openLocalFile(const std::string& path) {
  GFile* file = g_file_new_for_path(path.c_str());
  gchar* uri = g_file_get_uri(file);
  const bool launched = launchDefault(uri);
  g_free(uri);
  g_object_unref(file);
  return launched;
}

void launchBundle(
    const std::string& bundle,
    const std::function<void(std::optional<platform::Pid>, std::optional<platform::Error>)>& done) {
  const auto name = bundleInfo(bundle, "CFBundleExecutable")
                        .value_or(std::filesystem::path(bundle).stem().string());
  std::string executable = (std::filesystem::path(bundle) / "Contents" / "MacOS" / name).string();
  gchar* argv[] = {executable.data(), nullptr};
  GPid pid = 0;
  GError* error = nullptr;
  // Without DO_NOT_REAP_CHILD, GLib starts it through an intermediate child: it is nobody's
  // zombie and outlives this process.
  if (g_spawn_async(nullptr, argv, nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, &pid, &error)) {
    done(static_cast<platform::Pid>(pid), std::nullopt);
    return;
  }
  platform::Error failure{error ? error->message : "cannot start " + executable};
  if (error) g_error_free(error);
  done(std::nullopt, failure);
}

}  // namespace gtk
