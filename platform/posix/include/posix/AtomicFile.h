#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace posix {

// Writes `bytes` to a hidden temporary file beside `file` with `mode`, syncs it and renames it
// over `file`, then syncs the folder: a crash leaves the old or the new file, never a torn one.
// The error of the step that failed; none on success.
std::error_code replaceFileAtomically(const std::filesystem::path& file, const std::string& bytes,
                                      mode_t mode);

}  // namespace posix
