#include "posix/TemporaryDirectory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "FileBasics.h"

namespace posix {
namespace {

namespace fs = std::filesystem;

// Another user's folder, or a symlink planted under our name, must not hold our files.
bool isOwnPrivateFolder(const fs::path& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid())
    return false;
  // Our own folder with a wider mode is narrowed rather than given up.
  return (info.st_mode & 077) == 0 || chmod(path.c_str(), 0700) == 0;
}

bool madePrivate(const fs::path& path) {
  return (mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) && isOwnPrivateFolder(path);
}

}  // namespace

fs::path privateDirectory(const fs::path& base, const fs::path& ownPlace) {
  const fs::path prefix = base / ("tastova-" + std::to_string(geteuid()));
  if (madePrivate(prefix)) return prefix;
  // Inside a folder only this user can write to, no one else can take the name first.
  std::error_code ignored;
  fs::create_directories(ownPlace.parent_path(), ignored);
  if (madePrivate(ownPlace)) return ownPlace;
  std::string pattern = prefix.string() + "-XXXXXX";
  // Should even that fail, `base` is not writable: the unmade name makes every use fail.
  [[maybe_unused]] const char* made = mkdtemp(pattern.data());
  return pattern;
}

fs::path TemporaryDirectory::path() {
  const char* set = std::getenv("TMPDIR");
  const fs::path base = set && *set ? set : "/tmp";
  std::lock_guard lock(mutex_);
  auto [found, fresh] = made_.try_emplace(base);
  if (fresh)
    found->second =
        privateDirectory(base, xdgFolder("XDG_CACHE_HOME", ".cache") / "tastova" / "tmp");
  return found->second;
}

}  // namespace posix
