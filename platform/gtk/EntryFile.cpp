#include "EntryFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "posix/ErrorText.h"

namespace gtk {

std::optional<platform::Error> writeEntryFile(const std::filesystem::path& path,
                                              const std::string& text) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) return posix::itemError(path.parent_path().string(), "anlegen", error.value());
  std::string temporary = (path.parent_path() / ".tastova.desktop.XXXXXX").string();
  int fd = mkstemp(temporary.data());
  if (fd < 0) return posix::itemError(path.string(), "schreiben", errno);
  bool written = fchmod(fd, 0644) == 0 &&
                 write(fd, text.data(), text.size()) == ssize_t(text.size()) && fsync(fd) == 0;
  int code = errno;
  if (close(fd) != 0 && written) written = false, code = errno;
  if (written && std::rename(temporary.c_str(), path.c_str()) == 0) return std::nullopt;
  if (written) code = errno;
  unlink(temporary.c_str());
  return posix::itemError(path.string(), "schreiben", code);
}

}  // namespace gtk
