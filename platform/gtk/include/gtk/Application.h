#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Platform.h"
#include "posix/SingleInstance.h"

namespace gtk {

// Opens the display and takes GTK's own options out of the command line. Call it first.
void initialize(int& argc, char**& argv);
// The name of the display opened ("wayland-0", ":0").
std::string displayName();

// Where the main menu's editing actions go ("copy:", …): the view with the keyboard focus.
using EditingAction = std::function<void(const std::string& action)>;

// Makes this process the display's one instance as it starts running, or hands over and exits.
using InstanceClaim = std::function<std::shared_ptr<posix::InstanceListener>()>;

// The GTK main loop; one instance per display: a later launch reopens this one, hands its
// switches to the delegate, or with "--toggle" calls `onToggle` where given. It keeps the
// activation policy it is given in `policy`, for the panels. Its windows take the icon from the
// theme, else from the bundle's `resources` folder.
std::shared_ptr<platform::Application> makeApplication(
    std::string resources, std::shared_ptr<platform::ActivationPolicy> policy,
    EditingAction editingAction, InstanceClaim claimInstance, std::function<void()> onToggle = {});

}  // namespace gtk
