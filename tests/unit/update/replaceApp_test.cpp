#include <fstream>
#include <iterator>

#include "UpdateFixture.h"

namespace update_test {
namespace {

const std::filesystem::path kWork = "/tmp/sim-user/tastova-update";
const std::filesystem::path kStaged = kWork / "Tastova.app";
const std::filesystem::path kImage = kWork / "Tastova-2.0.dmg";

// The replacement script as the update's design gives it, byte for byte.
std::string describedScript() {
  std::ifstream file(std::filesystem::path(TASTOVA_UNIT_DATA) / "replacement.sh", std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

const std::string kScript = describedScript();

struct DestinationCase {
  const char* name;
  std::string running;
  std::string destination;
};

class Destination : public UpdateTable<DestinationCase> {
 protected:
  void SetUp() override {
    sim.bundle->path = GetParam().running;
    sim.fileManager->paths.insert(std::filesystem::path(GetParam().destination).parent_path());
  }
};

TEST_P(Destination, StartsTheScriptAndEnds) {
  delegate->replaceApp(kStaged, kWork, kImage);
  const auto tasks = sim.processes->launched();
  ASSERT_EQ(tasks.size(), 1u);
  EXPECT_EQ(tasks[0].executable, "/bin/sh");
  EXPECT_EQ(tasks[0].arguments,
            (std::vector<std::string>{"-c", kScript, "sh", "4242", GetParam().destination,
                                      kStaged.string(), kWork.string()}));
  // The script outlives the application on its inherited standard streams.
  EXPECT_EQ(tasks[0].standardOutput, platform::Stdio::inherit);
  EXPECT_EQ(tasks[0].standardError, platform::Stdio::inherit);
  EXPECT_EQ(sim.application->terminations, 1);
  EXPECT_TRUE(alerts().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Bundles, Destination,
    ::testing::Values(
        DestinationCase{"Applications", "/Applications/Tastova.app", "/Applications/Tastova.app"},
        DestinationCase{"DiskImage", "/Volumes/Tastova/Tastova.app", "/Applications/Tastova.app"},
        DestinationCase{"Translocated", "/private/var/folders/x/AppTranslocation/1/d/Tastova.app",
                        "/Applications/Tastova.app"},
        DestinationCase{"Downloads", "/home/u/Downloads/Tastova.app",
                        "/home/u/Downloads/Tastova.app"},
        DestinationCase{"VolumesNotFirst", "/home/u/Volumes/Tastova.app",
                        "/home/u/Volumes/Tastova.app"},
        DestinationCase{"VolumesPrefixOnly", "/VolumesX/Tastova/Tastova.app",
                        "/VolumesX/Tastova/Tastova.app"}),
    CaseName{});

// Guards the fixture itself: five lines, no line feed after the last.
TEST(ReplacementScript, IsTwoHundredThirtyNineBytes) { EXPECT_EQ(kScript.size(), 239u); }

TEST_F(Update, TheScriptSeesThisProcessIdentifier) {
  sim.processInfo->pid = 31337;
  delegate->replaceApp(kStaged, kWork, kImage);
  EXPECT_EQ(sim.processes->launched().at(0).arguments.at(3), "31337");
}

struct RefusalCase {
  const char* name;
  std::string running;  // the bundle path; empty for an executable in no bundle
  const char* unwritableFolder;
  std::string message;
};

class Refusal : public UpdateTable<RefusalCase> {};

// Nothing is swapped: the user gets the image to install by hand, and the work folder stays.
TEST_P(Refusal, LeavesTheImageToTheUser) {
  sim.bundle->path = GetParam().running;
  if (GetParam().unwritableFolder)
    sim.fileManager->unwritableFolders.insert(GetParam().unwritableFolder);
  sim.fileManager->paths.insert(kImage);
  delegate->updating = true;
  delegate->replaceApp(kStaged, kWork, kImage);
  EXPECT_TRUE(sim.processes->launched().empty());
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].messageText, "Update nicht installiert");
  EXPECT_EQ(alerts()[0].informativeText, GetParam().message);
  EXPECT_EQ(sim.workspace->openedFiles, std::vector<std::string>{kImage.string()});
  EXPECT_TRUE(sim.fileManager->fileExists(kImage));
  EXPECT_TRUE(sim.fileManager->log.empty());
  EXPECT_EQ(sim.application->terminations, 0);
  EXPECT_FALSE(delegate->updating);
}

INSTANTIATE_TEST_SUITE_P(
    Bundles, Refusal,
    ::testing::Values(
        RefusalCase{"UnwritableFolder", "/Applications/Tastova.app", "/Applications",
                    "Keine Schreibrechte für „/Applications“. Bitte die neue Version aus der DMG "
                    "nach „Programme“ ziehen."},
        RefusalCase{"NoBundle", "", nullptr,
                    "Tastova läuft nicht aus einem App-Bundle und lässt sich nicht ersetzen. Bitte "
                    "die neue Version aus der DMG nach „Programme“ ziehen."}),
    CaseName{});

TEST_F(Update, AScriptThatDoesNotStartKeepsTheApplicationRunning) {
  sim.processes->behaviour = [](const platform::TaskDescription&) {
    return sim::SimProcesses::Outcome{platform::Error{"„sh“ fehlt."}, "", 0};
  };
  delegate->replaceApp(kStaged, kWork, kImage);
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].messageText, "Update nicht installiert");
  EXPECT_EQ(alerts()[0].informativeText, "„sh“ fehlt.");
  EXPECT_EQ(sim.workspace->openedFiles, std::vector<std::string>{kImage.string()});
  EXPECT_EQ(sim.application->terminations, 0);
}

}  // namespace
}  // namespace update_test
