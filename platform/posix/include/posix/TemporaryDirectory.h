#pragma once

#include <filesystem>
#include <map>
#include <mutex>

namespace posix {

// `base`/tastova-<uid>, made with mode 0700 and checked to be a real folder of this user that
// no one else can enter. When someone else holds that name, `ownPlace` on the same terms (a
// folder in the user's own home, the same at every launch); a fresh private folder beside the
// name only when neither can be had. Never a symlink.
std::filesystem::path privateDirectory(const std::filesystem::path& base,
                                       const std::filesystem::path& ownPlace);

// privateDirectory($TMPDIR, or "/tmp" when it is not set: $TMPDIR may well be shared), its own
// place $XDG_CACHE_HOME/tastova/tmp (~/.cache/tastova/tmp). Worked out once per base, so that a
// fresh folder made beside a planted name stays the one its users share: the file manager and
// the downloads of one process hold the same object.
class TemporaryDirectory {
 public:
  std::filesystem::path path();

 private:
  std::mutex mutex_;
  std::map<std::filesystem::path, std::filesystem::path> made_;
};

}  // namespace posix
