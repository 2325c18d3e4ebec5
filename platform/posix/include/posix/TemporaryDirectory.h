#pragma once

#include <filesystem>
#include <map>
#include <mutex>

namespace posix {

// `base`/tastova-<uid>, made with mode 0700 and checked to be a real folder of this user that
// no one else can enter; when it is not, a fresh private folder beside it. Never a symlink.
std::filesystem::path privateDirectory(const std::filesystem::path& base);

// privateDirectory($TMPDIR), or of "/tmp" when it is not set: $TMPDIR may well be shared.
// Worked out once per base, so that a fresh folder made beside a planted name stays the one
// its users share: the file manager and the downloads of one process hold the same object.
class TemporaryDirectory {
 public:
  std::filesystem::path path();

 private:
  std::mutex mutex_;
  std::map<std::filesystem::path, std::filesystem::path> made_;
};

}  // namespace posix
