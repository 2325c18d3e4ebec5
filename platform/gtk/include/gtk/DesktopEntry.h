#pragma once

#include <string>

namespace gtk {

struct DesktopApp {
  std::string name;
  std::string comment;
  std::string icon;  // a name in the icon theme, or a picture's absolute path
  std::string executable;
};

// XDG desktop entries that start the app's executable, its path quoted and escaped so that
// any file name comes back unchanged: one the session starts at login, and one the desktop
// lists among its applications.
std::string autostartEntry(const DesktopApp& app);
std::string launcherEntry(const DesktopApp& app);

// Whether the entry at `path` starts `executable` at login: a regular file that is a desktop
// entry for that program, neither hidden nor disabled.
bool startsAtLogin(const std::string& path, const std::string& executable);

}  // namespace gtk
