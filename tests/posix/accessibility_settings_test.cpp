// The desktop's accessibility settings program, found by the desktop's name and the programs
// installed in a folder of the search path.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "posix/AccessibilitySettings.h"

namespace {

namespace fs = std::filesystem;

class AccessibilitySettings : public testing::Test {
 protected:
  AccessibilitySettings() {
    fs::create_directory(first_);
    fs::create_directory(second_);
    for (const char* program : {"gnome-control-center", "systemsettings5",
                                "xfce4-accessibility-settings", "cinnamon-settings"})
      install(first_, program);
    install(second_, "systemsettings");
    std::ofstream(first_ / "mate-at-properties") << "";  // not executable
  }
  static void install(const fs::path& folder, const char* program) {
    std::ofstream(folder / program) << "#!/bin/sh\n";
    fs::permissions(folder / program, fs::perms::owner_all);
  }
  ~AccessibilitySettings() override {
    fs::current_path(started_);
    fs::remove_all(folder_);
  }
  static fs::path madeFolder() {
    std::string pattern = (fs::temp_directory_path() / "settings-XXXXXX").string();
    return mkdtemp(pattern.data());
  }
  std::string searchPath() const { return first_.string() + ":" + second_.string(); }

  fs::path started_ = fs::current_path(), folder_ = madeFolder();
  fs::path first_ = folder_ / "bin", second_ = folder_ / "usr-bin";
};

TEST_F(AccessibilitySettings, FollowTheDesktopsInTheirOrder) {
  struct Case {
    const char* desktops;
    fs::path executable;
    std::vector<std::string> arguments;
  } cases[] = {
      {"GNOME", first_ / "gnome-control-center", {"universal-access"}},
      {"ubuntu:GNOME", first_ / "gnome-control-center", {"universal-access"}},
      {"XFCE", first_ / "xfce4-accessibility-settings", {}},
      {"X-Cinnamon", first_ / "cinnamon-settings", {"accessibility"}},
      // The newer program's name first, wherever on the search path it lies.
      {"KDE", second_ / "systemsettings", {"kcm_access"}},
      {"MATE", {}, {}},  // its program is there but cannot run
      {"Budgie:GNOME", first_ / "gnome-control-center", {"universal-access"}},
      {"LXQt", {}, {}},
      {"", {}, {}},
      {"gnome", {}, {}},  // the names are as the desktops write them
  };
  for (const auto& c : cases) {
    const auto found = posix::accessibilitySettings(c.desktops, searchPath());
    EXPECT_EQ(found.executable, c.executable) << c.desktops;
    EXPECT_EQ(found.arguments, c.arguments) << c.desktops;
  }
}

// A relative folder on the search path would depend on where the application was started.
TEST_F(AccessibilitySettings, SkipRelativeFoldersOfTheSearchPath) {
  fs::current_path(first_);
  EXPECT_TRUE(posix::accessibilitySettings("XFCE", ".:bin").executable.empty());
}

}  // namespace
