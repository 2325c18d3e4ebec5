#pragma once

#include <cstdint>
#include <map>
#include <vector>

// How much the compositor has sent each of its other clients that they have not read yet. The
// compositor writes a client's events into the client's socket without waiting for it; once
// that socket is full it drops the client. Read from the kernel's socket diagnostics: the
// compositor's ends of its clients' sockets are those bound to the same name as the end of
// our own connection, and those of socket pairs it handed to processes it started (Xwayland).
namespace wayland {

struct ClientQueue {
  std::uint32_t unread;    // bytes the socket holds for the client, as the kernel counts them
  std::uint32_t capacity;  // the most it holds before the compositor's writes fail
};

// Keyed by the socket's inode; empty where the kernel or the connection tells nothing.
using ClientQueues = std::map<std::uint32_t, ClientQueue>;
ClientQueues clientQueues(int connectionFd);

// The clients whose queues grew since `before`, looked at until each holds no more than a
// quarter of its socket unread. One that reads nothing for two seconds is stalled: waited for
// no longer.
class Readers {
 public:
  Readers(int connectionFd, const ClientQueues& before);
  enum class State { caughtUp, reading, stalled };
  State look();

 private:
  static constexpr std::int64_t kStall = 2'000'000;  // microseconds
  std::vector<std::uint32_t> readers_;
  std::uint64_t least_ = UINT64_MAX;
  std::int64_t progress_;
};

}  // namespace wayland
