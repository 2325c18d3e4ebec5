#pragma once

#include <cstdint>
#include <map>

// How much the compositor has sent each of its other clients that they have not read yet. The
// compositor writes a client's events into the client's socket without waiting for it; once
// that socket is full it drops the client. Read from the kernel's socket diagnostics: the
// compositor's ends of its clients' sockets are those bound to the same name as the end of
// our own connection.
namespace wayland {

struct ClientQueue {
  std::uint32_t unread;    // bytes the socket holds for the client, as the kernel counts them
  std::uint32_t capacity;  // the most it holds before the compositor's writes fail
};

// Keyed by the socket's inode; empty where the kernel or the connection tells nothing.
using ClientQueues = std::map<std::uint32_t, ClientQueue>;
ClientQueues clientQueues(int connectionFd);

// Waits while a client whose queue has grown since `before` still holds more than a quarter of
// its socket unread, for as long as it keeps reading: one that reads nothing for two seconds
// is waited for no longer.
void waitForReaders(int connectionFd, const ClientQueues& before);

}  // namespace wayland
