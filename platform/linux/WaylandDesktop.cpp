#include "WaylandDesktop.h"

#include <cstdlib>

#include "X11Desktop.h"
#include "posix/ClipboardKeeper.h"
#include "wayland/ClipboardKeeper.h"
#include "wayland/HotKeys.h"
#include "wayland/Pasteboard.h"
#include "wayland/Session.h"
#include "x11/ForwardedKeys.h"

namespace {

bool hasXServer() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

// Xwayland's clients read the keys our virtual keyboard sends them through the X server.
wayland::XwaylandReading xwaylandReading() {
  std::shared_ptr<x11::ForwardedKeys> keys = x11::ForwardedKeys::watch();
  if (!keys) return {};
  return {[keys] { return keys->expectMark(); },
          [keys](std::uint32_t code, unsigned presses, std::function<void()> done) {
            keys->awaitMark(code, presses, std::move(done));
          }};
}

}  // namespace

platform::Services waylandDesktopServices(std::shared_ptr<platform::ProcessInfo> processInfo) {
  // Key grabs on Xwayland would only see keys meant for its own windows.
  auto hotKeys = std::make_shared<wayland::RequestedHotKeys>();
  platform::Services services =
      x11DesktopServices(std::move(processInfo), [hotKeys] { hotKeys->press(); });
  services.hotKeys = hotKeys;
  // Data control reads and writes without the focus. Without it, Xwayland's CLIPBOARD reaches
  // Wayland clients through the compositor's bridge and keeps wraps into X11 windows working;
  // without Xwayland as well, GTK's clipboard on the Wayland display is what is left. A copy
  // stays pasteable after the process through data control, and through Xwayland's CLIPBOARD.
  if (auto clipboard =
          wayland::makeDataControlPasteboard([](const platform::PasteboardItemData& item) {
            return posix::startClipboardKeeper(wayland::kClipboardKeeper, item);
          }))
    services.pasteboard = std::move(clipboard);
  else if (!hasXServer())
    services.pasteboard = wayland::makeToolkitPasteboard();
  auto input =
      wayland::makeLayers({services.keyboardEvents, services.workspace, services.accessibility},
                          xwaylandReading(), services.pasteboard, services.systemLog);
  services.keyboardEvents = std::move(input.keyboardEvents);
  services.workspace = std::move(input.workspace);
  services.accessibility = std::move(input.accessibility);
  return services;
}
