/*
 * Checks when the update feed is asked, what the request contains and how a reply reaches the
 * user. The tests advance simulated time to trigger scheduled checks, then complete the recorded
 * requests by hand and drain the main queue, where the reply is evaluated. Failures are shown for
 * manual checks and kept quiet for scheduled ones.
 */
#include "UpdateFixture.h"

namespace update_test {
namespace {

const std::string kFailedTitle = "Update-Prüfung fehlgeschlagen";

class Checks : public Update {
 protected:
  std::size_t requests() const { return sim.urlSession->dataRequests.size(); }
};

TEST_F(Checks, FirstAfterEightSecondsThenEverySixHours) {
  delegate->startUpdateChecks();
  sim.advance(7.999);
  EXPECT_EQ(requests(), 0u);
  sim.advance(0.001);
  EXPECT_EQ(requests(), 1u);
  // The six hours count from startUpdateChecks, not from the first check: 8 s have passed, so
  // 21600 - 8 remain, and the test stops a millisecond short of that.
  sim.advance(21600 - 8 - 0.001);
  EXPECT_EQ(requests(), 1u);
  sim.advance(0.001);
  EXPECT_EQ(requests(), 2u);
  sim.advance(21600);
  EXPECT_EQ(requests(), 3u);
}

TEST_F(Checks, ScheduledChecksAreSilentAndDoNotKeepTheApplicationAlive) {
  delegate->startUpdateChecks();
  sim.advance(8);
  answerFeed(std::nullopt);
  EXPECT_TRUE(alerts().empty());
  sim.urlSession->dataRequests.clear();  // an answered request's completion holds it too
  // Drops the last reference. The repeating block must not own the delegate, or the next tick
  // would still send a request.
  delegate.reset();
  sim.advance(21600);
  EXPECT_EQ(requests(), 0u);
}

TEST_F(Checks, AskTheFeedWithExactlyTwoHeaders) {
  delegate->checkForUpdates(false);
  ASSERT_EQ(requests(), 1u);
  const auto& request = sim.urlSession->dataRequests[0].request;
  EXPECT_EQ(request.url, "https://api.github.com/repos/olvenhart/tastova/releases/latest");
  EXPECT_EQ(request.url, AppDelegate::releasesAPI());
  EXPECT_EQ(request.headers,
            (std::vector<std::pair<std::string, std::string>>{
                {"Accept", "application/vnd.github+json"}, {"User-Agent", "Tastova-macOS"}}));
  EXPECT_EQ(request.timeoutSeconds, 20);
}

TEST_F(Checks, UpdatingDropsEveryCheck) {
  // Set before anything is started, so the timer, the menu item and the direct manual call below
  // all meet the same condition.
  delegate->updating = true;
  delegate->startUpdateChecks();
  sim.advance(21600);
  ASSERT_TRUE(sim.chooseMenuItem(*sim.statusItem()->menu, "Nach Updates suchen …"));
  delegate->checkForUpdates(true);
  EXPECT_EQ(requests(), 0u);
  EXPECT_TRUE(alerts().empty());
}

TEST_F(Checks, TheMenuItemChecksManually) {
  ASSERT_TRUE(sim.chooseMenuItem(*sim.statusItem()->menu, "Nach Updates suchen …"));
  // An array is not a release record, and the failure alert that follows tells a manual check from
  // a silent scheduled one.
  answerFeed("[]");
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].messageText, kFailedTitle);
}

struct ReplyCase {
  const char* name;
  std::optional<std::string> data;
  std::string title;
};

class Reply : public UpdateTable<ReplyCase> {};

// Only a JSON object is a record, whatever the reply's status was.
TEST_P(Reply, ReachesTheEvaluationOnTheMainQueue) {
  delegate->checkForUpdatesManually();
  ASSERT_EQ(sim.urlSession->dataRequests.size(), 1u);
  sim.urlSession->dataRequests[0].completion(GetParam().data, platform::URLResponse{true, 404},
                                             std::nullopt);
  // Completing the request must not show anything by itself; the alert appears only once the main
  // queue runs.
  EXPECT_TRUE(alerts().empty());
  sim.drain();
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].messageText, GetParam().title);
}

// The one valid object names version 0.5, older than the running 1.0, so it yields the up-to-date
// notice despite status 404. The same object followed by a stray "x" is rejected as a whole.
INSTANTIATE_TEST_SUITE_P(
    Bodies, Reply,
    ::testing::Values(
        ReplyCase{"Object", R"({"tag_name": "0.5", "assets": []})", "Tastova ist aktuell"},
        ReplyCase{"Array", "[]", kFailedTitle}, ReplyCase{"Empty", "", kFailedTitle},
        ReplyCase{"NoData", std::nullopt, kFailedTitle},
        ReplyCase{"NotJSON", "<html>", kFailedTitle},
        ReplyCase{"String", R"("tag_name")", kFailedTitle},
        ReplyCase{"TrailingGarbage", R"({"tag_name": "0.5", "assets": []} x)", kFailedTitle}),
    CaseName{});

// Queries overlap freely and each one is evaluated.
TEST_F(Checks, AManualCheckDuringAScheduledOneSendsASecondRequest) {
  delegate->startUpdateChecks();
  sim.advance(8);
  delegate->checkForUpdatesManually();
  ASSERT_EQ(requests(), 2u);
  // One answer suffices for two replies: the manual one, at index 1, opens the offer, and the
  // scheduled one then finds version 2.0 already offered and stays quiet.
  sim.alerts->answerNextAlert(platform::kAlertSecondButtonReturn);
  answerFeed(releaseRecord("2.0").dump(), 1);
  answerFeed(releaseRecord("2.0").dump(), 0);
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].messageText, "Tastova 2.0 ist da");
}

}  // namespace
}  // namespace update_test
