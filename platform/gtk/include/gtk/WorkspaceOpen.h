#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/Types.h"

namespace gtk {

// Opens a link with the desktop's handler; false when nothing handles it.
bool openLink(const std::string& url);
// Opens a file with the desktop's handler; false when nothing handles it.
bool openLocalFile(const std::string& path);
// Starts the bundle's executable as a process of its own; reports its identifier or why not.
void launchBundle(
    const std::string& bundle,
    const std::function<void(std::optional<platform::Pid>, std::optional<platform::Error>)>& done);

}  // namespace gtk
