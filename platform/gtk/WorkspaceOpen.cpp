// The desktop's opener (GIO) for links and files, and launching bundles.
#include "gtk/WorkspaceOpen.h"

#include <gio/gio.h>

#include <cerrno>
#include <filesystem>
#include <utility>

#include "posix/BundleIdentity.h"
#include "posix/ErrorText.h"

namespace gtk {
namespace {

bool launchDefault(const char* uri) {
  GError* error = nullptr;
  const bool launched = g_app_info_launch_default_for_uri(uri, nullptr, &error);
  if (error) g_error_free(error);
  return launched;
}

// GLib's spawn failures name no errno; each is mapped to the one behind it.
int errnoOf(const GError* error) {
  static constexpr std::pair<GSpawnError, int> kCodes[] = {
      {G_SPAWN_ERROR_FORK, EAGAIN},     {G_SPAWN_ERROR_ACCES, EACCES},
      {G_SPAWN_ERROR_PERM, EPERM},      {G_SPAWN_ERROR_TOO_BIG, E2BIG},
      {G_SPAWN_ERROR_NOEXEC, ENOEXEC},  {G_SPAWN_ERROR_NAMETOOLONG, ENAMETOOLONG},
      {G_SPAWN_ERROR_NOENT, ENOENT},    {G_SPAWN_ERROR_NOMEM, ENOMEM},
      {G_SPAWN_ERROR_NOTDIR, ENOTDIR},  {G_SPAWN_ERROR_LOOP, ELOOP},
      {G_SPAWN_ERROR_TXTBUSY, ETXTBSY}, {G_SPAWN_ERROR_NFILE, ENFILE},
      {G_SPAWN_ERROR_MFILE, EMFILE},    {G_SPAWN_ERROR_INVAL, EINVAL},
      {G_SPAWN_ERROR_ISDIR, EISDIR},    {G_SPAWN_ERROR_LIBBAD, ENOEXEC},
  };
  if (error && error->domain == G_SPAWN_ERROR)
    for (const auto& [spawn, code] : kCodes)
      if (error->code == spawn) return code;
  return EIO;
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
  std::string executable = posix::bundleExecutable(bundle);
  gchar* argv[] = {executable.data(), nullptr};
  GPid pid = 0;
  GError* error = nullptr;
  // Without DO_NOT_REAP_CHILD, GLib starts it through an intermediate child: it is nobody's
  // zombie and outlives this process.
  if (g_spawn_async(nullptr, argv, nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, &pid, &error)) {
    done(static_cast<platform::Pid>(pid), std::nullopt);
    return;
  }
  const platform::Error failure =
      posix::itemError(std::filesystem::path(bundle).filename().string(), "öffnen", errnoOf(error));
  if (error) g_error_free(error);
  done(std::nullopt, failure);
}

}  // namespace gtk
