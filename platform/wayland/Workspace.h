/*
 * Declares the factory that combines toplevel tracking with another workspace, which does the
 * opening.
 */
#pragma once

#include <memory>

#include "Toplevels.h"
#include "platform/Workspace.h"

namespace wayland {

std::shared_ptr<platform::Workspace> makeWorkspace(std::shared_ptr<Toplevels> toplevels,
                                                   std::shared_ptr<platform::Workspace> opener);

}  // namespace wayland
