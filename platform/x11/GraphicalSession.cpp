/*
 * Recovers the display names a process was started with by splitting its NUL-separated environment
 * block and picking out two variables. The X display loses its screen suffix on the way, so
 * sessions can be compared with ==. A readable environment that names neither display still gives
 * a session, with both strings empty.
 */
#include "GraphicalSession.h"

#include <fstream>
#include <iterator>

namespace x11 {
namespace {

// ":1.0" and ":1" are the same display; only the screen differs.
std::string withoutScreen(const std::string& display) {
  const auto colon = display.rfind(':');
  // The search starts at the last colon, so dots in a host name are kept: "a.b:1.0" becomes
  // "a.b:1".
  const auto dot = display.find('.', colon == std::string::npos ? 0 : colon);
  return colon == std::string::npos || dot == std::string::npos ? display : display.substr(0, dot);
}

}  // namespace

std::optional<GraphicalSession> graphicalSessionOf(const std::string& pid) {
  std::ifstream file("/proc/" + pid + "/environ", std::ios::binary);
  if (!file) return std::nullopt;
  const std::string environment{std::istreambuf_iterator<char>(file), {}};
  GraphicalSession session;
  for (size_t start = 0; start < environment.size();) {
    size_t end = environment.find('\0', start);
    // The last entry may lack its NUL; end + 1 then passes the size and ends the loop.
    if (end == std::string::npos) end = environment.size();
    const std::string entry = environment.substr(start, end - start);
    if (entry.starts_with("DISPLAY=")) session.display = withoutScreen(entry.substr(8));
    if (entry.starts_with("WAYLAND_DISPLAY=")) session.waylandDisplay = entry.substr(16);
    start = end + 1;
  }
  return session;
}

}  // namespace x11
