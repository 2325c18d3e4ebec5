/*
 * Loops because one write may take only part of the buffer; an empty string succeeds without any
 * call.
 */
#include "FileBasics.h"

#include <unistd.h>

namespace posix {

bool writeAll(int fd, const std::string& bytes) {
  for (std::size_t written = 0; written < bytes.size();) {
    const ssize_t count = write(fd, bytes.data() + written, bytes.size() - written);
    if (count <= 0) return false;
    written += static_cast<std::size_t>(count);
  }
  return true;
}

}  // namespace posix
