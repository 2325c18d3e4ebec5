// The application's update road on the real posix layers, for the end-to-end test: it checks
// the feed manually, and with "--update-sofort" installs what it finds. The desk's events go
// to standard output. Ends once the application terminates or shows an alert. With
// TASTOVA_UPDATE_KEY it installs as Linux does, else the disk-image way, by the tools it finds.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "AppDelegate.h"
#include "macos/DiskImageInstaller.h"
#include "posix/Posix.h"
#include "support/Platform.h"

int main(int argc, char** argv) {
  if (const char* pidFile = std::getenv("TASTOVA_APP_PID_FILE")) std::ofstream(pidFile) << getpid();
  auto loop = std::make_shared<posix_test::Loop>();
  auto desk = std::make_shared<posix_test::Desk>(stdout);
  const char* authority = std::getenv("TASTOVA_TEST_CA");
  platform::Services services = posix_test::posixServices(loop, desk);
  services.bundle = posix::makeBundle();
  services.processInfo = posix::makeProcessInfo(argc, argv);
  services.userDefaults = posix::makeUserDefaults();
  services.urlSession = posix::makeURLSession(
      authority ? std::optional<std::filesystem::path>(authority) : std::nullopt);
  if (const char* key = std::getenv("TASTOVA_UPDATE_KEY"))
    services.updateInstaller = posix::makeUpdateInstaller(key);
  else
    services.updateInstaller = macos::makeDiskImageInstaller();
  platform::install(services);

  auto delegate = AppDelegate::create();
  delegate->buildStatusItem();
  loop->async([delegate] { delegate->checkForUpdatesManually(); });
  auto failed = [&desk] {
    for (const auto& event : desk->events())
      if (event.starts_with("alert ")) return true;
    return false;
  };
  const bool ended =
      loop->runUntil([&] { return loop->terminated() || failed(); }, std::chrono::minutes(2));
  std::printf("%s\n", loop->terminated() ? "terminated" : ended ? "stopped" : "timed out");
  return loop->terminated() ? 0 : 1;
}
