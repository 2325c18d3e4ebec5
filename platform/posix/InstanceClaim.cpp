// Claiming a display's socket: the first launch listens, a later one hands over its request. A
// lock beside the socket keeps two launches from both taking a stale file for their own.
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "posix/SingleInstance.h"

namespace posix {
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

int millisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

enum class Answer { acknowledged, hungUp, none };

// Whole messages only: the instance answers little, so a short read means it gave up.
Answer readAcknowledgement(int fd, Clock::time_point deadline) {
  std::string received;
  while (received.size() < kReopenAcknowledgement.size()) {
    const int left = millisecondsLeft(deadline);
    pollfd waiting{fd, POLLIN, 0};
    if (left <= 0) return Answer::none;
    const int ready = poll(&waiting, 1, left);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return Answer::none;
    char bytes[kReopenAcknowledgement.size()];
    const ssize_t count =
        recv(fd, bytes, kReopenAcknowledgement.size() - received.size(), MSG_DONTWAIT);
    if (count == 0) return Answer::hungUp;
    if (count < 0) {
      if (errno == EAGAIN || errno == EINTR) continue;
      return Answer::hungUp;
    }
    received.append(bytes, static_cast<size_t>(count));
  }
  return received == kReopenAcknowledgement ? Answer::acknowledged : Answer::none;
}

enum class Ask { acknowledged, noInstance, stale, foreign, hungUp, unanswered, failed };

// All of `request`, waiting for room while the instance reads; false once it hung up or the
// time is up.
bool sendAll(int fd, std::string_view request, Clock::time_point deadline) {
  while (!request.empty()) {
    const ssize_t sent = send(fd, request.data(), request.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent > 0) {
      request.remove_prefix(static_cast<size_t>(sent));
      continue;
    }
    if (sent < 0 && errno != EAGAIN && errno != EINTR) return false;
    pollfd waiting{fd, POLLOUT, 0};
    const int left = millisecondsLeft(deadline);
    if (left <= 0 || poll(&waiting, 1, left) < 0) return false;
  }
  return true;
}

// Connects, waiting for room in a full backlog no longer than until `deadline`, checks whose
// socket it is, and asks.
Ask askOnce(const sockaddr_un& where, std::string_view request, Clock::time_point deadline,
            std::string& error, platform::Pid& running) {
  Descriptor fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  // A zero time-out would mean waiting for ever.
  const int waitMs = std::max(millisecondsLeft(deadline), 1);
  const timeval patience{waitMs / 1000, (waitMs % 1000) * 1000};
  if (fd.get() < 0 || setsockopt(fd.get(), SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience)) {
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
  if (getsockopt(fd.get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return Ask::unanswered;
  if (peer.uid != geteuid()) return Ask::foreign;
  running = peer.pid;
  if (!sendAll(fd.get(), request, deadline)) return Ask::hungUp;
  switch (readAcknowledgement(fd.get(), deadline)) {
    case Answer::acknowledged:
      return Ask::acknowledged;
    case Answer::hungUp:
      return Ask::hungUp;
    case Answer::none:
      break;
  }
  return Ask::unanswered;
}

// An instance under a flood of clients may hang up on a launch before it read the request:
// ask again, after a moment, while there is time.
Ask askInstance(const sockaddr_un& where, std::string_view request, int timeoutMs,
                std::string& error, platform::Pid& running) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const Ask ask = askOnce(where, request, deadline, error, running);
    if (ask != Ask::hungUp) return ask;
    if (millisecondsLeft(deadline) <= 0) return Ask::unanswered;
    poll(nullptr, 0, 10);
  }
}

// What is at the socket path, by its own entry: a symlink is not followed.
Ask lookAt(const fs::path& socket, const sockaddr_un& where, std::string_view request,
           int timeoutMs, std::string& error, platform::Pid& running) {
  struct stat entry {};
  if (lstat(socket.c_str(), &entry) != 0) return Ask::noInstance;
  if (entry.st_uid != geteuid()) return Ask::foreign;
  // Our own symlink, file or folder there is left over: no instance listens at it.
  if (!S_ISSOCK(entry.st_mode)) return Ask::stale;
  return askInstance(where, request, timeoutMs, error, running);
}

// A listening socket at `where`, or -1 with errno set.
int listenAt(const sockaddr_un& where) {
  Descriptor fd(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (fd.get() < 0 ||
      bind(fd.get(), reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0 ||
      listen(fd.get(), 64) != 0)
    return -1;
  return fd.release();
}

// The address of `socket`, or nothing when the path is too long for one.
std::optional<sockaddr_un> addressOf(const fs::path& socket) {
  sockaddr_un where{};
  where.sun_family = AF_UNIX;
  if (socket.native().size() >= sizeof where.sun_path) return std::nullopt;
  std::memcpy(where.sun_path, socket.c_str(), socket.native().size());
  return where;
}

// The path is held by something we may not replace: this instance listens in a fresh private
// folder beside it instead, so that it starts, though later launches will not find it.
InstanceClaim listenInFreshFolder(const fs::path& socket) {
  std::string folder = (socket.parent_path() / "tastova-XXXXXX").string();
  if (!mkdtemp(folder.data())) return {Result::failed, nullptr, failure("mkdtemp " + folder)};
  const fs::path fresh = fs::path(folder) / socket.filename();
  const auto where = addressOf(fresh);
  if (const int fd = where ? listenAt(*where) : -1; fd >= 0)
    return {Result::first, std::make_unique<InstanceListener>(fd, fresh, folder), {}};
  rmdir(folder.c_str());
  return {Result::failed, nullptr, "no socket in " + folder};
}

}  // namespace

InstanceClaim claimInstance(const fs::path& socket, int timeoutMs, std::string_view request) {
  const auto address = addressOf(socket);
  if (!address) return {Result::failed, nullptr, "socket path too long: " + socket.string()};
  const sockaddr_un& where = *address;

  const std::string lockPath = socket.native() + ".lock";
  Descriptor lock(open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (lock.get() < 0 || flock(lock.get(), LOCK_EX) != 0)
    return {Result::failed, nullptr, failure(lockPath)};
  // A second try for the loser of a race to bind, should another launch not take the lock.
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::string error;
    platform::Pid running = 0;
    switch (lookAt(socket, where, request, timeoutMs, error, running)) {
      case Ask::acknowledged:
        return {Result::handedOver, nullptr, {}, running};
      case Ask::unanswered:
      case Ask::hungUp:
        return {Result::unanswered, nullptr, {}};
      case Ask::failed:
        return {Result::failed, nullptr, error};
      case Ask::foreign:
        return listenInFreshFolder(socket);
      case Ask::stale:
        if (unlink(socket.c_str()) != 0 && rmdir(socket.c_str()) != 0 && errno != ENOENT)
          return listenInFreshFolder(socket);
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

}  // namespace posix
