// How much the compositor has sent its other clients that they have not read, as the kernel's
// socket diagnostics tell it: a listening socket of the test's own stands in for the compositor.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "ClientQueues.h"
#include "gtest/gtest.h"

namespace {

std::uint32_t inode(int fd) {
  struct stat status {};
  fstat(fd, &status);
  return static_cast<std::uint32_t>(status.st_ino);
}

struct Compositor {
  std::string path = "/tmp/tastova-queues-" + std::to_string(getpid());
  int listening = socket(AF_UNIX, SOCK_STREAM, 0);
  Compositor() {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    unlink(path.c_str());
    EXPECT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(listen(listening, 4), 0);
  }
  ~Compositor() {
    close(listening);
    unlink(path.c_str());
  }
  // A client's end, and the compositor's end of it.
  std::pair<int, int> connectClient() {
    const int client = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    EXPECT_EQ(connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    return {client, accept(listening, nullptr, nullptr)};
  }
};

TEST(ClientQueues, ShowWhatAnotherClientHasNotReadAndWaitUntilItReads) {
  Compositor compositor;
  const auto [own, ownEnd] = compositor.connectClient();
  const auto [other, otherEnd] = compositor.connectClient();
  const wayland::ClientQueues before = wayland::clientQueues(own);
  EXPECT_EQ(before.count(inode(ownEnd)), 0u) << "our own end is no other client's";
  ASSERT_EQ(before.count(inode(otherEnd)), 1u);

  const std::string events(64 * 1024, 'k');
  ASSERT_EQ(write(otherEnd, events.data(), events.size()), static_cast<ssize_t>(events.size()));
  const wayland::ClientQueue queue = wayland::clientQueues(own).at(inode(otherEnd));
  EXPECT_GE(queue.unread, events.size());
  EXPECT_GT(queue.unread, queue.capacity / 4) << "the test's write must be one to wait for";

  // A slow client: it starts reading a while after the events came, and the wait lasts until
  // it has read them.
  std::thread reader([fd = other, size = events.size()] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::string buffer(size, '\0');
    for (std::size_t got = 0; got < size;) {
      const ssize_t count = read(fd, buffer.data() + got, size - got);
      if (count <= 0) break;
      got += static_cast<std::size_t>(count);
    }
  });
  wayland::Readers readers(own, before);
  wayland::Readers::State state;
  while ((state = readers.look()) == wayland::Readers::State::reading) std::this_thread::yield();
  EXPECT_EQ(state, wayland::Readers::State::caughtUp);
  EXPECT_LE(wayland::clientQueues(own).at(inode(otherEnd)).unread, queue.capacity / 4);
  reader.join();
  for (int fd : {own, ownEnd, other, otherEnd}) close(fd);
}

// Xwayland is handed one end of a socket pair by the compositor that starts it: no name to go
// by, the other end in another process.
TEST(ClientQueues, ShowAClientHandedASocketPairAndOneThatStopsReading) {
  Compositor compositor;
  const auto [own, ownEnd] = compositor.connectClient();
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  int started[2];
  ASSERT_EQ(pipe(started), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(pair[0]);
    close(started[0]);
    if (write(started[1], "", 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  close(pair[1]);
  close(started[1]);
  char ready;
  ASSERT_EQ(read(started[0], &ready, 1), 1);
  const wayland::ClientQueues before = wayland::clientQueues(own);
  const std::string events(64 * 1024, 'k');
  ASSERT_EQ(write(pair[0], events.data(), events.size()), static_cast<ssize_t>(events.size()));
  const wayland::ClientQueues queues = wayland::clientQueues(own);
  ASSERT_EQ(queues.count(inode(pair[0])), 1u) << "the pair's end is a client's queue";
  EXPECT_GE(queues.at(inode(pair[0])).unread, events.size());
  wayland::Readers readers(own, before);
  EXPECT_EQ(readers.look(), wayland::Readers::State::reading);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  for (int fd : {own, ownEnd, pair[0], started[0]}) close(fd);
}

}  // namespace
