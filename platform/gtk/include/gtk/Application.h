#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Platform.h"
#include "posix/SingleInstance.h"

namespace gtk {

// Opens the display and takes GTK's own options out of the command line. Call it first.
void initialize(int& argc, char**& argv);

// Where the main menu's editing actions go ("copy:", …): the view with the keyboard focus.
using EditingAction = std::function<void(const std::string& action)>;

// Makes this process the bundle's one instance as it starts running, or hands over and exits.
using InstanceClaim = std::function<std::unique_ptr<posix::InstanceListener>()>;

// The GTK main loop; one instance per bundle, a later launch reopens this one. It keeps the
// activation policy it is given in `policy`, for the panels.
std::shared_ptr<platform::Application> makeApplication(
    std::shared_ptr<platform::ActivationPolicy> policy, EditingAction editingAction,
    InstanceClaim claimInstance);

}  // namespace gtk
