# Xlib and its extensions; GLib for the main loop that reads the private connections, and
# xkbcommon for the characters of keysyms.
find_package(PkgConfig REQUIRED)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
pkg_check_modules(XTST REQUIRED IMPORTED_TARGET xtst)
pkg_check_modules(XI REQUIRED IMPORTED_TARGET xi)
pkg_check_modules(XFIXES REQUIRED IMPORTED_TARGET xfixes)
pkg_check_modules(XRES REQUIRED IMPORTED_TARGET xres)
pkg_check_modules(X11_GLIB REQUIRED IMPORTED_TARGET glib-2.0)
pkg_check_modules(X11_XKBCOMMON REQUIRED IMPORTED_TARGET xkbcommon)
target_link_libraries(platform_x11 PRIVATE PkgConfig::X11 PkgConfig::XTST PkgConfig::XI
  PkgConfig::XFIXES PkgConfig::XRES PkgConfig::X11_GLIB PkgConfig::X11_XKBCOMMON platform_posix)
