#include "WaylandDesktop.h"

#include <cstdlib>

#include "X11Desktop.h"
#include "wayland/HotKeys.h"
#include "wayland/Pasteboard.h"
#include "wayland/Session.h"

namespace {

bool hasXServer() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

}  // namespace

platform::Services waylandDesktopServices(std::shared_ptr<platform::ProcessInfo> processInfo) {
  // Key grabs on Xwayland would only see keys meant for its own windows.
  auto hotKeys = std::make_shared<wayland::RequestedHotKeys>();
  platform::Services services =
      x11DesktopServices(std::move(processInfo), [hotKeys] { hotKeys->press(); });
  services.hotKeys = hotKeys;
  auto input =
      wayland::makeLayers({services.keyboardEvents, services.workspace, services.accessibility});
  services.keyboardEvents = std::move(input.keyboardEvents);
  services.workspace = std::move(input.workspace);
  services.accessibility = std::move(input.accessibility);
  // Data control reads and writes without the focus. Without it, Xwayland's CLIPBOARD reaches
  // Wayland clients through the compositor's bridge and keeps wraps into X11 windows working;
  // without Xwayland as well, GTK's clipboard on the Wayland display is what is left.
  if (auto clipboard = wayland::makeDataControlPasteboard())
    services.pasteboard = std::move(clipboard);
  else if (!hasXServer())
    services.pasteboard = wayland::makeToolkitPasteboard();
  return services;
}
