/*
 * Checks which source currentVersion() takes its answer from: the value after --als-version, then
 * the bundle's version string, then "0". The table sets arguments and bundle information directly
 * and asks the delegate without launching, as the method needs no running application.
 */
#include "ShellFixture.h"

namespace shell_test {
namespace {

struct VersionCase {
  const char* name;
  std::vector<std::string> switches;
  nlohmann::json info;
  std::string version;
};

class Version : public ShellTable<VersionCase> {};

TEST_P(Version, ComesFromTheSwitchTheBundleOrIsZero) {
  sim.processInfo->args.insert(sim.processInfo->args.end(), GetParam().switches.begin(),
                               GetParam().switches.end());
  // Replaces the whole dictionary, so nothing of the simulated bundle's default information
  // remains; null stands for a bundle that has none.
  sim.bundle->info = GetParam().info;
  EXPECT_EQ(delegate->currentVersion(), GetParam().version);
}

const nlohmann::json kBundle = {{"CFBundleShortVersionString", "1.4.2"}};

// Of two switches the first wins, giving "2" and not "3". A switch in last place has no value and
// falls back to the bundle's "1.4.2", whereas an empty value counts and yields "". A numeric
// bundle version is not converted: 2 gives "0".
INSTANTIATE_TEST_SUITE_P(
    Sources, Version,
    ::testing::Values(
        VersionCase{"Bundle", {}, kBundle, "1.4.2"},
        VersionCase{"Switch", {"--als-version", "9.9"}, kBundle, "9.9"},
        VersionCase{"SwitchLast", {"x", "--als-version"}, kBundle, "1.4.2"},
        VersionCase{"SwitchTwice", {"--als-version", "2", "--als-version", "3"}, kBundle, "2"},
        VersionCase{"SwitchValueUnchanged", {"--als-version", "--type"}, kBundle, "--type"},
        VersionCase{"SwitchEmptyValue", {"--als-version", ""}, kBundle, ""},
        VersionCase{"SwitchCaseSensitive", {"--ALS-VERSION", "9.9"}, kBundle, "1.4.2"},
        VersionCase{"NoBundleVersion", {}, {{"CFBundleIdentifier", "org.tastova.Tastova"}}, "0"},
        VersionCase{"NumberVersion", {}, {{"CFBundleShortVersionString", 2}}, "0"},
        VersionCase{"NoInfoDictionary", {}, nullptr, "0"}),
    CaseName{});

TEST_F(Shell, VersionIsReadAfreshEachTime) {
  // This is the simulated bundle's default; changing it afterwards shows that the first answer was
  // not kept.
  EXPECT_EQ(delegate->currentVersion(), "1.0");
  sim.bundle->info["CFBundleShortVersionString"] = "1.1";
  EXPECT_EQ(delegate->currentVersion(), "1.1");
}

}  // namespace
}  // namespace shell_test
