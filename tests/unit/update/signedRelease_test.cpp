// A platform whose releases carry a detached signature, or that installs nothing, or whose
// installation belongs to a package manager.
#include "UpdateFixture.h"

namespace update_test {
namespace {

const std::string kWork = "/tmp/sim-user/tastova-update";
const std::string kArchive = kWork + "/Tastova-2.0-linux-x86_64.tar.xz";
const std::string kArchiveURL = "https://example.org/d/a.tar.xz";
const std::string kSignatureURL = "https://example.org/d/a.tar.xz.minisig";

json asset(const std::string& name, const std::string& url) {
  return {{"name", name}, {"browser_download_url", url}};
}

json signedRelease(bool withSignature = true) {
  json record = releaseRecord("2.0");
  record["assets"] = json::array({asset("Tastova-2.0.dmg", "https://example.org/d/2.0.dmg"),
                                  asset("Tastova-2.0-linux-x86_64.tar.xz", kArchiveURL)});
  if (withSignature)
    record["assets"].push_back(asset("Tastova-2.0-linux-x86_64.tar.xz.minisig", kSignatureURL));
  return record;
}

class Signed : public Update {
 protected:
  Signed() {
    sim.updateInstaller->updateFormat =
        platform::UpdateFormat{.assetSuffix = "-linux-x86_64.tar.xz",
                               .signatureSuffix = ".minisig",
                               .installableByHand = false,
                               .words = {.notOpened = "Das Archiv ist kaputt.",
                                         .notCopied = "Im Archiv fehlt die App.",
                                         .byHand = "Bitte von Hand installieren."}};
    sim.processInfo->args.push_back("--update-sofort");
    sim.fileManager->paths.insert("/tmp/sim-user/download-1");
    sim.fileManager->paths.insert("/tmp/sim-user/download-2");
  }

  void finish(std::size_t index, long status = 200) {
    ASSERT_GT(sim.urlSession->downloadRequests.size(), index);
    sim.urlSession->downloadRequests[index].completion(
        "/tmp/sim-user/download-" + std::to_string(index + 1), platform::URLResponse{true, status},
        std::nullopt);
    sim.drain();
  }
};

// The archive comes first; its signature is fetched beside it and handed over with it.
TEST_F(Signed, TheSignatureTravelsWithTheArchive) {
  delegate->handleRelease(signedRelease(), true);
  ASSERT_EQ(sim.urlSession->downloadRequests.size(), 1u);
  EXPECT_EQ(sim.urlSession->downloadRequests[0].url, kArchiveURL);
  finish(0);
  ASSERT_EQ(sim.urlSession->downloadRequests.size(), 2u);
  EXPECT_EQ(sim.urlSession->downloadRequests[1].url, kSignatureURL);
  EXPECT_TRUE(sim.updateInstaller->requests().empty());
  finish(1);
  const auto requests = sim.updateInstaller->requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].asset, kArchive);
  EXPECT_EQ(requests[0].signature, kArchive + ".minisig");
  EXPECT_EQ(requests[0].staged, kWork + "/Tastova.app");
  EXPECT_EQ(requests[0].identifier, "org.tastova.Tastova");
  EXPECT_EQ(requests[0].version, "2.0");
  EXPECT_TRUE(sim.fileManager->fileExists(kArchive + ".minisig"));
  EXPECT_EQ(sim.application->terminations, 1);
}

// Offered all the same: refusing it is the installation's job, with the signature message.
TEST_F(Signed, AReleaseWithoutSignatureIsStagedWithout) {
  delegate->handleRelease(signedRelease(false), true);
  finish(0);
  EXPECT_EQ(sim.urlSession->downloadRequests.size(), 1u);
  const auto requests = sim.updateInstaller->requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_FALSE(requests[0].signature);
}

TEST_F(Signed, ASignatureThatDoesNotDownloadEndsTheUpdate) {
  delegate->handleRelease(signedRelease(), true);
  finish(0);
  finish(1, 404);
  EXPECT_TRUE(sim.updateInstaller->requests().empty());
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].informativeText, "Der Download ist fehlgeschlagen.");
  EXPECT_FALSE(delegate->updating);
}

// A package manager put it where this user cannot write: it brings the updates, not we.
TEST_F(Signed, APackagedInstallationIsNotOffered) {
  sim.fileManager->unwritableFolders.insert("/Applications");
  for (bool manual : {false, true}) delegate->handleRelease(signedRelease(), manual);
  EXPECT_TRUE(sim.urlSession->downloadRequests.empty());
  EXPECT_FALSE(delegate->offeredUpdate);
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].messageText, "Tastova 2.0 ist da");
  EXPECT_EQ(alerts()[0].informativeText,
            "Diese Installation wird über die Paketverwaltung des Systems aktualisiert.");
}

TEST_F(Signed, OneThatRunsFromNoBundleIsNotOfferedEither) {
  sim.bundle->path.clear();
  delegate->handleRelease(signedRelease(), false);
  EXPECT_TRUE(sim.urlSession->downloadRequests.empty());
}

struct WordsCase {
  const char* name;
  const char* failingTool;  // the tool of the stand-in staging that fails, if any
  std::string message;
};

class Words : public Signed, public ::testing::WithParamInterface<WordsCase> {};

// The failure dialog speaks of the format's asset, and opens nothing for a format that offers
// no installation by hand.
TEST_P(Words, OfTheFormatAndNothingOpened) {
  const std::string tool = GetParam().failingTool;
  sim.processes->behaviour = [tool](const platform::TaskDescription& task) {
    return sim::SimProcesses::Outcome{{}, "", task.executable.filename() == tool ? 1 : 0};
  };
  if (tool.empty()) {
    sim.fileManager->unwritableFolders.insert("/Applications");
    delegate->replaceApp(kWork + "/Tastova.app", kWork, kArchive);
  } else {
    delegate->installUpdate(kArchiveURL, "2.0");
    finish(0);
  }
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].informativeText, GetParam().message);
  EXPECT_TRUE(sim.workspace->openedFiles.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, Words,
    ::testing::Values(WordsCase{"NotOpened", "hdiutil", "Das Archiv ist kaputt."},
                      WordsCase{"NotCopied", "ditto", "Im Archiv fehlt die App."},
                      WordsCase{"NotWritable", "",
                                "Keine Schreibrechte für „/Applications“. Bitte von Hand "
                                "installieren."}),
    CaseName{});

// A build without the means to verify an update offers none.
TEST_F(Update, APlatformThatInstallsNothingIsAlwaysUpToDate) {
  sim.updateInstaller->updateFormat.reset();
  delegate->handleRelease(releaseRecord("2.0"), true);
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].messageText, "Tastova ist aktuell");
  EXPECT_TRUE(sim.urlSession->downloadRequests.empty());
}

}  // namespace
}  // namespace update_test
