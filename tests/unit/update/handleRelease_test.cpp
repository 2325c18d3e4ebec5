/*
 * Feeds release records straight into handleRelease and checks whether the user sees a failure, an
 * up-to-date notice, an offer or an immediate download. Two memories decide how quiet automatic
 * checks are: offeredUpdate on the delegate lasts for one run, while skipVersion in the user
 * defaults outlives it. Manual checks override both. Answers to the offer have to be queued before
 * the call, since the dialog is answered while handleRelease runs.
 */
#include "UpdateFixture.h"

namespace update_test {
namespace {

const platform::Alert kFailed{
    "Update-Prüfung fehlgeschlagen",
    "GitHub ist gerade nicht erreichbar. Bitte später noch einmal versuchen.",
    {}};
const platform::Alert kUpToDate{"Tastova ist aktuell", "Version 1.0 ist die neueste.", {}};
const std::vector<std::string> kOfferButtons{"Jetzt aktualisieren", "Später",
                                             "Diese Version überspringen"};

// Compares field by field, so that a failing test names the part that differs.
void expectAlert(const platform::Alert& shown, const platform::Alert& expected) {
  EXPECT_EQ(shown.messageText, expected.messageText);
  EXPECT_EQ(shown.informativeText, expected.informativeText);
  EXPECT_EQ(shown.buttons, expected.buttons);
}

// Keeps a valid tag and body, so that the assets alone decide the outcome.
json withAssets(json assets, const std::string& tag = "2.0") {
  json record = releaseRecord(tag);
  record["assets"] = std::move(assets);
  return record;
}

// Both parameters are json rather than strings, which lets the tables pass values of the wrong
// type, such as 7 for a name.
json asset(json name, json url = "https://example.org/a.dmg") {
  return {{"name", std::move(name)}, {"browser_download_url", std::move(url)}};
}

struct NoticeCase {
  const char* name;
  std::optional<json> record;
  // Points to one of the constants above, which live as long as the program and so outlast the
  // parameter tables.
  const platform::Alert* manualNotice;  // automatic checks stay silent in every case
};

class Notice : public UpdateTable<NoticeCase> {};

TEST_P(Notice, ManualChecksExplainAutomaticOnesStaySilent) {
  for (bool manual : {true, false}) {
    // The second pass has to start from an empty list, as the sim keeps the alert of the manual
    // pass.
    sim.alerts->shown.clear();
    delegate->handleRelease(GetParam().record, manual);
    ASSERT_EQ(alerts().size(), manual ? 1u : 0u) << (manual ? "manual" : "automatic");
    if (manual) expectAlert(alerts()[0], *GetParam().manualNotice);
    EXPECT_TRUE(sim.urlSession->downloadRequests.empty());
    // A notice is not an offer: a later automatic check must still be free to present a real
    // update.
    EXPECT_FALSE(delegate->offeredUpdate);
  }
  // Two passes but one activation: the application comes to the front for the manual notice and
  // stays in the background for the silent result.
  EXPECT_EQ(sim.application->activations, 1);
}

// Works on a record that would otherwise lead to an offer, so the missing key is the sole reason
// for the notice. The function below does the same for a replaced value.
json without(const char* key) {
  json record = releaseRecord("2.0");
  record.erase(key);
  return record;
}

json with(const char* key, json value) {
  json record = releaseRecord("2.0");
  record[key] = std::move(value);
  return record;
}

// Wrong structure, such as a missing tag or an asset that is no object, counts as a failed check.
// A well-formed record without a newer, usable disk image counts as up to date. A capital V is not
// stripped, so "V2.0" does not pass as newer than 1.0, and the ".dmg" suffix is matched with its
// case.
INSTANTIATE_TEST_SUITE_P(
    Records, Notice,
    ::testing::Values(
        NoticeCase{"NoRecord", std::nullopt, &kFailed},
        NoticeCase{"TagMissing", without("tag_name"), &kFailed},
        NoticeCase{"TagNotString", with("tag_name", 2.0), &kFailed},
        NoticeCase{"AssetsMissing", without("assets"), &kFailed},
        NoticeCase{"AssetsNotArray", with("assets", json::object()), &kFailed},
        NoticeCase{"AssetNotObject", withAssets(json::array({"Tastova.dmg"})), &kFailed},
        NoticeCase{"OneAssetNotObject",
                   withAssets(json::array({asset("Tastova.dmg"), json::array()})), &kFailed},
        NoticeCase{"SameVersion", releaseRecord("v1.0"), &kUpToDate},
        NoticeCase{"OlderVersion", releaseRecord("0.9.9"), &kUpToDate},
        NoticeCase{"UpperCaseV", releaseRecord("V2.0"), &kUpToDate},
        NoticeCase{"AssetsEmpty", withAssets(json::array()), &kUpToDate},
        NoticeCase{"NoDiskImage", withAssets(json::array({asset("Tastova.zip")})), &kUpToDate},
        NoticeCase{"UpperCaseSuffix", withAssets(json::array({asset("Tastova.DMG")})), &kUpToDate},
        NoticeCase{"NameNotString", withAssets(json::array({asset(7)})), &kUpToDate},
        NoticeCase{"URLMissing", withAssets(json::array({{{"name", "Tastova.dmg"}}})), &kUpToDate},
        NoticeCase{"URLNotString", withAssets(json::array({asset("Tastova.dmg", 1)})), &kUpToDate},
        NoticeCase{"URLUnparsable",
                   withAssets(json::array({asset("Tastova.dmg", "https://exa mple.org/a.dmg")})),
                   &kUpToDate},
        NoticeCase{"URLBadEscape",
                   withAssets(json::array({asset("Tastova.dmg", "https://example.org/%zz")})),
                   &kUpToDate},
        NoticeCase{"URLWithoutScheme",
                   withAssets(json::array({asset("Tastova.dmg", "example.org/a.dmg")})),
                   &kUpToDate},
        // Only the first disk image counts: a broken one is not passed over for the next.
        NoticeCase{"FirstImageUnusable",
                   withAssets(json::array({asset("a.dmg", "::"), asset("b.dmg")})), &kUpToDate}),
    CaseName{});

TEST_F(Update, OffersANewerVersionWithItsDownload) {
  sim.alerts->answerNextAlert(platform::kAlertFirstButtonReturn);
  delegate->handleRelease(releaseRecord("v1.4.0", "Neu: **Suche**."), true);
  ASSERT_EQ(alerts().size(), 1u);
  // The leading v is gone from the title and the bold markers from the notes.
  expectAlert(alerts()[0], {"Tastova 1.4.0 ist da", "Installiert ist Version 1.0.\n\nNeu: Suche.",
                            kOfferButtons});
  EXPECT_EQ(sim.application->activations, 1);
  EXPECT_EQ(delegate->offeredUpdate, "1.4.0");
  ASSERT_EQ(sim.urlSession->downloadRequests.size(), 1u);
  // The address is taken from the record as it stands, so here the v of the tag remains.
  EXPECT_EQ(sim.urlSession->downloadRequests[0].url, "https://example.org/d/v1.4.0.dmg");
  EXPECT_TRUE(delegate->updating);
  EXPECT_EQ(statusTitle(), "ə↓");
}

TEST_F(Update, TagWithoutVIsTheSameVersion) {
  sim.alerts->answerNextAlert(platform::kAlertSecondButtonReturn);
  delegate->handleRelease(releaseRecord("1.4.0"), true);
  ASSERT_EQ(alerts().size(), 1u);
  // An empty body adds nothing after the installed version, not even the blank line.
  expectAlert(alerts()[0], {"Tastova 1.4.0 ist da", "Installiert ist Version 1.0.", kOfferButtons});
}

// "A.dmg.sha256" contains the suffix but does not end with it, so it is passed over, and of the
// two real images the earlier is taken. No answer is queued, and the sim's own reply starts the
// download.
TEST_F(Update, TheFirstDiskImageWins) {
  delegate->handleRelease(
      withAssets(json::array(
          {asset("notes.txt", "https://e.org/n"), asset("A.dmg.sha256", "https://e.org/s"),
           asset("A.dmg", "https://e.org/a"), asset("B.dmg", "https://e.org/b")})),
      true);
  ASSERT_EQ(sim.urlSession->downloadRequests.size(), 1u);
  EXPECT_EQ(sim.urlSession->downloadRequests[0].url, "https://e.org/a");
}

TEST_F(Update, LaterKeepsQuietAboutThatVersionUntilAskedOrANewerOne) {
  sim.alerts->answerNextAlert(platform::kAlertSecondButtonReturn);
  delegate->handleRelease(releaseRecord("2.0"), false);
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_TRUE(sim.urlSession->downloadRequests.empty());
  // Choosing later leaves no trace in the defaults; the version is remembered in offeredUpdate
  // alone and so until the application quits.
  EXPECT_TRUE(sim.userDefaults->values.empty());

  // The same version again, automatically: the count stays at 1. The manual check after it asks
  // once more, and 2.1 is offered even automatically because it differs from the remembered 2.0.
  delegate->handleRelease(releaseRecord("2.0"), false);
  EXPECT_EQ(alerts().size(), 1u);
  sim.alerts->answerNextAlert(platform::kAlertSecondButtonReturn);
  delegate->handleRelease(releaseRecord("2.0"), true);
  EXPECT_EQ(alerts().size(), 2u);
  sim.alerts->answerNextAlert(platform::kAlertSecondButtonReturn);
  delegate->handleRelease(releaseRecord("2.1"), false);
  ASSERT_EQ(alerts().size(), 3u);
  EXPECT_EQ(alerts()[2].messageText, "Tastova 2.1 ist da");
  EXPECT_EQ(delegate->offeredUpdate, "2.1");
}

TEST_F(Update, SkippingIsRememberedForAutomaticChecksOnly) {
  sim.alerts->answerNextAlert(platform::kAlertThirdButtonReturn);
  delegate->handleRelease(releaseRecord("2.0"), true);
  EXPECT_EQ(sim.userDefaults->values["skipVersion"], "2.0");
  EXPECT_TRUE(sim.urlSession->downloadRequests.empty());

  // A new run: nothing offered yet, the skipped version still in the defaults.
  auto restarted = AppDelegate::create();
  // The fresh delegate has no offeredUpdate, so the stored skipVersion is what keeps this check
  // quiet.
  restarted->handleRelease(releaseRecord("2.0"), false);
  EXPECT_EQ(alerts().size(), 1u);
  EXPECT_FALSE(restarted->offeredUpdate);
  sim.alerts->answerNextAlert(platform::kAlertSecondButtonReturn);
  restarted->handleRelease(releaseRecord("2.0"), true);
  EXPECT_EQ(alerts().size(), 2u);
  sim.alerts->answerNextAlert(platform::kAlertSecondButtonReturn);
  restarted->handleRelease(releaseRecord("2.1"), false);
  EXPECT_EQ(alerts().size(), 3u);
  // Putting off 2.1 does not overwrite the skipped version.
  EXPECT_EQ(sim.userDefaults->values["skipVersion"], "2.0");
}

// Set before the dialog: a result that arrives while it is open is silent.
TEST_F(Update, AnAutomaticResultDuringTheOfferIsSilent) {
  sim.alerts->whileShown = [this](const platform::Alert&) {
    // Delivers the second result from inside the first dialog. Should that wrongly open another
    // dialog, the size check ends the recursion there and the final count would be 2 instead of 1.
    if (alerts().size() == 1) delegate->handleRelease(releaseRecord("2.0"), false);
  };
  sim.alerts->answerNextAlert(platform::kAlertSecondButtonReturn);
  delegate->handleRelease(releaseRecord("2.0"), false);
  EXPECT_EQ(alerts().size(), 1u);
}

struct ImmediateCase {
  const char* name;
  bool manual;
  // Starting value of offeredUpdate, as if that version had been offered earlier in this run.
  std::optional<std::string> offered;
  // Starting value of skipVersion in the defaults; without one the key stays absent.
  std::optional<std::string> skipped;
  bool installs;
};

class Immediate : public UpdateTable<ImmediateCase> {};

TEST_P(Immediate, InstallsWithoutTheDialog) {
  // The switch has to be among the process arguments before handleRelease is called.
  sim.processInfo->args.push_back("--update-sofort");
  delegate->offeredUpdate = GetParam().offered;
  if (GetParam().skipped) sim.userDefaults->values["skipVersion"] = *GetParam().skipped;
  delegate->handleRelease(releaseRecord("2.0"), GetParam().manual);
  EXPECT_TRUE(alerts().empty());
  EXPECT_EQ(sim.urlSession->downloadRequests.size(), GetParam().installs ? 1u : 0u);
  // The flag is raised exactly when a download starts, so a result that is kept quiet leaves later
  // checks possible.
  EXPECT_EQ(delegate->updating, GetParam().installs);
}

// The switch removes the dialog, not the quiet rules: an automatic check still ignores 2.0 when it
// was offered or skipped before, while a remembered 1.9 does not hold it back. A manual check
// installs in either case.
INSTANTIATE_TEST_SUITE_P(
    Switch, Immediate,
    ::testing::Values(ImmediateCase{"Manual", true, std::nullopt, std::nullopt, true},
                      ImmediateCase{"Automatic", false, std::nullopt, std::nullopt, true},
                      ImmediateCase{"ManualAfterOffer", true, "2.0", "2.0", true},
                      ImmediateCase{"AutomaticAfterOffer", false, "2.0", std::nullopt, false},
                      ImmediateCase{"AutomaticSkipped", false, std::nullopt, "2.0", false},
                      ImmediateCase{"AutomaticOtherSkipped", false, "1.9", "1.9", true}),
    CaseName{});

}  // namespace
}  // namespace update_test
