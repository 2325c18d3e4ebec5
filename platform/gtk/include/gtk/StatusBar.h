#pragma once

#include <memory>
#include <string>

#include "platform/Platform.h"

namespace gtk {

// The tray item: a StatusNotifier item where a host runs, else an XEmbed icon. Its menu's
// items without a target go to `responders`. The notifier item's icon is the theme's, else
// the picture in the bundle's `resources` folder.
std::shared_ptr<platform::StatusBar> makeStatusBar(platform::MenuResponders responders,
                                                   std::string resources);

}  // namespace gtk
