// The workspace layer against the real window manager: activations, liveness, bundles,
// launching; and the trust that follows from XTest.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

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
  auto first = std::make_unique<desktop::TargetField>();
  auto firstApp = workspace->frontmostApplication();
  ASSERT_TRUE(firstApp);
  EXPECT_EQ(firstApp->processIdentifier(), first->pid());
  std::vector<platform::Pid> activated;
  auto registration = workspace->observeActivations(
      [&](auto app) { activated.push_back(app ? app->processIdentifier() : 0); });

  desktop::TargetField second;
  ASSERT_TRUE(waitUntil([&] { return !activated.empty() && activated.back() == second.pid(); }));
  EXPECT_EQ(workspace->frontmostApplication()->processIdentifier(), second.pid());

  EXPECT_TRUE(firstApp->activate(0));
  ASSERT_TRUE(waitUntil([&] { return activated.back() == first->pid(); }));
  EXPECT_EQ(workspace->frontmostApplication()->processIdentifier(), first->pid());
  EXPECT_EQ(firstApp->bundleIdentifier(), std::nullopt);

  EXPECT_FALSE(firstApp->isTerminated());
  first.reset();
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
  ASSERT_TRUE(launched);
  auto found = [&] {
    for (const auto& app : workspace->runningApplications("org.example.probe"))
      if (app->processIdentifier() == launched->processIdentifier()) return true;
    return false;
  };
  ASSERT_TRUE(waitUntil(found));
  EXPECT_EQ(launched->bundleIdentifier(), "org.example.probe");
  EXPECT_TRUE(launched->terminate());
  EXPECT_TRUE(waitUntil([&] { return launched->isTerminated(); }));

  std::optional<platform::Error> failure;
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
  const fs::path folder = desktop::temporaryDirectory();
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  const fs::path bundle = folder / "Sleeper.app";
  fs::create_directories(bundle / "Contents" / "MacOS");
  fs::copy_file("/bin/sleep", bundle / "Contents" / "MacOS" / "sleeper");
  desktop::writeFile((bundle / "Contents" / "Info.plist").string(),
                     "<plist><dict><key>CFBundleIdentifier</key><string>" + identifier +
                         "</string></dict></plist>");
  return bundle / "Contents" / "MacOS" / "sleeper";
}

// Runs the executable as the given user until the guard ends it.
class Sleeper {
 public:
  Sleeper(const std::filesystem::path& executable, uid_t user) : pid_(fork()) {
    if (pid_ != 0) return;
    if (user != geteuid() && (setgid(user) != 0 || setuid(user) != 0)) _exit(127);
    execl(executable.c_str(), "sleeper", "1000", nullptr);
    _exit(127);
  }
  ~Sleeper() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  Sleeper(const Sleeper&) = delete;
  Sleeper& operator=(const Sleeper&) = delete;
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_;
};

// Quitting "other instances" reaches this user's only, not another user's on the machine.
TEST(Activation, RunningApplicationsAreThisUsersOnly) {
  if (geteuid() != 0) GTEST_SKIP() << "starting another user's process needs root";
  const auto executable = sleeperBundle("org.example.sleeper");
  const uid_t nobody = 65534;
  Sleeper own(executable, geteuid()), others(executable, nobody);
  auto running = [&](const Sleeper& sleeper) {
    std::error_code error;
    const auto path = "/proc/" + std::to_string(sleeper.pid()) + "/exe";
    return std::filesystem::read_symlink(path, error) == executable;
  };
  ASSERT_TRUE(waitUntil([&] { return running(own) && running(others); }));
  std::vector<platform::Pid> found;
  for (const auto& app : desktopWorkspace()->runningApplications("org.example.sleeper"))
    found.push_back(app->processIdentifier());
  EXPECT_EQ(found, std::vector<platform::Pid>{own.pid()});
}

TEST(Activation, LinksNobodyHandlesAreRefusedQuietly) {
  auto workspace = desktopWorkspace();
  EXPECT_FALSE(workspace->openURL(
      "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility"));
  EXPECT_FALSE(workspace->openURL("no-such-scheme:anything"));
}

TEST(Activation, TrustedWithXTestAndNotWithoutAnX11Display) {
  EXPECT_TRUE(x11::makeAccessibility()->isProcessTrusted());
  const std::string display = std::getenv("DISPLAY");
  unsetenv("DISPLAY");
  setenv("WAYLAND_DISPLAY", "wayland-0", 1);
  EXPECT_FALSE(x11::makeAccessibility()->isProcessTrustedWithPrompt());
  setenv("DISPLAY", display.c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
}

}  // namespace
