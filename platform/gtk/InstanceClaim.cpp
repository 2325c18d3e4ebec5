// Claiming a bundle's socket: the first launch listens, a later one hands over "reopen". A lock
// beside the socket keeps two launches from both taking a stale file for their own.
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string_view>
#include <utility>

#include "gtk/SingleInstance.h"

namespace gtk {
namespace {

namespace fs = std::filesystem;
using Result = InstanceClaim::Result;
using Clock = std::chrono::steady_clock;

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

std::string failure(const std::string& what) { return what + ": " + std::strerror(errno); }

// Whole messages only: the client sends little, so a short read means the peer gave up.
bool readAcknowledgement(int fd, int timeoutMs) {
  std::string received;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (received.size() < kReopenAcknowledgement.size()) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd waiting{fd, POLLIN, 0};
    if (left <= 0) return false;
    const int ready = poll(&waiting, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    char bytes[kReopenAcknowledgement.size()];
    const ssize_t count =
        recv(fd, bytes, kReopenAcknowledgement.size() - received.size(), MSG_DONTWAIT);
    if (count == 0) return false;
    if (count < 0) {
      if (errno == EAGAIN || errno == EINTR) continue;
      return false;
    }
    received.append(bytes, static_cast<size_t>(count));
  }
  return received == kReopenAcknowledgement;
}

enum class Ask { acknowledged, noInstance, stale, unanswered, failed };

// Connects without waiting on a full backlog, checks whose socket it is, and asks.
Ask askToReopen(const sockaddr_un& where, int timeoutMs, std::string& error) {
  Descriptor fd(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (fd.get() < 0) {
    error = failure("socket");
    return Ask::failed;
  }
  if (connect(fd.get(), reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0) {
    if (errno == ENOENT) return Ask::noInstance;
    if (errno == ECONNREFUSED) return Ask::stale;
    if (errno == EAGAIN) return Ask::unanswered;
    error = failure("connect");
    return Ask::failed;
  }
  ucred peer{};
  socklen_t size = sizeof peer;
  if (getsockopt(fd.get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != geteuid())
    return Ask::unanswered;
  if (send(fd.get(), kReopenRequest.data(), kReopenRequest.size(), MSG_NOSIGNAL) !=
      static_cast<ssize_t>(kReopenRequest.size()))
    return Ask::unanswered;
  return readAcknowledgement(fd.get(), timeoutMs) ? Ask::acknowledged : Ask::unanswered;
}

// A listening socket at `where`, or -1 with errno set.
int listenAt(const sockaddr_un& where) {
  Descriptor fd(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (fd.get() < 0 ||
      bind(fd.get(), reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0 ||
      listen(fd.get(), 8) != 0)
    return -1;
  return fd.release();
}

}  // namespace

InstanceClaim claimInstance(const fs::path& socket, int timeoutMs) {
  sockaddr_un where{};
  where.sun_family = AF_UNIX;
  if (socket.native().size() >= sizeof where.sun_path)
    return {Result::failed, nullptr, "socket path too long: " + socket.string()};
  std::memcpy(where.sun_path, socket.c_str(), socket.native().size());

  const std::string lockPath = socket.native() + ".lock";
  Descriptor lock(open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (lock.get() < 0 || flock(lock.get(), LOCK_EX) != 0)
    return {Result::failed, nullptr, failure(lockPath)};
  // A second try for the loser of a race to bind, should another launch not take the lock.
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::string error;
    switch (askToReopen(where, timeoutMs, error)) {
      case Ask::acknowledged:
        return {Result::handedOver, nullptr, {}};
      case Ask::unanswered:
        return {Result::unanswered, nullptr, {}};
      case Ask::failed:
        return {Result::failed, nullptr, error};
      case Ask::stale:
        unlink(socket.c_str());
        break;
      case Ask::noInstance:
        break;
    }
    if (const int fd = listenAt(where); fd >= 0)
      return {Result::first, std::make_unique<InstanceListener>(fd, socket), {}};
    if (errno != EADDRINUSE) return {Result::failed, nullptr, failure("bind " + socket.string())};
  }
  return {Result::unanswered, nullptr, {}};
}

}  // namespace gtk
