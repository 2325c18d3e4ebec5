// The XDG autostart entry keeps the promises of every login item.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "contract/LoginItemContract.h"
#include "gtk/LoginItem.h"

namespace {

// A configuration folder of its own, so that the user's autostart entries stay untouched.
struct AutostartHarness {
  AutostartHarness() {
    std::string pattern = (std::filesystem::temp_directory_path() / "autostart-XXXXXX").string();
    folder = mkdtemp(pattern.data()) ? pattern : std::string();
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  }
  ~AutostartHarness() {
    unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(folder);
  }
  AutostartHarness(const AutostartHarness&) = delete;
  AutostartHarness& operator=(const AutostartHarness&) = delete;

  platform::LoginItem& loginItem() { return *made; }

  std::filesystem::path folder;
  std::shared_ptr<platform::LoginItem> made =
      gtk::makeLoginItem("/opt/Tastova.app/Contents/MacOS/Tastova");
};

}  // namespace

namespace contract {
INSTANTIATE_TYPED_TEST_SUITE_P(Autostart, LoginItemContract, AutostartHarness);
}  // namespace contract
