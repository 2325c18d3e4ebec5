#include "WaylandDesktop.h"

#include "X11Desktop.h"
#include "wayland/Session.h"

platform::Services waylandDesktopServices(std::shared_ptr<platform::ProcessInfo> processInfo) {
  platform::Services services = x11DesktopServices(std::move(processInfo));
  auto input =
      wayland::makeLayers({services.keyboardEvents, services.workspace, services.accessibility});
  services.keyboardEvents = std::move(input.keyboardEvents);
  services.workspace = std::move(input.workspace);
  services.accessibility = std::move(input.accessibility);
  return services;
}
