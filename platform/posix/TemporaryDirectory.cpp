#include "posix/TemporaryDirectory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace posix {
namespace {

// Another user's folder, or a symlink planted under our name, must not hold our files.
bool isOwnPrivateFolder(const std::filesystem::path& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid())
    return false;
  // Our own folder with a wider mode is narrowed rather than given up.
  return (info.st_mode & 077) == 0 || chmod(path.c_str(), 0700) == 0;
}

}  // namespace

std::filesystem::path privateDirectory(const std::filesystem::path& base) {
  const std::string prefix = (base / ("tastova-" + std::to_string(geteuid()))).string();
  if ((mkdir(prefix.c_str(), 0700) == 0 || errno == EEXIST) && isOwnPrivateFolder(prefix))
    return prefix;
  std::string pattern = prefix + "-XXXXXX";
  // Should even that fail, `base` is not writable: the unmade name makes every use fail.
  [[maybe_unused]] const char* made = mkdtemp(pattern.data());
  return pattern;
}

std::filesystem::path TemporaryDirectory::path() {
  const char* set = std::getenv("TMPDIR");
  const std::filesystem::path base = set && *set ? set : "/tmp";
  std::lock_guard lock(mutex_);
  auto [found, fresh] = made_.try_emplace(base);
  if (fresh) found->second = privateDirectory(base);
  return found->second;
}

}  // namespace posix
