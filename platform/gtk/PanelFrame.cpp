// The panel's frame in the user defaults, as "x y width height".
#include <sstream>

#include "Panels.h"
#include "platform/Bundle.h"

namespace gtk {
namespace {

std::string keyFor(const std::string& name) { return "NSWindow Frame " + name; }

}  // namespace

std::optional<platform::Rect> savedFrame(const std::string& name) {
  auto text = platform::UserDefaults::standard().stringForKey(keyFor(name));
  if (!text) return std::nullopt;
  std::istringstream in(*text);
  platform::Rect frame;
  if (!(in >> frame.x >> frame.y >> frame.width >> frame.height)) return std::nullopt;
  if (frame.width < 1 || frame.height < 1) return std::nullopt;
  return frame;
}

void saveFrame(const std::string& name, platform::Rect frame) {
  std::ostringstream out;
  out << frame.x << ' ' << frame.y << ' ' << frame.width << ' ' << frame.height;
  platform::UserDefaults::standard().setString(keyFor(name), out.str());
}

}  // namespace gtk
