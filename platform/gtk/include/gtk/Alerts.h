#pragma once

#include <memory>

#include "platform/Platform.h"

namespace gtk {

// Modal GTK dialogs.
std::shared_ptr<platform::Alerts> makeAlerts();

}  // namespace gtk
