#pragma once

#include <memory>

#include "platform/UpdateInstaller.h"

namespace macos {

// Updates from a disk image: hdiutil attaches it, ditto copies the app out, codesign checks the
// copy against the designated requirement; a shell script swaps the bundles with ditto and
// relaunches with open.
std::shared_ptr<platform::UpdateInstaller> makeDiskImageInstaller();

}  // namespace macos
