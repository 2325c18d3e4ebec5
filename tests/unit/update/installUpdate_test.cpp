/*
 * Drives an update from the download request to the hand-over or the failure alert, on the sim's
 * file manager and processes. A finished download is staged in a work folder, then the image is
 * attached, the app copied out, the image detached and the copy verified before a script takes
 * over. finishDownload() runs that road with chosen exit statuses; steps(), expectFailure() and
 * the file manager's log then show how far it came and what it left behind.
 */
#include <algorithm>

#include "UpdateFixture.h"

namespace update_test {
namespace {

// kImage is built from kWork, and constants in one file are initialised in order, so kWork has to
// come first.
const std::string kWork = "/tmp/sim-user/tastova-update";
const std::string kImage = kWork + "/Tastova-2.0.1.dmg";
const std::string kDownload = "/tmp/sim-user/download-1";

// The tool a task runs, named by what it does: attach, copy, detach, verify, script.
std::string step(const platform::TaskDescription& task) {
  const std::string tool = task.executable.filename().string();
  // hdiutil serves two steps, so its first argument tells attach from detach; whatever is none of
  // the three named tools counts as the script.
  if (tool == "hdiutil") return task.arguments.at(0);
  return tool == "ditto" ? "copy" : tool == "codesign" ? "verify" : "script";
}

class Install : public Update {
 protected:
  // Runs the tools with the given statuses (0 when not named) and finishes the download.
  void finishDownload(std::map<std::string, int> statuses = {},
                      std::optional<platform::URLResponse> response = platform::URLResponse{true,
                                                                                            200},
                      std::optional<platform::Error> error = std::nullopt,
                      std::string version = "2.0.1") {
    // Set before the download completes, since the tools run as a result of it. statuses is
    // captured by value because the sim keeps the function after this helper has returned.
    sim.processes->behaviour = [statuses](const platform::TaskDescription& task) {
      auto found = statuses.find(step(task));
      return sim::SimProcesses::Outcome{{}, "", found == statuses.end() ? 0 : found->second};
    };
    sim.fileManager->paths.insert(kDownload);
    delegate->installUpdate("https://example.org/u.dmg", version);
    ASSERT_EQ(sim.urlSession->downloadRequests.size(), 1u);
    EXPECT_TRUE(delegate->updating);
    EXPECT_EQ(statusTitle(), "ə↓");
    sim.urlSession->downloadRequests[0].completion(kDownload, response, error);
    sim.drain();
  }

  std::vector<std::string> steps() const {
    std::vector<std::string> names;
    for (const auto& task : sim.processes->launched()) names.push_back(step(task));
    return names;
  }

  // Besides the message it checks that the update state is wound back: updating is false, the
  // title has lost its arrow and no termination was requested.
  void expectFailure(const std::string& message, bool imageOpened) {
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0].messageText, "Update nicht installiert");
    EXPECT_EQ(alerts()[0].informativeText, message);
    EXPECT_TRUE(alerts()[0].buttons.empty());
    EXPECT_EQ(sim.workspace->openedFiles,
              imageOpened ? std::vector<std::string>{kImage} : std::vector<std::string>{});
    EXPECT_FALSE(delegate->updating);
    EXPECT_EQ(statusTitle(), "ə");
    EXPECT_EQ(sim.application->terminations, 0);
  }
};

TEST_F(Install, RunsTheToolsInOrderAndHandsOverToTheReplacement) {
  finishDownload();
  const auto tasks = sim.processes->launched();
  ASSERT_EQ(tasks.size(), 5u);
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected{
      {"/usr/bin/hdiutil",
       {"attach", kImage, "-nobrowse", "-readonly", "-noautoopen", "-mountpoint", kWork + "/dmg"}},
      {"/usr/bin/ditto", {kWork + "/dmg/Tastova.app", kWork + "/Tastova.app"}},
      {"/usr/bin/hdiutil", {"detach", kWork + "/dmg", "-quiet", "-force"}},
      {"/usr/bin/codesign",
       {"--verify", "--deep", "--strict", "-R=" + AppDelegate::updateRequirement(),
        kWork + "/Tastova.app"}}};
  // Goes over the four expected tools only; the fifth task is the script, two of whose arguments
  // are checked by position after the loop.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(tasks[i].executable, expected[i].first);
    EXPECT_EQ(tasks[i].arguments, expected[i].second);
    EXPECT_EQ(tasks[i].standardOutput, platform::Stdio::nullDevice);
    EXPECT_EQ(tasks[i].standardError, platform::Stdio::pipe);
  }
  EXPECT_EQ(tasks[4].arguments.at(5), kWork + "/Tastova.app");
  EXPECT_EQ(tasks[4].arguments.at(6), kWork);
  // The download was moved, not copied: the image is in the work folder and the source is gone.
  EXPECT_TRUE(sim.fileManager->fileExists(kImage));
  EXPECT_FALSE(sim.fileManager->fileExists(kDownload));
  EXPECT_TRUE(alerts().empty());
  // Success leaves updating and the arrow in place, unlike a failure, which resets both; the run
  // ends with one termination request.
  EXPECT_TRUE(delegate->updating);
  EXPECT_EQ(statusTitle(), "ə↓");
  EXPECT_EQ(sim.application->terminations, 1);
}

