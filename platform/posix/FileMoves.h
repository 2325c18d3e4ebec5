#pragma once

#include <filesystem>
#include <optional>

#include "platform/Types.h"

namespace posix {

// Moves `from` to `to`, copying and removing across file systems.
std::optional<platform::Error> moveAcross(const std::filesystem::path& from,
                                          const std::filesystem::path& to);

// Moves `path` into the user's XDG trash ($XDG_DATA_HOME/Trash, else ~/.local/share/Trash)
// with its info file, so that a file manager can put it back.
std::optional<platform::Error> moveToTrash(const std::filesystem::path& path);

// The error shown for `path`: „name“ ließ sich nicht `what` (a German verb phrase): why.
platform::Error fileError(const std::filesystem::path& path, const char* what,
                          const std::error_code& code);

}  // namespace posix
