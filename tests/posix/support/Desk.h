#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace posix_test {

// The desktop areas an update touches, recorded for a test: alerts (answered with the first
// button), the status item's title and the files opened; a login item that is never on; no
// volumes or provisional places, so that a bundle is updated where it lies. Each line also goes
// to `echo` when it is set, for a test that watches another process.
class Desk : public platform::Alerts,
             public platform::StatusBar,
             public platform::Workspace,
             public platform::LoginItem,
             public platform::InstallLocations {
 public:
  explicit Desk(std::FILE* echo = nullptr) : echo_(echo) {}

  long runModal(const platform::Alert& alert) override;
  void beep() override {}
  std::shared_ptr<platform::StatusItem> statusItem(double length) override;

  std::shared_ptr<platform::RunningApplication> frontmostApplication() override { return {}; }
  std::shared_ptr<platform::RunningApplication> currentApplication() override { return {}; }
  platform::RegistrationHandle observeActivations(platform::ActivationObserver) override {
    return {};
  }
  bool isTerminal(const platform::RunningApplication&) override { return false; }
  std::vector<std::shared_ptr<platform::RunningApplication>> runningApplications(
      const std::string&) override {
    return {};
  }
  bool openURL(const std::string&) override { return false; }
  bool openFile(const std::string& path) override;
  void openApplication(const std::string&, platform::OpenApplicationCompletion) override {}

  int status() override { return platform::login::notRegistered; }
  std::optional<platform::Error> registerItem() override { return platform::Error{"no"}; }
  std::optional<platform::Error> unregisterItem() override { return std::nullopt; }

  Path applicationDestination() override { return "/nonexistent/Tastova.app"; }
  bool isProvisional(const Path&) override { return false; }
  bool isOnVolume(const Path&) override { return false; }
  std::string provisionalPlaceName(const Path&) override { return {}; }
  std::string applicationsFolderName() override { return {}; }
  std::optional<platform::Error> announce(const Path&) override { return std::nullopt; }

  // "alert TITLE: TEXT", "open PATH", "title TITLE", in order.
  std::vector<std::string> events() const;

 private:
  void record(std::string event);
  std::FILE* echo_;
  mutable std::mutex mutex_;
  std::vector<std::string> events_;
};

}  // namespace posix_test
