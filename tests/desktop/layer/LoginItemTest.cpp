// "Bei Anmeldung starten" is on only for the entry a session would run to start this very
// program; whatever else lies at the entry's path reads as off and is replaced on registering.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

#include "common/CaseName.h"
#include "gtk/DesktopEntry.h"
#include "gtk/LoginItem.h"
#include "platform/LoginItem.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a temporary folder of its own as XDG_CONFIG_HOME, so planted and registered
// entries stay out of the real user's autostart folder.
class LoginItem : public testing::Test {
 protected:
  void SetUp() override {
    std::string folder = (fs::temp_directory_path() / "login-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's in place, so the string has to be mutable
    // and folder_ can only take it afterwards.
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    folder_ = folder;
    // Quotes and a percent sign take the Exec key's escapes; the status must see through them.
    executable = folder_ / "100% \"sure\"/Tastova.app/Contents/MacOS/Tastova";
    // Set before the item is made and kept until TearDown, so the item finds the test's folder
    // whether it reads the variable at once or later.
    setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
    item = gtk::makeLoginItem(executable);
  }
  void TearDown() override {
    unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(folder_);
  }

  fs::path folder_;
  std::string executable;
  fs::path entry() const { return folder_ / "config/autostart/tastova.desktop"; }
  std::shared_ptr<platform::LoginItem> item;
};

struct Planted {
  std::string name;
  // The paths come in as arguments because the table is built before SetUp has chosen a folder.
  std::function<void(const fs::path& entry, const std::string& executable)> plant;
  int status;
};

// An ofstream makes no folders and fails silently, so the autostart folder has to exist first.
void write(const fs::path& entry, const std::string& text) {
  fs::create_directories(entry.parent_path());
  std::ofstream(entry) << text;
}

// Built by the program's own generator, so a planted entry differs from a genuine one only in what
// its case changes.
std::string ours(const std::string& executable) {
  return gtk::autostartEntry(
      {.name = "Tastova", .comment = "", .icon = "tastova", .executable = executable});
}

// GoogleTest finds this by argument lookup and prints the case's name instead of the struct's raw
// bytes.
void PrintTo(const Planted& planted, std::ostream* out) { *out << planted.name; }

class PlantedEntry : public LoginItem, public testing::WithParamInterface<Planted> {};

TEST_P(PlantedEntry, ReportsOnOnlyForOurEnabledEntry) {
  GetParam().plant(entry(), executable);
  EXPECT_EQ(item->status(), GetParam().status);
}

using platform::login::enabled;
using platform::login::notRegistered;

INSTANTIATE_TEST_SUITE_P(
    Entries, PlantedEntry,
    testing::Values(
        Planted{"Ours", [](auto& e, auto& x) { write(e, ours(x)); }, enabled},
        Planted{"Nothing", [](auto&, auto&) {}, notRegistered},
        Planted{"Hidden", [](auto& e, auto& x) { write(e, ours(x) + "Hidden=true\n"); },
                notRegistered},
        Planted{"Disabled",
                [](auto& e, auto& x) {
                  // If the generated text had no "enabled=true", nothing would be replaced, the
                  // entry would still read as on, and the case would fail.
                  write(e,
                        std::regex_replace(ours(x), std::regex("enabled=true"), "enabled=false"));
                },
                notRegistered},
        Planted{"ForeignExec", [](auto& e, auto&) { write(e, ours("/usr/bin/true")); },
                notRegistered},
        Planted{"AnotherCopy", [](auto& e, auto& x) { write(e, ours("/opt" + x)); }, notRegistered},
        Planted{"NoExec", [](auto& e, auto&) { write(e, "[Desktop Entry]\nType=Application\n"); },
                notRegistered},
        Planted{"NotADesktopEntry", [](auto& e, auto& x) { write(e, "Exec=" + x + "\n"); },
                notRegistered},
        Planted{"ADirectory", [](auto& e, auto&) { fs::create_directories(e / "inside"); },
                notRegistered}),
    test_common::CaseName());

// Registering replaces a foreign or disabled entry with ours; unregistering removes it.
TEST_F(LoginItem, RegisteringMakesItOnAndUnregisteringOff) {
  // The Exec line is already right and only Hidden=true turns the entry off, so registering has to
  // rewrite the file, not merely find our program in it.
  write(entry(), ours(executable) + "Hidden=true\n");
  ASSERT_EQ(item->registerItem(), std::nullopt);
  EXPECT_EQ(item->status(), enabled);
  ASSERT_EQ(item->unregisterItem(), std::nullopt);
  EXPECT_EQ(item->status(), notRegistered);
  // Off must mean that the file is gone, since a disabled entry left behind would also read as
  // notRegistered.
  EXPECT_FALSE(fs::exists(entry()));
}

}  // namespace
