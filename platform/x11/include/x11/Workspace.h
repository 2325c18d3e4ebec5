#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Platform.h"

namespace x11 {

// What the desktop opens for the workspace; X11 itself only knows the windows.
struct DesktopOpener {
  std::function<bool(const std::string& url)> openLink;
  std::function<bool(const std::string& path)> openFile;
  std::function<void(
      const std::string& bundle,
      std::function<void(std::optional<platform::Pid>, std::optional<platform::Error>)>)>
      launchBundle;
};

// The window manager's active window and its process, followed from the GLib main loop.
std::shared_ptr<platform::Workspace> makeWorkspace(DesktopOpener opener);

}  // namespace x11
