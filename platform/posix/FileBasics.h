#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

// Small helpers of the file layers: where per-user folders are, writing a whole buffer.
namespace posix {

// An XDG base folder: $VARIABLE when set, else ~/BELOW_HOME (as XDG_DATA_HOME, ".local/share").
inline std::filesystem::path xdgFolder(const char* variable, const char* belowHome) {
  if (const char* set = std::getenv(variable); set && *set) return set;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : "/") / belowHome;
}

// Writes all of `bytes`, across short writes; false on the first failure.
bool writeAll(int fd, const std::string& bytes);

}  // namespace posix
