#pragma once

#include <functional>
#include <memory>

#include "platform/Platform.h"

namespace gtk {

// Opens the display and takes GTK's own options out of the command line. Call it first.
void initialize(int& argc, char**& argv);

// The GTK main loop; one instance per bundle, a later launch reopens this one. A later launch
// with "--toggle" calls `onToggle` instead, where given.
std::shared_ptr<platform::Application> makeApplication(std::function<void()> onToggle = {});

}  // namespace gtk
