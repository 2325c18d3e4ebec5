# Libraries of the GTK layer; each line finds one package.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
pkg_check_modules(WEBKITGTK REQUIRED IMPORTED_TARGET webkit2gtk-4.1)
pkg_check_modules(APPINDICATOR REQUIRED IMPORTED_TARGET ayatana-appindicator3-0.1)
pkg_check_modules(GIO REQUIRED IMPORTED_TARGET gio-unix-2.0)
# The palette above the windows on compositors with the layer shell (wlroots).
pkg_check_modules(GTK_LAYER_SHELL REQUIRED IMPORTED_TARGET gtk-layer-shell-0)
# Whether the compositor offers the layer shell, read before the library is asked.
pkg_check_modules(GTK_WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client)
# The layer's libraries stay private: nothing above the boundary sees them.
target_link_libraries(platform_gtk PRIVATE PkgConfig::GTK3 PkgConfig::WEBKITGTK
  PkgConfig::APPINDICATOR PkgConfig::GIO PkgConfig::GTK_LAYER_SHELL PkgConfig::GTK_WAYLAND_CLIENT)
# German error texts, bundle facts and the single-instance socket from posix; the application's
# factory takes a claim on that socket, so posix is public.
target_link_libraries(platform_gtk PUBLIC platform_posix)
# The window manager's properties, read on GDK's own X11 connection.
target_link_libraries(platform_gtk PRIVATE platform_x11)
# The page guard: its folder rule is the application's too.
add_subdirectory(gtk/webextension)
target_sources(platform_gtk PRIVATE gtk/webextension/PageFolder.cpp gtk/webextension/HostContext.cpp)
