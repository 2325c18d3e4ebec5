// How much the compositor has sent its other clients that they have not read, as the kernel's
// socket diagnostics tell it: a listening socket of the test's own stands in for the compositor.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "ClientQueues.h"
#include "gtest/gtest.h"

namespace {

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
  ASSERT_EQ(before.size(), 1u) << "only the other client's end, not our own";

  const std::string events(64 * 1024, 'k');
  ASSERT_EQ(write(otherEnd, events.data(), events.size()), static_cast<ssize_t>(events.size()));
  const wayland::ClientQueues queues = wayland::clientQueues(own);
  ASSERT_EQ(queues.size(), 1u);
  const wayland::ClientQueue& queue = queues.begin()->second;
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
  wayland::waitForReaders(own, before);
  EXPECT_LE(wayland::clientQueues(own).begin()->second.unread, queue.capacity / 4);
  reader.join();
  for (int fd : {own, ownEnd, other, otherEnd}) close(fd);
}

}  // namespace
