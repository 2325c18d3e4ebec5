#pragma once

#include <optional>
#include <string>

#include "platform/Types.h"

namespace posix {

// The bundle directory (…/Name.app) of an executable at …/Name.app/Contents/MacOS/Name.
std::optional<std::string> bundleOfExecutable(const std::string& executable);
// A string entry of the bundle's Contents/Info.plist, such as CFBundleIdentifier.
std::optional<std::string> bundleInfo(const std::string& bundle, const std::string& key);
// The program a bundle launches: Contents/MacOS/ and its CFBundleExecutable, else the
// bundle's own name without ".app".
std::string bundleExecutable(const std::string& bundle);
// The executable of a running process, from /proc.
std::optional<std::string> executableOf(platform::Pid pid);

}  // namespace posix
