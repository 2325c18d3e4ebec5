#pragma once

#include <memory>

#include "platform/Platform.h"

namespace gtk {

// The tray item: a StatusNotifier item where a host runs, else an XEmbed icon. Its menu's
// items without a target go to `responders`.
std::shared_ptr<platform::StatusBar> makeStatusBar(platform::MenuResponders responders);

}  // namespace gtk
