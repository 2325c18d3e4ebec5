#pragma once

#include <string>

namespace gtk {

// An XDG desktop entry that starts `executable`, its path quoted and escaped so that any
// file name comes back unchanged.
std::string autostartEntry(const std::string& name, const std::string& executable);

// Whether the entry at `path` starts `executable` at login: a regular file that is a desktop
// entry for that program, neither hidden nor disabled.
bool startsAtLogin(const std::string& path, const std::string& executable);

}  // namespace gtk
