#include "WaylandDesktop.h"

#include "X11Desktop.h"
#include "gtk/Application.h"
#include "wayland/HotKeys.h"
#include "wayland/Session.h"

platform::Services waylandDesktopServices(std::shared_ptr<platform::ProcessInfo> processInfo) {
  platform::Services services = x11DesktopServices(std::move(processInfo));
  auto input =
      wayland::makeLayers({services.keyboardEvents, services.workspace, services.accessibility});
  services.keyboardEvents = std::move(input.keyboardEvents);
  services.workspace = std::move(input.workspace);
  services.accessibility = std::move(input.accessibility);
  // Key grabs on Xwayland would only see keys meant for its own windows.
  auto hotKeys = std::make_shared<wayland::RequestedHotKeys>();
  services.hotKeys = hotKeys;
  services.application = gtk::makeApplication([hotKeys] { hotKeys->press(); });
  return services;
}
