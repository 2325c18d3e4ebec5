#pragma once

#include <memory>

#include "platform/Platform.h"

namespace gtk {

// The tray item: a StatusNotifier item where a host runs, else an XEmbed icon.
std::shared_ptr<platform::StatusBar> makeStatusBar();

}  // namespace gtk
