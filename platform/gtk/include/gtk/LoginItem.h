#pragma once

#include <memory>

#include "platform/Platform.h"

namespace gtk {

// An XDG autostart entry in the user's configuration folder.
std::shared_ptr<platform::LoginItem> makeLoginItem();

}  // namespace gtk
