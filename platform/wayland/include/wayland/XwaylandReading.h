#pragma once

#include <cstdint>
#include <functional>

namespace wayland {

// How the X11 layer tells that a client of Xwayland has read the keys the compositor forwarded
// to it: after expectMark() has said an Xwayland window has the keyboard, a key sent as the
// mark, and awaitMark() with its X key code calls back from the main loop once the client has
// read every key before it. Empty without Xwayland.
struct XwaylandReading {
  std::function<bool()> expectMark;
  std::function<void(std::uint32_t code, unsigned presses, std::function<void()> done)> awaitMark;
};

}  // namespace wayland
