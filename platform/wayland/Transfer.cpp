// Clipboard bytes through pipes, without blocking on a slow peer longer than asked.
#include "Transfer.h"

#include <fcntl.h>
#include <glib-unix.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace wayland {
namespace {

// State of one background transfer: allocated in writeInBackground, deleted by writable when the
// transfer is over. It shares ownership of the bytes, so they outlive the caller's pointer.
struct Writing {
  int fd;
  std::shared_ptr<const std::string> bytes;
  std::size_t written = 0;
};

// Whether the transfer is over: all written, or the reader gone.
bool writeMore(Writing& writing) {
  while (writing.written < writing.bytes->size()) {
    const ssize_t count = write(writing.fd, writing.bytes->data() + writing.written,
                                writing.bytes->size() - writing.written);
    // A short write advances the offset and loops. EAGAIN means the pipe is full and yields false;
    // another error, such as EPIPE from a departed reader, yields true and abandons the rest.
    if (count > 0)
      writing.written += static_cast<std::size_t>(count);
    else if (count < 0 && errno == EINTR)
      continue;
    else
      return count >= 0 || errno != EAGAIN;
  }
  return true;
}

gboolean writable(gint, GIOCondition, gpointer data) {
  auto* writing = static_cast<Writing*>(data);
  if (!writeMore(*writing)) return G_SOURCE_CONTINUE;
  close(writing->fd);
  delete writing;
  return G_SOURCE_REMOVE;
}

}  // namespace

std::optional<std::string> readToEnd(int fd, std::chrono::steady_clock::time_point deadline) {
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // The time left is recomputed on each pass, so interruptions and a slow trickle cannot stretch
    // the deadline; less than one millisecond truncates to 0 and counts as expired.
    if (left.count() <= 0) break;
    pollfd readable{fd, POLLIN, 0};
    const int ready = poll(&readable, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count > 0) {
      bytes.append(buffer, static_cast<std::size_t>(count));
      continue;
    }
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    // A count of 0 is the end of the pipe, the one case that returns the bytes; an error or the
    // deadline drops what was gathered.
    close(fd);
    if (count < 0) return std::nullopt;
    return bytes;
  }
  close(fd);
  return std::nullopt;
}

void writeInBackground(int fd, std::shared_ptr<const std::string> bytes) {
  // A reader that closes its end early ends the transfer, not the process.
  [[maybe_unused]] static const bool ignoresBrokenPipes = signal(SIGPIPE, SIG_IGN) != SIG_ERR;
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  auto* writing = new Writing{fd, std::move(bytes)};
  // The first attempt runs right here: if the pipe takes everything, writing is already deleted
  // and no source is added.
  if (writable(fd, G_IO_OUT, writing) == G_SOURCE_CONTINUE)
    g_unix_fd_add(fd, static_cast<GIOCondition>(G_IO_OUT | G_IO_ERR | G_IO_HUP), writable, writing);
}

}  // namespace wayland
