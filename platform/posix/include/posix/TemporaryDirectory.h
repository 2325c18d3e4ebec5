#pragma once

#include <filesystem>

namespace posix {

// `base`/tastova-<uid>, made with mode 0700 and checked to be a real folder of this user that
// no one else can enter. When someone else holds that name, `ownPlace` on the same terms (a
// folder in the user's own home, the same at every launch); a fresh private folder beside the
// name only when neither can be had. Never a symlink.
std::filesystem::path privateDirectory(const std::filesystem::path& base,
                                       const std::filesystem::path& ownPlace);

// privateDirectory($TMPDIR, or "/tmp" when it is not set: $TMPDIR may well be shared), its own
// place $XDG_CACHE_HOME/tastova/tmp (~/.cache/tastova/tmp).
std::filesystem::path temporaryDirectory();

}  // namespace posix
