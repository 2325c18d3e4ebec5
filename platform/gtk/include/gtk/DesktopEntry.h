#pragma once

#include <string>

namespace gtk {

struct AutostartApp {
  std::string name;
  std::string comment;
  std::string icon;  // a name in the icon theme
  std::string executable;
};

// An XDG desktop entry that starts the app's executable, its path quoted and escaped so that
// any file name comes back unchanged.
std::string autostartEntry(const AutostartApp& app);

// Whether the entry at `path` starts `executable` at login: a regular file that is a desktop
// entry for that program, neither hidden nor disabled.
bool startsAtLogin(const std::string& path, const std::string& executable);

}  // namespace gtk
