#pragma once

#include <optional>
#include <string>

namespace x11 {

// The graphical session a process was started in: the X display (without its screen) and
// the Wayland socket its environment named, read from /proc/<pid>/environ. Nothing where
// the environment cannot be read.
struct GraphicalSession {
  std::string display;
  std::string waylandDisplay;
  bool operator==(const GraphicalSession&) const = default;
};
std::optional<GraphicalSession> graphicalSessionOf(const std::string& pid);

}  // namespace x11
