#pragma once

#include <filesystem>
#include <memory>

#include "platform/Platform.h"

namespace gtk {

// An XDG autostart entry in the user's configuration folder that starts `executable`.
std::shared_ptr<platform::LoginItem> makeLoginItem(std::filesystem::path executable);

}  // namespace gtk
