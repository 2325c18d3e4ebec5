/*
 * Sends requests from the real URL session to an HTTPS server in a child process and checks what
 * the completions bring: body, status, error text and, for downloads, a file. A test puts its
 * files on the server, then calls fetch or download, which turn the asynchronous completion into a
 * returned result through a promise. The server is shared within a suite, while each test gets a
 * fresh session that trusts its certificate. Tests that need other trust or limits pass their own
 * session. Parameterised suites cover statuses, refused schemes and size limits.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "common/CaseName.h"
#include "common/Loopback.h"
#include "posix/Posix.h"
#include "support/Server.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct DataResult {
  std::optional<std::string> data;
  std::optional<platform::URLResponse> response;
  std::optional<platform::Error> error;
  std::thread::id thread;
};

struct DownloadResult {
  std::optional<std::string> bytes;  // read inside the completion
  std::optional<fs::path> location;
  std::optional<platform::URLResponse> response;
  std::optional<platform::Error> error;
};

// The session against the loopback server, trusting only the server's certificate.
class Session : public ::testing::Test {
 protected:
  // Runs once per suite, and the parameterised classes below are suites of their own. Each
  // therefore has its own server, and files put in one suite are not there in another.
  static void SetUpTestSuite() { server = new posix_test::Server(); }
  static void TearDownTestSuite() { delete server; }

  // Starts a data task and blocks until its completion has run. The completion writes into the
  // local promise from another thread, so this must not return earlier; get() waits for it even
  // after the 30-second check has failed. A null `through` means the fixture's session.
  DataResult fetch(const std::string& path, double timeout = 20,
                   std::shared_ptr<platform::URLSession> through = nullptr) {
    std::promise<DataResult> done;
    (through ? through : session)
        ->dataTask({server->url(path), {}, timeout}, [&](auto data, auto response, auto error) {
          done.set_value({data, response, error, std::this_thread::get_id()});
        });
    auto result = done.get_future();
    EXPECT_EQ(result.wait_for(30s), std::future_status::ready);
    return result.get();
  }

  DownloadResult download(const std::string& path,
                          std::shared_ptr<platform::URLSession> through = nullptr) {
    return downloadFrom(server->url(path), through);
  }

  // Takes a complete address, so a test can also aim at something other than the server;
  // download() adds the server's address to a path.
  DownloadResult downloadFrom(const std::string& url,
                              std::shared_ptr<platform::URLSession> through = nullptr) {
    std::promise<DownloadResult> done;
    (through ? through : session)->downloadTask(url, [&](auto location, auto response, auto error) {
      std::optional<std::string> bytes;
      // The file is gone soon after the completion returns, so its bytes are copied here. Without
      // a location `bytes` stays unset, which differs from the empty string of an empty file.
      if (location) {
        std::ifstream in(*location, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        bytes = text.str();
      }
      done.set_value({bytes, location, response, error});
    });
    auto result = done.get_future();
    EXPECT_EQ(result.wait_for(30s), std::future_status::ready);
    return result.get();
  }

  static posix_test::Server* server;
  std::shared_ptr<platform::URLSession> session = posix::makeURLSession(server->certificate());
};

posix_test::Server* Session::server = nullptr;

TEST_F(Session, AnyReplyBringsItsBodyAndStatus) {
  server->put("/missing.json", R"({"message": "Not Found"})");
  // The server answers with the status it finds in the ".status" file beside the body.
  server->put("/missing.json.status", "404");
  const DataResult result = fetch("/missing.json");
  EXPECT_EQ(result.data, R"({"message": "Not Found"})");
  ASSERT_TRUE(result.response);
  EXPECT_TRUE(result.response->isHTTP);
  EXPECT_EQ(result.response->statusCode, 404);
  // A 404 is still a complete reply: the error is kept for transfers that failed.
  EXPECT_FALSE(result.error);
  // The completion does not run on the thread that started the task, so state it touches needs its
  // own synchronisation.
  EXPECT_NE(result.thread, std::this_thread::get_id());
}

TEST_F(Session, AnEmptyBodyIsEmptyData) {
  server->put("/empty", "");
  // An unset optional does not equal "", so this also fails if the data is missing altogether.
  EXPECT_EQ(fetch("/empty").data, "");
}

TEST_F(Session, RedirectsAreFollowedToTheFinalReply) {
  server->put("/final", "here");
  const DataResult result = fetch("/redirect/3/final");
  EXPECT_EQ(result.data, "here");
  // The redirects' own 3xx statuses do not show; the response is that of /final.
  EXPECT_EQ(result.response->statusCode, 200);
}

// A server that never answers: the request's own time-out ends it, with an error and no data.
TEST_F(Session, TimesOut) {
  // Half a second is far below the 30 seconds fetch waits, so the session's time-out has to come
  // first.
  const DataResult result = fetch("/hang", 0.5);
  EXPECT_FALSE(result.data);
  ASSERT_TRUE(result.error);
  EXPECT_EQ(result.error->localizedDescription,
            "Zeitüberschreitung: Der Server hat nicht rechtzeitig geantwortet.");
}

// Without the test's authority the server's certificate is not trusted.
TEST_F(Session, VerifiesCertificates) {
  // The handshake fails before any path is asked for, so it does not matter whether /final exists
  // on this server.
  const DataResult result = fetch("/final", 20, posix::makeURLSession());
  EXPECT_FALSE(result.data);
  ASSERT_TRUE(result.error);
  EXPECT_EQ(result.error->localizedDescription,
            "Das Zertifikat des Servers ist nicht vertrauenswürdig.");
}

TEST_F(Session, DownloadsThroughRedirectsIntoATemporaryFile) {
  const std::string image(300000, 'i');
  server->put("/files/Tastova.dmg", image);
  const DownloadResult result = download("/redirect/2/files/Tastova.dmg");
  ASSERT_TRUE(result.response);
  EXPECT_EQ(result.response->statusCode, 200);
  EXPECT_EQ(result.bytes, image);
  // Removed once the completion has returned, which may be a moment after the result came.
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  // Polls every 10 ms for at most 10 seconds, because the result is handed over inside the
  // completion, before the session can remove the file.
  while (fs::exists(*result.location) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(10ms);
  EXPECT_FALSE(fs::exists(*result.location));
}

struct StatusCase {
  const char* name;
  int status;
};

class DownloadStatus : public Session, public ::testing::WithParamInterface<StatusCase> {};

// The final status is reported as it is; the caller decides that only 200 is a download.
TEST_P(DownloadStatus, IsReported) {
  // The name makes the path unique per case: "Partial" puts /status-Partial with the body and
  // /status-Partial.status with 206.
  const std::string path = std::string("/status-") + GetParam().name;
  server->put(path, "part");
  server->put(path + ".status", std::to_string(GetParam().status));
  const DownloadResult result = download(path);
  ASSERT_TRUE(result.response);
  EXPECT_EQ(result.response->statusCode, GetParam().status);
  EXPECT_FALSE(result.error);
}

INSTANTIATE_TEST_SUITE_P(Statuses, DownloadStatus,
                         ::testing::Values(StatusCase{"Partial", 206},
                                           StatusCase{"NotModified", 304},
                                           StatusCase{"NotFound", 404}),
                         test_common::CaseName{});

TEST_F(Session, ATransferFailureIsAnError) {
  std::promise<std::optional<platform::Error>> done;
  // Nothing is expected to listen on port 1, so the connection is refused; the test server plays
  // no part.
  session->downloadTask("https://127.0.0.1:1/x", [&](auto location, auto, auto error) {
    EXPECT_FALSE(location);
    done.set_value(error);
  });
  auto error = done.get_future();
  ASSERT_EQ(error.wait_for(30s), std::future_status::ready);
  const auto failure = error.get();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->localizedDescription, "Der Server ist nicht erreichbar.");
}

// A plain TCP listener on loopback that never accepts: a connection would wait in its backlog.
class Bystander {
 public:
  Bystander() = default;
  ~Bystander() { close(fd_); }
  Bystander(const Bystander&) = delete;
  Bystander& operator=(const Bystander&) = delete;

  std::string url(const std::string& scheme) const {
    return scheme + "://127.0.0.1:" + std::to_string(port_) + "/x";
  }
  // A client waiting in the backlog counts as reached, and the call takes it out. SOCK_NONBLOCK
  // applies to the accepted socket, not to the listening one.
  bool reached() const {
    const int client = accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK);
    if (client < 0) return false;
    close(client);
    return true;
  }

 private:
  // Must stay above fd_: members are initialised in order, and the port that listenOnLoopback
  // stores here would otherwise be overwritten with 0.
  std::uint16_t port_ = 0;
  int fd_ = test_common::listenOnLoopback(port_);
};

struct SchemeCase {
  const char* name;
  const char* scheme;  // of the address at the bystander
  bool redirected;     // reached through a redirect from the HTTPS server
};

class OnlyHTTPS : public Session, public ::testing::WithParamInterface<SchemeCase> {};

// Neither a request nor a redirect may leave HTTPS: nothing connects to the bystander.
TEST_P(OnlyHTTPS, RefusesEveryOtherScheme) {
  const Bystander bystander;
  std::string url = bystander.url(GetParam().scheme);
  if (GetParam().redirected) url = server->url("/goto/" + url);
  const std::string refusal = "Nur verschlüsselte Verbindungen über HTTPS sind erlaubt.";

  std::promise<DataResult> done;
  // Started directly because fetch would put the server's address in front of the URL.
  session->dataTask({url, {}, 5}, [&](auto data, auto response, auto error) {
    done.set_value({data, response, error, std::this_thread::get_id()});
  });
  auto fetched = done.get_future();
  ASSERT_EQ(fetched.wait_for(30s), std::future_status::ready);
  const DataResult data = fetched.get();
  EXPECT_FALSE(data.data);
  ASSERT_TRUE(data.error);
  EXPECT_EQ(data.error->localizedDescription, refusal);

  const DownloadResult downloaded = downloadFrom(url);
  EXPECT_FALSE(downloaded.location);
  ASSERT_TRUE(downloaded.error);
  EXPECT_EQ(downloaded.error->localizedDescription, refusal);
  // Checked once both transfers have ended, so a connection made by either would already be
  // waiting.
  EXPECT_FALSE(bystander.reached());
}

INSTANTIATE_TEST_SUITE_P(Schemes, OnlyHTTPS,
                         ::testing::Values(SchemeCase{"http", "http", false},
                                           SchemeCase{"gopher", "gopher", false},
                                           SchemeCase{"dict", "dict", false},
                                           SchemeCase{"telnet", "telnet", false},
                                           SchemeCase{"redirect_to_http", "http", true},
                                           SchemeCase{"redirect_to_gopher", "gopher", true}),
                         test_common::CaseName{});

// 65536 bytes, small enough that the download cases need no large bodies.
constexpr std::uint64_t kDownloadLimit = 64 << 10;

struct SizeCase {
  const char* name;
  bool download;      // else a data task, under the session's default limit
  std::size_t bytes;  // of the body as decoded
  bool compressed;    // sent gzip-encoded, so that no declared length gives it away
  bool fits;
};

// Each case puts a body of `bytes` times 'z' and expects either all of it or an error with no
// data.
class SizeBound : public Session, public ::testing::WithParamInterface<SizeCase> {};

// What a body may grow to counts after decoding; up to the limit it comes whole.
TEST_P(SizeBound, EndsATransferPastItsLimit) {
  const SizeCase& size = GetParam();
  const std::string body(size.bytes, 'z');
  const std::string name = std::string("/size/") + size.name;
  server->put(name, body);
  // The file is stored under its plain name; the /gzip prefix only asks for it in compressed form.
  const std::string path = size.compressed ? "/gzip" + name : name;
  std::optional<std::string> received;
  std::optional<platform::Error> error;
  if (size.download) {
    // Only downloads get a lowered limit, through a session of their own; data cases use the
    // fixture's session and its defaults.
    const auto small =
        posix::makeURLSession(server->certificate(), {.downloadBytes = kDownloadLimit});
    DownloadResult result = download(path, small);
    received = result.bytes;
    error = result.error;
  } else {
    DataResult result = fetch(path);
    received = result.data;
    error = result.error;
  }
  if (size.fits) {
    EXPECT_FALSE(error);
    EXPECT_EQ(received, body);
    return;
  }
  EXPECT_FALSE(received);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->localizedDescription, "Die Antwort des Servers ist größer als erlaubt.");
}

// Read from the defaults, so the cases follow when the default limit changes.
constexpr std::size_t kDataLimit = posix::TransferLimits{}.dataBytes;

INSTANTIATE_TEST_SUITE_P(
    Sizes, SizeBound,
    ::testing::Values(SizeCase{"data_at_limit", false, kDataLimit, false, true},
                      SizeCase{"data_declared_over", false, kDataLimit + 1, false, false},
                      SizeCase{"data_compressed_at_limit", false, kDataLimit, true, true},
                      SizeCase{"data_compressed_over", false, 3 * kDataLimit, true, false},
                      SizeCase{"download_at_limit", true, kDownloadLimit, false, true},
                      SizeCase{"download_declared_over", true, kDownloadLimit + 1, false, false},
                      SizeCase{"download_compressed_over", true, 16 * kDownloadLimit, true, false}),
    test_common::CaseName{});

}  // namespace
