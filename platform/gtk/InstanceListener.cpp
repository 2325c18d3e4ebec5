// The first instance's socket on the GLib main loop. Only this user's "reopen" counts; a client
// gets a few bytes and a short while to say it, so a silent one never holds up the main thread.
#include <glib-unix.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <list>
#include <string_view>

#include "gtk/SingleInstance.h"

namespace gtk {
namespace {

// Accepts clients on the listening socket, reads each one's request as it arrives and, once it is
// complete, runs the reopen callback and answers. Every client kept has two GLib sources, one for
// input and one for its time limit; whichever settles the matter first removes the other through
// release() and closes the descriptor. Nothing is accepted before watch() installs the source for
// the listening socket.
constexpr guint readTimeoutMs = 2000;

bool fromThisUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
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
  guint source = 0;
  std::function<void()> onReopen;
  // A list, because GLib holds the address of each element as callback data, and later insertions
  // or removals must not move it.
  std::list<Connection> connections;

  // Stops watching `connection` and hands back its descriptor, still open.
  int release(Connection* connection) {
    // A callback that is ending its own source zeroes that id first, so only the other source is
    // removed here.
    if (connection->watch) g_source_remove(connection->watch);
    if (connection->timeout) g_source_remove(connection->timeout);
    const int released = connection->fd;
    connections.remove_if([&](const Connection& each) { return &each == connection; });
    return released;
  }

  static gboolean accepted(gint, GIOCondition, gpointer data) {
    auto* self = static_cast<State*>(data);
    for (int client;
         (client = accept4(self->fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
      if (!fromThisUser(client)) {
        ::close(client);
        continue;
      }
      Connection& connection = self->connections.emplace_back(Connection{self, client, {}, 0, 0});
      connection.watch = g_unix_fd_add(
          client, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), readable, &connection);
      connection.timeout = g_timeout_add(readTimeoutMs, timedOut, &connection);
    }
    return G_SOURCE_CONTINUE;
  }

  static gboolean readable(gint fd, GIOCondition, gpointer data) {
    auto* connection = static_cast<Connection*>(data);
    std::array<char, kReopenRequest.size()> bytes{};
    // Never zero: a full-length buffer either equals the request or mismatches it, and both end
    // the connection. With all but 2 bytes received, at most 2 more are read.
    const size_t room = kReopenRequest.size() - connection->received.size();
    const ssize_t count = recv(fd, bytes.data(), room, 0);
    if (count < 0 && (errno == EAGAIN || errno == EINTR)) return G_SOURCE_CONTINUE;
    if (count > 0) connection->received.append(bytes.data(), static_cast<size_t>(count));
    const bool complete = connection->received == kReopenRequest;
    if (count > 0 && !complete && kReopenRequest.starts_with(connection->received))
      return G_SOURCE_CONTINUE;
    // Done with this client either way: it asked, hung up, or said something else.
    State* state = connection->state;
    connection->watch = 0;
    const int client = state->release(connection);
    if (complete) {
      // Copied, and state is not read after the call, so the callback may call watch() again or
      // destroy the listener. The acknowledgement follows its return, so the other launch's wait
      // includes the callback's run time.
      const auto onReopen = state->onReopen;
      if (onReopen) onReopen();
      send(client, kReopenAcknowledgement.data(), kReopenAcknowledgement.size(),
           MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    ::close(client);
    return G_SOURCE_REMOVE;
  }

  static gboolean timedOut(gpointer data) {
    auto* connection = static_cast<Connection*>(data);
    connection->timeout = 0;
    ::close(connection->state->release(connection));
    return G_SOURCE_REMOVE;
  }
};

InstanceListener::InstanceListener(int fd, std::filesystem::path socket)
    : state_(std::make_unique<State>()) {
  state_->fd = fd;
  state_->socket = std::move(socket);
}

InstanceListener::~InstanceListener() {
  while (!state_->connections.empty()) ::close(state_->release(&state_->connections.front()));
  if (state_->source) g_source_remove(state_->source);
  // Unlinked while still listening: after a close, another launch could find the path stale and
  // bind its own socket there, which this unlink would then delete.
  unlink(state_->socket.c_str());
  ::close(state_->fd);
}

void InstanceListener::watch(std::function<void()> onReopen) {
  state_->onReopen = std::move(onReopen);
  if (!state_->source)
    state_->source = g_unix_fd_add(state_->fd, G_IO_IN, State::accepted, state_.get());
}

}  // namespace gtk
