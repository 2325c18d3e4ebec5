#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>

#include "platform/FileManager.h"

// Reading a file someone else may have put in place: whatever lies at its path, the read
// neither blocks nor takes more than it was allowed.
namespace posix {

struct BoundedRead {
  platform::FileContents contents;
  int error = 0;  // errno of an unreadable file
};

// Nothing when there is nothing at the path (or a folder on the way is no folder).
std::optional<BoundedRead> readBounded(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace posix
