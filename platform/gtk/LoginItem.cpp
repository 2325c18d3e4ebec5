// Start at login as an XDG autostart entry for the bundle's executable.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "AppIcon.h"
#include "EntryFile.h"
#include "gtk/DesktopEntry.h"
#include "gtk/LoginItem.h"
#include "posix/ErrorText.h"

namespace gtk {
namespace {

namespace fs = std::filesystem;

fs::path autostartFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && fs::path(config).is_absolute()) return fs::path(config) / "autostart";
  const char* home = std::getenv("HOME");
  return fs::path(home ? home : "/") / ".config" / "autostart";
}

class LoginItem : public platform::LoginItem {
 public:
  explicit LoginItem(fs::path executable) : executable_(std::move(executable)) {}

  // Only our own entry, as a session would run it, counts; anything else at that path is
  // replaced by the next registration.
  int status() override {
    return startsAtLogin(entry(), executable_) ? platform::login::enabled
                                               : platform::login::notRegistered;
  }

  std::optional<platform::Error> registerItem() override {
    return writeEntryFile(entry(), autostartEntry({.name = "Tastova",
                                                   .comment = kEntryComment,
                                                   .icon = kIconName,
                                                   .executable = executable_.string()}));
  }

  std::optional<platform::Error> unregisterItem() override {
    if (std::remove(entry().c_str()) == 0 || errno == ENOENT) return std::nullopt;
    return posix::itemError(entry().string(), "entfernen", errno);
  }

 private:
  fs::path executable_;
  static fs::path entry() { return autostartFolder() / "tastova.desktop"; }
};

}  // namespace

std::shared_ptr<platform::LoginItem> makeLoginItem(std::filesystem::path executable) {
  return std::make_shared<LoginItem>(std::move(executable));
}

}  // namespace gtk
