#pragma once

#include <memory>

#include "platform/Platform.h"

namespace gtk {

// Opens the display and takes GTK's own options out of the command line. Call it first.
void initialize(int& argc, char**& argv);

// The GTK main loop; one instance per bundle, a later launch reopens this one. It keeps the
// activation policy it is given in `policy`, for the panels.
std::shared_ptr<platform::Application> makeApplication(
    std::shared_ptr<platform::ActivationPolicy> policy);

}  // namespace gtk
