// Each desktop opens its accessibility page by a program and arguments of its own.
#include "posix/AccessibilitySettings.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

namespace posix {
namespace {

struct DesktopSettings {
  const char* desktop;  // as XDG_CURRENT_DESKTOP names it
  const char* program;
  std::vector<std::string> arguments;
};

// Row order is a preference among rows of one desktop: for KDE, `systemsettings5` is tried only
// when `systemsettings` is not found.
const DesktopSettings kSettings[] = {
    {"GNOME", "gnome-control-center", {"universal-access"}},
    {"Budgie", "budgie-control-center", {"universal-access"}},
    {"KDE", "systemsettings", {"kcm_access"}},
    {"KDE", "systemsettings5", {"kcm_access"}},
    {"XFCE", "xfce4-accessibility-settings", {}},
    {"MATE", "mate-at-properties", {}},
    {"X-Cinnamon", "cinnamon-settings", {"accessibility"}},
};

std::vector<std::string> split(const std::string& list, char separator) {
  std::vector<std::string> parts;
  std::istringstream in(list);
  // Empty parts are dropped, so "a::b" gives a and b. In a search path an empty entry, which
  // shells take as the working folder, is therefore skipped.
  for (std::string part; std::getline(in, part, separator);)
    if (!part.empty()) parts.push_back(part);
  return parts;
}

// The program's path in a folder of the search path, the way a shell would find it.
std::filesystem::path find(const std::string& program, const std::string& searchPath) {
  for (const auto& folder : split(searchPath, ':')) {
    const auto candidate = std::filesystem::path(folder) / program;
    std::error_code error;
    // A relative folder in the search path is rejected, so the result never depends on the working
    // folder. The regular-file test is needed because folders usually pass X_OK as well, and the
    // error code keeps an unreadable folder from throwing.
    if (candidate.is_absolute() && std::filesystem::is_regular_file(candidate, error) &&
        access(candidate.c_str(), X_OK) == 0)
      return candidate;
  }
  return {};
}

std::string environment(const char* name) {
  // An unset variable gives null, from which a std::string must not be built; it counts as empty
  // and splits into no parts.
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

platform::TaskDescription accessibilitySettings(const std::string& currentDesktops,
                                                const std::string& searchPath) {
  // The session's order outranks the table's: "Budgie:GNOME" tries budgie-control-center first,
  // then gnome-control-center. An unknown desktop or a missing program moves on to the next match,
  // and a default description means nothing was found.
  for (const auto& desktop : split(currentDesktops, ':'))
    for (const auto& settings : kSettings)
      if (desktop == settings.desktop)
        if (auto path = find(settings.program, searchPath); !path.empty())
          return {.executable = path, .arguments = settings.arguments};
  return {};
}

platform::TaskDescription sessionAccessibilitySettings() {
  return accessibilitySettings(environment("XDG_CURRENT_DESKTOP"), environment("PATH"));
}

}  // namespace posix
