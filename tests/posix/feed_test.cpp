/*
 * Drives the update check and the download of AppDelegate over HTTPS against a local server and
 * judges them by the alerts a recording desk collects. Each suite starts one server for the host
 * and port of the built-in feed address; each test has its own scratch folder, loop, desk and
 * delegate. A test puts the reply on the server, triggers the delegate and then waits in
 * firstAlert(), which runs the loop until an alert is recorded.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <regex>

#include "AppDelegate.h"
#include "common/CaseName.h"
#include "posix/Posix.h"
#include "support/Platform.h"
#include "support/Server.h"

// Runs inside isolated.sh: the feed's host resolves to 127.0.0.1, where the test serves it.
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using nlohmann::json;

// Has to equal the path in AppDelegate::releasesAPI(), or the delegate asks for something no test
// has put on the server.
const std::string kFeedPath = "/repos/olvenhart/tastova/releases/latest";

// The host and port of the built-in feed address.
std::pair<std::string, int> feedHost() {
  std::smatch match;
  // Static because the match keeps iterators into this string. An address with host "h" and
  // ":8443" gives {"h", 8443}; without a port the second group is unmatched and 443 is used.
  static const std::string url = AppDelegate::releasesAPI();
  std::regex_match(url, match, std::regex("https://([^/:]+)(?::([0-9]+))?/.*"));
  return {match[1], match[2].matched ? std::stoi(match[2]) : 443};
}

// The application on the real session, files and processes, with a recording desk.
class Feed : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // GoogleTest calls this once for each suite, so Feed, Reply and Download get a server each.
    // They use the same port in turn, which is why the teardown has to stop the previous one.
    server = new posix_test::Server(feedHost().first, feedHost().second);
  }
  static void TearDownTestSuite() { delete server; }

  Feed() {
    const fs::path app = scratch.path() / "Tastova.app";
    fs::create_directories(app / "Contents/MacOS");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // bundle is made. Version 1.0 is what the replies are compared with.
    std::ofstream(app / "Contents/Info.plist")
        << "<plist><dict><key>CFBundleShortVersionString</key><string>1.0</string></dict></plist>";
    fs::create_directories(scratch.path() / "tmp");
    // Downloads and staging go into this test's scratch folder, so a check for leftovers sees
    // nothing from elsewhere.
    setenv("TMPDIR", (scratch.path() / "tmp").c_str(), 1);
    platform::Services services = posix_test::posixServices(loop, desk);
    services.bundle = posix::makeBundle(app / "Contents/MacOS/Tastova");
    services.processInfo = posix::makeProcessInfo(1, program);
    services.userDefaults = posix::makeUserDefaults(scratch.path() / "defaults.json");
    services.urlSession = posix::makeURLSession(server->certificate());
    // The services have to be in place before buildStatusItem(), which works on the desk.
    platform::install(services);
    delegate->buildStatusItem();
  }
  ~Feed() override {
    // Runs before the members are destroyed, so the installed services no longer refer to the loop
    // and the desk when those go.
    platform::install({});
    unsetenv("TMPDIR");
  }

  // Waits for the first alert and returns it.
  std::string firstAlert() {
    auto alert = [this] {
      for (const auto& event : desk->events())
        if (event.starts_with("alert ")) return event;
      return std::string();
    };
    // After a timeout the result is an empty string, so the caller's comparison fails as well.
    EXPECT_TRUE(loop->runUntil([&] { return !alert().empty(); }, 30s));
    return alert();
  }

  static posix_test::Server* server;
  posix_test::Scratch scratch;
  char programText[32] = "/x/Tastova";
  char* program[2] = {programText, nullptr};
  std::shared_ptr<posix_test::Loop> loop = std::make_shared<posix_test::Loop>();
  std::shared_ptr<posix_test::Desk> desk = std::make_shared<posix_test::Desk>();
  // Created by the member initialiser, thus before the constructor body installs the services.
  std::shared_ptr<AppDelegate> delegate = AppDelegate::create();
};

posix_test::Server* Feed::server = nullptr;

// Besides what the session adds itself (Host, Accept-Encoding), exactly the two headers; the
// User-Agent names this system.
TEST_F(Feed, RequestCarriesTheTwoHeaders) {
  // Removes the log of earlier requests, so that what is parsed below stems from this check.
  fs::remove(server->root() / "requests.log");
  server->put(kFeedPath, "[]");
  delegate->checkForUpdatesManually();
  // Only the wait matters here: once the alert is shown, the request has been logged.
  firstAlert();
  const json request = json::parse(std::ifstream(server->root() / "requests.log"));
  EXPECT_EQ(request["path"], kFeedPath);
  std::map<std::string, std::string> headers;
  for (const auto& header : request["headers"]) headers[header[0]] = header[1];
  EXPECT_EQ(headers.erase("Host"), 1u);
  EXPECT_LE(headers.erase("Accept-Encoding"), 1u);
  EXPECT_EQ(headers, (std::map<std::string, std::string>{{"Accept", "application/vnd.github+json"},
                                                         {"User-Agent", "Tastova-Linux"}}));
}

struct ReplyCase {
  const char* name;
  std::string body;
  int status;
  std::string alert;
};

class Reply : public Feed, public ::testing::WithParamInterface<ReplyCase> {};

const std::string kFailed =
    "alert Update-Prüfung fehlgeschlagen: GitHub ist gerade nicht erreichbar. Bitte später noch "
    "einmal versuchen.";

TEST_P(Reply, ReachesTheEvaluation) {
  server->put(kFeedPath, GetParam().body);
  // The server takes the status of a reply from a file beside it, named with ".status".
  server->put(kFeedPath + ".status", std::to_string(GetParam().status));
  delegate->checkForUpdatesManually();
  EXPECT_EQ(firstAlert(), GetParam().alert);
}

// The body decides, not the status: a release object is evaluated even with 404, and 0.9 is older
// than 1.0, while an array fails even with 200.
INSTANTIATE_TEST_SUITE_P(
    Bodies, Reply,
    ::testing::Values(ReplyCase{"ObjectWith404", R"({"tag_name": "0.9", "assets": []})", 404,
                                "alert Tastova ist aktuell: Version 1.0 ist die neueste."},
                      ReplyCase{"Array", "[]", 200, kFailed}, ReplyCase{"Empty", "", 200, kFailed},
                      ReplyCase{"NotJSON", "<html></html>", 502, kFailed}),
    test_common::CaseName{});

struct DownloadCase {
  const char* name;
  int status;
};

class Download : public Feed, public ::testing::WithParamInterface<DownloadCase> {};

// Only a 200 is a download: nothing is staged and the user is told.
TEST_P(Download, OtherStatusesFail) {
  const std::string path = std::string("/d/") + GetParam().name + ".dmg";
  server->put(path, "image");
  server->put(path + ".status", std::to_string(GetParam().status));
  delegate->installUpdate(server->url(path), "2.0");
  EXPECT_EQ(firstAlert(), "alert Update nicht installiert: Der Download ist fehlgeschlagen.");
  EXPECT_FALSE(fs::exists(posix::makeFileManager()->temporaryDirectory() / "tastova-update"));
  EXPECT_FALSE(delegate->updating);
  // The alert is also the last event, so no file was opened and no title changed after it.
  EXPECT_EQ(desk->events().back(),
            "alert Update nicht installiert: Der Download ist fehlgeschlagen.");
}

// 206 is a success status too, so the case shows that the 2xx range alone is not enough.
INSTANTIATE_TEST_SUITE_P(Statuses, Download,
                         ::testing::Values(DownloadCase{"Partial", 206},
                                           DownloadCase{"NotModified", 304},
                                           DownloadCase{"NotFound", 404}),
                         test_common::CaseName{});

}  // namespace
