# Xlib and its extensions; GDK for the display GTK opened and its event filter.
find_package(PkgConfig REQUIRED)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
pkg_check_modules(XTST REQUIRED IMPORTED_TARGET xtst)
pkg_check_modules(XI REQUIRED IMPORTED_TARGET xi)
pkg_check_modules(XFIXES REQUIRED IMPORTED_TARGET xfixes)
pkg_check_modules(XRES REQUIRED IMPORTED_TARGET xres)
pkg_check_modules(X11_GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
target_link_libraries(platform_x11 PRIVATE PkgConfig::X11 PkgConfig::XTST PkgConfig::XI
  PkgConfig::XFIXES PkgConfig::XRES PkgConfig::X11_GTK3 platform_posix)
