#include "UpdateFixture.h"

namespace update_test {
namespace {

struct FailureCase {
  const char* name;
  std::string message;
  std::optional<std::filesystem::path> image;
};

class Failure : public UpdateTable<FailureCase> {};

// Back to normal while the alert is on screen; the image opens only once it is closed.
TEST_P(Failure, ResetsExplainsThenOpensTheImage) {
  delegate->installUpdate("https://example.org/u.dmg", "2.0");
  ASSERT_EQ(statusTitle(), "ə↓");
  std::vector<std::string> whileShown;
  sim.alerts->whileShown = [&](const platform::Alert&) {
    whileShown.push_back(statusTitle());
    whileShown.push_back(delegate->updating ? "updating" : "idle");
    whileShown.push_back(std::to_string(sim.workspace->openedFiles.size()) + " opened");
    whileShown.push_back(std::to_string(sim.application->activations) + " activation");
  };
  delegate->updateFailed(GetParam().message, GetParam().image);
  EXPECT_EQ(whileShown, (std::vector<std::string>{"ə", "idle", "0 opened", "1 activation"}));
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].messageText, "Update nicht installiert");
  EXPECT_EQ(alerts()[0].informativeText, GetParam().message);
  EXPECT_TRUE(alerts()[0].buttons.empty());
  std::vector<std::string> opened;
  if (GetParam().image) opened.push_back(GetParam().image->string());
  EXPECT_EQ(sim.workspace->openedFiles, opened);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, Failure,
    ::testing::Values(FailureCase{"WithImage", "Die App ließ sich nicht aus der DMG kopieren.",
                                  "/tmp/sim-user/tastova-update/Tastova-2.0.dmg"},
                      FailureCase{"WithoutImage", "Der Download ist fehlgeschlagen.", {}},
                      FailureCase{"TypographicQuotes", "Keine Schreibrechte für „/Ä“.", {}}),
    CaseName{});

// Opening the image is not looked at.
TEST_F(Update, AnImageThatDoesNotOpenIsIgnored) {
  sim.workspace->openSucceeds = false;
  delegate->updateFailed("x", std::filesystem::path("/tmp/i.dmg"));
  EXPECT_EQ(alerts().size(), 1u);
  EXPECT_EQ(sim.workspace->openedFiles.size(), 1u);
}

// Once idle again, checks run again.
TEST_F(Update, ChecksResumeAfterAFailure) {
  delegate->updating = true;
  delegate->checkForUpdatesManually();
  EXPECT_TRUE(sim.urlSession->dataRequests.empty());
  delegate->updateFailed("x", std::nullopt);
  delegate->checkForUpdatesManually();
  EXPECT_EQ(sim.urlSession->dataRequests.size(), 1u);
}

}  // namespace
}  // namespace update_test
