// The first instance's socket on the GLib main loop. Only this user's requests count; a client
// gets a bounded request and a short while to say it, so a silent one never holds up the main
// thread.
// A flood of clients neither runs the process out of descriptors nor keeps a launch out: past
// a bound the oldest client is hung up on, and a launch is mostly answered as it is accepted.
#include <glib-unix.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <list>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "posix/SingleInstance.h"

namespace posix {
namespace {

constexpr guint readTimeoutMs = 2000;
constexpr std::size_t maxConnections = 16;
// Out of descriptors, the listening socket stays readable: rest rather than spin on it.
constexpr guint backOffMs = 1000;

bool fromThisUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

bool outOfDescriptors(int code) {
  return code == EMFILE || code == ENFILE || code == ENOBUFS || code == ENOMEM;
}

constexpr std::string_view kSwitchesHeader = "switches ";
// The byte count of kMaxArgumentBytes has seven digits.
constexpr std::size_t kMaxCountDigits = 7;

// How many more bytes make the request begun with `received` whole: 0 once it is, nothing once
// it cannot become a request. Never more than the request still lacks, so that what a client
// sends after it is not taken for part of it.
std::optional<std::size_t> stillWanted(std::string_view received) {
  static_assert(kReopenRequest.size() == kToggleRequest.size());
  if (kReopenRequest.starts_with(received) || kToggleRequest.starts_with(received))
    return kReopenRequest.size() - received.size();
  if (received.size() < kSwitchesHeader.size() && kSwitchesHeader.starts_with(received))
    return kSwitchesHeader.size() - received.size();
  if (!received.starts_with(kSwitchesHeader)) return std::nullopt;
  const std::string_view count = received.substr(kSwitchesHeader.size());
  const auto end = count.find('\n');
  if (end == std::string_view::npos) {
    const bool digits = count.find_first_not_of("0123456789") == std::string_view::npos;
    return digits && count.size() < kMaxCountDigits + 1 ? std::optional<std::size_t>(1)
                                                        : std::nullopt;
  }
  std::size_t bytes = 0;
  const auto [stop, failure] = std::from_chars(count.data(), count.data() + end, bytes);
  if (end == 0 || failure != std::errc() || stop != count.data() + end || bytes > kMaxArgumentBytes)
    return std::nullopt;
  return bytes - (count.size() - end - 1);
}

// The arguments of a whole "switches" request: each ends in a NUL byte.
std::vector<std::string> argumentsOf(std::string_view request) {
  std::string_view body = request.substr(request.find('\n') + 1);
  std::vector<std::string> arguments;
  for (auto end = body.find('\0'); end != std::string_view::npos; end = body.find('\0')) {
    arguments.emplace_back(body.substr(0, end));
    body.remove_prefix(end + 1);
  }
  return arguments;
}

}  // namespace

struct InstanceListener::State {
  struct Connection {
    State* state;
    int fd;
    std::string received;
    guint watch = 0;
    guint timeout = 0;
  };

  int fd;
  std::filesystem::path socket;
  std::filesystem::path ownFolder;
  guint source = 0;
  guint backOff = 0;
  InstanceRequests requests;
  std::list<Connection> connections;  // oldest first

  void listen() { source = g_unix_fd_add(fd, G_IO_IN, accepted, this); }

  // Stops watching `connection` and hands back its descriptor, still open.
  int release(Connection* connection) {
    if (connection->watch) g_source_remove(connection->watch);
    if (connection->timeout) g_source_remove(connection->timeout);
    const int released = connection->fd;
    connections.remove_if([&](const Connection& each) { return &each == connection; });
    return released;
  }

