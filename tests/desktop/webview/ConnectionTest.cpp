// Whatever the page's own policy, it opens no connection past the request guard: no WebSocket
// and no connection ahead of time for a preconnect hint. The test page has no
// Content-Security-Policy, so only the host holds it in.
#include <glib-unix.h>

#include <string>

#include "WebViewFixture.h"
#include "common/Loopback.h"

namespace {

using Connections = webviewtest::WebView;

// A loopback port that hangs up on every connection, counting them.
class Listener {
 public:
  Listener() : fd_(test_common::listenOnLoopback(port_)) {
    if (fd_ >= 0) source_ = g_unix_fd_add(fd_, G_IO_IN, accepted, this);
  }
  ~Listener() {
    if (source_) g_source_remove(source_);
    if (fd_ >= 0) close(fd_);
  }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  std::uint16_t port() const { return port_; }
  int connections() const { return connections_; }

 private:
  static gboolean accepted(gint fd, GIOCondition, gpointer data) {
    for (int client; (client = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
      ++static_cast<Listener*>(data)->connections_;
      close(client);
    }
    return G_SOURCE_CONTINUE;
  }

  std::uint16_t port_ = 0;
  int fd_;
  guint source_ = 0;
  int connections_ = 0;
};

// The page reports whether it has the means at all; where it has a WebSocket, only once that
// socket closed, so that its connection has been made by then.
constexpr const char* kPage = R"(<meta charset="utf-8">
<link rel="preconnect" href="http://127.0.0.1:PORT/">
<link rel="dns-prefetch" href="http://127.0.0.1:PORT/">
<script>
  const report = (result) => window.webkit.messageHandlers.tas.postMessage(result);
  const hints = document.createElement("link").relList;
  const result = {preconnect: hints.supports("preconnect"),
                  dnsPrefetch: hints.supports("dns-prefetch")};
  if (typeof WebSocket === "undefined") {
    report({...result, webSocket: "none"});
  } else {
    const socket = new WebSocket("ws://127.0.0.1:PORT/");
    socket.onclose = () => report({...result, webSocket: "closed"});
  }
</script>)";

TEST_F(Connections, OpenNoneOfTheirOwn) {
  const Listener listener;
  ASSERT_NE(listener.port(), 0);
  std::string page = kPage;
  for (auto at = page.find("PORT"); at != std::string::npos; at = page.find("PORT"))
    page.replace(at, 4, std::to_string(listener.port()));
  write("web/connections.html", page);
  auto recorder =
      show({{"web/connections.html", [](const auto& messages) { return !messages.empty(); }}});
  ASSERT_EQ(recorder->messages.size(), 1u);
  EXPECT_EQ(recorder->messages[0],
            R"(tas {"dnsPrefetch":false,"preconnect":false,"webSocket":"none"})");
  EXPECT_EQ(listener.connections(), 0);
}

}  // namespace
