#pragma once

#include <filesystem>

namespace posix {

// `base`/tastova-<uid>, made with mode 0700 and checked to be a real folder of this user that
// no one else can enter; when it is not, a fresh private folder beside it. Never a symlink.
std::filesystem::path privateDirectory(const std::filesystem::path& base);

// $TMPDIR when set, else privateDirectory("/tmp"), worked out once per process.
std::filesystem::path temporaryDirectory();

}  // namespace posix
