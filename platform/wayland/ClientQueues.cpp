// The compositor's sockets to its clients, from the kernel's unix socket diagnostics.
#include "ClientQueues.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <linux/sock_diag.h>
#include <linux/unix_diag.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <glib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace wayland {
namespace {

// One socket as the kernel reports it. A peer of 0 means that no peer was reported, and an absent
// name that the socket is not bound.
struct Socket {
  std::uint32_t inode = 0;
  std::optional<std::string> name;
  std::uint32_t peer = 0;
  ClientQueue queue{};
};

// Walks the attributes that follow the fixed part of the message; length covers both, so the fixed
// part is taken off first. Attributes that are missing or too short leave the socket's defaults in
// place.
void readAttributes(const unix_diag_msg& message, std::size_t length, Socket& socket) {
  auto* attribute = reinterpret_cast<const rtattr*>(&message + 1);
  auto left = static_cast<unsigned int>(length - NLMSG_ALIGN(sizeof message));
  for (; RTA_OK(attribute, left); attribute = RTA_NEXT(attribute, left)) {
    const auto* data = static_cast<const char*>(RTA_DATA(attribute));
    const std::size_t size = RTA_PAYLOAD(attribute);
    if (attribute->rta_type == UNIX_DIAG_NAME) {
      // Built with its size, since an abstract socket's name starts with a zero byte.
      socket.name = std::string(data, size);
    } else if (attribute->rta_type == UNIX_DIAG_PEER && size >= sizeof(std::uint32_t)) {
      std::memcpy(&socket.peer, data, sizeof socket.peer);
    } else if (attribute->rta_type == UNIX_DIAG_MEMINFO &&
               size >= SK_MEMINFO_VARS * sizeof(std::uint32_t)) {
      std::array<std::uint32_t, SK_MEMINFO_VARS> memory{};
      std::memcpy(memory.data(), data, sizeof memory);
      // For unix sockets, bytes sent stay charged to the sender until the receiver reads them, so
      // the sender's write allocation measures what the other end has left unread.
      socket.queue = {memory[SK_MEMINFO_WMEM_ALLOC], memory[SK_MEMINFO_SNDBUF]};
    }
  }
}

// Every unix stream socket in our network namespace that is connected; empty on failure.
std::vector<Socket> connectedSockets() {
  const int diag = socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
  if (diag < 0) return {};
  struct {
    nlmsghdr header;
    unix_diag_req request;
  } query{};
  query.header.nlmsg_len = sizeof query;
  query.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
  query.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
  query.request.sdiag_family = AF_UNIX;
  query.request.udiag_states = 1u << 1;  // TCP_ESTABLISHED: connected stream sockets
  query.request.udiag_show = UDIAG_SHOW_NAME | UDIAG_SHOW_PEER | UDIAG_SHOW_MEMINFO;
  std::vector<Socket> sockets;
  // A failed or short send skips the loop but still reaches the close below.
  bool done = send(diag, &query, sizeof query, 0) != static_cast<ssize_t>(sizeof query);
  alignas(nlmsghdr) std::array<char, 32768> buffer;
  // The kernel spreads a dump over several datagrams, each with several messages, and marks its
  // end with NLMSG_DONE. An error ends the loop too, keeping the sockets gathered so far.
  while (!done) {
    const ssize_t received = recv(diag, buffer.data(), buffer.size(), 0);
    if (received <= 0) break;
    auto left = static_cast<unsigned int>(received);
    for (auto* header = reinterpret_cast<nlmsghdr*>(buffer.data()); NLMSG_OK(header, left);
         header = NLMSG_NEXT(header, left)) {
      if (header->nlmsg_type == NLMSG_DONE || header->nlmsg_type == NLMSG_ERROR) {
        done = true;
        break;
      }
      const auto& message = *reinterpret_cast<const unix_diag_msg*>(
          reinterpret_cast<const char*>(header) + NLMSG_HDRLEN);
      // The state filter also lets connected sockets of other types through, such as
      // SOCK_SEQPACKET.
      if (message.udiag_type != SOCK_STREAM) continue;
      Socket socket;
      socket.inode = message.udiag_ino;
      readAttributes(message, header->nlmsg_len - NLMSG_HDRLEN, socket);
      sockets.push_back(std::move(socket));
    }
  }
  close(diag);
  return sockets;
}

// The sockets a process holds, by inode; empty where its folder cannot be read.
std::set<std::uint32_t> socketsOf(pid_t pid) {
  std::set<std::uint32_t> inodes;
  const std::filesystem::path folder = "/proc/" + std::to_string(pid) + "/fd";
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
    unsigned long inode = 0;
    // A descriptor may be closed between the listing and this read, which then sets error. Links
    // to files or pipes do not fit the pattern; "socket:[4711]" gives 4711.
    if (!error && std::sscanf(target.c_str(), "socket:[%lu]", &inode) == 1)
      inodes.insert(static_cast<std::uint32_t>(inode));
  }
  return inodes;
}

