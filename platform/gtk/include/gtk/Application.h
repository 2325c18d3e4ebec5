#pragma once

#include <memory>

#include "platform/Platform.h"

namespace gtk {

// Opens the display and takes GTK's own options out of the command line. Call it first.
void initialize(int& argc, char**& argv);

// The GTK main loop; one instance per bundle, a later launch reopens this one.
std::shared_ptr<platform::Application> makeApplication();

}  // namespace gtk
