#pragma once

#include <filesystem>

namespace posix {

// `base`/tastova-<uid>, made with mode 0700 and checked to be a real folder of this user that
// no one else can enter; when it is not, a fresh private folder beside it. Never a symlink.
std::filesystem::path privateDirectory(const std::filesystem::path& base);

// privateDirectory($TMPDIR), or of "/tmp" when it is not set: $TMPDIR may well be shared.
std::filesystem::path temporaryDirectory();

}  // namespace posix
