// The panel's frame in the user defaults, as "x y width height".
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <sstream>

#include "Panels.h"
#include "gtk/SavedFrame.h"
#include "platform/Bundle.h"

namespace gtk {
namespace {

// Stores a panel's frame as four space-separated numbers in the user defaults and reads it back.
// saveFrame and savedFrame both go through keyFor, so a changed prefix would orphan the frames
// already stored. Text that does not parse counts as no saved frame. savedFrame returns the
// numbers as stored; fitting them to the current work areas is the separate step fitFrame.
std::string keyFor(const std::string& name) { return "NSWindow Frame " + name; }

// Both sides must be tested before multiplying: for rectangles apart in x and y, two negative
// lengths would give a positive area.
double overlap(const platform::Rect& a, const platform::Rect& b) {
  const double width = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const double height = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return width > 0 && height > 0 ? width * height : 0;
}

// Keeps [start, start + length) inside [from, from + room) where it fits, else at `from`.
double within(double start, double length, double from, double room) {
  // With room 1920 from 0, a length of 400 at 1800 moves to 1520; a length of 2000 gives -80,
  // which the outer max turns into 0.
  return std::max(from, std::min(start, from + room - length));
}

}  // namespace

std::optional<platform::Rect> frameFromText(const std::string& text) {
  std::array<double, 4> numbers{};
  const char* at = text.data();
  const char* const end = at + text.size();
  for (double& number : numbers) {
    while (at < end && *at == ' ') ++at;
    const auto [next, error] = std::from_chars(at, end, number);
    if (error != std::errc() || !std::isfinite(number)) return std::nullopt;
    at = next;
  }
  // Spaces are skipped only before a number, so even one trailing space rejects the text.
  if (at != end) return std::nullopt;
  const auto [x, y, width, height] = numbers;
  if (width < 1 || height < 1) return std::nullopt;
  return platform::Rect{x, y, width, height};
}

std::string textOfFrame(platform::Rect frame) {
  std::ostringstream out;
  out << frame.x << ' ' << frame.y << ' ' << frame.width << ' ' << frame.height;
  return out.str();
}

platform::Rect fitFrame(platform::Rect frame, const std::vector<platform::Rect>& workAreas,
                        platform::Size minimum) {
  if (workAreas.empty()) return frame;
  // max_element returns the first of equals, so a frame that overlaps no work area goes to the
  // first one.
  const platform::Rect area = *std::max_element(
      workAreas.begin(), workAreas.end(),
      [&](const auto& a, const auto& b) { return overlap(frame, a) < overlap(frame, b); });
  // Size comes before position, since within needs the final lengths. The minimum wins over the
  // area, so a frame may stay larger than its area and then starts at the area's edge.
  frame.width = std::max(minimum.width, std::min(frame.width, area.width));
  frame.height = std::max(minimum.height, std::min(frame.height, area.height));
  frame.x = within(frame.x, frame.width, area.x, area.width);
  frame.y = within(frame.y, frame.height, area.y, area.height);
  return frame;
}

std::optional<platform::Rect> savedFrame(platform::UserDefaults& frames, const std::string& name) {
  auto text = frames.stringForKey(keyFor(name));
  return text ? frameFromText(*text) : std::nullopt;
}

void saveFrame(platform::UserDefaults& frames, const std::string& name, platform::Rect frame) {
  frames.setString(keyFor(name), textOfFrame(frame));
}

}  // namespace gtk
