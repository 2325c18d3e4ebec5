// Start at login as an XDG autostart entry for the bundle's executable.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "AppIcon.h"
#include "gtk/DesktopEntry.h"
#include "gtk/LoginItem.h"
#include "posix/AtomicFile.h"
#include "posix/BundleIdentity.h"
#include "posix/ErrorText.h"

namespace gtk {
namespace {

namespace fs = std::filesystem;

constexpr char kComment[] =
    "Tippt Sonderzeichen und Klammerpaare in das Programm, in dem Sie gerade arbeiten";

fs::path autostartFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && fs::path(config).is_absolute()) return fs::path(config) / "autostart";
  const char* home = std::getenv("HOME");
  return fs::path(home ? home : "/") / ".config" / "autostart";
}

fs::path executable() { return posix::bundleExecutable(platform::Bundle::main().bundlePath()); }

// Readable by the session that starts it, like any autostart entry.
std::optional<platform::Error> writeAtomically(const fs::path& path, const std::string& text) {
  if (const std::error_code error = posix::replaceFileAtomically(path, text, 0644))
    return posix::itemError(path.string(), "schreiben", error.value());
  return std::nullopt;
}

class LoginItem : public platform::LoginItem {
 public:
  // Only our own entry, as a session would run it, counts; anything else at that path is
  // replaced by the next registration.
  int status() override {
    return startsAtLogin(entry(), executable()) ? platform::login::enabled
                                                : platform::login::notRegistered;
  }

  std::optional<platform::Error> registerItem() override {
    std::error_code error;
    fs::create_directories(autostartFolder(), error);
    if (error) return posix::itemError(autostartFolder().string(), "anlegen", error.value());
    return writeAtomically(entry(), autostartEntry({.name = "Tastova",
                                                    .comment = kComment,
                                                    .icon = kIconName,
                                                    .executable = executable().string()}));
  }

  std::optional<platform::Error> unregisterItem() override {
    if (std::remove(entry().c_str()) == 0 || errno == ENOENT) return std::nullopt;
    return posix::itemError(entry().string(), "entfernen", errno);
  }

 private:
  static fs::path entry() { return autostartFolder() / "tastova.desktop"; }
};

}  // namespace

std::shared_ptr<platform::LoginItem> makeLoginItem() { return std::make_shared<LoginItem>(); }

}  // namespace gtk
