// Start at login as an XDG autostart entry for the bundle's executable.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "AppIcon.h"
#include "gtk/DesktopEntry.h"
#include "gtk/LoginItem.h"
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

fs::path executable() {
  platform::Bundle& bundle = platform::Bundle::main();
  auto name = bundle.infoDictionary().value("CFBundleExecutable", std::string("Tastova"));
  return fs::path(bundle.bundlePath()) / "Contents" / "MacOS" / name;
}

// Writes `text` beside `path`, flushes it, then renames it over `path`.
std::optional<platform::Error> writeAtomically(const fs::path& path, const std::string& text) {
  std::string temporary = (path.parent_path() / ".tastova.desktop.XXXXXX").string();
  int fd = mkstemp(temporary.data());
  if (fd < 0) return posix::itemError(path.string(), "schreiben", errno);
  bool written = fchmod(fd, 0644) == 0 &&
                 write(fd, text.data(), text.size()) == ssize_t(text.size()) && fsync(fd) == 0;
  int code = errno;
  if (close(fd) != 0 && written) written = false, code = errno;
  if (written && std::rename(temporary.c_str(), path.c_str()) == 0) return std::nullopt;
  if (written) code = errno;
  unlink(temporary.c_str());
  return posix::itemError(path.string(), "schreiben", code);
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