// The -R= argument in the test above is built from the same function, so only this test pins its
// wording.
TEST_F(Install, TheRequirementNamesTeamAndIdentifier) {
  EXPECT_EQ(AppDelegate::updateRequirement(),
            "anchor apple generic and certificate leaf[subject.OU] = \"ABCDE12345\" and "
            "identifier \"org.tastova.Tastova\"");
}

struct DownloadCase {
  const char* name;
  std::optional<platform::URLResponse> response;
  std::optional<platform::Error> error;
  bool withLocation;
  std::string message;
};

// Install takes no parameters of its own; WithParamInterface adds them, as it does for the other
// tables here.
class Download : public Install, public ::testing::WithParamInterface<DownloadCase> {};

// Nothing is staged and an earlier work folder stays as it was.
TEST_P(Download, NotAcceptedLeavesTheDiskAlone) {
  // Put straight into paths, which the log does not record, so the empty log below shows that no
  // file operation was asked for.
  sim.fileManager->paths.insert(kWork);
  sim.fileManager->paths.insert(kWork + "/Tastova-1.9.dmg");
  sim.fileManager->paths.insert(kDownload);
  delegate->installUpdate("https://example.org/u.dmg", "2.0.1");
  sim.urlSession->downloadRequests.at(0).completion(
      GetParam().withLocation ? std::optional<std::filesystem::path>(kDownload) : std::nullopt,
      GetParam().response, GetParam().error);
  sim.drain();
  expectFailure(GetParam().message, false);
  EXPECT_TRUE(sim.processes->launched().empty());
  EXPECT_TRUE(sim.fileManager->log.empty());
  EXPECT_TRUE(sim.fileManager->fileExists(kWork + "/Tastova-1.9.dmg"));
}

const std::string kFailedDownload = "Der Download ist fehlgeschlagen.";

// A status of 200 is not enough without HTTP or without a file, and 206 is refused although it is
// a 2xx status. An error's own text takes precedence over the general message, even next to a
// status: 500 with "Serverfehler." shows "Serverfehler."
INSTANTIATE_TEST_SUITE_P(
    Responses, Download,
    ::testing::Values(
        DownloadCase{"NotFound", platform::URLResponse{true, 404}, {}, true, kFailedDownload},
        DownloadCase{"Partial", platform::URLResponse{true, 206}, {}, true, kFailedDownload},
        DownloadCase{"NotModified", platform::URLResponse{true, 304}, {}, true, kFailedDownload},
        DownloadCase{"NotHTTP", platform::URLResponse{false, 200}, {}, true, kFailedDownload},
        DownloadCase{"NoResponse", std::nullopt, {}, true, kFailedDownload},
        DownloadCase{"NoFile", platform::URLResponse{true, 200}, {}, false, kFailedDownload},
        DownloadCase{"TransportError", std::nullopt, platform::Error{"Zeitüberschreitung."}, false,
                     "Zeitüberschreitung."},
        DownloadCase{"ErrorWithStatus", platform::URLResponse{true, 500},
                     platform::Error{"Serverfehler."}, true, "Serverfehler."}),
    CaseName{});

struct StagingCase {
  const char* name;
  const char* failingOperation;
  bool staleFolder;
};

class Staging : public Install, public ::testing::WithParamInterface<StagingCase> {};

// What cannot be made fresh is not used: the update stops before any tool runs.
TEST_P(Staging, FailureShowsThePlatformsError) {
  // An old folder is removed only when there is one, so a failure planned for "remove" needs it to
  // exist.
  if (GetParam().staleFolder) sim.fileManager->paths.insert(kWork);
  sim.fileManager->failNext[GetParam().failingOperation] = {"Kein Platz mehr."};
  finishDownload();
  expectFailure("Kein Platz mehr.", false);
  EXPECT_TRUE(sim.processes->launched().empty());
}

INSTANTIATE_TEST_SUITE_P(Operations, Staging,
                         ::testing::Values(StagingCase{"RemoveStaleFolder", "remove", true},
                                           StagingCase{"CreateFolder", "createDirectory", false},
                                           StagingCase{"MoveDownload", "move", false}),
                         CaseName{});

// The work folder is made anew inside the temporary folder, never reused.
TEST_F(Install, TheWorkFolderIsMadeFresh) {
  // The failing verify ends the run before the script; the staging looked at here is done by then.
  finishDownload({{"verify", 1}});
  EXPECT_EQ(sim.fileManager->log.at(0), "createDirectory " + kWork);
}

