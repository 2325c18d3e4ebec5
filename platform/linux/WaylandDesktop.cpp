#include "WaylandDesktop.h"

#include "X11Desktop.h"
#include "wayland/HotKeys.h"
#include "wayland/Pasteboard.h"
#include "wayland/Session.h"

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
  if (auto clipboard = wayland::makePasteboard()) services.pasteboard = std::move(clipboard);
  return services;
}
