# The Wayland layer's libraries stay private: nothing above the boundary sees them.
find_package(PkgConfig REQUIRED)
pkg_check_modules(WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client)
pkg_check_modules(XKBCOMMON REQUIRED IMPORTED_TARGET xkbcommon)
pkg_check_modules(WAYLAND_GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
target_link_libraries(platform_wayland PRIVATE PkgConfig::WAYLAND_CLIENT PkgConfig::XKBCOMMON
  PkgConfig::WAYLAND_GTK3)
