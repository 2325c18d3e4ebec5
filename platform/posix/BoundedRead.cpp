#include "BoundedRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace posix {
namespace {

using Refusal = platform::FileContents::Refusal;

void refuse(BoundedRead& read, Refusal refusal, int error = 0) {
  read.contents.bytes.clear();
  read.contents.refusal = refusal;
  read.error = error;
}

// One byte more than allowed tells a file that is too large from one that just fits.
void readAll(int fd, std::size_t maxBytes, BoundedRead& read) {
  std::string& bytes = read.contents.bytes;
  bytes.resize(maxBytes + 1);
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t count = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return refuse(read, Refusal::unreadable, errno);
    if (count == 0) break;
    filled += static_cast<std::size_t>(count);
  }
  bytes.resize(filled);
  if (filled > maxBytes) refuse(read, Refusal::tooLarge);
}

}  // namespace

// Without O_NONBLOCK a FIFO at the path would hold the caller until someone writes to it.
std::optional<BoundedRead> readBounded(const std::filesystem::path& file, std::size_t maxBytes) {
  const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  BoundedRead read;
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    refuse(read, Refusal::unreadable, errno);
    return read;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0)
    refuse(read, Refusal::unreadable, errno);
  else if (!S_ISREG(info.st_mode))
    refuse(read, Refusal::notRegularFile);
  else
    readAll(fd, maxBytes, read);
  close(fd);
  return read;
}

}  // namespace posix
