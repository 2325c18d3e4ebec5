/*
 * Replaces a file so that its name leads to either the old contents or the complete new ones, by
 * writing a synced temporary file beside it and renaming that over it.
 */
#include "posix/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "FileBasics.h"

namespace posix {
namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

}  // namespace

std::error_code replaceFileAtomically(const std::filesystem::path& file, const std::string& bytes,
                                      mode_t mode) {
  // In the same folder because a rename cannot cross file systems; mkstemp replaces the X's in
  // place.
  std::string temporary = (file.parent_path() / ("." + file.filename().string() + ".XXXXXX"));
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return lastError();
  bool written = fchmod(fd, mode) == 0 && writeAll(fd, bytes) && fsync(fd) == 0;
  // Taken at once, before `close` can overwrite errno.
  std::error_code error = written ? std::error_code() : lastError();
  // A failing `close` counts only if nothing failed earlier, so the first error is the one
  // returned.
  if (close(fd) != 0 && written) written = false, error = lastError();
  if (written && std::rename(temporary.c_str(), file.c_str()) != 0)
    written = false, error = lastError();
  if (!written) {
    unlink(temporary.c_str());
    return error;
  }
  // The rename itself is durable only once the folder is synced.
  if (const int folder = open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY); folder >= 0) {
    fsync(folder);
    close(folder);
  }
  return {};
}

}  // namespace posix
