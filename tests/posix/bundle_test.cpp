/*
 * Builds application folders in a scratch directory and checks what the posix bundle and
 * process-info factories derive from an executable's path. A path of the form
 * X.app/Contents/MacOS/X yields a bundle whose Info.plist is read, while other layouts yield an
 * empty bundle path but still a resource folder beside the executable. The remaining tests ask
 * about the running test process itself.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "common/CaseName.h"
#include "posix/Posix.h"
#include "support/Server.h"

namespace {

namespace fs = std::filesystem;

// The true value of LSUIElement is not a string, and the dictionary expected below leaves that key
// out. The escaped &lt;, &gt; and &amp; must come back decoded, with the UTF-8 quotation marks
// unchanged.
const char* kPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>CFBundleIdentifier</key>
  <string>org.tastova.Tastova</string>
  <key>LSUIElement</key>
  <true/>
  <key>CFBundleShortVersionString</key>
  <string>1.4.0</string>
  <key>NSHumanReadableCopyright</key>
  <string>&lt;Tastova&gt; &amp; „Freunde“</string>
</dict>
</plist>
)";

TEST(Bundle, IsFoundAroundTheExecutable) {
  posix_test::Scratch scratch;
  const fs::path app = scratch.path() / "Tastova.app";
  fs::create_directories(app / "Contents/MacOS");
  std::ofstream(app / "Contents/Info.plist") << kPlist;
  // The executable is never created: only the folders and Info.plist exist, so the lookup has to
  // work from the path alone.
  auto bundle = posix::makeBundle(app / "Contents/MacOS/Tastova");
  EXPECT_EQ(bundle->bundlePath(), app.string());
  EXPECT_EQ(bundle->resourcePath(), (app / "Contents/Resources").string());
  EXPECT_EQ(bundle->bundleIdentifier(), "org.tastova.Tastova");
  EXPECT_EQ(bundle->infoDictionary(),
            nlohmann::json({{"CFBundleIdentifier", "org.tastova.Tastova"},
                            {"CFBundleShortVersionString", "1.4.0"},
                            {"NSHumanReadableCopyright", "<Tastova> & „Freunde“"}}));
}

struct PlainCase {
  const char* name;
  const char* executable;  // in a scratch folder
};

class PlainExecutable : public ::testing::TestWithParam<PlainCase> {};

// Its folder may hold other programs: it is no bundle to move or replace, though resources
// are still looked up beside the executable.
TEST_P(PlainExecutable, IsInNoBundle) {
  posix_test::Scratch scratch;
  const fs::path executable = scratch.path() / GetParam().executable;
  fs::create_directories(executable.parent_path());
  auto bundle = posix::makeBundle(executable);
  EXPECT_EQ(bundle->bundlePath(), "");
  EXPECT_EQ(bundle->resourcePath(), executable.parent_path().string());
  EXPECT_EQ(bundle->bundleIdentifier(), std::nullopt);
  EXPECT_EQ(bundle->infoDictionary(), nlohmann::json::object());
}

INSTANTIATE_TEST_SUITE_P(Paths, PlainExecutable,
                         ::testing::Values(PlainCase{"FolderOfPrograms", "bin/tastova"},
                                           PlainCase{"MacOSWithoutContents", "X.app/MacOS/X"},
                                           PlainCase{"ContentsWithoutMacOS", "X.app/Contents/X"}),
                         test_common::CaseName{});

// The unit tests' own executable lies in no bundle either.
TEST(Bundle, OfThisProcessIsFoundFromItsOwnPath) {
  // On Linux this link names the running binary, which gives an expected folder independent of
  // argv or the working directory.
  EXPECT_EQ(posix::makeBundle()->resourcePath(),
            fs::read_symlink("/proc/self/exe").parent_path().string());
  EXPECT_EQ(posix::makeBundle()->bundlePath(), "");
}

TEST(ProcessInfo, HasTheCommandLineAndThisProcess) {
  char program[] = "/x/Tastova", flag[] = "--update-sofort";
  // The count of 2 passed below leaves out the closing null pointer, which must not turn into a
  // third argument.
  char* argv[] = {program, flag, nullptr};
  auto info = posix::makeProcessInfo(2, argv);
  EXPECT_EQ(info->arguments(), (std::vector<std::string>{"/x/Tastova", "--update-sofort"}));
  EXPECT_EQ(info->processIdentifier(), getpid());
}

}  // namespace
