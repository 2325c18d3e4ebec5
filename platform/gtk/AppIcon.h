#pragma once

#include <string>

namespace gtk {

// The icon's name in the icon theme, as the package installs it and the desktop entries name it.
inline constexpr char kIconName[] = "tastova";

// The theme's icon by its name, or the path of the bundle's own picture in its `resources`
// folder where the theme has none (a bundle run from where it was built or unpacked).
std::string applicationIcon(const std::string& resources);

// Gives every window that icon.
void useApplicationIcon(const std::string& resources);

}  // namespace gtk