// Nor does a temporary folder that is missing stop it: the folders above are made too.
TEST_F(Install, TheWorkFolderIsMadeWithItsMissingParents) {
  sim.fileManager->temporary = "/tmp/sim-user/gone/deeper";
  finishDownload({{"verify", 1}});
  EXPECT_TRUE(
      sim.fileManager->fileExists("/tmp/sim-user/gone/deeper/tastova-update/Tastova-2.0.1.dmg"));
  EXPECT_EQ(steps(), (std::vector<std::string>{"attach", "copy", "detach", "verify"}));
}

TEST_F(Install, AnEarlierWorkFolderIsReplaced) {
  // The files are entered along with their folder, since removing the folder has to take them with
  // it.
  for (const auto& stale : {kWork, kWork + "/Tastova-1.9.dmg", kWork + "/Tastova.app"})
    sim.fileManager->paths.insert(stale);
  finishDownload({{"verify", 1}});
  EXPECT_EQ(sim.fileManager->log.at(0), "remove " + kWork);
  EXPECT_EQ(sim.fileManager->log.at(1), "createDirectory " + kWork);
  EXPECT_FALSE(sim.fileManager->fileExists(kWork + "/Tastova-1.9.dmg"));
  EXPECT_TRUE(sim.fileManager->fileExists(kImage));
}

struct ToolCase {
  const char* name;
  std::map<std::string, int> statuses;
  std::vector<std::string> steps;
  std::string message;
  bool imageOpened;
};

class Tools : public Install, public ::testing::WithParamInterface<ToolCase> {};

// Detach runs exactly once after every successful attach and never after a failed one.
TEST_P(Tools, FailureStopsTheRoad) {
  finishDownload(GetParam().statuses);
  EXPECT_EQ(steps(), GetParam().steps);
  expectFailure(GetParam().message, GetParam().imageOpened);
  EXPECT_TRUE(sim.fileManager->fileExists(kImage));
}

// A failed attach leaves nothing to detach. A failed copy still detaches and then opens the image,
// while a failed verify does not open it. When copy and detach both fail, the message remains the
// copy's. A status need not be 1 to count as a failure: verify is given 3.
INSTANTIATE_TEST_SUITE_P(
    Statuses, Tools,
    ::testing::Values(
        ToolCase{
            "AttachFails", {{"attach", 1}}, {"attach"}, "Die DMG ließ sich nicht öffnen.", false},
        ToolCase{"CopyFails",
                 {{"copy", 1}},
                 {"attach", "copy", "detach"},
                 "Die App ließ sich nicht aus der DMG kopieren.",
                 true},
        ToolCase{"CopyAndDetachFail",
                 {{"copy", 1}, {"detach", 1}},
                 {"attach", "copy", "detach"},
                 "Die App ließ sich nicht aus der DMG kopieren.",
                 true},
        ToolCase{"VerifyFails",
                 {{"verify", 3}},
                 {"attach", "copy", "detach", "verify"},
                 "Die Signatur des Updates stimmt nicht. Update abgebrochen.",
                 false}),
    CaseName{});

// The copy has been made by the time detach runs, so verify and script still follow and the
// application quits as after a full success.
TEST_F(Install, AFailedDetachIsNotLookedAt) {
  finishDownload({{"detach", 1}});
  EXPECT_EQ(steps(), (std::vector<std::string>{"attach", "copy", "detach", "verify", "script"}));
  EXPECT_EQ(sim.application->terminations, 1);
}

struct NameCase {
  const char* name;
  std::string version;
  std::string image;
};

class ImageName : public Install, public ::testing::WithParamInterface<NameCase> {};

// The version comes from the feed: whatever it holds, the image stays in the work folder.
TEST_P(ImageName, StaysInTheWorkFolder) {
  finishDownload({}, platform::URLResponse{true, 200}, std::nullopt, GetParam().version);
  const std::string image = kWork + "/" + GetParam().image;
  EXPECT_TRUE(sim.fileManager->fileExists(image));
  EXPECT_EQ(sim.processes->launched().at(0).arguments.at(1), image);
  // Normalising resolves ".." by text alone. Had "v1/../../x" gone in unchanged, the path would
  // come out as /tmp/sim-user/x.dmg, whose parent is not kWork.
  EXPECT_EQ(std::filesystem::path(image).lexically_normal().parent_path(), kWork);
}

// Each slash and NUL becomes an underscore and dots stay: "v1/../../x" gives "v1_.._.._x", and
// ".." before ".dmg" makes three dots. The Nul case passes its length, 4, because a string built
// from the bare literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Versions, ImageName,
    ::testing::Values(NameCase{"Plain", "2.0.1", "Tastova-2.0.1.dmg"},
                      NameCase{"ParentSteps", "v1/../../x", "Tastova-v1_.._.._x.dmg"},
                      NameCase{"OnlyDots", "..", "Tastova-...dmg"},
                      NameCase{"Absolute", "/etc/passwd", "Tastova-_etc_passwd.dmg"},
                      NameCase{"Nul", std::string("1\0/x", 4), "Tastova-1__x.dmg"}),
    CaseName{});

}  // namespace
}  // namespace update_test
