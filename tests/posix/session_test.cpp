#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "common/CaseName.h"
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
  static void SetUpTestSuite() { server = new posix_test::Server(); }
  static void TearDownTestSuite() { delete server; }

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

  DownloadResult download(const std::string& path) {
    std::promise<DownloadResult> done;
    session->downloadTask(server->url(path), [&](auto location, auto response, auto error) {
      std::optional<std::string> bytes;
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
  server->put("/missing.json.status", "404");
  const DataResult result = fetch("/missing.json");
  EXPECT_EQ(result.data, R"({"message": "Not Found"})");
  ASSERT_TRUE(result.response);
  EXPECT_TRUE(result.response->isHTTP);
  EXPECT_EQ(result.response->statusCode, 404);
  EXPECT_FALSE(result.error);
  EXPECT_NE(result.thread, std::this_thread::get_id());
}

TEST_F(Session, AnEmptyBodyIsEmptyData) {
  server->put("/empty", "");
  EXPECT_EQ(fetch("/empty").data, "");
}

TEST_F(Session, RedirectsAreFollowedToTheFinalReply) {
  server->put("/final", "here");
  const DataResult result = fetch("/redirect/3/final");
  EXPECT_EQ(result.data, "here");
  EXPECT_EQ(result.response->statusCode, 200);
}

// A server that never answers: the request's own time-out ends it, with an error and no data.
TEST_F(Session, TimesOut) {
  const DataResult result = fetch("/hang", 0.5);
  EXPECT_FALSE(result.data);
  ASSERT_TRUE(result.error);
  EXPECT_EQ(result.error->localizedDescription,
            "Zeitüberschreitung: Der Server hat nicht rechtzeitig geantwortet.");
}

// Without the test's authority the server's certificate is not trusted.
TEST_F(Session, VerifiesCertificates) {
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

}  // namespace
