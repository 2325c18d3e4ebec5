// The workspace layer against the real window manager: activations, liveness, bundles,
// launching; and the trust that follows from XTest.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Desktop.h"
#include "gtk/WorkspaceOpen.h"
#include "x11/Accessibility.h"
#include "x11/Workspace.h"

namespace {

// The workspace as the desktop wires it: X11's windows, GIO's opener.
std::shared_ptr<platform::Workspace> desktopWorkspace() {
  return x11::makeWorkspace({gtk::openLink, gtk::openLocalFile, gtk::launchBundle});
}

using desktop::waitUntil;

TEST(Activation, TrackingFollowsTheActiveWindowAndActivateReturnsFocus) {
  auto workspace = desktopWorkspace();
  // Held by pointer so that the test can end this window midway, while `second` lives to the end
  // of the scope.
  auto first = std::make_unique<desktop::TargetField>();
  auto firstApp = workspace->frontmostApplication();
  ASSERT_TRUE(firstApp);
  EXPECT_EQ(firstApp->processIdentifier(), first->pid());
  std::vector<platform::Pid> activated;
  // An activation without an application is recorded as 0, which matches neither window's pid.
  auto registration = workspace->observeActivations(
      [&](auto app) { activated.push_back(app ? app->processIdentifier() : 0); });

  desktop::TargetField second;
  // Looks at the latest entry instead of the number of entries, since other activations may be
  // reported on the way.
  ASSERT_TRUE(waitUntil([&] { return !activated.empty() && activated.back() == second.pid(); }));
  EXPECT_EQ(workspace->frontmostApplication()->processIdentifier(), second.pid());

  EXPECT_TRUE(firstApp->activate(0));
  // activate() has merely asked by now; the change of focus arrives later. The list is known to be
  // non-empty from the wait above.
  ASSERT_TRUE(waitUntil([&] { return activated.back() == first->pid(); }));
  EXPECT_EQ(workspace->frontmostApplication()->processIdentifier(), first->pid());
  // This target runs outside any bundle, so there is no identifier to report.
  EXPECT_EQ(firstApp->bundleIdentifier(), std::nullopt);

  EXPECT_FALSE(firstApp->isTerminated());
  first.reset();
  // Expected at once, without a wait: dropping the field must already have ended its process. The
  // RunningApplication outlives it and has to answer for a pid that is gone.
  EXPECT_TRUE(firstApp->isTerminated());
  EXPECT_FALSE(firstApp->activate(0));
}

TEST(Activation, LaunchedBundleIsFoundByItsIdentifierAndTerminates) {
  namespace fs = std::filesystem;
  const fs::path bundle = fs::path(desktop::temporaryDirectory()) / "Probe.app";
  fs::create_directories(bundle / "Contents" / "MacOS");
  fs::copy_file(std::getenv("INPUT_TARGET"), bundle / "Contents" / "MacOS" / "probe");
  desktop::writeFile((bundle / "Contents" / "Info.plist").string(),
                     "<plist><dict><key>CFBundleExecutable</key><string>probe</string>"
                     "<key>CFBundleIdentifier</key><string>org.example.probe</string>"
                     "</dict></plist>");
  auto workspace = desktopWorkspace();

  std::shared_ptr<platform::RunningApplication> launched;
  workspace->openApplication(bundle.string(), [&](auto app, auto error) {
    EXPECT_FALSE(error);
    launched = app;
  });
  // Asserted without turning the loop, so the completion has to be called before openApplication
  // returns.
  ASSERT_TRUE(launched);
  auto found = [&] {
    // Compared by pid, because an identifier can be shared by several running instances.
    for (const auto& app : workspace->runningApplications("org.example.probe"))
      if (app->processIdentifier() == launched->processIdentifier()) return true;
    return false;
  };
  ASSERT_TRUE(waitUntil(found));
  EXPECT_EQ(launched->bundleIdentifier(), "org.example.probe");
  EXPECT_TRUE(launched->terminate());
  // terminate() reports that the request was made; the process may take a moment to go.
  EXPECT_TRUE(waitUntil([&] { return launched->isTerminated(); }));

  std::optional<platform::Error> failure;
  // A folder that does not exist must yield an error and no application, again through the
  // completion.
  workspace->openApplication((bundle.parent_path() / "Missing.app").string(),
                             [&](auto app, auto error) {
                               EXPECT_FALSE(app);
                               failure = error;
                             });
  EXPECT_TRUE(failure);
}

// A bundle anyone may run: its executable is a copy of sleep.
std::filesystem::path sleeperBundle(const std::string& identifier) {
  namespace fs = std::filesystem;
  // Returns the path of the executable, not of the bundle folder, since that is what the tests
  // start and compare.
  const fs::path folder = desktop::temporaryDirectory();
  // Mode 0711: other users can pass through the folder to the executable but cannot list it.
  // Without this the sleeper started as another user could not be executed.
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  const fs::path bundle = folder / "Sleeper.app";
  fs::create_directories(bundle / "Contents" / "MacOS");
  fs::copy_file("/bin/sleep", bundle / "Contents" / "MacOS" / "sleeper");
  desktop::writeFile((bundle / "Contents" / "Info.plist").string(),
                     "<plist><dict><key>CFBundleIdentifier</key><string>" + identifier +
                         "</string></dict></plist>");
  return bundle / "Contents" / "MacOS" / "sleeper";
}

// Runs the executable as the given user, with this environment where one is given, until the
// guard ends it.
class Sleeper {
 public:
  // The parent returns at once, while the child stays inside this constructor until it becomes the
  // executable or exits, so it never runs on into the test.
  Sleeper(const std::filesystem::path& executable, uid_t user,
          std::optional<std::vector<std::string>> environment = std::nullopt)
      : pid_(fork()) {
    if (pid_ != 0) return;
    // The group goes first, because after setuid has given up root the process may no longer
    // change it. The same number serves as user and group id.
    if (user != geteuid() && (setgid(user) != 0 || setuid(user) != 0)) _exit(127);
    if (environment) {
      std::vector<char*> entries;
      for (auto& entry : *environment) entries.push_back(entry.data());
      // execle expects the list to end with a null pointer. An empty environment thus becomes a
      // list of just that null, which differs from nullopt, where the test's own environment is
      // inherited.
      entries.push_back(nullptr);
      execle(executable.c_str(), "sleeper", "1000", nullptr, entries.data());
    }
    execl(executable.c_str(), "sleeper", "1000", nullptr);
    // _exit skips the exit handlers and buffered output that the child copied from the test
    // process.
    _exit(127);
  }
  ~Sleeper() {
    kill(pid_, SIGKILL);
    // Reaps the child, which would otherwise remain as a zombie for the rest of the run.
    waitpid(pid_, nullptr, 0);
  }
  Sleeper(const Sleeper&) = delete;
  Sleeper& operator=(const Sleeper&) = delete;
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_;
};

// Whether the sleeper's process runs the executable yet (it has left fork's copy of the test).
bool runs(const Sleeper& sleeper, const std::filesystem::path& executable) {
  // With an error code an unreadable link gives an empty path instead of throwing, which compares
  // unequal and lets the caller's wait go on.
  std::error_code error;
  const auto path = "/proc/" + std::to_string(sleeper.pid()) + "/exe";
  return std::filesystem::read_symlink(path, error) == executable;
}

std::vector<platform::Pid> runningSleepers(const std::string& identifier) {
  std::vector<platform::Pid> found;
  for (const auto& app : desktopWorkspace()->runningApplications(identifier))
    found.push_back(app->processIdentifier());
  // Sorted so that the result can be compared whole, whatever order the processes were listed in.
  std::sort(found.begin(), found.end());
  return found;
}

// Quitting "other instances" stays in this graphical session: the same user's instances on
// another X display or another Wayland socket are left alone; the screen is no other session.
TEST(Activation, RunningApplicationsAreThisSessionsOnly) {
  const auto executable = sleeperBundle("org.example.session");
  const std::string display = std::getenv("DISPLAY");
  struct Case {
    std::vector<std::string> environment;
    bool found;
  };
  // If DISPLAY is ":1", then ":1" and ":1.0" are the same session and an unrelated variable such
  // as HOME changes nothing. Display ":4711", an additional Wayland socket and an environment
  // without any display are each left out.
  const std::vector<Case> cases = {
      {{"DISPLAY=" + display}, true},
      {{"DISPLAY=" + display + ".0", "HOME=/elsewhere"}, true},
      {{"DISPLAY=:4711"}, false},
      {{"DISPLAY=" + display, "WAYLAND_DISPLAY=wayland-7"}, false},
      {{}, false},
  };
  std::vector<std::unique_ptr<Sleeper>> sleepers;
  std::vector<platform::Pid> expected;
  for (const auto& c : cases) {
    // Held by pointer because a Sleeper cannot be copied, and a growing vector would have to
    // relocate it.
    sleepers.push_back(std::make_unique<Sleeper>(executable, geteuid(), c.environment));
    if (c.found) expected.push_back(sleepers.back()->pid());
  }
  std::sort(expected.begin(), expected.end());
  // Waits for the excluded sleepers too; otherwise one could be absent merely because it had not
  // started yet, and the test would pass for the wrong reason.
  ASSERT_TRUE(waitUntil([&] {
    return std::all_of(sleepers.begin(), sleepers.end(),
                       [&](const auto& sleeper) { return runs(*sleeper, executable); });
  }));
  EXPECT_EQ(runningSleepers("org.example.session"), expected);
}

// Quitting "other instances" reaches this user's only, not another user's on the machine.
TEST(Activation, RunningApplicationsAreThisUsersOnly) {
  // Only root can switch the child to another user.
  if (geteuid() != 0) GTEST_SKIP() << "starting another user's process needs root";
  const auto executable = sleeperBundle("org.example.sleeper");
  const uid_t nobody = 65534;
  Sleeper own(executable, geteuid()), others(executable, nobody);
  // The foreign process must be seen running before its absence from the result proves anything.
  ASSERT_TRUE(waitUntil([&] { return runs(own, executable) && runs(others, executable); }));
  EXPECT_EQ(runningSleepers("org.example.sleeper"), std::vector<platform::Pid>{own.pid()});
}

TEST(Activation, LinksNobodyHandlesAreRefusedQuietly) {
  auto workspace = desktopWorkspace();
  // One scheme belongs to another platform and the other is made up; both must come back as false.
  EXPECT_FALSE(workspace->openURL(
      "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility"));
  EXPECT_FALSE(workspace->openURL("no-such-scheme:anything"));
}

TEST(Activation, TrustedWithXTestAndNotWithoutAnX11Display) {
  EXPECT_TRUE(x11::makeAccessibility()->isProcessTrusted());
  // Copied into a string because the pointer from getenv need not stay valid once the variable is
  // removed.
  const std::string display = std::getenv("DISPLAY");
  unsetenv("DISPLAY");
  setenv("WAYLAND_DISPLAY", "wayland-0", 1);
  // Asks a newly made object, so the changed environment is what it sees. EXPECT rather than
  // ASSERT lets the test go on to restore the variables even when this fails.
  EXPECT_FALSE(x11::makeAccessibility()->isProcessTrustedWithPrompt());
  // Later tests in this process need the display again.
  setenv("DISPLAY", display.c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
}

}  // namespace