  // Reads what the client sent; true once done with it: its request is whole, it hung up or
  // it said something else.
  static bool heard(Connection& connection) {
    std::array<char, 4096> bytes{};
    for (;;) {
      const auto wanted = stillWanted(connection.received);
      if (!wanted || *wanted == 0) return true;
      const ssize_t count = recv(connection.fd, bytes.data(), std::min(*wanted, bytes.size()), 0);
      if (count < 0 && (errno == EAGAIN || errno == EINTR)) return false;
      if (count <= 0) return true;
      connection.received.append(bytes.data(), static_cast<size_t>(count));
    }
  }

  // Does what a client asked, acknowledges, and hangs up.
  void finish(Connection* connection) {
    const std::string received = std::move(connection->received);
    const auto wanted = stillWanted(received);
    const int client = release(connection);
    if (wanted == 0u) {
      if (received == kToggleRequest && requests.toggle)
        requests.toggle();
      else if (received.starts_with(kSwitchesHeader) && requests.run)
        requests.run(argumentsOf(received));
      else if (requests.reopen)
        requests.reopen();
      send(client, kReopenAcknowledgement.data(), kReopenAcknowledgement.size(),
           MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    ::close(client);
  }

  void take(int client) {
    if (!fromThisUser(client)) {
      ::close(client);
      return;
    }
    if (connections.size() >= maxConnections) ::close(release(&connections.front()));
    Connection& connection = connections.emplace_back(Connection{this, client, {}, 0, 0});
    // A launch says its request as it connects: most are answered here, at once.
    if (heard(connection)) return finish(&connection);
    connection.watch = g_unix_fd_add(
        client, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), readable, &connection);
    connection.timeout = g_timeout_add(readTimeoutMs, timedOut, &connection);
  }

  // Half the bound per turn, so that clients just taken are read before others push them out.
  static gboolean accepted(gint, GIOCondition, gpointer data) {
    auto* self = static_cast<State*>(data);
    for (std::size_t taken = 0; taken < maxConnections / 2; ++taken) {
      const int client = accept4(self->fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (client >= 0) {
        self->take(client);
        continue;
      }
      if (!outOfDescriptors(errno)) break;
      self->source = 0;
      self->backOff = g_timeout_add(backOffMs, resume, self);
      return G_SOURCE_REMOVE;
    }
    return G_SOURCE_CONTINUE;
  }

  static gboolean resume(gpointer data) {
    auto* self = static_cast<State*>(data);
    self->backOff = 0;
    self->listen();
    return G_SOURCE_REMOVE;
  }

  static gboolean readable(gint, GIOCondition, gpointer data) {
    auto* connection = static_cast<Connection*>(data);
    if (!heard(*connection)) return G_SOURCE_CONTINUE;
    connection->watch = 0;
    connection->state->finish(connection);
    return G_SOURCE_REMOVE;
  }

  static gboolean timedOut(gpointer data) {
    auto* connection = static_cast<Connection*>(data);
    connection->timeout = 0;
    ::close(connection->state->release(connection));
    return G_SOURCE_REMOVE;
  }
};

InstanceListener::InstanceListener(int fd, std::filesystem::path socket,
                                   std::filesystem::path ownFolder)
    : state_(std::make_unique<State>()) {
  state_->fd = fd;
  state_->socket = std::move(socket);
  state_->ownFolder = std::move(ownFolder);
}

InstanceListener::~InstanceListener() { resign(); }

void InstanceListener::resign() {
  if (state_->fd < 0) return;
  while (!state_->connections.empty()) ::close(state_->release(&state_->connections.front()));
  if (state_->source) g_source_remove(state_->source);
  if (state_->backOff) g_source_remove(state_->backOff);
  state_->source = state_->backOff = 0;
  unlink(state_->socket.c_str());
  if (!state_->ownFolder.empty()) rmdir(state_->ownFolder.c_str());
  ::close(std::exchange(state_->fd, -1));
}

void InstanceListener::watch(InstanceRequests requests) {
  state_->requests = std::move(requests);
  if (state_->fd >= 0 && !state_->source && !state_->backOff) state_->listen();
}

}  // namespace posix