// The compositor's ends of connections it handed to processes it started (Xwayland gets one
// end of a socket pair): unnamed, the other end held by another process.
std::set<std::uint32_t> handedOver(int connectionFd, const std::vector<Socket>& sockets) {
  // The credentials name the process at the other end of our connection, the compositor, whose
  // descriptors are then looked up.
  ucred peer{};
  socklen_t size = sizeof peer;
  if (getsockopt(connectionFd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.pid <= 0)
    return {};
  const std::set<std::uint32_t> held = socketsOf(peer.pid);
  std::set<std::uint32_t> ends;
  // A pair with both ends inside the compositor is its own plumbing, not a client, so the peer
  // must be held elsewhere.
  for (const Socket& socket : sockets)
    if (!socket.name && held.count(socket.inode) && !held.count(socket.peer))
      ends.insert(socket.inode);
  return ends;
}

}  // namespace

ClientQueues clientQueues(int connectionFd) {
  struct stat own {};
  if (fstat(connectionFd, &own) != 0) return {};
  const std::vector<Socket> sockets = connectedSockets();
  // Goes from our own inode to its peer, the compositor's end, and from there to the name that end
  // is bound to. Inode 0 stands for not found.
  std::uint32_t compositorEnd = 0;
  for (const Socket& socket : sockets)
    if (socket.inode == own.st_ino) compositorEnd = socket.peer;
  std::optional<std::string> name;
  for (const Socket& socket : sockets)
    if (compositorEnd && socket.inode == compositorEnd) name = socket.name;
  const std::set<std::uint32_t> handed = handedOver(connectionFd, sockets);
  ClientQueues queues;
  for (const Socket& socket : sockets) {
    // Our own connection is left out, so that events we have not read ourselves do not count as
    // another client's.
    if (socket.inode == compositorEnd) continue;
    // The test of name matters: two empty optionals compare equal, so without it every unnamed
    // socket would be taken for a client.
    if ((name && socket.name == name) || handed.count(socket.inode))
      queues[socket.inode] = socket.queue;
  }
  return queues;
}

// Picks the clients to watch once, here. A client missing from the earlier snapshot counts as
// grown, whatever its queue holds.
Readers::Readers(int connectionFd, const ClientQueues& before) : progress_(g_get_monotonic_time()) {
  for (const auto& [inode, queue] : clientQueues(connectionFd)) {
    auto earlier = before.find(inode);
    if (earlier == before.end() || queue.unread > earlier->second.unread) readers_.push_back(inode);
  }
}

// Meant to be called repeatedly, as each call takes one fresh snapshot and does not wait. Sockets
// that have closed since add nothing to the sum. With a capacity of 200000, a queue of 50000 is
// ignored and one of 50001 counts in full.
Readers::State Readers::look() {
  if (readers_.empty()) return State::caughtUp;
  std::uint64_t unread = 0;
  for (const Socket& socket : connectedSockets())
    if (std::find(readers_.begin(), readers_.end(), socket.inode) != readers_.end() &&
        socket.queue.unread > socket.queue.capacity / 4)
      unread += socket.queue.unread;
  if (!unread) return State::caughtUp;
  const gint64 now = g_get_monotonic_time();
  // Progress means a new lowest total, not merely a drop since the last look. The first look with
  // anything unread passes here, as least_ starts at the maximum, and so starts the two seconds
  // afresh.
  if (unread < least_) {
    least_ = unread;
    progress_ = now;
  } else if (now - progress_ > kStall) {
    return State::stalled;
  }
  return State::reading;
}

}  // namespace wayland
