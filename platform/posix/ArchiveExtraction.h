#pragma once

#include <filesystem>

namespace posix {

// Unpacks the xz-compressed tar archive `archive` into the existing empty folder `into`, with
// libarchive's secure options. Only folders, regular files and symbolic links are taken; an
// entry with an absolute name or a ".." step, a link to another entry (hard link), or a symbolic
// link whose target is absolute or steps out with ".." fails the whole extraction, as does
// damage anywhere. False on failure; what was unpacked by then stays in `into`.
bool extractArchive(const std::filesystem::path& archive, const std::filesystem::path& into);

}  // namespace posix
