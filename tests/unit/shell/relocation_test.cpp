/*
 * Covers the offer to move the application into the applications folder, from the decision whether
 * to ask up to quitting the old instance. Tests set a bundle path with runFrom, may queue an alert
 * answer or a failure, and call offerMoveToApplications() without launching. On agreement an
 * earlier copy goes to the Trash, the bundle is copied and announced, and the new copy is opened.
 * The old instance ends only after that opening has been answered, on a turn of the main queue.
 */
#include <thread>

#include "ShellFixture.h"

namespace shell_test {
namespace {

const std::string kDestination = "/Applications/Tastova.app";
// Repeats the full wording and button order, because the answers in this file refer to buttons by
// position.
const platform::Alert kOffer{
    "Tastova in „Programme“ verschieben?",
    "Die App läuft gerade aus der DMG bzw. dem Download-Ordner. Damit Tastenkürzel, "
    "Bedienungshilfen und „Bei Anmeldung starten“ zuverlässig funktionieren, sollte sie in "
    "„Programme“ liegen.",
    {"Verschieben und starten", "Nicht jetzt"}};

// Compares field by field; adding a field to the alert means extending this too.
bool sameAlert(const platform::Alert& a, const platform::Alert& b) {
  return a.messageText == b.messageText && a.informativeText == b.informativeText &&
         a.buttons == b.buttons;
}

struct LocationCase {
  const char* name;
  std::string path;
  bool offered;
};

class Location : public ShellTable<LocationCase> {};

// Declining leaves everything as it is and the application where it runs.
TEST_P(Location, IsOfferedOnlyFromAProvisionalPlace) {
  runFrom(GetParam().path);
  // Queued in every row; where no offer is made it stays unused.
  sim.alerts->answerNextAlert(platform::kAlertSecondButtonReturn);
  EXPECT_FALSE(delegate->offerMoveToApplications());
  ASSERT_EQ(sim.alerts->shown.size(), GetParam().offered ? 1u : 0u);
  if (GetParam().offered) {
    EXPECT_TRUE(sameAlert(sim.alerts->shown[0], kOffer));
  }
  // The application brings itself to the front once for the offer, and not at all when there is
  // nothing to ask.
  EXPECT_EQ(sim.application->activations, GetParam().offered ? 1 : 0);
  // An empty log means that no file operation was recorded, not even a harmless preparation.
  EXPECT_TRUE(sim.fileManager->log.empty());
  EXPECT_TRUE(sim.workspace->openApplicationRequests.empty());
}

// The rows fix how paths are matched. "/VolumesX/" is not a volume and "/Users/u/Volumes/" does
// not begin with one, so neither is offered, while any place below "/Volumes/" is, even an
// Applications folder on another disk. "Downloads" matches with a capital D only. An empty path
// means there is no bundle to move.
INSTANTIATE_TEST_SUITE_P(
    Paths, Location,
    ::testing::Values(LocationCase{"Applications", kDestination, false},
                      LocationCase{"Elsewhere", "/Users/u/Programme/Tastova.app", false},
                      LocationCase{"DiskImage", "/Volumes/Tastova/Tastova.app", true},
                      LocationCase{"OtherDisk", "/Volumes/Data/Applications/Tastova.app", true},
                      LocationCase{"Translocated",
                                   "/private/var/folders/x/T/AppTranslocation/1A/d/Tastova.app",
                                   true},
                      LocationCase{"Downloads", "/Users/u/Downloads/Tastova.app", true},
                      LocationCase{"LowerCaseDownloads", "/Users/u/downloads/Tastova.app", false},
                      LocationCase{"VolumesPrefixOnly", "/VolumesX/Tastova/Tastova.app", false},
                      LocationCase{"VolumesNotFirst", "/Users/u/Volumes/Tastova.app", false},
                      LocationCase{"NoBundle", "", false}),
    CaseName{});

struct MoveCase {
  const char* name;
  long answer;
  bool destinationExists;
  // Used as the key into failNext, so it must be the operation name the simulated file manager
  // uses.
  const char* failing;  // file operation that fails, or null
  bool moved;           // the result
  bool trashed;         // the earlier copy went to the Trash
  bool copied;          // the new copy is at the destination
};

class Move : public ShellTable<MoveCase> {
 protected:
  // The parameter is already available in the constructor, so the whole situation is in place
  // before the test body runs.
  Move() {
    runFrom("/Users/u/Downloads/Tastova.app");
    // Adds the bundle path alone, without Contents; the test uses that to tell an earlier copy
    // from a new one.
    if (GetParam().destinationExists) sim.fileManager->paths.insert(kDestination);
    if (GetParam().failing) sim.fileManager->failNext[GetParam().failing] = {"Zugriff verweigert."};
    sim.alerts->answerNextAlert(GetParam().answer);
  }
};

TEST_P(Move, CopiesIntoApplicationsOrExplainsTheFailure) {
  const auto& param = GetParam();
  EXPECT_EQ(delegate->offerMoveToApplications(), param.moved);
  EXPECT_EQ(sim.fileManager->trashed, param.trashed
                                          ? std::vector<std::filesystem::path>{kDestination}
                                          : std::vector<std::filesystem::path>{});
  // The earlier copy has no Contents here, so finding it proves that the new bundle arrived.
  EXPECT_EQ(sim.fileManager->fileExists(kDestination + "/Contents"), param.copied);
  // Something is at the destination if the copy succeeded or the earlier one was left alone. For
  // TrashFails that is false || (true && !false), so true; for CopyFailsAfterTrash it is false ||
  // (true && !true), so false.
  EXPECT_EQ(sim.fileManager->fileExists(kDestination),
            param.copied || (param.destinationExists && !param.trashed));
  EXPECT_EQ(sim.workspace->openApplicationRequests.size(), param.moved ? 1u : 0u);
  if (param.moved) {
    EXPECT_EQ(sim.workspace->openApplicationRequests[0].path, kDestination);
  }
  const bool failed = param.failing != nullptr;
  // The first alert is the offer itself; a failure adds a second one carrying the error text.
  ASSERT_EQ(sim.alerts->shown.size(), failed ? 2u : 1u);
  if (failed) {
    EXPECT_EQ(sim.alerts->shown[1].messageText, "Zugriff verweigert.");
    EXPECT_TRUE(sim.alerts->shown[1].buttons.empty());
  }
  // Even a successful move does not end the process here, since the opening of the copy has not
  // been answered yet.
  EXPECT_EQ(sim.application->terminations, 0);
}

// NotNow has an earlier copy in place to show that declining leaves it untouched. TrashFails stops
// before copying, so the earlier copy survives.
INSTANTIATE_TEST_SUITE_P(
    Answers, Move,
    ::testing::Values(
        MoveCase{"NotNow", platform::kAlertSecondButtonReturn, true, nullptr, false, false, false},
        MoveCase{"Moved", platform::kAlertFirstButtonReturn, false, nullptr, true, false, true},
        MoveCase{"ReplacesEarlierCopy", platform::kAlertFirstButtonReturn, true, nullptr, true,
                 true, true},
        MoveCase{"TrashFails", platform::kAlertFirstButtonReturn, true, "trash", false, false,
                 false},
        MoveCase{"CopyFails", platform::kAlertFirstButtonReturn, false, "copy", false, false,
                 false},
        // Nothing comes back from the Trash: /Applications is left without the application.
        MoveCase{"CopyFailsAfterTrash", platform::kAlertFirstButtonReturn, true, "copy", false,
                 true, false}),
    CaseName{});

class Relocation : public Shell {
 protected:
  Relocation() { runFrom("/Volumes/Tastova/Tastova.app"); }
};

TEST_F(Relocation, CopyingIntoAReadOnlyApplicationsFolderFails) {
  sim.fileManager->unwritableFolders.insert("/Applications");
  // No answer is queued here or in the tests below; the simulated alert then counts as agreement,
  // so the move is attempted.
  EXPECT_FALSE(delegate->offerMoveToApplications());
  ASSERT_EQ(sim.alerts->shown.size(), 2u);
  // The text comes from the simulated file manager, so the test requires only that there is one.
  EXPECT_FALSE(sim.alerts->shown[1].messageText.empty());
  EXPECT_FALSE(sim.fileManager->fileExists(kDestination));
}

TEST_F(Relocation, AsksOtherInstancesToQuitBeforeReplacingThem) {
  // Launched under the application's own bundle identifier, which is how a running installed copy
  // is recognised.
  auto installed = sim.workspace->launch("org.tastova.Tastova");
  auto other = sim.workspace->launch("com.example.other");
  sim.fileManager->paths.insert(kDestination);
  ASSERT_TRUE(delegate->offerMoveToApplications());
  EXPECT_EQ(installed->terminateRequests, 1);
  EXPECT_EQ(other->terminateRequests, 0);
  // The asking instance shares the identifier and must leave itself out, or it would quit in the
  // middle of the move.
  EXPECT_EQ(sim.workspace->self->terminateRequests, 0);
}

TEST_F(Relocation, WithoutBundleIdentifierStillMoves) {
  auto installed = sim.workspace->launch("org.tastova.Tastova");
  // Without an identifier there is nothing to match other instances by, so none is asked to quit
  // and the move goes on.
  sim.bundle->identifier.reset();
  EXPECT_TRUE(delegate->offerMoveToApplications());
  EXPECT_EQ(installed->terminateRequests, 0);
}

// The moved copy is made known to the desktop, and a place for applications is made first
// where the desktop has none yet.
TEST_F(Relocation, AnnouncesTheCopyOnceItIsInPlace) {
  // Takes the folder away from the simulated disk so that the move has to create it.
  sim.fileManager->paths.erase("/Applications");
  ASSERT_TRUE(delegate->offerMoveToApplications());
  // First in the log, because copying into a missing folder would fail; at() throws rather than
  // reading past an empty log.
  EXPECT_EQ(sim.fileManager->log.at(0), "createDirectory /Applications");
  EXPECT_TRUE(sim.fileManager->fileExists(kDestination + "/Contents"));
  EXPECT_EQ(sim.installLocations->announced, std::vector<std::filesystem::path>{kDestination});
}

TEST_F(Relocation, NothingIsAnnouncedWithoutACopy) {
  sim.fileManager->failNext["copy"] = {"Zugriff verweigert."};
  EXPECT_FALSE(delegate->offerMoveToApplications());
  EXPECT_TRUE(sim.installLocations->announced.empty());
}

// Only the menu entry is missing: the copy still starts, and the user is told why.
TEST_F(Relocation, AFailedAnnouncementIsShownAndTheCopyStarts) {
  sim.installLocations->failNextAnnouncement = platform::Error{"Eintrag nicht geschrieben."};
  EXPECT_TRUE(delegate->offerMoveToApplications());
  // The offer and then the announcement error, which is shown without undoing the copy.
  ASSERT_EQ(sim.alerts->shown.size(), 2u);
  EXPECT_EQ(sim.alerts->shown[1].messageText, "Eintrag nicht geschrieben.");
  EXPECT_EQ(sim.workspace->openApplicationRequests.size(), 1u);
}

// The parameter says whether opening the copy fails: true passes an error to the completion, false
// passes none.
class Launch : public ShellTable<bool> {
 protected:
  Launch() { runFrom("/Volumes/Tastova/Tastova.app"); }
};

// The launch answer comes on another thread; only the main queue ends the process, whether
// the copy started (false) or not (true).
TEST_P(Launch, QuitsOnTheMainQueueOnceAnswered) {
  ASSERT_TRUE(delegate->offerMoveToApplications());
  // Runs whatever the move queued, so the zero below shows that quitting waits for the answer and
  // not just for a turn.
  sim.drain();
  EXPECT_EQ(sim.application->terminations, 0);
  auto completion = sim.workspace->openApplicationRequests.at(0).completion;
  std::optional<platform::Error> error;
  if (GetParam()) error = platform::Error{"Das Programm konnte nicht geöffnet werden."};
  // Joining at once means the completion has returned before the next check, so the test does not
  // depend on timing.
  std::thread([&] { completion(nullptr, error); }).join();
  // Still zero: the completion has only queued the end of the process, which must not happen on
  // the other thread.
  EXPECT_EQ(sim.application->terminations, 0);
  sim.drain();
  // Exactly one in both cases, so a copy that failed to open does not keep the old instance
  // running.
  EXPECT_EQ(sim.application->terminations, 1);
}

INSTANTIATE_TEST_SUITE_P(Relocation, Launch, ::testing::Bool());

}  // namespace
}  // namespace shell_test
